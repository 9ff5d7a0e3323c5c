#include "ledger/rowedit.h"

#include <algorithm>
#include <utility>

#include "common/host.h"
#include "common/messages.h"
#include "common/textutil.h"
#include "grid/gridedit.h"
#include "ledger/dates.h"
#include "ledger/caption.h"
#include "ledger/recalc.h"
#include "ledger/rowedit_messages.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"

namespace {

int ClampRow(const Ledger& lg, int r) { return std::clamp(r, 1, std::max(1, lg.maxl)); }

// The mark makes the grand total row what it is: erasing leaves it alone, or the next
// recomputation would take the old row for an entry row holding the totals. Its label is written
// again by the recomputation.
bool IsGrandTotalIdentity(const Ledger& lg, int col, int row)
{
  return row == lg.maxl && col == colMark;
}

QString& RememberedPath(Ledger& lg, SystemFiles& sys)
{
  return lg.isDeposit() ? sys.com.BankPathName : sys.com.PathName;
}

// Rows of a clipboard text: lines end with CR LF, CR or LF; the last line needs no end.
QStringList ClipboardLines(const QString& text)
{
  QStringList lines;
  QString cur;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text.at(i);
    if (ch == u'\r' || ch == u'\n') {
      lines.append(cur);
      cur.clear();
      if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    } else {
      cur.append(ch);
    }
  }
  if (!cur.isEmpty()) lines.append(cur);
  return lines;
}

} // namespace

void ShowLedgerItself(Ledger& lg)
{
  LedgerMenus& m = lg.menus;
  m.KamokuSort = m.ymdSort = false;
  m.KamokuSerch = m.TekiyouSerch = m.ymdSerch = m.TSerch = m.kamokuAll = false;
  m.Undo3 = m.Undo4 = true;
}

GridSelection ClampedSelection(const Ledger& lg)
{
  GridSelection s = lg.selection;
  if (s.left > s.right) std::swap(s.left, s.right);
  if (s.top > s.bottom) std::swap(s.top, s.bottom);
  s.left = std::clamp(s.left, int(colDate), int(colSign));
  s.right = std::clamp(s.right, int(colDate), int(colSign));
  s.top = ClampRow(lg, s.top);
  s.bottom = ClampRow(lg, s.bottom);
  return s;
}

QString BlockText(const Ledger& lg, const GridSelection& block)
{
  QString text;
  for (int r = block.top; r <= block.bottom; ++r) {
    for (int c = block.left; c <= block.right; ++c) {
      if (c > block.left) text += u'\t';
      text += lg.cell(c, r);
    }
    text += QStringLiteral("\r\n");
  }
  return text;
}

bool SheetHasMark(const Ledger& lg, const QString& mark)
{
  for (int r = 1; r < lg.sheet.rowCount(); ++r)
    if (lg.cell(colMark, r) == mark) return true;
  return false;
}

void InsertBlankRow(Ledger& lg, int at)
{
  lg.sheet.insertRow(at);
  ++lg.maxl;
  ClearLine(lg, at);
  lg.renumberFrom(at + 1);
  // A row inserted above the snapshot without a snapshot of its own shifts the rows the snapshot
  // holds; undo must put them back where they now are, not over the rows that moved down.
  if (HasUndo(lg) && at < lg.stUndoRow) {
    ++lg.stUndoRow;
    ++lg.oldMaxl;
    ++lg.oldRowCount;
  }
}

bool RowLimitRefuses(const Ledger& lg, Host& host, int rowsToAdd)
{
  if (lg.maxl + rowsToAdd <= kMaxLedgerRows) return false;
  host.ShowMsg(CommonMsg::MaxRowReached, mkInfo, mbOK, mdOk);
  return true;
}

bool HasUndo(const Ledger& lg) { return lg.undoTaken; }

void DropUndo(Ledger& lg)
{
  lg.undoRows = {};
  lg.undoPath.clear();
  lg.undoTaken = false;
}

