#pragma once
// The aggregation tables of the データ menu: the rows of one subject, of one description, of a
// date range or with a text in their description, and one total row per subject (optionally over
// the cash book joined with deposit books). A table replaces the rows on screen; 元に戻す brings
// the ledger back.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/amount.h"
#include "analysis/analysisdialogs.h"
#include "common/host.h"
#include "lists/listfile.h"

struct SystemFiles;
struct Com;
struct Ledger;

enum class TableKind { Kamoku, Tekiyou, Ymd, Search, All };

// The suffix the table appends to the title label (the all-subject table's replaces it).
QString TableSuffix(TableKind kind);

// ---- Rules on the sheet alone ----------------------------------------------------------------

// Rows kept by each filter, in sheet order.
QList<int> SubjectRows(const Ledger& lg, const QString& name);      // subject equals the name
QList<int> DescriptionRows(const Ledger& lg, const QString& text);  // description contains the text
QList<int> SearchRows(const Ledger& lg, const QString& text);       // the same, grand total row left out
QList<int> DateRows(const Ledger& lg, qint64 start, qint64 end);     // date within, no N/T marks
QList<int> SignRows(const Ledger& lg, qint64 start, qint64 end);     // Western-year sign within, no N/T marks

// TSerchYmdDlg's checks on OK, in its order; empty when the range may be used. Texts a number
// field would not let through (letters, more than eight digits) are refused as well.
QString CheckDateRange(const DateRangeTexts& range, bool mdOnly);
// The range as whole numbers; false when CheckDateRange refuses it.
bool DateRangeValues(const DateRangeTexts& range, bool mdOnly, qint64* start, qint64* end);
// A date cell without its points, as a whole number (0 when it is none).
qint64 DateNumber(const QString& date);

// The text 摘要検索 opens with: the grid's selected text, else the current row's description.
QString SearchInitialText(const Ledger& lg, const QString& selectedText);

// Puts `rows` (in order) at rows 1.., renumbered, and shortens the sheet to them (row count =
// rows + 1) for the recomputation to append the grand total row; checks the table's menu item
// (Undo4 unchecked) and sets sortData. Nothing happens for no rows.
void PutTableRows(Ledger& lg, const QList<int>& rows, TableKind kind);

// 全科目集計表 without the recomputation.
struct SubjectTotal {
  QString code;
  QString name;
  Amount income;
  Amount expense;
};
struct AllSubjectsPlan {
  QStringList faults;          // one message per row whose subject is not in the list
  QString tableDate;           // in the sheet's date form; empty when no row gave one
  QString tableSign;           // its yyyymmdd
  QList<SubjectTotal> totals;  // subjects with an amount, in the list's order
};
// `subjects`: the loaded subject list in the order the subject pick list holds it. `first` and
// `last` bound the rows summed.
AllSubjectsPlan PlanAllSubjects(const Ledger& lg, const Com& com, const QList<ListEntry>& subjects, int first,
                                int last);
// The rows to sum: 1 to maxl, or a selected block of three or more rows.
void AllSubjectsRange(const Ledger& lg, int* first, int* last);
// Writes the planned table into the sheet (kuriInAll keeps row 1 above it) and checks kamokuAll.
// False when no subject has an amount (the sheet is left as it is).
bool PutAllSubjects(Ledger& lg, const Com& com, const AllSubjectsPlan& plan);
// The all-subject table's title label: "yy年度" when prtTitleMode is "0", the type title, the suffix.
QString AllSubjectsTitle(const Ledger& lg, const Com& com, const QString& typeTitle);

// ---- Commands --------------------------------------------------------------------------------
// The criterion is a parameter; the pick list (科目別集計, 摘要別集計) and the dialogs ask for it
// before these run.
// True when the table is shown.

// 科目別集計 with the subject picked.
bool KamokuSerchTable(Ledger& lg, SystemFiles& sys, const QString& subjectName);
// 摘要別集計 with the description picked.
bool TekiyouSerchTable(Ledger& lg, SystemFiles& sys, const QString& text);
// 摘要検索集計 with the text entered; an empty text does nothing.
bool TSerchTable(Ledger& lg, SystemFiles& sys, const QString& text);
// 年月日別集計 with the dialog's range (checked again here).
bool ymdSerchTable(Ledger& lg, SystemFiles& sys, const DateRangeTexts& range);
// 年月日別集計 over Western dates (yyyymmdd), whatever form the ledger writes its dates in.
bool ymdSerchTableOfSigns(Ledger& lg, SystemFiles& sys, qint64 start, qint64 end);
// 全科目集計表. `subjects` in the pick list's order; `ownSnapshot` false when the linked table took
// it already; `wholeSheet` ignores a selected block.
enum class AllSubjectsResult {
  Shown,
  Refused,   // with its messages
  NoAmounts, // no subject has an amount: the sheet is left as it is, silently
};
AllSubjectsResult kamokuAllTable(Ledger& lg, SystemFiles& sys, const QList<ListEntry>& subjects, bool ownSnapshot = true,
                                 bool wholeSheet = false);
// 連結・科目集計表 with the file selection dialog's choice.
AllSubjectsResult KamokuAllGYTable(Ledger& lg, SystemFiles& sys, const QList<ListEntry>& subjects,
                                   const FileSelection& choice);
// The subject list in use, read again as its pick list reads it, into `kamoku`: its rows in the
// order the pick list holds them (by use when kmkByUse is "1"). A missing file is reported and the
// rows held before are used.
QList<ListEntry> SubjectsInPickOrder(LoadedList& kamoku, const Com& com, const QString& kamokuPath, Host& host);

// The commands as the menu runs them: they ask through the host (pick list or dialog), then build.
// `kamoku`/`tekiyou` are the lists in use and `…Path` their files.
bool KamokuSerchClick(Ledger& lg, SystemFiles& sys, LoadedList& kamoku, const QString& kamokuPath);
bool TekiyouSerchClick(Ledger& lg, SystemFiles& sys, LoadedList& tekiyou, const QString& tekiyouPath);
// 摘要検索集計: `selectedText` is the grid's selected text.
bool TSerchClick(Ledger& lg, SystemFiles& sys, const QString& selectedText);
bool ymdSerchClick(Ledger& lg, SystemFiles& sys);
AllSubjectsResult kamokuAllClick(Ledger& lg, SystemFiles& sys, LoadedList& kamoku, const QString& kamokuPath);
AllSubjectsResult KamokuAllGYClick(Ledger& lg, SystemFiles& sys, LoadedList& kamoku, const QString& kamokuPath);
