/*
 * Runs the ledger window's life cycle on the shared App. FormCreate resets the state and reads the
 * settings and the command line, and FormShow opens the ledger. FormActivate places the window and
 * finishes start-up, and FormCloseQuery asks to save. The gStart flag links them: the first open
 * runs in start-up mode, OldOpen1Click borrows that mode, and FormActivate clears it. Settings
 * writes swap the program-wide date default defo22 in for the sheet's mdOnly.
 */
#include "ledger/startup.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "common/host.h"
#include "deposit/bankaccounts.h"
#include "ledger/app.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/ledgerfile_messages.h"
#include "ledger/startup_messages.h"
#include "ledger/screen.h"
#include "settings/comfile.h"
#include "settings/datafolder.h"
#include "settings/ledgertypes.h"

namespace M = StartupMsg;

// ---- File history ----------------------------------------------------------------------------

void AddFileHistory(Ledger& lg, App& app, AddFileHistorySender sender, const QString& path)
{
  if (lg.isDeposit()) return;
  if (lg.Sinki && sender != AddFileHistorySender::FileSaveAs1) return;
  auto& h = app.com.BfileName;
  const QString entry = path.left(255);
  // Only slots 0 to 2 are searched, because a match in slot 3 falls off in the shift below.
  // Example: [A,B,C,D] with B gives [A,C,D,""] and then [B,A,C,D].
  for (int i = 0; i < 3; ++i) {
    if (h[static_cast<size_t>(i)] == entry) {
      for (int j = i; j < 3; ++j) h[static_cast<size_t>(j)] = h[static_cast<size_t>(j + 1)];
      h[3].clear();
      break;
    }
  }
  for (int j = 3; j > 0; --j) h[static_cast<size_t>(j)] = h[static_cast<size_t>(j - 1)];
  h[0] = entry;
}

QString FileHistoryCaption(const QString& path)
{
  QString name = path;
  const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
  if (cut >= 0) name = path.mid(cut + 1);
  // The caption is always the first 12 characters, the separator and the file name, even when that
  // is longer than the path.
  return path.left(12) + QStringLiteral("...\\") + name;
}

bool FileHistoryVisible(const App& app, int index)
{
  return index >= 0 && index < 4 && !app.com.BfileName[static_cast<size_t>(index)].isEmpty();
}

void OldOpen1Click(Ledger& lg, App& app, int index)
{
  if (lg.isDeposit()) {
    app.host.ShowMsg(M::NotInDeposit, mkInfo, mbOK, mdOk);
    return;
  }
  if (index < 0 || index > 3) return;
  if (AskSave(lg, app)) return;
  app.com.PathName = app.com.BfileName[static_cast<size_t>(index)];
  // A history entry is opened as at start-up: without the dialog, but its folder is the one looked in.
  lg.tempDir = QFileInfo(app.com.PathName).absolutePath();
  // gStart is set only for this open and then put back, so a later FormActivate does not redo its
  // start-up work.
  const bool wasStart = app.screen.gStart;
  app.screen.gStart = true;
  FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
  app.screen.gStart = wasStart;
}

void oldFileClearClick(Ledger&, App& app)
{
  if (!FileHistoryVisible(app, 0)) {
    app.host.ShowMsg(M::NoHistory, mkInfo, mbOK, mdOk);
    return;
  }
  // No is the default button. Only Yes clears all four entries and writes the settings.
  if (app.host.ShowMsg(M::ClearHistory, mkConfirm, mbYesNo, mdNo) != mrYes) return;
  for (QString& s : app.com.BfileName) s.clear();
  WriteComFileWithDefo22(app);
}

// ---- Settings together with the window state -----------------------------------------------

bool WriteComFileWithDefo22(App& app)
{
  // The in-memory mdOnly belongs to the open sheet, while the file gets defo22. The sheet's value
  // is put back whether or not the write succeeded.
  const QChar keep = app.com.mdOnly();
  Com::setFlagAt(app.com.ComList, Com::kMdOnly, app.screen.defo22);
  const bool ok = WriteComFile(app);
  Com::setFlagAt(app.com.ComList, Com::kMdOnly, keep);
  return ok;
}

void IniConvertAndSave(Ledger& lg, App& app)
{
  setYMDorTitle(lg, app, true);
  FileSave1Execute(lg, app, FileSave1Sender::Form1);
  // With the ledger saved, SaveOn is cleared and the settings keep the sheet's in-memory mdOnly
  // instead of defo22.
  lg.SaveOn = false;
  SaveComWithWindow(app, true);
}

bool SaveComWithWindow(App& app, bool keepMdOnly)
{
  Com& com = app.com;
  const ScreenState& s = app.screen;
  com.StartRow = s.topRow < 1 ? 1 : s.topRow;
  com.gVersion = kVersionNumber;
  com.useKouzaName = s.kouzaBoxText;
  com.DepoKind = s.depositBoxText;
  if (com.guideState() == u'1') Com::setFlagAt(com.ShowList, Com::kGuideState, u'0');
  // A width of 0 means no bounds were reported, so the stored ones stay. A maximized window is
  // kept at 0,0 with its width less 10 and its height less 20.
  if (s.width > 0) {
    if (s.maximized) {
      com.mainLeft = 0;
      com.mainTop = 0;
      com.mainWidth = s.width - 10;
      com.mainHeight = s.height - 20;
    } else {
      com.mainLeft = s.left < 0 ? 0 : s.left;
      com.mainTop = s.top;
      com.mainWidth = s.width;
      com.mainHeight = s.height;
    }
  }
  // The file keeps the program-wide date default; the open sheet keeps its own form in memory.
  return keepMdOnly ? WriteComFile(app) : WriteComFileWithDefo22(app);
}

