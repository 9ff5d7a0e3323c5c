/*
 * Checks the table commands that replace the sheet with a filtered view. KamokuSerchTable,
 * TekiyouSerchTable, TSerchTable and ymdSerchTable keep rows by subject, description, any text or
 * date range. kamokuAllTable sums each subject named in a ListEntry list. Tests read a view
 * through Table, the grand total row, the title suffix and the menu flags, then undo back to the
 * exact ledger. CheckDateRange is tested apart from the dialog. The click functions take dialog
 * answers queued on the scripted host.
 */
#include <QtTest>

#include "analysis/analysis_messages.h"
#include "analysis/sorting.h"
#include "analysis/tables.h"
#include "common/messages.h"
#include "lists/picklist.h"
#include "analysis_sheet.h"
#include "command_states.h"
#include "ledger/ledgerfile.h"
#include "ledger/ledgerfile_messages.h"
#include "ledger/menus.h"
#include "ledger/rowedit.h"

namespace {

// A monthly cash book with era dates (平成28年): carry rows, three subjects.
const QStringList kEraBook = {
    QStringLiteral("28.04.01|||前月繰越|||TKR|20160401|10000"),
    QStringLiteral("28.04.30|20|交通費|バス||300| |20160430"),
    QStringLiteral("28.05.01|||前月繰越|||TKR|20160501|9700"),
    QStringLiteral("28.05.01|20|交通費|タクシー||2000| |20160501"),
    QStringLiteral("28.05.15|21|交通費（出張）|新幹線 出張||15000| |20160515"),
    QStringLiteral("28.05.31|10|会費収入|5月分会費|30000|| |20160531"),
    QStringLiteral("28.06.01|10|会費収入|6月分会費|28000|| |20160601"),
};

// Builds a pick list from "code|name|count" texts: entries are numbered from 1, marked shown, and
// a missing field becomes an empty text.
QList<ListEntry> Subjects(const QStringList& lines) // "code|name|count"
{
  QList<ListEntry> l;
  int n = 0;
  for (const QString& s : lines) {
    const QStringList f = s.split(u'|');
    ListEntry e;
    e[lfNo] = QString::number(++n);
    e[lfCode] = f.value(0);
    e[lfName] = f.value(1);
    e[lfShow] = QStringLiteral("1");
    e[lfCount] = f.value(2);
    l.append(e);
  }
  return l;
}

// The counts 1, 9, 0 and 0 let pickOrderByUse check ordering by use, with equal counts kept in
// file order.
const QList<ListEntry> kSubjects = Subjects({QStringLiteral("10|会費収入|1"), QStringLiteral("20|交通費|9"),
                                             QStringLiteral("21|交通費（出張）|0"), QStringLiteral("30|雑収入|0")});

// Rows 1 to maxl - 1 as "description|income|expense|balance|mark".
QStringList Table(const AnalysisBook& b)
{
  // Table leaves out row maxl, the grand total, so only the filtered rows are compared.
  QStringList out;
  for (int r = 1; r < b.lg.maxl; ++r)
    out << QStringList{b.lg.cell(colTekiyou, r), b.lg.cell(colIncome, r), b.lg.cell(colExpense, r),
                       b.lg.cell(colBalance, r), b.lg.cell(colMark, r)}
               .join(u'|');
  return out;
}

} // namespace

class TestTables : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void filterTables_data();
  void filterTables();
  void nothingFound_data();
  void nothingFound();
  void dateRangeChecks_data();
  void dateRangeChecks();
  void dateRangeOfMonthAndDay();
  void dateRangeDialog();
  void searchDialog();
  void allSubjects_data();
  void allSubjects();
  void allSubjectsOfASelectedBlock();
  void allSubjectsCountsASharedNameOnce();
  void allSubjectsStopsOnUnknownSubject();
  void pickOrderByUse();
  void tablesAreViews();
  void recomputingATableChangesNothing_data();
  void recomputingATableChangesNothing();
  void tableOfLargestSize();
  void tableOfASubjectViewUndoesToTheLedger();
};

