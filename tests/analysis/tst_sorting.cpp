/*
 * Checks the sorting commands on a sheet that AnalysisBook builds from pipe-separated ledger rows.
 * SortRows is the keyed sort underneath. SortBySubject and KamokuSortClick turn the ledger into a
 * subject view with subtotal rows. ymdSortClick sorts a block by the sign column, and
 * KamokuSortGYClick first joins deposit books read from BankDir. Answers and file selections are
 * queued on the scripted host before the click that uses them. Most tests compare cells, menu
 * flags, SaveOn and the host's messages, and then call EditUndo1Execute to prove the ledger comes
 * back cell for cell.
 */
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

#include "analysis/analysis_messages.h"
#include "analysis/sorting.h"
#include "analysis_sheet.h"
#include "command_states.h"
#include "common/messages.h"
#include "filebytes.h"
#include "ledger/ledgerfile.h"
#include "ledger/menus.h"
#include "ledger/rowedit.h"

namespace {

// A yearly cash book: carry row, entries of three subjects, an entry without a code.
const QStringList kBook = {
    QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|50000"),
    QStringLiteral("2023.04.05|9|消耗品費|文具||1200| |20230405"),
    QStringLiteral("2023.04.10|10|会費収入|4月分|30000|| |20230410"),
    QStringLiteral("2023.05.10|20|交通費|タクシー||2000| |20230510"),
    QStringLiteral("2023.04.20|10|会費収入|追加分|500|| |20230420"),
};

} // namespace

class TestSorting : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void sortRowsOrdersByCharacterCodes_data();
  void sortRowsOrdersByCharacterCodes();
  void subjectCodesCompareAsText();
  void rowsWithoutCodeAtTheTop_data();
  void rowsWithoutCodeAtTheTop();
  void subjectSortViewAndUndo();
  void subjectSortKeepsSameDayRowsInLedgerOrder();
  void subjectViewThatDoesNotFitLeavesTheLedger();
  void subjectSortAsksToSaveFirst();
  void dateSortKeepsEqualDatesInOrder();
  void dateSortOfManyRowsIsStable_data();
  void dateSortOfManyRowsIsStable();
  void dateSortRefusals_data();
  void dateSortRefusals();
  void undatedSubtotalStaysBehindItsRows();
  void carryRowReturnsToRow1();
  void row1Warning();
  void dateSortCanBeRepeatedAndUndone();
  void joinedSubjectSort_data();
  void joinedSubjectSort();
};

// Row and distinct-key counts: "all equal" and "few keys" give long runs of equal keys, while
// "many keys" gives mostly distinct ones.
void TestSorting::sortRowsOrdersByCharacterCodes_data()
{
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("distinct");
  QTest::newRow("two rows") << 2 << 2;
  QTest::newRow("all equal") << 40 << 1;
  QTest::newRow("few keys") << 500 << 5;
  QTest::newRow("many keys") << 3000 << 2500;
}

// Whatever the keys, the rows come out in order and none is lost or doubled.
void TestSorting::sortRowsOrdersByCharacterCodes()
{
  QFETCH(int, rows);
  QFETCH(int, distinct);
  AnalysisBook b;
  QStringList lines;
  // The seed is derived from the parameters, so each data row always builds the same lines.
  QRandomGenerator rnd(rows * 7 + distinct);
  for (int i = 0; i < rows; ++i) {
    // Key 0 becomes an empty code, so rows without a code are part of the data. Each description
    // d<i> is unique, so a lost or doubled row shows up in the comparison below.
    const int k = int(rnd.bounded(distinct));
    lines << QStringLiteral("|%1|s|d%2|||").arg(k == 0 ? QString() : QString::number(k)).arg(i);
  }
  b.open(lines);
  QStringList before = b.column(colTekiyou);
  QStringList keys = b.column(colKcode);
  // Only rows 1 to maxl - 1 are sorted; row maxl is the grand total, which must keep its NGK mark
  // in place.
  SortRows(b.lg, 1, b.lg.maxl - 1, colKcode);
  const QStringList sortedKeys = b.column(colKcode);
  // The reference order compares UTF-16 code units as text, so "" < "10" < "9".
  std::sort(keys.begin(), keys.end(), [](const QString& x, const QString& y) { return QStringView(x).compare(y) < 0; });
  QCOMPARE(sortedKeys, keys);
  QStringList after = b.column(colTekiyou);
  // Sorting both description lists compares them as multisets: the same rows, each exactly once.
  before.sort();
  after.sort();
  QCOMPARE(after, before);
  QCOMPARE(b.lg.cell(colMark, b.lg.maxl), Mark::NGK);
}