// ---- Start-up -------------------------------------------------------------------------------

bool FormCreate(Ledger& lg, App& app, const QStringList& arguments, const QString& fontName, int fontSize)
{
  ScreenState& s = app.screen;
  s.calenderStart = true;
  s.gStart = true;
  s.backupTimerOn = false;
  s.TimeOver = 0;
  lg.SaveOn = false;
  lg.SaveError = false;
  lg.sortData = false;
  lg.lno = 1;
  lg.kno = 1;
  lg.gZandaka = Amount();
  lg.fileFieldCount = 15;
  lg.UndoListOld.clear();
  lg.UndoListNew.clear();
  lg.UndoListStart.clear();
  app.newSetup = false;
  app.instError = false;
  s.systemDir = QCoreApplication::applicationDirPath();

  if (!CheckDataFolder(app)) return false;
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
  s.oldVersion = app.com.gVersion;
  app.loadedVersion = app.com.gVersion;
  // defo22 is the date default as read from the file, captured before any sheet changes mdOnly in
  // memory.
  s.defo22 = app.com.mdOnly();
  CheckEraName(app);
  ReadNoteAndBankItemFiles(app);
  MakeDataFolders(app);
  return true;
}

void FormShow(Ledger& lg, App& app, const std::function<void()>& firstRunDialog)
{
  if (app.instError) return;
  app.newSetup = InstallSamples(lg, app, firstRunDialog);
  app.com.gVersion = kVersionNumber;
  // Settings read with a version below 140 are written again at once with the new version number.
  if (app.screen.oldVersion < 140) WriteComFile(app);
  ReadKouzaFile(app); // the window fills its account boxes from it
  KeepTitles(lg);
  SetDecimals(lg.fmt, app.com);
  app.screen.gStart = true;
  FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
  // A ledger named on the command line is remembered from now on, even if nothing is changed.
  if (app.screen.ledgerFromArguments) WriteComFileWithDefo22(app);
  // StartRow 0 means no row was kept, and a kept row past the sheet falls back to 1. Example:
  // StartRow 50 with 30 sheet rows gives topRow 1.
  const int start = app.com.StartRow == 0 ? 1 : app.com.StartRow;
  app.screen.topRow = start < lg.sheet.rowCount() ? start : 1;
  lg.lno = app.screen.topRow;
  MakeOldBackup(lg, app);
}

WindowPlacement PlaceWindow(const Com& com, int screenWidth, int screenHeight)
{
  WindowPlacement p;
  // Stored bounds are used only when a width was kept and the left edge is not negative, and a
  // negative top is clamped to 0. Otherwise the window takes the screen less 40 pixels of height,
  // so 1920×1080 gives 0, 0, 1920, 1040.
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
  // The placement is returned on every activation. The work below runs only while gStart is set,
  // and it clears that flag.
  if (!app.screen.gStart || app.instError) return p;
  CheckYearBox(lg, app);
  if (app.newSetup) WriteComFile(app);
  // A ledger laid out on a screen of another scale is adapted by the window and must be saved.
  if (lg.pxpInch != screenPpi) lg.SaveOn = true;
  app.screen.TimeOver = 0;
  app.screen.backupTimerOn = true;
  app.screen.gStart = false;
  return p;
}

// ---- Closing ---------------------------------------------------------------------------------

bool FormCloseQuery(Ledger& lg, App& app)
{
  if (app.instError) return true;
  // A file with fewer than 10 fields is marked changed after the warning, so the save question
  // always follows.
  if (lg.fileFieldCount < 10 && !lg.SaveOn) {
    app.host.ShowMsg(M::OldKvFile, mkWarning, mbOK, mdOk);
    lg.SaveOn = true;
  }
  bool answeredNo = false;
  if (lg.SaveOn) {
    const int r = app.host.ShowMsg(LedgerFileMsg::AskSaveChanges, mkConfirm, mbYesNoCancel, mdOkYes);
    if (r == mrYes) {
      FileSave1Execute(lg, app, FileSave1Sender::Form1);
      // A failed save cancels the close, and SaveError is cleared so the next attempt starts
      // fresh.
      if (lg.SaveError) {
        lg.SaveError = false;
        return false;
      }
    } else if (r == mrNo) {
      answeredNo = true;
    } else {
      return false;
    }
  }
  if (!app.newSetup && app.com.printTested() == u'0') app.host.ShowMsg(M::PrintNotTested, mkInfo, mbOK, mdOk);
  lg.UndoListOld.clear();
  lg.UndoListNew.clear();
  lg.UndoListStart.clear();
  // Settings are written here only after No. After Yes, or with nothing to save, this function
  // writes none.
  if (answeredNo) SaveComWithWindow(app);
  return true;
}
