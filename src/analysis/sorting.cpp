#include "analysis/sorting.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

#include "analysis/analysis_messages.h"
#include "common/host.h"
#include "common/messages.h"
#include "settings/systemfiles.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/ledgerfile.h"
#include "settings/bankaccounts.h"
#include "settings/ledgertypes.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"

namespace {

bool Less(QStringView a, QStringView b) { return a.compare(b) < 0; }

// Puts the row that was at `order[i]` at `first + i`, following each cycle of the permutation with
// one spare row: no second copy of the rows (a 9 999-row sheet's is 3.6 MB of fresh pages). The
// number column stays where it is; the caller renumbers.
void PermuteRows(Sheet& sh, int first, const std::vector<int>& order)
{
  std::vector<bool> done(order.size(), false);
  for (size_t start = 0; start < order.size(); ++start) {
    if (done[start] || order[start] == first + static_cast<int>(start)) continue;
    LedgerRow spare;
    std::move(sh.row(first + static_cast<int>(start)).begin() + 1, sh.row(first + static_cast<int>(start)).end(),
              spare.begin() + 1);
    size_t at = start;
    for (;;) {
      done[at] = true;
      const size_t next = static_cast<size_t>(order[at] - first);
      LedgerRow& to = sh.row(first + static_cast<int>(at));
      if (next == start) {
        std::move(spare.begin() + 1, spare.end(), to.begin() + 1);
        break;
      }
      LedgerRow& fromRow = sh.row(order[at]);
      std::move(fromRow.begin() + 1, fromRow.end(), to.begin() + 1);
      at = next;
    }
  }
}

// Rows `first` to `last` into the order `less` gives, rows with equal keys in the order they had:
// sorting twice gives the same view, and same-day rows of one subject stay as entered.
template <typename Less>
void StableSortRows(Sheet& sh, int first, int last, Less less)
{
  std::vector<int> order(static_cast<size_t>(last - first + 1));
  for (size_t i = 0; i < order.size(); ++i) order[i] = first + static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(sh.row(a), sh.row(b)); });
  PermuteRows(sh, first, order);
}

// The two radio groups of the データ menu show a subject view.
void CheckSubjectView(Ledger& lg)
{
  lg.menus.KamokuSort = true;
  lg.menus.Undo3 = false;
  lg.sortData = true;
  lg.kno = colDate;
}

QString DepositBookPath(const SystemFiles& sys, const QString& name)
{
  QString dir = sys.com.BankDir;
  if (!dir.endsWith(u'/') && !dir.endsWith(u'\\')) dir += u'/';
  return dir + name + QStringLiteral(".csv");
}

} // namespace

void SortRows(Ledger& lg, int first, int last, int col)
{
  if (first < 0 || last >= lg.sheet.rowCount() || first >= last) return;
  StableSortRows(lg.sheet, first, last, [col](const LedgerRow& a, const LedgerRow& b) {
    return Less(a[static_cast<size_t>(col)], b[static_cast<size_t>(col)]);
  });
}

void SortBySubject(Ledger& lg)
{
  const int last = lg.maxl - 1;
  if (last >= 2) {
    StableSortRows(lg.sheet, 1, last, [](const LedgerRow& a, const LedgerRow& b) {
      const int byCode = QStringView(a[colKcode]).compare(QStringView(b[colKcode]));
      return byCode != 0 ? byCode < 0 : Less(a[colSign], b[colSign]);
    });
  }
  lg.renumberFrom(1);
}

int UncodedHeadRows(const Ledger& lg)
{
  int n = 0;
  while (n + 1 < lg.maxl && lg.cell(colKcode, n + 1).isEmpty()) ++n;
  return n;
}

int DropUncodedHead(Ledger& lg, int uncodedRows)
{
  if (uncodedRows < 2) return 0;
  int first = 1;
  while (first < lg.maxl && lg.cell(colKcode, first).isEmpty()) ++first;
  if (first >= lg.maxl) return 0; // no row has a code
  // The rows below move up once each, however many go.
  const int n = first - 1;
  const int count = lg.sheet.rowCount();
  for (int r = first; r < count; ++r) lg.sheet.row(r - n) = std::move(lg.sheet.row(r));
  lg.sheet.setRowCount(count - n);
  lg.maxl -= n;
  lg.renumberFrom(1);
  return n;
}

