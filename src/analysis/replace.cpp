/*
 * Runs the three find-and-replace commands. Each asks for the texts through the host's replace
 * dialog, which checks them with CheckReplaceTexts, and adds them to the search and replacement
 * histories. It then walks the scope's columns row by row. Each find moves the cursor and the find
 * position (shRow, shCol, shSelectStr) to the cell and asks Yes, No, Cancel or All; after All the
 * rest change without asking. The find position is reset before and after the run, and a change to
 * an amount, balance or mark column leads to one recomputation at the end.
 */
#include "analysis/replace.h"

#include <QByteArray>

#include <algorithm>

#include "analysis/analysis_messages.h"
#include "analysis/searchhistory.h"
#include "common/codec.h"
#include "ledger/ledger.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"
#include "settings/systemfiles.h"

namespace {

// True when the text converts through ToCp932; the converted bytes are thrown away.
bool ShiftJisHolds(const QString& text)
{
  QByteArray out;
  return ToCp932(text, &out);
}

// Resets the find position and text that each find in RunReplace sets on the ledger.
void ForgetFind(Ledger& lg)
{
  lg.shRow = 0;
  lg.shCol = 0;
  lg.shSelectStr.clear();
}

// Cells whose text the recomputation reads: a replace there changes figures below it.
bool FeedsRecalc(int col) { return col == colIncome || col == colExpense || col == colBalance || col == colMark; }

// A cancelled dialog ends the command with the ledger untouched; otherwise the search starts at
// the cursor row or at row 1, as the dialog's fromTop chose.
void ReplaceCommand(Ledger& lg, SystemFiles& sys, const QString& selectedText, ReplaceScope scope)
{
  const std::optional<ReplaceDialogData> d = AskReplaceTexts(sys.host, sys.dataFolder, scope, selectedText);
  if (!d) return;
  RunReplace(lg, sys, scope, d->search, d->replacement, d->fromTop);
}

} // namespace

QString ReplaceCaption(ReplaceScope scope)
{
  switch (scope) {
  case ReplaceScope::Kamoku: return AnalysisMsg::ReplaceKamoku;
  case ReplaceScope::Tekiyou: return AnalysisMsg::ReplaceTekiyou;
  case ReplaceScope::All: return AnalysisMsg::ReplaceAll;
  }
  // Reached only with a value outside the enumeration.
  return {};
}

QString CheckReplaceTexts(const ReplaceDialogData& data)
{
  // The checks run in this order, so an empty search text is reported before a bad replacement.
  if (data.search.isEmpty()) return AnalysisMsg::SearchTextEmpty;
  if (!ShiftJisHolds(data.replacement)) return AnalysisMsg::ReplacementNotShiftJis.arg(data.replacement);
  return {};
}

std::optional<ReplaceDialogData> AskReplaceTexts(Host& host, const QString& dataFolder, ReplaceScope scope,
                                                 const QString& selectedText)
{
  ReplaceDialogData d;
  d.caption = ReplaceCaption(scope);
  d.searchHistory = LoadHistory(dataFolder, host, HistoryKind::Search);
  d.replaceHistory = LoadHistory(dataFolder, host, HistoryKind::Replace);
  // QStringList::value(0) gives an empty string for an empty history, so a first use opens with
  // empty fields.
  d.search = d.searchHistory.value(0);
  d.replacement = d.replaceHistory.value(0);
  // The grid's selection replaces only the search text; the replacement still starts from its
  // history.
  if (!selectedText.isEmpty()) d.search = selectedText;
  // False means the dialog was cancelled: neither history is changed or written.
  if (!host.port<AnalysisDialogs>().replaceDialog(d, CheckReplaceTexts)) return std::nullopt;
  AddToHistory(d.searchHistory, d.search);
  SaveHistory(dataFolder, host, HistoryKind::Search, d.searchHistory);
  // An empty replacement is left out, since AddToHistory would ignore it and the file need not be
  // rewritten.
  if (!d.replacement.isEmpty()) {
    AddToHistory(d.replaceHistory, d.replacement);
    SaveHistory(dataFolder, host, HistoryKind::Replace, d.replaceHistory);
  }
  return d;
}

