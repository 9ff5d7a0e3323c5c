/*
 * Builds the ledger's rows of the command table: menu items, tool buttons and pop-up entries, each
 * pairing a name, caption and shortcut with a lambda that calls the screen's handler on the Ledger
 * and Workspace. Several rows share one handler and differ only in the sender value they pass, so
 * the handler can tell a menu item from its button or pop-up twin. Add returns the row just added,
 * and enabled or checked predicates are set on that reference afterwards. These predicates read
 * the Ledger and Workspace, so a row's state follows the screen and the settings.
 */
#include "ledger/ledgercommands.h"

#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/menus.h"
#include "ledger/periods.h"
#include "ledger/rowedit.h"
#include "ledger/screen.h"
#include "ledger/showstart.h"
#include "ledger/workspace.h"

namespace M = MenuCaption;

// The New button has its own sender, while the Open button below sends FileOpen1 exactly as the
// menu item does.
CommandRows LedgerFileCommands()
{
  CommandRows t;
  Add(t, MenuRow(M::File, QStringLiteral("FileNew1"), QStringLiteral("新規作成(&N)"), QStringLiteral("Ctrl+N"),
                 Do([](Ledger& lg, Workspace& ws) { FileNew1Execute(lg, ws, FileNew1Sender::FileNew1); })));
  Add(t, MenuRow(M::File, QStringLiteral("FileOpen1"), QStringLiteral("開く(&O)"), QStringLiteral("Ctrl+O"),
                 Do([](Ledger& lg, Workspace& ws) { FileOpen1Execute(lg, ws, FileOpen1Sender::FileOpen1); })));
  // Offered only while CashBookShown holds. It reuses the open handler with the BackupOpen sender,
  // which makes FileOpen1Execute offer the backup file filter instead of the CSV one.
  Add(t, MenuRow(M::File, QStringLiteral("BackupOpen"), QStringLiteral("バックアップの読込(&B)"), {},
                 Do([](Ledger& lg, Workspace& ws) { FileOpen1Execute(lg, ws, FileOpen1Sender::BackupOpen); })))
      .enabled = When(CashBookShown);
  Add(t, Separated(MenuRow(M::File, QStringLiteral("FileSave1"), QStringLiteral("上書き保存(&S)"), QStringLiteral("Ctrl+S"),
                           Do([](Ledger& lg, Workspace& ws) { FileSave1Execute(lg, ws, FileSave1Sender::FileSave1); }))));
  Add(t, MenuRow(M::File, QStringLiteral("FileSaveAs1"), QStringLiteral("名前を付けて保存(&A)"), {},
                 Do([](Ledger& lg, Workspace& ws) { FileSave1Execute(lg, ws, FileSave1Sender::FileSaveAs1); })));

  Add(t, ToolRow(QStringLiteral("FileNewButton"), QStringLiteral("new"), QStringLiteral("新規作成"),
                 Do([](Ledger& lg, Workspace& ws) { FileNew1Execute(lg, ws, FileNew1Sender::FileNewButton); })));
  Add(t, ToolRow(QStringLiteral("FileOpenButton"), QStringLiteral("open"), QStringLiteral("開く"),
                 Do([](Ledger& lg, Workspace& ws) { FileOpen1Execute(lg, ws, FileOpen1Sender::FileOpen1); })));
  // SaveAsButton is one of FileSave1Execute's overwrite senders, with FileSave1 and Form1. For a
  // sheet that already has a file, it confirms and writes the book's own path with no save dialog.
  Add(t, ToolRow(QStringLiteral("SaveAsButton"), QStringLiteral("save"), QStringLiteral("上書き保存"),
                 Do([](Ledger& lg, Workspace& ws) { FileSave1Execute(lg, ws, FileSave1Sender::SaveAsButton); })));
  return t;
}