std::optional<DateSortRange> DateSortRangeFor(const Ledger& lg, QString* refusal)
{
  if (lg.maxl < 2 || lg.lno >= lg.maxl) {
    if (refusal) *refusal = AnalysisMsg::SortCursorOnTotal;
    return std::nullopt;
  }
  GridSelection s = ClampedSelection(lg);
  s.bottom = std::min(s.bottom, lg.maxl - 1); // the grand total row never moves
  DateSortRange range;
  if (s.bottom - s.top + 1 >= 2) {
    range.top = s.top;
    range.bottom = s.bottom;
    range.question = AnalysisMsg::SortBlockQuestion.arg(QString::number(s.top), QString::number(s.bottom));
  } else {
    range.top = std::max(1, lg.lno);
    range.bottom = lg.maxl - 1;
    range.question = AnalysisMsg::SortFromCursorQuestion;
  }
  return range;
}

void SortByDate(Ledger& lg, int top, int bottom)
{
  top = std::max(top, 1);
  bottom = std::min(bottom, lg.maxl - 1);
  if (top > bottom) return;
  // An undated row sorts as the latest date above it, so it stays behind the rows it followed.
  // Signs of eight digits, the usual case, compare as numbers in the same order as their texts.
  struct Key {
    QStringView sign;
    int row = 0;
    int ymd = 0;
  };
  std::vector<Key> keys;
  keys.reserve(static_cast<size_t>(bottom - top + 1));
  std::vector<bool> undated(static_cast<size_t>(lg.sheet.rowCount()), false);
  QStringView latest;
  bool allDigits = true;
  for (int r = 1; r <= bottom; ++r) {
    const QString& s = lg.cell(colSign, r);
    if (!s.isEmpty()) {
      if (Less(latest, s)) latest = s;
    } else if (r >= top) {
      undated[static_cast<size_t>(r)] = true;
    }
    if (r >= top) {
      Key k{s.isEmpty() ? latest : QStringView(s), r, 0};
      if (allDigits) {
        if (k.sign.size() != 8) allDigits = false;
        for (QChar c : k.sign) {
          if (c < u'0' || c > u'9') {
            allDigits = false;
            break;
          }
          k.ymd = k.ymd * 10 + (c.unicode() - u'0');
        }
      }
      keys.push_back(k);
    }
  }
  // Equal dates keep the order they had.
  if (allDigits)
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.ymd < b.ymd; });
  else
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.sign.compare(b.sign) < 0; });

  // The rows in their new order; `from[r]` is where the row now at r came from.
  std::vector<int> from(static_cast<size_t>(lg.sheet.rowCount()));
  for (int r = 0; r < lg.sheet.rowCount(); ++r) from[static_cast<size_t>(r)] = r;
  std::vector<int> order(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    order[i] = keys[i].row;
    from[static_cast<size_t>(top) + i] = keys[i].row;
  }
  keys.clear(); // the keys look into the signs the rows are about to leave
  PermuteRows(lg.sheet, top, order);

  // A carry-forward row of row 1's date goes back to row 1.
  for (int r = 2; r < lg.maxl; ++r) {
    if (lg.cell(colDate, r) == lg.cell(colDate, 1) && IsCarryMark(lg.cell(colMark, r))) {
      std::swap(lg.sheet.row(r), lg.sheet.row(1));
      std::swap(from[static_cast<size_t>(r)], from[1]);
    }
  }
  lg.renumberFrom(1);
  for (int r = 1; r < lg.maxl; ++r)
    if (undated[static_cast<size_t>(from[static_cast<size_t>(r)])]) lg.cell(colSign, r).clear();
}

bool Row1LooksMisplaced(const Ledger& lg)
{
  if (lg.maxl < 2) return false;
  return !lg.cell(colTekiyou, 1).contains(AnalysisMsg::Kurikosi) && !lg.cell(colMark, 1).isEmpty();
}

// ---- Commands --------------------------------------------------------------------------------

bool SubjectView(Ledger& lg, SystemFiles& sys)
{
  if (lg.maxl < 1) return false;
  SortBySubject(lg);
  const int uncoded = UncodedHeadRows(lg);
  CheckSubjectView(lg);
  lg.lno = 1; // the recomputation does nothing with the cursor on the grand total row
  bool stopped = ReCalc(lg, sys, true);
  if (!stopped && DropUncodedHead(lg, uncoded) > 0) stopped = ReCalc(lg, sys);
  lg.lno = std::clamp(lg.lno, 1, std::max(1, lg.maxl - 1));
  EnforceRow1Mark(lg, sys.com);
  return stopped;
}