void TestTables::filterTables_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("criterion");
  QTest::addColumn<QString>("settings");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QString>("suffix");
  // Whole names: 交通費 does not keep the rows of 交通費（出張）.
  QTest::newRow("subject") << "Kamoku" << "交通費" << ""
                           << QStringList{"バス||300||TKRX", "タクシー||2,000|| "} << AnalysisMsg::SuffixKamoku;
  // With the ShowList flag, balances run from zero and leave out the carry amount: -300, then -300
  // - 2,000 = -2,300.
  QTest::newRow("subject with balances") << "Kamoku" << "交通費" << "zanInKamoku"
                                         << QStringList{"バス||300|-300|TKRX", "タクシー||2,000|-2,300| "}
                                         << AnalysisMsg::SuffixKamoku;
  QTest::newRow("description anywhere") << "Tekiyou" << "出張" << ""
                                        << QStringList{"新幹線 出張||15,000||TKRX"} << AnalysisMsg::SuffixTekiyou;
  // 会費 appears in both fee descriptions; their balances run 30,000 and then 30,000 + 28,000 =
  // 58,000.
  QTest::newRow("search anywhere") << "Search" << "会費" << ""
                                   << QStringList{"5月分会費|30,000||30,000|TKRX", "6月分会費|28,000||58,000| "}
                                   << AnalysisMsg::SuffixSearch;
  // Era dates: the carry row and the monthly total of May are left out.
  QTest::newRow("date range, era") << "Ymd" << "280501-280531" << ""
                                   << QStringList{"タクシー||2,000|-2,000|TKRX", "新幹線 出張||15,000|-17,000| ",
                                                  "5月分会費|30,000||13,000| "}
                                   << AnalysisMsg::SuffixYmd;
}

void TestTables::filterTables()
{
  QFETCH(QString, kind);
  QFETCH(QString, criterion);
  QFETCH(QString, settings);
  QFETCH(QStringList, rows);
  QFETCH(QString, suffix);
  AnalysisBook b;
  // The flags are set in ComList before b.open reads the book.
  Com::setFlagAt(b.app.com.ComList, Com::kUseWareki, u'1');
  Com::setFlagAt(b.app.com.ComList, Com::kClosingMode, u'1');
  if (settings == QStringLiteral("zanInKamoku")) Com::setFlagAt(b.app.com.ShowList, Com::kZanInKamoku, u'1');
  b.open(kEraBook);
  b.lg.KamokuText = QStringLiteral("28年度現金出納帳");
  const QStringList before = b.cells();
  bool shown = false;
  // Exactly one branch runs, so shown stays false if kind matches none of them.
  if (kind == QStringLiteral("Kamoku")) shown = KamokuSerchTable(b.lg, b.app, criterion);
  if (kind == QStringLiteral("Tekiyou")) shown = TekiyouSerchTable(b.lg, b.app, criterion);
  if (kind == QStringLiteral("Search")) shown = TSerchTable(b.lg, b.app, criterion);
  if (kind == QStringLiteral("Ymd")) {
    const QStringList r = criterion.split(u'-');
    shown = ymdSerchTable(b.lg, b.app, DateRangeTexts{r.value(0), r.value(1)});
  }
  QVERIFY2(shown, qPrintable(b.host.texts().join(u'\n')));
  QCOMPARE(Table(b), rows);
  // The sheet has one row more than maxl: row 0 plus rows 1 to maxl.
  QCOMPARE(b.lg.sheet.rowCount(), b.lg.maxl + 1);
  QCOMPARE(b.lg.cell(colMark, b.lg.maxl), Mark::NGK);
  QCOMPARE(b.lg.cell(colTekiyou, b.lg.maxl), FixedText::GrandTotal);
  // The table's title is the ledger title with a suffix for the kind of table.
  QCOMPARE(b.lg.KamokuText, QStringLiteral("28年度現金出納帳") + suffix);
  for (int r = 1; r < b.lg.maxl; ++r) QCOMPARE(b.lg.cell(colNo, r), QString::number(r));
  // While a table is shown, Undo4 is off and sortData is set; undo reverses both and clears every
  // table flag.
  QVERIFY(!b.lg.menus.Undo4 && b.lg.sortData);
  EditUndo1Execute(b.lg, b.app);
  QCOMPARE(b.cells(), before);
  QVERIFY(b.lg.menus.Undo4 && b.lg.menus.Undo3);
  QVERIFY(!b.lg.menus.KamokuSerch && !b.lg.menus.TekiyouSerch && !b.lg.menus.TSerch && !b.lg.menus.ymdSerch);
}

