/*
 * Starts a run from the command line. With exactly one argument it sets up the shared run state,
 * the configuration and the window, then calls the exporter entry chosen for that option;
 * otherwise it shows the syntax line.
 */
#include "runcontrol/dispatcher.h"

#include "platform/config_path.h"
#include "platform/host_path.h"
#include "platform/text.h"
#include "platform/win1252.h"
#include "runcontrol/defaults.h"
#include "runcontrol/run_context.h"

namespace karbex {

Dispatcher::Dispatcher(RunContext& context, ExporterEntries exporters)
    : context_(context), exporters_(std::move(exporters)) {}

void Dispatcher::StartUp() {
  if (context_.ParamCount() == 1)
    RunExport(context_.ParamStr(1));
  else
    context_.Window().AddMemoLine(kSyntaxLine);
}

void Dispatcher::RunExport(const std::string& rawOption) {
  const std::string option = UpperAscii(rawOption);
  RunState& state = context_.State();
  state.CurrentOption.clear();
  state.IniPath = ConfigFilePath();
  if (!FileExists(state.IniPath)) context_.WriteLog("Fichier INI non trouvé : "_ansi + state.IniPath);
  // The configuration is set even when the file is missing; ReadString then fails to open it and
  // returns each default.
  context_.Config() = ConfigFile(state.IniPath);
  state.PathImages = context_.Config().ReadString("Options", "PathImages", defaults::kPathImages);
  state.URLImages = context_.Config().ReadString("Options", "URLImages", defaults::kURLImages);
  if (IsRecognisedOption(option)) state.CurrentOption = option;

  IRunWindow& window = context_.Window();
  window.SetStartControlsVisible(state.CurrentOption.empty());
  window.SetCaption("Export des données pour "_ansi + option);
  window.SetServerBoxCaption("Connexion FTP pour " + option + " : ");
  // An unrecognised option stops here, after the captions are set, with the start controls visible
  // and no export run.
  if (state.CurrentOption.empty()) return;

  context_.WriteLog("");
  const DispatchTarget target = DispatchTargetFor(state.CurrentOption);
  (exporters_.*target.entry)(context_, target.argument);
}

bool AutoCloseTick(RunContext& context) {
  RunState& state = context.State();
  if (state.RunFinished) ++state.CloseTicks;
  // Ticks before RunFinished add nothing. Counting from 0, the 30th finished tick returns true,
  // and every later tick does too.
  return state.CloseTicks >= 30;
}

}  // namespace karbex
