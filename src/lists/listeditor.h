#pragma once
// The subject list editor and the description list editor: one model, the twins' differences in
// one table (ListEditorTraits). The window shows `rows`, forwards its commands here and repaints.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "lists/listfile.h"
#include "settings/ledgertypes.h"

struct Com;
class Host;

inline constexpr int kListEditorMaxRows = 999;

// What differs between the two editors.
struct ListEditorTraits {
  ListKind kind;
  QString ext;                // "kmd"
  QString defaultFile;        // in the list folder
  const QString* caption;     // "…の作成（%1）"
  const QString* newCaption;
  QStringList titles;         // columns 0 to 3
  int codeLength;             // codes are cut to this many characters; 0: not cut
  bool keepsRow;              // opens at the row of the last use (else row 1)
  bool fixesShowFlags;        // column 3 is the display flag, "1" unless "0" on save
  bool checksSubjects;        // column 3 must name a loaded subject on close
  const QString* rowLimit;
  const QString* missing;
  const QString* useAsk;
};
const ListEditorTraits& EditorTraits(ListKind kind);

// What an editor works with. The loaded lists are the pick lists' tables.
struct ListEditorPlace {
  Com& com;
  NoteTable& notes;
  int noteIndex = 0;
  QString dataFolder;
  Host& host;
  LoadedList* pickTable = nullptr; // the loaded list of the editor's kind: reloaded after a save
  LoadedList* kamoku = nullptr;    // the loaded subject list: checked and picked from
};

// A block of selected cells, 1-based rows, inclusive.
struct EditorSelection {
  int left = 1, top = 1, right = 1, bottom = 1;
};

// The rows and their count at one moment, for the editor's undo.
using EditorSnapshot = QList<ListEntry>;

// The row of the last use, kept for the subject editor while the program runs.
struct EditorRowMemory {
  int current = 1;
  int top = 1;
};

enum class EditorEnterMode { Right, Down, Stay };

struct ListEditor {
  explicit ListEditor(ListKind k) : traits(&EditorTraits(k)) {}

  const ListEditorTraits* traits;
  QList<ListEntry> rows;  // grid rows 1..n
  QString useFileName;    // empty for a list not yet saved under a name
  // A file shown only in part: its rows are not the file's, so it is never written while this
  // editor is open, under any name that reaches it.
  QString partFile;
  QString caption;
  bool modified = false;
  bool isNew = false;
  int row = 1, col = 1, top = 1; // the cursor
  EditorEnterMode enterMode = EditorEnterMode::Right;
  std::optional<EditorSnapshot> before, after;
  bool undoToBefore = true;  // which snapshot the next undo restores
  bool copiedWholeRows = false;
  bool screenSaveOn = false; // the settings changed: the ledger screen sets SaveOn
};

// The folder the open and save dialogs start in: CodeDir, or DuzeDive when that does not exist.
QString ListFolder(const Com& com, const QString& dataFolder);

// Opening: the list in use, its caption, its rows; the row of the last use for the subject editor.
void OpenListEditor(ListEditor& ed, ListEditorPlace& place, const EditorRowMemory& memory);
// Reads `path` into the rows; a missing file shows the editor's message and changes nothing.
bool LoadEditorFile(ListEditor& ed, const QString& path, Host& host);

// 新規作成(&N), 開く(&O), 上書き保存(&S), 名前を付けて保存(&A). False when nothing was done.
bool EditorNew(ListEditor& ed, ListEditorPlace& place);
bool EditorOpen(ListEditor& ed, ListEditorPlace& place);
bool EditorSave(ListEditor& ed, ListEditorPlace& place, bool saveAs = false);
// この科目リストを使う(&U) / この摘要リストを使う(&U).
bool EditorUseList(ListEditor& ed, ListEditorPlace& place);
// 閉じる(&X): true when the window may close; the subject editor's row goes into `memory`.
bool EditorClose(ListEditor& ed, ListEditorPlace& place, EditorRowMemory& memory);

// A cell typed into: look-alikes made holdable, a character the file cannot hold refused with
// its message, subject codes cut. True when stored.
bool EditorSetCell(ListEditor& ed, int col, int row, const QString& text, Host& host);
// Enter in (col, row): where the cursor goes in the editor's Enter mode, rows added at the end.
void EditorEnter(ListEditor& ed, int col, int row);
// Down on the last row adds a row (not with Shift).
bool EditorDownAtLast(ListEditor& ed);

// 行の追加, 行の挿入 (at the cursor row; `popup` from the grid's pop-up menu).
bool EditorAddRow(ListEditor& ed, Host& host);
bool EditorInsertRow(ListEditor& ed, Host& host, bool popup);
// コピー(&C), 切り取り(&T), 貼り付け(&P), 元に戻す(&U).
QString EditorCopy(ListEditor& ed, const EditorSelection& sel, Host& host, bool fromMenu);
bool EditorCut(ListEditor& ed, const EditorSelection& sel, Host& host);
bool EditorPaste(ListEditor& ed, const EditorSelection& sel, Host& host);
bool EditorUndo(ListEditor& ed);

// 科目の表示 (description editor): a subject picked from the subject pick list into column 3 of
// the cursor row.
bool EditorPickSubject(ListEditor& ed, ListEditorPlace& place);
// A double click on `col` opens the subject pick list (description editor, listShow '0').
bool EditorDoubleClickPicks(const ListEditor& ed, const Com& com, int col);
// The input method is on in the columns of names: the name, and the description's subject.
bool EditorColumnUsesIme(const ListEditor& ed, int col);
