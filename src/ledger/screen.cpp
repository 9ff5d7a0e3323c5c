#include "ledger/screen.h"

#include <algorithm>

#include "common/textutil.h"

#include "common/host.h"
#include "ledger/dates.h"
#include "ledger/recalc.h"
#include "ledger/rowmark.h"
#include "ledger/screen_messages.h"

#include <QDate>
#include <vector>

namespace {

bool isWidePaper(const QString& p)
{
  return p == QStringLiteral("A4YC") || p == QStringLiteral("JDL577") || p == QStringLiteral("MRC32");
}

} // namespace

std::array<int, kLedgerCols> MakeColum(const Com& com, int lastRowNumberWidth)
{
  std::array<int, kLedgerCols> w{};
  w[colNo] = lastRowNumberWidth;
  w[colDate] = com.ymdWd;
  w[colKcode] = com.kcodeWd;
  w[colKamoku] = com.kamokuWd;
  const QString& paper = com.PaperName;

  w[colMemo] = -1;
  if (isWidePaper(paper)) w[colMemo] = com.hcodeWd;
  if (com.useMemo() == u'1') w[colMemo] = com.memoWd;
  if (paper == QStringLiteral("JDL465")) w[colMemo] = com.hcodeWd;

  w[colBcode] = -1;
  if (isWidePaper(paper)) w[colBcode] = com.bcodeWd;
  if (paper == QStringLiteral("JDL465")) w[colBcode] = -1;
  if (com.useSect() == u'1') w[colBcode] = com.sectWd;

  w[colTcode] = com.tcodeOff() == u'0' ? com.tcodeWd : -1;
  w[colTekiyou] = com.tekiyouWd;
  const bool calc = com.useCalc() == u'1';
  w[colPrice] = calc ? com.teikaWd : -1;
  w[colQty] = calc ? com.sryouWd : -1;
  w[colIncome] = com.inkinWd;
  w[colExpense] = com.outkinWd;
  w[colBalance] = com.zanWd;
  w[colMark] = com.hideMark() == u'1' ? -1 : com.markWd;
  w[colSign] = com.hideSeireki() == u'1' ? -1 : com.seirekiWd;
  return w;
}

void StoreColumnWidths(Com& com, const std::array<int, kLedgerCols>& w)
{
  com.ymdWd = w[colDate];
  com.kcodeWd = w[colKcode];
  com.kamokuWd = w[colKamoku];
  if (com.useMemo() == u'1') com.memoWd = w[colMemo];
  else if (isWidePaper(com.PaperName) || com.PaperName == QStringLiteral("JDL465")) com.hcodeWd = w[colMemo];
  if (com.useSect() == u'1') com.sectWd = w[colBcode];
  else if (isWidePaper(com.PaperName)) com.bcodeWd = w[colBcode];
  if (w[colTcode] != -1) com.tcodeWd = w[colTcode];
  com.tekiyouWd = w[colTekiyou];
  if (com.useCalc() == u'1') {
    com.teikaWd = w[colPrice];
    com.sryouWd = w[colQty];
  }
  com.inkinWd = w[colIncome];
  com.outkinWd = w[colExpense];
  com.zanWd = w[colBalance];
  if (w[colMark] != -1) com.markWd = w[colMark];
  if (w[colSign] != -1) com.seirekiWd = w[colSign];
}

void SetDecimals(ColumnFormats& fmt, const Com& com)
{
  for (int c = 0; c < kLedgerCols; ++c) fmt.setDecimals(c, 0);
  fmt.setDecimals(colQty, 5);
  if (com.useDecimal() == u'1') {
    fmt.setDecimals(colIncome, 2);
    fmt.setDecimals(colExpense, 2);
    fmt.setDecimals(colBalance, 2);
  }
  fmt.setNumeric(colMark, false);
  fmt.setNumeric(colSign, false);
}

int InitPixels(int charHeight, int pixelsPerInch, const QString& fontName)
{
  const int extra = fontName == QStringLiteral("メイリオ") ? 2 : 5;
  return charHeight + static_cast<int>(pixelsPerInch / 96.0 * extra);
}

int PageOfRow(int row, int PGLINE)
{
  if (PGLINE <= 1) return 1;
  const int d = row - 2;
  // Truncation toward zero: row 1 is on page 1 as well.
  return d / (PGLINE - 1) + 1;
}

