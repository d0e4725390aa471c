#pragma once
// The vehicle data document of an export: an XML file prepared for one portal
// outside the program and left at a fixed path, loaded through the cursor.
#include <string>
#include <string_view>

#include "xmlcursor/xml_cursor.h"

namespace karbex {

// Record sets of the document.
inline constexpr const char* kVehicleRecords = "/document/DataVOS/DataVO";
inline constexpr const char* kPhotoRecords = "/document/LiensImagesS/LiensImages";

// The fixed Windows-style path of the option's document (Windows-1252); the
// cursor maps it onto the host. Raises Error for an option without document.
std::string DataDocumentPath(std::string_view option);

// A new cursor holding the option's document, positioned on its root. A
// missing or malformed file raises the cursor's error.
XMLCursorPtr LoadDataDocument(std::string_view option);

}  // namespace karbex
