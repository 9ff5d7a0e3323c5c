/*
 * Reads and writes the comma-text list files of subjects and descriptions, loads them into a
 * LoadedList with the host's messages, and counts a confirmed pick by raising an entry's use count
 * and writing the file back. ReadListFile turns each non-blank line into a ListEntry numbered from
 * 1, and WriteListFile joins the fields back one line per entry. CountPickedUse relies on
 * LoadedList::complete, set by LoadList, to choose between writing the rows in memory and reading
 * the whole file again first. The path helpers pick the file in use from the setting, the ledger
 * type's standard list, then a default under the data folder.
 */
#include "lists/listfile.h"

#include <QFile>

#include "common/codec.h"
#include "common/commatext.h"
#include "common/filecase.h"
#include "common/host.h"
#include "settings/com.h"
#include "lists/lists_messages.h"
#include "settings/linefile.h"

namespace {

// A line is blank when every character has a code of 32 or below (spaces, tabs, control codes); an
// empty line is blank too.
bool IsBlankLine(const QString& line)
{
  for (QChar c : line) {
    if (c.unicode() > 32) return false;
  }
  return true;
}

// Returns the first non-empty path in order; the fallback is returned even when it is empty.
QString ListPath(const QString& setting, const QString& standard, const QString& fallback)
{
  if (!setting.isEmpty()) return setting;
  if (!standard.isEmpty()) return standard;
  return fallback;
}

} // namespace

ListReadResult ReadListFile(const QString& path, QList<ListEntry>* rows, bool shownOnly)
{
  ListReadResult res;
  // Cleared first, so a missing file leaves no entries from an earlier call.
  rows->clear();
  // An empty result means no file by any letter case, which callers tell apart from a read fault
  // through found.
  const QString real = ExistingPathIgnoringCase(path);
  if (real.isEmpty()) {
    res.found = false;
    res.ok = false;
    return res;
  }
  // UTF-8 and UTF-16 text is refused whole rather than shown garbled.
  QString text;
  QList<QStringView> lines;
  // The returned lines are turned into entries even when r.ok is false, so a part-read file still
  // yields the entries before the fault.
  const TextFileResult r = ReadTextFile(real, &text, &lines);
  res.ok = r.ok;
  res.error = r.error;
  int number = 0;
  for (QStringView view : lines) {
    const QString line = view.toString();
    if (IsBlankLine(line)) continue;
    const QStringList fields = CommaTextSplit(line);
    ListEntry e;
    // Field 0 of the file is skipped and replaced by a fresh number; fields past kListFields are
    // dropped. E.g. "7,100,Cash,1" gives code 100, name Cash, flag 1 and an empty count.
    for (int i = 1; i < kListFields && i < fields.size(); ++i) e[static_cast<size_t>(i)] = fields.at(i);
    // Filtered lines take no number, so numbers stay consecutive among the entries kept.
    if (shownOnly && e[lfShow] != u'1') continue;
    e[lfNo] = QString::number(++number);
    rows->append(e);
  }
  return res;
}

TextFileResult WriteListFile(const QString& path, const QList<ListEntry>& rows)
{
  // Writing to the name found on disk keeps the existing file's letter case.
  const QString existing = ExistingPathIgnoringCase(path);
  QStringList lines;
  lines.reserve(rows.size());
  for (const ListEntry& e : rows) {
    QStringList fields;
    // A line break inside a field would end the entry's line there.
    for (const QString& f : e) fields << OneLine(f);
    lines << CommaTextJoin(fields);
  }
  return WriteTextLines(existing.isEmpty() ? path : existing, lines);
}

QString KamokuListPath(const Com& com, const NoteTable& notes, const QString& dataFolder, int noteIndex)
{
  // An out-of-range noteIndex such as -1 skips the standard list, so an empty setting falls
  // straight to the default file.
  const QString standard = noteIndex >= 0 && noteIndex < kNoteCount ? notes[static_cast<size_t>(noteIndex)].useKamoku : QString();
  return ListPath(com.KamokuName, standard, dataFolder + QStringLiteral("/DuzeDive/Kamoku3.kmd"));
}

QString TekiyouListPath(const Com& com, const NoteTable& notes, const QString& dataFolder, int noteIndex)
{
  const QString standard = noteIndex >= 0 && noteIndex < kNoteCount ? notes[static_cast<size_t>(noteIndex)].useTekiyou : QString();
  return ListPath(com.TekiyouName, standard, dataFolder + QStringLiteral("/DuzeDive/Tekiyou.tkd"));
}

