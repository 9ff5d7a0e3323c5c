#pragma once
// Start-up, closing and the file history of the ledger screen, as plain functions the window calls.
#include <QString>
#include <QStringList>

#include <functional>

#include "settings/datafolder.h"

struct Ledger;
struct App;
struct Com;

// Start-up and closing state of the ledger screen.
struct StartState {
  // From creation to the end of the first activation: the grid leaves the input method alone, and
  // the first activation's checks run once.
  bool gStart = true;
  bool calenderStart = true; // the calendar dialog was not opened yet: it opens on today
  QString systemDir;         // the program's folder
  bool ledgerFromArguments = false; // the command line named a ledger other than the remembered one
};

// A font by family and point size.
struct FontChoice {
  QString family;
  int pointSize = 0;
};

// Window bounds decided at the first activation.
struct WindowPlacement {
  int left = 0, top = 0, width = 0, height = 0;
};

// ---- File history ----------------------------------------------------------------------------

void OldOpen1Click(Ledger& lg, App& app, int index);
void oldFileClearClick(Ledger& lg, App& app);

// ---- Settings together with the window state -----------------------------------------------

// 初期設定に戻す, once the settings are made anew: the open ledger's dates in the default style, the
// ledger saved, and the settings written with the window state, mdOnly as it is.
void IniConvertAndSave(Ledger& lg, App& app);

// ---- The data folder on App ------------------------------------------------------------------

// CheckDataFolder at start: app.newSetup set, and app.instError when the start must end.
bool CheckDataFolderAtStart(App& app);
// InstallSamples at start, for app.newSetup: the chosen sample becomes the ledger's SaveName.
bool InstallSamplesAtStart(Ledger& lg, App& app, const std::function<void()>& firstRunDialog = {});

// ---- Start-up and closing --------------------------------------------------------------------

// FormCreate: state, data folder checks, settings and ledger types, a ledger named on the command
// line. `arguments` are the program's arguments without the program itself and without
// --data-dir; `fontName`/`fontSize` the window's font (defaults of a new settings file). False
// when start-up stops (app.instError).
bool FormCreate(Ledger& lg, App& app, const QStringList& arguments, const QString& fontName, int fontSize);
// The first-run dialog's choice: the closing mode, and the font size the program takes from now
// on (instFontSize) or, where no size could be chosen, the font and size the settings keep.
void TakeFirstRunChoice(App& app, const FirstRunChoice& choice);
// The ledger grid's font at start: the settings' font where `installed` knows it, else the
// program's font `programFont`, in the settings' size. The size chosen on the first run is the
// program's from now on: the settings and the print font take it and its family.
FontChoice StartGridFont(App& app, const FontChoice& programFont, const std::function<bool(const QString&)>& installed);
// FormShow: first run, version upgrade, the remembered ledger opened, ".old" refreshed.
// `firstRunDialog` shows the first-run dialog when InstallSamples asks for it.
void FormShow(Ledger& lg, App& app, const std::function<void()>& firstRunDialog = {});
// The subject and description lists in use read into App's pick tables, in the order the pick
// lists show them (at start, and after the lists in use changed).
void LoadListsInUse(const Ledger& lg, App& app);
// The window's bounds on a screen of the given size: the remembered ones, or the whole screen
// less 40 pixels. The window takes them before it is first shown.
WindowPlacement PlaceWindow(const Com& com, int screenWidth, int screenHeight);
// FormActivate, first activation only: the window placement for a screen of the given size, the
// year box check, the settings of a first run. `screenPpi` is the screen's pixels per inch.
WindowPlacement FormActivate(Ledger& lg, App& app, int screenWidth, int screenHeight, int screenPpi);
// FormCloseQuery: true when the window may close.
bool FormCloseQuery(Ledger& lg, App& app);
