/*
 * A Qt dialog that edits a subject or description list in a grid around an editor state ed_ whose
 * Editor* functions do the work. The grid reads its text from cells_, which showRows rebuilds from
 * ed_.rows; typed edits flow back through cellEdited, while menu, popup and shortcut commands go
 * through run, which commits pending input, copies the cursor into ed_, runs the command and
 * redraws. syncing_ keeps grid signals raised while the form itself moves the cursor or refills
 * cells from being taken as user input. Closing asks EditorClose first and only then ends exec();
 * ListEditorClick runs the dialog and reloads the lists in use when their paths changed.
 */
#include "lists/qt/listeditorform.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/app.h"
#include "app/startup.h"
#include "common/host.h"
#include "common/textutil.h"
#include "grid/qt/extgrid.h"
#include "ledger/ledger.h"
#include "lists/lists_messages.h"
#include "settings/com.h"

namespace {

// Both the main and the keypad Enter key count.
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

TListEditorForm::TListEditorForm(ListKind kind, ListEditorPlace& place, EditorRowMemory& memory, QWidget* parent)
    : QDialog(parent), ed_(kind), place_(place), memory_(memory)
{
  setObjectName(kind == ListKind::Kamoku ? QStringLiteral("Form2") : QStringLiteral("Form3"));
  ExtGrid1 = new TExtGrid(this);
  ExtGrid1->setObjectName(QStringLiteral("ExtGrid1"));
  // The grid shows cells_, so any change to ed_.rows appears only after showRows rebuilds it.
  ExtGrid1->setSource(&cells_);
  // The column lengths differ by kind; setLook later sets pixel widths from the same lengths.
  ExtGrid1->setColLenList(kind == ListKind::Kamoku ? QStringLiteral("5,32,4,0") : QStringLiteral("5,40,12,0"));
  // Typed text passes through ShiftJisHoldable before it reaches a cell.
  ExtGrid1->edit().setTextFilter(&ShiftJisHoldable);
  ExtGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  // gridKey returns true for keys it handled itself and false to leave them to the grid.
  ExtGrid1->setKeyHandler([this](int key, Qt::KeyboardModifiers mods) { return gridKey(key, mods); });
  InsertLabel = new QLabel(QStringLiteral("挿入"), this);
  MaxLabel = new QLabel(QStringLiteral("Max:"), this);

  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  buildMenus();
  box->addWidget(ExtGrid1, 1);
  auto* status = new QHBoxLayout;
  status->setContentsMargins(6, 2, 6, 2);
  status->addWidget(InsertLabel);
  status->addSpacing(16);
  status->addWidget(MaxLabel);
  status->addStretch(1);
  box->addLayout(status);

  connect(ExtGrid1, &TExtGrid::setEditText, this, &TListEditorForm::cellEdited);
  connect(ExtGrid1, &TExtGrid::selectCell, this, [this](int col, int row) {
    // Cursor moves made by the form itself are ignored, so ed_ keeps the position the form set.
    if (syncing_) return;
    ed_.col = col;
    ed_.row = row;
    ExtGrid1->setImeOpen(EditorColumnUsesIme(ed_, col));
    // Moving to a cell drops a row selection unless a row drag is in progress.
    if (dragRow_ < 0) ExtGrid1->setSelectionRange(QRect());
  });
  connect(ExtGrid1, &TExtGrid::insertModeChanged, this,
          [this](bool ins) { InsertLabel->setText(ins ? QStringLiteral("挿入") : QStringLiteral("上書")); });
  connect(ExtGrid1, &TExtGrid::doubleClicked, this, [this](int col, int row) {
    // Only data rows, and columns EditorDoubleClickPicks accepts, open the subject pick.
    if (row < 1 || row > ed_.rows.size() || !EditorDoubleClickPicks(ed_, place_.com, col)) return;
    ExtGrid1->setCurrentCell(col, row); // the subject goes into the row clicked
    run([this] { EditorPickSubject(ed_, place_); });
  });
  // A press on the number column of a row (not the last) selects whole rows while dragged.
  connect(ExtGrid1, &TExtGrid::mousePressed, this, [this](int col, int row, Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) {
    dragRow_ = -1;
    // Only a left press on the number column of a data row starts a drag; the selection spans the
    // code column to field 3, leaving the number and count out.
    if (b != Qt::LeftButton || col != 0 || row < 1 || row > ed_.rows.size()) return;
    dragRow_ = row;
    ExtGrid1->setSelectionRange(QRect(QPoint(lfCode, row), QPoint(lfShow, row)));
  });
  connect(ExtGrid1, &TExtGrid::mouseMoved, this, [this](int, int row, Qt::MouseButtons b, QPoint) {
    if (dragRow_ < 1 || !(b & Qt::LeftButton) || row < 1) return;
    // Dragging below the last row stops at it; the range runs between the pressed row and the row
    // under the mouse in either direction.
    const int last = std::min<int>(row, ed_.rows.size());
    ExtGrid1->setSelectionRange(QRect(QPoint(lfCode, std::min(dragRow_, last)), QPoint(lfShow, std::max(dragRow_, last))));
  });
  // dragRow_ of -1 means no drag, which also lets the next cell move clear the selection.
  connect(ExtGrid1, &TExtGrid::mouseReleased, this, [this](int, int, Qt::MouseButton, QPoint) { dragRow_ = -1; });
  connect(ExtGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    // The popup items are enabled from the current state just before it opens.
    refreshEnabled();
    popup_->popup(ExtGrid1->viewport()->mapToGlobal(p));
  });
  // Descriptions get a wider window for their longer columns.
  resize(kind == ListKind::Kamoku ? 520 : 700, 560);
}