void TestTables::nothingFound_data()
{
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("criterion");
  QTest::addColumn<QString>("message");
  QTest::newRow("subject") << "Kamoku" << "交通" << AnalysisMsg::SubjectNotInData.arg(QStringLiteral("交通"));
  QTest::newRow("description") << "Tekiyou" << "ハイヤー" << AnalysisMsg::TextNotInData.arg(QStringLiteral("ハイヤー"));
  QTest::newRow("search") << "Search" << "ハイヤー" << AnalysisMsg::NotFound;
  // A 1,000-character criterion is still searched and simply finds nothing.
  QTest::newRow("search, 1000 characters") << "Search" << QString(1000, u'費') << AnalysisMsg::NotFound;
  // A Western book needs eight digits: the six-digit form matches nothing.
  QTest::newRow("date range of a Western book") << "Ymd" << "160501-160531" << AnalysisMsg::NoRowsInDateRange;
  // The dialog check accepts a reversed range (see dateRangeChecks), but it selects no rows.
  QTest::newRow("reversed date range") << "Ymd" << "20160531-20160501" << AnalysisMsg::NoRowsInDateRange;
}

void TestTables::nothingFound()
{
  QFETCH(QString, kind);
  QFETCH(QString, criterion);
  QFETCH(QString, message);
  QStringList western = kEraBook;
  // "28.04.01|..." becomes "2016.04.01|...": mid(2) keeps everything after the two-digit year.
  for (QString& r : western)
    if (r.startsWith(QStringLiteral("28."))) r = QStringLiteral("2016") + r.mid(2);
  AnalysisBook b(western, u'1');
  const QStringList before = b.cells();
  bool shown = true;
  if (kind == QStringLiteral("Kamoku")) shown = KamokuSerchTable(b.lg, b.app, criterion);
  if (kind == QStringLiteral("Tekiyou")) shown = TekiyouSerchTable(b.lg, b.app, criterion);
  if (kind == QStringLiteral("Search")) shown = TSerchTable(b.lg, b.app, criterion);
  if (kind == QStringLiteral("Ymd")) {
    const QStringList r = criterion.split(u'-');
    shown = ymdSerchTable(b.lg, b.app, DateRangeTexts{r.value(0), r.value(1)});
  }
  QVERIFY(!shown);
  // A refused table shows exactly one message and leaves the sheet, Undo4 and SaveOn as they were,
  // with the subject sort still offered.
  QCOMPARE(b.host.texts(), QStringList{message});
  QCOMPARE(b.cells(), before);
  QVERIFY(b.lg.menus.Undo4);
  QVERIFY(!b.lg.SaveOn);
  QVERIFY(CommandStates(b.lg, b.app)["KamokuSort"]);
}

void TestTables::dateRangeChecks_data()
{
  QTest::addColumn<QString>("start");
  QTest::addColumn<QString>("end");
  QTest::addColumn<bool>("mdOnly");
  QTest::addColumn<QString>("message");
  // The start is checked before the end, so with both texts empty only the start is reported.
  QTest::newRow("both empty") << "" << "" << false << AnalysisMsg::DateStartEmpty;
  QTest::newRow("end empty") << "280501" << "" << false << AnalysisMsg::DateEndEmpty;
  // Required lengths are six digits for era dates, four for month and day only, and eight for
  // Western dates. Here both texts are short, but only the start is reported.
  QTest::newRow("start short") << "28051" << "2805" << false << AnalysisMsg::DateStartShort6;
  QTest::newRow("end short") << "280501" << "28053" << false << AnalysisMsg::DateEndShort6;
  QTest::newRow("month-day start short") << "051" << "0531" << true << AnalysisMsg::DateStartShort4;
  QTest::newRow("month-day end short") << "0501" << "531" << true << AnalysisMsg::DateEndShort4;
  QTest::newRow("month-day of four") << "0501" << "0531" << true << QString();
  QTest::newRow("era of six") << "280501" << "280531" << false << QString();
  QTest::newRow("Western of eight") << "20160501" << "20160531" << false << QString();
  // The start text has the letter O where a digit belongs; the end case below ends in a lowercase
  // l.
  QTest::newRow("letters at the start") << "28O501" << "280531" << false << AnalysisMsg::DateStartNotDigits;
  QTest::newRow("letters at the end") << "280501" << "28053l" << false << AnalysisMsg::DateEndNotDigits;
  QTest::newRow("start of nine") << "201605011" << "20160531" << false << AnalysisMsg::DateStartLong;
  QTest::newRow("end of nine") << "20160501" << "201605311" << false << AnalysisMsg::DateEndLong;
  QTest::newRow("reversed passes the dialog") << "280531" << "280501" << false << QString();
}

