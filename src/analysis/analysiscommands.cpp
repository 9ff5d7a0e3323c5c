/*
 * Builds the データ menu's command rows. There are two radio groups: one holds the sorts and their
 * 元に戻す(&R), the other the tables and their 元に戻す(&U). The linked sort and the linked all-subject
 * table stand outside those groups, and the three search-and-replace commands come last. Each
 * row's enabled test reads the Ledger's menu flags. Each radio row's checked state is the
 * LedgerMenus flag named for it, so the menu shows which view the ledger currently has on screen.
 */
#include "analysis/analysiscommands.h"

#include "analysis/replace.h"
#include "analysis/sorting.h"
#include "analysis/tables.h"
#include "ledger/ledger.h"
#include "ledger/menus.h"
#include "ledger/rowedit.h"
#include "ledger/workspace.h"

namespace {

// A sort is offered on the ledger itself only, a table also on a subject view; each 元に戻す while
// the view it takes back is shown.
bool SortsOffered(const Ledger& lg) { return lg.menus.Undo3 && lg.menus.Undo4; }
bool TablesOffered(const Ledger& lg) { return lg.menus.Undo4; }
// The sort undo needs UndoOffered as well as a set KamokuSort or ymdSort flag; with both sort
// flags clear it stays disabled.
bool SortUndoOffered(const Ledger& lg) { return UndoOffered(lg) && (lg.menus.KamokuSort || lg.menus.ymdSort); }
bool TableUndoOffered(const Ledger& lg)
{
  const LedgerMenus& m = lg.menus;
  // All five table flags count, so this undo follows whichever table command left its flag set.
  return UndoOffered(lg) && (m.KamokuSerch || m.TekiyouSerch || m.ymdSerch || m.TSerch || m.kamokuAll);
}

} // namespace

