/*
 * Runs the commands of both list editors on one ListEditor model, with every difference between
 * them taken from its traits. Files are read by ReadListFile into rows, edits set modified, and a
 * save writes through WriteListFile and then updates the list in use in Com, CodeDir and the pick
 * table. The cursor and selections count rows from 1, while rows is indexed from 0. Each add,
 * insert, cut and paste renumbers column lfNo. Undo alternates between the snapshots before and
 * after. A file read only in part is recorded in partFile, and no save may write over it.
 */
#include "lists/listeditor.h"

#include <QDir>
#include <QFileInfo>

#include "common/codec.h"
#include "common/filecase.h"
#include "common/filefilter.h"
#include "common/host.h"
#include "common/samefile.h"
#include "common/textutil.h"
#include "lists/lists_messages.h"
#include "lists/picklist.h"
#include "settings/com.h"

namespace {

// Subject editor: codes are cut to 4 characters, the row of the last use is kept, display flags
// are fixed on save, and subjects are not checked.
const ListEditorTraits kKamokuTraits{
    ListKind::Kamoku, QStringLiteral("kmd"), QStringLiteral("Kamoku3.kmd"), &ListsMsg::KamokuEditorCaption, &ListsMsg::KamokuEditorNewCaption,
    {QStringLiteral("No"), QStringLiteral("Kｺｰﾄﾞ"), QStringLiteral("科目名"), QStringLiteral("表示")},
    4, true, true, false, &ListsMsg::KamokuRowLimit, &ListsMsg::KamokuEditorMissing, &ListsMsg::KamokuUseAsk};

// Description editor: codes are not cut, it opens at row 1, flags are left as typed, and column 3
// must name a loaded subject when closing.
const ListEditorTraits kTekiyouTraits{
    ListKind::Tekiyou, QStringLiteral("tkd"), QStringLiteral("Tekiyou.tkd"), &ListsMsg::TekiyouEditorCaption, &ListsMsg::TekiyouEditorNewCaption,
    {QStringLiteral("No"), QStringLiteral("Tｺｰﾄﾞ"), QStringLiteral("摘要名"), QStringLiteral("科目名")},
    0, false, false, true, &ListsMsg::TekiyouRowLimit, &ListsMsg::TekiyouEditorMissing, &ListsMsg::TekiyouUseAsk};

constexpr int kLastCol = lfCount; // the grid's last column (the hidden count)
constexpr int kNewListRows = 14;
// A modified list of fewer rows than this closes with its trailing empty rows kept.
constexpr int kTrimFromRows = 20; // shorter lists keep their empty rows at the end

bool IsKamoku(const ListEditor& ed) { return ed.traits->kind == ListKind::Kamoku; }

void Renumber(ListEditor& ed)
{
  // Column lfNo holds each row's 1-based position; for example, after a row is inserted at the
  // top, the old row 1 reads "2".
  for (int i = 0; i < ed.rows.size(); ++i) ed.rows[i][lfNo] = QString::number(i + 1);
}

ListEntry EmptyRow() { return ListEntry{}; }

// Returns a reference into Com, so assigning to the result changes the list in use for this
// editor's kind.
QString& InUse(ListEditor& ed, Com& com) { return IsKamoku(ed) ? com.KamokuName : com.TekiyouName; }

QString ListInUse(const ListEditor& ed, const ListEditorPlace& p)
{
  // Uses the ledger type at place.noteIndex and the editor's kind to pick the list function.
  return IsKamoku(ed) ? KamokuListPath(p.com, p.notes, p.dataFolder, p.noteIndex)
                      : TekiyouListPath(p.com, p.notes, p.dataFolder, p.noteIndex);
}

// The ledger type's title, which the dialogs' filters and one message begin with. A filter
// without a description opens no dialog, so a type without a title lends the list's name.
QString TypeTitle(const ListEditor& ed, const ListEditorPlace& p)
{
  // An out-of-range index falls back to type 0, as in SetTitleClick.
  const int i = p.noteIndex >= 0 && p.noteIndex < kNoteCount ? p.noteIndex : 0;
  const QString& title = p.notes[static_cast<size_t>(i)].TitleName;
  if (!title.trimmed().isEmpty()) return title;
  return IsKamoku(ed) ? QStringLiteral("科目リスト") : QStringLiteral("摘要リスト");
}

QString OpenFilter(const ListEditor& ed, const ListEditorPlace& p)
{
  // The type's title and the extension, for example "kmd", fill FileFilter::Ext.
  return FileFilter::Ext.arg(TypeTitle(ed, p), ed.traits->ext);
}

QString SaveFilter(const ListEditor& ed, const ListEditorPlace& p)
{
  // The open filter with the all-files filter after a '|'.
  return OpenFilter(ed, p) + u'|' + FileFilter::AllFiles;
}

void SetCaption(ListEditor& ed, const QString& path)
{
  // The caption's %1 takes only the file name, without its folder.
  ed.caption = ed.traits->caption->arg(QFileInfo(path).fileName());
}

bool AtRowLimit(const ListEditor& ed, Host& host)
{
  // At 999 rows the warning is shown and true stops the caller's command.
  if (ed.rows.size() < kListEditorMaxRows) return false;
  host.ShowMsg(*ed.traits->rowLimit, mkWarning, mbOK, mdOk);
  return true;
}

// Yes saves; false when a save was wanted and did not happen.
bool AskSaveFirst(ListEditor& ed, ListEditorPlace& place)
{
  if (!ed.modified) return true;
  // A No answer or an unmodified list lets the command go on; only a Yes whose save fails or is
  // cancelled returns false.
  if (place.host.ShowMsg(ListsMsg::ListAskSave, mkConfirm, mbYesNo, mdOkYes) != mrYes) return true;
  return EditorSave(ed, place);
}

void TakeBefore(ListEditor& ed)
{
  // Also points the next undo at this snapshot, whichever way the previous undo left the flag.
  ed.before = ed.rows;
  ed.undoToBefore = true;
}

void TakeAfter(ListEditor& ed) { ed.after = ed.rows; }

bool OnRemovable(const QString& path, Host& host)
{
  const QString abs = QFileInfo(path).absoluteFilePath();
  for (const QString& d : host.removableDrives()) {
    // A plain prefix match of the absolute path against each drive; empty drive entries are
    // skipped so they cannot match every path.
    if (!d.isEmpty() && abs.startsWith(d)) return true;
  }
  return false;
}

// Look-alikes the file cannot hold become the ones it can; then every character must be held.
bool HoldableText(const QString& text, QString* out, Host& host)
{
  *out = ShiftJisHoldable(text);
  return CheckListText(*out, host);
}

QString StoredCell(const ListEditor& ed, int col, const QString& text)
{
  // Only the code column is cut, and only when codeLength is above 0; with the subject traits
  // "12345" becomes "1234".
  if (col == lfCode && ed.traits->codeLength > 0) return text.left(ed.traits->codeLength);
  return text;
}

} // namespace

