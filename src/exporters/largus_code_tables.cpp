#include "exporters/largus_code_tables.h"

#include <initializer_list>

#include "platform/text.h"
#include "platform/win1252.h"

namespace karbex {
namespace {

struct BodyTypeEntry {
  const char* bodyType;  // UTF-8 source text
  const char* label;
};

constexpr BodyTypeEntry kBodyTypes[] = {
    {"4X2", "Tous Terrains"},
    {"4X4", "Tous Terrains"},
    {"Berline", "Berline"},
    {"Break", "Break - Monospace"},
    {"Cabriolet", "Cabriolet"},
    {"Citadine", "Berline"},
    {"Coupé", "Coupé"},
    {"Fourgon", "Utilitaires et véhicules de société"},
    {"Monospace", "Break - Monospace"},
    {"Pick Up", "Utilitaires et véhicules de société"},
    {"Société", "Utilitaires et véhicules de société"},
};

// A code given when the code text contains any of its markers.
struct CodeEntry {
  std::initializer_list<const char*> markers;
  const char* code;
};

const CodeEntry kSafetyCodes[] = {
    {{"AirbagCond"}, "1"}, {{"AirbagPass"}, "2"}, {{"ABS"}, "3"}, {{"AirbagLat"}, "4"}, {{"ESP"}, "6"},
};

// The portal has no letter N; M stands for any kind of car radio.
const CodeEntry kEquipmentLetters[] = {
    {{"RadCass"}, "A"},
    {{"RadCD"}, "B"},
    {{"ToitOuvr"}, "C"},
    {{"PMat"}, "D"},
    {{"Alarm"}, "E"},
    {{"PNeige"}, "F"},
    {{"AntiDem"}, "G"},
    {{"PorBag"}, "H"},
    {{"AntiPat"}, "I"},
    {{"PotCat"}, "J"},
    {{"AttRem"}, "K"},
    {{"RegVit"}, "L"},
    {{"RadCD", "RadCass", "RadMP3"}, "M"},
    {{"RetrElec"}, "O"},
    {{"Clim"}, "P"},
    {{"DirAss"}, "Q"},
    {{"SCuir"}, "R"},
    {{"S1/3"}, "S"},
    {{"EquHandi"}, "T"},
    {{"SChauf"}, "U"},
    {{"VerCent"}, "V"},
    {{"SElect"}, "W"},
    {{"AntiBrou"}, "X"},
    {{"GPS"}, "Y"},
    {{"JantAll"}, "Z"},
    {{"VitreElect"}, "H1"},
    {{"ToitPano"}, "J1"},
    {{"BluToo"}, "K1"},
    {{"RPS"}, "L1"},
    {{"FiltPart"}, "M1"},
};

bool ContainsUpperAscii(std::string_view upperText, std::string_view marker) {
  return Pos(UpperAscii(marker), upperText) > 0;
}

void AppendCode(std::string& codes, std::string_view code) {
  if (!codes.empty()) codes += ',';
  codes += code;
}

// A plain substring test on the joined lists: a code also matches inside any
// longer code that contains it, as the portal expects.
template <std::size_t N>
std::string CodesFound(std::string_view codeText, const CodeEntry (&table)[N]) {
  const std::string upperText = UpperAscii(codeText);
  std::string codes;
  for (const CodeEntry& entry : table) {
    for (const char* marker : entry.markers) {
      if (ContainsUpperAscii(upperText, marker)) {
        AppendCode(codes, entry.code);
        break;
      }
    }
  }
  return codes;
}

}  // namespace

std::string BodyTypeLabel(std::string_view bodyType) {
  const std::string upperBodyType = UpperAscii(bodyType);
  for (const BodyTypeEntry& entry : kBodyTypes) {
    if (UpperAscii(Utf8ToAnsi(entry.bodyType)) == upperBodyType) return Utf8ToAnsi(entry.label);
  }
  return upperBodyType;
}

std::string GearboxCode(std::string_view gearboxType) { return UpperAscii(gearboxType) == "AUTOMATIQUE" ? "1" : "0"; }

std::string AirConditioningCode(std::string_view interiorCodes) {
  return ContainsUpperAscii(UpperAscii(interiorCodes), "CLIM") ? "1" : "0";
}

std::string SafetyCodes(std::string_view codeText) { return CodesFound(codeText, kSafetyCodes); }

std::string EquipmentLetters(std::string_view codeText) { return CodesFound(codeText, kEquipmentLetters); }

}  // namespace karbex
