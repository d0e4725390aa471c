#pragma once
// The window of a run without a display: memo lines go to standard output at
// once (UTF-8), label texts to standard error when it is a terminal, message
// boxes to standard error.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "runcontrol/run_window.h"

namespace karbex {

class HeadlessProgressWindow final : public IProgressWindow {
 public:
  void Show() override {}
  void Hide() override {}
  void SetText(const std::string&) override {}
  void SetPosition(int) override {}
  bool CancelRequested() const override { return false; }
  void ResetCancel() override {}
};

class HeadlessWindow final : public IRunWindow {
 public:
  // Streams are parameters so that tests can capture them.
  explicit HeadlessWindow(std::FILE* out = stdout, std::FILE* err = stderr);

  void AddMemoLine(const std::string& line) override;
  void ClearMemo() override;
  std::vector<std::string> MemoLines() const override;
  void SetLabel1(const std::string& text) override;
  void SetLabel2(const std::string& text) override;
  std::string Label1() const override { return label1_; }
  std::string Label2() const override { return label2_; }
  void SetField(SettingsField field, const std::string& value) override;
  std::string Field(SettingsField field) const override;
  void SetCaption(const std::string& text) override;
  void SetServerBoxCaption(const std::string& text) override;
  void SetStartControlsVisible(bool visible) override;
  void ShowMessage(const std::string& text) override;
  void ProcessMessages() override {}
  IProgressWindow& ProgressWindow() override { return progress_; }

  const std::string& Caption() const { return caption_; }
  const std::string& ServerBoxCaption() const { return serverBoxCaption_; }
  bool StartControlsVisible() const { return startControlsVisible_; }

 private:
  void ShowProgress(const std::string& text);

  std::FILE* out_;
  std::FILE* err_;
  bool errIsTerminal_;
  std::vector<std::string> memo_;
  std::array<std::string, 8> fields_;
  std::string label1_, label2_, caption_, serverBoxCaption_;
  bool startControlsVisible_ = true;
  HeadlessProgressWindow progress_;
};

}  // namespace karbex
