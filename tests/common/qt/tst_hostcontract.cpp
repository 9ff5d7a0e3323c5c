/*
 * Checks the contract that QtHost, ConsoleHost and ScriptedHost share for file dialog filters and
 * feature dialogs. ParseDialogFilter is tested on its own, then through each host's openFileName
 * and saveFileName. The real QFileDialog tests set a zero-delay timer before the blocking host
 * call; the timer then runs inside the dialog's event loop. There WaitForFileDialog finds the
 * dialog, and the test reads it and types a name to end the call. RealHost installs the feature
 * windows on QtHost, and WhenShown objects call reject() on each real dialog as it is shown.
 */
#include <QAbstractItemView>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "analysis/analysisdialogs.h"
#include "app/qt/featurewindows.h"
#include "calendar/calendardialogs.h"
#include "calendar/qt/calenderdlg.h"
#include "cli/consolehost.h"
#include "common/filefilter.h"
#include "common/qt/qthost.h"
#include "ledger/qt/windowopeners.h"
#include "lists/picklistport.h"
#include "modal_answer.h"
#include "scripted_host.h"
#include "settings/com.h"

// Every Host takes file dialog filters in the commands' "説明|*.csv|…" form and refuses a form the
// real dialog would not understand; the real dialog must then list the files the filter names.
// Every Host provides every feature's dialogs (its port), and each one cancelled answers nothing.
class TestHostContract : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void filtersConvert_data();
  void filtersConvert();
  void everyHostRefusesWhatTheDialogCannotRead();
  void realOpenDialogListsLedgers();
  void realSaveDialogAddsCsv();
  void everyHostProvidesEveryPort();
  void cancelledDialogsAnswerNothing();
};

// Two pairs of description and pattern; ParseDialogFilter turns them into the name filters
// expected in the ledger row, with *.* becoming *.
static const QString kLedgerFilter = QStringLiteral("町内会会計簿(*.csv)|*.csv|すべてのﾌｧｲﾙ(*.*)|*.*");
static const QString kQtForm = QStringLiteral("町内会会計簿 (*.csv);;すべて (*)");

void TestHostContract::filtersConvert_data()
{
  QTest::addColumn<QString>("filter");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QString>("suffix");
  // Trace of the ledger row: the description's own parenthesised list is dropped and a space plus
  // the patterns in parentheses is appended, so 町内会会計簿(*.csv) with *.csv gives 町内会会計簿 (*.csv). The
  // default suffix is the first pattern's extension, csv.
  QTest::newRow("ledger") << kLedgerFilter << true
                          << QStringList{QStringLiteral("町内会会計簿 (*.csv)"), QStringLiteral("すべてのﾌｧｲﾙ (*)")}
                          << QStringLiteral("csv");
  // Semicolons between patterns become spaces, and the suffix comes from the first pattern only,
  // so it is cs~ rather than old.
  QTest::newRow("backup") << QStringLiteral("現金出納帳(*.cs~;*.old)|*.cs~;*.old") << true
                          << QStringList{QStringLiteral("現金出納帳 (*.cs~ *.old)")} << QStringLiteral("cs~");
  QTest::newRow("description without patterns") << QStringLiteral("勘定科目|*.kmd") << true
                                                 << QStringList{QStringLiteral("勘定科目 (*.kmd)")} << QStringLiteral("kmd");
  QTest::newRow("only everything") << QStringLiteral("すべて|*.*") << true << QStringList{QStringLiteral("すべて (*)")}
                                   << QString();
  QTest::newRow("qt form") << kQtForm << false << QStringList{} << QString();
  // The refused forms are an odd number of parts, an empty pattern, a description that is only its
  // pattern list, a blank inside a pattern, and an empty string.
  QTest::newRow("odd parts") << QStringLiteral("a(*.csv)|*.csv|b") << false << QStringList{} << QString();
  QTest::newRow("empty pattern") << QStringLiteral("a||b|*.csv") << false << QStringList{} << QString();
  QTest::newRow("empty description") << QStringLiteral("(*.csv)|*.csv") << false << QStringList{} << QString();
  QTest::newRow("pattern with blank") << QStringLiteral("a|*.csv *.txt") << false << QStringList{} << QString();
  QTest::newRow("empty") << QString() << false << QStringList{} << QString();
}

