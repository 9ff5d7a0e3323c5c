#pragma once
// Reading a ledger file into a book.
#include <QList>
#include <QString>

#include <optional>

#include "common/codec.h"
#include "ledger/book.h"

struct Ledger;
struct SystemFiles;
struct Com;

// What reading the lines of a file found, for the messages after it.
struct LedgerReadInfo {
  bool readError = false;      // a line could not be read or an amount was no number
  bool truncated = false;      // more rows than the sheet can hold
  int tooManyFieldsRow = -1;   // first row whose line had more than 15 fields
  bool signMadeForMd = false;  // a sign was made for a "mm.dd" date
  bool signsMade = false;      // signs were made for dates without one: the book differs from its file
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
  // Filled by ReadBook.
  bool read = false;              // the file held lines a sheet is made of
  TextFileResult file;            // how the bytes read
  bool needsHeiseiAnswer = false; // reading stopped at row 1: whether its era dates are 平成 is asked
  // The settings the file decided, as they stand after its last line (ApplyFileSettings).
  QChar useWareki, mdOnly, closingMode;
  QString era; // the era box after reading: as given, or as the 平成 answer set it
};

// How a book is read.
struct BookReadOptions {
  bool deposit = false; // a deposit book: its header line decides no calendar and names no type
  // Rows to be joined after another book's (the linked sort, the joined tables): no line is mapped
  // from an older layout, and the header line is kept as it stands and decides nothing.
  bool joining = false;
  int ledgerType = 0; // a deposit book's ledger type: the one in use (its last line names it)
  QString era;        // the era box: "平成", "令和" or empty (then row 1's era dates ask)
  std::optional<bool> heisei; // the answer to the 平成 question, once asked
};

struct BookRead {
  Book book;
  LedgerReadInfo info;
};

// Reads the ledger file at `path` as a book: its rows, its grand total row (the sheet gets one
// when the file has none), the pixels per inch and ledger type of its last line, row 1's mark as
// its closing mode wants it. Not recomputed. It touches nothing else: it shows nothing, asks
// nothing and changes no setting; what the file decided is in the info (ApplyFileSettings). A file
// that needs the 平成 answer stops at row 1 with needsHeiseiAnswer set, to be read again with it.
BookRead ReadBook(const QString& path, const SystemFiles& sys, const BookReadOptions& options = {});

// The screen's read: the book at `path`, read as a book of the shown kind with the screen's era
// box, shown in `lg` (ShowBook), with the era box the answer set and the unsaved flag when signs
// were made. Nothing is shown when nothing could be read (readError is set) or when the 平成
// question stopped the reading.
LedgerReadInfo ReadLedgerFile(Ledger& lg, const SystemFiles& sys, const QString& path,
                              std::optional<bool> heisei = std::nullopt);
// The settings the file decided go into `com`.
void ApplyFileSettings(Com& com, const LedgerReadInfo& info);
// The messages about what reading found: a file that could not be read, cut off or malformed rows.
void ShowReadMessages(const Book& book, const SystemFiles& sys, const QString& path, const LedgerReadInfo& info);
// The warnings about the dates of an opened book (and the era setting they imply).
void ShowReadWarnings(const Book& book, SystemFiles& sys, const LedgerReadInfo& info);