bool IsPageEndRow(int row, int PGLINE)
{
  if (PGLINE <= 1 || row < PGLINE) return false;
  return (row - PGLINE) % (PGLINE - 1) == 0;
}

QString EnforcedRow1Mark(const Book& lg, const Com& com)
{
  // Row 1 of a sheet without entries is the grand total row: its mark stays. A book read with its
  // carry row only has no grand total row yet, and that carry row is row 1 all the same.
  if (lg.sheet.rowCount() < 2 || lg.cell(colMark, 1) == Mark::NGK || lg.cell(colTekiyou, 1).isEmpty()) return {};
  QString code;
  switch (com.closingMode().unicode()) {
  case u'1': code = Mark::TKR; break;
  case u'2': code = Mark::HKR; break;
  default: code = Mark::NKR; break;
  }
  if (lg.cell(colMark, 1).contains(code)) return {};
  return lg.sortData ? code + u'X' : code;
}

void EnforceRow1Mark(Book& lg, const Com& com)
{
  const QString m = EnforcedRow1Mark(lg, com);
  if (!m.isEmpty()) lg.cell(colMark, 1) = m;
}

QString NormaliseEditedCell(int col, const QString& text)
{
  if (col != colDate && col != colIncome && col != colExpense) return text;
  if (col == colDate &&
      (text.contains(u'.') || text == QStringLiteral("0") || text == QStringLiteral("00") || text == QStringLiteral("000")))
    return text;
  const QString bare = ColumnFormats::CommaCut(text).remove(u'.');
  if (col == colDate) {
    bool ok = false;
    const qlonglong v = bare.toLongLong(&ok);
    return (!ok || v == 0) ? QString() : text;
  }
  // An amount keeps its decimals; only a value of zero (or no number) empties the cell.
  bool isNum = false;
  const Amount a = Amount::parse(ColumnFormats::CommaCut(text), &isNum);
  return (!isNum || a.isZero()) ? QString() : text;
}

CursorMove ForwardMove(const Com& com, int c, int r, int maxl, int lastGridRow, bool tab)
{
  const int t = tab ? 1 : 0;
  CursorMove m{c, r, false};
  const QString& paper = com.PaperName;
  const bool memo = com.useMemo() == u'1' || paper == QStringLiteral("JDL465");
  const bool wide = isWidePaper(paper);

  if (r == 1 && c == 11) {
    m.col = 12 - t;
    return m;
  }
  if (c >= 11) {
    if (r == lastGridRow - 1) m.addRowFirst = true;
    m.col = 1 - t;
    // The added row sits above the grand total row, so the cursor can move onto it.
    if (r < maxl + (m.addRowFirst ? 1 : 0) - 1) m.row = r + 1;
    return m;
  }
  int s = 1;
  if (c == 1 && com.kcodeOff() == u'1') s = 2;
  if (c == 3 && !wide) {
    s = com.tcodeOff() == u'1' ? 4 : 3;
    if (memo) s = 1;
    else if (com.useSect() == u'1') s = 2;
  } else {
    if (c == 5 && com.tcodeOff() == u'1') s = 2;
    if (c == 4 && memo) {
      s = (com.tcodeOff() == u'1' || paper == QStringLiteral("JDL465")) ? 3 : 2;
      if (com.useSect() == u'1') s = 1;
    }
    if (c == 5 && com.useSect() == u'1') s = com.tcodeOff() == u'1' ? 2 : 1;
    if (c == 7 && com.useCalc() == u'0') s = 3;
  }
  m.col = c + s - t;
  return m;
}

int BackwardMoveColumn(const Com& com, int c)
{
  if (c == 1) return c;
  const bool wide = isWidePaper(com.PaperName) || (com.useMemo() == u'1' && com.useSect() == u'1');
  const bool memo = com.useMemo() == u'1' || com.PaperName == QStringLiteral("JDL465");
  int s = 1;
  if (c == 7 && com.tcodeOff() == u'1') {
    if (wide) s = 2;
    else if (memo && com.useSect() == u'0') s = 3;
    else if (com.useSect() == u'1') s = 3;
    else s = 4;
  }
  if (c == 6 && !wide) {
    s = 3;
    if (com.useMemo() == u'1' && com.kcodeOff() == u'0') s = 2;
    if (com.useSect() == u'1') s = 2;
  }
  if (c == 3 && com.kcodeOff() == u'1') s += 1;
  if (c == 10 && com.useCalc() == u'0') s = 3;
  const int n = c - s;
  return n < 1 ? 1 : n;
}

