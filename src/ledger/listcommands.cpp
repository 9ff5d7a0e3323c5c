/*
 * Carries the subject and description pick lists into the ledger sheet. List clicks and Enter
 * lookups write the code and name cells of one data row, KamokuAuto fills codes down the whole
 * sheet, and AddTekiyou appends to the description list and rewrites its file. Every sheet writer
 * checks its row with Writable first, except AddTekiyou, which accepts any row. Changes set
 * lg.SaveOn, and a description change on row 1 goes through EnforceRow1Mark. ListCommands ties
 * these functions to menu and pop-up rows, most of them enabled by the cursor's column.
 */
#include "ledger/listcommands.h"

#include "common/codec.h"
#include "common/host.h"
#include "ledger/ledger.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"
#include "ledger/workspace.h"
#include "lists/lists_messages.h"
#include "settings/com.h"

namespace {

// A row the lists may write into: a data row of the sheet, not the title or grand total row.
bool Writable(const Ledger& lg, int row)
{
  return row >= 1 && row < lg.sheet.rowCount() && !IsFixedLedgerRow(lg, row);
}

// Writes only when the text differs and reports whether it did, so callers can OR the results into
// one changed flag and leave SaveOn alone when nothing moved.
bool SetCell(Ledger& lg, int col, int row, const QString& text)
{
  QString& c = lg.cell(col, row);
  if (c == text) return false;
  c = text;
  return true;
}

void DescriptionChanged(Ledger& lg, const Com& com, int row)
{
  // Row 1's mark follows its description.
  if (row == 1) EnforceRow1Mark(lg, com);
}

} // namespace

bool KamokuListClick(Ledger& lg, LoadedList& kamoku, Com& com, const QString& kamokuPath, Host& host)
{
  const int row = lg.lno;
  if (!Writable(lg, row)) return false;
  const PickedItem item = PickKamoku(kamoku, com, kamokuPath, host);
  // SaveOn follows the pick's own saveOn flag even when nothing is picked, so this comes before
  // the picked() check.
  if (item.saveOn) lg.SaveOn = true;
  if (!item.picked()) return false;
  // The pick goes into the current row lg.lno, not a row passed in.
  lg.cell(colKcode, row) = item.code;
  lg.cell(colKamoku, row) = item.name;
  lg.SaveOn = true;
  return true;
}

bool TekiyouListClick(Ledger& lg, LoadedList& tekiyou, const LoadedList& kamoku, Com& com, const QString& tekiyouPath,
                      Host& host)
{
  const int row = lg.lno;
  if (!Writable(lg, row)) return false;
  const PickedItem item = PickTekiyou(tekiyou, com, tekiyouPath, host);
  if (item.saveOn) lg.SaveOn = true;
  if (!item.picked()) return false;
  lg.cell(colTcode, row) = item.code;
  lg.cell(colTekiyou, row) = item.name;
  // A description tied to a subject name also fills the subject, but only when that name is found
  // in the loaded subject list; an empty code there keeps the row's existing code while the name
  // is still overwritten.
  if (!item.kamoku.isEmpty()) {
    const int k = FindListName(kamoku, item.kamoku);
    if (k >= 0) {
      const ListEntry& e = kamoku.rows.at(k);
      if (!e[lfCode].isEmpty()) lg.cell(colKcode, row) = e[lfCode];
      lg.cell(colKamoku, row) = e[lfName];
    }
  }
  // Runs after both cells are set, so row 1's mark sees the new description.
  DescriptionChanged(lg, com, row);
  lg.SaveOn = true;
  return true;
}

ListOpen ListForMouse(const Com& com, int col, bool doubleClick)
{
  const QChar mode = com.listShow();
  // Mode '0' opens on a double click from the code or name columns, mode '1' on a single click
  // from the name columns only; any other mode, or the other kind of click, gives None.
  if (mode == u'0' && doubleClick) {
    if (col == colKcode || col == colKamoku) return ListOpen::Kamoku;
    if (col == colTcode || col == colTekiyou) return ListOpen::Tekiyou;
    if (col == colDate) return ListOpen::Calendar;
  } else if (mode == u'1' && !doubleClick) {
    if (col == colKamoku) return ListOpen::Kamoku;
    if (col == colTekiyou) return ListOpen::Tekiyou;
    if (col == colDate) return ListOpen::Calendar;
  }
  return ListOpen::None;
}

