#pragma once
// Every command of the 編集 and 更新 menus by name, so that one table can run all of them.
#include <QMetaType>
#include <QString>

#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/periods.h"
#include "ledger/rowedit.h"

enum class LedgerCommand {
  InsertLine, InsertLinePopup, AddLine, Shyoukei, Copy, CutCells, CutRows, DeleteLine, PasteCells,
  PasteRows, Undo, ColCopy, DeleteColString, ShowStart, PrevYear, PrevMonth, PrevDay, MonthTotals,
  DayTotals, NewPage
};
Q_DECLARE_METATYPE(LedgerCommand)

inline const QList<LedgerCommand>& AllLedgerCommands()
{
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
  return QString::fromLatin1(names[int(c)]);
}

// Runs one command as the menu would, from the current cursor and selection. The paste commands
// copy first (cells 7 to 11 of the cursor row, or the whole rows of the selection), then paste
// onto the selection as it was.
inline void RunLedgerCommand(LedgerCommand c, Ledger& lg, App& app)
{
  switch (c) {
  case LedgerCommand::InsertLine: InsertLineClick(lg, app, InsertLineSender::InsertLine); break;
  case LedgerCommand::InsertLinePopup: InsertLineClick(lg, app, InsertLineSender::InsertLinePopup); break;
  case LedgerCommand::AddLine: AddLineClick(lg, app); break;
  case LedgerCommand::Shyoukei: ShyoukeiClick(lg, app); break;
  case LedgerCommand::Copy: EditCopy1Execute(lg, app, EditCopySender::EditCopy1); break;
  case LedgerCommand::CutCells: {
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
  case LedgerCommand::DeleteLine: EditCut1Execute(lg, app, EditCut1Sender::DeleteLine); break;
  case LedgerCommand::PasteCells:
  case LedgerCommand::PasteRows: {
    const GridSelection keep = lg.selection;
    const bool rows = c == LedgerCommand::PasteRows;
    lg.selection = rows ? GridSelection{colDate, keep.top, colSign, keep.bottom}
                        : GridSelection{colTekiyou, lg.lno, colBalance, lg.lno};
    EditCopy1Execute(lg, app, EditCopySender::EditCopy1);
    lg.selection = keep;
    if (rows) lg.selection.left = colDate;
    EditPaste1Execute(lg, app);
    lg.selection = keep;
    break;
  }
  case LedgerCommand::Undo: EditUndo1Execute(lg, app); break;
  case LedgerCommand::ColCopy: ColCopyClick(lg); break;
  case LedgerCommand::DeleteColString: DeleteColStringClick(lg, app); break;
  case LedgerCommand::ShowStart: ShowStartClick(lg, app); break;
  case LedgerCommand::PrevYear: nKurikosiClick(lg, app, nKurikosiSender::nKurikosi); break;
  case LedgerCommand::PrevMonth: nKurikosiClick(lg, app, nKurikosiSender::mTransfer); break;
  case LedgerCommand::PrevDay: nKurikosiClick(lg, app, nKurikosiSender::dTransfer); break;
  case LedgerCommand::MonthTotals: tukiGoukeiClick(lg, app, tukiGoukeiSender::tukiGoukei); break;
  case LedgerCommand::DayTotals: tukiGoukeiClick(lg, app, tukiGoukeiSender::hiGoukei); break;
  case LedgerCommand::NewPage: MakeNewpageClick(lg, app); break;
  }
}
