// Which commands the ledger screen offers.
#include <QtTest>

#include "command_states.h"
#include "ledger/menus.h"
#include "ledger/rowedit.h"
#include "scripted_host.h"

namespace {

// The program-wide data the command table's rules read, with the settings `com`.
struct Program {
  // Declared before app so it is built first; app is constructed from it.
  ScriptedHost host;
  App app{host};
  // Copies com into the app's settings, then builds the command states from the ledger and the
  // app. Each test sets only the settings it checks and leaves the rest at their defaults.
  CommandStates states(const Ledger& lg, const Com& com)
  {
    app.com = com;
    return {lg, app};
  }
};

} // namespace

class TestMenus : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void closingModeDecidesPeriodCommands_data();
  void closingModeDecidesPeriodCommands();
  void undoItems_data();
  void undoItems();
  void sortAndAggregation_data();
  void sortAndAggregation();
  void columnDecidesLists_data();
  void columnDecidesLists();
  void bookDecidesBookCommands_data();
  void bookDecidesBookCommands();
  void cutAndCopyNeedASelectedCell();
};

void TestMenus::closingModeDecidesPeriodCommands_data()
{
  QTest::addColumn<QChar>("closing");
  // The flags follow the order noted. Only yearly offers nKurikosi; monthly and daily each offer
  // their own transfer and totals, plus MakeNewpage.
  QTest::addColumn<QList<bool>>("enabled"); // nKurikosi, mTransfer, dTransfer, tukiGoukei, hiGoukei, MakeNewpage

  QTest::newRow("yearly") << QChar(u'0') << QList<bool>{true, false, false, false, false, false};
  QTest::newRow("monthly") << QChar(u'1') << QList<bool>{false, true, false, true, false, true};
  QTest::newRow("daily") << QChar(u'2') << QList<bool>{false, false, true, false, true, true};
}

void TestMenus::closingModeDecidesPeriodCommands()
{
  QFETCH(QChar, closing);
  QFETCH(QList<bool>, enabled);

  Ledger lg;
  Com com;
  // closing is the digit stored at Com::kClosingMode: 0, 1 and 2 for the yearly, monthly and daily
  // rows.
  Com::setFlagAt(com.ComList, Com::kClosingMode, closing);
  Program p;
  const CommandStates e = p.states(lg, com);
  QCOMPARE((QList<bool>{e["nKurikosi"], e["mTransfer"], e["dTransfer"], e["tukiGoukei"], e["hiGoukei"], e["MakeNewpage"]}),
           enabled);
}

void TestMenus::undoItems_data()
{
  QTest::addColumn<bool>("snapshot");
  QTest::addColumn<QString>("checked"); // the sort or aggregation item that is checked
  // The first two items follow the snapshot alone; Undo3 also needs a checked sort, and Undo4 a
  // checked aggregation item.
  QTest::addColumn<QList<bool>>("enabled"); // EditUndo1, UndoButton, Undo3, Undo4

  QTest::newRow("no snapshot") << false << QString() << QList<bool>{false, false, false, false};
  QTest::newRow("no snapshot, after a sort") << false << QStringLiteral("KamokuSort") << QList<bool>{false, false, false, false};
  QTest::newRow("snapshot of an edit") << true << QString() << QList<bool>{true, true, false, false};
  QTest::newRow("subject sort") << true << QStringLiteral("KamokuSort") << QList<bool>{true, true, true, false};
  QTest::newRow("date sort") << true << QStringLiteral("ymdSort") << QList<bool>{true, true, true, false};
  // One row per aggregation item, each enabling Undo4 but not Undo3.
  for (const char* item : {"KamokuSerch", "TekiyouSerch", "ymdSerch", "TSerch", "kamokuAll"})
    QTest::newRow(item) << true << QString::fromLatin1(item) << QList<bool>{true, true, false, true};
}

void TestMenus::undoItems()
{
  QFETCH(bool, snapshot);
  QFETCH(QString, checked);
  QFETCH(QList<bool>, enabled);

  Ledger lg;
  lg.undoTaken = snapshot;
  LedgerMenus& m = lg.menus;
  // Each flag is compared with checked, so at most one item is set, and an empty checked sets
  // none.
  m.KamokuSort = checked == QStringLiteral("KamokuSort");
  m.ymdSort = checked == QStringLiteral("ymdSort");
  m.KamokuSerch = checked == QStringLiteral("KamokuSerch");
  m.TekiyouSerch = checked == QStringLiteral("TekiyouSerch");
  m.ymdSerch = checked == QStringLiteral("ymdSerch");
  m.TSerch = checked == QStringLiteral("TSerch");
  m.kamokuAll = checked == QStringLiteral("kamokuAll");
  Program p;
  const CommandStates e = p.states(lg, Com());
  QCOMPARE((QList<bool>{e["EditUndo1"], e["UndoButton"], e["Undo3"], e["Undo4"]}), enabled);
}

