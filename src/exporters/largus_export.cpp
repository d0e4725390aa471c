#include "exporters/largus_export.h"

#include "exporters/largus_client_files.h"
#include "exporters/largus_settings.h"
#include "exporters/largus_vehicle.h"
#include "platform/date_format.h"
#include "platform/host_path.h"
#include "platform/win1252.h"
#include "runcontrol/defaults.h"
#include "runcontrol/run_context.h"
#include "services/clear_folder.h"
#include "services/data_document.h"
#include "services/ftp_delivery.h"
#include "services/text_files.h"

namespace karbex {
namespace {

// Appends the record's line to its client's file. A client code that would
// lead out of the CSV folder is refused and logged; the other vehicles go on.
void WriteVehicleLine(RunContext& context, IXMLCursor& record, const std::string& csvFolder) {
  PrepareLArgusRecord(record);
  const LArgusVehicle vehicle = ReadLArgusVehicle(record, context.State(), context.Now());
  const std::optional<std::string> file = ClientFilePath(csvFolder, vehicle.idClient);
  if (!file) {
    context.WriteLog("Client invalide : " + vehicle.idClient);
    return;
  }
  CreateFolder(csvFolder);
  AppendLine(*file, LArgusLine(vehicle));
}

void WriteClientFiles(RunContext& context, IXMLCursor& document, const std::string& csvFolder) {
  RunState& state = context.State();
  const XMLCursorPtr records = document.Select(kVehicleRecords);
  context.WriteLog("avant boucle");
  for (; !records->Eof(); records->Next(), context.Window().ProcessMessages()) {
    ++state.VehicleCount;
    WriteVehicleLine(context, *records, csvFolder);
  }
  context.WriteLog("après boucle "_ansi + std::to_string(state.VehicleCount) + " VO traités"_ansi);
}

// All files go through the one connection the first upload opens. The final
// line reports the first failure, if any: a later success must not hide a
// client file the portal never received.
std::string UploadClientFiles(RunContext& context, const std::string& csvFolder) {
  std::string summary;
  bool failed = false;
  for (const std::string& file : ClientFiles(csvFolder)) {
    context.WriteLog("envoi fichier : " + file);
    const std::string result = SendFileByFTP(context, file, /*keepConnected=*/true);
    if (!failed) summary = result;
    failed = failed || result != kFtpTransferOk;
  }
  return summary;
}

}  // namespace

void ExportLArgus(RunContext& context) {
  RunState& state = context.State();
  const std::string workingFolder = WinDir() + "\\TEMP\\Karbex";
  CreateFolder(workingFolder);
  const LArgusSettings settings = ReadLArgusSettings(context);
  const std::string csvFolder = WinDir() + settings.pathTemp;
  ClearFolder(csvFolder);
  LogLArgusSettings(context, settings);
  state.CheckPhotoServer = context.ReadOptionKey("TestFTPFotheq", defaults::kTestFTPFotheq) != "0";

  const XMLCursorPtr document = LoadDataDocument("LARGUS");
  state.PhotoCount = 0;
  state.PhotoUpdateCount = 0;
  state.VehicleCount = 0;
  WriteClientFiles(context, *document, csvFolder);
  state.SummarySuffix = UploadClientFiles(context, csvFolder);
  document->Save(AnsiToUtf8(workingFolder + "\\" + FormatDateTime("yyyymmddhhnn", context.Now()) + ".xml"));

  context.WriteLog("");
  context.WriteLog("Fichier VO actualisé sur site FTP - "_ansi + std::to_string(state.VehicleCount) + " VO - " +
                   state.SummarySuffix);
  state.RunFinished = true;
}

}  // namespace karbex