void SaveUndo(Ledger& lg, const SystemFiles& sys, int startRow)
{
  if (!lg.menus.Undo4 || lg.maxl <= 0 || !lg.keepUndo) return;
  const int start = ClampRow(lg, startRow);
  const int end = std::min(lg.maxl + 1, lg.sheet.rowCount());
  lg.undoRows.clear();
  if (start < end) {
    lg.undoRows.reserve(static_cast<size_t>(end - start));
    for (int r = start; r < end; ++r) lg.undoRows.push_back(lg.sheet.row(r));
  }
  lg.undoPath = lg.isDeposit() ? sys.com.BankPathName : sys.com.PathName;
  lg.undoTaken = true;
  lg.stUndoRow = start;
  lg.oldMaxl = lg.maxl;
  lg.oldRowCount = lg.sheet.rowCount();
}

void KeepStartState(Ledger& lg)
{
  lg.startSheet = Sheet();
  lg.startMaxl = lg.maxl;
  lg.startRowCount = lg.sheet.rowCount();
  if (!lg.keepStartRows || lg.maxl < 1) return;
  lg.startSheet = lg.sheet;
  lg.startSheet.setRowCount(std::min(lg.maxl + 1, lg.sheet.rowCount()));
}

bool InsertLineClick(Ledger& lg, SystemFiles& sys, InsertLineSender sender)
{
  if (lg.maxl <= 0) return false;
  if (RowLimitRefuses(lg, sys.host)) return false;
  lg.lno = ClampRow(lg, lg.lno);
  if (sender == InsertLineSender::InsertLine) SaveUndo(lg, sys, lg.lno);
  InsertBlankRow(lg, lg.lno);
  lg.SaveOn = true;
  return true;
}

bool AddLineClick(Ledger& lg, SystemFiles& sys)
{
  if (lg.maxl <= 0) return false; // no grand total row to move down
  if (RowLimitRefuses(lg, sys.host)) return false;
  // The grand total row moves one down and leaves a blank row behind.
  InsertBlankRow(lg, lg.maxl);
  lg.SaveOn = true;
  return true;
}

void ShyoukeiClick(Ledger& lg, SystemFiles& sys)
{
  if (lg.maxl <= 0) return;
  // Checked before the snapshot: a refused insert must not turn the current row into a subtotal.
  if (RowLimitRefuses(lg, sys.host)) return;
  lg.lno = ClampRow(lg, lg.lno);
  SaveUndo(lg, sys, lg.lno);
  InsertBlankRow(lg, lg.lno);
  lg.cell(colTekiyou, lg.lno) = FixedText::Subtotal;
  lg.cell(colMark, lg.lno) = Mark::SK;
  ReCalc(lg, sys);
  lg.SaveOn = true;
}

void EditCopy1Execute(Ledger& lg, SystemFiles& sys, EditCopySender sender)
{
  if (lg.maxl <= 0) return;
  // The snapshot lets 元に戻す take back the paste that usually follows.
  if (sender != EditCopySender::CopyButton) SaveUndo(lg, sys, 1);
  const GridSelection block = ClampedSelection(lg);
  sys.host.setClipboardText(BlockText(lg, block));
  lg.line1 = block.wholeRows();
}

void EditCut1Execute(Ledger& lg, SystemFiles& sys, EditCut1Sender sender)
{
  if (lg.maxl <= 1) return;
  const bool deleteLine = sender == EditCut1Sender::DeleteLine;
  lg.lno = ClampRow(lg, lg.lno);
  const GridSelection sel = ClampedSelection(lg);
  GridSelection block = sel;
  if (deleteLine) block = GridSelection{colDate, lg.lno, colSign, lg.lno};

  const QString& mark1 = lg.cell(colMark, 1);
  const bool carryRow1 = mark1 == Mark::NKR || mark1 == Mark::TKR || mark1 == Mark::HKR;
  if (carryRow1 && (lg.lno == 1 || block.top == 1)) {
    sys.host.ShowMsg(RowEditMsg::CarryRowUndeletable, mkInfo, mbOK, mdOk);
    return;
  }

  // 行の削除 puts the deleted row on the clipboard, so that line1 tells the truth about it.
  sys.host.setClipboardText(BlockText(lg, block));
  lg.line1 = block.wholeRows();
  SaveUndo(lg, sys, deleteLine ? std::min(sel.top, lg.lno) : 1);

  if (block.wholeRows()) {
    const int bottom = std::min(block.bottom, lg.maxl - 1); // the grand total row stays
    const int n = bottom - block.top + 1;
    if (n > 0) {
      for (int i = 0; i < n; ++i) lg.sheet.removeRow(block.top);
      lg.maxl -= n;
      lg.renumberFrom(block.top);
    }
  } else {
    for (int r = block.top; r <= block.bottom; ++r)
      for (int c = block.left; c <= block.right; ++c)
        if (!IsGrandTotalIdentity(lg, c, r)) lg.cell(c, r).clear();
  }

  if (lg.lno >= lg.maxl) lg.lno = std::max(1, lg.maxl - 1);
  lg.useGoukei = SheetHasMark(lg, Mark::TGK);
  ReCalc(lg, sys);
  lg.SaveOn = true;
}

