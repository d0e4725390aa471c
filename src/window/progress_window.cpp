/*
 * A fixed-size, always-on-top dialog with a centred label, a progress bar and a cancel button,
 * placed by absolute geometry rather than a layout. Show resets the label and the bar before
 * showing; the cancel button hides the dialog and sets a flag that stays set, read through
 * CancelRequested, until ResetCancel clears it.
 */
#include "window/progress_window.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "window/qt_text.h"

namespace karbex {
namespace {

constexpr int kClientWidth = 300;
constexpr int kClientHeight = 100;
constexpr int kBarWidth = 280;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr const char* kWaitText = "wait ...";

}  // namespace

TProgressForm::TProgressForm(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::WindowStaysOnTopHint),
      label_(new QLabel(kWaitText, this)),
      bar_(new QProgressBar(this)),
      cancel_(new QPushButton("&Cancel", this)) {
  setObjectName("ProgressForm");
  setWindowTitle(kApplicationTitle);
  setFixedSize(kClientWidth, kClientHeight);

  // The label spans the whole width, so every file name stays centred.
  label_->setObjectName("ProgressLabel");
  label_->setTextFormat(Qt::PlainText);
  label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label_->setGeometry(0, 15, kClientWidth, 18);

  bar_->setObjectName("ProgressBar");
  // Positions are taken within 0..65535; QProgressBar leaves its value unchanged for one outside
  // the range.
  bar_->setRange(0, 65535);
  bar_->setTextVisible(false);
  bar_->setGeometry((kClientWidth - kBarWidth) / 2, 35, kBarWidth, 18);

  cancel_->setObjectName("CancelButton");
  cancel_->setDefault(true);
  // (300 - 75) / 2 = 112 pixels from the left centres the button; the bar likewise starts at (300
  // - 280) / 2 = 10.
  cancel_->setGeometry((kClientWidth - kButtonWidth) / 2, 60, kButtonWidth, kButtonHeight);
  connect(cancel_, &QPushButton::clicked, this, &TProgressForm::CancelClick);
}

void TProgressForm::Show() {
  label_->setText(kWaitText);
  bar_->setValue(0);
  show();
  raise();
}

void TProgressForm::Hide() { hide(); }

void TProgressForm::SetText(const std::string& text) { label_->setText(ToQt(text)); }

void TProgressForm::SetPosition(int position) { bar_->setValue(position); }

void TProgressForm::CancelClick() {
  cancelRequested_ = true;
  hide();
}

}  // namespace karbex