void TestTables::dateRangeChecks()
{
  QFETCH(QString, start);
  QFETCH(QString, end);
  QFETCH(bool, mdOnly);
  QFETCH(QString, message);
  // An empty return means the range passed.
  QCOMPARE(CheckDateRange(DateRangeTexts{start, end}, mdOnly), message);
}

// Dates without a year compare as month and day; dated carry and monthly total rows stay out.
void TestTables::dateRangeOfMonthAndDay()
{
  AnalysisBook b;
  Com::setFlagAt(b.app.com.ComList, Com::kMdOnly, u'1');
  Com::setFlagAt(b.app.com.ComList, Com::kClosingMode, u'1');
  // The carry row (TKR) and the monthly total (TGK) fall in the range but are kept out. 04.30 and
  // 06.01 lie outside it, so only b and c remain, with balances -200 and -500.
  b.open({QStringLiteral("05.01|||前月繰越|||TKR|20230501|1000"), QStringLiteral("04.30|20|交通費|a||100| |20230430"),
          QStringLiteral("05.02|20|交通費|b||200| |20230502"), QStringLiteral("05.31|20|交通費|c||300| |20230531"),
          QStringLiteral("05.31|||*** 月次計   ***|||TGK|20230531"), QStringLiteral("06.01|20|交通費|d||400| |20230601")});
  b.host.dateRanges.enqueue(DateRangeTexts{QStringLiteral("0501"), QStringLiteral("0531")});
  QVERIFY(ymdSerchClick(b.lg, b.app));
  // The dialog is told that dates have no year.
  QCOMPARE(b.host.dateRangeMdOnly, QList<bool>{true});
  QCOMPARE(Table(b), (QStringList{QStringLiteral("b||200|-200|TKRX"), QStringLiteral("c||300|-500| ")}));
}

void TestTables::dateRangeDialog()
{
  AnalysisBook b(kEraBook, u'1');
  Com::setFlagAt(b.app.com.ComList, Com::kUseWareki, u'1');
  const QStringList before = b.cells();
  // Cancelled: nothing happens.
  QVERIFY(!ymdSerchClick(b.lg, b.app));
  QCOMPARE(b.cells(), before);
  QVERIFY(!HasUndo(b.lg));
  // A refused range keeps the dialog open with its message; the corrected one is taken.
  b.host.dateRanges.enqueue(DateRangeTexts{QStringLiteral("2805"), QStringLiteral("280531")});
  b.host.dateRanges.enqueue(DateRangeTexts{QStringLiteral("280501"), QStringLiteral("280531")});
  QVERIFY(ymdSerchClick(b.lg, b.app));
  QCOMPARE(b.host.texts(), QStringList{AnalysisMsg::DateStartShort6});
  // The dialog is opened twice, each time without month-and-day mode; the first refusal shows
  // DateStartShort6.
  QCOMPARE(b.host.dateRangeMdOnly, (QList<bool>{false, false}));
  // Three May rows plus the grand total.
  QCOMPARE(b.lg.maxl, 4);
  QVERIFY(b.lg.menus.ymdSerch);
}

void TestTables::searchDialog()
{
  AnalysisBook b(kEraBook, u'1');
  // Row 5 is the 新幹線 出張 entry, whose description prefills the search dialog.
  b.lg.lno = 5;
  // Opens with the current row's description, or the grid's selected text; an empty text does nothing.
  b.host.searchTexts.enqueue(QString());
  QVERIFY(!TSerchClick(b.lg, b.app, QString()));
  // nullopt stands for a cancelled dialog; the passed text 出張 is used as the initial text instead
  // of the row's description.
  b.host.searchTexts.enqueue(std::nullopt);
  QVERIFY(!TSerchClick(b.lg, b.app, QStringLiteral("出張")));
  QCOMPARE(b.host.searchInitials, (QStringList{QStringLiteral("新幹線 出張"), QStringLiteral("出張")}));
  QVERIFY(b.host.texts().isEmpty());
  QVERIFY(b.lg.menus.Undo4);
  b.host.searchTexts.enqueue(QStringLiteral("出張"));
  // The one matching row plus the grand total gives maxl 2.
  QVERIFY(TSerchClick(b.lg, b.app, QString()));
  QVERIFY(b.lg.menus.TSerch);
  QCOMPARE(b.lg.maxl, 2);
}