// Null for a name registered neither by addCommand, buildMenus nor the Enter-mode buttons.
QAction* TListEditorForm::action(const QString& name) const { return actions_.value(name); }

QAction* TListEditorForm::addCommand(QMenu* menu, const QString& name, const QString& caption, const QString& key,
                                     const std::function<void()>& cmd)
{
  auto* a = new QAction(caption, this);
  a->setObjectName(name);
  // The action is also added to the form, so its shortcut fires anywhere in the window.
  if (!key.isEmpty()) {
    a->setShortcut(QKeySequence(key, QKeySequence::PortableText));
    a->setShortcutContext(Qt::WindowShortcut);
    addAction(a);
  }
  // Every command goes through run, so the grid's pending edit is committed before it and the grid
  // rebuilt after.
  connect(a, &QAction::triggered, this, [this, cmd] { run(cmd); });
  if (menu) menu->addAction(a);
  // A repeated name replaces the earlier entry; refreshEnabled looks actions up by name.
  actions_.insert(name, a);
  return a;
}

void TListEditorForm::buildMenus()
{
  auto* bar = new QMenuBar(this);
  // Needs the layout the constructor sets before calling buildMenus; the bar goes into the
  // layout's menu slot.
  layout()->setMenuBar(bar);
  const bool kamoku = ed_.traits->kind == ListKind::Kamoku;

  QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
  addCommand(file, QStringLiteral("FileNew"), QStringLiteral("新規作成(&N)"), QStringLiteral("Ctrl+N"), [this] { EditorNew(ed_, place_); });
  addCommand(file, QStringLiteral("FileOpen"), QStringLiteral("開く(&O)"), QStringLiteral("Ctrl+O"), [this] { EditorOpen(ed_, place_); });
  file->addSeparator();
  addCommand(file, QStringLiteral("FileSave"), QStringLiteral("上書き保存(&S)"), QStringLiteral("Ctrl+S"), [this] { EditorSave(ed_, place_); });
  addCommand(file, QStringLiteral("FileSaveAs"), QStringLiteral("名前を付けて保存(&A)"), {}, [this] { EditorSave(ed_, place_, true); });
  file->addSeparator();
  addCommand(file, QStringLiteral("UseList"), kamoku ? QStringLiteral("この科目リストを使う(&U)") : QStringLiteral("この摘要リストを使う(&U)"), {},
             [this] { EditorUseList(ed_, place_); });
  file->addSeparator();
  auto* closeAction = new QAction(QStringLiteral("閉じる(&X)"), this);
  closeAction->setObjectName(QStringLiteral("FileClose"));
  // Closing goes through closeEvent, so EditorClose decides as it does for Escape.
  connect(closeAction, &QAction::triggered, this, &QWidget::close);
  file->addAction(closeAction);
  actions_.insert(closeAction->objectName(), closeAction);

  QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
  popup_ = new QMenu(this);
  const auto both = [this, edit](const QString& name, const QString& caption, const QString& key,
                                 const std::function<void()>& menuRun, const std::function<void()>& popupRun) {
    addCommand(edit, name, caption, key, menuRun);
    // Each Edit command gets a popup twin named with a Popup suffix; refreshEnabled enables both
    // by that pairing.
    addCommand(popup_, name + QStringLiteral("Popup"), caption, {}, popupRun);
  };
  both(QStringLiteral("EditUndo"), QStringLiteral("元に戻す(&U)"), QStringLiteral("Ctrl+Z"), [this] { EditorUndo(ed_); },
       [this] { EditorUndo(ed_); });
  edit->addSeparator();
  popup_->addSeparator();
  both(QStringLiteral("EditCut"), QStringLiteral("切り取り(&T)"), QStringLiteral("Ctrl+X"),
       [this] { EditorCut(ed_, selection(), place_.host); }, [this] { EditorCut(ed_, selection(), place_.host); });
  both(QStringLiteral("EditCopy"), QStringLiteral("コピー(&C)"), QStringLiteral("Ctrl+C"),
       [this] { EditorCopy(ed_, selection(), place_.host, true); }, [this] { EditorCopy(ed_, selection(), place_.host, false); });
  both(QStringLiteral("EditPaste"), QStringLiteral("貼り付け(&P)"), QStringLiteral("Ctrl+V"),
       [this] { EditorPaste(ed_, selection(), place_.host); }, [this] { EditorPaste(ed_, selection(), place_.host); });
  edit->addSeparator();
  popup_->addSeparator();
  both(QStringLiteral("InsertLine"), QStringLiteral("行の挿入"), QStringLiteral("Ctrl+I"),
       [this] { EditorInsertRow(ed_, place_.host, false); }, [this] { EditorInsertRow(ed_, place_.host, true); });
  both(QStringLiteral("AddLine"), QStringLiteral("行の追加"), QStringLiteral("Ctrl+A"), [this] { EditorAddRow(ed_, place_.host); },
       [this] { EditorAddRow(ed_, place_.host); });
  // Refreshed each time the Edit menu opens, since undo, rows and the clipboard change between
  // openings.
  connect(edit, &QMenu::aboutToShow, this, &TListEditorForm::refreshEnabled);

  // The View menu exists only when the list's traits check subjects.
  if (ed_.traits->checksSubjects) {
    QMenu* view = bar->addMenu(QStringLiteral("表示(&V)"));
    addCommand(view, QStringLiteral("ShowKamoku"), QStringLiteral("科目の表示"), {}, [this] { EditorPickSubject(ed_, place_); });
  }
  QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  auto* contents = new QAction(QStringLiteral("目次"), this);
  connect(contents, &QAction::triggered, this, [this] { place_.host.ShowMsg(ListsMsg::ListEditorHelp, mkInfo, mbOK, mdOk); });
  help->addAction(contents);

  // What Enter does, on the tool bar.
  auto* tools = new QToolBar(this);
  auto* group = new QActionGroup(this);
  const struct {
    const char* name;
    const char* caption;
    EditorEnterMode mode;
  } modes[] = {{"EnterRight", "Enterで右移動", EditorEnterMode::Right},
               {"EnterDown", "Enterで下移動", EditorEnterMode::Down},
               {"EnterStop", "Enterで移動しない", EditorEnterMode::Stay}};
  for (const auto& m : modes) {
    auto* a = tools->addAction(QString::fromUtf8(m.caption));
    a->setObjectName(QString::fromLatin1(m.name));
    a->setCheckable(true);
    // The button matching ed_.enterMode starts checked; the exclusive group keeps one checked
    // after that.
    a->setChecked(m.mode == ed_.enterMode);
    group->addAction(a);
    const EditorEnterMode mode = m.mode;
    connect(a, &QAction::triggered, this, [this, mode] {
      ed_.enterMode = mode;
      // Focus goes back to the grid after a tool bar click.
      ExtGrid1->setFocus();
    });
    actions_.insert(a->objectName(), a);
  }
  // The cast holds because the constructor made a QVBoxLayout; added before the grid, the tool bar
  // sits above it.
  static_cast<QVBoxLayout*>(layout())->addWidget(tools);
}

