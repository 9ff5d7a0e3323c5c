#include "ledger/qt/ledgergrid.h"

#include <QTimer>
#include <algorithm>

#include "app/app.h"
#include "common/qt/fonttextmetrics.h"
#include "common/textutil.h"
#include "grid/qt/extgrid.h"
#include "ledger/dates.h"
#include "ledger/listcommands.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"

namespace {

bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

} // namespace

QString LedgerCells::text(int col, int row) const
{
  if (row == 0 && col >= 0 && col < kLedgerCols) return titles[static_cast<size_t>(col)];
  return SheetCells::text(col, row);
}

void LedgerCells::setText(int col, int row, const QString& s)
{
  if (IsFixedLedgerRow(lg_, row)) return;
  SheetCells::setText(col, row, s);
}

LedgerGrid::LedgerGrid(App& app, Ledger& lg, TExtGrid* grid, QObject* parent)
    : QObject(parent), app_(app), lg_(lg), grid_(grid), cells_(lg)
{
  grid_->setFormats(&lg_.fmt);
  grid_->setSource(&cells_);
  grid_->setTabMoves(true);
  grid_->edit().setTextFilter(&ShiftJisHoldable); // what the ledger file cannot hold comes in as its equivalent
  grid_->setKeyHandler([this](int key, Qt::KeyboardModifiers mods) { return ExtGrid1KeyDown(key, mods); });
  connect(grid_, &TExtGrid::selectCell, this, &LedgerGrid::cellSelected);
  connect(grid_, &TExtGrid::setEditText, this, &LedgerGrid::cellEdited);
  connect(grid_, &TExtGrid::mousePressed, this,
          [this](int c, int r, Qt::MouseButton b, Qt::KeyboardModifiers m, QPoint) { ExtGrid1MouseDown(c, r, b, m); });
  connect(grid_, &TExtGrid::mouseMoved, this, [this](int c, int r, Qt::MouseButtons b, QPoint) { ExtGrid1MouseMove(c, r, b); });
  connect(grid_, &TExtGrid::mouseReleased, this, [this](int c, int r, Qt::MouseButton b, QPoint) { ExtGrid1MouseUp(c, r, b); });
  // The pick lists and the calendar open on a double click, or on a click, as listShow says.
  connect(grid_, &TExtGrid::doubleClicked, this, [this](int c, int r) { openListFor(c, r, true); });
  connect(grid_, &TExtGrid::mouseReleased, this, [this](int c, int r, Qt::MouseButton b, QPoint) {
    if (b != Qt::RightButton) openListFor(c, r, false);
  });
  connect(grid_, &TExtGrid::columnResized, this, [this](int) {
    if (mouseHeld_) return; // sized by the mouse: fitted and stored when the button is released
    storeWidths();
    Q_EMIT widthsChanged();
  });
}

void LedgerGrid::openListFor(int col, int row, bool doubleClick)
{
  if (row < 1 || row >= lg_.sheet.rowCount()) return;
  switch (ListForMouse(app_.com, col, doubleClick)) {
  case ListOpen::None: break;
  case ListOpen::Kamoku: Q_EMIT commandRequested(QStringLiteral("KamokuList")); break;
  case ListOpen::Tekiyou: Q_EMIT commandRequested(QStringLiteral("TekiyouList")); break;
  case ListOpen::Calendar: Q_EMIT calendarRequested(row); break;
  }
}

// ---- The cursor ------------------------------------------------------------------------------

void LedgerGrid::leaveCurrentCell(int key)
{
  grid_->commitComposition(); // a composition belongs to the cell it was typed in
  if (grid_->isEditorActive()) grid_->commitEditor();
  if (LeaveCell(lg_, app_, grid_->col(), grid_->row(), key)) showCommit();
}

void LedgerGrid::takeCursor()
{
  // Taken before the commit, which may end the cell's selection.
  lg_.mSelectStr = grid_->edit().hasSelection() ? grid_->edit().mSelectStr() : QString();
  leaveCurrentCell(kKeyEnter);
  lg_.selection = currentSelection();
}

GridSelection LedgerGrid::currentSelection() const
{
  const QRect r = grid_->selectionRange();
  if (r.isEmpty()) return GridSelection{lg_.kno, lg_.lno, lg_.kno, lg_.lno};
  return GridSelection{r.left(), r.top(), r.right(), r.bottom()};
}