const ListEditorTraits& EditorTraits(ListKind kind)
{
  // Every kind other than Kamoku gets the description traits.
  return kind == ListKind::Kamoku ? kKamokuTraits : kTekiyouTraits;
}

QString ListFolder(const Com& com, const QString& dataFolder)
{
  // CodeDir is used only when it is set and exists; otherwise the DuzeDive folder under the data
  // folder.
  if (!com.CodeDir.isEmpty() && QDir(com.CodeDir).exists()) return com.CodeDir;
  return dataFolder + QStringLiteral("/DuzeDive");
}

bool LoadEditorFile(ListEditor& ed, const QString& path, Host& host)
{
  QList<ListEntry> rows;
  const ListReadResult r = ReadListFile(path, &rows);
  // A missing file shows the editor's message and returns false before any field of the editor
  // changes.
  if (!r.found) {
    host.ShowMsg(*ed.traits->missing, mkInfo, mbOK, mdOk);
    return false;
  }
  // The rows are taken even when the read failed partway, so the readable part is shown.
  ed.rows = rows;
  SetCaption(ed, path);
  ed.modified = false;
  if (!r.ok) {
    const QString& what = IsKamoku(ed) ? ListsMsg::KamokuReadFailed : ListsMsg::TekiyouReadFailed;
    host.ShowMsg(what + u'\r' + r.error + u'\r' + ListsMsg::ListPartShown, mkWarning, mbOK, mdOk);
    // Shown, but saved only under a new name: the file keeps the rows that could not be read.
    ed.partFile = path;
    ed.useFileName.clear();
    ed.isNew = true;
    return true;
  }
  ed.useFileName = path;
  ed.isNew = false;
  return true;
}

