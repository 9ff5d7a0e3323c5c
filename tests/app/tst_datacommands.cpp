// The データ menu's commands run by name through the command table, as the menu runs them, on the
// analysis fixtures: each asks its pick list or dialog and then gives the same sheet as the core's
// table with that criterion; a cancelled choice changes nothing.
#include <QTemporaryDir>
#include <QtTest>

#include "analysis/tables.h"
#include "analysis_fixture.h"
#include "app/commands.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "lists/picklist.h"
#include "scripted_host.h"

namespace {

// A data folder holding the analysis fixtures.
struct DataFolder {
  // The temporary folder is declared before path, so it already exists when path is built inside
  // it; both are removed together when the DataFolder goes out of scope.
  QTemporaryDir dir;
  QString path = dir.filePath(QStringLiteral("zozuZU"));
  DataFolder()
  {
    // A host of its own lays the fixture, so no book's host records anything from laying it.
    ScriptedHost lay;
    LayAnalysisDataFolder(path, lay);
  }
};

// The fixture's cash book opened as the program opens it.
struct DataBook {
  // The host is declared before app because app is built with a reference to it, and members are
  // built in declaration order.
  ScriptedHost host;
  App app{host};
  Ledger lg;
  explicit DataBook(const QString& data)
  {
    // Settings are read without writing back, and the fixture's book and data folder are set
    // before opening so the book opens from the laid folder.
    LoadSettingsReadOnly(app, data);
    app.com.PathName = data + QStringLiteral("/ViraDad/book.csv");
    app.com.DataDir = data + QStringLiteral("/ViraDad");
    FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
    // Forgets what opening showed, so only what the command shows is left to compare.
    host.shown.clear();
  }
  QList<ListEntry> subjects()
  {
    LoadedList l;
    // The subject list is read the way the settings say, with the by-use order when the flag is
    // '1'.
    LoadPickList(l, ListKind::Kamoku, FixtureKamokuListPath(app), app.com.kmkByUse() == u'1', host);
    return l.rows;
  }
  int pickRowOf(const QString& name)
  {
    const QList<ListEntry> rows = subjects();
    // Returns the 1-based position the pick list uses: a name at index 0 gives 1. A missing name
    // gives -1, which the test rejects.
    for (int i = 0; i < rows.size(); ++i)
      if (rows.at(i)[lfName] == name) return i + 1;
    return -1;
  }
};

QStringList Rows(const Ledger& lg)
{
  QStringList out;
  // Each row is joined with commas, so two sheets compare as plain string lists.
  for (int r = 0; r < lg.sheet.rowCount(); ++r) out << lg.sheet.rowList(r).join(u',');
  return out;
}

} // namespace

class TestDataCommands : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void commandGivesTheCoreTable_data();
  void commandGivesTheCoreTable();
  void cancelledChoiceChangesNothing_data();
  void cancelledChoiceChangesNothing();
  void searchStartsFromTheSelectedText();
};

void TestDataCommands::commandGivesTheCoreTable_data()
{
  QTest::addColumn<QString>("command");
  QTest::newRow("科目別集計") << "KamokuSerch";
  QTest::newRow("全科目集計表") << "kamokuAll";
  QTest::newRow("連結・科目集計表") << "KamokuAllGY";
  QTest::newRow("摘要検索集計") << "TSerch";
  QTest::newRow("年月日別集計") << "ymdSerch";
}