CommandRows AnalysisCommands()
{
  namespace M = MenuCaption;
  CommandRows t;
  // Two radio groups: the sorts with 元に戻す(&R), the tables with 元に戻す(&U). A checked 元に戻す
  // means the screen shows the ledger itself.
  const QString sorts = QStringLiteral("DataSort");
  const QString tables = QStringLiteral("DataTable");
  // radio fills in a row's group, enabled test and checked test, adds the row to t and returns the
  // added row. `checked` is a pointer to a LedgerMenus member, read through lg.menus.*checked each
  // time the state is asked for.
  const auto radio = [&t](const QString& group, CommandRow<Workspace> c, bool (*offered)(const Ledger&),
                          bool LedgerMenus::*checked) -> CommandRow<Workspace>& {
    c.group = group;
    c.enabled = When(offered);
    c.checked = [checked](const Ledger& lg, const Workspace&) { return lg.menus.*checked; };
    return Add(t, std::move(c));
  };
  // One action serves both undo rows: each calls EditUndo1Execute, whichever group it sits in.
  const auto undo = Do([](Ledger& lg, Workspace& ws) { EditUndo1Execute(lg, ws); });

  radio(sorts, MenuRow(M::Data, QStringLiteral("Undo3"), QStringLiteral("元に戻す(&R)"), {}, undo), SortUndoOffered,
        &LedgerMenus::Undo3);
  radio(sorts,
        MenuRow(M::Data, QStringLiteral("KamokuSort"), QStringLiteral("科目別並べ替え(&K)"), QStringLiteral("Ctrl+L"),
                Do([](Ledger& lg, Workspace& ws) { KamokuSortClick(lg, ws); })),
        SortsOffered, &LedgerMenus::KamokuSort);
  // The linked sort belongs to no group and has no checked test; it shares only the sorts'
  // enabling rule, set on the row that Add returns.
  Add(t, MenuRow(M::Data, QStringLiteral("KamokuSortGY"), QStringLiteral("連結・科目別並べ替え"), {},
                 Do([](Ledger& lg, Workspace& ws) { KamokuSortGYClick(lg, ws); })))
      .enabled = When(SortsOffered);
  radio(sorts,
        MenuRow(M::Data, QStringLiteral("ymdSort"), QStringLiteral("年月日順並べ替え(&T)"), QStringLiteral("Ctrl+M"),
                Do([](Ledger& lg, Workspace& ws) { ymdSortClick(lg, ws); })),
        SortsOffered, &LedgerMenus::ymdSort);

  radio(tables, Separated(MenuRow(M::Data, QStringLiteral("Undo4"), QStringLiteral("元に戻す(&U)"), {}, undo)),
        TableUndoOffered, &LedgerMenus::Undo4);
  radio(tables,
        MenuRow(M::Data, QStringLiteral("KamokuSerch"), QStringLiteral("科目別集計(&S)"), {},
                Do([](Ledger& lg, Workspace& ws) { KamokuSerchClick(lg, ws, ws.kamokuList, KamokuPath(lg, ws)); })),
        TablesOffered, &LedgerMenus::KamokuSerch);
  radio(tables,
        MenuRow(M::Data, QStringLiteral("TekiyouSerch"), QStringLiteral("摘要別集計(&Y)"), {},
                Do([](Ledger& lg, Workspace& ws) { TekiyouSerchClick(lg, ws, ws.tekiyouList, TekiyouPath(lg, ws)); })),
        TablesOffered, &LedgerMenus::TekiyouSerch);
  radio(tables,
        MenuRow(M::Data, QStringLiteral("ymdSerch"), QStringLiteral("年月日別集計(&D)"), {},
                Do([](Ledger& lg, Workspace& ws) { ymdSerchClick(lg, ws); })),
        TablesOffered, &LedgerMenus::ymdSerch);
  radio(tables,
        MenuRow(M::Data, QStringLiteral("TSerch"), QStringLiteral("摘要検索集計(&P)"), QStringLiteral("Ctrl+F"),
                Do([](Ledger& lg, Workspace& ws) { TSerchClick(lg, ws, lg.mSelectStr); })),
        TablesOffered, &LedgerMenus::TSerch);
  radio(tables,
        MenuRow(M::Data, QStringLiteral("kamokuAll"), QStringLiteral("全科目集計表"), {},
                Do([](Ledger& lg, Workspace& ws) { kamokuAllClick(lg, ws, ws.kamokuList, KamokuPath(lg, ws)); })),
        TablesOffered, &LedgerMenus::kamokuAll);
  // Like the linked sort, the linked table stands outside its group and only borrows
  // TablesOffered.
  Add(t, MenuRow(M::Data, QStringLiteral("KamokuAllGY"), QStringLiteral("連結・科目集計表"), {},
                 Do([](Ledger& lg, Workspace& ws) { KamokuAllGYClick(lg, ws, ws.kamokuList, KamokuPath(lg, ws)); })))
      .enabled = When(TablesOffered);

  // The replace rows get no enabled or checked test here and no group.
  Add(t, Separated(MenuRow(M::Data, QStringLiteral("KamokuRep"), QStringLiteral("科目の検索・置換(&C)"), QStringLiteral("Ctrl+R"),
                           Do([](Ledger& lg, Workspace& ws) { KamokuRepClick(lg, ws, lg.mSelectStr); }))));
  Add(t, MenuRow(M::Data, QStringLiteral("TekiyouRep"), QStringLiteral("摘要の検索・置換(&R)"), QStringLiteral("Ctrl+H"),
                 Do([](Ledger& lg, Workspace& ws) { TekiyouRepClick(lg, ws, lg.mSelectStr); })));
  Add(t, MenuRow(M::Data, QStringLiteral("AllReplace"), QStringLiteral("全ての検索・置換(&A)"), {},
                 Do([](Ledger& lg, Workspace& ws) { AllReplaceClick(lg, ws, lg.mSelectStr); })));
  return t;
}
