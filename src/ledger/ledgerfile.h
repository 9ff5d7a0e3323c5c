#pragma once
// The ledger file: one CP932 line per sheet row, its older layouts, its backups (".old", ".cs~",
// AutoBak) and the commands 新規作成, 開く, バックアップの読込, 上書き保存 and 名前を付けて保存.
#include <QString>
#include <QStringList>

#include "common/codec.h"

struct Ledger;
struct App;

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

// ---- The line format -------------------------------------------------------------------------

// How a line of a given field count maps onto the 15 current columns.
enum class LineLayout { Current, Old12, Old10, Old8, Old7 };
LineLayout LayoutForFieldCount(int fieldCount);
// The 15 cells of a line already split into fields; fields past the 15th are dropped.
QStringList MapLineLayout(const QStringList& fields, LineLayout layout);
// Fields of one file line (SplitLedgerCsvViews), with a 14-field line given its empty 15th field.
QStringList SplitLedgerLine(const QString& line);

// Row r of the sheet as it is written (without the line end). `checks` collects the rows that the
// save warns about.
struct SaveRowChecks {
  int noDateRow = 0; // last row with an amount, no date, not the grand total row
  int noSignRow = 0; // last row with a date but no sign
};
QString LedgerLineForRow(const Ledger& lg, const App& app, int row, SaveRowChecks* checks);
// Every line of the file, header first.
QStringList LedgerFileLines(const Ledger& lg, const App& app, SaveRowChecks* checks);
// The same lines as the file's bytes, encoded row by row into one buffer `out`. When a character
// has no CP932 form, the result is EncodeTextLines' of LedgerFileLines (message, empty `out`, and
// `checks` covering every row).
TextFileResult EncodeLedgerFile(const Ledger& lg, const App& app, SaveRowChecks* checks, QByteArray* out);
// The messages a save shows for the rows it collected.
void ShowSaveWarnings(App& app, const SaveRowChecks& checks);
// The bytes of the file, or false with the message naming the sheet row (the header line is row
// 0) of a character Shift-JIS cannot hold.
bool EncodeLedgerLines(const QStringList& lines, QByteArray* out, QString* error);
// Whether a date cell holds a day that exists, in one of the sheet's three forms. An era date may
// belong to 平成 or to the current era; a month-and-day date may be 29 February.
bool IsPossibleLedgerDate(const QString& date, int eraBase);

// ---- Reading ---------------------------------------------------------------------------------

// What reading the lines of a file found, for the messages after it.
struct LedgerReadInfo {
  bool readError = false;      // a line could not be read or an amount was no number
  bool truncated = false;      // more rows than the sheet can hold
  int tooManyFieldsRow = -1;   // first row whose line had more than 15 fields
  bool signMadeForMd = false;  // a sign was made for a "mm.dd" date
  int lastDatedRow = 0;        // last row with a date that exists
  int rowsRead = 0;            // grid rows filled (header included)
  // Rows not in the form the program writes; read as they stand.
  QList<int> quoteFaultRows;   // a double quote without its pair
  QList<int> badDateRows;      // a date that does not exist (kept as it was)
  bool noHeaderLine = false;   // the first line holds a row of data
  int badAmountRow = -1;       // first amount that is no number: row, column, text
  int badAmountCol = -1;
  QString badAmountText;
};

// ---- Backups ---------------------------------------------------------------------------------

// ".csv" replaced by `ext` everywhere in the path, case-insensitively.
QString BackupName(const QString& path, const QString& ext);
// Whether the file name ends in ".old" or ".cs~" (any case).
bool IsBackupName(const QString& path);
// The ledger a backup belongs to: ".old" and ".cs~" in the file name turned back into ".csv".
QString LedgerNameOfBackup(const QString& path);
// Refreshes the ".old" copy of the open book's file when it is three or more days older.
void MakeOldBackup(Ledger& lg, App& app);
// The path of the automatic backup of the open book.
QString AutoBackupPath(const Ledger& lg, const App& app);

// ---- Commands --------------------------------------------------------------------------------

void FileOpen1Execute(Ledger& lg, App& app, FileOpen1Sender sender);
// The joining mode of the linked sort: the file's rows replace the grand total row, its header
// is skipped, no layout mapping. False when the file could not be read.
bool JoinLedgerFile(Ledger& lg, App& app, const QString& path);
void FileSave1Execute(Ledger& lg, App& app, FileSave1Sender sender);
void FileNew1Execute(Ledger& lg, App& app, FileNew1Sender sender);
// True only when the person chose to save and the save did not complete.
bool AskSave(Ledger& lg, App& app);
// Keeps the header cells, left-trimmed, as the current column titles.
void KeepTitles(Ledger& lg);
// Finds the ledger type from the grand total row and sets the window caption.
void SetTitleCaption(Ledger& lg, App& app);
// The window caption: the ledger type's title (預金出納帳 for a deposit book), then the path in "（…）".
QString WindowCaption(const Ledger& lg, const App& app, const QString& path);
QString WindowCaption(bool deposit, const QString& typeTitle, const QString& path);
