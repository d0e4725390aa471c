// The archive component's progress window on Qt's offscreen platform.
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include "window/progress_window.h"

using karbex::TProgressForm;

class ProgressWindowTest : public QObject {
  Q_OBJECT

 private:
  static QLabel* Label(TProgressForm& form) { return form.findChild<QLabel*>("ProgressLabel"); }
  static QProgressBar* Bar(TProgressForm& form) { return form.findChild<QProgressBar*>("ProgressBar"); }
  static QPushButton* Cancel(TProgressForm& form) { return form.findChild<QPushButton*>("CancelButton"); }

 private slots:
  void looksAsTheArchiveComponentWantsIt() {
    QWidget mainWindow;
    TProgressForm form(&mainWindow);
    form.Show();
    QVERIFY(form.isVisible());
    QCOMPARE(form.windowTitle(), "Karbex");
    QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(form.size(), QSize(300, 100));
    QCOMPARE(Label(form)->text(), "wait ...");
    QCOMPARE(Bar(form)->minimum(), 0);
    QCOMPARE(Bar(form)->maximum(), 65535);
    QCOMPARE(Cancel(form)->text(), "&Cancel");
    QVERIFY(Cancel(form)->isDefault());
  }

  void showsTheFileAndTheProgress() {
    QWidget mainWindow;
    TProgressForm form(&mainWindow);
    form.Show();
    form.SetText("C:\\WINDOWS\\TEMP\\Karbex\\<1234>.csv");
    form.SetPosition(32768);
    QCOMPARE(Label(form)->text(), "C:\\WINDOWS\\TEMP\\Karbex\\<1234>.csv");
    QCOMPARE(Bar(form)->value(), 32768);
    form.Hide();
    QVERIFY(!form.isVisible());
    // A later add starts from the beginning again.
    form.Show();
    QCOMPARE(Label(form)->text(), "wait ...");
    QCOMPARE(Bar(form)->value(), 0);
  }

  void cancelStopsTheAddAndHides() {
    QWidget mainWindow;
    TProgressForm form(&mainWindow);
    form.Show();
    QVERIFY(!form.CancelRequested());
    QTest::mouseClick(Cancel(form), Qt::LeftButton);
    QVERIFY(form.CancelRequested());
    QVERIFY(!form.isVisible());
    form.ResetCancel();
    QVERIFY(!form.CancelRequested());
  }

  // The default button: Enter cancels too.
  void enterPressesCancel() {
    QWidget mainWindow;
    TProgressForm form(&mainWindow);
    form.Show();
    QTest::keyClick(&form, Qt::Key_Return);
    QVERIFY(form.CancelRequested());
  }
};

QTEST_MAIN(ProgressWindowTest)
#include "progress_window_test.moc"
