/*
 * Builds the program's own File menu rows: four file-history entries, the clearing of the history,
 * the two resets and 終了. Each row pairs a command name and caption with a function run on the
 * Ledger and App. The history rows also take their visibility and caption from app.com each time
 * they are asked for, so they follow the history without being rebuilt.
 */
#include "app/appcommands.h"

#include "app/app.h"
#include "app/startup.h"
#include "ledger/ledger.h"
#include "ledger/menus.h"
#include "ledger/screensettings.h"

std::vector<CommandRow<App>> AppCommands()
{
  namespace M = MenuCaption;
  std::vector<CommandRow<App>> t;
  // Each of the four slots captures its own index i, so the row named OldOpen(i+1) opens and shows
  // BfileName[i], with i running from 0 to 3.
  for (int i = 0; i < 4; ++i) {
    CommandRow<App>& h = Add(t, MenuRow<App>(M::File, QStringLiteral("OldOpen%1").arg(i + 1), QString(), {},
                                             Do([i](Ledger& lg, App& app) { OldOpen1Click(lg, app, i); })));
    h.separatorBefore = i == 0; // the history's separator shows with its first entry
    h.visible = [i](const App& app) { return FileHistoryVisible(app.com, i); };
    h.dynamicCaption = [i](const App& app) {
      QString caption = FileHistoryCaption(app.com.BfileName[static_cast<size_t>(i)]);
      return caption.replace(u'&', QStringLiteral("&&")); // a path's "&" is no mnemonic
    };
  }
  Add(t, MenuRow<App>(M::File, QStringLiteral("oldFileClear"), QStringLiteral("ファイル履歴のクリア"), {},
                      Do([](Ledger& lg, App& app) { oldFileClearClick(lg, app); })))
      .enabled = When<App>(CashBookShown);
  // The resets end the program when they ran: the next start reads the settings anew.
  Add(t, Separated(MenuRow<App>(M::File, QStringLiteral("CommandIni"), QStringLiteral("初期設定に戻す(&I)"), {},
                                [](Ledger& lg, App& app) {
                                  // CommandIni gets the ledger's unsaved flag and a function that
                                  // converts and saves the ledger, and its result alone decides
                                  // whether the program closes at once.
                                  const bool done = CommandIni(app, lg.SaveOn, [&lg, &app] { IniConvertAndSave(lg, app); });
                                  return done ? CommandEffect::CloseNow : CommandEffect::None;
                                })))
      .windowStateFirst = true;
  Add(t, MenuRow<App>(M::File, QStringLiteral("CommandDel"), QStringLiteral("システムファイルの初期化"), {},
                      [](Ledger& lg, App& app) { return CommandDel(app, lg.SaveOn) ? CommandEffect::CloseNow : CommandEffect::None; }))
      .windowStateFirst = true;
  Add(t, Separated(MenuRow<App>(M::File, QStringLiteral("Exit1"), QStringLiteral("終了(&X)"), {},
                                [](Ledger&, App&) { return CommandEffect::Close; })));
  return t;
}
