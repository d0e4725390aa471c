/*
 * PublishPhoto and PublishNumberedPhoto first screen the name with RejectUnsafeName, then compare
 * the local photo folder with the photo server through ImageExistsOnServer. That function and
 * UploadImage share the run's photo FTP client and connect only when it is not connected.
 * PublishPhoto uploads what the server lacks, while PublishNumberedPhoto only counts and logs it
 * and makes a numbered local copy. Progress goes to the window's two labels and to the run state's
 * PhotoCount and PhotoUpdateCount.
 */
#include "services/photo_publication.h"

#include <filesystem>
#include <system_error>

#include "net/ftp_client.h"
#include "platform/file_name.h"
#include "platform/host_path.h"
#include "platform/text.h"
#include "runcontrol/run_context.h"
#include "services/ftp_delivery.h"
#include "services/ftp_settings.h"
#include "services/text_value_helpers.h"

namespace karbex {
namespace {

std::string LocalPhotoPath(const RunContext& context, const std::string& fileName) {
  // Joined with a backslash; both callers pass a name that RejectUnsafeName has already accepted.
  return context.State().PathImages + "\\" + fileName;
}

// A name from the data document that could leave the photo folder or carry a
// second FTP command is not published; its control characters are not let
// into the log either.
bool RejectUnsafeName(RunContext& context, const std::string& fileName) {
  if (IsPlainFileName(fileName)) return false;
  std::string shown = fileName;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  context.WriteLog("Pb Existence : " + shown);
  return true;
}

void ShowHandledPhoto(RunContext& context, const std::string& localPath) {
  // PhotoCount is shown as it stands: PublishPhoto never increments it, and PublishNumberedPhoto
  // increments it before calling.
  context.Window().SetLabel1("Image " + std::to_string(context.State().PhotoCount) + " : " + localPath);
}

// A photo the photo server lacks: counted, logged by its file name, shown with
// its local path.
void CountMissingOnServer(RunContext& context, const std::string& localPath) {
  // Pre-increment, so the first photo missing on the server is shown as "Update 1".
  const std::string count = std::to_string(++context.State().PhotoUpdateCount);
  context.WriteLog("Update " + count + " : " + UploadName(localPath));
  context.Window().SetLabel2("Update " + count + " : " + localPath);
}

void PublishFile(RunContext& context, const std::string& localPath) {
  const std::string fileName = UploadName(localPath);
  ShowHandledPhoto(context, localPath);
  const bool existsLocally = FileExists(localPath);
  // The server is asked even when the file is missing locally.
  const bool onServer = ImageExistsOnServer(context, fileName);
  // When the run does not check the server, onServer is always true, so neither this log line nor
  // the upload below can happen; a file present only on the server needs nothing.
  if (!existsLocally && !onServer) context.WriteLog("Pb Existence : " + fileName);
  if (existsLocally && !onServer) {
    CountMissingOnServer(context, localPath);
    if (!UploadImage(context, localPath)) context.WriteLog("Erreur Update : " + fileName);
  }
}

// The copy replaces an older one; a missing photo or an unusable target is
// skipped, the photo is reported on its own.
void CopyNumberedPhoto(RunContext& context, const std::string& source, int number, const std::string& reference) {
  // E.g. reference "AB12" and number 3 give "AB12_3.jpg"; a name failing IsPlainFileName gets no
  // copy.
  const std::string copyName = reference + "_" + std::to_string(number) + ".jpg";
  if (!IsPlainFileName(copyName)) return;
  // The error_code overload keeps copy_file from throwing, and the error is not looked at.
  std::error_code ignored;
  std::filesystem::copy_file(HostPath(source), HostPath(context.State().PhotoCopyFolder + "\\" + copyName),
                             std::filesystem::copy_options::overwrite_existing, ignored);
}

}  // namespace

std::string CompanionName(const std::string& photo) { return ReplaceAllNoCase(photo, ".jpg", "m.jpg"); }

bool ImageExistsOnServer(RunContext& context, const std::string& fileName) {
  // The server is asked even when not checking, so the connection is opened in either case.
  const bool checking = context.State().CheckPhotoServer;
  FtpClient& ftp = context.PhotoFtp();
  try {
    if (!ftp.Connected()) {
      AppendToLabel1(context.Window(), " - on connection " + fileName);
      ftp.Connect(PhotoServerAccount(context));
    }
    const bool dated = ftp.ModificationTime(fileName).has_value();
    return checking ? dated : true;
  } catch (const std::exception&) {
    // Any std::exception from connecting or asking lands here: absent when checking, present
    // otherwise.
    return !checking;
  }
}

bool UploadImage(RunContext& context, const std::string& localPath) {
  FtpClient& ftp = context.PhotoFtp();
  try {
    // The client is shared with ImageExistsOnServer, which has normally connected it already.
    if (!ftp.Connected()) {
      AppendToLabel1(context.Window(), " - on connection");
      ftp.Connect(PhotoServerAccount(context));
    }
    AppendToLabel2(context.Window(), " - on transfert");
    ftp.Upload(localPath);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void PublishPhoto(RunContext& context, const std::string& fileName) {
  // A rejected name skips both the photo and its companion.
  if (RejectUnsafeName(context, fileName)) return;
  PublishFile(context, LocalPhotoPath(context, fileName));
  PublishFile(context, LocalPhotoPath(context, CompanionName(fileName)));
}

void PublishNumberedPhoto(RunContext& context, int number, const std::string& fileName,
                          const std::string& reference) {
  const std::string photoName = UrlFileName(fileName);
  if (RejectUnsafeName(context, photoName)) {
    // A rejected photo still counts in PhotoCount, so the count grows once per call.
    ++context.State().PhotoCount;
    return;
  }
  const std::string source = LocalPhotoPath(context, photoName);
  // The copy is attempted before the existence check; a missing source only makes the copy fail
  // silently.
  CopyNumberedPhoto(context, source, number, reference);
  ++context.State().PhotoCount;
  ShowHandledPhoto(context, source);
  // Unlike PublishFile, nothing is uploaded, and a photo missing locally is logged even when the
  // server has it.
  if (!FileExists(source))
    context.WriteLog("Pb Existence : " + photoName);
  else if (!ImageExistsOnServer(context, photoName))
    CountMissingOnServer(context, source);

  const std::string companionName = CompanionName(photoName);
  const std::string companion = LocalPhotoPath(context, companionName);
  // The companion is checked even when the photo itself was missing, and is logged on its own.
  if (!FileExists(companion)) {
    context.WriteLog("Pb Existence : " + companionName);
    return;
  }
  if (!ImageExistsOnServer(context, companionName)) CountMissingOnServer(context, companion);
}

}  // namespace karbex