CommandRows LedgerViewCommands()
{
  CommandRows t;
  Add(t, MenuRow(M::View, QStringLiteral("ShowStart"), QStringLiteral("初期画面に戻る(&U)"), QStringLiteral("Ctrl+B"),
                 Do([](Ledger& lg, Workspace& ws) { ShowStartClick(lg, ws); })));
  Add(t, Separated(MenuRow(M::View, QStringLiteral("ffJump"), QStringLiteral("先頭行へジャンプ(&F)"), {},
                           Do([](Ledger& lg, Workspace&) { ffJumpClick(lg); }))));
  Add(t, MenuRow(M::View, QStringLiteral("eeJump"), QStringLiteral("最終行へジャンプ(&B)"), {},
                 Do([](Ledger& lg, Workspace&) { eeJumpClick(lg); })));
  Add(t, Separated(MenuRow(M::View, QStringLiteral("markShow"), QStringLiteral("マークを表示する"), {},
                           Do([](Ledger& lg, Workspace& ws) { markShowClick(lg, ws, ws.com.hideMark() == u'1', lg.widths); }))))
      .checked = [](const Ledger&, const Workspace& ws) { return ws.com.hideMark() != u'1'; };
  Add(t, MenuRow(M::View, QStringLiteral("seirekiShow"), QStringLiteral("西暦符号を表示する"), {},
                 Do([](Ledger& lg, Workspace& ws) { seirekiShowClick(lg, ws, ws.com.hideSeireki() == u'1', lg.widths); })))
      .checked = [](const Ledger&, const Workspace& ws) { return ws.com.hideSeireki() != u'1'; };
  Add(t, MenuRow(M::View, QStringLiteral("reMakeSeireki"), QStringLiteral("西暦符号を作り直す"), {},
                 Do([](Ledger& lg, Workspace& ws) {
                   // Only the top and bottom rows of the clamped selection reach the handler; the
                   // selection's columns play no part.
                   const GridSelection s = ClampedSelection(lg);
                   reMakeSeirekiClick(lg, ws, s.top, s.bottom);
                 })));
  Add(t, MenuRow(M::View, QStringLiteral("CellWidthInit"), QStringLiteral("セル幅の初期化"), {},
                 Do([](Ledger& lg, Workspace& ws) { CellWidthInitClick(lg, ws, lg.widths); })));

  // 設定: how Enter moves; the buttons are the menu items themselves.
  const struct {
    // Name and key are ASCII and read with fromLatin1, while the caption holds Japanese text and
    // is read with fromUtf8.
    const char* name;
    const char* caption;
    const char* key;
    EnterMode mode;
  } enter[] = {{"EnterRight", "Enterで右移動", "F7", EnterMode::EnterRight},
               {"EnterDown", "Enterで下移動", "F8", EnterMode::EnterDown},
               {"EnterStop", "Enterで移動しない", "F9", EnterMode::EnterStop}};
  for (const auto& e : enter) {
    // Copied out of the loop element so that each lambda captures the plain enum by value. The
    // lambdas outlive both this function and the local array it iterates.
    const EnterMode mode = e.mode;
    CommandRow<Workspace>& c = Add(t, MenuRow(M::Settings, QString::fromLatin1(e.name), QString::fromUtf8(e.caption),
                                              QString::fromLatin1(e.key), Do([mode](Ledger& lg, Workspace&) { lg.enterMode = mode; })));
    // The three rows share the group "Enter". Since enterMode holds one value, exactly one of them
    // is checked at a time, and choosing one sets the mode the others compare against.
    c.group = QStringLiteral("Enter");
    c.checked = [mode](const Ledger& lg, const Workspace&) { return lg.enterMode == mode; };
  }

  // The tool buttons repeat the view menu's start and jump commands with the same handlers.
  Add(t, ToolRow(QStringLiteral("ShowStartButton"), QStringLiteral("home"), QStringLiteral("初期画面に戻る"),
                 Do([](Ledger& lg, Workspace& ws) { ShowStartClick(lg, ws); })));
  Add(t, ToolRow(QStringLiteral("ffJumpButton"), QStringLiteral("top"), QStringLiteral("先頭行へジャンプ"),
                 Do([](Ledger& lg, Workspace&) { ffJumpClick(lg); })));
  Add(t, ToolRow(QStringLiteral("eeJumpButton"), QStringLiteral("bottom"), QStringLiteral("最終行へジャンプ"),
                 Do([](Ledger& lg, Workspace&) { eeJumpClick(lg); })));
  return t;
}

