#pragma once
// Subject lists (.kmd) and description lists (.tkd): one comma-text line per entry.
#include <QList>
#include <QString>
#include <array>

#include "settings/ledgertypes.h"

class Host;
struct Com;
struct TextFileResult;

// Fields of a list entry. Field 3 is the display flag of a subject and the subject name of a
// description.
enum ListField { lfNo = 0, lfCode = 1, lfName = 2, lfShow = 3, lfKamoku = 3, lfCount = 4 };
inline constexpr int kListFields = 5;
using ListEntry = std::array<QString, kListFields>;

enum class ListKind { Kamoku, Tekiyou };

// A list held in memory for the whole run.
struct LoadedList {
  ListKind kind = ListKind::Kamoku;
  QString path;            // the file it was read from
  QList<ListEntry> rows;   // row 1 is rows[0]
  bool complete = false;   // holds its whole file: read to the end, not filtered
  // Kept by the pick list between uses.
  bool leftOut = false; // entries were left out for their display flag
  int current = 1;      // 1-based rows of the last use
  int top = 1;
};

struct ListReadResult {
  bool found = true;  // false: no such file
  bool ok = true;     // false: stopped part-way; `rows` hold the entries before the fault
  QString error;
};

// Reads every entry (or only those whose display flag is "1"). Blank and empty lines make no
// entry; field 0 becomes the entry's number from 1; missing fields are empty. Letter case of the
// file name does not matter.
ListReadResult ReadListFile(const QString& path, QList<ListEntry>* rows, bool shownOnly = false);

// Writes all rows in order, fields as they stand. Into an existing file whose name differs only in
// letter case when there is one.
TextFileResult WriteListFile(const QString& path, const QList<ListEntry>& rows);

// The list in use: the setting, else the ledger type's standard list, else the default file.
QString KamokuListPath(const Com& com, const NoteTable& notes, const QString& dataFolder, int noteIndex);
QString TekiyouListPath(const Com& com, const NoteTable& notes, const QString& dataFolder, int noteIndex);

// Loads `list` from `path` with the messages of a missing or part-read file; a missing file leaves
// the list as it was. True when something was loaded.
bool LoadList(LoadedList& list, ListKind kind, const QString& path, Host& host, bool shownOnly = false);

// A pick was confirmed: the first entry with the picked entry's code (subjects) or text
// (descriptions) counts one more use; past 2147483000 every count is emptied. The list is written
// back unless it was read only in part. False when a write failed.
bool CountUse(LoadedList& list, int row, Host& host);
// The same for an entry picked from another view of the list: its count c gives c + 1 to the
// first entry of `list` with its code (its text).
bool CountPickedUse(LoadedList& list, const ListEntry& picked, Host& host);

// The editor saves a subject's display flag as "1" unless it is "0".
void FixShowFlags(QList<ListEntry>& rows);

// The first character of `text` that the list file cannot hold (a surrogate pair whole); empty
// when every one can.
QString UnholdableListChar(const QString& text);
// False, after a message naming that character, when `text` cannot go into a list file.
bool CheckListText(const QString& text, Host& host);