void TestHostContract::filtersConvert()
{
  QFETCH(QString, filter);
  QFETCH(bool, valid);
  const DialogFilter f = ParseDialogFilter(filter);
  QCOMPARE(f.valid, valid);
  // Names and suffix are only compared for an accepted filter; QTEST then compares against the
  // row's named columns without a QFETCH.
  if (!valid) return;
  QTEST(f.nameFilters, "names");
  QTEST(f.defaultSuffix, "suffix");
}

void TestHostContract::everyHostRefusesWhatTheDialogCannotRead()
{
  QtHost qt;
  ConsoleHost console;
  ScriptedHost scripted;
  // One answer is queued: if ScriptedHost ran a dialog for the bad filter it would use that answer
  // up, and the size check below would catch it.
  scripted.fileNames.enqueue(QStringLiteral("/tmp/x.csv"));
  const QList<Host*> hosts{&qt, &console, &scripted};
  for (Host* h : hosts) {
    // QtHost would block in a dialog if it accepted the filter: returning at all shows it refused.
    QVERIFY(h->openFileName(QStringLiteral("開く"), QDir::tempPath(), kQtForm).isEmpty());
    QVERIFY(h->saveFileName(QStringLiteral("保存"), QDir::tempPath(), QStringLiteral("a.csv"), kQtForm).isEmpty());
  }
  QCOMPARE(scripted.badFilters, (QStringList{kQtForm, kQtForm}));
  QCOMPARE(scripted.fileNames.size(), 1); // no dialog ran, so no answer was used
  // With a valid filter the same host does return the queued answer, which shows that the earlier
  // refusals came from the filter.
  QCOMPARE(scripted.openFileName(QStringLiteral("開く"), QDir::tempPath(), kLedgerFilter), QStringLiteral("/tmp/x.csv"));
  QVERIFY(console.openFileName(QStringLiteral("開く"), QDir::tempPath(), kLedgerFilter).isEmpty());
}

namespace {

// Polls the top-level widgets for up to 5000 ms, processing events meanwhile, and returns the last
// visible QFileDialog it found, or nullptr if none appeared.
QFileDialog* WaitForFileDialog()
{
  QFileDialog* dlg = nullptr;
  (void)QTest::qWaitFor([&] {
    const QWidgetList tops = QApplication::topLevelWidgets();
    for (QWidget* w : tops)
      if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dlg = d;
    return dlg != nullptr;
  }, 5000);
  return dlg;
}

// File names the dialog's list shows in its current folder, once the folder has been read.
QStringList ListedNames(QFileDialog* dlg, int atLeast)
{
  auto* view = dlg->findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (!view) return {};
  QStringList names;
  (void)QTest::qWaitFor([&] {
    // Rows may arrive after the dialog opens, so each poll rebuilds the list from scratch until at
    // least atLeast names are shown or 5000 ms pass.
    names.clear();
    const QAbstractItemModel* m = view->model();
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < m->rowCount(root); ++r) names.append(m->index(r, 0, root).data().toString());
    return names.size() >= atLeast;
  }, 5000);
  names.sort();
  return names;
}

} // namespace

void TestHostContract::realOpenDialogListsLedgers()
{
  QTemporaryDir dir;
  // Three empty files; under the first filter only the .csv one may be listed, not the .txt file
  // or the .cs~ file.
  for (const char* n : {"会計.csv", "メモ.txt", "会計.cs~"}) {
    QFile f(dir.filePath(QString::fromUtf8(n)));
    QVERIFY(f.open(QIODevice::WriteOnly));
  }
  QtHost host;
  QStringList seen, filters;
  // Runs once the host's dialog has started its event loop; the locals captured by reference
  // outlive it because openFileName does not return before the dialog closes.
  QTimer::singleShot(0, this, [&] {
    QFileDialog* dlg = WaitForFileDialog();
    if (!dlg) return;
    filters = dlg->nameFilters();
    seen = ListedNames(dlg, 1);
    // As a person would: type the name, press Enter.
    if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      name->setText(QStringLiteral("会計.csv"));
      QTest::keyClick(name, Qt::Key_Return);
    }
  });
  const QString chosen = host.openFileName(QStringLiteral("開く"), dir.path(), kLedgerFilter);
  // The dialog must show the same converted filters as the ledger row in filtersConvert.
  QCOMPARE(filters, (QStringList{QStringLiteral("町内会会計簿 (*.csv)"), QStringLiteral("すべてのﾌｧｲﾙ (*)")}));
  QCOMPARE(seen, QStringList{QStringLiteral("会計.csv")});
  QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("会計.csv"));
}

