/*
 * Implements the display-less run window. Memo lines are kept and also written at once as UTF-8 to
 * the output stream. Label texts become one self-overwriting progress line when the error stream
 * is a terminal, and messages go to the error stream. Fields, labels and captions are stored so
 * that their getters return what was last set.
 */
#include "runcontrol/headless_window.h"

#include <unistd.h>

#include "platform/win1252.h"

namespace karbex {

HeadlessWindow::HeadlessWindow(std::FILE* out, std::FILE* err)
    : out_(out), err_(err), errIsTerminal_(err && isatty(fileno(err))) {}

void HeadlessWindow::AddMemoLine(const std::string& line) {
  memo_.push_back(line);
  if (!out_) return;
  // Only the written copy is converted; the memo itself keeps Windows-1252.
  const std::string text = AnsiToUtf8(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

void HeadlessWindow::ClearMemo() { memo_.clear(); }
std::vector<std::string> HeadlessWindow::MemoLines() const { return memo_; }

void HeadlessWindow::SetLabel1(const std::string& text) {
  label1_ = text;
  ShowProgress(text);
}

void HeadlessWindow::SetLabel2(const std::string& text) {
  label2_ = text;
  ShowProgress(text);
}

// Label texts are progress: on a terminal they overwrite one line of standard
// error; redirected, they would only clutter the scheduler's mail.
void HeadlessWindow::ShowProgress(const std::string& text) {
  if (!errIsTerminal_) return;
  // The carriage return plus erase-line sequence lets each label text replace the previous one on
  // the same line.
  const std::string line = "\r\033[K" + AnsiToUtf8(text);
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fflush(err_);
}

void HeadlessWindow::SetField(SettingsField field, const std::string& value) {
  fields_[static_cast<std::size_t>(field)] = value;
}

std::string HeadlessWindow::Field(SettingsField field) const { return fields_[static_cast<std::size_t>(field)]; }

void HeadlessWindow::SetCaption(const std::string& text) { caption_ = text; }
void HeadlessWindow::SetServerBoxCaption(const std::string& text) { serverBoxCaption_ = text; }
void HeadlessWindow::SetStartControlsVisible(bool visible) { startControlsVisible_ = visible; }

void HeadlessWindow::ShowMessage(const std::string& text) {
  if (!err_) return;
  // On a terminal, the pending progress line is erased first so the message starts on a clean
  // line.
  const std::string line = (errIsTerminal_ ? "\r\033[K" : "") + AnsiToUtf8(text) + "\n";
  std::fwrite(line.data(), 1, line.size(), err_);
  std::fflush(err_);
}

}  // namespace karbex
