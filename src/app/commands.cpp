/*
 * Joins the command rows of every feature into one table that is built once, finds commands by
 * name, and runs them with the sheet's row-1 rule applied afterwards. It also lists the tool bar
 * and the menu bar. Rows of features built on Workspace get their functions wrapped so they take
 * the App.
 */
#include "app/commands.h"

#include "analysis/analysiscommands.h"
#include "app/app.h"
#include "app/appcommands.h"
#include "ledger/ledger.h"
#include "ledger/ledgercommands.h"
#include "ledger/listcommands.h"
#include "ledger/screen.h"
#include "ledger/titlecommands.h"

namespace {

// A feature's rows as rows of the table: they run on the App's Workspace.
void Join(std::vector<CommandDef>& t, CommandRows rows)
{
  // Each wrapper passes the App where a Workspace is asked for, which works because App derives
  // from Workspace; a function left unset stays unset.
  for (CommandRow<Workspace>& r : rows) {
    CommandDef c;
    static_cast<CommandPlace&>(c) = std::move(r);
    if (r.run) c.run = [f = std::move(r.run)](Ledger& lg, App& app) { return f(lg, app); };
    if (r.enabled) c.enabled = [f = std::move(r.enabled)](const Ledger& lg, const App& app) { return f(lg, app); };
    if (r.checked) c.checked = [f = std::move(r.checked)](const Ledger& lg, const App& app) { return f(lg, app); };
    if (r.visible) c.visible = [f = std::move(r.visible)](const App& app) { return f(app); };
    if (r.dynamicCaption) c.dynamicCaption = [f = std::move(r.dynamicCaption)](const App& app) { return f(app); };
    t.push_back(std::move(c));
  }
}

void Join(std::vector<CommandDef>& t, std::vector<CommandDef> rows)
{
  for (CommandDef& r : rows) t.push_back(std::move(r));
}

// One line per feature; the order puts each menu's rows in place.
std::vector<CommandDef> Build()
{
  // The join order is the menu order: within one menu, the rows of LedgerFileCommands come before
  // the history and reset rows of AppCommands, and so on down the list.
  std::vector<CommandDef> t;
  Join(t, LedgerFileCommands());
  Join(t, AppCommands());
  Join(t, LedgerViewCommands());
  Join(t, PeriodCommands());
  Join(t, AnalysisCommands());
  Join(t, TitleCommands());
  Join(t, ListCommands());
  Join(t, LedgerEditCommands());
  return t;
}

} // namespace

const std::vector<CommandDef>& LedgerCommands()
{
  static const std::vector<CommandDef> table = Build();
  return table;
}

const CommandDef* FindCommand(const QString& name)
{
  // A linear search; if two rows shared a name, the row joined first would be the one found.
  for (const CommandDef& c : LedgerCommands()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

CommandEffect RunCommand(const CommandDef& c, Ledger& lg, App& app)
{
  if (!c.run) return CommandEffect::None;
  const CommandEffect effect = c.run(lg, app);
  // The row-1 mark rule runs after every command that has a function, whatever effect it returns,
  // a close included.
  EnforceRow1Mark(lg, app.com);
  return effect;
}

CommandEffect RunCommand(const QString& name, Ledger& lg, App& app)
{
  const CommandDef* c = FindCommand(name);
  // An unknown name runs nothing and reports no effect.
  return c ? RunCommand(*c, lg, app) : CommandEffect::None;
}

bool CommandEnabled(const CommandDef& c, const Ledger& lg, const App& app) { return !c.enabled || c.enabled(lg, app); }

const std::vector<QString>& LedgerToolBar()
{
  // An empty QString between the names stands for a separator.
  static const std::vector<QString> bar = {
      QStringLiteral("FileNewButton"), QStringLiteral("FileOpenButton"), QStringLiteral("SaveAsButton"), {},
      QStringLiteral("CutButton"), QStringLiteral("CopyButton"), QStringLiteral("PasteButton"),
      QStringLiteral("UndoButton"), QStringLiteral("ShowStartButton"), {},
      QStringLiteral("ffJumpButton"), QStringLiteral("eeJumpButton"), {},
      QStringLiteral("EnterRight"), QStringLiteral("EnterDown"), QStringLiteral("EnterStop")};
  return bar;
}

const std::vector<QString>& LedgerMenuCaptions()
{
  namespace M = MenuCaption;
  static const std::vector<QString> menus = {M::File, M::Edit, M::View, M::Data, M::Renew, M::Settings};
  return menus;
}
