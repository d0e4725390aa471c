#pragma once
// A run window that records what the archive component shows, with a hook on
// the progress window's events so that a test can press Cancel (or disturb
// the add) at a chosen moment.
#include <functional>
#include <string>
#include <vector>

#include "runcontrol/run_window.h"

namespace karbex::testing {

class RecordingProgressWindow final : public IProgressWindow {
 public:
  void Show() override { Record("Show"); }
  void Hide() override { Record("Hide"); }
  void SetText(const std::string& text) override { Record("Text " + text); }
  void SetPosition(int position) override { positions.push_back(position); }
  bool CancelRequested() const override { return cancelPressed; }
  void ResetCancel() override { cancelPressed = false; }

  std::vector<std::string> events;
  std::vector<int> positions;
  bool cancelPressed = false;
  // Called after each recorded event.
  std::function<void(const std::string& event)> onEvent;

 private:
  void Record(const std::string& event) {
    events.push_back(event);
    if (onEvent) onEvent(event);
  }
};

class RecordingWindow final : public IRunWindow {
 public:
  void AddMemoLine(const std::string&) override {}
  void ClearMemo() override {}
  std::vector<std::string> MemoLines() const override { return {}; }
  void SetLabel1(const std::string&) override {}
  void SetLabel2(const std::string&) override {}
  std::string Label1() const override { return {}; }
  std::string Label2() const override { return {}; }
  void SetField(SettingsField, const std::string&) override {}
  std::string Field(SettingsField) const override { return {}; }
  void SetCaption(const std::string&) override {}
  void SetServerBoxCaption(const std::string&) override {}
  void SetStartControlsVisible(bool) override {}
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void ProcessMessages() override { ++processMessagesCalls; }
  IProgressWindow& ProgressWindow() override { return progress; }

  std::vector<std::string> messages;
  int processMessagesCalls = 0;
  RecordingProgressWindow progress;
};

}  // namespace karbex::testing