void LedgerGrid::showSheet(bool fit)
{
  syncing_ = true;
  if (fit) {
    FitColumns(); // number columns included
    applyWidths();
  } else {
    lg_.widths = MakeColum(app_.com, numberColumnTextWidth());
    applyWidths();
    keepNumbersWhole();
  }
  DrawTitle();
  // Where the command left the cursor; the grid's own clamping to the new rows must not move it.
  const int maxRow = std::max(1, lg_.sheet.rowCount() - 1);
  const int r = std::clamp(lg_.lno, 1, maxRow);
  const int c = std::clamp(lg_.kno, 1, kLedgerCols - 1);
  grid_->rowsChanged();
  if (grid_->row() != r || grid_->col() != c) grid_->setCurrentCell(c, r);
  lg_.lno = grid_->row();
  lg_.kno = grid_->col();
  // The command may have changed the current cell: the commits compare with it as it is now, and
  // the grid edits its new text.
  RememberEnteredCell(lg_);
  grid_->UpdateCell();
  clearRange();
  grid_->refresh();
  syncing_ = false;
}

void LedgerGrid::showStartCell()
{
  syncing_ = true;
  grid_->setCurrentCell(1, std::clamp(lg_.lno, 1, std::max(1, lg_.sheet.rowCount() - 1)));
  grid_->setTopRow(lg_.topRow);
  syncing_ = false;
}

void LedgerGrid::showCommit()
{
  // The first recomputation of a new sheet appends its grand total row.
  if (grid_->rowCount() != lg_.sheet.rowCount()) rowsAdded();
  keepNumbersWhole();
  grid_->refreshTexts(); // a commit changes texts only
  Q_EMIT committed();
}

void LedgerGrid::keepScreenState()
{
  storeWidths();
  lg_.topRow = grid_->TopRow();
}

std::array<int, kLedgerCols> LedgerGrid::gridWidths() const
{
  std::array<int, kLedgerCols> w{};
  for (int c = 0; c < kLedgerCols; ++c) w[static_cast<size_t>(c)] = grid_->colWidth(c);
  return w;
}

void LedgerGrid::go(const CursorMove& m)
{
  if (m.addRowFirst && AddLineClick(lg_, app_)) rowsAdded();
  moveTo(m.col, m.row);
  // A row added under the cursor: the grid edits the new blank cell.
  if (m.addRowFirst) {
    RememberEnteredCell(lg_);
    grid_->UpdateCell();
  }
}

void LedgerGrid::moveTo(int col, int row)
{
  row = std::clamp(row, 1, std::max(1, lg_.sheet.rowCount() - 1));
  col = std::clamp(col, 1, kLedgerCols - 1);
  // Hidden columns are passed over to the right.
  while (col < kLedgerCols - 1 && grid_->colWidth(col) < 0) ++col;
  clearRange();
  grid_->setCurrentCell(col, row);
  grid_->setFocus();
}

void LedgerGrid::rowsAdded()
{
  grid_->rowsChanged();
  // The number column grows with the row numbers.
  grid_->setColWidth(colNo, MakeColum(app_.com, numberColumnTextWidth())[colNo]);
  Q_EMIT widthsChanged();
  Q_EMIT labelsChanged();
}

void LedgerGrid::addRowAtEnd()
{
  if (!AddLineClick(lg_, app_)) return;
  rowsAdded();
  RememberEnteredCell(lg_);
  grid_->UpdateCell();
  grid_->refresh();
}

void LedgerGrid::setSelection(const GridSelection& s)
{
  lg_.selection = s;
  grid_->setSelectionRange(QRect(QPoint(s.left, s.top), QPoint(s.right, s.bottom)));
}

void LedgerGrid::clearRange()
{
  if (!grid_->selectionRange().isEmpty()) grid_->setSelectionRange(QRect());
  lg_.selection = GridSelection{lg_.kno, lg_.lno, lg_.kno, lg_.lno};
}

// ---- Columns ---------------------------------------------------------------------------------

void LedgerGrid::applyWidths()
{
  for (int c = 0; c < kLedgerCols; ++c) grid_->setColWidth(c, lg_.widths[static_cast<size_t>(c)]);
  Q_EMIT widthsChanged();
}

void LedgerGrid::storeWidths()
{
  for (int c = 0; c < kLedgerCols; ++c) lg_.widths[static_cast<size_t>(c)] = grid_->colWidth(c);
  StoreColumnWidths(app_.com, lg_.widths);
}

void LedgerGrid::widthsTaken()
{
  storeWidths();
  Q_EMIT widthsChanged();
  DrawTitle();
}

void LedgerGrid::DrawTitle()
{
  for (int c = 0; c < kLedgerCols; ++c)
    cells_.titles[static_cast<size_t>(c)] = CenteredTitle(lg_.fmt, c, LedgerColumnTitle(lg_, app_, c));
}