namespace {

// The ledger as it was before the view, its unsaved-changes flag with it: nothing was joined, or
// the view's computation stopped and it would show wrong figures (no subtotals past the stop).
void BackToLedger(Ledger& lg, SystemFiles& sys, bool saveOn)
{
  if (HasUndo(lg)) EditUndo1Execute(lg, sys);
  lg.SaveOn = saveOn;
}

} // namespace

void KamokuSortClick(Ledger& lg, SystemFiles& sys)
{
  if (lg.menus.KamokuSort || !lg.menus.Undo3 || !lg.menus.Undo4 || lg.maxl < 1) return;
  if (AskSave(lg, sys)) return;
  const bool saveOn = lg.SaveOn;
  SaveUndo(lg, sys, 1);
  if (SubjectView(lg, sys)) BackToLedger(lg, sys, saveOn);
}

bool JoinDepositBooks(Ledger& lg, SystemFiles& sys, const QStringList& names, bool banksOnly)
{
  if (names.isEmpty() || lg.maxl < 1) return false;
  for (const QString& name : names) {
    const QString path = DepositBookPath(sys, name);
    if (!QFileInfo(path).isFile()) {
      sys.host.ShowMsg(AnalysisMsg::JoinedBookMissing.arg(path), mkError, mbOK, mdOk);
      return false;
    }
  }
  const Sheet before = lg.sheet;
  const int maxlBefore = lg.maxl;

  if (banksOnly) { // the first book's rows take the place of the cash book's
    lg.sheet.setRowCount(2);
    lg.maxl = 1;
  }
  for (const QString& name : names) {
    const QString path = DepositBookPath(sys, name);
    lg.lno = 1;
    const JoinRead read = JoinLedgerFile(lg, sys, path);
    // A book read in part (bad bytes, a bad amount, more rows than a sheet holds) would make a view
    // of part of it.
    if (read != JoinRead::Whole) {
      if (read == JoinRead::Part) sys.host.ShowMsg(AnalysisMsg::JoinedBookUnreadable.arg(path), mkError, mbOK, mdOk);
      lg.sheet = before;
      lg.maxl = maxlBefore;
      return false;
    }
  }
  return true;
}

bool SubjectViewJoined(Ledger& lg, SystemFiles& sys, const FileSelection& choice)
{
  SaveUndo(lg, sys, 1);
  const int maxlBefore = lg.maxl;
  const bool saveOn = lg.SaveOn;
  if (!JoinDepositBooks(lg, sys, choice.names, choice.banksOnly) ||
      (!choice.banksOnly && lg.maxl == maxlBefore)) {
    BackToLedger(lg, sys, saveOn);
    return false;
  }
  if (SubjectView(lg, sys)) {
    BackToLedger(lg, sys, saveOn);
    return false;
  }
  return true;
}

void KamokuSortGYClick(Ledger& lg, SystemFiles& sys)
{
  if (!lg.menus.Undo4 || !lg.menus.Undo3 || lg.menus.KamokuSort || lg.maxl < 1) return;
  if (lg.isDeposit()) {
    sys.host.ShowMsg(CommonMsg::UseCashBookInstead, mkInfo, mbOK, mdOk);
    return;
  }
  const std::optional<FileSelection> choice = sys.host.port<AnalysisDialogs>().fileSelectDialog(BankAccountNames(sys));
  if (!choice || choice->names.isEmpty()) return;
  // Asked before the books are joined, so that a save writes the cash book itself.
  if (AskSave(lg, sys)) return;
  SubjectViewJoined(lg, sys, *choice);
}

bool ymdSortClick(Ledger& lg, SystemFiles& sys)
{
  if (lg.menus.ymdSort || !lg.menus.Undo3 || !lg.menus.Undo4) return false;
  QString refusal;
  const std::optional<DateSortRange> range = DateSortRangeFor(lg, &refusal);
  if (!range) {
    sys.host.ShowMsg(refusal, mkInfo, mbOK, mdOk);
    return false;
  }
  if (sys.host.ShowMsg(range->question, mkConfirm, mbOKCancel, mdOk) != mrOk) return false;
  SaveUndo(lg, sys, 1);
  SortByDate(lg, range->top, range->bottom);
  const bool stopped = ReCalc(lg, sys);
  if (Row1LooksMisplaced(lg)) sys.host.ShowMsg(AnalysisMsg::SortRow1SignOdd, mkWarning, mbOK, mdOk);
  lg.sortData = true;
  lg.SaveOn = true;
  const QString row1Mark = lg.cell(colMark, 1);
  EnforceRow1Mark(lg, sys.com);
  return !stopped && lg.cell(colMark, 1) == row1Mark;
}