namespace {

QString toggleColumn(Ledger& lg, SystemFiles& sys, bool show, std::array<int, kLedgerCols>& widths, int col,
                     int shownWidth, int Com::*storedWidth, QString Com::*flags, int flagPos,
                     const QString& warning)
{
  if (!show) sys.host.ShowMsg(warning, mkInfo, mbOK, mdOk);
  widths[static_cast<size_t>(col)] = show ? shownWidth : -1;
  Com::setFlagAt(sys.com.*flags, flagPos, show ? u'0' : u'1');
  sys.com.*storedWidth = widths[static_cast<size_t>(col)];
  lg.SaveOn = true;
  return show ? QString() : warning;
}

} // namespace

QString markShowClick(Ledger& lg, SystemFiles& sys, bool show, std::array<int, kLedgerCols>& widths)
{
  return toggleColumn(lg, sys, show, widths, colMark, 60, &Com::markWd, &Com::ComList, Com::kHideMark,
                      ScreenMsg::HideMarkWarning);
}

QString seirekiShowClick(Ledger& lg, SystemFiles& sys, bool show, std::array<int, kLedgerCols>& widths)
{
  return toggleColumn(lg, sys, show, widths, colSign, 90, &Com::seirekiWd, &Com::ShowList, Com::kHideSeireki,
                      ScreenMsg::HideSeirekiWarning);
}

void ffJumpClick(Ledger& lg) { lg.lno = 1; }

void eeJumpClick(Ledger& lg) { lg.lno = std::max(1, lg.maxl); }

void GridStyleBoxChange(Ledger& lg, SystemFiles& sys, int index)
{
  if (index < 0 || index > 2) return;
  Com::setFlagAt(sys.com.ShowList, Com::kGridStyle, QChar(u'0' + index));
  lg.SaveOn = true;
}

namespace {

// Widths of single characters, each measured once. A full sheet has 9 999 cells a column, and
// measuring every cell's text made fitting the columns the slowest part of opening a file. The
// table for characters beyond ASCII is made only when one turns up.
class CharWidths {
public:
  explicit CharWidths(const TextMetrics& m) : m_(m) { ascii_.fill(-1); }
  int operator()(char16_t c)
  {
    int* w = nullptr;
    if (c < 128) {
      w = &ascii_[c];
    } else {
      if (other_.empty()) other_.assign(0x10000, -1);
      w = &other_[c];
    }
    if (*w < 0) *w = m_.textWidth(QString(QChar(c)));
    return *w;
  }
  // A text's width as the sum of its characters', leading blanks left out and a full-width blank
  // counted as two blanks.
  int text(const QString& s)
  {
    qsizetype i = 0;
    while (i < s.size() && (s.at(i) == u' ' || s.at(i) == QChar(0x3000))) ++i;
    int w = 0;
    for (; i < s.size(); ++i) {
      const char16_t c = s.at(i).unicode();
      w += c == 0x3000 ? 2 * (*this)(u' ') : (*this)(c);
    }
    return w;
  }

private:
  const TextMetrics& m_;
  std::array<int, 128> ascii_;
  std::vector<int> other_;
};

} // namespace

int WidestTextWidth(const Ledger& lg, int col, const TextMetrics& m)
{
  CharWidths widths(m);
  int widest = 0;
  for (int r = 1; r < lg.sheet.rowCount(); ++r) widest = std::max(widest, widths.text(lg.cell(col, r)));
  return widest;
}

std::array<int, kLedgerCols> WidestTextWidths(const Ledger& lg, const TextMetrics& m)
{
  // One pass over the rows, one table for every column: each row is read once, and a character
  // found in several columns is measured once.
  CharWidths widths(m);
  std::array<int, kLedgerCols> widest{};
  for (int r = 1; r < lg.sheet.rowCount(); ++r) {
    const LedgerRow& row = lg.sheet.row(r);
    for (int c = 1; c < kLedgerCols; ++c) {
      int& w = widest[static_cast<size_t>(c)];
      w = std::max(w, widths.text(row[static_cast<size_t>(c)]));
    }
  }
  return widest;
}

