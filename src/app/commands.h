#pragma once
// The command table of the ledger screen: the rows every feature contributes (ledger/commandrow.h),
// joined in one list. The window builds its menus and tool bars from it and refreshes their states
// from it; tests run commands by name through it.
#include <QString>

#include <vector>

#include "ledger/commandrow.h"

struct Ledger;
struct App;

using CommandDef = CommandRow<App>;

// Every command of the ledger screen. Rows of one menu appear in the order the features' lists
// are joined, each list in its own order.
const std::vector<CommandDef>& LedgerCommands();
// The command named `name`; null when there is none.
const CommandDef* FindCommand(const QString& name);
// Runs a command as its menu item does, without the window's part: its function, then the rules
// the sheet keeps whatever changed it (row 1's mark follows the closing mode).
CommandEffect RunCommand(const CommandDef& c, Ledger& lg, App& app);
// The same for the command named `name`.
CommandEffect RunCommand(const QString& name, Ledger& lg, App& app);
// Whether the command is enabled now.
bool CommandEnabled(const CommandDef& c, const Ledger& lg, const App& app);

// The tool bar: command names in order, an empty name for a separator.
const std::vector<QString>& LedgerToolBar();
// The menus of the menu bar, in order.
const std::vector<QString>& LedgerMenuCaptions();