int LedgerGrid::numberColumnTextWidth() const
{
  const QFontMetrics fm(grid_->font());
  const QString last = QString::number(std::max(0, lg_.sheet.rowCount() - 1));
  const int digits = fm.horizontalAdvance(QStringLiteral("5") + last);
  // The numbers stand right-aligned clear of the cell's edges, and the one spare digit above is
  // narrower than that room in small fonts: the widest number of the last row's length fits whole.
  int widestNumber = 0;
  for (char16_t d = u'0'; d <= u'9'; ++d)
    widestNumber = std::max(widestNumber, fm.horizontalAdvance(QString(last.size(), QChar(d))));
  const int numbers = widestNumber + TExtGrid::kNumberRightIndent + 2;
  // A short ledger's few digits would cut the column's title: it stands whole, clear of both edges.
  const int title = fm.horizontalAdvance(LedgerColumnTitle(lg_, app_, colNo)) + TExtGrid::kNumberRightIndent + 4;
  return std::max({digits, numbers, title});
}

void LedgerGrid::FitColumns()
{
  lg_.widths = FitColumnWidths(lg_, app_.com, FontTextMetrics(grid_->font()), numberColumnTextWidth());
  StoreColumnWidths(app_.com, lg_.widths);
}

void LedgerGrid::keepNumbersWhole()
{
  const QFont font = grid_->font();
  if (font != widestFont_) {
    widest_.clear();
    widestFont_ = font;
  }
  const FontTextMetrics m(font);
  bool widened = false;
  for (int c = colPrice; c <= colBalance; ++c) {
    const int w = grid_->colWidth(c);
    if (w < 0) continue;
    const int need = widest_.columnWidth(lg_, c, m);
    if (w < need) {
      grid_->setColWidth(c, need);
      widened = true;
    }
  }
  if (widened) widthsTaken();
}

// ---- Keys and mouse --------------------------------------------------------------------------

void LedgerGrid::cellSelected(int col, int row)
{
  // A cell left by any move counts at once: the balances never wait for an Enter. Moves made
  // after a command leave nothing to commit.
  if (!syncing_) {
    const int key = arrowKey_ == Qt::Key_Left ? kKeyLeft : arrowKey_ == Qt::Key_Right ? kKeyRight : kKeyEnter;
    leaveCurrentCell(key);
    if (!rowDrag_) clearRange();
  }
  leftCol_ = grid_->col();
  leftRow_ = grid_->row();
  movedByKey_ = true;
  const CellEntry e = ExtGrid1SelectCell(lg_, app_, leftCol_, leftRow_, col, row);
  if (!app_.start.gStart) grid_->setImeOpen(e.imeAllowed);
  if (e.leftCellChanged || e.cellFilled) showCommit();
  Q_EMIT pageEntered(e.page);
  Q_EMIT cellCommandsChanged();
}

void LedgerGrid::cellEdited(int col, int row, const QString& text)
{
  const CellEdit e = ExtGrid1SetEditText(lg_, app_, col, row, text);
  if (!e.accepted) {
    app_.host.beep();
    QTimer::singleShot(0, grid_, [g = grid_] { g->UpdateCell(); }); // back to the cell's text
  } else if (e.otherCellsChanged) {
    grid_->refreshTexts();
  }
  // A number being typed widens its column as it grows, so it is never shown cut.
  if (e.accepted && lg_.fmt.col(col).numeric && grid_->colWidth(col) >= 0) {
    const FontTextMetrics m(grid_->font());
    const int need = std::max(m.textWidth(grid_->ShowText()), m.textWidth(lg_.cell(col, row))) +
                     m.textWidth(QStringLiteral("0"));
    if (grid_->colWidth(col) < need) {
      grid_->setColWidth(col, need);
      widthsTaken();
    }
  }
}

