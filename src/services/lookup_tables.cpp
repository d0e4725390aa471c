/*
 * Strips the photo-link, equipment-label and alias tables from a loaded document, writing a log
 * line at each step.
 */
#include "services/lookup_tables.h"

#include <string>

#include "platform/win1252.h"

namespace karbex {

void RemoveLookupTables(RunContext& context, IXMLCursor& document) {
  struct Table {
    const char* selection;
    std::string logLine;
  };
  const Table tables[] = {
      {"/document/LiensImagesS", "Avant Suppression LiensImages"},
      {"/document/LiensEquipementsS", "Avant Suppression LiensEquipements"},
      {"/document/Aliases", "Après Suppression LiensImages & LiensEquipements & Aliases"_ansi},
  };
  for (const Table& table : tables) {
    const XMLCursorPtr selected = document.Select(table.selection);
    context.WriteLog(table.logLine);
    // A table the document lacks is skipped without error, but its log line is still written.
    if (!selected->Eof()) selected->Delete();
  }
  context.WriteLog("Après Aliases"_ansi);
}

}  // namespace karbex
