/*
 * Turns ";"-enclosed equipment code lists into a portal's yes/no flags, or into readable labels
 * looked up in the document's equipment table. ExpandEquipment scans the original list once and
 * replaces each closed code in a working copy. It then trims the outer separators and joins the
 * rest with ", ".
 */
#include "services/equipment.h"

#include "platform/text.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

// The code is bound as a variable, so any code, an apostrophe included, is
// looked up like the others.
std::string EquipmentLabel(IXMLCursor& anyRecord, std::string_view code) {
  const XMLCursorPtr rows = anyRecord.Select("/document/LiensEquipementsS/LiensEquipements[AbbrEquip=$code]",
                                             {{"code", AnsiToUtf8(UpperAscii(code))}});
  return Utf8ToAnsi(rows->GetValue("LibelleEquipement"));
}

std::string WithoutOuterSeparators(std::string_view list) {
  if (StartsWith(list, ";")) list.remove_prefix(1);
  if (!list.empty() && list.back() == ';') list.remove_suffix(1);
  return std::string(list);
}

}  // namespace

bool HoldsEquipmentCode(std::string_view codeList, std::string_view code) {
  // Wrapping the code in ";" on both sides keeps a code from matching inside a longer one: "AB" is
  // not found in ";ABS;".
  return Pos(";" + std::string(code) + ";", codeList) != 0;
}

std::string EquipmentFlag(std::string_view codeList, std::string_view code, std::string_view yes,
                          std::string_view no) {
  if (codeList.empty()) return {};
  return std::string(HoldsEquipmentCode(codeList, code) ? yes : no);
}

std::string ExpandEquipment(IXMLCursor& anyRecord, std::string_view codeList) {
  if (codeList.empty()) return {};
  std::string labels(codeList);
  std::string code;
  for (char c : codeList) {
    if (c != ';') {
      code += c;
      continue;
    }
    // The replacement edits the copy while the scan reads the original list, so a label cannot
    // bring new codes into the scan. A code listed twice is looked up twice, but the first
    // replacement has already changed every occurrence.
    if (!code.empty())
      labels = ReplaceAllNoCase(labels, ";" + code + ";", ";" + EquipmentLabel(anyRecord, code) + ";");
    code.clear();
  }
  return ReplaceAll(WithoutOuterSeparators(labels), ";", ", ");
}

}  // namespace karbex
