#pragma once
// Vehicles and their photos: the LiensImages rows name a vehicle by its idVO.
// The idVO is bound as a variable, as a number when it is a plain number (the
// selections are those of the numeric comparison) and as a string otherwise,
// so a value such as "1 or 1=1" or an empty one can only match itself.
#include <climits>
#include <string>

#include "runcontrol/run_state.h"
#include "xmlcursor/xml_cursor.h"

namespace karbex {

// The vehicle record(s) of a photo row.
XMLCursorPtr SelectVehicleOfPhoto(IXMLCursor& photoRow);

// The photo rows of a vehicle record, in document order.
XMLCursorPtr SelectPhotosOfVehicle(IXMLCursor& vehicle);

// The public address of a photo row's picture: URLImages + "/" + NomImage +
// ".jpg" (Windows-1252).
std::string PhotoUrl(const RunState& state, const IXMLCursor& photoRow);

inline constexpr int kUnboundedSlots = INT_MAX;

// Writes `value` (Windows-1252) into the first empty one of the fields
// `fieldPrefix` + 1 ... `fieldPrefix` + `slotCount` of the vehicle (a missing
// field counts as empty and is created). Returns the number of the field
// written, or 0 when all were filled and the value was dropped.
int StoreInFirstEmptySlot(IXMLCursor& vehicle, const std::string& fieldPrefix, int slotCount,
                          const std::string& value);

}  // namespace karbex
