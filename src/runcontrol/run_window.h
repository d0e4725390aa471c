#pragma once
// What a run asks of its window. The Qt window implements it for window runs;
// HeadlessWindow implements it for runs without a display. Late-bound: the
// exporters and services only ever see this interface. All texts are
// Windows-1252.
#include <string>
#include <vector>

namespace karbex {

// The eight edit fields that store the two FTP connections' settings.
enum class SettingsField {
  Serveur,         // portal FTP host
  User,            // portal FTP account
  Password,        // portal FTP password (masked)
  Repert,          // portal FTP folder
  ServeurFotheq,   // photo server host
  UserFotheq,      // photo server account
  PasswordFotheq,  // photo server password (masked)
  RepertFotheq,    // photo server folder
};

// The archive component's progress window.
class IProgressWindow {
 public:
  virtual ~IProgressWindow() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void SetText(const std::string& text) = 0;  // "wait ..." then file names
  virtual void SetPosition(int position) = 0;         // 0 to 65535
  virtual bool CancelRequested() const = 0;           // "&Cancel" was pressed
  virtual void ResetCancel() = 0;
};

class IRunWindow {
 public:
  virtual ~IRunWindow() = default;

  virtual void AddMemoLine(const std::string& line) = 0;
  virtual void ClearMemo() = 0;
  virtual std::vector<std::string> MemoLines() const = 0;

  virtual void SetLabel1(const std::string& text) = 0;
  virtual void SetLabel2(const std::string& text) = 0;
  virtual std::string Label1() const = 0;
  virtual std::string Label2() const = 0;

  virtual void SetField(SettingsField field, const std::string& value) = 0;
  virtual std::string Field(SettingsField field) const = 0;

  virtual void SetCaption(const std::string& text) = 0;
  virtual void SetServerBoxCaption(const std::string& text) = 0;
  // "Démarrer" and the portal list.
  virtual void SetStartControlsVisible(bool visible) = 0;

  // A message box (information icon, one OK button). Headless: standard error,
  // nobody waits.
  virtual void ShowMessage(const std::string& text) = 0;

  // Lets the window repaint and handle input during a long step.
  virtual void ProcessMessages() = 0;

  virtual IProgressWindow& ProgressWindow() = 0;
};

}  // namespace karbex
