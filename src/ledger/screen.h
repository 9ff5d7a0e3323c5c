#pragma once
// Rules of the ledger screen that need no window: column widths and titles, decimals, row height,
// cursor moves after Enter and Tab, the normalisation of typed cells and the small 表示 commands.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "settings/systemfiles.h"
#include "ledger/ledger.h"

// Widths of the 15 ledger columns from the settings (MakeColum); -1 is a hidden column.
// `lastRowNumberWidth` is the text width of "5" followed by the number of the last grid row.
std::array<int, kLedgerCols> MakeColum(const Com& com, int lastRowNumberWidth);

// Puts the current widths back into the settings (ymdWd … seirekiWd).
void StoreColumnWidths(Com& com, const std::array<int, kLedgerCols>& widths);

// Decimals of the ledger columns: quantity 5, amounts 2 with useDecimal '1', else 0.
void SetDecimals(ColumnFormats& fmt, const Com& com);

// Row height: character height plus trunc(ppi / 96 × 5) (× 2 for メイリオ).
int InitPixels(int charHeight, int pixelsPerInch, const QString& fontName);

// The printed page of a row as the "Page:" label shows it.
int PageOfRow(int row, int PGLINE);
// Whether a row's number is drawn grey as the last row of a printed page.
bool IsPageEndRow(int row, int PGLINE);

// The mark row 1 must carry by the closing mode; empty when the row keeps its mark.
QString EnforcedRow1Mark(const Book& lg, const Com& com);
void EnforceRow1Mark(Book& lg, const Com& com);

// A typed cell after editing (ExtGrid1SetEditText): zero amounts and dates become empty.
QString NormaliseEditedCell(int col, const QString& text);


struct CursorMove {
  int col = 0;
  int row = 0;
  bool addRowFirst = false; // a row is added before the move (the cursor is near the end)
};

// Forward move after Enter (tab = false) or Tab (the grid has already advanced one column).
// `lastGridRow` is the index of the grid's last row.
CursorMove ForwardMove(const Com& com, int col, int row, int maxl, int lastGridRow, bool tab);
// Backward move (left arrow): the new column.
int BackwardMoveColumn(const Com& com, int col);

// 表示 menu: the mark and Western-sign columns. `show` true shows the column.
// Returns the warning to show first when hiding, empty when showing.
QString markShowClick(Ledger& lg, SystemFiles& sys, bool show, std::array<int, kLedgerCols>& widths);
QString seirekiShowClick(Ledger& lg, SystemFiles& sys, bool show, std::array<int, kLedgerCols>& widths);

// 先頭行へジャンプ and 最終行へジャンプ: the cursor to row 1 or the last data row, same column.
void ffJumpClick(Ledger& lg);
void eeJumpClick(Ledger& lg);

// The grid style box: 0 標準タイプ, 1 OS依存タイプ, 2 グラデーション.
void GridStyleBoxChange(Ledger& lg, SystemFiles& sys, int index);

// The widest text of a column, full-width blanks counted as two blanks, leading blanks ignored.
int WidestTextWidth(const Ledger& lg, int col, const TextMetrics& m);
// The same for every column at once (column 0 left at 0).
std::array<int, kLedgerCols> WidestTextWidths(const Ledger& lg, const TextMetrics& m);

// The width a numeric column needs so that every number in it shows whole: its widest text plus
// one digit (the room a number keeps to the cell's edges). 0 for a text column.
int NumberColumnWidth(const Ledger& lg, int col, const TextMetrics& m);

// NumberColumnWidth kept as the rows change: a row's text is measured again only when the row holds
// another text than at the last call, and the widest taken from the kept widths. After every
// commit the window asks for the widths of all number columns; measuring every row each time
// was a large part of a key. For one font: clear() when another is used.
class WidestNumbers {
public:
  int columnWidth(const Ledger& lg, int col, const TextMetrics& m);
  void clear() { cols_ = {}; }

private:
  struct Column {
    std::vector<QString> texts; // rows 1…, as last measured (sharing the sheet's texts)
    std::vector<int> widths;
    int widest = 0;
  };
  std::array<Column, kLedgerCols> cols_;
};

// Widths after a file was loaded: MakeColum's widths, every shown column narrower than its widest
// text widened to that text plus one digit; a numeric column also when it is narrower than that.
std::array<int, kLedgerCols> FitColumnWidths(const Ledger& lg, const Com& com, const TextMetrics& m,
                                             int lastRowNumberWidth);