void OpenListEditor(ListEditor& ed, ListEditorPlace& place, const EditorRowMemory& memory)
{
  const QString path = ListInUse(ed, place);
  // Set before loading, so a missing file still shows its name in the caption.
  SetCaption(ed, path);
  LoadEditorFile(ed, path, place.host);
  // At least 1, so clamp has a valid range when there are no rows; for example, a remembered row
  // 50 with 30 rows opens at row 30.
  const int n = std::max<int>(1, ed.rows.size());
  ed.col = 1;
  ed.row = ed.traits->keepsRow ? std::clamp(memory.current, 1, n) : 1;
  ed.top = ed.traits->keepsRow ? std::clamp(memory.top, 1, n) : 1;
}

bool EditorNew(ListEditor& ed, ListEditorPlace& place)
{
  if (!AskSaveFirst(ed, place)) return false;
  ed.caption = *ed.traits->newCaption;
  ed.useFileName.clear();
  // Fourteen empty rows numbered 1 to 14; modified stays false, so closing an untouched new list
  // asks nothing.
  ed.rows = QList<ListEntry>(kNewListRows, EmptyRow());
  Renumber(ed);
  ed.row = 1;
  ed.col = 1;
  ed.top = 1;
  ed.isNew = true;
  ed.modified = false;
  return true;
}

bool EditorOpen(ListEditor& ed, ListEditorPlace& place)
{
  // The dialog comes first, so cancelling it asks nothing about saving.
  const QString path = place.host.openFileName(QString(), ListFolder(place.com, place.dataFolder), OpenFilter(ed, place));
  if (path.isEmpty()) return false;
  if (!AskSaveFirst(ed, place)) return false;
  // The path must contain "." and the extension somewhere, in any letter case; for example "A.KMD"
  // passes for the subject editor.
  if (!path.contains(u'.' + ed.traits->ext, Qt::CaseInsensitive)) {
    place.host.ShowMsg(ListsMsg::WrongListKind.arg(TypeTitle(ed, place)), mkWarning, mbOK, mdOk);
    return false;
  }
  if (!LoadEditorFile(ed, path, place.host)) return false;
  // Only a fully read file becomes the list in use; after a partial read useFileName is empty and
  // Com is left as it was.
  if (!ed.useFileName.isEmpty()) InUse(ed, place.com) = path;
  ed.row = 1;
  ed.top = 1;
  return true;
}

bool EditorSave(ListEditor& ed, ListEditorPlace& place, bool saveAs)
{
  Host& host = place.host;
  QString path = ed.useFileName;
  // A dialog is needed for Save As, for a new list, and for a list without a name.
  const bool named = saveAs || ed.isNew || path.isEmpty();
  if (named) {
    const QString suggested = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    path = host.saveFileName(QString(), ListFolder(place.com, place.dataFolder), suggested, SaveFilter(ed, place));
    if (path.isEmpty()) return false;
    // A name without an extension gets the editor's own; for example "Mine" becomes "Mine.kmd".
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + ed.traits->ext;
    // Whatever letter case the writer would match.
    if (!ed.partFile.isEmpty() && IsSameFile(ExistingPathIgnoringCase(path), ExistingPathIgnoringCase(ed.partFile))) {
      host.ShowMsg(ListsMsg::PartFileNotOverwritten.arg(QFileInfo(ed.partFile).fileName()), mkWarning, mbOK, mdOk);
      return false;
    }
  }
  // A copy is written, and the rows take it back only after a successful write; a failed write
  // leaves the rows and modified unchanged.
  QList<ListEntry> rows = ed.rows;
  if (ed.traits->fixesShowFlags) FixShowFlags(rows);
  const TextFileResult w = WriteListFile(path, rows);
  if (!w.ok) {
    const QString& what = IsKamoku(ed) ? ListsMsg::KamokuWriteFailed : ListsMsg::TekiyouWriteFailed;
    host.ShowMsg(what + u'\r' + w.error, mkError, mbOK, mdOk);
    return false;
  }
  ed.rows = rows;
  // Only a newly named save moves the list in use, CodeDir, the caption and the screen's save flag
  // to the new file.
  if (named) {
    ed.useFileName = path;
    InUse(ed, place.com) = path;
    place.com.CodeDir = QFileInfo(path).absolutePath();
    ed.screenSaveOn = true;
    SetCaption(ed, path);
  }
  ed.modified = false;
  ed.isNew = false;
  if (place.pickTable) {
    const bool byUse = IsKamoku(ed) ? place.com.kmkByUse() == u'1' : place.com.tekByUse() == u'1';
    // Reloads from the path ListInUse gives for the ledger type, with the by-use order flag for
    // this kind from Com.
    LoadPickList(*place.pickTable, ed.traits->kind, ListInUse(ed, place), byUse, host);
  }
  return true;
}