bool LoadList(LoadedList& list, ListKind kind, const QString& path, Host& host, bool shownOnly)
{
  QList<ListEntry> rows;
  const ListReadResult r = ReadListFile(path, &rows, shownOnly);
  const bool kamoku = kind == ListKind::Kamoku;
  // The list is touched only after the file is found, so a missing file leaves the caller's list
  // as it was.
  if (!r.found) {
    host.ShowMsg((kamoku ? ListsMsg::KamokuMissing : ListsMsg::TekiyouMissing).arg(path),
                 mkInfo, mbOK, mdOk);
    return false;
  }
  list.kind = kind;
  list.path = path;
  list.rows = rows;
  // A filtered or part-read list is marked incomplete so CountPickedUse reads the file again
  // rather than writing only these rows over it.
  list.complete = r.ok && !shownOnly;
  if (!r.ok) {
    const QString& what = kamoku ? ListsMsg::KamokuReadFailed : ListsMsg::TekiyouReadFailed;
    host.ShowMsg(what + u'\r' + r.error + u'\r' + ListsMsg::ListPartShown, mkWarning, mbOK, mdOk);
  }
  return true;
}

namespace {

// Raises the count of the first entry whose key equals the picked one; true past the limit.
bool BumpCount(QList<ListEntry>& rows, ListField key, const QString& value, qint64 c)
{
  for (ListEntry& e : rows) {
    if (e[key] == value) {
      e[lfCount] = QString::number(c + 1);
      break;
    }
  }
  // The test is on the picked count c, not the new one; once c passes 2147483000 every count in
  // rows, including the one just set, is emptied and true tells the caller to show the message.
  if (c <= 2147483000) return false;
  for (ListEntry& e : rows) e[lfCount].clear();
  return true;
}

} // namespace

bool CountUse(LoadedList& list, int row, Host& host)
{
  // An out-of-range row writes nothing and returns true, so callers see no write failure.
  if (row < 0 || row >= list.rows.size()) return true;
  return CountPickedUse(list, list.rows.at(row), host);
}

bool CountPickedUse(LoadedList& list, const ListEntry& picked, Host& host)
{
  bool isNumber = false;
  // A missing or non-numeric count reads as 0, so an entry's first pick stores 1.
  qint64 c = picked[lfCount].trimmed().toLongLong(&isNumber);
  if (!isNumber) c = 0;
  // Subjects are found again by code, descriptions by their text.
  const ListField key = list.kind == ListKind::Kamoku ? lfCode : lfName;
  const QString value = picked[key];
  if (BumpCount(list.rows, key, value, c)) host.ShowMsg(ListsMsg::CountOverflow, mkInfo, mbOK, mdOk);

  // With a complete list the rows in memory are the whole file and are written as they stand.
  QList<ListEntry> fileRows = list.rows;
  if (!list.complete) {
    // A filtered list is only part of its file: count in the whole file. A file that cannot be
    // read whole is left alone rather than cut short.
    if (!ReadListFile(list.path, &fileRows).ok) return true;
    // The file's copy gets the same value c + 1 as the rows in memory; list.rows keeps its own
    // subset.
    BumpCount(fileRows, key, value, c);
  }
  const TextFileResult w = WriteListFile(list.path, fileRows);
  if (!w.ok) {
    const QString& what = list.kind == ListKind::Kamoku ? ListsMsg::KamokuWriteFailed : ListsMsg::TekiyouWriteFailed;
    host.ShowMsg(what + u'\r' + w.error, mkError, mbOK, mdOk);
  }
  // False only for a failed write; a part-read file that was skipped above returned true.
  return w.ok;
}

void FixShowFlags(QList<ListEntry>& rows)
{
  for (ListEntry& e : rows) {
    // Any other value, empty included, becomes "1".
    if (e[lfShow] != u'0' && e[lfShow] != u'1') e[lfShow] = QStringLiteral("1");
  }
}

QString UnholdableListChar(const QString& text)
{
  QByteArray bytes;
  qsizetype bad = -1;
  // Nothing is named when the conversion succeeds or gives no position inside text.
  if (ToCp932(text, &bytes, &bad) || bad < 0 || bad >= text.size()) return {};
  // A high surrogate followed by another character is returned together with it, so the message
  // shows the pair whole.
  const qsizetype n = text.at(bad).isHighSurrogate() && bad + 1 < text.size() ? 2 : 1;
  return text.mid(bad, n);
}

bool CheckListText(const QString& text, Host& host)
{
  const QString bad = UnholdableListChar(text);
  if (bad.isEmpty()) return true;
  host.ShowMsg(ListsMsg::ListUnholdable.arg(bad), mkWarning, mbOK, mdOk);
  return false;
}