// One column sized by the mouse: `snapped` is its width snapped to whole digits (ChengeWidthSize);
// a numeric column is kept wide enough for its widest text plus one digit.
int FitColumnWidth(const Ledger& lg, int col, int snapped, const TextMetrics& m);

// The title a column shows (DrawTitle): the titles kept at loading, fixed ones for the mark and the
// sign, "定価" and "数量" where the price and quantity titles are empty; a deposit book's from the
// deposit-book titles.
QString LedgerColumnTitle(const Ledger& lg, const SystemFiles& sys, int col);

// セル幅の初期化: asks first; true when the widths were set.
bool CellWidthInitClick(Ledger& lg, SystemFiles& sys, std::array<int, kLedgerCols>& widths);

// Column titles centred in their widths (DrawTitle): row 0 of the sheet is not changed.
QString CenteredTitle(const ColumnFormats& fmt, int col, const QString& title);

// What the window does after the cursor entered a cell (ExtGrid1SelectCell).
struct CellEntry {
  // A text column (subject, memo, description): the input method may be used. The others take
  // digits and marks only, so it is off there.
  bool imeAllowed = false;
  int page = 1;             // the "Page:" label
  bool leftCellChanged = false; // the cell being left was emptied (row 1's income)
  bool cellFilled = false;  // column copy wrote ColText into the entered cell
};

// The cursor moves from (leftCol, leftRow) to (col, row): the locked opening income, lno/kno, the
// amount and date remembered for the commits, the page and column copy. The commit of the cell
// being left (LeaveCell) is the caller's, before this.
CellEntry ExtGrid1SelectCell(Ledger& lg, SystemFiles& sys, int leftCol, int leftRow, int col, int row);

// Income, expense and date of the current row as they stand now: what a later commit compares
// with. Commands that change the current cell call it after their change.
void RememberEnteredCell(Ledger& lg);

// Whether a text may stand as a row's Western-year sign: empty, or eight digits of a real day.
bool IsWesternSign(const QString& sign);

// The title row and the grand total row are the program's: nothing is typed into them (a grand
// total row typed over would be counted as an entry and the totals doubled).
bool IsFixedLedgerRow(const Ledger& lg, int row);

// What typing changed in a cell (ExtGrid1SetEditText).
struct CellEdit {
  bool accepted = false;      // false: a fixed row, the cell keeps its text
  bool otherCellsChanged = false; // row 1's mark followed its description
};
// `text` was typed into (col, row) and is already in the cell: SaveOn, zero amounts and dates
// emptied, row 1's mark enforced after its description or mark changed.
CellEdit ExtGrid1SetEditText(Ledger& lg, const SystemFiles& sys, int col, int row, const QString& text);

// Mouse selection of whole rows from the number column: rows `anchorRow` to `row`, columns 1 to
// 14; nothing when `row` is the title or grand total row.
std::optional<GridSelection> WholeRowsSelection(const Ledger& lg, int anchorRow, int row);

// Whether a cell is drawn on the alternate-row colour: even rows with rowColor '1', not the number
// column, not the current cell and not while whole rows are selected.
bool AlternateRowTinted(const Ledger& lg, const Com& com, int col, int row, bool selectedOrCurrent);

// A cell left by anything but Enter (an arrow key, Tab, the mouse, a menu command): a changed amount
// is committed (AmountEnter) and a changed date normalised and signed (YmdEnter with `key`, so
// that the arrows keep the invalid-date message back). True when the sheet changed.
bool LeaveCell(Ledger& lg, SystemFiles& sys, int col, int row, int key);

// Enter or Tab in (col, row): the amount, date, price/quantity and opening-balance commits. The
// date is taken on Enter only.
void EnterCommit(Ledger& lg, SystemFiles& sys, int col, int row, bool tab);

// Where the cursor goes after Enter in the given mode (Tab: always the forward move).
CursorMove EnterMove(const Com& com, EnterMode mode, int col, int row, int maxl, int lastGridRow);

// Left or right arrow out of (col, row): the forward or backward move with the grid's own step,
// over hidden columns (width below 0).
CursorMove ArrowMove(const Com& com, bool right, int col, int row, int maxl, int lastGridRow,
                     const std::array<int, kLedgerCols>& widths);
