#include "exporters/largus_line.h"

#include <array>

#include "exporters/largus_code_tables.h"
#include "platform/text.h"
#include "platform/win1252.h"
#include "services/category.h"
#include "services/leading_number.h"

namespace karbex {
namespace {

// The dealers' placeholder seller: the advert then shows the site's telephone
// alone and no seller name.
bool IsStandardSeller(std::string_view nomVendeur) { return UpperAscii(nomVendeur) == "STANDARD"; }

std::string DoorCount(const LArgusVehicle& vehicle) {
  return std::to_string(LeadingNumber(vehicle.nombreDePortes, 0));  // integers: no locale involved
}

std::string WarrantyMonths(const LArgusVehicle& vehicle) {
  const int months = LeadingNumber(vehicle.garantie, 0);
  return months == 0 ? std::string() : std::to_string(months);
}

std::string Seller(const LArgusVehicle& vehicle) {
  return IsStandardSeller(vehicle.nomVendeur) ? std::string() : vehicle.nomVendeur;
}

void AppendEmptyFields(std::string& line, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) AppendQuotedField(line, "");
}

void AppendPhotoColumns(std::string& line, const std::vector<std::string>& photoAddresses) {
  std::size_t written = 0;
  for (; written < kLArgusPhotoColumns && written < photoAddresses.size(); ++written)
    AppendQuotedField(line, photoAddresses[written]);
  AppendEmptyFields(line, kLArgusPhotoColumns - written);
}

}  // namespace

void AppendQuotedField(std::string& line, std::string_view value) {
  if (!line.empty()) line += ';';
  line += '"';
  for (char c : value) line += (c == '"') ? ' ' : c;
  line += '"';
}

std::string LArgusDescription(const LArgusVehicle& vehicle) {
  std::string description =
      IsStandardSeller(vehicle.nomVendeur) ? "Tél : "_ansi : "Contactez " + vehicle.nomVendeur + " au ";
  description += vehicle.telephone;
  const std::array<std::pair<const EquipmentList*, std::string>, 3> sections = {{
      {&vehicle.interior, " - Equipements Intérieurs : "_ansi},
      {&vehicle.exterior, " - Equipements Extérieurs : "_ansi},
      {&vehicle.safety, " - Equipements Sécurité : "_ansi},
  }};
  for (const auto& [list, heading] : sections) {
    if (!list->labels.empty()) description += heading + list->labels;
  }
  return description;
}

std::string LArgusCodeText(const LArgusVehicle& vehicle) {
  std::string codeText;
  auto append = [&codeText](const std::string& codes) {
    if (!codeText.empty()) codeText += ", ";
    codeText += codes;
  };
  for (const EquipmentList* list : {&vehicle.interior, &vehicle.exterior, &vehicle.safety}) {
    if (!list->labels.empty()) append(list->codes);
  }
  if (!vehicle.complement.codes.empty()) append(vehicle.complement.codes);
  return codeText;
}

std::string LArgusLine(const LArgusVehicle& vehicle) {
  const std::string codeText = LArgusCodeText(vehicle);
  std::string line;
  AppendQuotedField(line, "Quorvel");                                       // 1
  AppendQuotedField(line, BodyTypeLabel(vehicle.typeCarrosserie));          // 2
  AppendQuotedField(line, vehicle.advertReference);                         // 3
  AppendQuotedField(line, vehicle.idClient);                                // 4
  AppendQuotedField(line, vehicle.marque);                                  // 5
  AppendQuotedField(line, vehicle.modele);                                  // 6
  AppendQuotedField(line, StripCategory(vehicle.version, vehicle.modele));  // 7
  AppendEmptyFields(line, 1);                                               // 8
  AppendQuotedField(line, vehicle.energie);                                 // 9
  AppendEmptyFields(line, 1);                                               // 10
  AppendQuotedField(line, vehicle.puissance);                               // 11
  AppendQuotedField(line, vehicle.immatriculation);                         // 12
  AppendQuotedField(line, vehicle.chassis);                                 // 13
  AppendEmptyFields(line, 1);                                               // 14
  AppendQuotedField(line, vehicle.mec);                                     // 15
  AppendEmptyFields(line, 1);                                               // 16
  AppendQuotedField(line, vehicle.kilometrage);                             // 17
  AppendQuotedField(line, vehicle.couleur);                                 // 18
  AppendQuotedField(line, GearboxCode(vehicle.typeBoiteVitesse));           // 19
  AppendQuotedField(line, AirConditioningCode(vehicle.interior.codes));     // 20
  AppendQuotedField(line, DoorCount(vehicle));                              // 21
  AppendEmptyFields(line, 1);                                               // 22
  AppendQuotedField(line, WarrantyMonths(vehicle));                         // 23
  AppendEmptyFields(line, 1);                                               // 24
  AppendQuotedField(line, LArgusDescription(vehicle));                      // 25
  AppendEmptyFields(line, 1);                                               // 26
  AppendQuotedField(line, vehicle.complement.labels);                       // 27
  AppendQuotedField(line, SafetyCodes(codeText));                           // 28
  AppendQuotedField(line, EquipmentLetters(codeText));                      // 29
  AppendQuotedField(line, vehicle.codePostal);                              // 30
  AppendQuotedField(line, vehicle.ville);                                   // 31
  AppendQuotedField(line, "France");                                        // 32
  AppendQuotedField(line, Seller(vehicle));                                 // 33
  AppendQuotedField(line, vehicle.telephone);                               // 34
  AppendEmptyFields(line, 1);                                               // 35
  AppendQuotedField(line, vehicle.email);                                   // 36
  AppendQuotedField(line, vehicle.prixDuBien);                              // 37
  AppendEmptyFields(line, 6);                                               // 38-43
  AppendPhotoColumns(line, vehicle.photoAddresses);                         // 44-51
  AppendEmptyFields(line, 1);                                               // 52
  return line;
}

}  // namespace karbex
