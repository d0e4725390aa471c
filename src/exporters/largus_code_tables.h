#pragma once
// The LArgus portal's code tables: body type labels, gearbox and air
// conditioning flags, safety codes and equipment letters. Every comparison
// upper-cases the letters a to z only, on both sides: accented letters compare
// as they are, as the portal's tables were written.
#include <string>
#include <string_view>

namespace karbex {

// The portal's label of a `TypeCarrosserie`; a body type the table lacks comes
// out upper-cased.
std::string BodyTypeLabel(std::string_view bodyType);

// "1" for an automatic gearbox, "0" otherwise.
std::string GearboxCode(std::string_view gearboxType);

// "1" when the interior code list mentions air conditioning, "0" otherwise.
std::string AirConditioningCode(std::string_view interiorCodes);

// The safety codes found in the joined code lists, separated by ",".
std::string SafetyCodes(std::string_view codeText);

// The equipment letters found in the joined code lists, separated by ",".
std::string EquipmentLetters(std::string_view codeText);

}  // namespace karbex
