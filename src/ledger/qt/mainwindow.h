#pragma once
// TForm1: the ledger screen. It shows the open Ledger in ExtGrid1 with the totals strip ExtGrid2,
// forwards every menu command to the core functions and repaints; the rules live in the core.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>

#include "ledger/sheetcells.h"
#include "ledger/ledger.h"
#include "ledger/menus.h"
#include "ledger/screen.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class QtHost;
class TExtGrid;
struct App;
struct CommandDef;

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

class TForm1 : public QMainWindow {
  Q_OBJECT
public:
  // Messages and dialogs go through app.host; `qtHost`, when that is the real QtHost, also learns
  // the window that owns its dialogs and the grid font it measures with.
  TForm1(App& app, Ledger& lg, QtHost* qtHost, QWidget* parent = nullptr);
  ~TForm1() override;

  // FormCreate and FormShow. `firstRunDialog` replaces the first-run dialog (tests, screenshots);
  // empty: the real dialog. False when start-up stopped (the window then only closes).
  bool start(const QStringList& arguments, const std::function<void()>& firstRunDialog = {});
  // The first activation (FormActivate), also run by the first show.
  void activateFirst();

  // Everything shown from the Ledger again: rows, cells, labels, strip, caption, boxes.
  void refreshAll();
  void UpdateMenus();
  // The commands whose state follows the current cell and the keys (切り取り, コピー): refreshed
  // whenever those change, so that their shortcuts and buttons work whenever the commands would.
  void refreshCellCommands();

  TExtGrid* ExtGrid1 = nullptr;
  TExtGrid* ExtGrid2 = nullptr;
  QLabel* StaticText1 = nullptr; // Page:
  QLabel* StaticText2 = nullptr; // Max:
  QLabel* StaticText4 = nullptr; // 挿入 / 上書
  QLabel* StaticText5 = nullptr; // 【列の連続複写】
  QLineEdit* yearBox = nullptr;
  QComboBox* gengouBox = nullptr;
  QComboBox* GridStyleBox = nullptr;
  QAction* action(const QString& name) const; // a command's action by its name (tests)

  EnterMode enterMode() const;

protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;

private:
  void refreshCellCommands(const MenuEnabled& m);
  void buildMenus();
  void buildToolBars();
  // A command of the table, run as its menu item: then the window does what the command asks.
  void runTableCommand(const CommandDef& c);
  // The checked state of the checkable commands, from the ledger and the settings.
  void refreshChecks();
  // Runs a core command and shows its result.
  void runCommand(const std::function<void()>& cmd);
  // The window's place, widths and top row into the settings record (at closing, before a reset).
  void rememberWindowState();

  // Grid events.
  void ExtGrid1SelectCell(int col, int row);
  void ExtGrid1SetEditText(int col, int row, const QString& text);
  void ExtGrid1KeyDown(int* key, Qt::KeyboardModifiers mods);
  void ExtGrid1MouseDown(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers mods);
  void ExtGrid1MouseMove(int col, int row, Qt::MouseButtons buttons);
  void ExtGrid1MouseUp(int col, int row, Qt::MouseButton button);
  void ExtGrid1DrawCell(QPainter* p, int col, int row, const QRect& rect, bool selected);
  void ExtGrid2DrawCell(QPainter* p, int col, int row, const QRect& rect, bool selected);

  // Commits the cell the grid is leaving (LeaveCell); `key` is the date check's key.
  void leaveCurrentCell(int key);
  // Shows what a commit changed: cells, rows the recomputation added, labels, strip and boxes.
  void showCommit();
  std::array<int, kLedgerCols> gridWidths() const;
  void go(const CursorMove& m);
  void moveTo(int col, int row);
  void addRowAtEnd();
  void rowsAdded();
  void setSelection(const GridSelection& s);
  void clearRange();
  void applyWidths();
  void storeWidths();
  void DrawTitle();
  void FitColumns();
  // Widens the number columns whose widest number no longer fits (after a recomputation).
  void keepNumbersWhole();
  int numberColumnTextWidth() const;
  void refreshStrip();
  void refreshLabels();
  void refreshBoxes();
  void refreshHistory();
  void applyWidthsToStrip();
  void syncStripScroll();
  GridSelection currentSelection() const;

  App& app_;
  Ledger& lg_;
  QtHost* qtHost_;
  LedgerCells cells_;
  TableCells stripCells_{13, 2};
  QToolBar* toolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QAction* gengouAction_ = nullptr; // the era box on its tool bar
  QMenu* popup_ = nullptr;
  QHash<QString, QAction*> actions_;      // every command's action by its name
  QHash<QAction*, QAction*> separatorOf_; // hideable commands and the separator before them
  QTimer timer1_;
  int leftCol_ = 1, leftRow_ = 1; // the cell being left, from the last selectCell
  int anchorCol_ = -1, anchorRow_ = -1; // the block being dragged
  bool rowDrag_ = false;
  bool mouseHeld_ = false; // a button other than the right one is down in the grid
  bool activated_ = false;
  bool closingAfterReset_ = false;
  bool placed_ = false; // the window took its bounds before it was first shown
  bool syncing_ = false; // the window moves the cursor itself: not a person's move
  bool fitPending_ = false;
  bool movedByKey_ = false; // the grid moved the cursor since the last key was handled
  int arrowKey_ = 0; // the arrow key that is moving the cursor, for the date check
};
