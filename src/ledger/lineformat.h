#pragma once
// The ledger file's line format: one CP932 line per sheet row, its older layouts, the mapping of a
// line's fields onto the 15 columns, and the lines a save writes.
#include <QList>
#include <QString>
#include <QStringView>
#include <QStringList>

#include <array>

#include "common/codec.h"
#include "ledger/book.h"

struct SystemFiles;

// How a line of a given field count maps onto the 15 current columns.
enum class LineLayout { Current, Old12, Old10, Old8, Old7 };
LineLayout LayoutForFieldCount(int fieldCount);
// The 15 cells of a line already split into fields; fields past the 15th are dropped.
QStringList MapLineLayout(const QStringList& fields, LineLayout layout);
// The field that fills column `col` under `layout`; empty when the layout has none there.
QStringView FieldOfColumn(const QList<QStringView>& fields, LineLayout layout, int col);
// FieldOfColumn of every column at once.
using LineColumns = std::array<QStringView, kLedgerCols>;
void ColumnsOfLine(const QStringView* fields, qsizetype count, LineLayout layout, LineColumns& cols);
// Fields of one file line (SplitLedgerCsvViews), with a 14-field line given its empty 15th field.
QStringList SplitLedgerLine(const QString& line);
// The field count of a line split into `splitFields` fields: a 14-field line has an empty 15th.
int LedgerFieldCount(qsizetype splitFields);
// The layout of a line of `count` fields while reading a file: `carried` is the 12- or 10-field
// mapping the first line decided, kept while the lines agree (reset on the first line).
LineLayout LayoutOfLine(int count, bool first, LineLayout& carried);

// Row r of the sheet as it is written (without the line end). `checks` collects the rows that the
// save warns about.
struct SaveRowChecks {
  int noDateRow = 0; // last row with an amount, no date, not the grand total row
  int noSignRow = 0; // last row with a date but no sign
};
QString LedgerLineForRow(const Book& lg, const SystemFiles& sys, int row, SaveRowChecks* checks);
// Every line of the file, header first.
QStringList LedgerFileLines(const Book& lg, const SystemFiles& sys, SaveRowChecks* checks);
// The same lines as the file's bytes, encoded row by row into one buffer `out`. When a character
// has no CP932 form, the result is EncodeTextLines' of LedgerFileLines (message, empty `out`, and
// `checks` covering every row).
TextFileResult EncodeLedgerFile(const Book& lg, const SystemFiles& sys, SaveRowChecks* checks, QByteArray* out);
// Writes `book` to `path` as 名前を付けて保存 writes it (EncodeLedgerFile, then WriteBytesAtomic): the
// same bytes, or nothing written and the message when a character has no CP932 form or the write
// failed. No backup is made; `checks` as EncodeLedgerFile.
TextFileResult WriteBook(const QString& path, const Book& book, const SystemFiles& sys, SaveRowChecks* checks = nullptr);
// The bytes of the file, or false with the message naming the sheet row (the header line is row
// 0) of a character Shift-JIS cannot hold.
bool EncodeLedgerLines(const QStringList& lines, QByteArray* out, QString* error);
// Whether a date cell holds a day that exists, in one of the sheet's three forms. An era date may
// belong to 平成 or to the current era; a month-and-day date may be 29 February.
bool IsPossibleLedgerDate(const QString& date, int eraBase);
