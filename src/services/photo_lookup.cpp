/*
 * Both selections go through SelectByVehicleId, which binds the idVO read from the given record
 * into the selection expression. PhotoUrl builds a photo's address from the run state, and
 * StoreInFirstEmptySlot fills numbered vehicle fields.
 */
#include "services/photo_lookup.h"

#include "services/data_document.h"
#include "services/record_fields.h"

namespace karbex {
namespace {

XMLCursorPtr SelectByVehicleId(IXMLCursor& from, const char* recordSet, const std::string& idVO) {
  return from.Select(std::string(recordSet) + "[idVO=$id]", {{"id", idVO, /*numericWhenPlainNumber=*/true}});
}

}  // namespace

XMLCursorPtr SelectVehicleOfPhoto(IXMLCursor& photoRow) {
  return SelectByVehicleId(photoRow, kVehicleRecords, photoRow.GetValue("idVO"));
}

XMLCursorPtr SelectPhotosOfVehicle(IXMLCursor& vehicle) {
  return SelectByVehicleId(vehicle, kPhotoRecords, vehicle.GetValue("idVO"));
}

std::string PhotoUrl(const RunState& state, const IXMLCursor& photoRow) {
  return state.URLImages + "/" + FieldText(photoRow, "NomImage") + ".jpg";
}

int StoreInFirstEmptySlot(IXMLCursor& vehicle, const std::string& fieldPrefix, int slotCount,
                          const std::string& value) {
  // Slots are tried in order from 1: with prefix P and fields P1 and P2 already filled, the value
  // goes into P3 and 3 is returned.
  for (int slot = 1; slot <= slotCount; ++slot) {
    const std::string field = fieldPrefix + std::to_string(slot);
    if (!vehicle.GetValue(field).empty()) continue;
    SetFieldText(vehicle, field, value);
    return slot;
  }
  return 0;
}

}  // namespace karbex