ReplaceOutcome RunReplace(Ledger& lg, SystemFiles& sys, ReplaceScope scope, const QString& search,
                          const QString& replacement, bool fromTop)
{
  Host& host = sys.host;
  ReplaceOutcome out;
  // An empty search text returns an all-zero outcome with no message.
  if (search.isEmpty()) return out;
  if (!ShiftJisHolds(replacement)) {
    host.ShowMsg(AnalysisMsg::ReplacementNotShiftJis.arg(replacement), mkWarning, mbOK, mdOk);
    return out;
  }
  ForgetFind(lg);
  // Kamoku and Tekiyou cover one column each; All covers every column from colDate through
  // colSign.
  const int firstCol = scope == ReplaceScope::All ? colDate : scope == ReplaceScope::Kamoku ? colKamoku : colTekiyou;
  const int lastCol = scope == ReplaceScope::All ? colSign : firstCol;
  // Without fromTop the run begins at the cursor row, raised to 1 so that row 0 is never searched.
  const int start = fromTop ? 1 : std::max(1, lg.lno);
  bool all = false;
  bool figuresChanged = false;
  // Cancel stops both loops: the break leaves the column loop and this condition ends the row
  // loop.
  for (int r = start; r < lg.sheet.rowCount() && !out.cancelled; ++r) {
    for (int c = firstCol; c <= lastCol; ++c) {
      if (!lg.cell(c, r).contains(search)) continue;
      ++out.finds;
      if (!all) {
        // Before asking, the cursor and find position move to the cell and the grid is redrawn, so
        // the user sees what the answer applies to.
        lg.lno = r;
        lg.kno = c;
        lg.shRow = r;
        lg.shCol = c;
        lg.shSelectStr = search;
        host.port<AnalysisDialogs>().showSheetSoFar();
        const int answer = host.ShowMsg(AnalysisMsg::ReplaceQuestion, mkConfirm, mbYesNoCancelAll, mdOkYes);
        // No skips only this cell; the next column of the same row is tested next.
        if (answer == mrNo) continue;
        // Any answer other than Yes, No or All counts as Cancel; changes already made stay.
        if (answer != mrYes && answer != mrAll) {
          out.cancelled = true;
          break;
        }
        all = answer == mrAll;
      }
      // The run is one step of 元に戻す: the rows as they were before its first change.
      if (out.replaced == 0) SaveUndo(lg, sys, 1);
      // Occurrences that differ from the search text only in letter case go as well.
      QString& changed = lg.cell(c, r);
      const QString before = changed;
      changed.replace(search, replacement, Qt::CaseInsensitive);
      ++out.replaced;
      // A replace that leaves the text as it was does not count as changing figures, so it alone
      // triggers no recomputation.
      if (changed != before && FeedsRecalc(c)) figuresChanged = true;
    }
  }
  // Without this the last find's position would stay on the ledger after the run.
  ForgetFind(lg);
  // SaveOn is set whenever something was found, even if every find was answered No.
  if (out.finds == 0) host.ShowMsg(AnalysisMsg::NotFound, mkInfo, mbOK, mdOk);
  else lg.SaveOn = true;
  // Balances, subtotals and totals follow a changed amount as they follow a typed one.
  if (figuresChanged) {
    // ReCalc works from lg.lno, so the cursor is moved into rows 1 to maxl - 1 for the call and
    // restored afterwards. Example: with maxl 10 and the cursor on row 10, the call sees row 9 and
    // the cursor returns to row 10.
    const int keep = lg.lno;
    lg.lno = std::clamp(lg.lno, 1, std::max(1, lg.maxl - 1)); // the recomputation skips a cursor on the total row
    ReCalc(lg, sys);
    lg.lno = keep;
  }
  return out;
}

void KamokuRepClick(Ledger& lg, SystemFiles& sys, const QString& selectedText)
{
  ReplaceCommand(lg, sys, selectedText, ReplaceScope::Kamoku);
}

void TekiyouRepClick(Ledger& lg, SystemFiles& sys, const QString& selectedText)
{
  ReplaceCommand(lg, sys, selectedText, ReplaceScope::Tekiyou);
}

void AllReplaceClick(Ledger& lg, SystemFiles& sys, const QString& selectedText)
{
  ReplaceCommand(lg, sys, selectedText, ReplaceScope::All);
}