void TestSorting::subjectCodesCompareAsText()
{
  AnalysisBook b(kBook);
  SortBySubject(b.lg);
  // Codes order as text: empty (the carry row) first, then "10", "20" and "9".
  QCOMPARE(b.column(colKcode), (QStringList{{}, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("9")}));
  // Inside a code, dated order.
  QCOMPARE(b.lg.cell(colTekiyou, 2), QStringLiteral("4月分"));
  // Both rows have code 10, and 4月分 (sign 20230410) comes before 追加分 (20230420).
  QCOMPARE(b.lg.cell(colTekiyou, 3), QStringLiteral("追加分"));
  // After the sort, the number column is renumbered 1 to maxl.
  for (int r = 1; r <= b.lg.maxl; ++r) QCOMPARE(b.lg.cell(colNo, r), QString::number(r));
}

void TestSorting::rowsWithoutCodeAtTheTop_data()
{
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QStringList>("descriptions"); // rows 1 to maxl - 1 of the view
  const QString carry = QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|50000");
  const QString a = QStringLiteral("2023.04.05|9|消耗品費|文具||1200| |20230405");
  const QString c = QStringLiteral("2023.04.10|10|会費収入|4月分|300|| |20230410");
  const QString sub = QStringLiteral("|||*** 小計 ***|||SK|");
  // The carry row is the only row without a code. It stays on top without a subtotal, and each
  // code group, "10" before "9", ends in a subtotal row.
  QTest::newRow("only the carry row") << QStringList{carry, a, c}
                                      << QStringList{FixedText::PrevYear, QStringLiteral("4月分"),
                                                     FixedText::Subtotal, QStringLiteral("文具"), FixedText::Subtotal};
  // With the carry row and an old subtotal row both uncoded, neither appears in rows 1 to maxl - 1
  // of the view.
  QTest::newRow("carry row and a subtotal row") << QStringList{carry, a, sub, c}
                                                << QStringList{QStringLiteral("4月分"), FixedText::Subtotal,
                                                               QStringLiteral("文具"), FixedText::Subtotal};
  // Equal (empty) codes end in the order of their signs: the undated subtotal row first.
  QTest::newRow("no row has a code")
      << QStringList{carry, QStringLiteral("2023.04.02|||入金|100|| |20230402"), sub}
      << QStringList{FixedText::Subtotal, FixedText::PrevYear, QStringLiteral("入金")};
}

void TestSorting::rowsWithoutCodeAtTheTop()
{
  QFETCH(QStringList, rows);
  QFETCH(QStringList, descriptions);
  AnalysisBook b(rows);
  KamokuSortClick(b.lg, b.app);
  QCOMPARE(b.column(colTekiyou), descriptions);
}

