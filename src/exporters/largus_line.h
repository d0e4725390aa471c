#pragma once
// One vehicle's line of the LArgus feed: 52 fields, each in double quotes,
// separated by ";", in the portal's column order. Texts are Windows-1252.
#include <string>
#include <string_view>
#include <vector>

namespace karbex {

// Adds one field to a line: every double quote of the value becomes a blank
// (the portal knows no escape), ";" goes between two fields, and the value is
// written in double quotes. A ";" inside a value is written unchanged.
void AppendQuotedField(std::string& line, std::string_view value);

// Labels of one equipment code list, as the data document's equipment table
// gives them ("" when the list is empty).
struct EquipmentList {
  std::string codes;   // the list as read, codes between ";"
  std::string labels;  // its labels joined by ", "
};

// What a line needs of one prepared vehicle record: the fields as they read
// after the make rule and the site contact override, and the values that take
// the whole document (advert reference, equipment labels, photo addresses).
struct LArgusVehicle {
  std::string typeCarrosserie;
  std::string advertReference;  // BuildAdReference(RefSite, RefExpo) + "-" + idNVO
  std::string idClient;
  std::string marque;
  std::string modele;
  std::string version;
  std::string energie;
  std::string puissance;
  std::string immatriculation;
  std::string chassis;
  std::string mec;
  std::string kilometrage;
  std::string couleur;
  std::string typeBoiteVitesse;
  std::string nombreDePortes;
  std::string garantie;
  EquipmentList interior;    // EqutInterieur
  EquipmentList exterior;    // EqutExterieur
  EquipmentList safety;      // EqutSecurite
  EquipmentList complement;  // InfoComplement
  std::string nomVendeur;
  std::string codePostal;
  std::string ville;
  std::string telephone;
  std::string email;
  std::string prixDuBien;
  std::vector<std::string> photoAddresses;  // in document order; the first 8 are written
};

inline constexpr std::size_t kLArgusPhotoColumns = 8;

// The description of column 25: the contact sentence, then the labels of the
// interior, exterior and safety lists that have any.
std::string LArgusDescription(const LArgusVehicle& vehicle);

// The raw code lists behind the equipment columns 28 and 29, joined by ", ".
std::string LArgusCodeText(const LArgusVehicle& vehicle);

// The whole line, without its line end.
std::string LArgusLine(const LArgusVehicle& vehicle);

}  // namespace karbex