bool KamokuNumberEnter(Ledger& lg, const LoadedList& kamoku, int row)
{
  if (!Writable(lg, row)) return false;
  const QString text = lg.cell(colKamoku, row).trimmed();
  if (text.isEmpty()) return false;
  // Only ASCII digits pass: "3" selects kamoku.rows.at(2), while "3a", "-1" or "+3" return false
  // before toInt; a digit string too large for int fails ok and is refused.
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  bool ok = false;
  const int n = text.toInt(&ok);
  if (!ok || n < 1 || n > kamoku.rows.size()) return false;
  const ListEntry& e = kamoku.rows.at(n - 1);
  bool changed = SetCell(lg, colKcode, row, e[lfCode]);
  // Both cells are written even when the code already matched; the OR keeps changed true once
  // either cell differs.
  changed = SetCell(lg, colKamoku, row, e[lfName]) || changed;
  if (changed) lg.SaveOn = true;
  return changed;
}

namespace {

// The lookup by code shared by subjects and descriptions.
bool CodeLookup(Ledger& lg, const LoadedList& list, Host& host, int row, int codeCol, int nameCol)
{
  if (!Writable(lg, row)) return false;
  const QString code = lg.cell(codeCol, row);
  if (code.isEmpty()) return false;
  const int k = FindListCode(list, code);
  // SaveOn is set before the outcome is known, because both outcomes edit the sheet: a filled name
  // or a cleared code.
  lg.SaveOn = true;
  if (k < 0) {
    host.ShowMsg(ListsMsg::NotFound, mkInfo, mbOK, mdOk);
    // The unknown code is emptied after the message, and true is still returned since that cell
    // changed.
    lg.cell(codeCol, row).clear();
    return true;
  }
  // The name overwrites the name column whether or not it differed, so true here does not prove a
  // change.
  lg.cell(nameCol, row) = list.rows.at(k)[lfName];
  return true;
}

} // namespace

bool KcodeEnter(Ledger& lg, const LoadedList& kamoku, Host& host, int row)
{
  return CodeLookup(lg, kamoku, host, row, colKcode, colKamoku);
}

bool TcodeEnter(Ledger& lg, const LoadedList& tekiyou, const Com& com, Host& host, int row)
{
  // A filled description is left untouched: the lookup by code fills only an empty one, for Enter
  // in either column.
  if (!Writable(lg, row) || !lg.cell(colTekiyou, row).isEmpty()) return false;
  const bool changed = CodeLookup(lg, tekiyou, host, row, colTcode, colTekiyou);
  if (changed) DescriptionChanged(lg, com, row);
  return changed;
}

bool ListLookupOnEnter(Ledger& lg, const LoadedList& kamoku, const LoadedList& tekiyou, const Com& com, Host& host,
                       int col, int row)
{
  switch (col) {
  case colKcode: return KcodeEnter(lg, kamoku, host, row);
  case colKamoku: return KamokuNumberEnter(lg, kamoku, row);
  case colTcode:
  case colTekiyou: return TcodeEnter(lg, tekiyou, com, host, row);
  default: return false;
  }
}

bool KamokuAuto(Ledger& lg, const LoadedList& kamoku, Host& host)
{
  // Returns false only when the question is declined; otherwise true, even if no code changed.
  if (host.ShowMsg(ListsMsg::KamokuAutoAsk, mkConfirm, mbOKCancel, mdOk) != mrOk) return false;
  // Names looked up once each: a long ledger repeats a few subjects many times.
  QHash<QString, int> first;
  first.reserve(kamoku.rows.size());
  // Walking from the last entry down lets insert overwrite, so a name listed twice keeps its
  // lowest index: entries named "A" at 2 and 5 leave first["A"] == 2.
  for (int i = kamoku.rows.size() - 1; i >= 0; --i) first.insert(kamoku.rows.at(i)[lfName], i);
  bool changed = false;
  const int last = lg.sheet.rowCount() - 1;
  // Row 0 is skipped; this loop does not call Writable, so rows are skipped only for an empty
  // subject or a made-row mark.
  for (int r = 1; r <= last; ++r) {
    // A row without a subject has nothing to look up, and the rows the program made (carry,
    // totals) carry no code, even when the list holds an entry without a name.
    const QString& subject = lg.cell(colKamoku, r);
    if (subject.isEmpty() || IsMadeRowMark(lg.cell(colMark, r))) continue;
    const auto it = first.constFind(subject);
    if (it == first.constEnd()) continue;
    // Only the code column is written; the subject already holds the matching name.
    changed = SetCell(lg, colKcode, r, kamoku.rows.at(*it)[lfCode]) || changed;
  }
  if (changed) lg.SaveOn = true;
  return true;
}

