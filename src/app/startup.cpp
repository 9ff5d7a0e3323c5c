#include "app/startup.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "common/filecommit.h"
#include "common/host.h"
#include "settings/bankaccounts.h"
#include "app/app.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/backups.h"
#include "ledger/rowedit.h"
#include "ledger/ledgerfile.h"
#include "common/messages.h"
#include "app/startup_messages.h"
#include "ledger/screen.h"
#include "lists/picklist.h"
#include "settings/comfile.h"
#include "settings/datafolder.h"
#include "ledger/screensettings.h"
#include "settings/ledgertypes.h"

namespace M = StartupMsg;

// ---- File history ----------------------------------------------------------------------------

void OldOpen1Click(Ledger& lg, App& app, int index)
{
  if (lg.isDeposit()) {
    app.host.ShowMsg(CommonMsg::NotInDepositBook, mkInfo, mbOK, mdOk);
    return;
  }
  if (index < 0 || index > 3) return;
  if (AskSave(lg, app)) return;
  app.com.PathName = app.com.BfileName[static_cast<size_t>(index)];
  // A history entry is opened as at start-up: without the dialog, but its folder is the one looked in.
  lg.tempDir = QFileInfo(app.com.PathName).absolutePath();
  FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
}

void oldFileClearClick(Ledger&, App& app)
{
  if (!FileHistoryVisible(app.com, 0)) {
    app.host.ShowMsg(M::NoHistory, mkInfo, mbOK, mdOk);
    return;
  }
  if (app.host.ShowMsg(M::ClearHistory, mkConfirm, mbYesNo, mdNo) != mrYes) return;
  for (QString& s : app.com.BfileName) s.clear();
  WriteComFileWithDefo22(app);
}

// ---- Settings together with the window state -----------------------------------------------

void IniConvertAndSave(Ledger& lg, App& app)
{
  setYMDorTitle(lg, app, true);
  FileSave1Execute(lg, app, FileSave1Sender::Form1);
  lg.SaveOn = false;
  SaveComWithWindow(lg, app, true);
}

// ---- The data folder on App ------------------------------------------------------------------

bool CheckDataFolderAtStart(App& app)
{
  if (CheckDataFolder(app, &app.newSetup)) return true;
  app.instError = true;
  return false;
}

bool InstallSamplesAtStart(Ledger& lg, App& app, const std::function<void()>& firstRunDialog)
{
  app.instFontSize = 0;
  QString sample;
  const bool installed = InstallSamples(app, app.newSetup, &sample, firstRunDialog);
  if (!sample.isEmpty()) lg.SaveName = sample;
  return installed;
}

// ---- Start-up -------------------------------------------------------------------------------

bool FormCreate(Ledger& lg, App& app, const QStringList& arguments, const QString& fontName, int fontSize)
{
  StartState& s = app.start;
  s.calenderStart = true;
  s.gStart = true;
  lg.timer = IdleTimer();
  lg.SaveOn = false;
  lg.sortData = false;
  lg.lno = 1;
  lg.kno = 1;
  lg.gZandaka = Amount();
  lg.fileFieldCount = 15;
  DropUndo(lg);
  lg.startSheet = Sheet();
  app.newSetup = false;
  app.instError = false;
  s.systemDir = QCoreApplication::applicationDirPath();

  if (!CheckDataFolderAtStart(app)) return false;
  // A save of several files cut short is finished or undone before any file of the folder is read.
  const QString interrupted = RecoverCommits(app.dataFolder).message;
  if (!interrupted.isEmpty()) app.host.ShowMsg(interrupted, mkWarning, mbOK, mdOk);
  ReadComFile(app, fontName, fontSize);
  // A ledger named on the command line is the one opened, and remembered from then on. The path is
  // kept as given: file names are case-sensitive here.
  const QString param = arguments.isEmpty() ? QString() : arguments.first();
  s.ledgerFromArguments = false;
  if (!param.isEmpty()) {
    const QFileInfo fi(param);
    // Only a ledger other than the remembered one makes the settings be written at start.
    s.ledgerFromArguments = app.com.PathName != fi.absoluteFilePath();
    app.com.PathName = fi.absoluteFilePath();
    app.com.DataDir = fi.absolutePath();
    lg.tempDir.clear();
  }
  app.loadedVersion = app.com.gVersion;
  app.defo22 = app.com.mdOnly();
  CheckEraName(app);
  ReadNoteAndBankItemFiles(app);
  MakeDataFolders(app);
  return true;
}

