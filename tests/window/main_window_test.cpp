// The main window on Qt's offscreen platform: its controls, the runs it starts,
// the auto-close, the error box, the memo and the "Version" button.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "ftp_test_server.h"
#include "net/ftp_client.h"
#include "platform/error.h"
#include "platform/win1252.h"
#include "runcontrol/defaults.h"
#include "runcontrol/run_context.h"
#include "test_support.h"
#include "window/main_window.h"

using namespace karbex;
using karbex::testing::ScopedEnv;
using karbex::testing::TempDir;

namespace {

// Exporters that record the option they ran for, then do `body`: by default
// what every exporter does last, set RunFinished.
struct FakeExporters {
  std::vector<std::string> ran;
  std::function<void(RunContext&)> body = [](RunContext& context) { context.State().RunFinished = true; };

  ExporterEntries Entries() {
    const ExporterEntry entry = [this](RunContext& context, const std::string&) {
      ran.push_back(context.State().CurrentOption);
      body(context);
    };
    return {entry, entry, entry, entry, entry, entry, entry, entry, entry};
  }
};

// Accepts the next modal message box and keeps what it showed.
class MessageBoxWatcher : public QObject {
 public:
  MessageBoxWatcher() {
    connect(&poll_, &QTimer::timeout, this, &MessageBoxWatcher::Poll);
    poll_.start(0);
  }
  bool seen = false;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll_.stop();
    seen = true;
    text = box->text();
    icon = box->icon();
    box->accept();
  }
  QTimer poll_;
};

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QString CaptionOf(const QObject* control) {
  if (auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  if (auto* button = qobject_cast<const QPushButton*>(control)) return button->text();
  return {};
}

}  // namespace

