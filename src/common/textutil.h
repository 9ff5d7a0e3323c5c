#pragma once
// Small stateless text, number, date and folder helpers used all over the program.
// Character counts are QString lengths: one unit per Japanese character.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

class Host;

// Ledger line form: fields split at commas, a field in double quotes may hold commas; nothing is
// escaped. Appends the fields of `line` to `list`; an empty line gives no fields and a trailing
// comma adds no empty field.
void SplitCsv(QStringView line, QStringList& list);
// The same fields as views into `line`, appended to `fields`.
void SplitCsvViews(QStringView line, QList<QStringView>& fields);
// Every field followed by a comma; a field holding a comma is put in double quotes.
QString JoinCsv(const QStringList& list);

// The ledger file's line form. It reads every line SplitCsv reads the same way when no field holds
// a double quote of its own, and it adds what SplitCsv lacks: inside a quoted field a doubled
// quote stands for one quote, so any text can be written (see LedgerCsvNeedsQuotes). A quoted
// field whose closing quote is followed by something other than a comma was written as it was by
// an older version: it is read whole up to the next comma. A quote that is never closed takes the
// rest of the line, as SplitCsv does.
struct LedgerCsvFaults {
  bool unclosedQuote = false; // a quoted field ran to the end of the line
  bool textAfterQuote = false; // a quoted field's closing quote was followed by more text
  bool any() const { return unclosedQuote || textAfterQuote; }
};
// Fields as views into `line`, or into `unquoted` for fields that held doubled quotes.
LedgerCsvFaults SplitLedgerCsvViews(QStringView line, QList<QStringView>& fields, QStringList& unquoted);
// The same split of a line that holds no double quote, in one pass, into at most `max` fields at
// `out`: their count, or -1 when the line holds a quote or more fields (SplitLedgerCsvViews then).
qsizetype SplitPlainLedgerLine(QStringView line, QStringView* out, qsizetype max);
// A field is written in double quotes, its own quotes doubled, when it holds a comma or begins
// with a quote; any other field is written as it is, so such lines read the same everywhere.
bool LedgerCsvNeedsQuotes(QStringView field);
// Fields joined in that form, each followed by a comma.
QString JoinLedgerCsv(const QStringList& list);

// Characters that input methods and other programs commonly produce but the ledger file's code
// page cannot hold exactly, as the equivalents it holds: 〜 U+301C → ～ U+FF5E, − U+2212 → －
// U+FF0D, ‖ U+2016 → ∥ U+2225, ¢ → ￠, £ → ￡, ¬ → ￢, ¥ → ￥, — U+2014 → ― U+2015. Every other
// character stays as it is.
QString ShiftJisHoldable(const QString& text);

// Digits grouped by three with commas: "1234567" -> "1,234,567". A leading "-" is kept.
QString GroupThousands(const QString& digits);
// A number text as "#,##0": read through the program's number reader (not a number reads as 0),
// rounded half away from zero to whole units, thousands grouped.
QString FormatWholeWithCommas(const QString& text);

// Right-aligns `oldstr` to `ct` characters. With `kflag` 1 a text without comma is first formatted
// "#,##0"; when that is longer than `ct` the text is returned unpadded and `*narrowColumn` (when
// given) receives `Colum`, the column that is too narrow.
QString StrRightK(const QString& oldstr, int ct, int Colum, int kflag, int* narrowColumn = nullptr);
// As StrRightK without the "0" rule; beeps once through `host` (may be null) after a non-empty value.
QString FormatComma(const QString& text, int width, int kflag, Host* host);

QString LeftFix(const QString& text, int n);
// `from` is 1-based.
QString MidFix(const QString& text, int from, int n);
QString RightFix(const QString& text, int n);
QString RepeatStr(const QString& text, int n);
// Each full-width blank becomes two blanks, then leading blanks go.
QString TrimZenSpace(const QString& text);
// True when each of the first n characters is "." or 0-9; false for empty text or fewer than n characters.
bool IsDotDigits(const QString& text, int n);

// "yyyy.mm.dd" (or with "/") -> "yy.mm.dd" of the era that begins on `start` (yyyymmdd) with
// base year `base`; dates before `start` belong to the era with base 1988. Empty or "0" -> "".
QString WesternToEra(const QString& text, int base, int start);
// "yy.mm.dd" -> "yyyy.mm.dd" with yyyy = yy + base.
QString EraToWestern(const QString& text, int base);
// Days of the date's month, 28 to 31; 0 for an invalid date.
int DaysInMonth(const QDate& date);
// The date `day` - 1 days after the first of the month; months outside 1-12 carry into the year.
QDate DateOfMonth(int year, int month, int day);
// Halves away from zero, then truncated; out-of-range values saturate, NaN gives 0.
std::int64_t RoundHalfAway(double x);

// Last-write time; invalid (null) when the file does not exist.
QDateTime FileDate(const QString& path);

// Deletes the folder with everything in it; a failure is reported through `host`.
void DeleteFolder(const QString& folder, Host& host);
// Copies the folder `from` into the folder `to` (giving to/<name of from>), replacing files of the
// same name and keeping files that exist only in the target. `backup` only says which kind of run
// this is (the window shows "システムバックアップ" or "システム復元中"). 0 on success.
int CopyFolder(const QString& from, const QString& to, bool backup);
QString CopyFolderTitle(bool backup);
// Copies the files matched by `pattern` (a path whose file part may hold * and ?) whose lower-cased
// name contains the pattern's last four characters, overwriting, into the folder part of `to`.
void CopyFilesByExt(const QString& pattern, const QString& to);

// Attribute bits of FolderSize: hidden files count only with faHidden.
enum FileAttr { faReadOnly = 1, faHidden = 2, faSysFile = 4, faDirectory = 16, faArchive = 32, faAnyFile = 63 };
// Total bytes of the files in `folder` matching `pattern`; with `recurse` also below every
// subfolder whose name does not begin with ".".
std::int64_t FolderSize(const QString& folder, const QString& pattern, int attributes, bool recurse);

// Name of the operating system: on Linux the distribution's PRETTY_NAME, "不明" when unknown.
QString OsName();
// PRETTY_NAME from the text of an os-release file; "不明" when it has none.
QString OsNameFromRelease(const QString& osRelease);
bool IsWindows64();
// Version code of the system; any current system reads as 70.
int WinVersionCode();