void TestTables::allSubjects_data()
{
  QTest::addColumn<QString>("settings");
  QTest::addColumn<QStringList>("rows"); // "date|code|name|income|expense|sign"
  QTest::addColumn<QString>("title");
  // One row per subject that has amounts, dated at the last date with its sign: 30,000 + 28,000 =
  // 58,000 and 300 + 2,000 = 2,300. 雑収入 has no rows and gets no line.
  QTest::newRow("plain") << ""
                         << QStringList{"28.06.30|10|会費収入|58,000||20160630", "28.06.30|20|交通費||2,300|20160630",
                                        "28.06.30|21|交通費（出張）||15,000|20160630"}
                         << "28年度現金出納帳（科目集計表）";
  // The carry row stays on top; every subject row, the last included, has its sign.
  QTest::newRow("kuriInAll") << "kuriInAll"
                             << QStringList{"28.04.01|||||20160401", "28.06.30|10|会費収入|58,000||20160630",
                                            "28.06.30|20|交通費||2,300|20160630",
                                            "28.06.30|21|交通費（出張）||15,000|20160630"}
                             << "28年度現金出納帳（科目集計表）";
  // With prtTitleMode set, the year is left out of the title built from notes[0].TitleName.
  QTest::newRow("no year in the title") << "prtTitleMode"
                                        << QStringList{"28.06.30|10|会費収入|58,000||20160630",
                                                       "28.06.30|20|交通費||2,300|20160630",
                                                       "28.06.30|21|交通費（出張）||15,000|20160630"}
                                        << "現金出納帳（科目集計表）";
}

void TestTables::allSubjects()
{
  QFETCH(QString, settings);
  QFETCH(QStringList, rows);
  QFETCH(QString, title);
  AnalysisBook b;
  Com::setFlagAt(b.app.com.ComList, Com::kUseWareki, u'1');
  Com::setFlagAt(b.app.com.ComList, Com::kClosingMode, u'1');
  // The flag is written either way, so each data row sets its own title mode.
  Com::setFlagAt(b.app.com.ComList, Com::kPrtTitleMode, settings == QStringLiteral("prtTitleMode") ? u'1' : u'0');
  if (settings == QStringLiteral("kuriInAll")) Com::setFlagAt(b.app.com.ShowList, Com::kKuriInAll, u'1');
  b.app.notes[0].TitleName = QStringLiteral("現金出納帳");
  b.open(kEraBook);
  const QStringList before = b.cells();
  QCOMPARE(kamokuAllTable(b.lg, b.app, kSubjects), AllSubjectsResult::Shown);
  QStringList got;
  for (int r = 1; r < b.lg.maxl; ++r)
    got << QStringList{b.lg.cell(colDate, r), b.lg.cell(colKcode, r), b.lg.cell(colKamoku, r),
                       b.lg.cell(colIncome, r), b.lg.cell(colExpense, r), b.lg.cell(colSign, r)}
               .join(u'|');
  QCOMPARE(got, rows);
  QCOMPARE(b.lg.KamokuText, title);
  // Grand totals of the table: income 58,000, expense 2,300 + 15,000 = 17,300.
  QCOMPARE(b.lg.cell(colIncome, b.lg.maxl), QStringLiteral("58,000"));
  QCOMPARE(b.lg.cell(colExpense, b.lg.maxl), QStringLiteral("17,300"));
  // On the all-subjects table, kamokuAll is on and Undo4 off. Most commands are disabled, and only
  // undo is offered.
  QVERIFY(b.lg.menus.kamokuAll && !b.lg.menus.Undo4);
  const CommandStates e(b.lg, b.app);
  QVERIFY(!e["kamokuAll"] && !e["KamokuSerch"] && !e["KamokuSort"] && !e["ymdSort"] && e["UndoButton"] &&
          !DepositSwitchOffered(b.lg));
  EditUndo1Execute(b.lg, b.app);
  QCOMPARE(b.cells(), before);
}

