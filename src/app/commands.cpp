#include "app/commands.h"

#include "analysis/replace.h"
#include "analysis/sorting.h"
#include "analysis/tables.h"
#include "app/app.h"
#include "app/startup.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/listcommands.h"
#include "ledger/periods.h"
#include "ledger/rowedit.h"
#include "ledger/screen.h"
#include "ledger/screensettings.h"
#include "lists/listfile.h"
#include "settings/datafolder.h"
#include "lists/listfile.h"

namespace {

const QString kFile = QStringLiteral("ファイル(&F)");
const QString kEdit = QStringLiteral("編集(&E)");
const QString kView = QStringLiteral("表示(&V)");
const QString kData = QStringLiteral("データ(&D)");
const QString kRenew = QStringLiteral("更新(&K)");
const QString kSettings = QStringLiteral("設定(&S)");

using Run = std::function<CommandEffect(Ledger&, App&)>;

// A command with nothing for the window to do afterwards.
template <typename F>
Run Do(F f)
{
  return [f](Ledger& lg, App& app) {
    f(lg, app);
    return CommandEffect::None;
  };
}

CommandDef Menu(const QString& menu, const QString& name, const QString& caption, const QString& shortcut, Run run)
{
  CommandDef c;
  c.name = name;
  c.caption = caption;
  c.shortcut = shortcut;
  c.menu = menu;
  c.run = std::move(run);
  return c;
}

CommandDef Popup(const QString& name, const QString& caption, Run run)
{
  CommandDef c;
  c.name = name;
  c.caption = caption;
  c.popup = true;
  c.run = std::move(run);
  return c;
}

CommandDef Tool(const QString& name, const QString& icon, const QString& hint, Run run)
{
  CommandDef c;
  c.name = name;
  c.caption = hint;
  c.toolIcon = icon;
  c.run = std::move(run);
  return c;
}

CommandDef& Sep(CommandDef& c)
{
  c.separatorBefore = true;
  return c;
}

// The subject and description lists the ledger's type uses.
QString KamokuPath(const Ledger& lg, const App& app)
{
  return KamokuListPath(app.com, app.notes, app.dataFolder, lg.ledgerType);
}
QString TekiyouPath(const Ledger& lg, const App& app)
{
  return TekiyouListPath(app.com, app.notes, app.dataFolder, lg.ledgerType);
}

std::vector<CommandDef> Build()
{
  std::vector<CommandDef> t;
  const auto add = [&t](CommandDef c) -> CommandDef& {
    t.push_back(std::move(c));
    return t.back();
  };

  // ---- ファイル
  add(Menu(kFile, QStringLiteral("FileNew1"), QStringLiteral("新規作成(&N)"), QStringLiteral("Ctrl+N"),
           Do([](Ledger& lg, App& app) { FileNew1Execute(lg, app, FileNew1Sender::FileNew1); })));
  add(Menu(kFile, QStringLiteral("FileOpen1"), QStringLiteral("開く(&O)"), QStringLiteral("Ctrl+O"),
           Do([](Ledger& lg, App& app) { FileOpen1Execute(lg, app, FileOpen1Sender::FileOpen1); })));
  add(Menu(kFile, QStringLiteral("BackupOpen"), QStringLiteral("バックアップの読込(&B)"), {},
           Do([](Ledger& lg, App& app) { FileOpen1Execute(lg, app, FileOpen1Sender::BackupOpen); })))
      .enabledBy = &MenuEnabled::BackupOpen;
  Sep(add(Menu(kFile, QStringLiteral("FileSave1"), QStringLiteral("上書き保存(&S)"), QStringLiteral("Ctrl+S"),
               Do([](Ledger& lg, App& app) { FileSave1Execute(lg, app, FileSave1Sender::FileSave1); }))));
  add(Menu(kFile, QStringLiteral("FileSaveAs1"), QStringLiteral("名前を付けて保存(&A)"), {},
           Do([](Ledger& lg, App& app) { FileSave1Execute(lg, app, FileSave1Sender::FileSaveAs1); })));
  for (int i = 0; i < 4; ++i) {
    CommandDef& h = add(Menu(kFile, QStringLiteral("OldOpen%1").arg(i + 1), QString(), {},
                             Do([i](Ledger& lg, App& app) { OldOpen1Click(lg, app, i); })));
    h.separatorBefore = i == 0; // the history's separator shows with its first entry
    h.visible = [i](const App& app) { return FileHistoryVisible(app.com, i); };
    h.dynamicCaption = [i](const App& app) {
      QString caption = FileHistoryCaption(app.com.BfileName[static_cast<size_t>(i)]);
      return caption.replace(u'&', QStringLiteral("&&")); // a path's "&" is no mnemonic
    };
  }
  add(Menu(kFile, QStringLiteral("oldFileClear"), QStringLiteral("ファイル履歴のクリア"), {},
           Do([](Ledger& lg, App& app) { oldFileClearClick(lg, app); })))
      .enabledBy = &MenuEnabled::oldFileClear;
  // The resets end the program when they ran: the next start reads the settings anew.
  CommandDef& ini = Sep(add(Menu(kFile, QStringLiteral("CommandIni"), QStringLiteral("初期設定に戻す(&I)"), {},
                                 [](Ledger& lg, App& app) {
                                   const bool done = CommandIni(app, lg.SaveOn, [&lg, &app] { IniConvertAndSave(lg, app); });
                                   return done ? CommandEffect::CloseNow : CommandEffect::None;
                                 })));
  ini.windowStateFirst = true;
  add(Menu(kFile, QStringLiteral("CommandDel"), QStringLiteral("システムファイルの初期化"), {},
           [](Ledger& lg, App& app) { return CommandDel(app, lg.SaveOn) ? CommandEffect::CloseNow : CommandEffect::None; }))
      .windowStateFirst = true;
  Sep(add(Menu(kFile, QStringLiteral("Exit1"), QStringLiteral("終了(&X)"), {},
               [](Ledger&, App&) { return CommandEffect::Close; })));

  // ---- 編集
  add(Menu(kEdit, QStringLiteral("EditUndo1"), QStringLiteral("元に戻す(&U)"), QStringLiteral("Ctrl+Z"),
           Do([](Ledger& lg, App& app) { EditUndo1Execute(lg, app); })))
      .enabledBy = &MenuEnabled::EditUndo1;
  Sep(add(Menu(kEdit, QStringLiteral("EditCut1"), QStringLiteral("切り取り(&T)"), QStringLiteral("Ctrl+X"),
               Do([](Ledger& lg, App& app) { EditCut1Execute(lg, app, EditCut1Sender::EditCut1); }))))
      .enabledBy = &MenuEnabled::EditCut1;
  add(Menu(kEdit, QStringLiteral("EditCopy1"), QStringLiteral("コピー(&C)"), QStringLiteral("Ctrl+C"),
           Do([](Ledger& lg, App& app) { EditCopy1Execute(lg, app, EditCopySender::EditCopy1); })))
      .enabledBy = &MenuEnabled::EditCopy1;
  add(Menu(kEdit, QStringLiteral("EditPaste1"), QStringLiteral("貼り付け(&P)"), QStringLiteral("Ctrl+V"),
           Do([](Ledger& lg, App& app) { EditPaste1Execute(lg, app); })));
  Sep(add(Menu(kEdit, QStringLiteral("InsertLine"), QStringLiteral("行の挿入(&I)"), QStringLiteral("Ctrl+I"),
               Do([](Ledger& lg, App& app) { InsertLineClick(lg, app, InsertLineSender::InsertLine); }))));
  add(Menu(kEdit, QStringLiteral("AddLine"), QStringLiteral("行の追加(&A)"), QStringLiteral("Ctrl+A"),
           Do([](Ledger& lg, App& app) { AddLineClick(lg, app); })));
  add(Menu(kEdit, QStringLiteral("DeleteLine"), QStringLiteral("行の削除(&D)"), QStringLiteral("Ctrl+D"),
           Do([](Ledger& lg, App& app) { EditCut1Execute(lg, app, EditCut1Sender::DeleteLine); })));
  add(Menu(kEdit, QStringLiteral("Shyoukei"), QStringLiteral("小計行の挿入(&E)"), QStringLiteral("Ctrl+E"),
           Do([](Ledger& lg, App& app) { ShyoukeiClick(lg, app); })));
  Sep(add(Menu(kEdit, QStringLiteral("ColCopy"), QStringLiteral("列の連続複写(&W)"), QStringLiteral("Ctrl+W"),
               Do([](Ledger& lg, App&) { ColCopyClick(lg); }))))
      .checked = [](const Ledger& lg, const App&) { return lg.ColCopy; };
  add(Menu(kEdit, QStringLiteral("DeleteColString"), QStringLiteral("列の文字消去"), {},
           Do([](Ledger& lg, App& app) { DeleteColStringClick(lg, app); })));

  // ---- 表示
  add(Menu(kView, QStringLiteral("ShowStart"), QStringLiteral("初期画面に戻る(&U)"), QStringLiteral("Ctrl+B"),
           Do([](Ledger& lg, App& app) { ShowStartClick(lg, app); })));
  Sep(add(Menu(kView, QStringLiteral("ffJump"), QStringLiteral("先頭行へジャンプ(&F)"), {},
               Do([](Ledger& lg, App&) { ffJumpClick(lg); }))));
  add(Menu(kView, QStringLiteral("eeJump"), QStringLiteral("最終行へジャンプ(&B)"), {},
           Do([](Ledger& lg, App&) { eeJumpClick(lg); })));
  Sep(add(Menu(kView, QStringLiteral("markShow"), QStringLiteral("マークを表示する"), {},
               Do([](Ledger& lg, App& app) { markShowClick(lg, app, app.com.hideMark() == u'1', lg.widths); }))))
      .checked = [](const Ledger&, const App& app) { return app.com.hideMark() != u'1'; };
  add(Menu(kView, QStringLiteral("seirekiShow"), QStringLiteral("西暦符号を表示する"), {},
           Do([](Ledger& lg, App& app) { seirekiShowClick(lg, app, app.com.hideSeireki() == u'1', lg.widths); })))
      .checked = [](const Ledger&, const App& app) { return app.com.hideSeireki() != u'1'; };
  add(Menu(kView, QStringLiteral("reMakeSeireki"), QStringLiteral("西暦符号を作り直す"), {}, Do([](Ledger& lg, App& app) {
        const GridSelection s = ClampedSelection(lg);
        reMakeSeirekiClick(lg, app, s.top, s.bottom);
      })));
  add(Menu(kView, QStringLiteral("CellWidthInit"), QStringLiteral("セル幅の初期化"), {},
           Do([](Ledger& lg, App& app) { CellWidthInitClick(lg, app, lg.widths); })));

  // ---- データ: analysis
  {
    // Two radio groups: the sorts with 元に戻す(&R), the tables with 元に戻す(&U). A checked 元に戻す
    // means the screen shows the ledger itself.
    const QString sorts = QStringLiteral("DataSort");
    const QString tables = QStringLiteral("DataTable");
    const auto radio = [&add](const QString& group, CommandDef c, bool MenuEnabled::*enabledBy,
                              bool LedgerMenus::*checked) -> CommandDef& {
      c.group = group;
      c.enabledBy = enabledBy;
      c.checked = [checked](const Ledger& lg, const App&) { return lg.menus.*checked; };
      return add(std::move(c));
    };
    const Run undo = Do([](Ledger& lg, App& app) { EditUndo1Execute(lg, app); });
    radio(sorts, Menu(kData, QStringLiteral("Undo3"), QStringLiteral("元に戻す(&R)"), {}, undo), &MenuEnabled::Undo3,
          &LedgerMenus::Undo3);
    radio(sorts,
          Menu(kData, QStringLiteral("KamokuSort"), QStringLiteral("科目別並べ替え(&K)"), QStringLiteral("Ctrl+L"),
               Do([](Ledger& lg, App& app) { KamokuSortClick(lg, app); })),
          &MenuEnabled::KamokuSort, &LedgerMenus::KamokuSort);
    add(Menu(kData, QStringLiteral("KamokuSortGY"), QStringLiteral("連結・科目別並べ替え"), {},
             Do([](Ledger& lg, App& app) { KamokuSortGYClick(lg, app); })))
        .enabledBy = &MenuEnabled::KamokuSortGY;
    radio(sorts,
          Menu(kData, QStringLiteral("ymdSort"), QStringLiteral("年月日順並べ替え(&T)"), QStringLiteral("Ctrl+M"),
               Do([](Ledger& lg, App& app) { ymdSortClick(lg, app); })),
          &MenuEnabled::ymdSort, &LedgerMenus::ymdSort);
    Sep(radio(tables, Menu(kData, QStringLiteral("Undo4"), QStringLiteral("元に戻す(&U)"), {}, undo),
              &MenuEnabled::Undo4, &LedgerMenus::Undo4));
    radio(tables,
          Menu(kData, QStringLiteral("KamokuSerch"), QStringLiteral("科目別集計(&S)"), {},
               Do([](Ledger& lg, App& app) { KamokuSerchClick(lg, app, app.kamokuList, KamokuPath(lg, app)); })),
          &MenuEnabled::KamokuSerch, &LedgerMenus::KamokuSerch);
    radio(tables,
          Menu(kData, QStringLiteral("TekiyouSerch"), QStringLiteral("摘要別集計(&Y)"), {},
               Do([](Ledger& lg, App& app) { TekiyouSerchClick(lg, app, app.tekiyouList, TekiyouPath(lg, app)); })),
          &MenuEnabled::TekiyouSerch, &LedgerMenus::TekiyouSerch);
    radio(tables,
          Menu(kData, QStringLiteral("ymdSerch"), QStringLiteral("年月日別集計(&D)"), {},
               Do([](Ledger& lg, App& app) { ymdSerchClick(lg, app); })),
          &MenuEnabled::ymdSerch, &LedgerMenus::ymdSerch);
    radio(tables,
          Menu(kData, QStringLiteral("TSerch"), QStringLiteral("摘要検索集計(&P)"), QStringLiteral("Ctrl+F"),
               Do([](Ledger& lg, App& app) { TSerchClick(lg, app, lg.mSelectStr); })),
          &MenuEnabled::TSerch, &LedgerMenus::TSerch);
    radio(tables,
          Menu(kData, QStringLiteral("kamokuAll"), QStringLiteral("全科目集計表"), {},
               Do([](Ledger& lg, App& app) { kamokuAllClick(lg, app, app.kamokuList, KamokuPath(lg, app)); })),
          &MenuEnabled::kamokuAll, &LedgerMenus::kamokuAll);
    add(Menu(kData, QStringLiteral("KamokuAllGY"), QStringLiteral("連結・科目集計表"), {},
             Do([](Ledger& lg, App& app) { KamokuAllGYClick(lg, app, app.kamokuList, KamokuPath(lg, app)); })))
        .enabledBy = &MenuEnabled::KamokuAllGY;
    Sep(add(Menu(kData, QStringLiteral("KamokuRep"), QStringLiteral("科目の検索・置換(&C)"), QStringLiteral("Ctrl+R"),
                 Do([](Ledger& lg, App& app) { KamokuRepClick(lg, app, lg.mSelectStr); }))));
    add(Menu(kData, QStringLiteral("TekiyouRep"), QStringLiteral("摘要の検索・置換(&R)"), QStringLiteral("Ctrl+H"),
             Do([](Ledger& lg, App& app) { TekiyouRepClick(lg, app, lg.mSelectStr); })));
    add(Menu(kData, QStringLiteral("AllReplace"), QStringLiteral("全ての検索・置換(&A)"), {},
             Do([](Ledger& lg, App& app) { AllReplaceClick(lg, app, lg.mSelectStr); })));
  }

  // ---- 更新
  add(Menu(kRenew, QStringLiteral("nKurikosi"), QStringLiteral("前年度繰越(&Y)"), {},
           Do([](Ledger& lg, App& app) { nKurikosiClick(lg, app, nKurikosiSender::nKurikosi); })))
      .enabledBy = &MenuEnabled::nKurikosi;
  add(Menu(kRenew, QStringLiteral("mTransfer"), QStringLiteral("前月繰越(&N)"), {},
           Do([](Ledger& lg, App& app) { nKurikosiClick(lg, app, nKurikosiSender::mTransfer); })))
      .enabledBy = &MenuEnabled::mTransfer;
  add(Menu(kRenew, QStringLiteral("dTransfer"), QStringLiteral("前日繰越(&H)"), {},
           Do([](Ledger& lg, App& app) { nKurikosiClick(lg, app, nKurikosiSender::dTransfer); })))
      .enabledBy = &MenuEnabled::dTransfer;
  Sep(add(Menu(kRenew, QStringLiteral("tukiGoukei"), QStringLiteral("月の合計・累計(&M)"), {},
               Do([](Ledger& lg, App& app) { tukiGoukeiClick(lg, app, tukiGoukeiSender::tukiGoukei); }))))
      .enabledBy = &MenuEnabled::tukiGoukei;
  add(Menu(kRenew, QStringLiteral("hiGoukei"), QStringLiteral("日の合計・累計(&D)"), {},
           Do([](Ledger& lg, App& app) { tukiGoukeiClick(lg, app, tukiGoukeiSender::hiGoukei); })))
      .enabledBy = &MenuEnabled::hiGoukei;
  add(Menu(kRenew, QStringLiteral("MakeNewpage"), QStringLiteral("次月の新ページを作成(&P)"), {},
           Do([](Ledger& lg, App& app) { MakeNewpageClick(lg, app); })))
      .enabledBy = &MenuEnabled::MakeNewpage;

  // ---- 設定: how Enter moves; the buttons are the menu items themselves.
  const struct {
    const char* name;
    const char* caption;
    const char* key;
    EnterMode mode;
  } enter[] = {{"EnterRight", "Enterで右移動", "F7", EnterMode::EnterRight},
               {"EnterDown", "Enterで下移動", "F8", EnterMode::EnterDown},
               {"EnterStop", "Enterで移動しない", "F9", EnterMode::EnterStop}};
  for (const auto& e : enter) {
    const EnterMode mode = e.mode;
    CommandDef& c = add(Menu(kSettings, QString::fromLatin1(e.name), QString::fromUtf8(e.caption), QString::fromLatin1(e.key),
                             Do([mode](Ledger& lg, App&) { lg.enterMode = mode; })));
    c.group = QStringLiteral("Enter");
    c.checked = [mode](const Ledger& lg, const App&) { return lg.enterMode == mode; };
  }

  // ---- データ: lists (with their items of the 表示 and 設定 menus and the pop-up menu)
  add(Menu(kView, QStringLiteral("KamokuList"), QStringLiteral("科目リスト(&K)"), QStringLiteral("Ctrl+K"),
           Do([](Ledger& lg, App& app) {
             KamokuListClick(lg, app.kamokuList, app.com, KamokuListPath(app.com, app.notes, app.dataFolder, lg.ledgerType),
                             app.host);
           })))
      .enabledBy = &MenuEnabled::KamokuList;
  add(Menu(kView, QStringLiteral("TekiyouList"), QStringLiteral("摘要リスト(&T)"), QStringLiteral("Ctrl+T"),
           Do([](Ledger& lg, App& app) {
             TekiyouListClick(lg, app.tekiyouList, app.kamokuList, app.com,
                              TekiyouListPath(app.com, app.notes, app.dataFolder, lg.ledgerType), app.host);
           })))
      .enabledBy = &MenuEnabled::TekiyouList;
  add(Menu(kData, QStringLiteral("KamokuAuto"), QStringLiteral("科目コード自動入力"), {},
           Do([](Ledger& lg, App& app) { KamokuAuto(lg, app.kamokuList, app.host); })));
  add(Menu(kData, QStringLiteral("AddTekiyou"), QStringLiteral("摘要リストへの追加登録"), {},
           Do([](Ledger& lg, App& app) {
             AddTekiyou(lg, app.tekiyouList, TekiyouListPath(app.com, app.notes, app.dataFolder, lg.ledgerType),
                        lg.mSelectStr, app.host);
           })))
      .enabledBy = &MenuEnabled::AddTekiyou;
  const auto window = [](const QString& menu, const QString& name, const QString& caption, const QString& win) {
    CommandDef c = Menu(menu, name, caption, {}, [](Ledger&, App&) { return CommandEffect::OpenWindow; });
    c.window = win;
    return c;
  };
  Sep(add(window(kSettings, QStringLiteral("SetTitle"), QStringLiteral("現金出納帳タイプの設定(&P)"), QStringLiteral("TitleDlg"))))
      .enabledBy = &MenuEnabled::SetTitle;
  add(window(kSettings, QStringLiteral("SetKoumoku"), QStringLiteral("項目の設定(&M)"), QStringLiteral("KoumokuDlg")));
  Sep(add(window(kSettings, QStringLiteral("KamokuMake"), QStringLiteral("科目リストの作成(&K)"), QStringLiteral("KamokuEditor"))));
  add(window(kSettings, QStringLiteral("TekiyouMake"), QStringLiteral("摘要リストの作成(&T)"), QStringLiteral("TekiyouEditor")));
  add(Popup(QStringLiteral("AddTekiyouPop"), QStringLiteral("摘要リストへの追加登録"), Do([](Ledger& lg, App& app) {
        AddTekiyouPop(lg, app.tekiyouList, TekiyouListPath(app.com, app.notes, app.dataFolder, lg.ledgerType),
                      lg.mSelectStr, app.host);
      })))
      .enabledBy = &MenuEnabled::AddTekiyouPop;

  // ---- The grid's pop-up menu
  add(Popup(QStringLiteral("InsertLinePopup"), QStringLiteral("行の挿入"),
            Do([](Ledger& lg, App& app) { InsertLineClick(lg, app, InsertLineSender::InsertLinePopup); })));
  add(Popup(QStringLiteral("AddLinePopup"), QStringLiteral("行の追加"), Do([](Ledger& lg, App& app) { AddLineClick(lg, app); })));
  add(Popup(QStringLiteral("CopyPopup"), QStringLiteral("コピー"),
            Do([](Ledger& lg, App& app) { EditCopy1Execute(lg, app, EditCopySender::CopyPopup); })))
      .enabledBy = &MenuEnabled::EditCopy1;

  // ---- Tool bar
  add(Tool(QStringLiteral("FileNewButton"), QStringLiteral("new"), QStringLiteral("新規作成"),
           Do([](Ledger& lg, App& app) { FileNew1Execute(lg, app, FileNew1Sender::FileNewButton); })));
  add(Tool(QStringLiteral("FileOpenButton"), QStringLiteral("open"), QStringLiteral("開く"),
           Do([](Ledger& lg, App& app) { FileOpen1Execute(lg, app, FileOpen1Sender::FileOpen1); })));
  add(Tool(QStringLiteral("SaveAsButton"), QStringLiteral("save"), QStringLiteral("上書き保存"),
           Do([](Ledger& lg, App& app) { FileSave1Execute(lg, app, FileSave1Sender::SaveAsButton); })));
  CommandDef& cut = add(Tool(QStringLiteral("CutButton"), QStringLiteral("cut"), QStringLiteral("切り取り"),
                             Do([](Ledger& lg, App& app) { EditCut1Execute(lg, app, EditCut1Sender::EditCut1); })));
  cut.enabledBy = &MenuEnabled::EditCut1;
  add(Tool(QStringLiteral("CopyButton"), QStringLiteral("copy"), QStringLiteral("コピー"),
           Do([](Ledger& lg, App& app) { EditCopy1Execute(lg, app, EditCopySender::CopyButton); })))
      .enabledBy = &MenuEnabled::EditCopy1;
  add(Tool(QStringLiteral("PasteButton"), QStringLiteral("paste"), QStringLiteral("貼り付け"),
           Do([](Ledger& lg, App& app) { EditPaste1Execute(lg, app); })));
  add(Tool(QStringLiteral("UndoButton"), QStringLiteral("undo"), QStringLiteral("元に戻す"),
           Do([](Ledger& lg, App& app) { EditUndo1Execute(lg, app); })))
      .enabledBy = &MenuEnabled::UndoButton;
  add(Tool(QStringLiteral("ShowStartButton"), QStringLiteral("home"), QStringLiteral("初期画面に戻る"),
           Do([](Ledger& lg, App& app) { ShowStartClick(lg, app); })));
  add(Tool(QStringLiteral("ffJumpButton"), QStringLiteral("top"), QStringLiteral("先頭行へジャンプ"),
           Do([](Ledger& lg, App&) { ffJumpClick(lg); })));
  add(Tool(QStringLiteral("eeJumpButton"), QStringLiteral("bottom"), QStringLiteral("最終行へジャンプ"),
           Do([](Ledger& lg, App&) { eeJumpClick(lg); })));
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
  for (const CommandDef& c : LedgerCommands()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

CommandEffect RunCommand(const CommandDef& c, Ledger& lg, App& app)
{
  if (!c.run) return CommandEffect::None;
  const CommandEffect effect = c.run(lg, app);
  EnforceRow1Mark(lg, app.com);
  return effect;
}

CommandEffect RunCommand(const QString& name, Ledger& lg, App& app)
{
  const CommandDef* c = FindCommand(name);
  return c ? RunCommand(*c, lg, app) : CommandEffect::None;
}

bool CommandEnabled(const CommandDef& c, const MenuEnabled& m) { return !c.enabledBy || m.*(c.enabledBy); }

const std::vector<QString>& LedgerToolBar()
{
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
  static const std::vector<QString> menus = {kFile, kEdit, kView, kData, kRenew, kSettings};
  return menus;
}
