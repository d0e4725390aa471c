#pragma once
// Preparing one vehicle record of the LArgus data document and reading what
// its feed line needs.
#include "exporters/largus_line.h"
#include "platform/clock.h"
#include "runcontrol/run_state.h"
#include "xmlcursor/xml_cursor.h"

namespace karbex {

// The common preparation, edits made in the document itself: the make rule,
// then the site contact override of the record's site.
void PrepareLArgusRecord(IXMLCursor& record);

// The record's values as its line shows them (Windows-1252), with the advert
// reference of the week of `now`, the equipment labels and the addresses of
// the first photos.
LArgusVehicle ReadLArgusVehicle(IXMLCursor& record, const RunState& state, TimePoint now);

}  // namespace karbex