int NumberColumnWidth(const Ledger& lg, int col, const TextMetrics& m)
{
  if (!lg.fmt.col(col).numeric) return 0;
  return WidestTextWidth(lg, col, m) + m.textWidth(QStringLiteral("0"));
}

int WidestNumbers::columnWidth(const Ledger& lg, int col, const TextMetrics& m)
{
  if (col < 0 || col >= kLedgerCols || !lg.fmt.col(col).numeric) return 0;
  Column& k = cols_[static_cast<size_t>(col)];
  const size_t rows = static_cast<size_t>(std::max(0, lg.sheet.rowCount() - 1));
  bool changed = rows != k.texts.size();
  k.texts.resize(rows);
  k.widths.resize(rows, 0);
  std::optional<CharWidths> widths;
  for (size_t i = 0; i < rows; ++i) {
    const QString& text = lg.cell(col, static_cast<int>(i) + 1);
    QString& seen = k.texts[i];
    // The same shared text: the kept copy holds it, so it cannot have been changed in place.
    if (text.constData() == seen.constData() && text.size() == seen.size()) continue;
    if (!widths) widths.emplace(m);
    seen = text;
    k.widths[i] = widths->text(text);
    changed = true;
  }
  if (changed) k.widest = rows ? *std::max_element(k.widths.begin(), k.widths.end()) : 0;
  return k.widest + m.textWidth(QStringLiteral("0"));
}

std::array<int, kLedgerCols> FitColumnWidths(const Ledger& lg, const Com& com, const TextMetrics& m,
                                             int lastRowNumberWidth)
{
  std::array<int, kLedgerCols> w = MakeColum(com, lastRowNumberWidth);
  const int digit = m.textWidth(QStringLiteral("0"));
  const std::array<int, kLedgerCols> widestOf = WidestTextWidths(lg, m);
  for (int c = 1; c < kLedgerCols; ++c) {
    int& cw = w[static_cast<size_t>(c)];
    if (cw < 0) continue;
    const int widest = widestOf[static_cast<size_t>(c)];
    // A number right-aligned in a column only as wide as itself would be cut at the left.
    const int least = lg.fmt.col(c).numeric ? widest + digit : widest;
    if (cw < least) cw = widest + digit;
  }
  return w;
}

int FitColumnWidth(const Ledger& lg, int col, int snapped, const TextMetrics& m)
{
  return std::max(snapped, NumberColumnWidth(lg, col, m));
}

QString LedgerColumnTitle(const Ledger& lg, const SystemFiles& sys, int col)
{
  if (col == colMark) return QStringLiteral("ﾏｰｸ");
  if (col == colSign) return QStringLiteral("西暦符号");
  QString t;
  // Every deposit book shows the deposit titles, whatever its file's header says.
  if (lg.isDeposit() && col >= 0 && col < colMark) t = sys.brec.headings()[static_cast<size_t>(col)];
  else if (col < lg.curTitles.size()) t = lg.curTitles.at(col);
  else if (lg.sheet.rowCount() > 0) t = lg.cell(col, 0).trimmed();
  if (t.isEmpty() && col == colPrice) t = QStringLiteral("定価");
  if (t.isEmpty() && col == colQty) t = QStringLiteral("数量");
  return t;
}

bool CellWidthInitClick(Ledger& lg, SystemFiles& sys, std::array<int, kLedgerCols>& widths)
{
  if (sys.host.ShowMsg(ScreenMsg::CellWidthInitAsk, mkConfirm, mbOKCancel, mdOk) != mrOk) return false;
  const int extra = sys.host.pixelsPerInch() >= 144 ? 20 : 13;
  const std::array<int, kLedgerCols> widest = WidestTextWidths(lg, sys.host.metrics());
  for (int c = 1; c < kLedgerCols; ++c) {
    if (widths[static_cast<size_t>(c)] == -1) continue;
    const int w = widest[static_cast<size_t>(c)];
    widths[static_cast<size_t>(c)] = w + (c == colTekiyou ? 20 : extra);
  }
  StoreColumnWidths(sys.com, widths);
  lg.SaveOn = true;
  sys.host.ShowMsg(ScreenMsg::CellWidthInitDone, mkInfo, mbOK, mdOk);
  return true;
}

