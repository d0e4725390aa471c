#pragma once
// The program's one window: a thin Qt front end over the run control. It holds
// the run context and the dispatcher, shows the run in its memo and labels,
// stores the two FTP connections' settings in its eight edit fields, starts the
// export of the command line once it is first shown (or of the portal list
// with "Démarrer"), and closes itself 30 ticks after a normal end.
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "runcontrol/dispatcher.h"
#include "runcontrol/options.h"
#include "runcontrol/run_context.h"
#include "runcontrol/run_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace karbex {

class TProgressForm;

class TForm1 final : public QWidget, public IRunWindow {
  Q_OBJECT

 public:
  // `parameters[0]` is the executable, the option follows.
  TForm1(const Clock& clock, std::vector<std::string> parameters, ExporterEntries exporters);
  ~TForm1() override;

  RunContext& Context() { return context_; }

  // "Démarrer": the export of the text of the portal list, when not empty.
  void Button1Click();
  // "Version": the memo shows the executable's version information.
  void Button2Click();
  // Every second: closes the window 30 ticks after a normal end of export.
  void Timer1Timer();

  // IRunWindow
  void AddMemoLine(const std::string& line) override;
  void ClearMemo() override;
  std::vector<std::string> MemoLines() const override;
  void SetLabel1(const std::string& text) override;
  void SetLabel2(const std::string& text) override;
  std::string Label1() const override;
  std::string Label2() const override;
  void SetField(SettingsField field, const std::string& value) override;
  std::string Field(SettingsField field) const override;
  void SetCaption(const std::string& text) override;
  void SetServerBoxCaption(const std::string& text) override;
  void SetStartControlsVisible(bool visible) override;
  void ShowMessage(const std::string& text) override;
  void ProcessMessages() override;
  IProgressWindow& ProgressWindow() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QGroupBox* CreateSettingsGroup(const char* name, const char* caption, const std::array<const char*, 4>& labels,
                                 SettingsField firstField);
  QWidget* CreateRunControls();
  QGroupBox* CreateMemoGroup();
  QLabel* CreateLabel(const char* name, const QString& text);
  QLineEdit*& FieldEdit(SettingsField field) { return fields_[static_cast<std::size_t>(field)]; }
  QLineEdit* FieldEdit(SettingsField field) const { return fields_[static_cast<std::size_t>(field)]; }
  void ShowDefaultSettings();
  // Start-up, once the window is first shown so that the user watches the run:
  // the command line's export, or the syntax line.
  void StartUp();
  // Runs one step of the run; an error that ends it is shown, as the window
  // framework's default handler would, and the window stays open.
  void RunReportingErrors(const std::function<void()>& step);

  std::array<QLineEdit*, 8> fields_{};
  QGroupBox* boxServer_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QComboBox* cbExport_ = nullptr;
  QPushButton* button1_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  TProgressForm* progressForm_ = nullptr;
  bool startedUp_ = false;

  RunContext context_;  // reports to this window
  Dispatcher dispatcher_;
};

}  // namespace karbex
