#pragma once
// The open sheet and the state that belongs to it. The sheet is the only store of a ledger.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "common/amount.h"
#include "grid/columnformat.h"

inline constexpr int kLedgerCols = 15;
inline constexpr int kMaxLedgerRows = 9999; // largest maxl
// Ledger rows per printed page of the default paper (A4 at 12 points), until the print run sets PGLINE.
inline constexpr int kDefaultPaperLinesPerPage = 30;

// Column indexes of the sheet.
enum LedgerCol {
  colNo = 0, colDate = 1, colKcode = 2, colKamoku = 3, colMemo = 4, colBcode = 5, colTcode = 6,
  colTekiyou = 7, colPrice = 8, colQty = 9, colIncome = 10, colExpense = 11, colBalance = 12,
  colMark = 13, colSign = 14
};

using LedgerRow = std::array<QString, kLedgerCols>;

// Memory for a sheet's rows. A large sheet's rows go where the system may back them with huge
// pages: the rows of a 9 999-row sheet are 3.6 MB of cells, and bringing that in page by page
// cost more than reading the file.
void* AllocateRowMemory(std::size_t bytes);
void FreeRowMemory(void* p, std::size_t bytes) noexcept;

template <typename T>
struct RowAllocator {
  using value_type = T;
  RowAllocator() = default;
  template <typename U>
  RowAllocator(const RowAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateRowMemory(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeRowMemory(p, n * sizeof(T)); }
  friend bool operator==(const RowAllocator&, const RowAllocator&) { return true; }
};

// The grid's selected block of cells, bounds inclusive. Whole rows span columns 1 to 14.
struct GridSelection {
  int left = 1;
  int top = 1;
  int right = 1;
  int bottom = 1;
  bool wholeRows() const { return left <= colDate && right >= colSign; }
  int rowCount() const { return bottom - top + 1; }
};

class Sheet {
public:
  Sheet() = default;
  // A copy has the rows; the block sharedText fills stays this sheet's own, so that two sheets
  // never write into the same memory.
  Sheet(const Sheet& o) : rows_(o.rows_) {}
  Sheet& operator=(const Sheet& o)
  {
    rows_ = o.rows_;
    return *this;
  }
  // A sheet moved from has no block left to fill.
  Sheet(Sheet&& o) noexcept
      : rows_(std::move(o.rows_)), textBlock_(std::move(o.textBlock_)), blockLeft_(std::exchange(o.blockLeft_, 0)),
        refsLeft_(std::exchange(o.refsLeft_, 0))
  {
  }
  Sheet& operator=(Sheet&& o) noexcept
  {
    if (this == &o) return *this;
    releaseBlockRefs();
    rows_ = std::move(o.rows_);
    textBlock_ = std::move(o.textBlock_);
    blockLeft_ = std::exchange(o.blockLeft_, 0);
    refsLeft_ = std::exchange(o.refsLeft_, 0);
    return *this;
  }
  ~Sheet() { releaseBlockRefs(); }