QString CenteredTitle(const ColumnFormats& fmt, int col, const QString& title)
{
  return fmt.mSetTitleWidht(col, title);
}

namespace {

// A date copied down a column is in the sheet's form already (typed digits were normalised when
// its own cell was left): it keeps that form and gets its sign, so leaving the cell has nothing
// to commit. Digits not yet normalised are left for the commit.
void takeCopiedDate(Ledger& lg, SystemFiles& sys, int row)
{
  const QString& date = lg.cell(colDate, row);
  if (date.isEmpty()) lg.cell(colSign, row).clear();
  else if (date.contains(u'.')) MakeSeireki(lg, sys, lg.yearBox, row);
  else return;
  lg.enteredDate = date;
}

} // namespace

CellEntry ExtGrid1SelectCell(Ledger& lg, SystemFiles& sys, int leftCol, int leftRow, int col, int row)
{
  CellEntry e;
  const Com& com = sys.com;
  if (com.prevCarryMode() == u'1' && leftCol == colIncome && leftRow == 1 && lg.sheet.rowCount() > 1 &&
      !lg.cell(colIncome, 1).isEmpty()) {
    sys.host.ShowMsg(ScreenMsg::PrevCarryLocked, mkWarning, mbOK, mdOk);
    lg.cell(colIncome, 1).clear();
    lg.cell(colBalance, 1) = QStringLiteral("0");
    // The refused amount may have been counted already: the balances below follow the empty cell.
    ReCalc(lg, sys);
    e.leftCellChanged = true;
  }
  lg.lno = row;
  lg.kno = col;
  lg.SelectCellOk = true;
  e.imeAllowed = col == colKamoku || col == colMemo || col == colTekiyou;
  e.page = PageOfRow(row, lg.PGLINE);
  RememberEnteredCell(lg);
  if (lg.ColCopy && row >= 1 && row < lg.maxl && col >= 1 && col < kLedgerCols) {
    lg.cell(col, row) = lg.ColText;
    lg.SaveOn = true;
    e.cellFilled = true;
    if (col == colDate) takeCopiedDate(lg, sys, row);
    if (row == 1) EnforceRow1Mark(lg, com);
  }
  return e;
}

void RememberEnteredCell(Ledger& lg)
{
  const int row = lg.lno;
  if (row < 0 || row >= lg.sheet.rowCount()) return;
  lg.ffNyukin = lg.amountAt(colIncome, row);
  lg.ffSyukin = lg.amountAt(colExpense, row);
  lg.enteredDate = lg.cell(colDate, row);
  lg.enteredSign = lg.cell(colSign, row);
}

namespace {

// An empty date takes its sign with it; any other is normalised and signed.
void commitDate(Ledger& lg, SystemFiles& sys, int row, int key)
{
  if (lg.cell(colDate, row).isEmpty()) lg.cell(colSign, row).clear();
  else YmdEnter(lg, sys, key, row);
  lg.enteredDate = lg.cell(colDate, row);
}

// A sign typed into its cell: eight digits of a real day, or empty. Anything else is refused with
// a message and the cell gets back the sign it had, since sorting, period totals and the date of
// a row taken from it rely on it. True when the cell changed.
bool commitSign(Ledger& lg, SystemFiles& sys, int row)
{
  QString& sign = lg.cell(colSign, row);
  if (sign == lg.enteredSign) return false;
  if (!IsWesternSign(sign)) {
    sys.host.ShowMsg(ScreenMsg::BadSign, mkInfo, mbOK, mdOk);
    sign = lg.enteredSign;
  }
  lg.enteredSign = sign;
  return true;
}

} // namespace

bool IsWesternSign(const QString& sign) { return sign.isEmpty() || IsDateSign(sign); }

bool IsFixedLedgerRow(const Ledger& lg, int row) { return row == 0 || row == lg.maxl; }

