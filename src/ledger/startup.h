#pragma once
// Start-up, closing and the file history of the ledger screen, as plain functions the window calls.
#include <QString>
#include <QStringList>

#include <functional>

struct Ledger;
struct App;
struct Com;

// Fields of the ledger screen that live from creation to closing.
struct ScreenState {
  bool gStart = true;      // until the end of the first activation: Open uses the remembered path
  bool calenderStart = true;
  QString systemDir;
  int oldVersion = 0;      // gVersion as found in the settings file
  QChar defo22 = u'0';     // mdOnly as read at start-up, written back at exit
  int TimeOver = 0;
  bool backupTimerOn = false; // the one-second timer of the automatic backup
  bool ledgerFromArguments = false; // the command line named a ledger other than the remembered one
  // Window placement and boxes, as the window reports them before settings are written.
  int left = 0, top = 0, width = 0, height = 0;
  bool maximized = false;
  int topRow = 1;
  QString kouzaBoxText;    // account box
  QString depositBoxText;  // deposit-kind box
};

// Window bounds decided at the first activation.
struct WindowPlacement {
  int left = 0, top = 0, width = 0, height = 0;
};

// ---- File history ----------------------------------------------------------------------------

enum class AddFileHistorySender { FileOpen1, FileSave1, FileSaveAs1 };

void AddFileHistory(Ledger& lg, App& app, AddFileHistorySender sender, const QString& path);
// The menu caption of a history entry: the first 12 characters, "...\" and the file name.
QString FileHistoryCaption(const QString& path);
// Whether the history item `index` (0..3) is shown.
bool FileHistoryVisible(const App& app, int index);
void OldOpen1Click(Ledger& lg, App& app, int index);
void oldFileClearClick(Ledger& lg, App& app);

// ---- Settings together with the window state -----------------------------------------------

// Writes the settings with the screen's top row, version, boxes and window bounds. With
// `keepMdOnly` the in-memory mdOnly is written instead of the program-wide default `defo22`.
bool SaveComWithWindow(App& app, bool keepMdOnly = false);
// Writes the settings file with mdOnly temporarily set back to defo22.
bool WriteComFileWithDefo22(App& app);
// 初期設定に戻す, once the settings are made anew: the open ledger's dates in the default style, the
// ledger saved, and the settings written with the window state, mdOnly as it is.
void IniConvertAndSave(Ledger& lg, App& app);

// ---- Start-up and closing --------------------------------------------------------------------

// FormCreate: state, data folder checks, settings and ledger types, a ledger named on the command
// line. `arguments` are the program's arguments without the program itself and without
// --data-dir; `fontName`/`fontSize` the window's font (defaults of a new settings file). False
// when start-up stops (app.instError).
bool FormCreate(Ledger& lg, App& app, const QStringList& arguments, const QString& fontName, int fontSize);
// FormShow: first run, version upgrade, the remembered ledger opened, ".old" refreshed.
// `firstRunDialog` shows the first-run dialog when InstallSamples asks for it.
void FormShow(Ledger& lg, App& app, const std::function<void()>& firstRunDialog = {});
// The window's bounds on a screen of the given size: the remembered ones, or the whole screen
// less 40 pixels. The window takes them before it is first shown.
WindowPlacement PlaceWindow(const Com& com, int screenWidth, int screenHeight);
// FormActivate, first activation only: the window placement for a screen of the given size, the
// year box check, the settings of a first run. `screenPpi` is the screen's pixels per inch.
WindowPlacement FormActivate(Ledger& lg, App& app, int screenWidth, int screenHeight, int screenPpi);
// FormCloseQuery: true when the window may close.
bool FormCloseQuery(Ledger& lg, App& app);
