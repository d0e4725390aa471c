#pragma once
// The archive component's progress window: a small dialog that stays on top
// while files are added, with a "&Cancel" button that stops the add.
#include <QDialog>

#include "runcontrol/run_window.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace karbex {

class TProgressForm final : public QDialog, public IProgressWindow {
  Q_OBJECT

 public:
  // Centred over `mainWindow` when it is shown.
  explicit TProgressForm(QWidget* mainWindow);

  void Show() override;
  void Hide() override;
  void SetText(const std::string& text) override;
  void SetPosition(int position) override;
  bool CancelRequested() const override { return cancelRequested_; }
  void ResetCancel() override { cancelRequested_ = false; }

 private:
  void CancelClick();

  QLabel* label_;
  QProgressBar* bar_;
  QPushButton* cancel_;
  bool cancelRequested_ = false;
};

}  // namespace karbex