bool AddTekiyou(const Ledger& lg, LoadedList& tekiyou, const QString& tekiyouPath, const QString& selected, Host& host)
{
  const int row = lg.lno;
  // Any sheet row is accepted, row 0 and fixed rows included, since the row is only read.
  if (row < 0 || row >= lg.sheet.rowCount()) return false;
  const QString text = selected.isEmpty() ? lg.cell(colTekiyou, row) : selected;
  if (host.ShowMsg(ListsMsg::AddTekiyouAsk.arg(text), mkConfirm, mbOKCancel, mdOk) != mrOk) return false;
  // The table in memory is reused only when it came from tekiyouPath; any other table is replaced
  // by a load, or, when the load fails, by an empty table flagged complete.
  if (tekiyou.path != tekiyouPath && !LoadPickList(tekiyou, ListKind::Tekiyou, tekiyouPath, false, host)) {
    // No such file yet: the entry starts it.
    tekiyou = LoadedList{ListKind::Tekiyou, tekiyouPath, {}, true};
  }
  // Duplicates are judged by name alone, whatever subject they carry.
  if (FindListName(tekiyou, text) >= 0) {
    host.ShowMsg(ListsMsg::TekiyouExists, mkInfo, mbOK, mdOk);
    return false;
  }
  const QString kamoku = lg.cell(colKamoku, row);
  // Name and subject are checked together as one string; a refusal returns false with nothing
  // appended.
  if (!CheckListText(text + kamoku, host)) return false;
  ListEntry e;
  e[lfName] = text;
  e[lfKamoku] = kamoku;
  tekiyou.rows.append(e);
  if (!tekiyou.complete) {
    // Writing what was read would cut the rest of the file off.
    host.ShowMsg(ListsMsg::TekiyouNotWritten, mkWarning, mbOK, mdOk);
    return true;
  }
  // A failed write is reported, but the entry stays in memory and true is still returned.
  const TextFileResult w = WriteListFile(tekiyou.path, tekiyou.rows);
  if (!w.ok) host.ShowMsg(ListsMsg::TekiyouWriteFailed + u'\r' + w.error, mkError, mbOK, mdOk);
  return true;
}

CommandRows ListCommands()
{
  namespace M = MenuCaption;
  // Each follows the cursor's column.
  const auto inColumn = [](CommandRow<Workspace>& c, int col) {
    // Enabled only while the cursor's column kno equals the command's column.
    c.enabled = [col](const Ledger& lg, const Workspace&) { return lg.kno == col; };
    c.followsCell = true;
  };
  CommandRows t;
  inColumn(Add(t, MenuRow(M::View, QStringLiteral("KamokuList"), QStringLiteral("科目リスト(&K)"), QStringLiteral("Ctrl+K"),
                          Do([](Ledger& lg, Workspace& ws) {
                            KamokuListClick(lg, ws.kamokuList, ws.com, KamokuPath(lg, ws), ws.host);
                          }))),
           colKamoku);
  inColumn(Add(t, MenuRow(M::View, QStringLiteral("TekiyouList"), QStringLiteral("摘要リスト(&T)"), QStringLiteral("Ctrl+T"),
                          Do([](Ledger& lg, Workspace& ws) {
                            TekiyouListClick(lg, ws.tekiyouList, ws.kamokuList, ws.com, TekiyouPath(lg, ws), ws.host);
                          }))),
           colTekiyou);
  // Not tied to a column: it works over the whole sheet.
  Add(t, MenuRow(M::Data, QStringLiteral("KamokuAuto"), QStringLiteral("科目コード自動入力"), {},
                 Do([](Ledger& lg, Workspace& ws) { KamokuAuto(lg, ws.kamokuList, ws.host); })));
  inColumn(Add(t, MenuRow(M::Data, QStringLiteral("AddTekiyou"), QStringLiteral("摘要リストへの追加登録"), {},
                          Do([](Ledger& lg, Workspace& ws) {
                            AddTekiyou(lg, ws.tekiyouList, TekiyouPath(lg, ws), lg.mSelectStr, ws.host);
                          }))),
           colTekiyou);
  Add(t, Separated(WindowRow(M::Settings, QStringLiteral("KamokuMake"), QStringLiteral("科目リストの作成(&K)"), KamokuEditorWindow)));
  Add(t, WindowRow(M::Settings, QStringLiteral("TekiyouMake"), QStringLiteral("摘要リストの作成(&T)"), TekiyouEditorWindow));
  // The pop-up row runs AddTekiyou through AddTekiyouPop under the same column rule as the menu
  // row.
  inColumn(Add(t, PopupRow(QStringLiteral("AddTekiyouPop"), QStringLiteral("摘要リストへの追加登録"), Do([](Ledger& lg, Workspace& ws) {
                             AddTekiyouPop(lg, ws.tekiyouList, TekiyouPath(lg, ws), lg.mSelectStr, ws.host);
                           }))),
           colTekiyou);
  return t;
}