bool EditorUseList(ListEditor& ed, ListEditorPlace& place)
{
  Host& host = place.host;
  // Only a saved, named list can be put in use.
  if (ed.isNew || ed.useFileName.isEmpty()) {
    host.beep();
    host.ShowMsg(ListsMsg::ListNotSaved, mkWarning, mbOK, mdOk);
    return false;
  }
  if (OnRemovable(ed.useFileName, host)) {
    host.ShowMsg(ListsMsg::NoRemovableList, mkWarning, mbOK, mdOk);
    return false;
  }
  if (host.ShowMsg(*ed.traits->useAsk, mkConfirm, mbOKCancel, mdOk) != mrOk) return false;
  const int i = place.noteIndex >= 0 && place.noteIndex < kNoteCount ? place.noteIndex : 0;
  // The index is clamped as in TypeTitle before the type's own list file is set.
  NoteRec& note = place.notes[static_cast<size_t>(i)];
  (IsKamoku(ed) ? note.useKamoku : note.useTekiyou) = ed.useFileName;
  // The type table is written before Com's list in use changes; the return value of WriteNoteTable
  // is not checked.
  WriteNoteTable(place.notes, place.dataFolder, host);
  InUse(ed, place.com) = ed.useFileName;
  ed.screenSaveOn = true;
  return true;
}

bool EditorClose(ListEditor& ed, ListEditorPlace& place, EditorRowMemory& memory)
{
  Host& host = place.host;
  // Only a modified description list is checked: each non-empty column 3 must be found in the
  // loaded subject list, and with no loaded list every such name fails. The first failure moves
  // the cursor to that row, 1-based, and refuses the close.
  if (ed.modified && ed.traits->checksSubjects) {
    for (int i = 0; i < ed.rows.size(); ++i) {
      const QString& name = ed.rows.at(i)[lfKamoku];
      if (name.isEmpty()) continue;
      if (place.kamoku && FindListName(*place.kamoku, name) >= 0) continue;
      host.ShowMsg(ListsMsg::WrongKamokuName.arg(i + 1), mkWarning, mbOK, mdOk);
      ed.row = i + 1;
      ed.col = lfKamoku;
      return false;
    }
  }
  if (ed.modified) {
    // For example, 25 rows whose last 5 have empty names become 20 rows before the question.
    if (ed.rows.size() >= kTrimFromRows) {
      while (!ed.rows.isEmpty() && ed.rows.last()[lfName].isEmpty()) ed.rows.removeLast();
    }
    // Yes checks codes and saves, No closes without saving, and Cancel keeps the window open.
    const int answer = host.ShowMsg(ListsMsg::ListAskSave, mkConfirm, mbYesNoCancel, mdOkYes);
    if (answer == mrCancel) return false;
    if (answer == mrYes) {
      bool duplicate = false;
      // Each row's code is compared with every later row's code, and one message is shown for the
      // first later match; for example, "10" in rows 2 and 5 reports 2 and 5. Any duplicate stops
      // both the save and the close.
      for (int i = 0; i < ed.rows.size(); ++i) {
        const QString& code = ed.rows.at(i)[lfCode];
        if (code.isEmpty()) continue;
        for (int j = i + 1; j < ed.rows.size(); ++j) {
          if (ed.rows.at(j)[lfCode] == code) {
            const QString text = ListsMsg::DuplicateCode.arg(QString::number(i + 1), QString::number(j + 1));
            host.ShowMsg(text, mkWarning, mbOK, mdOk);
            duplicate = true;
            break;
          }
        }
      }
      if (duplicate || !EditorSave(ed, place)) return false;
    }
  }
  // Only the subject editor remembers its row, and only once the close is allowed.
  if (ed.traits->keepsRow) memory = {ed.row, ed.top};
  return true;
}

bool EditorSetCell(ListEditor& ed, int col, int row, const QString& text, Host& host)
{
  // Rows from 1 to the row count and columns from lfCode to kLastCol; anything else is refused.
  if (row < 1 || row > ed.rows.size() || col < lfCode || col > kLastCol) return false;
  QString held;
  // A refused text leaves the cell and modified as they were.
  if (!HoldableText(text, &held, host)) return false;
  ed.rows[row - 1][static_cast<size_t>(col)] = StoredCell(ed, col, held);
  ed.modified = true;
  return true;
}

