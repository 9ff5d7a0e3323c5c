/*
 * These tests drive RunReplace and the three replace commands over small books built by
 * AnalysisBook, whose host answers each question from a queue and records what it showed. The
 * cases cover how the answer at each find steers the run, letter case versus character width, and
 * starting from the cursor row or from the top. They also cover the all-columns scope, the
 * recomputed balances and totals and their single undo, the refusals for not-found and unencodable
 * replacements, and the search and replacement histories kept in the data folder.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "analysis/analysis_messages.h"
#include "analysis/replace.h"
#include "analysis/searchhistory.h"
#include "analysis/searchhistory_messages.h"
#include "analysis_sheet.h"
#include "common/codec.h"
#include "filebytes.h"

namespace {

// Subjects and descriptions of ten rows; row r holds "r" somewhere in neither.
QStringList TenRows()
{
  QStringList rows;
  for (int r = 1; r <= 10; ++r)
    rows << QStringLiteral("2023.04.%1|20|交通費|バス代 abc|%2||  |202304%1").arg(r, 2, 10, QChar(u'0')).arg(r * 100);
  return rows;
}

} // namespace

class TestReplace : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void answersAtEachFind_data();
  void answersAtEachFind();
  void letterCaseAndWidth();
  void fromTheCursorRow();
  void allColumns();
  void replacedAmountsAreRecomputedAndUndone_data();
  void replacedAmountsAreRecomputedAndUndone();
  void nothingFound();
  void refusedReplacement();
  void dialogAndHistories();
  void unreadableHistory();
};

void TestReplace::answersAtEachFind_data()
{
  // Each row lists the queued answers, the 1-based ordinals of the finds expected to be replaced
  // (not grid rows), and the number of questions expected.
  QTest::addColumn<QList<int>>("answers");
  QTest::addColumn<QList<int>>("replacedRows");
  QTest::addColumn<int>("questions");
  // The finds are rows 1, 2, 3 and 5. Yes at the first and third find replaces rows 1 and 3, and
  // all four questions are asked.
  QTest::newRow("yes, no, yes, no") << QList<int>{mrYes, mrNo, mrYes, mrNo} << QList<int>{1, 3} << 4;
  QTest::newRow("no, then cancel") << QList<int>{mrNo, mrCancel} << QList<int>{} << 2;
  // All at the first find replaces every remaining find without asking again, so only one question
  // is shown.
  QTest::newRow("all at the first find") << QList<int>{mrAll} << QList<int>{1, 2, 3, 4} << 1;
  // Here All comes at the third find, so the third and fourth finds are replaced along with the
  // first.
  QTest::newRow("yes, then all") << QList<int>{mrYes, mrNo, mrAll} << QList<int>{1, 3, 4} << 3;
}

void TestReplace::answersAtEachFind()
{
  QFETCH(QList<int>, answers);
  QFETCH(QList<int>, replacedRows);
  QFETCH(int, questions);
  AnalysisBook b({QStringLiteral("2023.04.01|20|交通費|a|1|| |20230401"),
                  QStringLiteral("2023.04.02|20|交通費|b|1|| |20230402"),
                  QStringLiteral("2023.04.03|20|旅費交通費|c|1|| |20230403"),
                  QStringLiteral("2023.04.04|10|会費|d|1|| |20230404"),
                  QStringLiteral("2023.04.05|20|交通費|e|1|| |20230405")});
  // With the last argument false, the search starts at the cursor row, which here is the top data
  // row.
  b.lg.lno = 1;
  for (int a : answers) b.host.answers.enqueue(a);
  const ReplaceOutcome out =
      RunReplace(b.lg, b.app, ReplaceScope::Kamoku, QStringLiteral("交通費"), QStringLiteral("旅費"), false);
  QCOMPARE(b.host.shown.size(), questions);
  for (const ShownMessage& m : b.host.shown) {
    QCOMPARE(m.text, AnalysisMsg::ReplaceQuestion);
    QCOMPARE(m.buttons, int(mbYesNoCancelAll));
  }
  const QList<int> finds{1, 2, 3, 5}; // rows whose subject holds the text
  for (int i = 0; i < finds.size(); ++i) {
    const int r = finds.at(i);
    const bool replaced = replacedRows.contains(i + 1);
    // Row 3 holds 交通費 inside 旅費交通費, so only that part is swapped, giving 旅費旅費.
    QCOMPARE(b.lg.cell(colKamoku, r), replaced ? (r == 3 ? QStringLiteral("旅費旅費") : QStringLiteral("旅費"))
                                               : (r == 3 ? QStringLiteral("旅費交通費") : QStringLiteral("交通費")));
  }
  QCOMPARE(b.lg.cell(colKamoku, 4), QStringLiteral("会費"));
  // replaced counts the finds actually changed, not the finds shown.
  QCOMPARE(out.replaced, int(replacedRows.size()));
  // Any find sets the unsaved-changes flag, whatever the answers were.
  QVERIFY(b.lg.SaveOn);
  // The highlighted find is cleared once the run ends.
  QCOMPARE(b.lg.shRow, 0);
}

void TestReplace::letterCaseAndWidth()
{
  AnalysisBook b({QStringLiteral("2023.04.01|||abc and ABC|1|| |20230401"),
                  QStringLiteral("2023.04.02|||ａｂｃ only|1|| |20230402")});
  b.host.answers.enqueue(mrYes);
  const ReplaceOutcome out =
      RunReplace(b.lg, b.app, ReplaceScope::Tekiyou, QStringLiteral("abc"), QStringLiteral("x"), true);
  // A find is one cell: abc and ABC in the same cell cost one question and are both replaced. The
  // full-width ａｂｃ in row 2 does not match.
  QCOMPARE(out.finds, 1);
  QCOMPARE(b.lg.cell(colTekiyou, 1), QStringLiteral("x and x"));
  QCOMPARE(b.lg.cell(colTekiyou, 2), QStringLiteral("ａｂｃ only"));
  // An empty replacement deletes the found text.
  b.host.answers.enqueue(mrYes);
  RunReplace(b.lg, b.app, ReplaceScope::Tekiyou, QStringLiteral(" and "), QString(), true);
  // Removing " and " from "x and x" leaves "xx".
  QCOMPARE(b.lg.cell(colTekiyou, 1), QStringLiteral("xx"));
}

void TestReplace::fromTheCursorRow()
{
  AnalysisBook b(TenRows());
  b.lg.lno = 10;
  b.host.answers.enqueue(mrAll);
  const ReplaceOutcome out =
      RunReplace(b.lg, b.app, ReplaceScope::Tekiyou, QStringLiteral("バス"), QStringLiteral("電車"), false);
  QCOMPARE(out.finds, 1);
  QCOMPARE(b.lg.cell(colTekiyou, 9), QStringLiteral("バス代 abc"));
  QCOMPARE(b.lg.cell(colTekiyou, 10), QStringLiteral("電車代 abc"));
  // From the top of the note: every row.
  b.host.answers.enqueue(mrAll);
  // From the top, rows 1 to 9 still hold バス, which gives nine finds.
  QCOMPARE(RunReplace(b.lg, b.app, ReplaceScope::Tekiyou, QStringLiteral("バス"), QStringLiteral("電車"), true).finds, 9);
}

void TestReplace::allColumns()
{
  AnalysisBook b({QStringLiteral("2023.04.01|10|会費|会費 1|1,000|| |20230401")});
  // Every column but the number: date, sign, amounts.
  for (int i = 0; i < 20; ++i) b.host.answers.enqueue(mrYes);
  RunReplace(b.lg, b.app, ReplaceScope::All, QStringLiteral("1"), QStringLiteral("2"), true);
  QCOMPARE(b.lg.cell(colDate, 1), QStringLiteral("2023.04.02"));
  QCOMPARE(b.lg.cell(colKcode, 1), QStringLiteral("20"));
  QCOMPARE(b.lg.cell(colTekiyou, 1), QStringLiteral("会費 2"));
  QCOMPARE(b.lg.cell(colIncome, 1), QStringLiteral("2,000"));
  QCOMPARE(b.lg.cell(colSign, 1), QStringLiteral("20230402"));
  QCOMPARE(b.lg.cell(colNo, 1), QStringLiteral("1"));
  QCOMPARE(b.lg.cell(colBalance, 1), QStringLiteral("2,000")); // its own text held a 1 as well
  QCOMPARE(b.lg.cell(colIncome, 2), QStringLiteral("2,000"));   // the grand total row
  // One question per cell, row by row, column by column: row 1's six cells, two of the total row.
  QCOMPARE(b.host.shown.size(), 8);
  // Cancel ends the whole command.
  AnalysisBook c({QStringLiteral("2023.04.01|10|会費|会費 1|1,000|| |20230401")});
  c.host.answers.enqueue(mrCancel);
  RunReplace(c.lg, c.app, ReplaceScope::All, QStringLiteral("1"), QStringLiteral("2"), true);
  // Cancel at the first question stops before any change, and both highlight coordinates go back
  // to 0.
  QCOMPARE(c.host.shown.size(), 1);
  QCOMPARE(c.lg.cell(colDate, 1), QStringLiteral("2023.04.01"));
  QCOMPARE(c.lg.shRow, 0);
  QCOMPARE(c.lg.shCol, 0);
}

void TestReplace::replacedAmountsAreRecomputedAndUndone_data()
{
  QTest::addColumn<int>("scope");
  QTest::addColumn<QString>("search");
  QTest::addColumn<QString>("replacement");
  // Rows 1 to 5 are the opening balance, the two expenses, the subtotal row and the grand total
  // row.
  QTest::addColumn<QStringList>("balances"); // rows 1 to maxl after the replace
  QTest::addColumn<QString>("totalExpense");
  QTest::newRow("an expense") << int(ReplaceScope::All) << "4,321" << "4,999"
                              << QStringList{"10,000", "5,001", "4,901", "4,901", "4,901"} << "5,099";
  QTest::newRow("the opening balance") << int(ReplaceScope::All) << "10,000" << "20,000"
                                       << QStringList{"20,000", "15,679", "15,579", "15,579", "15,579"} << "4,421";
  // A replace in a description changes no figure; 元に戻す still takes it back.
  QTest::newRow("a description only") << int(ReplaceScope::Tekiyou) << "文具" << "用紙"
                                      << QStringList{"10,000", "5,679", "5,579", "5,579", "5,579"} << "4,421";
}

// The balances, the subtotal and the grand total follow a replaced amount, and one 元に戻す takes
// the whole run back.
void TestReplace::replacedAmountsAreRecomputedAndUndone()
{
  QFETCH(int, scope);
  QFETCH(QString, search);
  QFETCH(QString, replacement);
  QFETCH(QStringList, balances);
  QFETCH(QString, totalExpense);
  AnalysisBook b({QStringLiteral("2026.04.01|||前年度繰越|||NKR|20260401|10000"),
                  QStringLiteral("2026.04.02|9|消耗品費|文具||4,321| |20260402"),
                  QStringLiteral("2026.04.03|9|消耗品費|文具||100| |20260403"),
                  QStringLiteral("|||*** 小計 ***|||SK|")});
  const QStringList before = b.cells();
  // Row 4 is the subtotal row, whose expense is 4,321 + 100 before the replace.
  QCOMPARE(b.lg.cell(colExpense, 4), QStringLiteral("4,421"));
  b.host.answers.enqueue(mrAll);
  RunReplace(b.lg, b.app, ReplaceScope(scope), search, replacement, true);
  QStringList got;
  for (int r = 1; r <= b.lg.maxl; ++r) got << b.lg.cell(colBalance, r);
  QCOMPARE(got, balances);
  QCOMPARE(b.lg.cell(colExpense, 4), totalExpense);           // the subtotal row
  QCOMPARE(b.lg.cell(colExpense, b.lg.maxl), totalExpense);   // the grand total row
  QCOMPARE(b.lg.totals.expense, totalExpense);                // the strip below the grid
  // An undo is recorded even when only a description changed.
  QVERIFY(HasUndo(b.lg));
  EditUndo1Execute(b.lg, b.app);
  QCOMPARE(b.cells(), before);
}

void TestReplace::nothingFound()
{
  AnalysisBook b(TenRows());
  b.host.answers.enqueue(mrYes);
  // The rerun finding nothing shows that the first run turned all ten subjects into 旅費.
  QCOMPARE(RunReplace(b.lg, b.app, ReplaceScope::Kamoku, QStringLiteral("交通費"), QStringLiteral("旅費"), true).finds, 10);
  b.lg.SaveOn = false;
  b.host.shown.clear();
  const QStringList before = b.cells();
  // A second search that finds nothing says so, though the first found something.
  QCOMPARE(RunReplace(b.lg, b.app, ReplaceScope::Kamoku, QStringLiteral("交通費"), QStringLiteral("旅費"), true).finds, 0);
  QCOMPARE(b.host.texts(), QStringList{AnalysisMsg::NotFound});
  QCOMPARE(b.cells(), before);
  QVERIFY(!b.lg.SaveOn);
}

void TestReplace::refusedReplacement()
{
  AnalysisBook b(TenRows());
  const QStringList before = b.cells();
  const QString unheld = QStringLiteral("バス\U0001F68C");
  // The replacement is refused with ReplacementNotShiftJis before any search, so no cell and no
  // save flag change.
  RunReplace(b.lg, b.app, ReplaceScope::Tekiyou, QStringLiteral("バス"), unheld, true);
  QCOMPARE(b.host.texts(), QStringList{AnalysisMsg::ReplacementNotShiftJis.arg(unheld)});
  QCOMPARE(b.cells(), before);
  QVERIFY(!b.lg.SaveOn);
  // The dialog refuses it too and stays open; so it does an empty search text.
  ReplaceDialogData d;
  d.search = QStringLiteral("バス");
  d.replacement = unheld;
  // CheckReplaceTexts returns the message that the dialog shows while it stays open.
  QCOMPARE(CheckReplaceTexts(d), AnalysisMsg::ReplacementNotShiftJis.arg(unheld));
  d.search.clear();
  d.replacement = QStringLiteral("電車");
  QCOMPARE(CheckReplaceTexts(d), AnalysisMsg::SearchTextEmpty);
}

void TestReplace::dialogAndHistories()
{
  QTemporaryDir dir;
  AnalysisBook b(TenRows());
  b.app.dataFolder = dir.path();
  QStringList searches;
  for (int i = 1; i <= 30; ++i) searches << QStringLiteral("語%1").arg(i);
  // The fifth entry is a text that will be searched, so its move to the front can be checked.
  searches[4] = QStringLiteral("交通費");
  QVERIFY(WriteTextLines(HistoryPath(dir.path(), HistoryKind::Search), searches).ok);
  QVERIFY(WriteTextLines(HistoryPath(dir.path(), HistoryKind::Replace), {QStringLiteral("旅費")}).ok);

  // An empty search text keeps the dialog open with its message; then the texts are taken.
  b.host.replaceAnswers.enqueue(ScriptedHost::ReplaceAnswer{QString(), QStringLiteral("旅費"), true});
  b.host.replaceAnswers.enqueue(ScriptedHost::ReplaceAnswer{QStringLiteral("交通費"), QString(), true});
  b.host.answers.enqueue(mrNo); // the first find only: then cancel
  b.host.answers.enqueue(mrCancel);
  // With no grid text, the dialog opens with the first entry of each history: 語1 and 旅費.
  KamokuRepClick(b.lg, b.app, QString());
  // The refused first answer re-asks within the same opening, so only one opening is recorded.
  QCOMPARE(b.host.replaceOpened.size(), 1);
  const ReplaceDialogData& opened = b.host.replaceOpened.first();
  QCOMPARE(opened.caption, QStringLiteral("科目の検索・置換"));
  QCOMPARE(opened.searchHistory, searches);
  QCOMPARE(opened.search, QStringLiteral("語1"));
  QCOMPARE(opened.replacement, QStringLiteral("旅費"));
  QCOMPARE(b.host.texts().value(0), AnalysisMsg::SearchTextEmpty);
  // 交通費 moves from the fifth place to the first; the empty replacement is not kept.
  QStringList lines;
  QVERIFY(ReadTextLines(HistoryPath(dir.path(), HistoryKind::Search), &lines).ok);
  QStringList moved = searches;
  // The searched text moves to the front and the entries before it shift down by one, so the
  // history length is unchanged.
  moved.move(4, 0);
  QCOMPARE(lines, moved);
  QVERIFY(ReadTextLines(HistoryPath(dir.path(), HistoryKind::Replace), &lines).ok);
  QCOMPARE(lines, QStringList{QStringLiteral("旅費")});

  // A new text pushes the 30th out; the grid's selected text opens as the search text.
  b.host.replaceAnswers.enqueue(ScriptedHost::ReplaceAnswer{QStringLiteral("新しい語"), QStringLiteral("電車"), true});
  // The grid's selected text passed here becomes the dialog's opening search text in place of the
  // history's first entry.
  TekiyouRepClick(b.lg, b.app, QStringLiteral("バス"));
  QCOMPARE(b.host.replaceOpened.last().caption, QStringLiteral("摘要の検索・置換"));
  QCOMPARE(b.host.replaceOpened.last().search, QStringLiteral("バス"));
  QVERIFY(ReadTextLines(HistoryPath(dir.path(), HistoryKind::Search), &lines).ok);
  QCOMPARE(lines.size(), kHistoryMax);
  QCOMPARE(lines.first(), QStringLiteral("新しい語"));
  // The last entry of the full history, 語30, is the one pushed out.
  QVERIFY(!lines.contains(moved.last()));
  QVERIFY(ReadTextLines(HistoryPath(dir.path(), HistoryKind::Replace), &lines).ok);
  QCOMPARE(lines, (QStringList{QStringLiteral("電車"), QStringLiteral("旅費")}));

  // Cancelled: nothing searched, nothing written.
  const QByteArray kept = ReadFileBytes(HistoryPath(dir.path(), HistoryKind::Search));
  const QStringList before = b.cells();
  // An empty answer cancels the dialog.
  b.host.replaceAnswers.enqueue(std::nullopt);
  AllReplaceClick(b.lg, b.app, QString());
  QCOMPARE(b.host.replaceOpened.last().caption, QStringLiteral("全ての検索・置換"));
  QCOMPARE(b.cells(), before);
  QCOMPARE(ReadFileBytes(HistoryPath(dir.path(), HistoryKind::Search)), kept);
}

void TestReplace::unreadableHistory()
{
  QTemporaryDir dir;
  AnalysisBook b(TenRows());
  b.app.dataFolder = dir.path();
  QVERIFY(WriteFileBytes(HistoryPath(dir.path(), HistoryKind::Search), QByteArray("\x82\r\n")));
  b.host.replaceAnswers.enqueue(ScriptedHost::ReplaceAnswer{QStringLiteral("バス"), QStringLiteral("電車"), true});
  b.host.answers.enqueue(mrAll);
  TekiyouRepClick(b.lg, b.app, QString());
  QVERIFY(b.host.texts().value(0).startsWith(SearchHistoryMsg::SearchReadError));
  // The dialog still opens, with an empty search history.
  QVERIFY(b.host.replaceOpened.first().searchHistory.isEmpty());
  QStringList lines;
  QVERIFY(ReadTextLines(HistoryPath(dir.path(), HistoryKind::Search), &lines).ok);
  // After a successful run, the unreadable file is replaced by a history holding only the new
  // text.
  QCOMPARE(lines, QStringList{QStringLiteral("バス")});
  QCOMPARE(b.lg.cell(colTekiyou, 1), QStringLiteral("電車代 abc"));
}

QTEST_GUILESS_MAIN(TestReplace)
#include "tst_replace.moc"