void TestSorting::subjectSortViewAndUndo()
{
  AnalysisBook b(kBook);
  const QStringList before = b.cells();
  KamokuSortClick(b.lg, b.app);
  // While the view is shown, menus.KamokuSort and sortData are set and kno points at the date
  // column.
  QVERIFY(b.lg.menus.KamokuSort);
  QVERIFY(b.lg.sortData);
  QCOMPARE(b.lg.kno, int(colDate));
  // Grand totals of the view: income 30,000 + 500 = 30,500 and expense 1,200 + 2,000 = 3,200; the
  // carry balance is not part of income.
  QCOMPARE(b.lg.cell(colIncome, b.lg.maxl), QStringLiteral("30,500"));
  QCOMPARE(b.lg.cell(colExpense, b.lg.maxl), QStringLiteral("3,200"));
  QVERIFY(b.lg.cell(colBalance, b.lg.maxl).isEmpty()); // a view shows no balances
  const CommandStates e(b.lg, b.app);
  // CommandStates gives each command's enabled state: on a view, the sorts are off while search,
  // all-subjects and undo stay on.
  QVERIFY(!e["KamokuSort"] && !e["ymdSort"] && !e["KamokuSortGY"]);
  QVERIFY(e["KamokuSerch"] && e["kamokuAll"] && e["Undo3"] && e["UndoButton"]);
  QVERIFY(!CashSwitchOffered(b.lg) && !DepositSwitchOffered(b.lg) && !TransfersOffered(b.lg));
  // A second subject sort is not offered and changes nothing.
  const QStringList view = b.cells();
  KamokuSortClick(b.lg, b.app);
  QCOMPARE(b.cells(), view);
  // Overwriting is refused; the view is saved under another name only.
  FileSave1Execute(b.lg, b.app, FileSave1Sender::FileSave1);
  QCOMPARE(b.host.texts().last(), QStringLiteral("これは並べ替えられたデータです。\r「名前を付けて保存」を実行下さい。"));

  // Undo restores the exact ledger cells, clears KamokuSort and sets Undo3 and Undo4, which brings
  // the sorts and the deposit and transfer switches back.
  EditUndo1Execute(b.lg, b.app);
  QCOMPARE(b.cells(), before);
  QVERIFY(b.lg.menus.Undo3 && b.lg.menus.Undo4 && !b.lg.menus.KamokuSort);
  QVERIFY(e["KamokuSort"] && e["ymdSort"] && DepositSwitchOffered(b.lg) && TransfersOffered(b.lg));
}

// Same-day rows of one subject stay in ledger order, whatever the other rows around them, so that
// sorting the ledger again gives the same view.
void TestSorting::subjectSortKeepsSameDayRowsInLedgerOrder()
{
  QStringList rows{QStringLiteral("2026.04.01|||前年度繰越|||NKR|20260401|100000")};
  QStringList ours;
  for (int i = 1; i <= 24; ++i) {
    // Every third row is another subject; the ones of code 20 share two dates.
    if (i % 3 == 0) {
      // Every third row is code 9, so the rows of code 20 are interleaved with other rows in the
      // ledger.
      rows << QStringLiteral("2026.04.%1|%2|消耗品費|他%3||10| |202604%1").arg(i % 2 ? 3 : 2, 2, 10, QChar(u'0')).arg(9).arg(i);
    } else {
      // Odd i takes day 03 and even i day 02, so the dates alternate. For example, i = 1 (03), 2
      // (02), 4 (02), 5 (03) sort as 明細2, 明細4, then 明細1, 明細5.
      const QString day = i % 2 ? QStringLiteral("03") : QStringLiteral("02");
      rows << QStringLiteral("2026.04.%1|20|交通費|テスト明細%2||100| |202604%1").arg(day).arg(i);
      ours << QStringLiteral("%1|テスト明細%2").arg(day).arg(i);
    }
  }
  // Expected: the rows of code 20 by date, each date's rows as they stand in the ledger.
  QStringList expected;
  // The expected list takes, for each date, the code-20 rows in ledger order; mid(3) strips the
  // "dd|" prefix.
  for (const QString& day : {QStringLiteral("02"), QStringLiteral("03")})
    for (const QString& o : ours)
      if (o.startsWith(day)) expected << o.mid(3);

  AnalysisBook b(rows);
  const QStringList ledger = b.cells();
  KamokuSortClick(b.lg, b.app);
  QStringList got;
  // Only rows of code 20 are collected; the grand total at row maxl is left out by the loop bound.
  for (int r = 1; r < b.lg.maxl; ++r)
    if (b.lg.cell(colKcode, r) == QStringLiteral("20")) got << b.lg.cell(colTekiyou, r);
  QCOMPARE(got, expected);
  const QStringList view = b.cells();
  EditUndo1Execute(b.lg, b.app);
  QCOMPARE(b.cells(), ledger);
  // Sorting again after undo must give exactly the same view, as the same-day order depends only
  // on ledger order.
  KamokuSortClick(b.lg, b.app);
  QCOMPARE(b.cells(), view);
}

