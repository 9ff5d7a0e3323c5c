#pragma once
// The command table of the ledger screen: each command once, with its system name, caption,
// shortcut, place (menu, pop-up menu, tool bar), the core function it runs and its enabled and
// checked rules. The window builds its menus and tool bars from it and refreshes their states from
// it; tests run commands by name through it. A new command is one row here plus its core function.
#include <QString>

#include <functional>
#include <vector>

#include "ledger/menus.h"

struct Ledger;
struct App;

// What the window does after a command ran.
enum class CommandEffect {
  None,
  Close,      // the window closes as by its close box (with the save question)
  CloseNow,   // a reset ran: the window closes without a question and writes nothing more
  OpenWindow, // the window opens the dialog named by the command's `window` (see below)
};

struct CommandDef {
  QString name;          // the system's name; the action's object name
  QString caption;       // menu caption with its accelerator; the hint of a tool button
  QString shortcut;      // in QKeySequence's portable text form ("Ctrl+N", "F7"); empty: none
  QString menu;          // caption of the menu-bar menu it sits in; empty: none
  bool popup = false;    // in the grid's pop-up menu
  QString toolIcon;      // its tool button's picture (ToolIcon's name); empty: the caption shows
  bool separatorBefore = false; // a separator before it in its menu (or pop-up menu)
  QString group;         // exclusive radio group; empty: none
  bool windowStateFirst = false; // the window's place and widths go into the settings first
  std::function<CommandEffect(Ledger&, App&)> run;
  bool MenuEnabled::*enabledBy = nullptr; // the UpdateMenus result that enables it; null: always
  std::function<bool(const Ledger&, const App&)> checked; // set for a checkable command
  std::function<bool(const App&)> visible;                // set for a command that may be hidden
  std::function<QString(const App&)> dynamicCaption;      // set for a caption made from data
  // A command that is a window of its own (a list editor, a settings dialog) cannot run in the
  // core: its run returns OpenWindow and the ledger screen opens the window of this name, which
  // calls the core's commands itself. Names: "KamokuEditor", "TekiyouEditor", "TitleDlg",
  // "KoumokuDlg".
  QString window;
};

// Every command of the ledger screen, in menu order.
const std::vector<CommandDef>& LedgerCommands();
// The command named `name`; null when there is none.
const CommandDef* FindCommand(const QString& name);
// Runs a command as its menu item does, without the window's part: its function, then the rules
// the sheet keeps whatever changed it (row 1's mark follows the closing mode).
CommandEffect RunCommand(const CommandDef& c, Ledger& lg, App& app);
// The same for the command named `name`.
CommandEffect RunCommand(const QString& name, Ledger& lg, App& app);
// Whether the command is enabled now.
bool CommandEnabled(const CommandDef& c, const MenuEnabled& m);

// The tool bar: command names in order, an empty name for a separator.
const std::vector<QString>& LedgerToolBar();
// The menus of the menu bar, in order.
const std::vector<QString>& LedgerMenuCaptions();