void TListEditorForm::setLook(const QFont& font, int rowHeight, bool stringGridMode, bool cellAllSelect)
{
  ExtGrid1->setFont(font);
  // A height of 0 or less keeps the grid's default.
  if (rowHeight > 0) ExtGrid1->setDefaultRowHeight(rowHeight);
  ExtGrid1->setColumnMode(stringGridMode ? stStringGrid : stExtGrid);
  InsertLabel->setVisible(!stringGridMode);
  ExtGrid1->setCellAllSelect(cellAllSelect);
  const QFontMetrics fm(font);
  const int digit = fm.horizontalAdvance(u'0');
  // The number column fits four digits plus a margin.
  ExtGrid1->setColWidth(0, digit * 4 + 6);
  const bool kamoku = ed_.traits->kind == ListKind::Kamoku;
  const int lengths[] = {5, kamoku ? 32 : 40, kamoku ? 4 : 12};
  // One digit width per character of the column's length plus one: a subject name of 32 gets 33
  // digit widths.
  for (int c = 1; c <= 3; ++c) ExtGrid1->setColWidth(c, digit * (lengths[c - 1] + 1));
  ExtGrid1->setColWidth(lfCount, -1);
}

void TListEditorForm::openList()
{
  // OpenListEditor fills ed_ before the rows are shown and the top row restored.
  OpenListEditor(ed_, place_, memory_);
  showRows();
  ExtGrid1->setTopRow(ed_.top);
}

