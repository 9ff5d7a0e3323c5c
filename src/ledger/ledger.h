#pragma once
// The open screen: the book it shows (book.h) and the state the screen keeps around it.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "ledger/book.h"
#include "ledger/idletimer.h"

// Ledger rows per printed page of the default paper (A4 at 12 points), until the print run sets PGLINE.
inline constexpr int kDefaultPaperLinesPerPage = 30;

// The grid's selected block of cells, bounds inclusive. Whole rows span columns 1 to 14.
struct GridSelection {
  int left = 1;
  int top = 1;
  int right = 1;
  int bottom = 1;
  bool wholeRows() const { return left <= colDate && right >= colSign; }
  int rowCount() const { return bottom - top + 1; }
};

// Menu items whose checked state is state of the screen: which sort or table replaces the book's
// rows. (Which book is shown is the book's own: Book::deposit.)
struct LedgerMenus {
  bool KamokuSort = false;   // 科目別並べ替え: the subject view
  bool KamokuSerch = false;  // 科目別集計: the rows of one subject
  bool TekiyouSerch = false; // 摘要別集計: the rows of one description
  bool ymdSerch = false;     // 年月日別集計: the rows of a date range
  bool kamokuAll = false;    // 全科目集計表: one total row per subject
  bool ymdSort = false;      // 年月日順並べ替え
  bool TSerch = false;       // 摘要検索集計: the rows whose description holds a text
  bool Undo3 = true; // 元に戻す(&R) of the sorts: unchecked while a sort is checked
  bool Undo4 = true; // 元に戻す(&U) of the tables: unchecked while an aggregation table replaces the rows
};

// Where Enter moves the cursor (設定 menu).
enum class EnterMode { EnterRight, EnterDown, EnterStop };

// The parts of the screen's state, each kept by the code that owns it. Ledger derives from all of
// them, so every field keeps its own name (lg.SaveOn, lg.lno, …).

// The screen's side of the book's file: changes not yet saved, the folder of the file dialogs,
// the bank account of a deposit book and the window caption.
struct LedgerFilePart {
  bool SaveOn = false; // the sheet has changes not yet saved (保存)
  bool Sinki = false;  // 新規: a new sheet that has no file of its own yet
  QString tempDir;     // folder the file dialogs open in: of the file last opened or saved
  int curItemIndex = -1; // index of the selected bank account (gKouza.txt) while a deposit book is shown
  QString caption;      // window caption: type title (or 預金出納帳) and path
  QStringList curTitles; // column titles kept for drawing and printing (KeepTitles)
};

// The edited row's amounts for the recomputation, and the totals strip below the grid (ExtGrid2).
struct LedgerTotalsPart {
  Amount nyukin, syukin;     // 入金/出金: the change of the edited row's income / expense
  Amount ffNyukin, ffSyukin; // the row's income / expense when the cursor entered its cell
  int PGLINE = kDefaultPaperLinesPerPage; // ledger rows per printed page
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
  int startMaxl = 0;     // maxl and the row count as loaded
  int startRowCount = 0;
  int stUndoRow = 0;     // the first row the undo snapshot holds
  int oldMaxl = 0;       // maxl and the row count when the snapshot was taken
  int oldRowCount = 0;
  bool line1 = false; // the last copy or cut covered whole rows
  bool ColCopy = false; // 列コピー: every cell the cursor enters takes ColText
  QString ColText;
};

// The one cursor the grid and the commands share, and what the grid tells about it.
struct LedgerCursorPart {
  int lno = 1; // current row (行番号)
  int kno = 1; // current column (項目番号)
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
  QString gengouBox; // 元号: "平成", "令和" or empty
  bool gengouBoxVisible = false;
  QString KamokuText; // the print title label, with a table's suffix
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

// The book is a base, so that the sheet reads as it always has (lg.sheet, lg.maxl, lg.cell()) and
// a Ledger passes wherever a book is taken.
struct Ledger : Book, LedgerFilePart, LedgerTotalsPart, LedgerEditPart, LedgerCursorPart, LedgerBoxesPart,
                LedgerSearchPart {
  LedgerMenus menus; // the menu items whose checked state is state of the screen
  IdleTimer timer;   // the one-second timer: idle seconds, the automatic backup

  // Aggregated or sorted rows replace the file's rows: the file must not be overwritten.
  bool isDerivedView() const;
};

// The screen shows `book` from now on: its rows and what its file decided. The screen keeps its
// column formats (the book's number formats are the same settings', its widths are the screen's).
void ShowBook(Ledger& lg, Book&& book);
