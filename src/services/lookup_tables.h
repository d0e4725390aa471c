#pragma once
// Before a document is saved as a feed, its lookup tables (photo links,
// equipment labels, aliases) are removed from it.
#include "runcontrol/run_context.h"
#include "xmlcursor/xml_cursor.h"

namespace karbex {

// Selects LiensImagesS, LiensEquipementsS and Aliases in this order and
// deletes each selected element when there is one. Each selection is followed
// by its log line ("Avant Suppression LiensImages", "Avant Suppression
// LiensEquipements", "Après Suppression LiensImages & LiensEquipements &
// Aliases") before the deletion; "Après Aliases" closes the step.
void RemoveLookupTables(RunContext& context, IXMLCursor& document);

}  // namespace karbex