bool LedgerGrid::ExtGrid1KeyDown(int k, Qt::KeyboardModifiers mods)
{
  lg_.timer.reset();
  if (k != Qt::Key_Tab) movedByKey_ = false;
  // A modifier alone is the start of a shortcut (Ctrl+C, Alt+E), not a key of its own.
  if (k == Qt::Key_Control || k == Qt::Key_Shift || k == Qt::Key_Alt || k == Qt::Key_Meta || k == Qt::Key_AltGr) return false;
  lg_.SelectCellOk = false;
  Q_EMIT cellCommandsChanged();
  const int col = grid_->col();
  const int row = grid_->row();
  const bool shift = mods & Qt::ShiftModifier;
  lg_.lno = row;
  lg_.kno = col;

  if (k == Qt::Key_Insert) return false; // the grid has toggled the mode and told the window
  if (k == Qt::Key_Escape) {
    ColCopyEscape(lg_);
    Q_EMIT labelsChanged();
    Q_EMIT checksChanged();
    return false;
  }
  if (k == Qt::Key_Down && !shift && row >= lg_.sheet.rowCount() - 1) {
    // The new blank row takes the grand total row's place: the cursor is on it already.
    addRowAtEnd();
    return true;
  }
  if ((k == Qt::Key_Right || k == Qt::Key_Left) && !shift && !grid_->isEditorActive()) {
    // Inside a text the arrow moves the caret; the grid does that itself.
    const bool right = k == Qt::Key_Right;
    const bool text = grid_->ColumnMode() == stExtGrid && !lg_.fmt.col(col).numeric;
    if (text && (right ? !grid_->edit().RightStr().isEmpty() : grid_->LeftCount() > 0)) return false;
    arrowKey_ = k;
    go(ArrowMove(app_.com, right, col, row, lg_.maxl, lg_.sheet.rowCount() - 1, gridWidths()));
    arrowKey_ = 0;
    return true;
  }
  const bool tab = k == Qt::Key_Tab;
  if (!isEnter(k) && !tab) return false;
  if (isEnter(k) && shift) return false;

  // Tab arrives after the grid's own step: the rules apply to the cell that was left (the grid
  // does not step from the last cell of the sheet).
  const bool stepped = tab && movedByKey_;
  movedByKey_ = false;
  const int c = stepped ? leftCol_ : col;
  const int r = stepped ? leftRow_ : row;
  // Enter in a code, subject or description column looks the lists up first.
  if (!tab && ListLookupOnEnter(lg_, app_.kamokuList, app_.tekiyouList, app_.com, app_.host, c, r)) {
    RememberEnteredCell(lg_); // the grid edits the looked-up text
    grid_->UpdateCell();
  }
  EnterCommit(lg_, app_, c, r, tab);
  lg_.lno = row;
  lg_.kno = col;
  showCommit();

  const EnterMode mode = tab ? EnterMode::EnterRight : lg_.enterMode;
  const CursorMove m = EnterMove(app_.com, mode, c, r, lg_.maxl, lg_.sheet.rowCount() - 1);
  if (mode == EnterMode::EnterStop) grid_->UpdateCell();
  else go(m);
  return true;
}

void LedgerGrid::ExtGrid1MouseDown(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
  lg_.timer.reset();
  if (button == Qt::RightButton) return;
  mouseHeld_ = true;
  leaveCurrentCell(kKeyEnter);
  rowDrag_ = false;
  const std::optional<GridSelection> rows = col == colNo ? WholeRowsSelection(lg_, row, row) : std::nullopt;
  if (rows) {
    // The clicked row becomes the current row too: row commands act on what is highlighted.
    rowDrag_ = true;
    anchorRow_ = row;
    grid_->setCurrentCell(grid_->col(), row);
    setSelection(*rows);
    grid_->setFocus();
    return;
  }
  if (row >= 1 && col >= 1) {
    if (mods & Qt::ShiftModifier) {
      setSelection(GridSelection{std::min(lg_.kno, col), std::min(lg_.lno, row), std::max(lg_.kno, col), std::max(lg_.lno, row)});
      return;
    }
    clearRange();
    anchorCol_ = col;
    anchorRow_ = row;
  }
}

void LedgerGrid::ExtGrid1MouseMove(int col, int row, Qt::MouseButtons buttons)
{
  lg_.timer.reset();
  if (!(buttons & Qt::LeftButton) || row < 1) return;
  if (rowDrag_) {
    if (const auto rows = WholeRowsSelection(lg_, anchorRow_, row)) setSelection(*rows);
    return;
  }
  if (anchorRow_ < 1 || col < 1 || (col == anchorCol_ && row == anchorRow_)) return;
  setSelection(GridSelection{std::min(anchorCol_, col), std::min(anchorRow_, row), std::max(anchorCol_, col), std::max(anchorRow_, row)});
}

void LedgerGrid::ExtGrid1MouseUp(int, int, Qt::MouseButton button)
{
  if (button == Qt::RightButton) return;
  mouseHeld_ = false;
  anchorCol_ = anchorRow_ = -1;
  rowDrag_ = false;
  movedByKey_ = false;
  // A column sized by the mouse is snapped to whole digits and kept.
  static const int order[] = {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  for (int c : order) {
    const int w = grid_->colWidth(c);
    if (w >= 0 && w != lg_.widths[static_cast<size_t>(c)]) {
      grid_->ChengeWidthSize(c); // snapped to whole digits
      grid_->setColWidth(c, FitColumnWidth(lg_, c, grid_->colWidth(c), FontTextMetrics(grid_->font())));
      widthsTaken();
      // A fitted column's numbers are formatted anew: the sheet is recomputed.
      ReCalc(lg_, app_);
      showCommit();
      lg_.SaveOn = true;
      break;
    }
  }
}