void EditorEnter(ListEditor& ed, int col, int row)
{
  // At the last row this appends an empty row below the limit; at the limit it returns r
  // unchanged, which the caller takes as no move.
  auto nextRow = [&ed](int r) {
    if (r >= ed.rows.size()) {
      if (ed.rows.size() >= kListEditorMaxRows) return r;
      ed.rows.append(EmptyRow());
      Renumber(ed);
      ed.modified = true;
    }
    return r + 1;
  };
  ed.row = row;
  ed.col = col;
  switch (ed.enterMode) {
  case EditorEnterMode::Right:
    // Right: code and name move one column right, the show column moves to the next row's code
    // column, and every other column keeps the cursor where it is.
    if (col == lfCode || col == lfName) {
      ed.col = col + 1;
    } else if (col == lfShow) {
      const int r = nextRow(row);
      if (r != row) {
        ed.row = r;
        ed.col = lfCode;
      }
    }
    break;
  case EditorEnterMode::Down: ed.row = nextRow(row); break;
  case EditorEnterMode::Stay: break;
  }
}

bool EditorDownAtLast(ListEditor& ed)
{
  // Only on the last row, and only below the limit.
  if (ed.row < ed.rows.size() || ed.rows.size() >= kListEditorMaxRows) return false;
  ed.rows.append(EmptyRow());
  Renumber(ed);
  ed.modified = true;
  ed.row = ed.rows.size();
  return true;
}

bool EditorAddRow(ListEditor& ed, Host& host)
{
  if (AtRowLimit(ed, host)) return false;
  TakeBefore(ed);
  ed.rows.append(EmptyRow());
  Renumber(ed);
  TakeAfter(ed);
  ed.modified = true;
  return true;
}

bool EditorInsertRow(ListEditor& ed, Host& host, bool popup)
{
  // Inserting needs a row to insert at.
  if (ed.rows.isEmpty()) return false;
  if (AtRowLimit(ed, host)) return false;
  // From the pop-up menu only the before snapshot is taken; otherwise only the after snapshot is,
  // and before stays as an earlier command left it.
  if (popup) TakeBefore(ed);
  // The empty row goes above the cursor row; a cursor outside the rows is clamped, for example row
  // 0 inserts at the top.
  const int at = std::clamp(ed.row, 1, static_cast<int>(ed.rows.size())) - 1;
  ed.rows.insert(at, EmptyRow());
  Renumber(ed);
  ed.modified = true;
  if (!popup) TakeAfter(ed);
  return true;
}

QString EditorCopy(ListEditor& ed, const EditorSelection& sel, Host& host, bool fromMenu)
{
  if (fromMenu) TakeBefore(ed);
  QString text;
  // Rows outside 1 to the row count and columns past kLastCol are skipped; cells are joined by
  // tabs and each row ends with CR LF.
  for (int r = sel.top; r <= sel.bottom && r <= ed.rows.size(); ++r) {
    if (r < 1) continue;
    QStringList cells;
    for (int c = sel.left; c <= sel.right && c <= kLastCol; ++c) cells << ed.rows.at(r - 1)[static_cast<size_t>(c)];
    text += cells.join(u'\t') + QStringLiteral("\r\n");
  }
  // A selection spanning the code to the show column counts as whole rows, which paste then
  // accepts only at column lfCode.
  ed.copiedWholeRows = sel.left <= lfCode && sel.right >= lfShow;
  host.setClipboardText(text);
  return text;
}

bool EditorCut(ListEditor& ed, const EditorSelection& sel, Host& host)
{
  // The last remaining row cannot be cut.
  if (ed.rows.size() <= 1) return false;
  // The selection is clipped to the existing rows, and nothing is cut when nothing remains.
  const int first = std::max(1, sel.top);
  const int last = std::min<int>(sel.bottom, ed.rows.size());
  if (first > last) return false;
  TakeBefore(ed);
  // Whole rows go, so whole rows go to the clipboard, the hidden count with them: pasted back in
  // column 1 they are the rows that were cut.
  EditorCopy(ed, {lfCode, first, kLastCol, last}, host, false);
  ed.rows.remove(first - 1, last - first + 1);
  // The grid always has a data row.
  if (ed.rows.isEmpty()) ed.rows.append(EmptyRow());
  Renumber(ed);
  // The cursor goes to the first row after the cut rows, or to the last row when the cut reached
  // the end.
  ed.row = std::min<int>(first, ed.rows.size());
  ed.modified = true;
  return true;
}