CommandRows PeriodCommands()
{
  // Each period command is offered in the closing mode it belongs to.
  const auto closing = [](const char* modes) {
    // Turns a string of closing-mode characters into an enabled predicate. For example,
    // closing("12") enables a row when closingMode() is '1' or '2', and closing("0") only when it
    // is '0'. The QString is built once, when the row is made.
    return [m = QString::fromLatin1(modes)](const Ledger&, const Workspace& ws) { return m.contains(ws.com.closingMode()); };
  };
  CommandRows t;
  // The three carry rows share nKurikosiClick and differ only in sender: the previous year's carry
  // in mode 0, the previous month's in mode 1 and the previous day's in mode 2. As the mode is one
  // character, at most one of them is enabled.
  Add(t, MenuRow(M::Renew, QStringLiteral("nKurikosi"), QStringLiteral("前年度繰越(&Y)"), {},
                 Do([](Ledger& lg, Workspace& ws) { nKurikosiClick(lg, ws, nKurikosiSender::nKurikosi); })))
      .enabled = closing("0");
  Add(t, MenuRow(M::Renew, QStringLiteral("mTransfer"), QStringLiteral("前月繰越(&N)"), {},
                 Do([](Ledger& lg, Workspace& ws) { nKurikosiClick(lg, ws, nKurikosiSender::mTransfer); })))
      .enabled = closing("1");
  Add(t, MenuRow(M::Renew, QStringLiteral("dTransfer"), QStringLiteral("前日繰越(&H)"), {},
                 Do([](Ledger& lg, Workspace& ws) { nKurikosiClick(lg, ws, nKurikosiSender::dTransfer); })))
      .enabled = closing("2");
  // Period totals follow the same split: month totals in mode 1 and day totals in mode 2, both
  // through tukiGoukeiClick with their own sender.
  Add(t, Separated(MenuRow(M::Renew, QStringLiteral("tukiGoukei"), QStringLiteral("月の合計・累計(&M)"), {},
                           Do([](Ledger& lg, Workspace& ws) { tukiGoukeiClick(lg, ws, tukiGoukeiSender::tukiGoukei); }))))
      .enabled = closing("1");
  Add(t, MenuRow(M::Renew, QStringLiteral("hiGoukei"), QStringLiteral("日の合計・累計(&D)"), {},
                 Do([](Ledger& lg, Workspace& ws) { tukiGoukeiClick(lg, ws, tukiGoukeiSender::hiGoukei); })))
      .enabled = closing("2");
  // The next month's new page is offered in modes 1 and 2 alike.
  Add(t, MenuRow(M::Renew, QStringLiteral("MakeNewpage"), QStringLiteral("次月の新ページを作成(&P)"), {},
                 Do([](Ledger& lg, Workspace& ws) { MakeNewpageClick(lg, ws); })))
      .enabled = closing("12");
  return t;
}

