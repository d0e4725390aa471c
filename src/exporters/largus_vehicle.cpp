/*
 * Turns one vehicle record of the LArgus data document into the values its feed line needs.
 * PrepareLArgusRecord edits the record in the document (make rule on Marque, then the site contact
 * override). ReadLArgusVehicle then copies field texts, so it shows the edited values only when
 * preparation ran first. Each equipment field keeps both its raw code list and the labels expanded
 * from it. Photo addresses come from the vehicle's photo rows, at most kLArgusPhotoColumns of
 * them.
 */
#include "exporters/largus_vehicle.h"

#include "services/ad_reference.h"
#include "services/equipment.h"
#include "services/make_rule.h"
#include "services/photo_lookup.h"
#include "services/record_fields.h"
#include "services/site_contact_override.h"

namespace karbex {
namespace {

EquipmentList ReadEquipment(IXMLCursor& record, const std::string& field) {
  EquipmentList list;
  list.codes = FieldText(record, field);
  // Labels are expanded from the code text just read, so an empty field gives empty labels too.
  list.labels = ExpandEquipment(record, list.codes);
  return list;
}

// Only the first photos fit the portal's columns; the other rows are not read.
std::vector<std::string> PhotoAddresses(IXMLCursor& record, const RunState& state) {
  std::vector<std::string> addresses;
  const XMLCursorPtr photos = SelectPhotosOfVehicle(record);
  // Stops at whichever comes first, the last row or eight addresses: 11 photo rows give 8
  // addresses, 3 rows give 3.
  for (; !photos->Eof() && addresses.size() < kLArgusPhotoColumns; photos->Next())
    addresses.push_back(PhotoUrl(state, *photos));
  return addresses;
}

}  // namespace

void PrepareLArgusRecord(IXMLCursor& record) {
  ApplyMakeRule(record, "Marque");
  ApplySiteContactOverride(record, kSiteContactBySiteId);
}

LArgusVehicle ReadLArgusVehicle(IXMLCursor& record, const RunState& state, TimePoint now) {
  LArgusVehicle v;
  v.typeCarrosserie = FieldText(record, "TypeCarrosserie");
  // The reference depends on `now` as well as idNVO, so two runs in different weeks can give one
  // vehicle different references.
  v.advertReference = RecordAdReference(record, "idNVO", now);
  v.idClient = FieldText(record, "id-Client");
  v.marque = FieldText(record, "Marque");
  v.modele = FieldText(record, "Modele");
  v.version = FieldText(record, "Version");
  v.energie = FieldText(record, "Energie");
  v.puissance = FieldText(record, "Puissance");
  v.immatriculation = FieldText(record, "Immatriculation");
  v.chassis = FieldText(record, "Chassis");
  v.mec = FieldText(record, "MEC");
  v.kilometrage = FieldText(record, "Kilometrage");
  v.couleur = FieldText(record, "Couleur");
  v.typeBoiteVitesse = FieldText(record, "TypeBoiteVitesse");
  v.nombreDePortes = FieldText(record, "NombreDePortes");
  v.garantie = FieldText(record, "Garantie");
  v.interior = ReadEquipment(record, "EqutInterieur");
  v.exterior = ReadEquipment(record, "EqutExterieur");
  v.safety = ReadEquipment(record, "EqutSecurite");
  v.complement = ReadEquipment(record, "InfoComplement");
  v.nomVendeur = FieldText(record, "nomvendeur");
  v.codePostal = FieldText(record, "CodePostal");
  v.ville = FieldText(record, "Ville");
  v.telephone = FieldText(record, "telephone");
  v.email = FieldText(record, "email");
  v.prixDuBien = FieldText(record, "PrixDuBien");
  v.photoAddresses = PhotoAddresses(record, state);
  return v;
}

}  // namespace karbex