void TestHostContract::realSaveDialogAddsCsv()
{
  QTemporaryDir dir;
  QtHost host;
  QString suggestedShown;
  QTimer::singleShot(0, this, [&] {
    QFileDialog* dlg = WaitForFileDialog();
    if (!dlg) return;
    auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name) return;
    suggestedShown = name->text();
    // The name has no extension, so the dialog must add csv, the default suffix taken from the
    // first filter.
    name->setText(QStringLiteral("新年度"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  const QString chosen =
      host.saveFileName(QStringLiteral("名前を付けて保存"), dir.path(), QStringLiteral("新規１.csv"), kLedgerFilter);
  QCOMPARE(suggestedShown, QStringLiteral("新規１.csv"));
  QCOMPARE(chosen, dir.filePath(QStringLiteral("新年度.csv")));
}

namespace {

// The real Host as the ledger screen sets it up: with the features' dialogs.
struct RealHost {
  QtHost host;
  WindowOpeners openers;
  RealHost() { InstallFeatureWindows(openers, &host); }
};

} // namespace

void TestHostContract::everyHostProvidesEveryPort()
{
  RealHost qt;
  ConsoleHost console;
  ScriptedHost scripted;
  for (const Host* h : std::initializer_list<const Host*>{&qt.host, &console, &scripted}) {
    QVERIFY(h->provides<PickListPort>());
    QVERIFY(h->provides<AnalysisDialogs>());
  }
  // The calendar is the ledger screen's own window (QtCalendar); the other hosts answer for it.
  QVERIFY(console.provides<CalendarDialogs>());
  QVERIFY(scripted.provides<CalendarDialogs>());
}

void TestHostContract::cancelledDialogsAnswerNothing()
{
  RealHost qt;
  ConsoleHost console;
  ScriptedHost scripted; // its queues are empty: every dialog is cancelled
  Com com;
  // The calendar for the Qt case: a QtCalendar with no parent, built on a fresh Com.
  QtCalendar realCalendar(nullptr, com, {});
  struct Case {
    const char* name;
    Host* host;
    CalendarDialogs* calendar;
    bool real; // the dialogs are windows that a person closes with Esc
  };
  // ConsoleHost and ScriptedHost serve as their own CalendarDialogs; only the Qt row opens real
  // windows.
  const Case cases[] = {{"QtHost", &qt.host, &realCalendar, true},
                        {"ConsoleHost", &console, &console, false},
                        {"ScriptedHost", &scripted, &scripted, false}};
  for (const Case& c : cases) {
    // Each dialog shown is closed as by Esc.
    const auto esc = [&c] { return c.real ? std::make_unique<WhenShown<QDialog>>([](QDialog* d) { d->reject(); }) : nullptr; };
    PickListRequest req;
    req.rows = {{QStringLiteral("    1"), QStringLiteral("101"), QStringLiteral("現金")}};
    req.titles = {QStringLiteral("No"), QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("科目")};
    {
      // Each closer lives only for its block, so every dialog call gets its own and none outlives
      // the call it serves.
      const auto closer = esc();
      // A cancelled pick list answers with the Cancel action rather than with a row.
      QCOMPARE(c.host->port<PickListPort>().showPickList(req).action, PickListAnswer::Cancel);
    }
    AnalysisDialogs& a = c.host->port<AnalysisDialogs>();
    {
      const auto closer = esc();
      QVERIFY2(!a.dateRangeDialog(false, {}), c.name);
    }
    {
      const auto closer = esc();
      QVERIFY2(!a.searchTextDialog(QStringLiteral("会費")), c.name);
    }
    {
      const auto closer = esc();
      QVERIFY2(!a.fileSelectDialog({QStringLiteral("普通預金")}), c.name);
    }
    {
      const auto closer = esc();
      ReplaceDialogData d;
      d.search = QStringLiteral("会費");
      QVERIFY2(!a.replaceDialog(d, {}), c.name);
      // Cancelling must leave the data that was passed in unchanged.
      QCOMPARE(d.search, QStringLiteral("会費"));
    }
    {
      const auto closer = esc();
      QVERIFY2(!c.calendar->showCalendar(QDate(2024, 5, 10)).picked, c.name);
    }
  }
}

QTEST_MAIN(TestHostContract)
#include "tst_hostcontract.moc"
