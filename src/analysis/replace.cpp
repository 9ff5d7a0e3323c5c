#include "analysis/replace.h"

#include <QByteArray>

#include "analysis/analysis_messages.h"
#include "analysis/searchhistory.h"
#include "common/codec.h"
#include "ledger/ledger.h"

namespace {

bool ShiftJisHolds(const QString& text)
{
  QByteArray out;
  return ToCp932(text, &out);
}

void ForgetFind(Ledger& lg)
{
  lg.shRow = 0;
  lg.shCol = 0;
  lg.shSelectStr.clear();
}

void ReplaceCommand(Ledger& lg, Host& host, const QString& dataFolder, const QString& selectedText, ReplaceScope scope)
{
  const std::optional<ReplaceDialogData> d = AskReplaceTexts(host, dataFolder, scope, selectedText);
  if (!d) return;
  RunReplace(lg, host, scope, d->search, d->replacement, d->fromTop);
}

} // namespace

QString ReplaceCaption(ReplaceScope scope)
{
  switch (scope) {
  case ReplaceScope::Kamoku: return AnalysisMsg::ReplaceKamoku;
  case ReplaceScope::Tekiyou: return AnalysisMsg::ReplaceTekiyou;
  case ReplaceScope::All: return AnalysisMsg::ReplaceAll;
  }
  return {};
}

QString CheckReplaceTexts(const ReplaceDialogData& data)
{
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
  d.search = d.searchHistory.value(0);
  d.replacement = d.replaceHistory.value(0);
  if (!selectedText.isEmpty()) d.search = selectedText;
  if (!host.replaceDialog(d, CheckReplaceTexts)) return std::nullopt;
  AddToHistory(d.searchHistory, d.search);
  SaveHistory(dataFolder, host, HistoryKind::Search, d.searchHistory);
  if (!d.replacement.isEmpty()) {
    AddToHistory(d.replaceHistory, d.replacement);
    SaveHistory(dataFolder, host, HistoryKind::Replace, d.replaceHistory);
  }
  return d;
}

ReplaceOutcome RunReplace(Ledger& lg, Host& host, ReplaceScope scope, const QString& search,
                          const QString& replacement, bool fromTop)
{
  ReplaceOutcome out;
  if (search.isEmpty()) return out;
  if (!ShiftJisHolds(replacement)) {
    host.ShowMsg(AnalysisMsg::ReplacementNotShiftJis.arg(replacement), mkWarning, mbOK, mdOk);
    return out;
  }
  ForgetFind(lg);
  const int firstCol = scope == ReplaceScope::All ? colDate : scope == ReplaceScope::Kamoku ? colKamoku : colTekiyou;
  const int lastCol = scope == ReplaceScope::All ? colSign : firstCol;
  const int start = fromTop ? 1 : std::max(1, lg.lno);
  bool all = false;
  for (int r = start; r < lg.sheet.rowCount() && !out.cancelled; ++r) {
    for (int c = firstCol; c <= lastCol; ++c) {
      QString& cell = lg.cell(c, r);
      if (!cell.contains(search)) continue;
      ++out.finds;
      if (!all) {
        lg.lno = r;
        lg.kno = c;
        lg.shRow = r;
        lg.shCol = c;
        lg.shSelectStr = search;
        host.showSheetSoFar();
        const int answer = host.ShowMsg(AnalysisMsg::ReplaceQuestion, mkConfirm, mbYesNoCancelAll, mdOkYes);
        if (answer == mrNo) continue;
        if (answer != mrYes && answer != mrAll) {
          out.cancelled = true;
          break;
        }
        all = answer == mrAll;
      }
      // Occurrences that differ from the search text only in letter case go as well.
      cell.replace(search, replacement, Qt::CaseInsensitive);
      ++out.replaced;
    }
  }
  ForgetFind(lg);
  if (out.finds == 0) host.ShowMsg(AnalysisMsg::NotFound, mkInfo, mbOK, mdOk);
  else lg.SaveOn = true;
  return out;
}

void KamokuRepClick(Ledger& lg, Host& host, const QString& dataFolder, const QString& selectedText)
{
  ReplaceCommand(lg, host, dataFolder, selectedText, ReplaceScope::Kamoku);
}

void TekiyouRepClick(Ledger& lg, Host& host, const QString& dataFolder, const QString& selectedText)
{
  ReplaceCommand(lg, host, dataFolder, selectedText, ReplaceScope::Tekiyou);
}

void AllReplaceClick(Ledger& lg, Host& host, const QString& dataFolder, const QString& selectedText)
{
  ReplaceCommand(lg, host, dataFolder, selectedText, ReplaceScope::All);
}
