/*
 * Builds the tables of the データ menu. One kind copies the rows that match a subject, a description
 * text, a search text or a date range up to the top of the sheet. The other replaces the rows with
 * one row per listed subject, giving its income and expense sums. A command checks lg.menus.Undo4,
 * takes the undo snapshot, rewrites the sheet in place, runs ReCalc and sets the title.
 * CheckTableItem then marks the menu item and clears Undo4, which makes every table command here
 * refuse. The joined forms read deposit books first and go back to the ledger through undo when no
 * table results.
 */
#include "analysis/tables.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "analysis/analysis_messages.h"
#include "analysis/sorting.h"
#include "common/messages.h"
#include "settings/systemfiles.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "settings/bankaccounts.h"
#include "settings/ledgertypes.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"
#include "lists/picklist.h"

namespace {

// CheckDateRange refuses a start or end text with more digits than this.
constexpr int kLongestDateRangeText = 8; // yyyymmdd

// An empty text counts as all digits; CheckDateRange refuses empty texts before it asks.
bool AllDigits(const QString& s)
{
  for (QChar c : s)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Clearing Undo4 makes every table command in this file refuse while it stays false.
void CheckTableItem(Ledger& lg, TableKind kind)
{
  LedgerMenus& m = lg.menus;
  switch (kind) {
  case TableKind::Kamoku: m.KamokuSerch = true; break;
  case TableKind::Tekiyou: m.TekiyouSerch = true; break;
  case TableKind::Ymd: m.ymdSerch = true; break;
  case TableKind::Search: m.TSerch = true; break;
  case TableKind::All: m.kamokuAll = true; break;
  }
  m.Undo4 = false;
  lg.sortData = true;
}

// Pads with a leading zero to two digits; a value of 100 or more keeps all its digits.
QString TwoDigits(int v)
{
  QString s = QString::number(v);
  if (s.size() == 1) s.prepend(u'0');
  return s;
}

// The last day of a sign's month in the sheet's date form, and its sign.
bool MonthEnd(const QString& sign, const Com& com, QString* date, QString* monthEndSign)
{
  // The sign must begin with four year digits and two month digits; any day digits are never read.
  if (sign.size() < 6) return false;
  bool okY = false;
  bool okM = false;
  const int y = sign.left(4).toInt(&okY);
  const int m = sign.mid(4, 2).toInt(&okM);
  if (!okY || !okM || m < 1 || m > 12) return false;
  // The last day comes from daysInMonth of the month's first day, so the result is the month end
  // whatever day the sign held; February of a leap year gives day 29.
  const QDate d(y, m, QDate(y, m, 1).daysInMonth());
  if (!d.isValid()) return false;
  *monthEndSign = d.toString(QStringLiteral("yyyyMMdd"));
  const QString md = d.toString(QStringLiteral("MM.dd"));
  if (com.mdOnly() == u'1') *date = md;
  else if (com.useWareki() == u'1') {
    // The era base depends on whether the month end lies before com.jpToday; the two-digit year is
    // the Western year minus that base.
    const int base = monthEndSign->toLongLong() < com.jpToday ? 1988 : CurrentEraBase(com);
    *date = TwoDigits(y - base) + u'.' + md;
  } else {
    *date = QString::number(y) + u'.' + md;
  }
  return true;
}

// The snapshot before a table. A table made from a subject view keeps the snapshot the sort took,
// so that 元に戻す goes back to the ledger itself and never leaves the view to pass for it.
void SnapshotForTable(Ledger& lg, const SystemFiles& sys)
{
  // A subject view that holds no snapshot (HasUndo false) still takes one here.
  if (!lg.menus.KamokuSort || !HasUndo(lg)) SaveUndo(lg, sys, 1);
}

// The common end of a filter table: its rows in place, the recomputation, the title.
bool ShowFilterTable(Ledger& lg, SystemFiles& sys, TableKind kind, const QList<int>& rows, const QString& notFound)
{
  SnapshotForTable(lg, sys);
  // ReCalc does nothing with the cursor on the total row, so the cursor is put on row 1 first.
  lg.lno = 1;
  if (rows.isEmpty()) {
    sys.host.ShowMsg(notFound, mkInfo, mbOK, mdOk);
    return false;
  }
  PutTableRows(lg, rows, kind);
  // In a subject table with zanInKamoku set to '1', row 1's mark is emptied before the
  // recomputation.
  if (kind == TableKind::Kamoku && sys.com.zanInKamoku() == u'1') lg.cell(colMark, 1).clear();
  // Row 1 of a date table gets a balance of its own income minus expense, in place of the balance
  // it had in the ledger.
  if (kind == TableKind::Ymd) {
    Amount b = lg.amountAt(colIncome, 1);
    b.sub(lg.amountAt(colExpense, 1));
    lg.setAmountAt(colBalance, 1, b);
  }
  ReCalc(lg, sys);
  // The title keeps its text and gains the kind's suffix.
  lg.KamokuText += TableSuffix(kind);
  EnforceRow1Mark(lg, sys.com);
  return true;
}

bool RefusedOnDepositBook(const Ledger& lg, Host& host)
{
  if (!lg.isDeposit()) return false;
  host.ShowMsg(CommonMsg::UseCashBookInstead, mkInfo, mbOK, mdOk);
  return true;
}

} // namespace

QString TableSuffix(TableKind kind)
{
  switch (kind) {
  case TableKind::Kamoku: return AnalysisMsg::SuffixKamoku;
  case TableKind::Tekiyou: return AnalysisMsg::SuffixTekiyou;
  case TableKind::Ymd: return AnalysisMsg::SuffixYmd;
  case TableKind::Search: return AnalysisMsg::SuffixSearch;
  case TableKind::All: return AnalysisMsg::SuffixAll;
  }
  // Reached only with a value outside the enumeration.
  return {};
}

QList<int> SubjectRows(const Ledger& lg, const QString& name)
{
  QList<int> rows;
  // Rows 1 to maxl, so the total row is tested too; the name must match exactly, where
  // DescriptionRows tests containment.
  for (int r = 1; r <= lg.maxl && r < lg.sheet.rowCount(); ++r)
    if (lg.cell(colKamoku, r) == name) rows.append(r);
  return rows;
}

QList<int> DescriptionRows(const Ledger& lg, const QString& text)
{
  QList<int> rows;
  for (int r = 1; r <= lg.maxl && r < lg.sheet.rowCount(); ++r)
    if (lg.cell(colTekiyou, r).contains(text)) rows.append(r);
  return rows;
}

QList<int> SearchRows(const Ledger& lg, const QString& text)
{
  QList<int> rows;
  // Unlike DescriptionRows, this stops before row maxl, so the total row is never a find.
  for (int r = 1; r < lg.maxl && r < lg.sheet.rowCount(); ++r)
    if (lg.cell(colTekiyou, r).contains(text)) rows.append(r);
  return rows;
}

qint64 DateNumber(const QString& date)
{
  // Dots are removed and the rest is read as a whole number; text that is not a number, empty text
  // included, gives 0. Example: "12.05" becomes 1205.
  QString digits = date;
  digits.remove(u'.');
  bool ok = false;
  const qint64 v = digits.toLongLong(&ok);
  return ok ? v : 0;
}

namespace {

// Rows 1 to maxl without an N or T mark (carry, period and grand total rows) whose `col`, read as
// a whole number, lies within.
QList<int> RowsWithin(const Ledger& lg, int col, qint64 start, qint64 end)
{
  QList<int> rows;
  // Rows marked N or T are skipped before their date is read. A row whose date reads as 0 is kept
  // only when start is 0.
  for (int r = 1; r <= lg.maxl && r < lg.sheet.rowCount(); ++r) {
    const QString& mark = lg.cell(colMark, r);
    if (mark.startsWith(u'N') || mark.startsWith(u'T')) continue;
    const qint64 d = DateNumber(lg.cell(col, r));
    if (d >= start && d <= end) rows.append(r);
  }
  return rows;
}

} // namespace

QList<int> DateRows(const Ledger& lg, qint64 start, qint64 end) { return RowsWithin(lg, colDate, start, end); }

QList<int> SignRows(const Ledger& lg, qint64 start, qint64 end) { return RowsWithin(lg, colSign, start, end); }

QString CheckDateRange(const DateRangeTexts& range, bool mdOnly)
{
  // The checks run in a fixed order and the first failure is the message shown: empty, too short,
  // not digits, too long. Example with mdOnly false: "1234" is refused as short (under 6) before
  // its digits are looked at.
  if (range.start.isEmpty()) return AnalysisMsg::DateStartEmpty;
  if (range.end.isEmpty()) return AnalysisMsg::DateEndEmpty;
  if (mdOnly) {
    if (range.start.size() < 4) return AnalysisMsg::DateStartShort4;
    if (range.end.size() < 4) return AnalysisMsg::DateEndShort4;
  } else {
    if (range.start.size() < 6) return AnalysisMsg::DateStartShort6;
    if (range.end.size() < 6) return AnalysisMsg::DateEndShort6;
  }
  if (!AllDigits(range.start)) return AnalysisMsg::DateStartNotDigits;
  if (!AllDigits(range.end)) return AnalysisMsg::DateEndNotDigits;
  if (range.start.size() > kLongestDateRangeText) return AnalysisMsg::DateStartLong;
  if (range.end.size() > kLongestDateRangeText) return AnalysisMsg::DateEndLong;
  return {};
}

bool DateRangeValues(const DateRangeTexts& range, bool mdOnly, qint64* start, qint64* end)
{
  // This is the dialog's own check, so a refusal here matches its messages. Values are plain digit
  // strings: "0401" gives 401.
  if (!CheckDateRange(range, mdOnly).isEmpty()) return false;
  *start = range.start.toLongLong();
  *end = range.end.toLongLong();
  return true;
}

QString SearchInitialText(const Ledger& lg, const QString& selectedText)
{
  if (!selectedText.isEmpty()) return selectedText;
  // With no selection, the cursor row's description is offered when the cursor lies on a row of
  // the sheet.
  if (lg.lno >= 1 && lg.lno < lg.sheet.rowCount()) return lg.cell(colTekiyou, lg.lno);
  return {};
}

void PutTableRows(Ledger& lg, const QList<int>& rows, TableKind kind)
{
  if (rows.isEmpty()) return;
  // Each kept row lies at or below its place in the table, so copying forward never overwrites a
  // row still to be copied.
  int to = 1;
  for (int from : rows) {
    // The rows come in ascending order from the row finders. Example: rows 3, 5 and 8 go to rows
    // 1, 2 and 3.
    if (from != to) lg.sheet.row(to) = lg.sheet.row(from);
    ++to;
  }
  const int n = static_cast<int>(rows.size());
  lg.sheet.setRowCount(n + 1);
  lg.maxl = n;
  lg.renumberFrom(1);
  CheckTableItem(lg, kind);
}

// The whole sheet, rows 1 to maxl, unless the grid selection covers three rows or more; a two-row
// selection is ignored.
void AllSubjectsRange(const Ledger& lg, int* first, int* last)
{
  *first = 1;
  *last = lg.maxl;
  const GridSelection s = ClampedSelection(lg);
  if (s.rowCount() >= 3) {
    *first = s.top;
    *last = s.bottom;
  }
}

AllSubjectsPlan PlanAllSubjects(const Ledger& lg, const Com& com, const QList<ListEntry>& subjects, int first,
                                int last)
{
  AllSubjectsPlan plan;
  // The range is clamped to the sheet, so a selection cannot read past its last row.
  first = std::max(first, 1);
  last = std::min(last, lg.sheet.rowCount() - 1);
  // The listed names with their sums: one lookup per row, hashed by a plain function of the
  // characters (Qt's seeded string hash was most of the table's time). Rows of names not listed
  // count nowhere (a coded one is a fault).
  struct Sum {
    Amount inc, exp;
  };
  struct NameHash {
    size_t operator()(QStringView v) const noexcept
    {
      std::uint64_t h = 1469598103934665603ull;
      for (QChar c : v) h = (h ^ c.unicode()) * 1099511628211ull;
      return static_cast<size_t>(h);
    }
  };
  // The keys are views into the names of `subjects`, which stays in place for the whole call.
  std::unordered_map<QStringView, size_t, NameHash> index;
  std::vector<Sum> sums;
  for (const ListEntry& e : subjects) {
    if (e[lfName].isEmpty()) continue;
    // A name listed twice keeps its first index; no second sum is made for it.
    if (index.emplace(QStringView(e[lfName]), sums.size()).second) sums.push_back(Sum{});
  }
  QString lastSign;
  for (int r = first; r <= last; ++r) {
    const QString& name = lg.cell(colKamoku, r);
    const bool coded = !lg.cell(colKcode, r).isEmpty();
    // An empty name never matches, since empty names were never indexed.
    const auto it = name.isEmpty() ? index.end() : index.find(QStringView(name));
    // Every coded row with an unlisted name is collected before returning, so all such rows are
    // reported at once.
    if (coded && it == index.end())
      plan.faults.append(AnalysisMsg::SubjectNotInList.arg(QString::number(r), name));
    // Only coded rows with a sign set the table's date, and the last such row in row order wins.
    if (coded && !lg.cell(colSign, r).isEmpty()) lastSign = lg.cell(colSign, r);
    if (it == index.end()) continue;
    Sum& sum = sums[it->second];
    sum.inc.add(lg.amountAt(colIncome, r));
    sum.exp.add(lg.amountAt(colExpense, r));
  }
  // Any fault ends the plan with no totals; the caller shows the faults and builds no table.
  if (!plan.faults.isEmpty()) return plan;
  // With no coded, signed row, the date and the sign both stay empty.
  if (!lastSign.isEmpty()) MonthEnd(lastSign, com, &plan.tableDate, &plan.tableSign);
  // A name listed twice is one subject: the first entry gives its code, and its rows are counted
  // once, so the table's totals are the ledger's.
  std::vector<bool> taken(sums.size(), false);
  for (const ListEntry& e : subjects) {
    if (e[lfName].isEmpty()) continue;
    const size_t at = index.at(QStringView(e[lfName]));
    if (taken[at]) continue;
    taken[at] = true;
    const Sum& sum = sums[at];
    // A subject whose income and expense both sum to zero gets no row.
    if (sum.inc.isZero() && sum.exp.isZero()) continue;
    plan.totals.append({e[lfCode], e[lfName], sum.inc, sum.exp});
  }
  return plan;
}

bool PutAllSubjects(Ledger& lg, const Com& com, const AllSubjectsPlan& plan)
{
  // An empty plan leaves the sheet as it was and returns false, which the caller reports as
  // NoAmounts.
  if (plan.totals.isEmpty() || lg.sheet.rowCount() < 2) return false;
  const bool keepRow1 = com.kuriInAll() == u'1';
  // With kuriInAll set to '1', row 1 stays as it is and the totals start at row 2. Example: 5
  // totals with row 1 kept fill rows 2 to 6, with rowCount 7 and maxl 6.
  const int start = keepRow1 ? 2 : 1;
  const int n = static_cast<int>(plan.totals.size());
  lg.sheet.setRowCount(start + n);
  for (int i = 0; i < n; ++i) {
    const int r = start + i;
    const SubjectTotal& t = plan.totals.at(i);
    LedgerRow& row = lg.sheet.row(r);
    // Each reused row is cleared first, so no column not set below keeps old text.
    for (QString& c : row) c.clear();
    row[colDate] = plan.tableDate;
    row[colKcode] = t.code;
    row[colKamoku] = t.name;
    lg.setAmountAt(colIncome, r, t.income);
    lg.setAmountAt(colExpense, r, t.expense);
    // The sign is set only with a table date; MonthEnd fills both together.
    if (!plan.tableDate.isEmpty()) row[colSign] = plan.tableSign;
  }
  lg.maxl = start + n - 1;
  lg.renumberFrom(1);
  CheckTableItem(lg, TableKind::All);
  return true;
}

QString AllSubjectsTitle(const Ledger& lg, const Com& com, const QString& typeTitle)
{
  QString title;
  // With prtTitleMode '0', NendoTitle takes row 1's first two date characters under wareki, else
  // its third and fourth characters.
  if (com.prtTitleMode() == u'0' && lg.sheet.rowCount() > 1) {
    const QString d = lg.cell(colDate, 1);
    title = AnalysisMsg::NendoTitle.arg(com.useWareki() == u'1' ? d.left(2) : d.mid(2, 2));
  }
  return title + typeTitle + AnalysisMsg::SuffixAll;
}

// ---- Commands --------------------------------------------------------------------------------

bool KamokuSerchTable(Ledger& lg, SystemFiles& sys, const QString& subjectName)
{
  if (!lg.menus.Undo4) return false;
  return ShowFilterTable(lg, sys, TableKind::Kamoku, SubjectRows(lg, subjectName),
                         AnalysisMsg::SubjectNotInData.arg(subjectName));
}

bool TekiyouSerchTable(Ledger& lg, SystemFiles& sys, const QString& text)
{
  if (!lg.menus.Undo4) return false;
  return ShowFilterTable(lg, sys, TableKind::Tekiyou, DescriptionRows(lg, text), AnalysisMsg::TextNotInData.arg(text));
}

bool TSerchTable(Ledger& lg, SystemFiles& sys, const QString& text)
{
  // An empty text would match every row, so it is refused here without a message.
  if (!lg.menus.Undo4 || text.isEmpty()) return false;
  return ShowFilterTable(lg, sys, TableKind::Search, SearchRows(lg, text), AnalysisMsg::NotFound);
}

bool ymdSerchTable(Ledger& lg, SystemFiles& sys, const DateRangeTexts& range)
{
  if (!lg.menus.Undo4) return false;
  qint64 s = 0;
  qint64 e = 0;
  // The range is checked again because this function is public and can run without the dialog; the
  // message comes from a second CheckDateRange call.
  if (!DateRangeValues(range, sys.com.mdOnly() == u'1', &s, &e)) {
    sys.host.ShowMsg(CheckDateRange(range, sys.com.mdOnly() == u'1'), mkWarning, mbOK, mdOk);
    return false;
  }
  return ShowFilterTable(lg, sys, TableKind::Ymd, DateRows(lg, s, e), AnalysisMsg::NoRowsInDateRange);
}

bool ymdSerchTableOfSigns(Ledger& lg, SystemFiles& sys, qint64 start, qint64 end)
{
  if (!lg.menus.Undo4) return false;
  // The bounds are compared with the sign column read as a whole number, so they must be in the
  // sign's digit form.
  return ShowFilterTable(lg, sys, TableKind::Ymd, SignRows(lg, start, end), AnalysisMsg::NoRowsInDateRange);
}

AllSubjectsResult kamokuAllTable(Ledger& lg, SystemFiles& sys, const QList<ListEntry>& subjects, bool ownSnapshot,
                                 bool wholeSheet)
{
  // Refused while a table is shown (Undo4 false) or when the ledger has no rows.
  if (!lg.menus.Undo4 || lg.maxl < 1) return AllSubjectsResult::Refused;
  int first = 1;
  int last = lg.maxl;
  if (!wholeSheet) AllSubjectsRange(lg, &first, &last);
  // KamokuAllGYTable passes false, keeping the snapshot it took before joining, so undo returns to
  // the cash book without the joined rows.
  if (ownSnapshot) SnapshotForTable(lg, sys);
  lg.lno = 1;
  const AllSubjectsPlan plan = PlanAllSubjects(lg, sys.com, subjects, first, last);
  if (!plan.faults.isEmpty()) {
    for (const QString& f : plan.faults) sys.host.ShowMsg(f, mkWarning, mbOK, mdOk);
    sys.host.ShowMsg(AnalysisMsg::SubjectsWrongStop, mkWarning, mbOK, mdOk);
    return AllSubjectsResult::Refused;
  }
  if (!PutAllSubjects(lg, sys.com, plan)) return AllSubjectsResult::NoAmounts;
  ReCalc(lg, sys);
  // The title is rebuilt from the ledger type's title, not appended to.
  lg.KamokuText = AllSubjectsTitle(lg, sys.com, LedgerTypeTitle(sys, lg.ledgerType));
  EnforceRow1Mark(lg, sys.com);
  return AllSubjectsResult::Shown;
}

AllSubjectsResult KamokuAllGYTable(Ledger& lg, SystemFiles& sys, const QList<ListEntry>& subjects,
                                   const FileSelection& choice)
{
  if (!lg.menus.Undo4 || lg.maxl < 1) return AllSubjectsResult::Refused;
  if (RefusedOnDepositBook(lg, sys.host)) return AllSubjectsResult::Refused;
  SnapshotForTable(lg, sys);
  // An unchanged maxl after the join means the books added no rows; the table is then refused and
  // the ledger restored.
  const int maxlBefore = lg.maxl;
  const bool saveOn = lg.SaveOn;
  // Joined rows that make no table must not stay on screen looking like the cash book.
  auto backToLedger = [&](AllSubjectsResult r) {
    if (HasUndo(lg)) EditUndo1Execute(lg, sys);
    lg.SaveOn = saveOn;
    return r;
  };
  if (!JoinDepositBooks(lg, sys, choice.names, false) || lg.maxl == maxlBefore)
    return backToLedger(AllSubjectsResult::Refused);
  // wholeSheet true makes the table cover every joined row, whatever the grid selection.
  const AllSubjectsResult r = kamokuAllTable(lg, sys, subjects, false, true);
  // Refused and NoAmounts both undo the join and restore the SaveOn the ledger had.
  if (r != AllSubjectsResult::Shown) return backToLedger(r);
  return r;
}

bool TSerchClick(Ledger& lg, SystemFiles& sys, const QString& selectedText)
{
  if (!lg.menus.Undo4) return false;
  // The text offered follows SearchInitialText: the selection, else the cursor row's description.
  const std::optional<QString> text = sys.host.port<AnalysisDialogs>().searchTextDialog(SearchInitialText(lg, selectedText));
  if (!text) return false;
  return TSerchTable(lg, sys, *text);
}

bool ymdSerchClick(Ledger& lg, SystemFiles& sys)
{
  if (!lg.menus.Undo4) return false;
  const bool mdOnly = sys.com.mdOnly() == u'1';
  const std::optional<DateRangeTexts> range =
      sys.host.port<AnalysisDialogs>().dateRangeDialog(mdOnly, [mdOnly](const DateRangeTexts& r) { return CheckDateRange(r, mdOnly); });
  if (!range) return false;
  return ymdSerchTable(lg, sys, *range);
}

QList<ListEntry> SubjectsInPickOrder(LoadedList& kamoku, const Com& com, const QString& kamokuPath, Host& host)
{
  // The subject list is reloaded from kamokuPath into `kamoku` each time, ordered as com.kmkByUse
  // chooses; the table lists the subjects in this order.
  LoadPickList(kamoku, ListKind::Kamoku, kamokuPath, com.kmkByUse() == u'1', host);
  return kamoku.rows;
}

bool KamokuSerchClick(Ledger& lg, SystemFiles& sys, LoadedList& kamoku, const QString& kamokuPath)
{
  if (!lg.menus.Undo4) return false;
  const PickedItem item = PickKamoku(kamoku, sys.com, kamokuPath, sys.host);
  // When the pick reports saveOn, SaveOn is set even if nothing was picked and no table follows.
  if (item.saveOn) lg.SaveOn = true;
  return item.picked() && KamokuSerchTable(lg, sys, item.name);
}

bool TekiyouSerchClick(Ledger& lg, SystemFiles& sys, LoadedList& tekiyou, const QString& tekiyouPath)
{
  if (!lg.menus.Undo4) return false;
  const PickedItem item = PickTekiyou(tekiyou, sys.com, tekiyouPath, sys.host);
  if (item.saveOn) lg.SaveOn = true;
  return item.picked() && TekiyouSerchTable(lg, sys, item.name);
}

AllSubjectsResult kamokuAllClick(Ledger& lg, SystemFiles& sys, LoadedList& kamoku, const QString& kamokuPath)
{
  if (!lg.menus.Undo4) return AllSubjectsResult::Refused;
  return kamokuAllTable(lg, sys, SubjectsInPickOrder(kamoku, sys.com, kamokuPath, sys.host));
}

AllSubjectsResult KamokuAllGYClick(Ledger& lg, SystemFiles& sys, LoadedList& kamoku, const QString& kamokuPath)
{
  if (!lg.menus.Undo4) return AllSubjectsResult::Refused;
  if (RefusedOnDepositBook(lg, sys.host)) return AllSubjectsResult::Refused;
  // An empty choice is refused, like a cancelled dialog.
  const std::optional<FileSelection> choice = sys.host.port<AnalysisDialogs>().fileSelectDialog(BankAccountNames(sys));
  if (!choice || choice->names.isEmpty()) return AllSubjectsResult::Refused;
  return KamokuAllGYTable(lg, sys, SubjectsInPickOrder(kamoku, sys.com, kamokuPath, sys.host), *choice);
}
