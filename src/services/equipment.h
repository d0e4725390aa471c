#pragma once
// Equipment code lists: EqutInterieur, EqutExterieur, EqutSecurite and
// InfoComplement hold codes each enclosed in ";" (Clim and ABS are ";Clim;ABS;").
#include <string>
#include <string_view>

#include "xmlcursor/xml_cursor.h"

namespace karbex {

// Whether the list holds the code: ";" + code + ";", case-sensitive.
bool HoldsEquipmentCode(std::string_view codeList, std::string_view code);

// A portal's flag for one code: `yes` or `no`, and "" for an empty list.
std::string EquipmentFlag(std::string_view codeList, std::string_view code, std::string_view yes,
                          std::string_view no);

// The labels of the codes joined by ", " (";ABS;CLIM;" gives the two labels).
// Each code closed by a ";" is looked up, upper-cased, in the document's
// LiensEquipements table (`anyRecord` may stand on any record of the document);
// every ";" + code + ";" of the list, in any letter case, takes the label of the
// first matching row, or nothing when none matches. Then one leading and one
// trailing ";" are dropped and the other ";" become ", ". A code needs a ";" on
// both sides to be replaced; a code after the last ";" is never looked up.
// Windows-1252 texts; an empty list is returned without any lookup.
std::string ExpandEquipment(IXMLCursor& anyRecord, std::string_view codeList);

}  // namespace karbex