// A block of three rows or more is summed alone; a smaller one means the whole sheet.
void TestTables::allSubjectsOfASelectedBlock()
{
  AnalysisBook b(kEraBook, u'1');
  Com::setFlagAt(b.app.com.ComList, Com::kUseWareki, u'1');
  // Rows 4 to 6 hold タクシー 2,000, 新幹線 出張 15,000 and 5月分会費 30,000. They are summed alone and dated
  // at the block's last date, 28.05.31.
  b.lg.selection = GridSelection{colDate, 4, colSign, 6};
  QCOMPARE(kamokuAllTable(b.lg, b.app, kSubjects), AllSubjectsResult::Shown);
  QCOMPARE(Table(b), (QStringList{QStringLiteral("|30,000|||"), QStringLiteral("||2,000||"),
                                  QStringLiteral("||15,000||")}));
  QCOMPARE(b.lg.cell(colDate, 1), QStringLiteral("28.05.31"));
  EditUndo1Execute(b.lg, b.app);
  // A two-row selection is below the three-row minimum, so the whole sheet is summed again and
  // income is 58,000.
  b.lg.selection = GridSelection{colDate, 4, colSign, 5};
  QCOMPARE(kamokuAllTable(b.lg, b.app, kSubjects), AllSubjectsResult::Shown);
  QCOMPARE(b.lg.cell(colIncome, b.lg.maxl), QStringLiteral("58,000"));
}