void TestDataCommands::commandGivesTheCoreTable()
{
  QFETCH(QString, command);
  const DataFolder folder;
  const QString& data = folder.path;
  // Two books open from one folder. One runs the command by name with scripted answers; the other
  // calls the core table directly with the same criterion.
  DataBook viaMenu(data);
  DataBook core(data);
  const FileSelection joined{{QStringLiteral("普通預金"), QStringLiteral("定期預金")}, false};
  if (command == QStringLiteral("KamokuSerch")) {
    const int row = viaMenu.pickRowOf(QStringLiteral("交通費"));
    QVERIFY(row > 0);
    // The answer is queued before the command runs, and the command takes it from the host's
    // queue.
    viaMenu.host.picks.enqueue(ScriptedHost::pickRow(row));
    QVERIFY(KamokuSerchTable(core.lg, core.app, QStringLiteral("交通費")));
  } else if (command == QStringLiteral("kamokuAll")) {
    QCOMPARE(kamokuAllTable(core.lg, core.app, core.subjects()), AllSubjectsResult::Shown);
  } else if (command == QStringLiteral("KamokuAllGY")) {
    // The same selection is queued for the menu and handed to the core, so both join the same
    // accounts.
    viaMenu.host.fileSelections.enqueue(joined);
    QCOMPARE(KamokuAllGYTable(core.lg, core.app, core.subjects(), joined), AllSubjectsResult::Shown);
  } else if (command == QStringLiteral("TSerch")) {
    viaMenu.host.searchTexts.enqueue(QStringLiteral("出張"));
    QVERIFY(TSerchTable(core.lg, core.app, QStringLiteral("出張")));
  } else {
    viaMenu.host.dateRanges.enqueue(DateRangeTexts{QStringLiteral("20230501"), QStringLiteral("20230531")});
    QVERIFY(ymdSerchTable(core.lg, core.app, DateRangeTexts{QStringLiteral("20230501"), QStringLiteral("20230531")}));
  }
  // Its result is not checked; the command is judged only by what it shows and leaves on the
  // sheet.
  RunCommand(command, viaMenu.lg, viaMenu.app);
  QCOMPARE(viaMenu.host.texts(), core.host.texts());
  QCOMPARE(Rows(viaMenu.lg), Rows(core.lg));
  QCOMPARE(viaMenu.lg.KamokuText, core.lg.KamokuText);
  QVERIFY(!viaMenu.lg.menus.Undo4);
  // Its own radio item is checked: the states the menu shows come from the ledger.
  const CommandDef* c = FindCommand(command == QStringLiteral("KamokuAllGY") ? QStringLiteral("kamokuAll") : command);
  // The item must have a checked function before it is called.
  QVERIFY(c && c->checked);
  QVERIFY(c->checked(viaMenu.lg, viaMenu.app));
  QVERIFY(!FindCommand(QStringLiteral("Undo4"))->checked(viaMenu.lg, viaMenu.app));
}

void TestDataCommands::cancelledChoiceChangesNothing_data()
{
  QTest::addColumn<QString>("command");
  QTest::newRow("科目別集計") << "KamokuSerch";
  QTest::newRow("摘要検索集計") << "TSerch";
  QTest::newRow("年月日別集計") << "ymdSerch";
  QTest::newRow("連結・科目集計表") << "KamokuAllGY";
  QTest::newRow("連結・科目別並べ替え") << "KamokuSortGY";
  QTest::newRow("科目の検索・置換") << "KamokuRep";
  QTest::newRow("全ての検索・置換") << "AllReplace";
}

void TestDataCommands::cancelledChoiceChangesNothing()
{
  QFETCH(QString, command);
  const DataFolder folder;
  const QString& data = folder.path;
  DataBook b(data);
  // A snapshot of the sheet before the cancelled command.
  const QStringList before = Rows(b.lg);
  // Every queue is empty: each pick list and dialog is cancelled.
  RunCommand(command, b.lg, b.app);
  QCOMPARE(Rows(b.lg), before);
  // After a cancel both undo items stay on, nothing is marked for saving and nothing is shown.
  QVERIFY(b.lg.menus.Undo3 && b.lg.menus.Undo4);
  QVERIFY(!b.lg.SaveOn);
  QCOMPARE(b.host.texts(), QStringList());
}

void TestDataCommands::searchStartsFromTheSelectedText()
{
  const DataFolder folder;
  const QString& data = folder.path;
  DataBook b(data);
  // Row 4's text is used as the search's starting text when nothing is selected.
  b.lg.lno = 4; // タクシー
  b.lg.mSelectStr = QStringLiteral("出張");
  RunCommand(QStringLiteral("TSerch"), b.lg, b.app);
  b.lg.mSelectStr.clear();
  RunCommand(QStringLiteral("TSerch"), b.lg, b.app);
  QCOMPARE(b.host.searchInitials, (QStringList{QStringLiteral("出張"), QStringLiteral("タクシー")}));
  b.lg.mSelectStr = QStringLiteral("会費");
  // With text selected, the replace dialog opens once, seeded with that text and the 摘要 caption.
  RunCommand(QStringLiteral("TekiyouRep"), b.lg, b.app);
  QCOMPARE(b.host.replaceOpened.size(), 1);
  QCOMPARE(b.host.replaceOpened.at(0).search, QStringLiteral("会費"));
  QCOMPARE(b.host.replaceOpened.at(0).caption, QStringLiteral("摘要の検索・置換"));
}

QTEST_MAIN(TestDataCommands)
#include "tst_datacommands.moc"
