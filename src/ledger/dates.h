#pragma once
// Date entry: typed digits to the sheet's date form, the Western-year sign of column 14, the year
// and era boxes of the tool bar, and the conversion of all dates between era and Western years.
#include <QString>

#include "settings/systemfiles.h"
#include "ledger/ledger.h"

// Keys CutPiriod cares about: Enter, a silent check by the program (no length or dot messages),
// and the cursor keys that leave a cell. A date that is no calendar day is reported for every key.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeySilent = 1;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;

// The Western year before year 1 of the current era: the year of jpToday minus 1.
int CurrentEraBase(const Com& com);

// A normalised date and its year text ("0" when the date was refused).
struct PiriodResult {
  QString date;
  QString year;
};

// Normalises the date typed into row `mRow` (or the calendar pick in Calymd). May set the year box
// and the era box; refusals are reported through the host unless `Key` says otherwise.
PiriodResult CutPiriod(Ledger& lg, SystemFiles& sys, int Key, int mRow);
// A date put into the date column from outside (the clipboard): `date` is made half-width and
// trimmed. A date in the sheet's form (yyyy.mm.dd, or yy.mm.dd on an era sheet, or mm.dd) must
// be a real day; other input must be digits that Enter could take. Returns the message typing
// would give for it, empty when it may go into the sheet.
QString PastedDateProblem(const Ledger& lg, const SystemFiles& sys, QString& date);
// Enter in the date cell: normalise, write, rebuild the sign, set the era box.
void YmdEnter(Ledger& lg, SystemFiles& sys, int Key, int row);
// The base year an era date of the era box (`era`: "平成", "令和" or empty) is counted from.
int EraBoxBase(const QString& era, const Com& com);
// The Western-year sign (yyyymmdd) of a date cell: `year` completes a month-and-day date, and an
// era date (`era`) counts from `eraBase`. Empty for a date of four characters or fewer.
QString SignOfDate(const QString& date, const QString& year, bool era, int eraBase);
// Column 14 of `row` from its date; `year` completes a month-and-day date.
void MakeSeireki(Ledger& lg, SystemFiles& sys, const QString& year, int row);
// The calendar dialog was closed with a date (Calymd, CalSeireki) for `row`.
void CalendarPicked(Ledger& lg, SystemFiles& sys, int row);

// Year box, era box and print title for the calendar now set; with `ymdchg` every date of the
// sheet is converted to that calendar as well.
void setYMDorTitle(Ledger& lg, SystemFiles& sys, bool ymdchg);
// The print title label (KamokuText): the two-digit year and "年度" unless prtTitleMode is '1', the
// ledger type's title or "預金出納帳", a deposit book's file name in parentheses.
void setPrintTitleOf(Ledger& lg, const Com& com, const NoteTable& notes);
// The year box's text; a single character gets a leading "0".
void setYearBox(Ledger& lg, const QString& text);

// Today as "yyyy.mm.dd"; `nengou`: "yy.mm.dd" in the current era; `cut2`: "yy.mm.dd" Western.
QString toDayInit(const SystemFiles& sys, bool nengou, bool cut2);
// The same forms for the calendar dialog's current date (today when it has none).
QString CalendarDate(const Ledger& lg, const SystemFiles& sys, bool era, bool cut2);

// 西暦符号を作り直す over the selected rows (when more than one) or from the current row to the
// last row. False when the person cancelled.
bool reMakeSeirekiClick(Ledger& lg, SystemFiles& sys, int selTop, int selBottom);

// Year box: leaving it pads a single character; Enter also marks the sheet changed and returns
// true (the window then moves the focus to the grid).
void yearBoxExit(Ledger& lg);
bool yearBoxKeyDown(Ledger& lg, int key);

// Start-up: the era setting still names 平成 although the next era has begun.
void CheckEraName(SystemFiles& sys);
// First activation: an empty year box is reported and given a default year.
void CheckYearBox(Ledger& lg, SystemFiles& sys);

// The year box emptied and the dates' forms set again (setYMDorTitle).
void ClearYearBoxAndSet(Ledger& lg, SystemFiles& sys);
// Today as a date cell of the open sheet holds it.
QString TodayDateText(const Ledger& lg, const SystemFiles& sys);
// A Western-year sign: eight digits that make a real day.
bool IsDateSign(QStringView s);
