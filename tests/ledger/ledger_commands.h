/*
 * Gives each ledger editing and update command an enumerator, so that a data-driven case can fetch
 * one from a table and run it. AllLedgerCommands lists them for iteration, CommandName gives
 * printable text for a row name, and RunLedgerCommand performs the command on a ledger. The enum,
 * the list and the name array keep the same order, which CommandName depends on.
 */
#pragma once
// Every command of the 編集 and 更新 menus by name, so that one table can run all of them.
#include <QMetaType>
#include <QString>

#include "app/app.h"
#include "app/commands.h"
#include "ledger/ledger.h"
#include "ledger/periods.h"
#include "ledger/rowedit.h"

enum class LedgerCommand {
  InsertLine, InsertLinePopup, AddLine, Shyoukei, Copy, CutCells, CutRows, DeleteLine, PasteCells,
  PasteRows, Undo, ColCopy, DeleteColString, ShowStart, PrevYear, PrevMonth, PrevDay, MonthTotals,
  DayTotals, NewPage
};
// Registers the enum with QMetaType so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(LedgerCommand)

inline const QList<LedgerCommand>& AllLedgerCommands()
{
  // A function-local static, built once on the first call and kept in enum order.
  static const QList<LedgerCommand> all = {
      LedgerCommand::InsertLine, LedgerCommand::InsertLinePopup, LedgerCommand::AddLine,
      LedgerCommand::Shyoukei,   LedgerCommand::Copy,            LedgerCommand::CutCells,
      LedgerCommand::CutRows,    LedgerCommand::DeleteLine,      LedgerCommand::PasteCells,
      LedgerCommand::PasteRows,  LedgerCommand::Undo,            LedgerCommand::ColCopy,
      LedgerCommand::DeleteColString, LedgerCommand::ShowStart,  LedgerCommand::PrevYear,
      LedgerCommand::PrevMonth,  LedgerCommand::PrevDay,         LedgerCommand::MonthTotals,
      LedgerCommand::DayTotals,  LedgerCommand::NewPage};
  return all;
}

inline QString CommandName(LedgerCommand c)
{
  static const char* names[] = {"InsertLine", "InsertLinePopup", "AddLine", "Shyoukei", "Copy", "CutCells",
                                "CutRows", "DeleteLine", "PasteCells", "PasteRows", "Undo", "ColCopy",
                                "DeleteColString", "ShowStart", "PrevYear", "PrevMonth", "PrevDay",
                                "MonthTotals", "DayTotals", "NewPage"};
  // Indexes by the enumerator's value, so any enumerator added to LedgerCommand needs its name at
  // the same position here.
  return QString::fromLatin1(names[int(c)]);
}

// Runs one command as the menu would (through the command table where the menu item runs it
// as it stands), from the current cursor and selection. The paste commands
// copy first (cells 7 to 11 of the cursor row, or the whole rows of the selection), then paste
// onto the selection as it was.
inline void RunLedgerCommand(LedgerCommand c, Ledger& lg, App& app)
{
  switch (c) {
  case LedgerCommand::InsertLine: RunCommand(QStringLiteral("InsertLine"), lg, app); break;
  case LedgerCommand::InsertLinePopup: RunCommand(QStringLiteral("InsertLinePopup"), lg, app); break;
  case LedgerCommand::AddLine: RunCommand(QStringLiteral("AddLine"), lg, app); break;
  case LedgerCommand::Shyoukei: RunCommand(QStringLiteral("Shyoukei"), lg, app); break;
  // The table names can differ from the enum names (Copy runs EditCopy1), so the lookup never uses
  // CommandName's text.
  case LedgerCommand::Copy: RunCommand(QStringLiteral("EditCopy1"), lg, app); break;
  case LedgerCommand::CutCells: {
    // Widens the selection to colTekiyou through colBalance over its own rows, cuts, and then puts
    // back the selection the caller set; CutRows does the same across colDate through colSign.
    const GridSelection keep = lg.selection;
    lg.selection.left = colTekiyou;
    lg.selection.right = colBalance;
    EditCut1Execute(lg, app, EditCut1Sender::EditCut1);
    lg.selection = keep;
    break;
  }
  case LedgerCommand::CutRows: {
    const GridSelection keep = lg.selection;
    lg.selection.left = colDate;
    lg.selection.right = colSign;
    EditCut1Execute(lg, app, EditCut1Sender::EditCut1);
    lg.selection = keep;
    break;
  }
  case LedgerCommand::DeleteLine: RunCommand(QStringLiteral("DeleteLine"), lg, app); break;
  case LedgerCommand::PasteCells:
  case LedgerCommand::PasteRows: {
    const GridSelection keep = lg.selection;
    const bool rows = c == LedgerCommand::PasteRows;
    // Rows copy every column of the selected rows; cells copy only the cursor row lg.lno, whatever
    // rows the selection covers.
    lg.selection = rows ? GridSelection{colDate, keep.top, colSign, keep.bottom}
                        : GridSelection{colTekiyou, lg.lno, colBalance, lg.lno};
    EditCopy1Execute(lg, app, EditCopySender::EditCopy1);
    lg.selection = keep;
    // The paste goes onto the kept selection, moved to start at colDate for whole rows so that the
    // copied row lines up column for column.
    if (rows) lg.selection.left = colDate;
    EditPaste1Execute(lg, app);
    // Restored again so that the caller gets its own selection back, whatever the paste left.
    lg.selection = keep;
    break;
  }
  case LedgerCommand::Undo: RunCommand(QStringLiteral("EditUndo1"), lg, app); break;
  case LedgerCommand::ColCopy: RunCommand(QStringLiteral("ColCopy"), lg, app); break;
  case LedgerCommand::DeleteColString: RunCommand(QStringLiteral("DeleteColString"), lg, app); break;
  case LedgerCommand::ShowStart: RunCommand(QStringLiteral("ShowStart"), lg, app); break;
  case LedgerCommand::PrevYear: RunCommand(QStringLiteral("nKurikosi"), lg, app); break;
  case LedgerCommand::PrevMonth: RunCommand(QStringLiteral("mTransfer"), lg, app); break;
  case LedgerCommand::PrevDay: RunCommand(QStringLiteral("dTransfer"), lg, app); break;
  case LedgerCommand::MonthTotals: RunCommand(QStringLiteral("tukiGoukei"), lg, app); break;
  case LedgerCommand::DayTotals: RunCommand(QStringLiteral("hiGoukei"), lg, app); break;
  case LedgerCommand::NewPage: RunCommand(QStringLiteral("MakeNewpage"), lg, app); break;
  }
}
