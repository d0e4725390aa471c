/*
 * Builds the window in its constructor: two settings groups whose eight line edits are reached by
 * SettingsField through fields_, the progress labels, the portal combo box with its two buttons,
 * and a read-only memo. The IRunWindow methods let the run context and dispatcher read and write
 * these widgets as Windows-1252 strings, converted by ToQt and FromQt. Work starts in three
 * places: StartUp, posted once after the first show; Button1Click with the combo text; and the
 * one-second timer, which asks AutoCloseTick whether to close. Both dispatcher calls go through
 * RunReportingErrors, so an exception ends only that step and shows a message box.
 */
#include "window/main_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "net/ftp_client.h"
#include "runcontrol/defaults.h"
#include "runcontrol/version_reader.h"
#include "window/progress_window.h"
#include "window/qt_text.h"

namespace karbex {
namespace {

// Timer period, so each Timer1Timer call, one tick of the auto-close count, comes one second after
// the last.
constexpr int kTimerInterval = 1000;  // ms
// How many portal names the drop-down list shows before it scrolls.
constexpr int kPortalListRows = 30;

void ShowBox(QWidget* parent, QMessageBox::Icon icon, const std::string& text) {
  // Modal: exec runs a local event loop until OK, so timer ticks and other events still arrive
  // meanwhile.
  QMessageBox box(icon, kApplicationTitle, ToQt(text), QMessageBox::Ok, parent);
  // The texts are the program's own and may hold "<": never markup.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace

// Members are initialised in declaration order, so context_ exists before dispatcher_ receives it;
// keep context_ declared first. The widgets only exist once the body has run.
TForm1::TForm1(const Clock& clock, std::vector<std::string> parameters, ExporterEntries exporters)
    : context_(*this, clock, std::move(parameters)), dispatcher_(context_, std::move(exporters)) {
  setWindowTitle(kApplicationTitle);
  resize(760, 580);

  auto* settings = new QHBoxLayout;
  // The photo server group starts at ServeurFotheq and the portal group at Serveur; each fills
  // four slots of fields_.
  settings->addWidget(CreateSettingsGroup("GroupBox1", "Connexion Serveur Fotheq : ",
                                          {"Serveur FTP :", "Utilisateur :", "Mot de passe : ", "Répertoire : "},
                                          SettingsField::ServeurFotheq));
  // Kept in boxServer_ so that SetServerBoxCaption can retitle it later.
  boxServer_ = CreateSettingsGroup("BoxServer", "Connexion Serveur xxx : ",
                                   {"Serveur FTP :", "Utilisateur :", "Mot de passe : ", "Répertoire :"},
                                   SettingsField::Serveur);
  settings->addWidget(boxServer_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(settings);
  layout->addWidget(CreateRunControls());
  // Stretch factor 1: the memo takes all extra height when the window grows.
  layout->addWidget(CreateMemoGroup(), 1);

  // Needs every slot of fields_ filled by CreateSettingsGroup above, since SetField goes through
  // FieldEdit.
  ShowDefaultSettings();
  // Created hidden, with this window as parent, so Qt deletes it with the window.
  progressForm_ = new TProgressForm(this);

  auto* timer1 = new QTimer(this);
  timer1->setObjectName("Timer1");
  connect(timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  timer1->start(kTimerInterval);
}

// The members go first (dispatcher_, then context_); QWidget's destructor then deletes the child
// widgets, the timer and the progress form.
TForm1::~TForm1() = default;

// The fields run in SettingsField order from `firstField`: host, user,
// password (masked), folder.
QGroupBox* TForm1::CreateSettingsGroup(const char* name, const char* caption,
                                       const std::array<const char*, 4>& labels, SettingsField firstField) {
  // Indexed by row, not by field: both groups reuse these four base names.
  static constexpr std::array<const char*, 4> kFieldNames = {"paramServeur", "paramUser", "paramPassword",
                                                                "paramRepert"};
  // Decides the "Fotheq" suffix, so the two groups' edits get distinct object names.
  const bool photoServer = firstField == SettingsField::ServeurFotheq;
  auto* group = new QGroupBox(QString::fromUtf8(caption), this);
  group->setObjectName(name);
  auto* grid = new QGridLayout(group);
  for (int row = 0; row < 4; ++row) {
    // Row 2 lands on Password or PasswordFotheq only while each group's four enumerators stay
    // consecutive.
    const auto field = static_cast<SettingsField>(static_cast<int>(firstField) + row);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QString(kFieldNames[row]) + (photoServer ? "Fotheq" : ""));
    if (field == SettingsField::Password || field == SettingsField::PasswordFotheq) {
      edit->setEchoMode(QLineEdit::Password);
      edit->setStyleSheet("lineedit-password-character: 42");  // "*", whatever the style's own mask
    }
    grid->addWidget(new QLabel(QString::fromUtf8(labels[row]), group), row, 0);
    grid->addWidget(edit, row, 1);
    // Stored through the non-const FieldEdit, which returns a reference into fields_.
    FieldEdit(field) = edit;
  }
  return group;
}

// The two progress labels beside the formats the system had, then the portal
// list with "Démarrer" and, on the right, "Version".
QWidget* TForm1::CreateRunControls() {
  auto* panel = new QWidget(this);
  auto* labels = new QGridLayout;
  // Empty until the run writes progress through SetLabel1 and SetLabel2.
  label1_ = CreateLabel("Label1", "");
  label2_ = CreateLabel("Label2", "");
  const QLocale system = QLocale::system();
  labels->addWidget(label1_, 0, 0);
  labels->addWidget(CreateLabel("LbDateFormat", system.dateFormat(QLocale::ShortFormat)), 0, 1);
  labels->addWidget(label2_, 1, 0);
  labels->addWidget(CreateLabel("LbTimeFormat", system.timeFormat(QLocale::ShortFormat)), 1, 1);
  // Column 0 takes the spare width, pushing the format texts to the right.
  labels->setColumnStretch(0, 1);

  cbExport_ = new QComboBox(panel);
  cbExport_->setObjectName("CBExport");
  // Editable so that an option can be typed; NoInsert keeps typed text out of the list, and
  // Button1Click reads currentText either way.
  cbExport_->setEditable(true);
  cbExport_->setInsertPolicy(QComboBox::NoInsert);
  cbExport_->setMaxVisibleItems(kPortalListRows);
  cbExport_->setMinimumContentsLength(16);
  for (std::string_view item : kPortalListItems) cbExport_->addItem(QString::fromLatin1(item.data(), item.size()));
  // No initial selection: the text is empty, so Démarrer does nothing until a portal is picked or
  // typed.
  cbExport_->setCurrentIndex(-1);

  button1_ = new QPushButton("Démarrer", panel);
  button1_->setObjectName("Button1");
  connect(button1_, &QPushButton::clicked, this, &TForm1::Button1Click);
  auto* button2 = new QPushButton("Version", panel);
  button2->setObjectName("Button2");
  connect(button2, &QPushButton::clicked, this, &TForm1::Button2Click);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cbExport_);
  buttons->addWidget(button1_);
  // The stretch keeps "Version" at the right edge.
  buttons->addStretch(1);
  buttons->addWidget(button2);

  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(labels);
  layout->addLayout(buttons);
  return panel;
}

QGroupBox* TForm1::CreateMemoGroup() {
  auto* group = new QGroupBox("Etat : ", this);
  group->setObjectName("BoxMemo");
  memo_ = new QPlainTextEdit(group);
  memo_->setObjectName("Memo");
  // Read-only, so only AddMemoLine and ClearMemo change it.
  memo_->setReadOnly(true);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(memo_);
  return group;
}

QLabel* TForm1::CreateLabel(const char* name, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setObjectName(name);
  // Progress texts hold file names and server replies: never markup.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Before any export the photo server's fields show its built-in settings; the
// portal's are empty until a portal is chosen.
void TForm1::ShowDefaultSettings() {
  SetField(SettingsField::ServeurFotheq, defaults::kFotheqPrivateHost);
  SetField(SettingsField::UserFotheq, defaults::kFotheqUserPrivate);
  SetField(SettingsField::PasswordFotheq, defaults::kFotheqPassWord);
  SetField(SettingsField::RepertFotheq, defaults::kFotheqPathFTP);
}

// Called on every show, also after a minimise and restore; startedUp_ limits start-up to the
// first.
void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (startedUp_) return;
  startedUp_ = true;
  // Zero-delay single shot: StartUp runs from the event loop after the show is processed, so the
  // window is on screen before the export starts.
  QTimer::singleShot(0, this, &TForm1::StartUp);
}

void TForm1::StartUp() {
  RunReportingErrors([this] { dispatcher_.StartUp(); });
}

void TForm1::Button1Click() {
  // Only an entirely empty text is ignored; any other text, listed or typed, goes to RunExport.
  const std::string option = FromQt(cbExport_->currentText());
  if (option.empty()) return;
  // option is captured by reference; the lambda runs within this call, while the string still
  // lives.
  RunReportingErrors([this, &option] { dispatcher_.RunExport(option); });
}

void TForm1::Button2Click() {
  ClearMemo();
  std::vector<std::string> lines;
  // The run's first parameter, the executable, names the file whose version lines replace the
  // memo's contents.
  ReadVersionLines(context_.ParamStr(0), lines);
  for (const std::string& line : lines) AddMemoLine(line);
}

void TForm1::Timer1Timer() {
  // Posted, as a close request is: the window closes once the current event
  // is done, and closing the last window ends the process.
  if (AutoCloseTick(context_)) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Catches std::exception only; anything else leaves this call.
void TForm1::RunReportingErrors(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& error) {
    ShowBox(this, QMessageBox::Critical, error.what());
  }
}

void TForm1::AddMemoLine(const std::string& line) { memo_->appendPlainText(ToQt(line)); }

void TForm1::ClearMemo() { memo_->clear(); }

// A QTextDocument always holds one block, so without the isEmpty check an empty memo would give
// one empty line.
std::vector<std::string> TForm1::MemoLines() const {
  std::vector<std::string> lines;
  const QTextDocument* document = memo_->document();
  if (document->isEmpty()) return lines;
  // One line per text block; appendPlainText turns each embedded line break into a new block, so a
  // multi-line AddMemoLine yields several lines here.
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    lines.push_back(FromQt(block.text()));
  return lines;
}

void TForm1::SetLabel1(const std::string& text) { label1_->setText(ToQt(text)); }
void TForm1::SetLabel2(const std::string& text) { label2_->setText(ToQt(text)); }
std::string TForm1::Label1() const { return FromQt(label1_->text()); }
std::string TForm1::Label2() const { return FromQt(label2_->text()); }

void TForm1::SetField(SettingsField field, const std::string& value) { FieldEdit(field)->setText(ToQt(value)); }
std::string TForm1::Field(SettingsField field) const { return FromQt(FieldEdit(field)->text()); }

void TForm1::SetCaption(const std::string& text) { setWindowTitle(ToQt(text)); }
void TForm1::SetServerBoxCaption(const std::string& text) { boxServer_->setTitle(ToQt(text)); }

// The combo box and Démarrer show and hide together, so no export can be started from them while
// hidden.
void TForm1::SetStartControlsVisible(bool visible) {
  button1_->setVisible(visible);
  cbExport_->setVisible(visible);
}

void TForm1::ShowMessage(const std::string& text) { ShowBox(this, QMessageBox::Information, text); }

// Delivers pending events from inside a running step, so paints, clicks and Timer1Timer can run
// nested within the export.
void TForm1::ProcessMessages() { QCoreApplication::processEvents(); }

IProgressWindow& TForm1::ProgressWindow() { return *progressForm_; }

}  // namespace karbex