namespace QTest {
template <>
char* toString(const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << QString::fromStdString(AnsiToUtf8(line));
  return toString(texts.join(" | "));
}
template <>
char* toString(const std::string& text) {
  return toString(QString::fromStdString(AnsiToUtf8(text)));
}
}  // namespace QTest

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<ScopedEnv> ini_, winDir_;
  FixedClock clock_{TimePoint{}};
  FakeExporters exporters_;

  // A window for the command line `parameters` (the executable first). Its
  // timer is stopped: the tests drive the ticks themselves.
  std::unique_ptr<TForm1> MakeForm(std::vector<std::string> parameters) {
    auto form = std::make_unique<TForm1>(clock_, std::move(parameters), exporters_.Entries());
    form->findChild<QTimer*>("Timer1")->stop();
    return form;
  }

  std::unique_ptr<TForm1> MakeForm() { return MakeForm({ExePath()}); }

  static std::string ExePath() { return QCoreApplication::applicationFilePath().toStdString(); }

  // Shows the form and lets the start-up run.
  static void ShowAndStart(TForm1& form) {
    form.show();
    QCoreApplication::processEvents();
  }

  static void StartWithButton(TForm1& form, const char* option) {
    form.findChild<QComboBox*>("CBExport")->setEditText(Utf8(option));
    QTest::mouseClick(form.findChild<QPushButton*>("Button1"), Qt::LeftButton);
  }

  static void Ticks(TForm1& form, int count) {
    for (int i = 0; i < count; ++i) form.Timer1Timer();
    QCoreApplication::processEvents();
  }

 private slots:
  void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

  // Every run needs a configuration file and the run log's folder.
  void init() {
    dir_ = std::make_unique<TempDir>();
    std::filesystem::create_directories(*dir_ / "win" / "TEMP");
    karbex::testing::WriteFileBytes(*dir_ / "Karbex.ini", "[Options]\r\n");
    ini_ = std::make_unique<ScopedEnv>("KARBEX_INI", (*dir_ / "Karbex.ini").string());
    winDir_ = std::make_unique<ScopedEnv>("WINDIR", (*dir_ / "win").string());
    exporters_ = FakeExporters();
  }

  void cleanup() {
    winDir_.reset();
    ini_.reset();
    dir_.reset();
  }

  void controlCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("photo server") << "GroupBox1" << "Connexion Serveur Fotheq : ";
    QTest::newRow("portal server") << "BoxServer" << "Connexion Serveur xxx : ";
    QTest::newRow("memo") << "BoxMemo" << "Etat : ";
    QTest::newRow("start") << "Button1" << Utf8("Démarrer");
    QTest::newRow("version") << "Button2" << "Version";
  }

  void controlCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const auto form = MakeForm();
    const QObject* control = form->findChild<QObject*>(name);
    QVERIFY(control);
    QCOMPARE(CaptionOf(control), caption);
  }

  void settingsGroupLabels_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("photo server") << "GroupBox1"
                                  << QStringList{"Serveur FTP :", "Utilisateur :", "Mot de passe : ",
                                                 Utf8("Répertoire : ")};
    QTest::newRow("portal server") << "BoxServer"
                                   << QStringList{"Serveur FTP :", "Utilisateur :", "Mot de passe : ",
                                                  Utf8("Répertoire :")};
  }

  void settingsGroupLabels() {
    QFETCH(QString, group);
    QFETCH(QStringList, labels);
    const auto form = MakeForm();
    QStringList shown;
    for (const QLabel* label : form->findChild<QGroupBox*>(group)->findChildren<QLabel*>()) shown << label->text();
    QCOMPARE(shown, labels);
  }

  void settingsFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("field");
    QTest::addColumn<bool>("masked");
    QTest::newRow("paramServeur") << "paramServeur" << int(SettingsField::Serveur) << false;
    QTest::newRow("paramUser") << "paramUser" << int(SettingsField::User) << false;
    QTest::newRow("paramPassword") << "paramPassword" << int(SettingsField::Password) << true;
    QTest::newRow("paramRepert") << "paramRepert" << int(SettingsField::Repert) << false;
    QTest::newRow("paramServeurFotheq") << "paramServeurFotheq" << int(SettingsField::ServeurFotheq) << false;
    QTest::newRow("paramUserFotheq") << "paramUserFotheq" << int(SettingsField::UserFotheq) << false;
    QTest::newRow("paramPasswordFotheq") << "paramPasswordFotheq" << int(SettingsField::PasswordFotheq) << true;
    QTest::newRow("paramRepertFotheq") << "paramRepertFotheq" << int(SettingsField::RepertFotheq) << false;
  }

  // Each field is the store of its setting: what the run writes is what it
  // reads back, Windows-1252 included; the passwords show only "*".
  void settingsFields() {
    QFETCH(QString, name);
    QFETCH(int, field);
    QFETCH(bool, masked);
    const auto form = MakeForm();
    const auto* edit = form->findChild<QLineEdit*>(name);
    QVERIFY(edit);
    const std::string value = "Hervé@dépôt"_ansi;
    form->SetField(static_cast<SettingsField>(field), value);
    QCOMPARE(form->Field(static_cast<SettingsField>(field)), value);
    QCOMPARE(edit->text(), Utf8("Hervé@dépôt"));
    QCOMPARE(edit->displayText(), masked ? QString(11, '*') : Utf8("Hervé@dépôt"));
  }

  // Before any export: the photo server's built-in settings, no portal yet.
  void fieldsBeforeAnyExport() {
    const auto form = MakeForm();
    QCOMPARE(form->Field(SettingsField::ServeurFotheq), std::string(defaults::kFotheqPrivateHost));
    QCOMPARE(form->Field(SettingsField::RepertFotheq), std::string(defaults::kFotheqPathFTP));
    QCOMPARE(form->Field(SettingsField::Serveur), std::string());
  }

  void portalList() {
    const auto form = MakeForm();
    const auto* list = form->findChild<QComboBox*>("CBExport");
    QVERIFY(list);
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    QCOMPARE(items, (QStringList{"ParuVendu", "AutoScout24", "SitAutoPro", "TopAnnonces", "LeBonCoin", "InfoPress",
                                 "AnnoncesJaunes", "AutoReflex", "LArgus", "AxeCibles", "NeoWebCar", "Rad1",
                                 "VPN"}));
    QVERIFY(list->isEditable());
    QCOMPARE(list->maxVisibleItems(), 30);
    QCOMPARE(list->currentText(), QString());
  }

  // Settings groups side by side at the top (photo server left), the labels,
  // list and buttons below them, the memo across the bottom.
  void layout() {
    const auto form = MakeForm();
    ShowAndStart(*form);
    const auto rect = [&form](const char* name) {
      const auto* widget = form->findChild<QWidget*>(name);
      return QRect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
    };
    QCOMPARE(rect("GroupBox1").top(), rect("BoxServer").top());
    QVERIFY(rect("GroupBox1").right() < rect("BoxServer").left());
    QVERIFY(rect("Label1").top() > rect("GroupBox1").bottom());
    QVERIFY(rect("CBExport").top() > rect("Label2").bottom());
    QCOMPARE(rect("Button1").top(), rect("CBExport").top());
    QVERIFY(rect("BoxMemo").top() > rect("Button1").bottom());
    QVERIFY(rect("BoxMemo").width() >= rect("GroupBox1").width() + rect("BoxServer").width());
  }

  void withoutParameterShowsSyntaxLine() {
    const auto form = MakeForm();
    ShowAndStart(*form);
    QCOMPARE(form->MemoLines(), std::vector<std::string>{"Syntax : Karbex \"option\""});
    QVERIFY(exporters_.ran.empty());
    QVERIFY(!form->findChild<QPushButton*>("Button1")->isHidden());
  }

  // The command line's export starts once the window is on screen, so that the
  // user watches it.
  void commandLineExportStartsOnceShown() {
    const auto form = MakeForm({ExePath(), "LARGUS"});
    QVERIFY(exporters_.ran.empty());
    ShowAndStart(*form);
    QCOMPARE(exporters_.ran, std::vector<std::string>{"LARGUS"});
  }

  void startButtonRunsExportAndHides() {
    const auto form = MakeForm();
    ShowAndStart(*form);
    StartWithButton(*form, "largus");
    QCOMPARE(exporters_.ran, std::vector<std::string>{"LARGUS"});
    QVERIFY(form->findChild<QPushButton*>("Button1")->isHidden());
    QVERIFY(form->findChild<QComboBox*>("CBExport")->isHidden());
    QCOMPARE(form->windowTitle(), Utf8("Export des données pour LARGUS"));
    QCOMPARE(form->findChild<QGroupBox*>("BoxServer")->title(), "Connexion FTP pour LARGUS : ");
  }

  void emptyListTextStartsNothing() {
    const auto form = MakeForm();
    ShowAndStart(*form);
    const QString caption = form->windowTitle();
    StartWithButton(*form, "");
    QVERIFY(exporters_.ran.empty());
    QCOMPARE(form->windowTitle(), caption);
    QVERIFY(!form->findChild<QPushButton*>("Button1")->isHidden());
  }

  // The window's events are handled while an export runs: the exporter's
  // "process pending messages" lets a posted event through.
  void exportKeepsWindowResponsive() {
    bool handledDuringRun = false;
    exporters_.body = [&handledDuringRun](RunContext& context) {
      bool handled = false;
      QTimer::singleShot(0, [&handled] { handled = true; });
      context.Window().ProcessMessages();
      handledDuringRun = handled;
    };
    const auto form = MakeForm({ExePath(), "LARGUS"});
    ShowAndStart(*form);
    QVERIFY(handledDuringRun);
  }

  void autoCloseAfterThirtyTicks_data() {
    QTest::addColumn<bool>("fromCommandLine");
    QTest::newRow("command line") << true;
    QTest::newRow("button") << false;
  }

  // Ticks before the normal end do not count; the 30th after it closes.
  void autoCloseAfterThirtyTicks() {
    QFETCH(bool, fromCommandLine);
    const auto form = fromCommandLine ? MakeForm({ExePath(), "LARGUS"}) : MakeForm();
    if (!fromCommandLine) {
      ShowAndStart(*form);
      Ticks(*form, 45);
      StartWithButton(*form, "LArgus");
    } else {
      ShowAndStart(*form);
    }
    QCOMPARE(exporters_.ran.size(), std::size_t{1});
    Ticks(*form, 29);
    QVERIFY(form->isVisible());
    Ticks(*form, 1);
    QVERIFY(!form->isVisible());
  }

  void errorIsShownAndWindowStaysOpen_data() {
    QTest::addColumn<bool>("fromCommandLine");
    QTest::newRow("command line") << true;
    QTest::newRow("button") << false;
  }

  void errorIsShownAndWindowStaysOpen() {
    QFETCH(bool, fromCommandLine);
    exporters_.body = [](RunContext&) { throw Error("Fichier illisible : <données>.xml"_ansi); };
    const auto form = fromCommandLine ? MakeForm({ExePath(), "LARGUS"}) : MakeForm();
    MessageBoxWatcher watcher;
    ShowAndStart(*form);
    if (!fromCommandLine) StartWithButton(*form, "LARGUS");
    QTRY_VERIFY(watcher.seen);
    QCOMPARE(watcher.text, Utf8("Fichier illisible : <données>.xml"));
    QCOMPARE(watcher.icon, QMessageBox::Critical);
    QVERIFY(!form->Context().State().RunFinished);
    Ticks(*form, 60);
    QVERIFY(form->isVisible());
  }

  // The FTP connections' status texts land in the memo, unchanged; a wait on
  // the network lets the window handle its events.
  void ftpConnectionReportsToTheMemo() {
    karbex::testing::FtpTestServer server({{"alice", "secret", *dir_ / "ftp"}});
    const auto form = MakeForm();
    bool handledWhileConnecting = false;
    QTimer::singleShot(0, [&handledWhileConnecting] { handledWhileConnecting = true; });
    form->Context().PortalFtp().Connect({server.Host(), "alice", "secret", ""});
    QVERIFY(handledWhileConnecting);
    form->Context().PortalFtp().Disconnect();
    const std::vector<std::string> memo = form->MemoLines();
    for (const char* status : {"Connected.", "Disconnected."})
      QVERIFY2(std::find(memo.begin(), memo.end(), status) != memo.end(), status);
  }

  void versionShowsTheExecutablesInformation() {
    const auto form = MakeForm();
    form->AddMemoLine("a line of the run");
    const std::vector<std::string> expected = {
        Utf8ToAnsi("FileDescription : " KARBEX_EXPECTED_DESCRIPTION),
        Utf8ToAnsi("CompanyName : " KARBEX_EXPECTED_COMPANY),
        "FileVersion : " KARBEX_EXPECTED_VERSION,
        "InternalName : " KARBEX_EXPECTED_NAME,
        Utf8ToAnsi("LegalCopyRight : " KARBEX_EXPECTED_COPYRIGHT),
        "OriginalFileName : main_window_test",
        "ProductName : " KARBEX_EXPECTED_NAME,
        "ProductVersion : " KARBEX_EXPECTED_VERSION,
    };
    auto* button = form->findChild<QPushButton*>("Button2");
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(form->MemoLines(), expected);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(form->MemoLines(), expected);
  }

  void versionOfExecutableWithoutInformationShowsNothing() {
    const auto form = MakeForm({"/bin/true"});
    form->AddMemoLine("a line of the run");
    QTest::mouseClick(form->findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QCOMPARE(form->MemoLines(), std::vector<std::string>{});
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
