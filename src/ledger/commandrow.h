#pragma once
// A row of the ledger screen's command table: a command once, with its system name, caption,
// shortcut, place (menu, pop-up menu, tool bar), what it runs and its enabled and checked rules.
// Each feature returns its own rows from its own folder (LedgerFileCommands, AnalysisCommands, …);
// the table (app/commands.h) only joins the lists, and the window builds its menus and tool bars
// from it.
#include <QString>

#include <functional>
#include <type_traits>
#include <vector>

struct Ledger;
struct Workspace;

// What the window does after a command ran.
enum class CommandEffect {
  None,
  Close,      // the window closes as by its close box (with the save question)
  CloseNow,   // a reset ran: the window closes without a question and writes nothing more
  OpenWindow, // the window opens the window the command names (CommandPlace::window)
};

// A window of its own that a command opens (a list editor, a settings dialog). Its feature declares
// the key in its core; its qt/ folder registers what opens it (WindowOpeners), which the window
// calls with the screen. The core never sees the window.
struct WindowKey {
  const char* name; // for messages only: a key is known by its address
};

// The captions of the menu bar's menus.
namespace MenuCaption {
inline const QString File = QStringLiteral("ファイル(&F)");
inline const QString Edit = QStringLiteral("編集(&E)");
inline const QString View = QStringLiteral("表示(&V)");
inline const QString Data = QStringLiteral("データ(&D)");
inline const QString Renew = QStringLiteral("更新(&K)");
inline const QString Settings = QStringLiteral("設定(&S)");
} // namespace MenuCaption

// Where a command shows and how; everything but the functions.
struct CommandPlace {
  QString name;          // the system's name; the action's object name
  QString caption;       // menu caption with its accelerator; the hint of a tool button
  QString shortcut;      // in QKeySequence's portable text form ("Ctrl+N", "F7"); empty: none
  QString menu;          // caption of the menu-bar menu it sits in; empty: none
  bool popup = false;    // in the grid's pop-up menu
  QString toolIcon;      // its tool button's picture (ToolIcon's name); empty: the caption shows
  bool separatorBefore = false; // a separator before it in its menu (or pop-up menu)
  QString group;         // exclusive radio group; empty: none
  bool windowStateFirst = false; // the window's place and widths go into the settings first
  // Its enabled state follows the cursor's cell and the selection: the window refreshes it as they
  // change, so that its shortcut and button work whenever the command would.
  bool followsCell = false;
  const WindowKey* window = nullptr; // the window it opens (its run returns OpenWindow); null: none
};

// A row running on `Context`: the Workspace for the features below the program, the App for the
// program's own rows.
template <class Context>
struct CommandRow : CommandPlace {
  std::function<CommandEffect(Ledger&, Context&)> run;
  std::function<bool(const Ledger&, const Context&)> enabled; // empty: always
  std::function<bool(const Ledger&, const Context&)> checked; // set for a checkable command
  std::function<bool(const Context&)> visible;                // set for a command that may be hidden
  std::function<QString(const Context&)> dynamicCaption;      // set for a caption made from data
};

// The rows a feature below the program contributes.
using CommandRows = std::vector<CommandRow<Workspace>>;

// ---- Making rows --------------------------------------------------------------------------------

template <class Context>
using CommandRun = std::type_identity_t<std::function<CommandEffect(Ledger&, Context&)>>;

// Appends `c` and returns it for its rules to be set.
template <class Context>
CommandRow<Context>& Add(std::vector<CommandRow<Context>>& rows, CommandRow<Context> c)
{
  rows.push_back(std::move(c));
  return rows.back();
}

// A command with nothing for the window to do afterwards.
template <class F>
auto Do(F f)
{
  return [f](Ledger& lg, auto& context) {
    f(lg, context);
    return CommandEffect::None;
  };
}

template <class Context = Workspace>
CommandRow<Context> Row(const QString& name, const QString& caption, CommandRun<Context> run)
{
  CommandRow<Context> c;
  c.name = name;
  c.caption = caption;
  c.run = std::move(run);
  return c;
}

template <class Context = Workspace>
CommandRow<Context> MenuRow(const QString& menu, const QString& name, const QString& caption, const QString& shortcut,
                            CommandRun<Context> run)
{
  CommandRow<Context> c = Row<Context>(name, caption, std::move(run));
  c.menu = menu;
  c.shortcut = shortcut;
  return c;
}

template <class Context = Workspace>
CommandRow<Context> PopupRow(const QString& name, const QString& caption, CommandRun<Context> run)
{
  CommandRow<Context> c = Row<Context>(name, caption, std::move(run));
  c.popup = true;
  return c;
}

// A tool button only: its caption is the button's hint.
template <class Context = Workspace>
CommandRow<Context> ToolRow(const QString& name, const QString& icon, const QString& hint, CommandRun<Context> run)
{
  CommandRow<Context> c = Row<Context>(name, hint, std::move(run));
  c.toolIcon = icon;
  return c;
}

// A menu command that opens the window `key`.
inline CommandRow<Workspace> WindowRow(const QString& menu, const QString& name, const QString& caption, const WindowKey& key)
{
  CommandRow<Workspace> c = MenuRow(menu, name, caption, {}, [](Ledger&, Workspace&) { return CommandEffect::OpenWindow; });
  c.window = &key;
  return c;
}

// An enabled rule that reads the ledger alone.
template <class Context = Workspace>
std::function<bool(const Ledger&, const Context&)> When(bool (*rule)(const Ledger&))
{
  return [rule](const Ledger& lg, const Context&) { return rule(lg); };
}

template <class Row>
Row Separated(Row c)
{
  c.separatorBefore = true;
  return c;
}
