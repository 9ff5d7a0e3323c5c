#pragma once
// LedgerGrid: the keys and the mouse of the ledger grid ExtGrid1, its columns and titles. The
// Ledger's lno/kno are the cursor the commands use; this is the one place that moves the grid's
// current cell after them and takes them back from the grid. The window asks it to show the sheet
// after a command and hears from it (signals) what else to show again.
#include <QFont>
#include <QObject>
#include <array>

#include "ledger/ledger.h"
#include "ledger/screen.h"
#include "ledger/sheetcells.h"

class TExtGrid;
struct App;

// The sheet as ExtGrid1 shows it: row 0 carries the centred column titles instead of the header
// cells (the header row of the file is not changed by drawing).
class LedgerCells : public SheetCells {
public:
  LedgerCells(Ledger& lg) : SheetCells(lg.sheet), lg_(lg) {}
  QString text(int col, int row) const override;
  // The title row and the grand total row are the program's: typing there changes nothing.
  void setText(int col, int row, const QString& s) override;
  // The titles as shown, refreshed by DrawTitle.
  std::array<QString, kLedgerCols> titles;

private:
  Ledger& lg_;
};

class LedgerGrid : public QObject {
  Q_OBJECT
public:
  // Takes over `grid`: its source, formats and events.
  LedgerGrid(App& app, Ledger& lg, TExtGrid* grid, QObject* parent = nullptr);

  // Commits the cell the grid is leaving (LeaveCell); `key` is the date check's key.
  void leaveCurrentCell(int key);
  // Before a command: the cell being left is committed, the ledger's selection is the highlighted
  // block, or the current cell, and its mSelectStr the text selected in the cell.
  void takeCursor();

  // After a command: widths (fitted to the texts when `fit`), titles, and the grid's cursor where
  // the command left lno/kno.
  void showSheet(bool fit);
  // At start: the cursor on lno's row in the first column, the top row as the settings keep it.
  void showStartCell();
  // Shows what a commit changed: cells, rows the recomputation added, widths.
  void showCommit();
  // The widths and the top row into the ledger and the settings (at closing, before a reset).
  void keepScreenState();

Q_SIGNALS:
  // A commit was shown: the totals and the boxes follow.
  void committed();
  // ExtGrid1's column widths changed: the strip follows.
  void widthsChanged();
  // The labels (rows, page, insert mode, column copy) and the checked commands follow the ledger.
  void labelsChanged();
  void checksChanged();
  // The cursor entered a cell on this printed page.
  void pageEntered(int page);
  // The cursor or the keys changed what 切り取り and コピー may do.
  void cellCommandsChanged();
  // The calendar is asked for on the date of `row`.
  void calendarRequested(int row);
  // A command of the table is asked for by the mouse (the pick lists, as listShow says).
  void commandRequested(const QString& name);

private:
  // The grid's events.
  // The grid entered a cell: ExtGrid1SelectCell's rules, then the input method and the labels.
  void cellSelected(int col, int row);
  // A cell's text was edited: ExtGrid1SetEditText's rules.
  void cellEdited(int col, int row, const QString& text);
  // True when the key was handled here; false passes it on to the grid.
  bool ExtGrid1KeyDown(int key, Qt::KeyboardModifiers mods);
  void ExtGrid1MouseDown(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers mods);
  void ExtGrid1MouseMove(int col, int row, Qt::MouseButtons buttons);
  void ExtGrid1MouseUp(int col, int row, Qt::MouseButton button);

  // The list (or the calendar) a click or double click on (col, row) opens, as listShow says.
  void openListFor(int col, int row, bool doubleClick);
  GridSelection currentSelection() const;
  std::array<int, kLedgerCols> gridWidths() const;
  void go(const CursorMove& m);
  void moveTo(int col, int row);
  void addRowAtEnd();
  void rowsAdded();
  void setSelection(const GridSelection& s);
  void clearRange();
  void applyWidths();
  void storeWidths();
  // Widths changed here: kept, shown in the strip, titles centred anew.
  void widthsTaken();
  void DrawTitle();
  void FitColumns();
  // Widens the number columns whose widest number no longer fits (after a recomputation).
  void keepNumbersWhole();
  int numberColumnTextWidth() const;

  App& app_;
  Ledger& lg_;
  TExtGrid* grid_;
  LedgerCells cells_;
  int leftCol_ = 1, leftRow_ = 1; // the cell being left, from the last selectCell
  int anchorCol_ = -1, anchorRow_ = -1; // the block being dragged
  bool rowDrag_ = false;
  bool mouseHeld_ = false; // a button other than the right one is down in the grid
  bool syncing_ = false; // the cursor follows lno/kno: not a person's move
  bool movedByKey_ = false; // the grid moved the cursor since the last key was handled
  int arrowKey_ = 0; // the arrow key that is moving the cursor, for the date check
  WidestNumbers widest_; // of the number columns, in widestFont_
  QFont widestFont_;
};