namespace {

// One clipboard line and the row it lands on (counted as the sheet will be when it is pasted).
struct PasteLine {
  int target = 0;
  QStringList fields; // from the selection's left column rightwards
  bool skipMark = false; // a copied grand total mark: its row keeps its own
};

bool ClipboardColumnIsNumber(const Ledger& lg, int c)
{
  return c >= colPrice && c <= colBalance && lg.fmt.col(c).numeric;
}

// The typing rules for the date and number columns, before anything is pasted: numbers in their
// display form, dates half-width. The message of the first field refused, or empty.
QString CheckPastedFields(const Ledger& lg, const SystemFiles& sys, int left, QList<PasteLine>& plan)
{
  for (PasteLine& line : plan) {
    for (qsizetype i = 0; i < line.fields.size(); ++i) {
      const int c = left + int(i);
      QString& f = line.fields[i];
      if (c == colDate) {
        const QString problem = PastedDateProblem(lg, sys, f);
        if (!problem.isEmpty()) return problem;
      } else if (c == colSign) {
        QString sign;
        for (QChar ch : f) sign.append(GridEdit::HalfWidthNumeric(ch));
        f = sign.trimmed();
        if (!IsWesternSign(f)) return RowEditMsg::PasteBadSign.arg(line.target);
      } else if (ClipboardColumnIsNumber(lg, c)) {
        QString stored;
        const GridEdit::TextNumber n = GridEdit::NumberFromText(lg.fmt, c, f, &stored);
        const QString row = QString::number(line.target);
        const QString title = lg.cell(c, 0).trimmed();
        if (n == GridEdit::TextNumber::NotNumber) return RowEditMsg::PasteNotNumber.arg(row, title);
        if (n == GridEdit::TextNumber::TooManyDecimals) {
          const int d = lg.fmt.col(c).decimals;
          return d == 0 ? RowEditMsg::PasteNoDecimals.arg(row, title)
                        : RowEditMsg::PasteDecimals.arg(row, title, QString::number(d));
        }
        // Zero amounts are left empty, as typed ones are.
        f = NormaliseEditedCell(c, stored);
      }
    }
  }
  return {};
}

} // namespace