void TListEditorForm::showRows()
{
  // Kept set through the rebuild so the grid's cell and select signals do not write back into ed_.
  syncing_ = true;
  const int n = static_cast<int>(ed_.rows.size());
  // Row 0 holds the column titles, so n entries take n + 1 grid rows.
  cells_.resize(kListFields, n + 1);
  for (int c = 0; c < kListFields; ++c) cells_.setText(c, 0, c < ed_.traits->titles.size() ? ed_.traits->titles.at(c) : QString());
  for (int r = 1; r <= n; ++r) {
    const ListEntry& e = ed_.rows.at(r - 1);
    for (int c = 0; c < kListFields; ++c) cells_.setText(c, r, e[static_cast<size_t>(c)]);
  }
  ExtGrid1->rowsChanged();
  setWindowTitle(ed_.caption);
  MaxLabel->setText(QStringLiteral("Max:%1").arg(n));
  moveCursor();
  ExtGrid1->UpdateCell();
  ExtGrid1->refresh();
  syncing_ = false;
}

void TListEditorForm::moveCursor()
{
  // With no rows the cursor still goes to row 1; the column stays between the code and field 3, so
  // the number and count columns never hold the cursor.
  const int n = std::max<int>(1, ed_.rows.size());
  ed_.row = std::clamp(ed_.row, 1, n);
  ed_.col = std::clamp(ed_.col, static_cast<int>(lfCode), static_cast<int>(lfShow));
  // The previous value is restored rather than cleared, because showRows calls this while already
  // syncing.
  const bool was = syncing_;
  syncing_ = true;
  ExtGrid1->setCurrentCell(ed_.col, ed_.row);
  syncing_ = was;
  ExtGrid1->setImeOpen(EditorColumnUsesIme(ed_, ed_.col));
}

void TListEditorForm::refreshEnabled()
{
  const bool undo = ed_.before.has_value();
  const bool rows = !ed_.rows.isEmpty();
  // Paste needs text on the clipboard, Cut and Copy at least one row, Undo a kept earlier state.
  const bool clip = !place_.host.clipboardText().isEmpty();
  for (const QString& base : {QStringLiteral("EditUndo"), QStringLiteral("EditCut"), QStringLiteral("EditCopy"), QStringLiteral("EditPaste")}) {
    const bool on = base == QStringLiteral("EditUndo") ? undo : base == QStringLiteral("EditPaste") ? clip : rows;
    actions_.value(base)->setEnabled(on);
    actions_.value(base + QStringLiteral("Popup"))->setEnabled(on);
  }
}

EditorSelection TListEditorForm::selection() const
{
  const QRect r = ExtGrid1->selectionRange();
  // Without a selection range the cursor cell alone is the selection.
  if (r.isEmpty()) return EditorSelection{ed_.col, ed_.row, ed_.col, ed_.row};
  return EditorSelection{r.left(), r.top(), r.right(), r.bottom()};
}

void TListEditorForm::run(const std::function<void()>& cmd)
{
  // An unfinished input-method composition and an open cell editor are committed first, so the
  // command sees what was typed.
  ExtGrid1->commitComposition();
  if (ExtGrid1->isEditorActive()) ExtGrid1->commitEditor();
  // The cursor is copied into ed_ because the commands read ed_.row and ed_.col.
  ed_.row = ExtGrid1->row();
  ed_.col = ExtGrid1->col();
  cmd();
  // After every command the selection is cleared and the whole grid rebuilt, whatever the command
  // changed.
  ExtGrid1->setSelectionRange(QRect());
  showRows();
  ExtGrid1->setFocus();
}

void TListEditorForm::cellEdited(int col, int row, const QString& text)
{
  // Signals raised while showRows fills the cells are not edits.
  if (syncing_) return;
  const bool stored = EditorSetCell(ed_, col, row, text, place_.host);
  // Rows outside the list, such as the title row, get no correction.
  if (row < 1 || row > ed_.rows.size()) return;
  const QString held = ed_.rows.at(row - 1)[static_cast<size_t>(col)];
  // Nothing to correct when the list stored exactly what was typed.
  if (stored && held == text) return;
  // Refused, or a code cut to its length: the cell shows what the list holds once the grid has
  // finished with the key.
  QTimer::singleShot(0, this, [this, col, row] {
    // The row may have gone by the time the timer fires; the check keeps at() in range.
    if (row > ed_.rows.size()) return;
    cells_.setText(col, row, ed_.rows.at(row - 1)[static_cast<size_t>(col)]);
    if (ExtGrid1->col() == col && ExtGrid1->row() == row) ExtGrid1->UpdateCell();
    ExtGrid1->refresh();
  });
}