// A ledger as long as a sheet can be: the subtotal rows of its subject view do not fit. The
// computation stops with the reason, and the ledger stays on the screen as it was instead of a
// view without its subtotals.
void TestSorting::subjectViewThatDoesNotFitLeavesTheLedger()
{
  QStringList rows{QStringLiteral("2026.04.01|||前年度繰越|||NKR|20260401|1000000")};
  // With the carry row and the grand total added, maxl reaches kMaxLedgerRows. The codes 100 + r %
  // 7 make seven subjects, whose seven subtotal rows cannot fit.
  for (int r = 2; r < kMaxLedgerRows; ++r)
    rows << QStringLiteral("2026.04.02|%1|科目%1|明細||10| |20260402").arg(100 + r % 7);
  AnalysisBook b(rows);
  QCOMPARE(b.lg.maxl, kMaxLedgerRows);
  const QStringList before = b.cells();
  KamokuSortClick(b.lg, b.app);
  QCOMPARE(b.host.texts(), QStringList{CommonMsg::MaxRowReached});
  // The failure is recorded in recalcFault; the ledger, its menus and SaveOn stay as they were.
  QVERIFY(b.lg.recalcFault);
  QCOMPARE(b.cells(), before);
  QVERIFY(!b.lg.menus.KamokuSort && b.lg.menus.Undo3 && b.lg.menus.Undo4);
  QVERIFY(!b.lg.SaveOn);
}

void TestSorting::subjectSortAsksToSaveFirst()
{
  AnalysisBook b(kBook);
  // SaveOn marks unsaved changes, which makes the click ask to save before sorting.
  b.lg.SaveOn = true;
  const QStringList before = b.cells();
  // はい, then the save dialog is cancelled: the save did not complete, the sort does not run.
  b.host.answers.enqueue(mrYes);
  KamokuSortClick(b.lg, b.app);
  QCOMPARE(b.host.texts().value(0), CommonMsg::AskSaveChanges);
  QCOMPARE(b.cells(), before);
  QVERIFY(!b.lg.menus.KamokuSort);
  // いいえ: the sort runs on the unsaved rows.
  b.host.answers.enqueue(mrNo);
  KamokuSortClick(b.lg, b.app);
  QVERIFY(b.lg.menus.KamokuSort);
}

