#pragma once
// The ledger file commands 新規作成, 開く, バックアップの読込, 上書き保存 and 名前を付けて保存, the
// window caption, and the open book's bank account. The line format, the reader and the backups
// have their own units (lineformat.h, ledgerreader.h, backups.h).
#include <QString>
#include <QStringList>

#include "ledger/caption.h"

struct Ledger;
struct SystemFiles;

enum class FileOpen1Sender {
  FileOpen1,   // 開く and its tool button
  BackupOpen,  // バックアップの読込
  Form1,       // the ledger screen itself: start-up, file history, book switch (no dialog)
};

enum class FileSave1Sender {
  FileSave1,    // 上書き保存
  SaveAsButton, // tool button, same as 上書き保存
  FileSaveAs1,  // 名前を付けて保存
  Form1,        // the ledger screen: closing, book switch (no overwrite question)
  Timer1,       // the automatic backup
};

enum class FileNew1Sender {
  FileNew1,      // 新規作成 (menu)
  FileNewButton, // tool button
  Form1,         // internally, when a file cannot be found
};

// The messages a save shows for the rows it collected.
struct SaveRowChecks;
void ShowSaveWarnings(SystemFiles& sys, const SaveRowChecks& checks);


void FileOpen1Execute(Ledger& lg, SystemFiles& sys, FileOpen1Sender sender);
// The joining mode of the linked sort: the file is read as a book of its own (ReadBook's joining
// mode: no layout mapping), told about, and its rows replace the grand total row; the sheet is
// recomputed. Nothing else of the open book or the settings changes.
enum class JoinRead { Failed, Part, Whole }; // Part: read with bad bytes or amounts, or cut short
JoinRead JoinLedgerFile(Ledger& lg, SystemFiles& sys, const QString& path);
// False when a save was asked for and did not complete (the reason was shown); a cancelled
// overwrite question and an automatic backup with nothing to do count as done.
bool FileSave1Execute(Ledger& lg, SystemFiles& sys, FileSave1Sender sender);
void FileNew1Execute(Ledger& lg, SystemFiles& sys, FileNew1Sender sender);
// True only when the person chose to save and the save did not complete.
bool AskSave(Ledger& lg, SystemFiles& sys);

// The 15 header titles of a new sheet of the open book.
QStringList HeaderTitles(const Ledger& lg, const SystemFiles& sys);
// The open deposit book's bank account: the selected one, or the account box's text.
QString SelectedAccountName(const Ledger& lg, const SystemFiles& sys);
// Selects the bank account whose name the file name holds.
void SelectAccountNamedIn(SystemFiles& sys, Ledger& lg, const QString& fileName);
// The message for a path that exists but is no file (a folder, a pipe); empty for a file or
// nothing at all.
QString NotAFileMessage(const QString& path);
// The selected bank account's balance (yKouzaZan) := the closing balance the last recomputation
// of the shown deposit book left (Book::depoKouzaZan); nothing for the cash book.
void StoreAccountBalance(SystemFiles& sys, const Ledger& lg);
// Writes the bank account list, with the open deposit book's closing balance as its account's.
void WriteBankAccountList(SystemFiles& sys, const Ledger& lg);
