#pragma once
// The data folder, the first run that fills it with samples, and the two resets of the settings.
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

struct SystemFiles;

// Documents folder + "/zozuZU".
QString DefaultDataFolder();

// Removes "--data-dir DIR" (or "--data-dir=DIR") from `args` and returns DIR made absolute; empty
// when the option is absent. `*error` is set when the option has no folder.
QString TakeDataDirOption(QStringList& args, QString* error);

// Folder names below the data folder.
inline const QString kViraDad = QStringLiteral("ViraDad");
inline const QString kBankBox = QStringLiteral("BankBox");
inline const QString kDuzeDive = QStringLiteral("DuzeDive");

// Start-up checks, before the settings are read. The program folder is shared and read-only, so a
// first run is a start whose data folder holds no settings file yet; its folders are made then.
// Sets *newSetup. False (with the message shown) when the start must end.
bool CheckDataFolder(SystemFiles& sys, bool* newSetup);

// After the settings and ledger types are read: ViraDad and BankBox exist, DataDir/BankDir point
// at a folder made here.
void MakeDataFolders(SystemFiles& sys);

// What the first-run dialog (TInstallDlg) chose.
struct FirstRunChoice {
  bool yearlyClosing = true; // 年締め: closingMode '0', else '1' (monthly)
  QString fontName;
  int fontSize = 0;        // the size the dialog shows at closing
  bool sizeChosen = false; // false at 96 dpi: the size cannot be chosen there
};

// First run: copy the samples compiled into the program into the data folder, show the first-run
// dialog through `firstRunDialog` (when set and no ledger was ever opened), choose the sample that
// opens first (its file name in *sampleName). Returns whether this was the first run.
bool InstallSamples(SystemFiles& sys, bool newSetup, QString* sampleName, const std::function<void()>& firstRunDialog = {});

// Where a sample resource (path below ":/samples/") goes, relative to the data folder; empty for
// one that is not installed. `sampleAccounts` are the names of the sample bank accounts.
QString SampleTarget(const QString& resourceName, const QStringList& sampleAccounts);

// "初期設定に戻す": the settings file is made anew with defaults, keeping the company name, the
// department and the last ledger; `convertAndSave` then converts the open ledger's dates to era
// style, saves it and writes the settings with the window state keeping ComList position 22.
// True when the program should now close.
bool CommandIni(SystemFiles& sys, bool& SaveOn, const std::function<void()>& convertAndSave);

// "システムファイルの初期化". True when the program should now close.
bool CommandDel(SystemFiles& sys, bool SaveOn);
