#pragma once
// Publication of the vehicle photos on the group's photo server, and their
// numbered copies for the portals that take the photos with the feed.
//
// A photo is a JPEG file of the photo folder (PathImages) with a companion
// file: the photo's name with every ".jpg" (any letter case) replaced by
// "m.jpg". Both files have the same names on the photo server, in the folder of
// the photo-server settings. Nothing here raises for a network failure: the
// photo server's answers fall back as described, and missing photos are
// logged. Errors of the run log end the export.
#include <string>

namespace karbex {

class RunContext;

// The companion of a photo name or path: 123.jpg gives 123m.jpg, 123.JPG gives
// 123m.jpg.
std::string CompanionName(const std::string& photo);

// Whether `fileName` counts as present on the photo server. The server is
// asked in every case (MDTM; connecting first when needed); the answer is its
// reply when the run checks the photo server (CheckPhotoServer), and always
// "present" when it does not. A failure to connect or to ask counts as absent
// when checking.
bool ImageExistsOnServer(RunContext& context, const std::string& fileName);

// Uploads a local photo under its own name into the photo server's folder,
// replacing a file of that name; connects first when needed. Returns false
// when it could not connect or upload.
bool UploadImage(RunContext& context, const std::string& localPath);

// Publishes one photo row's photo (`fileName`, e.g. "123.jpg") and its
// companion: each that exists locally but not on the photo server is counted
// (PhotoUpdateCount), logged ("Update n : name") and uploaded; each that
// exists nowhere is logged ("Pb Existence : name").
void PublishPhoto(RunContext& context, const std::string& fileName);

// Copies a vehicle's photo into PhotoCopyFolder as reference + "_" + number +
// ".jpg", counts it (PhotoCount), and counts and logs the photo and its
// companion when the photo server lacks them, without uploading. `fileName` may
// be a URL: only its last segment names the local file.
void PublishNumberedPhoto(RunContext& context, int number, const std::string& fileName,
                          const std::string& reference);

}  // namespace karbex