CellEdit ExtGrid1SetEditText(Ledger& lg, const SystemFiles& sys, int col, int row, const QString& text)
{
  CellEdit e;
  if (IsFixedLedgerRow(lg, row) || row < 0 || row >= lg.sheet.rowCount()) return e;
  e.accepted = true;
  lg.SaveOn = true;
  // The standard editor's text too is taken in characters the ledger file holds.
  const QString normal = NormaliseEditedCell(col, ShiftJisHoldable(text));
  if (normal != text) lg.cell(col, row) = normal;
  if (row == 1 && (col == colTekiyou || col == colMark)) {
    const QString mark = lg.cell(colMark, 1);
    EnforceRow1Mark(lg, sys.com);
    e.otherCellsChanged = lg.cell(colMark, 1) != mark;
  }
  return e;
}

std::optional<GridSelection> WholeRowsSelection(const Ledger& lg, int anchorRow, int row)
{
  if (row < 1 || row > lg.maxl - 1 || anchorRow < 1 || anchorRow > lg.maxl - 1) return std::nullopt;
  return GridSelection{colDate, std::min(anchorRow, row), colSign, std::max(anchorRow, row)};
}

bool AlternateRowTinted(const Ledger& lg, const Com& com, int col, int row, bool selectedOrCurrent)
{
  return com.rowColor() == u'1' && col > 0 && row > 0 && row % 2 == 0 && !selectedOrCurrent &&
         !lg.selection.wholeRows();
}

bool LeaveCell(Ledger& lg, SystemFiles& sys, int col, int row, int key)
{
  if (row < 1 || row >= lg.maxl || row >= lg.sheet.rowCount()) return false;
  const int keepLno = lg.lno, keepKno = lg.kno;
  lg.lno = row;
  lg.kno = col;
  bool changed = false;
  if (col == colIncome || col == colExpense) {
    const Amount entered = col == colIncome ? lg.ffNyukin : lg.ffSyukin;
    if (lg.amountAt(col, row) != entered) {
      AmountEnter(lg, sys);
      changed = true;
    }
  } else if (col == colDate && lg.cell(colDate, row) != lg.enteredDate) {
    commitDate(lg, sys, row, key);
    changed = true;
  } else if (col == colSign) {
    changed = commitSign(lg, sys, row);
  }
  lg.lno = keepLno;
  lg.kno = keepKno;
  return changed;
}

void EnterCommit(Ledger& lg, SystemFiles& sys, int col, int row, bool tab)
{
  if (row < 1 || row >= lg.sheet.rowCount()) return;
  lg.lno = row;
  lg.kno = col;
  if (col == colIncome || col == colExpense) {
    AmountEnter(lg, sys);
  } else if (col == colDate && !tab) {
    commitDate(lg, sys, row, kKeyEnter);
  } else if (col == colSign) {
    commitSign(lg, sys, row);
  }
  if (sys.com.useCalc() == u'1' || col == colPrice || col == colQty) CalcPriceQty(lg, sys);
  if (col == colBalance && row == 1) {
    // Nothing was entered in an amount cell: the balances follow the opening balance.
    lg.nyukin = Amount();
    lg.syukin = Amount();
    ReCalc(lg, sys);
  }
}

CursorMove EnterMove(const Com& com, EnterMode mode, int col, int row, int maxl, int lastGridRow)
{
  switch (mode) {
  case EnterMode::EnterRight: return ForwardMove(com, col, row, maxl, lastGridRow, false);
  case EnterMode::EnterDown:
    // On the last grid row a row is added first; the cursor then stands on it.
    if (row >= lastGridRow) return CursorMove{col, row, true};
    return CursorMove{col, row + 1, false};
  case EnterMode::EnterStop: break;
  }
  return CursorMove{col, row, false};
}

CursorMove ArrowMove(const Com& com, bool right, int col, int row, int maxl, int lastGridRow,
                     const std::array<int, kLedgerCols>& widths)
{
  const auto hidden = [&widths](int c) { return widths[static_cast<size_t>(c)] < 0; };
  if (right) {
    // The balance is computed: the arrow passes it as Enter does (row 1's opening balance aside).
    const int from = (row == 1 ? col > colExpense : col > colIncome) ? col - 1 : col;
    CursorMove m = ForwardMove(com, from, row, maxl, lastGridRow, false);
    while (m.col < colSign && hidden(m.col)) ++m.col;
    return m;
  }
  int c = BackwardMoveColumn(com, col);
  if (col != colSign) ++c;
  // The grid's own step to the left, over hidden columns.
  do --c;
  while (c > colDate && hidden(c));
  return CursorMove{std::max<int>(c, colDate), row, false};
}
