#pragma once
// TForm1: the ledger screen. It assembles the menus and tool bars of the command table, the ledger
// grid ExtGrid1 with its controller LedgerGrid (keys, mouse, columns, the cursor), the totals strip
// ExtGrid2, the cell painter and the boxes; runs the commands and shows the Ledger again after
// them. The rules live in the core.
#include <QHash>
#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

#include "grid/cellsource.h"
#include "ledger/commandrow.h"
#include "ledger/ledger.h"
#include "ledger/qt/windowopeners.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QToolBar;
class LedgerGrid;
class QtCalendar;
class QtHost;
class TExtGrid;
struct App;

class TForm1 : public QMainWindow {
  Q_OBJECT
public:
  // Messages and dialogs go through app.host; `qtHost`, when that is the real QtHost, also learns
  // the window that owns its dialogs and the grid font it measures with, and takes the features'
  // dialogs. The features' windows and the calendar are the screen's own, whatever the Host.
  TForm1(App& app, Ledger& lg, QtHost* qtHost, QWidget* parent = nullptr);
  ~TForm1() override;

  // FormCreate and FormShow. `firstRunDialog` replaces the first-run dialog (tests, screenshots);
  // empty: the real dialog. False when start-up stopped (the window then only closes).
  bool start(const QStringList& arguments, const std::function<void()>& firstRunDialog = {});
  // The first activation (FormActivate), also run by the first show.
  void activateFirst();

  // Everything shown from the Ledger again: rows, cells, labels, strip, caption, boxes.
  void refreshAll();
  // Every command's enabled state from the command table (each row's own rule).
  void refreshMenus();
  // The commands whose state follows the current cell and the keys (切り取り, コピー, the pick
  // lists and 摘要リストへの追加登録): refreshed
  // whenever those change, so that their shortcuts and buttons work whenever the commands would.
  void refreshCellCommands();

  TExtGrid* ExtGrid1 = nullptr;
  TExtGrid* ExtGrid2 = nullptr;
  QLabel* StaticText1 = nullptr; // Page:
  QLabel* StaticText2 = nullptr; // Max:
  QLabel* StaticText4 = nullptr; // 挿入 / 上書
  QLabel* StaticText5 = nullptr; // 【列の連続複写】
  QLabel* KamokuText = nullptr;  // the print title, with a table's suffix while one is shown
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
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  // The enabled state of the commands; `cellOnly`: only those that follow the cell.
  void refreshEnabled(bool cellOnly);
  void buildMenus();
  void buildToolBars();
  // A command of the table, run as its menu item: then the window does what the command asks.
  void runTableCommand(const CommandRow<App>& c);
  // The window a command of the table names (CommandPlace::window), by the opener its feature
  // registered.
  void openWindow(const WindowKey& key);
  // The checked state of the checkable commands, from the ledger and the settings.
  void refreshChecks();
  // Runs a core command and shows its result.
  void runCommand(const std::function<void()>& cmd);
  // The window's place, widths and top row into the settings record (at closing, before a reset).
  void rememberWindowState();
  // The kept bounds, or the whole screen: false when there are none to take.
  bool placeFrame();
  void fitFrameOnScreen(int triesLeft);

  void refreshStrip();
  void refreshLabels();
  void refreshBoxes();
  void refreshHistory();
  void applyWidthsToStrip();
  void syncStripScroll();

  App& app_;
  Ledger& lg_;
  QtHost* qtHost_;
  WindowOpeners openers_;
  std::unique_ptr<QtCalendar> calendar_;
  LedgerGrid* grid_ = nullptr;
  TableCells stripCells_{13, 2};
  QToolBar* toolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QAction* gengouAction_ = nullptr; // the era box on its tool bar
  QMenu* popup_ = nullptr;
  QHash<QString, QAction*> actions_;      // every command's action by its name
  QHash<QAction*, QAction*> separatorOf_; // hideable commands and the separator before them
  QTimer timer1_;
  bool activated_ = false;
  bool closingAfterReset_ = false;
  bool placed_ = false; // the window took its bounds before it was first shown
  bool syncing_ = false; // the boxes are being set from the ledger: not a person's choice
  bool fitPending_ = false;
};
