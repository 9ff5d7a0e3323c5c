/*
 * Builds and runs the pick lists of subjects and descriptions over a LoadedList kept between uses.
 * LoadPickList reads the file through LoadList, keeps only subjects flagged "1" unless all,
 * renumbers the rows and may order them by use. ShowPickList then loops: MakePickRequest turns the
 * table into cells, the host's PickListPort shows them, an order toggle reorders and shows again,
 * and a pick goes to ConfirmPick. ConfirmPick counts the use in file order through CountPickedUse,
 * restores the shown order and makes the picked entry current. The window bounds live in Com and
 * are copied in and out around each showing.
 */
#include "lists/picklist.h"

#include <QFileInfo>
#include <algorithm>

#include "common/host.h"
#include "lists/lists_messages.h"
#include "settings/com.h"

namespace {

// An empty or non-numeric count sorts as 0.
qint64 CountOf(const ListEntry& e)
{
  bool ok = false;
  const qint64 c = e[lfCount].trimmed().toLongLong(&ok);
  return ok ? c : 0;
}

// Reads the padded number written by PickRowNumber; toInt gives 0 when it fails.
int NumberOf(const ListEntry& e)
{
  return e[lfNo].trimmed().toInt();
}

// Renumbers from 1 in the current order, so after a filter the shown rows are numbered without
// gaps.
void NumberRows(QList<ListEntry>& rows)
{
  for (int i = 0; i < rows.size(); ++i) rows[i][lfNo] = PickRowNumber(i + 1);
}

// Keeps a 1-based row within 1..n, and at 1 for an empty table: Clamp(0, 0) is 1, Clamp(9, 5) is
// 5.
int Clamp(int v, int n)
{
  return std::clamp(v, 1, std::max(1, n));
}

int FindKey(const QList<ListEntry>& rows, ListField key, const QString& value)
{
  for (int i = 0; i < rows.size(); ++i) {
    if (rows.at(i)[key] == value) return i;
  }
  return -1;
}

} // namespace

QString PickRowNumber(int n)
{
  // E.g. 12 becomes "   12"; a number wider than 5 digits is not cut.
  return QString::number(n).rightJustified(5, u' ');
}

bool LoadPickList(LoadedList& list, ListKind kind, const QString& path, bool byUse, Host& host, bool all)
{
  LoadedList read;
  // Reading into a separate list leaves the caller's table untouched when the file is missing.
  if (!LoadList(read, kind, path, host)) return false;
  if (kind == ListKind::Kamoku && !all) {
    QList<ListEntry> shown;
    shown.reserve(read.rows.size());
    for (const ListEntry& e : read.rows) {
      if (e[lfShow] == u'1') shown.append(e);
    }
    // Whether the flag left anything out decides whether a pick must read the file whole.
    read.leftOut = shown.size() != read.rows.size();
    if (read.leftOut) {
      // When nothing was left out, complete keeps the value LoadList gave it, so a pick can write
      // these rows directly.
      read.rows = std::move(shown);
      read.complete = false;
    }
  }
  NumberRows(read.rows);
  if (byUse) OrderPickRows(read.rows, true);
  // The cursor and top row of the last use carry over; MakePickRequest clamps them if the list
  // shrank.
  read.current = list.current;
  read.top = list.top;
  list = std::move(read);
  return true;
}

void OrderPickRows(QList<ListEntry>& rows, bool byUse)
{
  // Row numbers are unique, so ties in the count fall back to the file order.
  if (byUse) {
    // std::sort is not stable, so the row number settles equal counts: counts 3, 5, 3 on rows 1,
    // 2, 3 order as 2, 1, 3.
    std::sort(rows.begin(), rows.end(), [](const ListEntry& a, const ListEntry& b) {
      const qint64 ca = CountOf(a), cb = CountOf(b);
      if (ca != cb) return ca > cb;
      return NumberOf(a) < NumberOf(b);
    });
  } else {
    std::sort(rows.begin(), rows.end(), [](const ListEntry& a, const ListEntry& b) { return NumberOf(a) < NumberOf(b); });
  }
}

QString PickListCaption(ListKind kind, const QString& path)
{
  const QString name = QFileInfo(path).fileName();
  return (kind == ListKind::Kamoku ? ListsMsg::KamokuPickCaption : ListsMsg::TekiyouPickCaption).arg(name);
}

PickListRequest MakePickRequest(const LoadedList& list, bool byUse)
{
  PickListRequest r;
  const bool kamoku = list.kind == ListKind::Kamoku;
  // 0 marks subjects and 1 descriptions, as PickListRequest expects.
  r.kind = kamoku ? 0 : 1;
  r.caption = PickListCaption(list.kind, list.path);
  r.titles = kamoku ? QStringList{QStringLiteral("No"), QStringLiteral("Kｺｰﾄﾞ"), QStringLiteral("科目名")}
                    : QStringList{QStringLiteral("No"), QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("摘　要"), QStringLiteral("科目名")};
  // Cells are the leading fields in field order: subjects show number, code and name; descriptions
  // also show field 3, the subject name.
  const int shown = kamoku ? 3 : 4;
  r.rows.reserve(list.rows.size());
  for (const ListEntry& e : list.rows) {
    QStringList cells;
    cells.reserve(shown);
    for (int c = 0; c < shown; ++c) cells << e[static_cast<size_t>(c)];
    r.rows.append(cells);
  }
  r.current = Clamp(list.current, list.rows.size());
  r.top = Clamp(list.top, list.rows.size());
  r.byUse = byUse;
  r.status = ListsMsg::PickMax.arg(list.rows.size());
  return r;
}