void TestMenus::sortAndAggregation_data()
{
  QTest::addColumn<bool>("undo3");
  QTest::addColumn<bool>("undo4");
  QTest::addColumn<bool>("sorts");
  QTest::addColumn<bool>("aggregations");

  // In these rows the sort items need both Undo3 and Undo4 set, and the aggregation items need
  // Undo4.
  QTest::newRow("the ledger itself") << true << true << true << true;
  QTest::newRow("after a subject sort") << false << true << false << true;
  QTest::newRow("an aggregation table") << true << false << false << false;
}

void TestMenus::sortAndAggregation()
{
  QFETCH(bool, undo3);
  QFETCH(bool, undo4);
  QFETCH(bool, sorts);
  QFETCH(bool, aggregations);

  Ledger lg;
  // Undo3 and Undo4 are set on the ledger's menus as inputs here, and the sort and aggregation
  // states are read against them.
  lg.menus.Undo3 = undo3;
  lg.menus.Undo4 = undo4;
  Program p;
  const CommandStates e = p.states(lg, Com());
  QCOMPARE((QList<bool>{e["KamokuSort"], e["KamokuSortGY"], e["ymdSort"]}), QList<bool>(3, sorts));
  QCOMPARE((QList<bool>{e["KamokuSerch"], e["TekiyouSerch"], e["ymdSerch"], e["TSerch"], e["kamokuAll"], e["KamokuAllGY"]}),
           QList<bool>(6, aggregations));
}

void TestMenus::columnDecidesLists_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<bool>("subjects");
  QTest::addColumn<bool>("descriptions");

  // Only the subject and description columns offer lists; their code columns offer none.
  QTest::newRow("date") << int(colDate) << false << false;
  QTest::newRow("subject") << int(colKamoku) << true << false;
  QTest::newRow("subject code") << int(colKcode) << false << false;
  QTest::newRow("description") << int(colTekiyou) << false << true;
  QTest::newRow("description code") << int(colTcode) << false << false;
}

void TestMenus::columnDecidesLists()
{
  QFETCH(int, col);
  QFETCH(bool, subjects);
  QFETCH(bool, descriptions);

  Ledger lg;
  // kno is the cursor's column, which is all these states depend on in this test.
  lg.kno = col;
  Program p;
  const CommandStates e = p.states(lg, Com());
  QCOMPARE(e["KamokuList"], subjects);
  QCOMPARE((QList<bool>{e["TekiyouList"], e["AddTekiyou"], e["AddTekiyouPop"]}), QList<bool>(3, descriptions));
}

void TestMenus::bookDecidesBookCommands_data()
{
  QTest::addColumn<bool>("deposit");
  QTest::newRow("cash book") << false;
  QTest::newRow("deposit book") << true;
}

void TestMenus::bookDecidesBookCommands()
{
  QFETCH(bool, deposit);

  Ledger lg;
  lg.deposit = deposit;
  Program p;
  const CommandStates e = p.states(lg, Com());
  // Switching books, deleting, transfers and renewal have no commands yet: their rules are the
  // ledger's (menus.h), read here alone.
  QCOMPARE(CashSwitchOffered(lg), deposit);
  QCOMPARE(DepositSwitchOffered(lg), !deposit);
  // Items that hold only for the cash book, each expected to equal !deposit.
  const QList<bool> cashOnly = {CashBookShown(lg), e["oldFileClear"], e["BackupOpen"], TransfersOffered(lg), e["SetTitle"]};
  QCOMPARE(cashOnly, QList<bool>(cashOnly.size(), !deposit));
  QCOMPARE(DepositBookShown(lg), deposit);
}

void TestMenus::cutAndCopyNeedASelectedCell()
{
  Ledger lg;
  lg.SelectCellOk = false;
  Program p;
  const CommandStates e = p.states(lg, Com());
  QCOMPARE((QList<bool>{e["EditCut1"], e["EditCopy1"]}), (QList<bool>{false, false}));
  // e is not rebuilt after this change, so the next check expects its entries to reflect
  // SelectCellOk as it is when they are indexed.
  lg.SelectCellOk = true;
  QCOMPARE((QList<bool>{e["EditCut1"], e["EditCopy1"]}), (QList<bool>{true, true}));
}

// Runs the test object with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestMenus)
#include "tst_menus.moc"