bool TListEditorForm::gridKey(int key, Qt::KeyboardModifiers mods)
{
  const bool shift = mods & Qt::ShiftModifier;
  // Escape closes through closeEvent, so EditorClose is asked as for the File menu's close.
  if (key == Qt::Key_Escape) {
    close();
    return true;
  }
  if (key == Qt::Key_Delete) {
    // Delete marks the list modified and leaves clearing the cell to the grid.
    ed_.modified = true;
    return false;
  }
  // Shift+Enter is left to the grid; plain Enter commits the input and goes to EditorEnter.
  if (isEnter(key) && !shift) {
    ExtGrid1->commitComposition();
    if (ExtGrid1->isEditorActive()) ExtGrid1->commitEditor();
    const int before = static_cast<int>(ed_.rows.size());
    EditorEnter(ed_, ExtGrid1->col(), ExtGrid1->row());
    // A full rebuild only when Enter changed the row count; otherwise moving the cursor is enough.
    if (ed_.rows.size() != before) showRows();
    else moveCursor();
    return true;
  }
  // Down on the last row goes to EditorDownAtLast; the grid is rebuilt only when it reports a
  // change.
  if (key == Qt::Key_Down && !shift && ExtGrid1->row() >= ed_.rows.size()) {
    ed_.row = ExtGrid1->row();
    ed_.col = ExtGrid1->col();
    if (EditorDownAtLast(ed_)) showRows();
    return true;
  }
  // Shift+Down on the last row is swallowed and does nothing.
  if (key == Qt::Key_Down && shift && ExtGrid1->row() >= ed_.rows.size()) return true;
  return false;
}

// Routed through close, so closeEvent runs EditorClose instead of the dialog ending at once.
void TListEditorForm::reject() { close(); }

void TListEditorForm::closeEvent(QCloseEvent* e)
{
  // Once EditorClose has agreed, any later close is accepted without asking again.
  if (closing_) {
    e->accept();
    return;
  }
  ExtGrid1->commitComposition();
  if (ExtGrid1->isEditorActive()) ExtGrid1->commitEditor();
  ed_.row = ExtGrid1->row();
  ed_.col = ExtGrid1->col();
  // The top row is taken for EditorClose along with the cursor.
  ed_.top = ExtGrid1->TopRow();
  // When EditorClose refuses, the dialog stays open and the grid is redrawn from ed_.
  if (!EditorClose(ed_, place_, memory_)) {
    e->ignore();
    showRows();
    return;
  }
  closing_ = true;
  e->accept();
  QDialog::reject(); // ends exec()
}

void ListEditorClick(QWidget* parent, ListKind kind, Ledger& lg, App& app, const QFont& font, int rowHeight)
{
  // Only the subject editor's row memory is static and lasts between openings; the description
  // editor gets a fresh one each time.
  static EditorRowMemory kamokuMemory; // the subject editor's row, kept while the program runs
  EditorRowMemory other;
  ListEditorPlace place{app.com, app.notes, lg.ledgerType, app.dataFolder, app.host,
                        kind == ListKind::Kamoku ? &app.kamokuList : &app.tekiyouList, &app.kamokuList};
  // Both paths in use are joined with '|' and compared before and after, so a change to either one
  // is seen.
  const auto inUse = [&app, &lg] {
    return KamokuListPath(app.com, app.notes, app.dataFolder, lg.ledgerType) + u'|' +
           TekiyouListPath(app.com, app.notes, app.dataFolder, lg.ledgerType);
  };
  const QString before = inUse();
  TListEditorForm w(kind, place, kind == ListKind::Kamoku ? kamokuMemory : other, parent);
  // Input mode '1' selects the string-grid column mode; cursor-select '0' is passed as
  // cellAllSelect.
  w.setLook(font, rowHeight, app.com.inputMode() == u'1', app.com.cursorSelect() == u'0');
  w.openList();
  w.exec();
  // A screen-setting change made in the editor marks the ledger's settings for saving.
  if (w.editor().screenSaveOn) lg.SaveOn = true;
  // Another list opened, saved under a name or made the standard one: the lookups search it.
  if (inUse() != before) LoadListsInUse(lg, app);
}