PickedItem ConfirmPick(LoadedList& list, int row, bool byUse, Host& host)
{
  PickedItem item;
  // A row outside the table returns an empty item, which picked() reports as nothing picked.
  if (row < 1 || row > list.rows.size()) return item;
  // Copied, since the rows are replaced or reordered below.
  const ListEntry picked = list.rows.at(row - 1);
  const bool kamoku = list.kind == ListKind::Kamoku;
  item.code = picked[lfCode];
  item.name = picked[lfName];
  if (!kamoku) item.kamoku = picked[lfKamoku];
  const ListField key = kamoku ? lfCode : lfName;

  if (list.leftOut) {
    // Only part of the file is shown: count in all of it, then show the same entries again.
    LoadedList full;
    full.kind = list.kind;
    full.path = list.path;
    const ListReadResult r = ReadListFile(list.path, &full.rows);
    // When the file has gone, no use is counted, yet the item is still returned filled in.
    if (!r.found) return item;
    // A part-read file leaves full incomplete, so CountPickedUse reads again and, if that fails,
    // writes nothing.
    full.complete = r.ok;
    NumberRows(full.rows);
    CountPickedUse(full, picked, host);
    list.rows.clear();
    for (const ListEntry& e : full.rows) {
      if (e[lfShow] == u'1') list.rows.append(e);
    }
    NumberRows(list.rows);
  } else {
    // Putting the rows back in file order first keeps the line order of the file CountPickedUse
    // writes.
    if (byUse) OrderPickRows(list.rows, false);
    CountPickedUse(list, picked, host);
  }
  if (byUse) OrderPickRows(list.rows, true);
  // Found again by the same key CountPickedUse uses, because the entry's position moves with the
  // ordering.
  const int at = FindKey(list.rows, key, picked[key]);
  if (at >= 0) list.current = at + 1;
  return item;
}

namespace {

// Pointers to the four Com fields of one window kind, so the loop reads and writes either kind
// alike.
struct Bounds {
  int* left;
  int* top;
  int* width;
  int* height;
};

PickedItem ShowPickList(LoadedList& list, ListKind kind, Com& com, const QString& path, Host& host)
{
  const bool kamoku = kind == ListKind::Kamoku;
  // The setting is a character flag; only '1' means ordered by use.
  bool byUse = kamoku ? com.kmkByUse() == u'1' : com.tekByUse() == u'1';
  // Loaded in file order; ordering by use is applied below, which also resets the cursor and top
  // to row 1.
  if (!LoadPickList(list, kind, path, false, host)) return {};
  if (byUse) {
    OrderPickRows(list.rows, true);
    list.current = 1;
    list.top = 1;
  }
  const Bounds b = kamoku ? Bounds{&com.kmkLeft, &com.kmkTop, &com.kmkWidth, &com.kmkHeight}
                          : Bounds{&com.tekLeft, &com.tekTop, &com.tekWidth, &com.tekHeight};
  for (;;) {
    PickListRequest req = MakePickRequest(list, byUse);
    req.winLeft = *b.left;
    req.winTop = *b.top;
    req.winWidth = *b.width;
    req.winHeight = *b.height;
    // Returns when the user picks, cancels or clicks the order box.
    const PickListAnswer a = host.port<PickListPort>().showPickList(req);
    list.current = Clamp(a.current, list.rows.size());
    list.top = Clamp(a.top, list.rows.size());
    if (a.action == PickListAnswer::ToggleOrder) {
      byUse = !byUse;
      // The two kinds keep their order flag in different Com strings.
      if (kamoku) Com::setFlagAt(com.ComList, Com::kKmkByUse, byUse ? u'1' : u'0');
      else Com::setFlagAt(com.ShowList, Com::kTekByUse, byUse ? u'1' : u'0');
      OrderPickRows(list.rows, byUse);
      list.current = 1;
      continue;
    }
    PickedItem item;
    if (a.action == PickListAnswer::Pick) item = ConfirmPick(list, list.current, byUse, host);
    // A width of 0 means the window reported no bounds, so the kept ones stay.
    if (a.winWidth > 0) {
      // A new size is written with the settings; so is a subject list moved sideways.
      item.saveOn = a.winWidth != *b.width || a.winHeight != *b.height || (kamoku && a.winLeft != *b.left);
      *b.left = a.winLeft;
      *b.top = a.winTop;
      *b.width = a.winWidth;
      *b.height = a.winHeight;
    }
    // A cancel returns an empty item that may still carry saveOn.
    return item;
  }
}

} // namespace

PickedItem PickKamoku(LoadedList& kamoku, Com& com, const QString& path, Host& host)
{
  return ShowPickList(kamoku, ListKind::Kamoku, com, path, host);
}

PickedItem PickTekiyou(LoadedList& tekiyou, Com& com, const QString& path, Host& host)
{
  return ShowPickList(tekiyou, ListKind::Tekiyou, com, path, host);
}

int FindListCode(const LoadedList& list, const QString& code)
{
  // The index is 0-based in the current order, so it changes when the table is ordered by use.
  return FindKey(list.rows, lfCode, code);
}

int FindListName(const LoadedList& list, const QString& name)
{
  return FindKey(list.rows, lfName, name);
}
