#pragma once
// The exporter of every portal option, as the dispatcher calls them.
#include "platform/error.h"
#include "runcontrol/options.h"

namespace karbex {

// A portal whose exporter this build does not have.
class ExportNotAvailable : public Error {
 public:
  using Error::Error;
};

ExporterEntries AllExporters();

}  // namespace karbex