bool EditorPaste(ListEditor& ed, const EditorSelection& sel, Host& host)
{
  // A full grid refuses every paste, including one that would only overwrite cells.
  if (ed.rows.size() >= kListEditorMaxRows) return false;
  const QString text = host.clipboardText();
  if (text.isEmpty()) return false;
  if (ed.copiedWholeRows && sel.left != lfCode) {
    host.ShowMsg(ListsMsg::PasteWholeRows, mkWarning, mbOK, mdOk);
    return false;
  }
  // Lines end at CR (an LF after it is skipped); a last line without its end is not pasted.
  QStringList lines;
  // For example, "a\tb\r\nc" gives the single line "a\tb", and "c" is dropped.
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.at(i) != u'\r') continue;
    lines << text.mid(start, i - start);
    if (i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  QList<QStringList> cells;
  for (const QString& line : lines) {
    QStringList fields = line.split(u'\t');
    for (QString& f : fields) {
      // One field that cannot be held refuses the whole paste before any row changes.
      if (!HoldableText(f, &f, host)) return false;
    }
    cells << fields;
  }
  for (int k = 0; k < cells.size(); ++k) {
    const int r = sel.top + k;
    // Whole rows are inserted as new rows at r, one per line while below the limit, pushing the
    // existing rows down; r may be one past the end to append. Other text overwrites the existing
    // rows, and lines past the last row are dropped.
    if (ed.copiedWholeRows && ed.rows.size() < kListEditorMaxRows && r >= 1 && r <= ed.rows.size() + 1) {
      ed.rows.insert(r - 1, EmptyRow());
    }
    if (r < 1 || r > ed.rows.size()) continue;
    const QStringList& fields = cells.at(k);
    for (int m = 0; m < fields.size(); ++m) {
      const int c = sel.left + m;
      // Fields outside the editable columns are dropped.
      if (c < lfCode || c > kLastCol) continue;
      ed.rows[r - 1][static_cast<size_t>(c)] = StoredCell(ed, c, fields.at(m));
    }
  }
  Renumber(ed);
  // Only the after snapshot is taken here; before is whatever an earlier copy from the menu, add,
  // insert or cut left.
  TakeAfter(ed);
  ed.modified = true;
  return true;
}

bool EditorUndo(ListEditor& ed)
{
  // Undo does nothing until some command has taken a before snapshot.
  if (!ed.before) return false;
  // The flag flips on each call, so a second undo brings back the after snapshot; if none was
  // taken, the rows stay unchanged and only the flag flips.
  const std::optional<EditorSnapshot>& s = ed.undoToBefore ? ed.before : ed.after;
  if (s) ed.rows = *s;
  ed.undoToBefore = !ed.undoToBefore;
  // The cursor is clamped to the restored rows, to at least 1.
  ed.row = std::clamp<int>(ed.row, 1, std::max<int>(1, ed.rows.size()));
  ed.modified = true;
  return true;
}

bool EditorPickSubject(ListEditor& ed, ListEditorPlace& place)
{
  // Needs a loaded subject list and a cursor on an existing row.
  if (!place.kamoku || ed.row < 1 || ed.row > ed.rows.size()) return false;
  const QString path = KamokuListPath(place.com, place.notes, place.dataFolder, place.noteIndex);
  const PickedItem item = PickKamoku(*place.kamoku, place.com, path, place.host);
  // The screen's save flag is passed on even when nothing was picked.
  if (item.saveOn) ed.screenSaveOn = true;
  if (!item.picked()) return false;
  ed.rows[ed.row - 1][lfKamoku] = item.name;
  ed.modified = true;
  return true;
}

bool EditorDoubleClickPicks(const ListEditor& ed, const Com& com, int col)
{
  // Only the description editor's column 3, and only while listShow is '0'.
  return ed.traits->checksSubjects && col == lfKamoku && com.listShow() == u'0';
}

bool EditorColumnUsesIme(const ListEditor& ed, int col)
{
  // The description editor's column 3 holds a subject name, typed in Japanese as well.
  return col == lfName || (ed.traits->checksSubjects && col == lfKamoku);
}