void TestSorting::dateSortKeepsEqualDatesInOrder()
{
  // Row 1 is the carry row, rows 2 to 7 are r2 to r7, and r8 to r13 fill rows 8 to 13 out of date
  // order.
  QStringList rows{QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|1000")};
  for (int d = 2; d <= 7; ++d) rows << QStringLiteral("2023.04.%1|||r%2|1|| |202304%1").arg(d, 2, 10, QChar(u'0')).arg(d);
  rows << QStringLiteral("2023.04.20|||r8|1|| |20230420") << QStringLiteral("2023.04.15|||r9|1|| |20230415")
       << QStringLiteral("2023.04.15|||r10|1|| |20230415") << QStringLiteral("2023.04.10|||r11|1|| |20230410")
       << QStringLiteral("2023.04.30|||r12|1|| |20230430") << QStringLiteral("2023.04.01|||r13|1|| |20230401");
  AnalysisBook b(rows);
  b.lg.lno = 8;
  // The selected rows 8 to 12 are the block that gets sorted, which the question text names as
  // 8～12.
  b.lg.selection = GridSelection{colDate, 8, colSign, 12};
  ymdSortClick(b.lg, b.app);
  QCOMPARE(b.host.texts().value(0), AnalysisMsg::SortBlockQuestion.arg(8).arg(12));
  QCOMPARE(b.host.texts().value(0), QStringLiteral("8～12行目まで並べ替えます。"));
  // Rows 8 to 12 sort by sign: r11 (0410), r9 and r10 (both 0415, kept in ledger order), r8
  // (0420), r12 (0430). r13 lies outside the block and stays last despite its earlier date.
  QCOMPARE(b.column(colTekiyou).mid(7, 6),
           (QStringList{QStringLiteral("r11"), QStringLiteral("r9"), QStringLiteral("r10"), QStringLiteral("r8"),
                        QStringLiteral("r12"), QStringLiteral("r13")}));
  for (int r = 1; r <= b.lg.maxl; ++r) QCOMPARE(b.lg.cell(colNo, r), QString::number(r));
  // Unlike the subject view, a date sort changes the ledger itself, so SaveOn is set.
  QVERIFY(b.lg.SaveOn);
}

// A few hundred rows in shuffled date order: long cycles of moved rows, and signs of other lengths,
// which order as texts ("2023041" comes between "20230409" and "20230410").
void TestSorting::dateSortOfManyRowsIsStable_data()
{
  QTest::addColumn<bool>("oddSigns");
  QTest::newRow("eight-digit signs") << false;
  QTest::newRow("signs of other lengths") << true;
}

void TestSorting::dateSortOfManyRowsIsStable()
{
  QFETCH(bool, oddSigns);
  // A fixed seed keeps the shuffled dates the same on every run.
  QRandomGenerator rng(20230401);
  QStringList rows{QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|1000")};
  struct Entry {
    QString sign, name;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < 300; ++i) {
    const int day = 2 + int(rng.bounded(28));
    QString sign = QStringLiteral("202304%1").arg(day, 2, 10, QChar(u'0'));
    // Every 37th entry from i = 5 gets a seven-digit sign to test ordering as text.
    if (oddSigns && i % 37 == 5) sign = QStringLiteral("2023041");
    const QString name = QStringLiteral("r%1").arg(i);
    entries.push_back({sign, name});
    // The two-argument arg fills %2 with the name and %3 with the sign in one pass.
    rows << QStringLiteral("2023.04.%1|||%2|1|| |%3").arg(day, 2, 10, QChar(u'0')).arg(name, sign);
  }
  AnalysisBook b(rows);
  ymdSortClick(b.lg, b.app);
  QVERIFY(b.lg.sortData);
  // stable_sort by sign text is the reference: equal signs keep their ledger order. The carry row
  // stays first because "20230401" sorts below every entry sign, "2023041" included.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.sign < y.sign; });
  QStringList expectedNames{QStringLiteral("前年度繰越")}, expectedSigns{QStringLiteral("20230401")};
  // The comma operator appends to both expected lists in one statement.
  for (const Entry& e : entries) expectedNames << e.name, expectedSigns << e.sign;
  QCOMPARE(b.column(colTekiyou), expectedNames);
  QCOMPARE(b.column(colSign), expectedSigns);
  for (int r = 1; r <= b.lg.maxl; ++r) QCOMPARE(b.lg.cell(colNo, r), QString::number(r));
}

void TestSorting::dateSortRefusals_data()
{
  QTest::addColumn<int>("cursor");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QStringList>("messages");
  // kBook has five rows, so row 6 is the grand total; the sort is refused and mrOk only
  // acknowledges the message.
  QTest::newRow("cursor on the grand total row") << 6 << int(mrOk) << QStringList{AnalysisMsg::SortCursorOnTotal};
  // A cursor on row 2 with a one-cell selection asks whether to sort from the cursor; cancelling
  // leaves the sheet, undo and SaveOn untouched.
  QTest::newRow("question cancelled") << 2 << int(mrCancel) << QStringList{AnalysisMsg::SortFromCursorQuestion};
}

void TestSorting::dateSortRefusals()
{
  QFETCH(int, cursor);
  QFETCH(int, answer);
  QFETCH(QStringList, messages);
  AnalysisBook b(kBook);
  const QStringList before = b.cells();
  b.lg.lno = cursor;
  b.lg.selection = GridSelection{colDate, cursor, colDate, cursor};
  b.host.answers.enqueue(answer);
  ymdSortClick(b.lg, b.app);
  QCOMPARE(b.host.texts(), messages);
  QCOMPARE(b.cells(), before);
  QVERIFY(!HasUndo(b.lg));
  QVERIFY(!b.lg.SaveOn);
}

void TestSorting::undatedSubtotalStaysBehindItsRows()
{
  // The subtotal row has no sign. After sorting from row 2, it ends up behind all the dated rows,
  // not at the front.
  AnalysisBook b({QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|1000"),
                  QStringLiteral("2023.05.10|||a|100|| |20230510"), QStringLiteral("2023.05.10|||b|100|| |20230510"),
                  QStringLiteral("|||*** 小計 ***|||SK|"), QStringLiteral("2023.05.01|||c|100|| |20230501"),
                  QStringLiteral("2023.04.20|||d|100|| |20230420")});
  b.lg.lno = 2;
  ymdSortClick(b.lg, b.app);
  QCOMPARE(b.column(colTekiyou), (QStringList{FixedText::PrevYear, QStringLiteral("d"), QStringLiteral("c"),
                                              QStringLiteral("a"), QStringLiteral("b"), FixedText::Subtotal}));
  QCOMPARE(b.lg.cell(colSign, 6), QString());
  QCOMPARE(b.lg.cell(colMark, 6), Mark::SK);
  // The subtotal's income, 400, is the four 100 entries now above it.
  QCOMPARE(b.lg.cell(colIncome, 6), QStringLiteral("400"));
}

void TestSorting::carryRowReturnsToRow1()
{
  // Sorting from row 1 down: the entry of the carry row's date would take row 1.
  AnalysisBook b({QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|1000"),
                  QStringLiteral("2023.04.01|||同日|100|| |20230401"), QStringLiteral("2023.03.31|||前日|100|| |20230331")});
  // Sorting from row 1 includes the carry row: 前日 (20230331) moves above it, 同日 keeps its place
  // behind it, and the host is warned with SortRow1SignOdd.
  b.lg.lno = 1;
  ymdSortClick(b.lg, b.app);
  QCOMPARE(b.column(colTekiyou), (QStringList{QStringLiteral("前日"), FixedText::PrevYear, QStringLiteral("同日")}));
  QCOMPARE(b.host.texts().last(), AnalysisMsg::SortRow1SignOdd);

  // A carry row whose sign is a day late sorts behind an entry of its own date, then comes back.
  AnalysisBook same({QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230402|1000"),
                     QStringLiteral("2023.04.02|||早い|100|| |20230402"),
                     QStringLiteral("2023.04.01|||同日|100|| |20230401")});
  // 同日 sorts before the carry row; the carry row then returns to row 1 with number 1 and no
  // warning.
  same.lg.lno = 1;
  ymdSortClick(same.lg, same.app);
  QCOMPARE(same.column(colTekiyou), (QStringList{FixedText::PrevYear, QStringLiteral("同日"), QStringLiteral("早い")}));
  QCOMPARE(same.lg.cell(colNo, 1), QStringLiteral("1"));
  QVERIFY(!same.host.texts().contains(AnalysisMsg::SortRow1SignOdd));
}

void TestSorting::row1Warning()
{
  // A carry row marked TKR and a row with an empty mark are not flagged; an ordinary entry whose
  // mark is a space is.
  QCOMPARE(Row1LooksMisplaced(AnalysisBook({QStringLiteral("2023.04.01|||前月繰越|||TKR|20230401|1")}).lg), false);
  QCOMPARE(Row1LooksMisplaced(AnalysisBook({QStringLiteral("2023.04.01|||文具||1| |20230401")}).lg), true);
  AnalysisBook noMark({QStringLiteral("2023.04.01|||文具||1||20230401")});
  noMark.lg.cell(colMark, 1).clear();
  QCOMPARE(Row1LooksMisplaced(noMark.lg), false);
}

void TestSorting::dateSortCanBeRepeatedAndUndone()
{
  AnalysisBook b(kBook);
  const QStringList before = b.cells();
  // With the cursor on row 2, rows 2 onward sort by date: 文具 (0405), 4月分 (0410), 追加分 (0420), タクシー
  // (0510).
  b.lg.lno = 2;
  ymdSortClick(b.lg, b.app);
  // After a date sort, menus.ymdSort stays off, so both sorts remain offered and can be run again.
  QVERIFY(b.lg.menus.Undo3 && b.lg.menus.Undo4 && !b.lg.menus.ymdSort);
  const CommandStates e(b.lg, b.app);
  QVERIFY(e["ymdSort"] && e["KamokuSort"] && e["UndoButton"] && DepositSwitchOffered(b.lg));
  QCOMPARE(b.column(colTekiyou),
           (QStringList{FixedText::PrevYear, QStringLiteral("文具"), QStringLiteral("4月分"), QStringLiteral("追加分"),
                        QStringLiteral("タクシー")}));
  EditUndo1Execute(b.lg, b.app);
  QCOMPARE(b.cells(), before);
}

void TestSorting::joinedSubjectSort_data()
{
  QTest::addColumn<QString>("setup");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<bool>("banksOnly");
  QTest::addColumn<QStringList>("codes");   // the view's codes, rows 1 to maxl - 1 (subtotals empty)
  QTest::addColumn<QString>("message");
  const QStringList a{QStringLiteral("A")};
  // The ledger's codes 9 and 10 join the deposit book's code 50. Each group ends in a subtotal
  // row, and neither carry row shows in rows 1 to maxl - 1.
  QTest::newRow("cash book and a deposit book")
      << QString() << a << false
      << QStringList{QStringLiteral("10"), QStringLiteral("10"), {}, QStringLiteral("50"), {}, QStringLiteral("9"), {}}
      << QString();
  // The deposit book's carry row is then the only row without a code: it stays, without a
  // subtotal of its own.
  QTest::newRow("deposit books only") << QString() << a << true << QStringList{{}, QStringLiteral("50"), {}}
                                      << QString();
  // A book read for the join does not change the calendar of the open one.
  QTest::newRow("deposit book with era dates")
      << QStringLiteral("era") << a << false
      << QStringList{QStringLiteral("10"), QStringLiteral("10"), {}, QStringLiteral("50"), {}, QStringLiteral("9"), {}}
      << QString();
  // A missing book and one too long for a sheet are both refused with a message naming A.csv; a
  // book with only its first line is refused silently.
  QTest::newRow("deposit book missing") << QStringLiteral("missing") << a << false << QStringList{} << QStringLiteral("A.csv");
  QTest::newRow("deposit book too long for one sheet") << QStringLiteral("big") << a << false << QStringList{}
                                                      << QStringLiteral("A.csv");
  QTest::newRow("deposit book without rows") << QStringLiteral("empty") << a << false << QStringList{} << QString();
  QTest::newRow("on a deposit book") << QStringLiteral("deposit") << a << false << QStringList{}
                                     << CommonMsg::UseCashBookInstead;
}

void TestSorting::joinedSubjectSort()
{
  QFETCH(QString, setup);
  QFETCH(QStringList, names);
  QFETCH(bool, banksOnly);
  QFETCH(QStringList, codes);
  QFETCH(QString, message);
  QTemporaryDir dir;
  AnalysisBook b(QStringList{QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|1000"),
                             QStringLiteral("2023.04.05|9|消耗品費|文具||1200| |20230405"),
                             QStringLiteral("2023.04.10|10|会費収入|4月分|300|| |20230410"),
                             QStringLiteral("2023.04.11|10|会費収入|5月分|300|| |20230411")});
  // Deposit books are read from BankDir by account name, so account "A" is read from A.csv in the
  // temporary folder.
  b.app.com.BankDir = dir.path();
  b.app.kouza[0].yKouzaName = QStringLiteral("A");
  // A first line, a carry row marked NKR, one entry with code 50 and a row marked NGK.
  QByteArray bytes = QByteArrayLiteral(
      "0,\x94N\x8c\x8e\x93\xfa,,,,,,,,,,,,,,\r\n"
      "1,2023.04.01,,,,,,x,,,,,500,NKR,20230401,\r\n"
      "2,2023.04.25,50,y,,,,z,,,12,,512, ,20230425,\r\n"
      "2.46,,96,,,,,t,,,12,,512,NGK,,\r\n");
  if (setup == QStringLiteral("empty")) bytes = QByteArrayLiteral("0,a,,,,,,,,,,,,,,\r\n");
  if (setup == QStringLiteral("big")) {
    bytes = QByteArrayLiteral("0,a,,,,,,,,,,,,,,\r\n");
    // kMaxLedgerRows - 1 entry lines after the first line, one more than the "too long" case
    // needs.
    for (int i = 1; i < kMaxLedgerRows; ++i) bytes += "1,2023.04.25,50,y,,,,z,,,12,,, ,20230425,\r\n";
  }
  if (setup == QStringLiteral("era")) {
    // The era case rewrites only the two dates in the deposit book to the two-digit-year form.
    bytes.replace("2023.04.01", "28.04.01");
    bytes.replace("2023.04.25", "28.04.25");
  }
  if (setup != QStringLiteral("missing")) QVERIFY(WriteFileBytes(dir.filePath(QStringLiteral("A.csv")), bytes));
  if (setup == QStringLiteral("deposit")) {
    b.lg.deposit = true;
  }
  const QStringList before = b.cells();
  // The title and ComList are recorded before the click, so the test can check that the join
  // leaves both untouched.
  b.lg.KamokuText = QStringLiteral("23年度現金出納帳");
  const QString comList = b.app.com.ComList;
  // The queued selection answers the book dialog with the names and whether only deposit books are
  // joined.
  b.host.fileSelections.enqueue(FileSelection{names, banksOnly});
  KamokuSortGYClick(b.lg, b.app);
  // An empty expected code list marks a refused join: the sheet, menus and SaveOn must be
  // unchanged, and any expected message is searched for in all the texts shown.
  if (codes.isEmpty()) {
    QCOMPARE(b.cells(), before);
    QVERIFY(!b.lg.menus.KamokuSort && b.lg.menus.Undo4);
    QVERIFY(!b.lg.SaveOn);
    if (!message.isEmpty()) QVERIFY2(b.host.texts().join(u'\n').contains(message), qPrintable(b.host.texts().join(u'\n')));
    return;
  }
  // The dialog was offered exactly the one account, A.
  QCOMPARE(b.host.fileSelectionNames.value(0), QStringList{QStringLiteral("A")});
  QCOMPARE(b.column(colKcode), codes);
  QCOMPARE(b.app.com.ComList, comList);
  QCOMPARE(b.lg.KamokuText, QStringLiteral("23年度現金出納帳"));
  QVERIFY(b.lg.menus.KamokuSort);
  EditUndo1Execute(b.lg, b.app);
  QCOMPARE(b.cells(), before);
}

QTEST_GUILESS_MAIN(TestSorting)
#include "tst_sorting.moc"
