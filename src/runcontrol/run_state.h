#pragma once
// The run state shared by the dispatcher, the services and the exporters. It
// lives for the whole process: there is one run per process.
#include <string>

namespace karbex {

struct RunState {
  std::string CurrentOption;     // upper-case option once recognised, else ""
  std::string IniPath;           // full path of the configuration file
  std::string PathImages;        // local folder of the vehicle photos
  std::string URLImages;         // public base URL of the photos
  bool CheckPhotoServer = false;  // portal's TestFTPFotheq is not "0"
  int VehicleCount = 0;
  int PhotoCount = 0;
  int PhotoUpdateCount = 0;
  std::string PhotoCopyFolder;   // destination of numbered photo copies
  std::string FeedBaseName;
  std::string ArchivePath;       // the run's ZIP archive, "" when none
  std::string SiteSuffix;        // " - " + client code of the site delivered
  std::string SummarySuffix;     // appended to the exporter's final log line
  bool RunFinished = false;      // set as the very last step of a normal run
  int CloseTicks = 0;            // timer ticks counted since RunFinished
};

}  // namespace karbex