void EditPaste1Execute(Ledger& lg, SystemFiles& sys)
{
  if (lg.maxl <= 0) return;
  lg.lno = ClampRow(lg, lg.lno);
  if (!lg.line1 && lg.lno == lg.maxl) return;
  const GridSelection sel = ClampedSelection(lg);
  if (lg.line1 && sel.left != colDate) {
    sys.host.ShowMsg(RowEditMsg::PasteNeedsDateColumn, mkInfo, mbOK, mdOk);
    return;
  }
  if (lg.line1 && RowLimitRefuses(lg, sys.host)) return;
  // Characters the ledger file cannot hold exactly come in as their equivalents it can.
  const QStringList lines = ClipboardLines(ShiftJisHoldable(sys.host.clipboardText()));
  if (lines.isEmpty()) return;

  // Where each line goes. The first line fills every selected row; the lines after it follow once
  // below. Nothing is changed before every field has passed the typing rules.
  const int selectedRows = sel.rowCount();
  QList<PasteLine> plan;
  int target = sel.top;
  int maxl = lg.maxl;
  bool stoppedAtLimit = false;
  for (int p = 0;; ++p) {
    const qsizetype li = p < selectedRows ? 0 : p - selectedRows + 1;
    if (li >= lines.size()) break;
    PasteLine line;
    line.fields = lines.at(li).split(u'\t');
    while (line.fields.size() > colSign - sel.left + 1) line.fields.removeLast();
    const int markField = colMark - sel.left;
    line.skipMark = markField >= 0 && markField < line.fields.size() && line.fields.at(markField) == Mark::NGK;
    if (lg.line1) {
      if (line.skipMark) continue; // a copied grand total row never becomes a data row
      if (maxl >= kMaxLedgerRows) {
        stoppedAtLimit = true;
        break;
      }
      ++maxl;
    } else if (target >= maxl) {
      break; // the grand total row is the program's own
    }
    line.target = target++;
    plan.append(line);
  }
  const QString refused = CheckPastedFields(lg, sys, sel.left, plan);
  if (!refused.isEmpty()) {
    sys.host.ShowMsg(refused, mkInfo, mbOK, mdOk);
    return;
  }

  for (const PasteLine& line : plan) {
    if (lg.line1) InsertBlankRow(lg, line.target);
    for (qsizetype i = 0; i < line.fields.size(); ++i) {
      const int c = sel.left + int(i);
      if (c == colMark && line.skipMark) continue;
      lg.cell(c, line.target) = line.fields.at(i);
    }
  }
  // Dates as Enter takes them: typed digits normalised and signed; a date in the sheet's form kept,
  // with its sign made unless the line brings one.
  if (sel.left == colDate) {
    for (const PasteLine& line : plan) {
      const int r = line.target;
      const bool bringsSign = line.fields.size() > colSign - colDate;
      const QString& date = lg.cell(colDate, r);
      if (date.isEmpty()) {
        if (!bringsSign) lg.cell(colSign, r).clear();
      } else if (date.contains(u'.')) {
        if (!bringsSign) MakeSeireki(lg, sys, lg.yearBox, r);
      } else {
        YmdEnter(lg, sys, kKeyEnter, r);
      }
    }
  }
  if (stoppedAtLimit) sys.host.ShowMsg(CommonMsg::MaxRowReached, mkInfo, mbOK, mdOk);
  ReCalc(lg, sys);
  lg.SaveOn = true;
}

void EditUndo1Execute(Ledger& lg, SystemFiles& sys)
{
  if (!HasUndo(lg)) return;
  std::vector<LedgerRow> rows = std::move(lg.undoRows);
  const QString path = lg.undoPath;
  DropUndo(lg);
  lg.sheet.setRowCount(lg.oldRowCount);
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = lg.stUndoRow + static_cast<int>(i);
    if (r >= lg.sheet.rowCount()) break;
    lg.sheet.row(r) = std::move(rows[i]);
  }
  lg.maxl = lg.oldMaxl;
  lg.renumberFrom(lg.stUndoRow); // rows inserted above since the snapshot moved these down
  if (!path.isEmpty()) {
    RememberedPath(lg, sys) = path;
    lg.caption = WindowCaption(lg, sys, path);
  }
  setYMDorTitle(lg, sys, false);
  ShowLedgerItself(lg);
  lg.useGoukei = SheetHasMark(lg, Mark::TGK);
  lg.lno = ClampRow(lg, lg.lno);
  ReCalc(lg, sys);
  lg.SaveOn = true;
}

namespace {

void takeColText(Ledger& lg)
{
  if (lg.lno >= 0 && lg.lno < lg.sheet.rowCount() && lg.kno >= 0 && lg.kno < kLedgerCols)
    lg.ColText = lg.cell(lg.kno, lg.lno);
}

} // namespace

void ColCopyClick(Ledger& lg)
{
  lg.ColCopy = !lg.ColCopy;
  takeColText(lg);
}

void ColCopyEscape(Ledger& lg)
{
  lg.ColCopy = false;
  takeColText(lg);
}

void DeleteColStringClick(Ledger& lg, SystemFiles& sys)
{
  if (lg.maxl <= 0 || lg.kno < colDate || lg.kno > colSign) return;
  const int col = lg.kno;
  const QString question = RowEditMsg::EraseColumn.arg(lg.cell(col, 0).trimmed());
  if (sys.host.ShowMsg(question, mkConfirm, mbOKCancel, mdOk) != mrOk) return;
  SaveUndo(lg, sys, 1);
  // Every row, the grand total row included, but for its mark.
  for (int r = 1; r < lg.sheet.rowCount(); ++r)
    if (!IsGrandTotalIdentity(lg, col, r)) lg.cell(col, r).clear();
  lg.SaveOn = true;
}

