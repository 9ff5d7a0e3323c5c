#pragma once
// One ledger file as a value: its sheet and what its file decided. A book holds nothing of the
// screen (cursor, boxes, menus, caption): the reader, the recomputation and the writer need no
// window, and a command can hold two books at once (joins, transfers, printing, export).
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

struct Book {
  Book();

  Sheet sheet;
  // maxl: the index of the grand total row (the last row); 0 while no sheet is loaded.
  int maxl = 0;
  // The sheet's number formats (decimals, commas), which reading and writing follow. The screen's
  // copy also keeps its column widths.
  ColumnFormats fmt;
  // A deposit book (預金出納帳), else the cash book (現金出納帳). The 表示 menu's checks follow it.
  bool deposit = false;

  // The file.
  QString SaveName;     // file name without folder
  QString tempPathName; // full path of the file the sheet was read from or last written to
  // Fields of the last line read (15 in the current layout; fewer: an older layout).
  int fileFieldCount = 15;
  int pxpInch = 96;    // pixels per inch the file's last line records
  int ledgerType = 0;  // index of the ledger type (NoteCom.ini) the book belongs to
  bool sortData = false;  // the rows are sorted or aggregated: row 1's mark gets its "X"
  bool useGoukei = false; // the sheet holds a period total row (TGK): carry rows sum up to it
  bool partialRead = false; // the file was not read whole: never overwrite it with this sheet
  bool readError = false;   // the last read reported an error (unreadable file, bad bytes or amounts)
  // A recomputation since the last read stopped at a row it could not compute: what the sheet
  // shows is not the book's figures (a batch job writes nothing then).
  bool recalcFault = false;
  // The book's file as it was read or last written, so that 上書き保存 notices another program's
  // (or another window's) change to it. Empty path: nothing is known about the file.
  struct DiskStamp {
    QString path;
    qint64 size = -1;
    qint64 mtimeNs = 0;
    size_t hash = 0;
  } diskStamp;

  // What the last recomputation left.
  Amount gZandaka;     // 残高: the running balance after the last entry row
  bool depoSave = false; // a deposit book's final balance changed: the book should be saved
  // 口座残: a deposit book's closing balance without separators. The caller that holds the bank
  // account list stores it as the account's yKouzaZan.
  QString depoKouzaZan;
  // Row 1's balance is the balance after row 1. The cell the last recomputation wrote there (the same
  // string, not only the same text) and the opening balance it came from: while the cell is still
  // that string, a changed expense on row 1 is counted from that opening; otherwise the opening is
  // the cell plus row 1's expense. Taking the cell itself as the opening took row 1's expense off
  // again at every recomputation.
  QString row1BalanceWritten;
  Amount row1Opening;

  bool isDeposit() const { return deposit; }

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
void ClearLine(Book& book, int row);
// Copies all 15 cells of `source` into `target`.
void CopyLine(Book& book, int target, int source);
