#pragma once
// Reading a ledger file into the sheet.
#include <QList>
#include <QString>

#include <optional>

#include "common/codec.h"

struct Ledger;
struct SystemFiles;
struct Com;

// What reading the lines of a file found, for the messages after it.
struct LedgerReadInfo {
  bool readError = false;      // a line could not be read or an amount was no number
  bool truncated = false;      // more rows than the sheet can hold
  int tooManyFieldsRow = -1;   // first row whose line had more than 15 fields
  bool signMadeForMd = false;  // a sign was made for a "mm.dd" date
  int lastDatedRow = 0;        // last row with a date that exists and a sign that is a date
  int rowsRead = 0;            // grid rows filled (header included)
  // Rows not in the form the program writes; read as they stand.
  QList<int> quoteFaultRows;   // a double quote without its pair
  QList<int> badDateRows;      // a date that does not exist (kept as it was)
  bool noHeaderLine = false;   // the first line holds a row of data
  int badAmountRow = -1;       // first amount that is no number, or that the column cannot show
  int badAmountCol = -1;       // exactly: row, column, text (kept as written either way)
  QString badAmountText;
  bool badAmountInexact = false; // a number with more decimals than the column shows
  QList<int> badSignRows;      // a Western-year sign that is no date (kept as it was)
  QList<int> shortLineRows;    // fewer fields than the book's header line: read in an older layout
  QList<int> unknownMarkRows;  // a mark the program never writes (counted as an entry row)
  QList<int> controlCharRows;  // NUL or other control characters inside the line
  int eraHeaderMismatchRow = -1; // first row whose date form disagrees with the header's calendar flag
  bool headerSaysEra = false;
  // Filled by ReadLedgerFile.
  bool read = false;              // the file held lines a sheet is made of
  TextFileResult file;            // how the bytes read
  int firstRow = 0;               // the first sheet row the file filled
  bool needsHeiseiAnswer = false; // reading stopped at row 1: whether its era dates are 平成 is asked
  // The settings the file decided, as they stand after its last line (ApplyFileSettings).
  QChar useWareki, mdOnly, closingMode;
};

// Reads `path` into the sheet (from row 0, or over the grand total row when joining) and says what
// it found; it shows nothing, asks nothing and changes no setting. `heisei` answers the 平成
// question; without it a file that needs the answer stops at row 1 with needsHeiseiAnswer set, to be
// read again with it.
LedgerReadInfo ReadLedgerFile(Ledger& lg, SystemFiles& sys, const QString& path, bool joining,
                              std::optional<bool> heisei = std::nullopt);
// The settings the file decided go into `com`.
void ApplyFileSettings(Com& com, const LedgerReadInfo& info);
// The messages about what reading found: a file that could not be read, cut off or malformed rows.
void ShowReadMessages(Ledger& lg, SystemFiles& sys, const QString& path, const LedgerReadInfo& info);
// After the rows: pixels per inch, ledger type, recomputation and the state kept from loading.
void FinishRead(Ledger& lg, SystemFiles& sys, const LedgerReadInfo& info, bool joining);
// The warnings about the dates of an opened book (and the era setting they imply).
void ShowReadWarnings(Ledger& lg, SystemFiles& sys, const LedgerReadInfo& info);