void FormShow(Ledger& lg, App& app, const std::function<void()>& firstRunDialog)
{
  if (app.instError) return;
  app.newSetup = InstallSamplesAtStart(lg, app, firstRunDialog);
  app.com.gVersion = kVersionNumber;
  if (app.loadedVersion < 140) WriteComFile(app);
  ReadKouzaFile(app); // the window fills its account boxes from it
  KeepTitles(lg);
  SetDecimals(lg.fmt, app.com);
  FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
  // A ledger named on the command line is remembered from now on, even if nothing is changed.
  if (app.start.ledgerFromArguments) WriteComFileWithDefo22(app);
  const int start = app.com.StartRow == 0 ? 1 : app.com.StartRow;
  lg.topRow = start < lg.sheet.rowCount() ? start : 1;
  lg.lno = lg.topRow;
  MakeOldBackup(lg, app);
  LoadListsInUse(lg, app);
  // Row 1's mark follows the closing mode, whatever sheet start-up ended with.
  EnforceRow1Mark(lg, app.com);
}

void TakeFirstRunChoice(App& app, const FirstRunChoice& choice)
{
  Com::setFlagAt(app.com.ComList, Com::kClosingMode, choice.yearlyClosing ? u'0' : u'1');
  if (choice.sizeChosen) {
    app.instFontSize = choice.fontSize;
  } else {
    app.com.FoName = choice.fontName;
    app.com.FoSize = choice.fontSize;
  }
}

FontChoice StartGridFont(App& app, const FontChoice& programFont, const std::function<bool(const QString&)>& installed)
{
  FontChoice f = programFont;
  if (!app.com.FoName.isEmpty() && installed(app.com.FoName)) f.family = app.com.FoName;
  if (app.com.FoSize > 0) f.pointSize = app.com.FoSize;
  if (app.instFontSize > 0) {
    f.pointSize = app.instFontSize;
    app.com.FoName = f.family;
    app.com.FoSize = app.instFontSize;
    app.com.prtFoName = f.family;
  }
  return f;
}

void LoadListsInUse(const Ledger& lg, App& app)
{
  LoadPickList(app.kamokuList, ListKind::Kamoku, KamokuListPath(app.com, app.notes, app.dataFolder, lg.ledgerType),
               app.com.kmkByUse() == u'1', app.host);
  LoadPickList(app.tekiyouList, ListKind::Tekiyou, TekiyouListPath(app.com, app.notes, app.dataFolder, lg.ledgerType),
               app.com.tekByUse() == u'1', app.host);
}

WindowPlacement PlaceWindow(const Com& com, int screenWidth, int screenHeight)
{
  WindowPlacement p;
  if (com.mainWidth != 0 && com.mainLeft >= 0) {
    p.left = com.mainLeft;
    p.top = com.mainTop < 0 ? 0 : com.mainTop;
    p.width = com.mainWidth;
    p.height = com.mainHeight;
  } else {
    p.left = 0;
    p.top = 0;
    p.width = screenWidth;
    p.height = screenHeight - 40;
  }
  return p;
}

WindowPlacement FormActivate(Ledger& lg, App& app, int screenWidth, int screenHeight, int screenPpi)
{
  const WindowPlacement p = PlaceWindow(app.com, screenWidth, screenHeight);
  if (!app.start.gStart || app.instError) return p;
  CheckYearBox(lg, app);
  if (app.newSetup) WriteComFile(app);
  // A ledger laid out on a screen of another scale is adapted by the window and must be saved.
  if (lg.pxpInch != screenPpi) lg.SaveOn = true;
  lg.timer.reset();
  lg.timer.backupTimerOn = true;
  app.start.gStart = false;
  return p;
}

// ---- Closing ---------------------------------------------------------------------------------

bool FormCloseQuery(Ledger& lg, App& app)
{
  if (app.instError) return true;
  if (lg.fileFieldCount < 10 && !lg.SaveOn) {
    app.host.ShowMsg(M::OldKvFile, mkWarning, mbOK, mdOk);
    lg.SaveOn = true;
  }
  bool answeredNo = false;
  if (lg.SaveOn) {
    const int r = app.host.ShowMsg(CommonMsg::AskSaveChanges, mkConfirm, mbYesNoCancel, mdOkYes);
    if (r == mrYes) {
      if (!FileSave1Execute(lg, app, FileSave1Sender::Form1)) return false;
    } else if (r == mrNo) {
      answeredNo = true;
    } else {
      return false;
    }
  }
  if (!app.newSetup && app.com.printTested() == u'0') app.host.ShowMsg(M::PrintNotTested, mkInfo, mbOK, mdOk);
  DropUndo(lg);
  lg.startSheet = Sheet();
  if (answeredNo) SaveComWithWindow(lg, app);
  return true;
}
