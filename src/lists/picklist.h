#pragma once
// The subject and description pick lists. Their tables are the loaded lists that every lookup of
// the ledger screen searches; they are shown through the Host's PickListPort.
#include <QString>

#include "common/host.h"
#include "lists/listfile.h"
#include "lists/picklistport.h"

struct Com;

// What a pick hands back (KcodeItem, KamokuItem). An empty name means nothing was picked.
struct PickedItem {
  QString code;
  QString name;   // the subject, or the description
  QString kamoku; // a description's subject
  bool saveOn = false; // the window's kept bounds changed: the settings want writing
  bool picked() const { return !name.isEmpty(); }
};

// The row number as a pick list shows and writes it: right-aligned in 5 characters.
QString PickRowNumber(int n);

// Reads the list in use into the pick table: subjects only with the display flag "1" unless
// `all`, rows numbered, ordered by use when `byUse`. A missing file shows its message and leaves
// the table as it was (false).
bool LoadPickList(LoadedList& list, ListKind kind, const QString& path, bool byUse, Host& host, bool all = false);

// Orders rows by usage count, highest first, equal counts in file order (row number); with
// `byUse` false by row number alone, which is the file order.
void OrderPickRows(QList<ListEntry>& rows, bool byUse);

QString PickListCaption(ListKind kind, const QString& path);
// What the window is given: cells of the shown columns, titles, caption, "Max:".
PickListRequest MakePickRequest(const LoadedList& list, bool byUse);

// Shows a pick list: loads the list in use again, restores the rows of the last use, orders by
// use as the setting (kmkByUse / tekByUse) says, and on a pick counts the use and writes the list.
// The order box and the window's bounds are kept in `com`.
PickedItem PickKamoku(LoadedList& kamoku, Com& com, const QString& path, Host& host);
PickedItem PickTekiyou(LoadedList& tekiyou, Com& com, const QString& path, Host& host);

// A pick confirmed with OK on 1-based `row`: the use is counted in file order (a subject table that
// left entries out is read whole for it), the overflow rule applies, the whole list is written, and
// the table is shown entries in the order of `byUse` again, the picked entry current.
PickedItem ConfirmPick(LoadedList& list, int row, bool byUse, Host& host);

// The first row (0-based) of the table with this code / name; -1 when none.
int FindListCode(const LoadedList& list, const QString& code);
int FindListName(const LoadedList& list, const QString& name);