CommandRows LedgerEditCommands()
{
  CommandRows t;
  // The cell rule enables a row by CellCommandsOffered and marks it followsCell. It sets these
  // fields on the row reference that Add just returned.
  const auto cellRule = [](CommandRow<Workspace>& c) {
    c.enabled = When(CellCommandsOffered);
    c.followsCell = true;
  };
  // Undo is enabled by UndoOffered both here and on the UndoButton row below, so the menu item and
  // the button agree.
  Add(t, MenuRow(M::Edit, QStringLiteral("EditUndo1"), QStringLiteral("元に戻す(&U)"), QStringLiteral("Ctrl+Z"),
                 Do([](Ledger& lg, Workspace& ws) { EditUndo1Execute(lg, ws); })))
      .enabled = When(UndoOffered);
  // Cut and copy get the cell rule; paste and the row and column commands do not.
  cellRule(Add(t, Separated(MenuRow(M::Edit, QStringLiteral("EditCut1"), QStringLiteral("切り取り(&T)"), QStringLiteral("Ctrl+X"),
                                    Do([](Ledger& lg, Workspace& ws) { EditCut1Execute(lg, ws, EditCut1Sender::EditCut1); })))));
  cellRule(Add(t, MenuRow(M::Edit, QStringLiteral("EditCopy1"), QStringLiteral("コピー(&C)"), QStringLiteral("Ctrl+C"),
                          Do([](Ledger& lg, Workspace& ws) { EditCopy1Execute(lg, ws, EditCopySender::EditCopy1); }))));
  Add(t, MenuRow(M::Edit, QStringLiteral("EditPaste1"), QStringLiteral("貼り付け(&P)"), QStringLiteral("Ctrl+V"),
                 Do([](Ledger& lg, Workspace& ws) { EditPaste1Execute(lg, ws); })));
  Add(t, Separated(MenuRow(M::Edit, QStringLiteral("InsertLine"), QStringLiteral("行の挿入(&I)"), QStringLiteral("Ctrl+I"),
                           Do([](Ledger& lg, Workspace& ws) { InsertLineClick(lg, ws, InsertLineSender::InsertLine); }))));
  Add(t, MenuRow(M::Edit, QStringLiteral("AddLine"), QStringLiteral("行の追加(&A)"), QStringLiteral("Ctrl+A"),
                 Do([](Ledger& lg, Workspace& ws) { AddLineClick(lg, ws); })));
  // Row deletion goes through the cut handler with its own DeleteLine sender, and without the cell
  // rule.
  Add(t, MenuRow(M::Edit, QStringLiteral("DeleteLine"), QStringLiteral("行の削除(&D)"), QStringLiteral("Ctrl+D"),
                 Do([](Ledger& lg, Workspace& ws) { EditCut1Execute(lg, ws, EditCut1Sender::DeleteLine); })));
  Add(t, MenuRow(M::Edit, QStringLiteral("Shyoukei"), QStringLiteral("小計行の挿入(&E)"), QStringLiteral("Ctrl+E"),
                 Do([](Ledger& lg, Workspace& ws) { ShyoukeiClick(lg, ws); })));
  // The check mark reads lg.ColCopy, the screen's column-copy state.
  Add(t, Separated(MenuRow(M::Edit, QStringLiteral("ColCopy"), QStringLiteral("列の連続複写(&W)"), QStringLiteral("Ctrl+W"),
                           Do([](Ledger& lg, Workspace&) { ColCopyClick(lg); }))))
      .checked = [](const Ledger& lg, const Workspace&) { return lg.ColCopy; };
  Add(t, MenuRow(M::Edit, QStringLiteral("DeleteColString"), QStringLiteral("列の文字消去"), {},
                 Do([](Ledger& lg, Workspace& ws) { DeleteColStringClick(lg, ws); })));

  // The grid's pop-up menu
  Add(t, PopupRow(QStringLiteral("InsertLinePopup"), QStringLiteral("行の挿入"),
                  Do([](Ledger& lg, Workspace& ws) { InsertLineClick(lg, ws, InsertLineSender::InsertLinePopup); })));
  // AddLineClick takes no sender, so the pop-up row and the menu item make the same call.
  Add(t, PopupRow(QStringLiteral("AddLinePopup"), QStringLiteral("行の追加"), Do([](Ledger& lg, Workspace& ws) { AddLineClick(lg, ws); })));
  // Of the pop-up rows, only copy gets the cell rule.
  cellRule(Add(t, PopupRow(QStringLiteral("CopyPopup"), QStringLiteral("コピー"),
                           Do([](Ledger& lg, Workspace& ws) { EditCopy1Execute(lg, ws, EditCopySender::CopyPopup); }))));

  // The cut button sends EditCut1, the menu's own sender, whereas the copy button below passes its
  // own CopyButton sender.
  cellRule(Add(t, ToolRow(QStringLiteral("CutButton"), QStringLiteral("cut"), QStringLiteral("切り取り"),
                          Do([](Ledger& lg, Workspace& ws) { EditCut1Execute(lg, ws, EditCut1Sender::EditCut1); }))));
  cellRule(Add(t, ToolRow(QStringLiteral("CopyButton"), QStringLiteral("copy"), QStringLiteral("コピー"),
                          Do([](Ledger& lg, Workspace& ws) { EditCopy1Execute(lg, ws, EditCopySender::CopyButton); }))));
  Add(t, ToolRow(QStringLiteral("PasteButton"), QStringLiteral("paste"), QStringLiteral("貼り付け"),
                 Do([](Ledger& lg, Workspace& ws) { EditPaste1Execute(lg, ws); })));
  Add(t, ToolRow(QStringLiteral("UndoButton"), QStringLiteral("undo"), QStringLiteral("元に戻す"),
                 Do([](Ledger& lg, Workspace& ws) { EditUndo1Execute(lg, ws); })))
      .enabled = When(UndoOffered);
  return t;
}