// Two list entries of one name are one subject: the first gives the code, its rows count once,
// and the table's grand totals are the ledger's.
void TestTables::allSubjectsCountsASharedNameOnce()
{
  AnalysisBook b({QStringLiteral("2026.04.01|||前年度繰越|||NKR|20260401|1000"),
                  QStringLiteral("2026.04.05|20|交通費|バス||100| |20260405"),
                  QStringLiteral("2026.04.10|10|会費収入|4月分|500|| |20260410")});
  const QString ledgerIncome = b.lg.cell(colIncome, b.lg.maxl);
  const QString ledgerExpense = b.lg.cell(colExpense, b.lg.maxl);
  // The third entry repeats 交通費 under code 25; the first entry's code, 20, is the one used.
  const QList<ListEntry> list =
      Subjects({QStringLiteral("10|会費収入|5"), QStringLiteral("20|交通費|9"), QStringLiteral("25|交通費|0")});
  QCOMPARE(kamokuAllTable(b.lg, b.app, list), AllSubjectsResult::Shown);
  QCOMPARE(b.column(colKcode), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
  QCOMPARE(b.column(colKamoku), (QStringList{QStringLiteral("会費収入"), QStringLiteral("交通費")}));
  QCOMPARE(b.lg.cell(colIncome, b.lg.maxl), ledgerIncome);
  QCOMPARE(b.lg.cell(colExpense, b.lg.maxl), ledgerExpense);
  // The expense of 100 proves バス was counted once, not once per matching list entry.
  QCOMPARE(ledgerExpense, QStringLiteral("100"));
}

void TestTables::allSubjectsStopsOnUnknownSubject()
{
  AnalysisBook b(kEraBook, u'1');
  const QStringList before = b.cells();
  const QList<ListEntry> short2 = Subjects({QStringLiteral("10|会費収入|0"), QStringLiteral("20|交通費|0")});
  // Row 5's subject is missing from the two-entry list. The host shows the row message and then
  // SubjectsWrongStop, and the sheet is unchanged.
  QCOMPARE(kamokuAllTable(b.lg, b.app, short2), AllSubjectsResult::Refused);
  QCOMPARE(b.host.texts(), (QStringList{QStringLiteral("5行目の交通費（出張）は科目リストにありません。"),
                                        AnalysisMsg::SubjectsWrongStop}));
  QCOMPARE(b.cells(), before);
  QVERIFY(b.lg.menus.Undo4);

  // Amounts that cancel out give no row; income 100 and expense 100 give one.
  AnalysisBook zero({QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|1000"),
                     QStringLiteral("2023.04.02|30|雑収入|返金|100|| |20230402"),
                     QStringLiteral("2023.04.03|30|雑収入|返金取消||100| |20230403"),
                     QStringLiteral("2023.04.04|21|交通費（出張）|記入のみ||| |20230404")});
  // 雑収入 nets to zero but still gets a row; 記入のみ has no amounts and gets none, so one row plus the
  // total gives maxl 2.
  QCOMPARE(kamokuAllTable(zero.lg, zero.app, kSubjects), AllSubjectsResult::Shown);
  QCOMPARE(zero.lg.maxl, 2);
  QCOMPARE(zero.lg.cell(colKamoku, 1), QStringLiteral("雑収入"));
  QCOMPARE(zero.lg.cell(colDate, 1), QStringLiteral("2023.04.30"));
  // Nothing with an amount: the sheet stays, silently.
  AnalysisBook none({QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|1000"),
                     QStringLiteral("2023.04.04|21|交通費（出張）|記入のみ||| |20230404")});
  const QStringList noneBefore = none.cells();
  // With no amounts at all, NoAmounts is returned, no message is shown and Undo4 stays on.
  QCOMPARE(kamokuAllTable(none.lg, none.app, kSubjects), AllSubjectsResult::NoAmounts);
  QCOMPARE(none.cells(), noneBefore);
  QVERIFY(none.host.texts().isEmpty());
  QVERIFY(none.lg.menus.Undo4);
}

void TestTables::pickOrderByUse()
{
  QList<ListEntry> byUse = kSubjects;
  // By use, the highest count comes first: 交通費 (9), then 会費収入 (1), then the two entries of count 0
  // in file order.
  OrderPickRows(byUse, true);
  QCOMPARE(byUse.value(0)[lfName], QStringLiteral("交通費"));
  // Equal counts keep the file's order.
  QCOMPARE(byUse.value(2)[lfName], QStringLiteral("交通費（出張）"));
  QCOMPARE(byUse.value(3)[lfName], QStringLiteral("雑収入"));
  QList<ListEntry> fileOrder = byUse;
  // Ordering by file order restores the list exactly as kSubjects.
  OrderPickRows(fileOrder, false);
  QCOMPARE(fileOrder, kSubjects);
  AnalysisBook b(kEraBook, u'1');
  QCOMPARE(kamokuAllTable(b.lg, b.app, byUse), AllSubjectsResult::Shown);
  // The table's rows follow the pick list's order, so 交通費 comes first.
  QCOMPARE(b.lg.cell(colKamoku, 1), QStringLiteral("交通費"));
}

void TestTables::tablesAreViews()
{
  AnalysisBook b(kEraBook, u'1');
  // The path lies in a folder that the test later checks was never created, so any write would
  // show.
  b.app.com.PathName = QStringLiteral("/tmp/penmoor-never-written/book.csv");
  QVERIFY(KamokuSerchTable(b.lg, b.app, QStringLiteral("交通費")));
  // No second table, no sort until 元に戻す.
  const QStringList table = b.cells();
  // While a table is shown, a second table or an all-subjects sum is refused and the sheet is
  // unchanged.
  QVERIFY(!TekiyouSerchTable(b.lg, b.app, QStringLiteral("出張")));
  QCOMPARE(kamokuAllTable(b.lg, b.app, kSubjects), AllSubjectsResult::Refused);
  QCOMPARE(b.cells(), table);
  b.host.shown.clear();
  FileSave1Execute(b.lg, b.app, FileSave1Sender::FileSave1);
  QCOMPARE(b.host.texts(), QStringList{CommonMsg::TableCannotOverwrite});
  // The save-as name differs from the book's name only in letter case, and the save is refused
  // with AggregatedSameName.
  b.host.fileNames.enqueue(QStringLiteral("/tmp/penmoor-never-written/BOOK.CSV"));
  FileSave1Execute(b.lg, b.app, FileSave1Sender::FileSaveAs1);
  QCOMPARE(b.host.texts().last(), LedgerFileMsg::AggregatedSameName);
  QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/penmoor-never-written")));
}

void TestTables::recomputingATableChangesNothing_data()
{
  QTest::addColumn<QString>("kind");
  QTest::newRow("subject") << "Kamoku";
  QTest::newRow("description") << "Tekiyou";
  QTest::newRow("search") << "Search";
  QTest::newRow("date range") << "Ymd";
  QTest::newRow("all subjects") << "All";
}

// A save recomputes the table before it writes it: the figures must stay what the screen showed.
void TestTables::recomputingATableChangesNothing()
{
  QFETCH(QString, kind);
  AnalysisBook b(kEraBook, u'1');
  Com::setFlagAt(b.app.com.ComList, Com::kUseWareki, u'1');
  if (kind == QStringLiteral("Kamoku")) QVERIFY(KamokuSerchTable(b.lg, b.app, QStringLiteral("交通費")));
  if (kind == QStringLiteral("Tekiyou")) QVERIFY(TekiyouSerchTable(b.lg, b.app, QStringLiteral("分会費")));
  if (kind == QStringLiteral("Search")) QVERIFY(TSerchTable(b.lg, b.app, QStringLiteral("出張")));
  if (kind == QStringLiteral("Ymd")) QVERIFY(ymdSerchTable(b.lg, b.app, DateRangeTexts{QStringLiteral("280501"), QStringLiteral("280531")}));
  if (kind == QStringLiteral("All")) QCOMPARE(kamokuAllTable(b.lg, b.app, kSubjects), AllSubjectsResult::Shown);
  const QStringList once = b.cells();
  // ReCalc returns false, and running it twice leaves the table's cells exactly as first computed.
  QCOMPARE(ReCalc(b.lg, b.app), false);
  QCOMPARE(b.cells(), once);
  QCOMPARE(ReCalc(b.lg, b.app), false);
  QCOMPARE(b.cells(), once);
}

void TestTables::tableOfLargestSize()
{
  QStringList rows{QStringLiteral("2023.04.01|||前年度繰越|||NKR|20230401|1000")};
  // kMaxLedgerRows - 2 entries of expense 1, plus the carry row and the grand total, fill the
  // sheet to kMaxLedgerRows.
  for (int i = 2; i < kMaxLedgerRows; ++i) rows << QStringLiteral("2023.04.02|20|交通費|バス||1| |20230402");
  AnalysisBook b(rows);
  QCOMPARE(b.lg.maxl, kMaxLedgerRows);
  QVERIFY(TSerchTable(b.lg, b.app, QStringLiteral("バス")));
  // The search drops the carry row, so one row fewer. The expense total of 9,997 is one per found
  // row, so kMaxLedgerRows here is 9,999.
  QCOMPARE(b.lg.maxl, kMaxLedgerRows - 1);
  QCOMPARE(b.lg.cell(colExpense, b.lg.maxl), QStringLiteral("9,997"));
  EditUndo1Execute(b.lg, b.app);
  QCOMPARE(b.lg.maxl, kMaxLedgerRows);
  QVERIFY(KamokuSerchTable(b.lg, b.app, QStringLiteral("交通費")));
  QCOMPARE(b.lg.maxl, kMaxLedgerRows - 1);
  EditUndo1Execute(b.lg, b.app);
  QCOMPARE(kamokuAllTable(b.lg, b.app, kSubjects), AllSubjectsResult::Shown);
  // The one subject row plus the grand total gives maxl 2.
  QCOMPARE(b.lg.maxl, 2);
  QVERIFY(b.host.texts().isEmpty());
}

void TestTables::tableOfASubjectViewUndoesToTheLedger()
{
  AnalysisBook b(kEraBook, u'1');
  const QStringList ledger = b.cells();
  KamokuSortClick(b.lg, b.app);
  QVERIFY(b.lg.menus.KamokuSort);
  QVERIFY(CommandStates(b.lg, b.app)["TSerch"]); // the tables stay offered on a subject view
  QVERIFY(TSerchTable(b.lg, b.app, QStringLiteral("会費")));
  // 会費 matches both fee rows of the subject view, plus the grand total.
  QCOMPARE(b.lg.maxl, 3);
  EditUndo1Execute(b.lg, b.app);
  // Undo from a table taken on a subject view returns to the ledger, not to the view, and
  // KamokuSort is cleared.
  QCOMPARE(b.cells(), ledger);
  QVERIFY(!b.lg.menus.KamokuSort && b.lg.menus.Undo3 && b.lg.menus.Undo4);
}

QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"