  int rowCount() const { return static_cast<int>(rows_.size()); }
  void setRowCount(int n) { rows_.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  // Room for `n` rows, so a sheet filled row by row is not moved as it grows.
  void reserveRows(int n) { rows_.reserve(static_cast<size_t>(n < 0 ? 0 : n)); }
  QString& cell(int col, int row) { return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  const QString& cell(int col, int row) const { return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  LedgerRow& row(int r) { return rows_[static_cast<size_t>(r)]; }
  const LedgerRow& row(int r) const { return rows_[static_cast<size_t>(r)]; }
  void insertRow(int at) { rows_.insert(rows_.begin() + at, LedgerRow{}); }
  void removeRow(int at) { rows_.erase(rows_.begin() + at); }
  QStringList rowList(int r) const;
  void setRowList(int r, const QStringList& cells);
  bool operator==(const Sheet& o) const { return rows_ == o.rows_; }
  // A copy of `text` for a cell, made in a block of memory that many cells share instead of one
  // allocation per cell: reading a large file makes over a hundred thousand cells. Each cell owns a
  // reference to its block, so copies of it stay valid whatever happens to the sheet; changing a
  // cell gives it its own memory, as changing any shared QString does.
  QString sharedText(QStringView text);

private:
  std::vector<LedgerRow, RowAllocator<LedgerRow>> rows_;
  // Gives back the references to the block taken ahead and not handed to a cell.
  void releaseBlockRefs() noexcept;

  QString::DataPointer textBlock_; // the block sharedText fills; its size is the part in use
  qsizetype blockLeft_ = 0;        // characters still free at its end
  int refsLeft_ = 0;               // references to the block taken ahead for its cells
};

// Menu items whose checked state is really state of the open sheet.
struct LedgerMenus {
  bool Cash1 = true;     // 現金出納帳 shown
  bool Deposit1 = false; // 預金出納帳 shown
  bool KamokuSort = false;
  bool KamokuSerch = false;
  bool TekiyouSerch = false;
  bool ymdSerch = false;
  bool kamokuAll = false;
  bool ymdSort = false;
  bool TSerch = false;
  bool Undo3 = true; // unchecked while a sort is checked
  bool Undo4 = true; // unchecked while an aggregation table replaces the rows
};

// Where Enter moves the cursor (設定 menu).
enum class EnterMode { EnterRight, EnterDown, EnterStop };

// The parts of the open sheet's state, each kept by the code that owns it. Ledger derives from all
// of them, so every field keeps its own name (lg.SaveName, lg.lno, …), and a function that needs
// only one part can take just that part.

// The book's file: where it is, how it was read, and what the save needs to know.
struct LedgerFilePart {
  bool SaveOn = false;
  bool Sinki = false;
  bool sortData = false;
  QString SaveName;
  QString tempPathName;
  QString tempDir;
  int fileFieldCount = 15;
  int pxpInch = 96;
  bool depoSave = false;
  int curItemIndex = -1;
  int ledgerType = 0; // index of the ledger type the sheet belongs to
  QString caption;      // window caption: type title (or 預金出納帳) and path
  QStringList curTitles; // column titles kept for drawing and printing (KeepTitles)
  bool partialRead = false; // the file was not read whole: never overwrite it with this sheet
  bool readError = false;   // the last read reported an error (unreadable file, bad bytes or amounts)
  // A recomputation since the last read stopped at a row it could not compute: what the sheet
  // shows is not the book's figures (a batch job writes nothing then).
  bool recalcFault = false;
  bool backupTimerOn = false; // the one-second timer of the automatic backup; off while a save runs
  // Deposit book: final balance without separators, for the selected bank account's yKouzaZan.
  QString depoKouzaZan;
  // The book's file as it was read or last written, so that 上書き保存 notices another program's
  // (or another window's) change to it. Empty path: nothing is known about the file.
  struct DiskStamp {
    QString path;
    qint64 size = -1;
    qint64 mtimeNs = 0;
    size_t hash = 0;
  } diskStamp;
};

// What the recomputation leaves: the sums it carries and the totals strip below the grid (ExtGrid2).
struct LedgerTotalsPart {
  bool useGoukei = false;
  Amount nyukin, syukin;
  Amount ffNyukin, ffSyukin;
  Amount gZandaka;
  int PGLINE = kDefaultPaperLinesPerPage;
  // Row 1's balance is the balance after row 1. The cell the last recomputation wrote there (the same
  // string, not only the same text) and the opening balance it came from: while the cell is still
  // that string, a changed expense on row 1 is counted from that opening; otherwise the opening is
  // the cell plus row 1's expense. Taking the cell itself as the opening took row 1's expense off
  // again at every recomputation.
  QString row1BalanceWritten;
  Amount row1Opening;
  struct TotalsStrip {
    QString income, expense, balance;
  } totals;
};

// Row editing: the one-level undo snapshot, the rows as loaded (初期画面に戻る), the last copy and
// the column copy.
struct LedgerEditPart {
  // The undo snapshot: rows stUndoRow to maxl as they were, copies sharing their text with the
  // sheet (so taking one costs a copy of the row table, not a text of every row), and the book's
  // remembered path then. rowedit.h takes, tests and drops it.
  std::vector<LedgerRow> undoRows;
  QString undoPath;
  bool undoTaken = false;
  // Off for a batch job, which never undoes.
  bool keepUndo = true;
  // The rows as loaded (初期画面に戻る): rows 1.. of the sheet as read, sharing their text with
  // it, so keeping them costs a copy of the row table and not a text of every row.
  Sheet startSheet;
  // Off for a batch job, which never goes back to the rows as loaded.
  bool keepStartRows = true;
  int startMaxl = 0;
  int startRowCount = 0;
  int stUndoRow = 0;
  int oldMaxl = 0;
  int oldRowCount = 0;
  bool line1 = false; // the last copy or cut covered whole rows
  bool ColCopy = false;
  QString ColText;
};

// The one cursor the grid and the commands share, and what the grid tells about it.
struct LedgerCursorPart {
  int lno = 1;
  int kno = 1;
  EnterMode enterMode = EnterMode::EnterRight;
  GridSelection selection;
  bool SelectCellOk = false; // a cell was selected since the last key
  QString mSelectStr;        // the text selected in the current cell when the command began
  QString enteredDate;       // the current row's date when the cursor came to it
  QString enteredSign;       // and its Western-year sign
  int topRow = 1;            // the grid's top row, kept with the settings
};

// The tool bar's boxes and labels, the calendar's date and the screen's column widths.
struct LedgerBoxesPart {
  // The year box (year put in front of dates typed without one), the era box and the print title
  // label. The window shows these; setYearBox keeps the two-character rule.
  QString yearBox;
  int yearBoxMaxLength = 4;
  QString gengouBox; // "平成", "令和" or empty
  bool gengouBoxVisible = false;
  QString KamokuText;
  // Left by the calendar dialog after a pick: the date's digits and its yyyymmdd.
  QString Calymd;
  QString CalSeireki;
  QDate calendarDate; // the calendar dialog's current date; invalid means today
  QString kouzaBoxText;   // account box
  QString depositBoxText; // deposit-kind box
  std::array<int, kLedgerCols> widths{}; // ExtGrid1's column widths as the screen keeps them
};

// Search and replace: the cell of the last find while its question is shown (0: none) and the
// text found there, which the cell painting highlights.
struct LedgerSearchPart {
  int shRow = 0;
  int shCol = 0;
  QString shSelectStr;
};

struct Ledger : LedgerFilePart, LedgerTotalsPart, LedgerEditPart, LedgerCursorPart, LedgerBoxesPart, LedgerSearchPart {
  Ledger();

  Sheet sheet;
  ColumnFormats fmt; // the formats of ExtGrid1
  int maxl = 0;
  LedgerMenus menus; // the menu items whose checked state is state of the sheet

  bool isDeposit() const { return menus.Deposit1; }
  // Aggregated or sorted rows replace the file's rows: the file must not be overwritten.
  bool isDerivedView() const;

  // Cell helpers.
  QString& cell(int col, int row) { return sheet.cell(col, row); }
  const QString& cell(int col, int row) const { return sheet.cell(col, row); }
  // The amount value of a cell (0 for text that is no number).
  Amount amountAt(int col, int row) const;
  // Writes a plain number text into a cell in its display form.
  void setAmountAt(int col, int row, Amount a);
  // Column 0 of `row` := its index as displayed; `inBlock` puts the text in the sheet's shared
  // block (reading a file), not in memory of its own.
  void numberRow(int row, bool inBlock = false);
  void renumberFrom(int row);
};

// Makes `row` blank: columns 0 to 12 empty, mark " ", sign empty, then its number.
void ClearLine(Ledger& lg, int row);
// Copies all 15 cells of `source` into `target`.
void CopyLine(Ledger& lg, int target, int source);
