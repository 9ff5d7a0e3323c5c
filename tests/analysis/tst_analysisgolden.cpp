/*
 * Opens the fixture cash book, runs the one sort or table that each case's arguments pick, and
 * saves the result through save-as to a temporary file. The file's bytes are then compared with
 * the case's reference. The test also checks that the book on disk kept its bytes and that a view
 * withholds further sorts and book switches. Finally it checks that one undo brings back the
 * opened ledger cell by cell, with both undo items idle again.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "analysis/sorting.h"
#include "analysis/tables.h"
#include "analysis_fixture.h"
#include "command_states.h"
#include "filebytes.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/menus.h"
#include "ledger/rowedit.h"
#include "lists/picklist.h"
#include "scripted_host.h"

// Each sort and table of the fixture cash book, saved by 名前を付けて保存, gives its reference file
// byte for byte; 元に戻す then gives back the ledger as it was opened, cell by cell.
// PENMOOR_REGENERATE=1 rewrites the references on purpose (review the diff before committing).
class TestAnalysisGolden : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void golden_data();
  void golden();
};

void TestAnalysisGolden::golden_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("args");
  // The case name is the data row tag and also names both the output file and its reference file.
  for (const AnalysisGoldenCase& c : AnalysisGoldenCases()) QTest::newRow(qPrintable(c.name)) << c.name << c.cliArgs;
}

void TestAnalysisGolden::golden()
{
  QFETCH(QString, name);
  QFETCH(QStringList, args);
  QTemporaryDir dir;
  ScriptedHost host;
  const QString data = dir.filePath(QStringLiteral("zozuZU"));
  const QString book = LayAnalysisDataFolder(data, host);
  const QByteArray bookBytes = ReadFileBytes(book);

  App app(host);
  LoadSettingsReadOnly(app, data);
  app.com.PathName = book;
  app.com.DataDir = QFileInfo(book).absolutePath();
  Ledger lg;
  FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
  QVERIFY(!lg.readError);
  // The sheet and maxl are kept as opened, because the undo at the end must reproduce them.
  const Sheet opened = lg.sheet;
  const int openedMaxl = lg.maxl;
  // Messages from opening are dropped so that a failing command's VERIFY prints only its own
  // messages.
  host.shown.clear();

  LoadedList subjects;
  // The subject list is loaded in its list order, and that order is what the all-subjects tables
  // receive.
  QVERIFY(LoadPickList(subjects, ListKind::Kamoku, FixtureKamokuListPath(app), app.com.kmkByUse() == u'1', host));
  const QList<ListEntry> ordered = subjects.rows;

  bool shown = false;
  const QString criterion = args.value(0);
  // "--by subject" is the subject sort; any other "--by" value falls to the date sort below.
  if (criterion == QStringLiteral("--by") && args.value(1) == QStringLiteral("subject")) {
    KamokuSortClick(lg, app);
    shown = lg.menus.KamokuSort;
  } else if (criterion == QStringLiteral("--by")) {
    lg.lno = 1;
    // The date sort runs from the cursor at row 1 over a selection from the date to the sign
    // column, across rows 1 to maxl-1, which leaves out the grand total row.
    lg.selection = GridSelection{colDate, 1, colSign, lg.maxl - 1};
    ymdSortClick(lg, app);
    shown = lg.sortData;
  } else if (criterion == QStringLiteral("--subject")) {
    shown = KamokuSerchTable(lg, app, args.value(1));
  } else if (criterion == QStringLiteral("--description")) {
    shown = TekiyouSerchTable(lg, app, args.value(1));
  } else if (criterion == QStringLiteral("--search")) {
    shown = TSerchTable(lg, app, args.value(1));
  } else if (criterion == QStringLiteral("--dates")) {
    // The dates argument is "start-end"; a missing half becomes an empty text through value().
    const QStringList range = args.value(1).split(u'-');
    shown = ymdSerchTable(lg, app, DateRangeTexts{range.value(0), range.value(1)});
  } else if (args.contains(QStringLiteral("--join"))) {
    const QStringList names{args.value(2), args.value(4)};
    // For a join, the two file names sit at argument positions 2 and 4.
    shown = KamokuAllGYTable(lg, app, ordered, FileSelection{names, false}) == AllSubjectsResult::Shown;
  } else {
    shown = kamokuAllTable(lg, app, ordered, true, true) == AllSubjectsResult::Shown;
  }
  QVERIFY2(shown, qPrintable(host.texts().join(u'\n')));

  const QString out = dir.filePath(QStringLiteral("out/") + name + QStringLiteral(".csv"));
  QDir().mkpath(QFileInfo(out).absolutePath());
  // The queued name answers the save-as file dialog, so the save goes to the temporary output
  // path.
  host.fileNames.enqueue(out);
  FileSave1Execute(lg, app, FileSave1Sender::FileSaveAs1);
  const QByteArray written = ReadFileBytes(out);
  QVERIFY(!written.isEmpty());
  const QString expected = AnalysisFixtureDir() + u'/' + name + QStringLiteral(".expected.csv");
  // In regeneration the reference is rewritten first, so the comparison on the next line passes
  // with the new bytes.
  if (qEnvironmentVariableIntValue("PENMOOR_REGENERATE") == 1) QVERIFY(WriteFileBytes(expected, written));
  QCOMPARE(written, ReadFileBytes(expected));
  QCOMPARE(ReadFileBytes(book), bookBytes);

  // The view is no book: the sorts and tables, switching books and transfers wait for 元に戻す.
  const bool view = lg.menus.KamokuSort || !lg.menus.Undo4;
  if (view) {
    const CommandStates e(lg, app);
    QVERIFY(!e["KamokuSort"] && !e["KamokuSortGY"] && !e["ymdSort"]);
    // kamokuAll stays offered after a subject sort only; after a table it is withheld.
    QCOMPARE(e["kamokuAll"], lg.menus.KamokuSort); // after a subject sort the tables stay offered
    QVERIFY(!CashSwitchOffered(lg) && !DepositSwitchOffered(lg) && !TransfersOffered(lg));
    QVERIFY(e["UndoButton"]);
  }
  EditUndo1Execute(lg, app);
  QCOMPARE(lg.maxl, openedMaxl);
  QCOMPARE(lg.sheet.rowCount(), opened.rowCount());
  // The grand total row's number cell is the undo's own business (it numbers every row it wrote).
  for (int r = 0; r < opened.rowCount(); ++r)
    for (int c = r == openedMaxl ? 1 : 0; c < kLedgerCols; ++c) QCOMPARE(lg.cell(c, r), opened.cell(c, r));
  QVERIFY(lg.menus.Undo3 && lg.menus.Undo4 && !lg.menus.KamokuSort && !lg.menus.kamokuAll);
  const CommandStates after(lg, app);
  // For this fixture book, the cash switch stays withheld after undo while the deposit switch is
  // offered.
  QVERIFY(after["KamokuSort"] && after["ymdSort"] && after["kamokuAll"] && CashSwitchOffered(lg) == false &&
          DepositSwitchOffered(lg));
}

QTEST_GUILESS_MAIN(TestAnalysisGolden)
#include "tst_analysisgolden.moc"
