/*
 * TExtGrid is a scroll-area widget that shows the cells of a CellSource, placed by a GridLayout
 * and styled by a ColumnFormats set that the owner may supply. Keys, mouse clicks and the current
 * cell's editing state go to a GridEdit, which reports back through the EditEvents adapter as the
 * widget's signals. After every move or edit, afterMove keeps the current cell on screen and
 * repaints either everything or only the cells whose text differs from the snapshot kept in
 * shown_. Input-method compositions are drawn inside the current cell and committed into it. In
 * stStringGrid mode a QLineEdit placed over the cell edits the text instead.
 */
#include "grid/qt/extgrid.h"

#include <QLinearGradient>
#include <QStyle>
#include <QStyleOptionHeader>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTimer>
#include <QVarLengthArray>

#include <algorithm>

// Adapter handed to edit_ that turns GridEdit's callbacks into this grid's signals and method
// calls.
class TExtGrid::EditEvents : public GridEditEvents {
public:
  explicit EditEvents(TExtGrid* g) : g_(g) {}
  void selectCell(int col, int row) override { Q_EMIT g_->selectCell(col, row); }
  // The owner's key handler decides: a true result from ownerKey means the key was taken.
  bool keyDown(int key, Qt::KeyboardModifiers mods) override { return g_->ownerKey(key, mods); }
  void setEditText(int col, int row, const QString& text) override { Q_EMIT g_->setEditText(col, row, text); }
  void change() override { Q_EMIT g_->changed(); }
  void beep() override { QApplication::beep(); }
  void insertModeChanged(bool on) override { Q_EMIT g_->insertModeChanged(on); }
  // Goes through the grid so that the layout and scroll bars follow before columnResized is
  // emitted.
  void columnWidthChanged(int col) override { g_->columnWidthChanged(col); }

private:
  TExtGrid* g_;
};

namespace {

// Text indent of the base grid's cells.
constexpr int kIndent = 2;
// Compilation fails unless kNumberRightIndent equals 8 minus kIndent, which is 6 while kIndent is
// 2.
static_assert(TExtGrid::kNumberRightIndent == 8 - kIndent);

} // namespace

// edit_ and layout_ start bound to ownFormats_ and are rebound by setFormats; metrics_ starts from
// the widget's initial font.
TExtGrid::TExtGrid(QWidget* parent)
    : QAbstractScrollArea(parent), events_(std::make_unique<EditEvents>(this)), metrics_(font()),
      edit_(ownFormats_, metrics_), layout_(ownFormats_)
{
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, true);
  // lateCommit_ stays set for one second after a forced commit, the window in which a late copy
  // from the input method is recognised and dropped.
  lateCommitTimer_.setSingleShot(true);
  lateCommitTimer_.setInterval(1000);
  connect(&lateCommitTimer_, &QTimer::timeout, this, [this] { lateCommit_.clear(); });
  // Needed so mouseMoveEvent also runs with no button held, to switch to the split cursor over
  // column borders.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  // The destructor detaches events_ again before it is destroyed.
  edit_.setEvents(events_.get());
  // Matches GridLayout's default viewport of 300 by 120 until the first resize.
  resize(300, 120);
  // Installs metrics_ into the formats, which the constructor has not done yet.
  fontChanged();
}

TExtGrid::~TExtGrid()
{
  // An owner's formats outlive the grid and must not keep our metrics.
  if (fmt_ != &ownFormats_) fmt_->setMetrics(nullptr, perInch_);
  // After this, edit_ no longer calls back into a grid that is being destroyed.
  edit_.setEvents(nullptr);
}

void TExtGrid::setSource(CellSource* src)
{
  // An open stStringGrid editor is closed without committing, since its cell may not exist in the
  // new source.
  closeEditor();
  src_ = src;
  // Formats grow to the source's column count but never shrink here.
  if (src_ && fmt_->colCount() < src_->colCount()) fmt_->setColCount(src_->colCount());
  edit_.setSource(src_);
  syncLayout();
  viewport()->update();
}

void TExtGrid::setFormats(ColumnFormats* fmt)
{
  // Formats that were supplied by an owner give up their pointer to metrics_ before they are
  // replaced.
  if (fmt_ != &ownFormats_) fmt_->setMetrics(nullptr, perInch_);
  // A null argument falls back to the grid's own formats.
  fmt_ = fmt ? fmt : &ownFormats_;
  if (src_ && fmt_->colCount() < src_->colCount()) fmt_->setColCount(src_->colCount());
  edit_.setFormats(*fmt_);
  layout_.setFormats(*fmt_);
  fontChanged();
}

void TExtGrid::rowsChanged()
{
  syncLayout();
  // Keeps the current row inside the source after rows are removed, moving it to the last row. For
  // example, with 10 rows and the current row at 12 it moves to row 9, provided more rows exist
  // than fixed ones.
  if (src_ && edit_.row() >= src_->rowCount() && src_->rowCount() > layout_.fixedRows())
    edit_.setCurrent(edit_.col(), src_->rowCount() - 1);
  afterMove();
}

void TExtGrid::refresh() { updateAll(); }

void TExtGrid::refreshTexts() { updateChanged(); }

// True when nothing that decides which cells forVisibleCells visits, or where they stand, has
// changed since updateAll; only then do the indexes of shown_.texts still match cells.
bool TExtGrid::Shown::sameLayout(const GridLayout& l, QSize viewport) const
{
  return topRow == l.topRow() && leftCol == l.leftCol() && lastRow == l.lastVisibleRow() &&
         lastCol == l.lastVisibleCol() && fixedRows == l.fixedRows() && fixedCols == l.fixedCols() && size == viewport;
}

// Visits the fixed rows first and then the visible scrolling rows, each from its fixed columns to
// its visible scrolling columns, passing a running index. updateAll and updateChanged depend on
// this same order, so index i names the same cell in both while the layout is unchanged.
template <class F> void TExtGrid::forVisibleCells(F&& f) const
{
  const int rows = layout_.rowCount();
  const int cols = layout_.colCount();
  // Clamped so that a grid with fewer rows or columns than the fixed counts visits only cells that
  // exist.
  const int fr = std::min(layout_.fixedRows(), rows);
  const int fc = std::min(layout_.fixedCols(), cols);
  const int lastRow = layout_.lastVisibleRow();
  const int lastCol = layout_.lastVisibleCol();
  size_t i = 0;
  auto row = [&](int r) {
    for (int c = 0; c < fc; ++c) f(c, r, i++);
    // No scrolling columns are visited when lastCol is below leftCol.
    for (int c = layout_.leftCol(); c <= lastCol; ++c) f(c, r, i++);
  };
  for (int r = 0; r < fr; ++r) row(r);
  for (int r = layout_.topRow(); r <= lastRow; ++r) row(r);
}

// Repaints the whole viewport and records the layout, the current cell and every visible text as
// the baseline for updateChanged.
void TExtGrid::updateAll()
{
  viewport()->update();
  const QSize size = viewport()->size();
  shown_.topRow = layout_.topRow();
  shown_.leftCol = layout_.leftCol();
  shown_.lastRow = layout_.lastVisibleRow();
  shown_.lastCol = layout_.lastVisibleCol();
  shown_.fixedRows = layout_.fixedRows();
  shown_.fixedCols = layout_.fixedCols();
  shown_.size = size;
  shown_.current = QPoint(col(), row());
  shown_.texts.clear();
  // Without a source the text snapshot stays empty.
  if (!src_) return;
  forVisibleCells([&](int c, int r, size_t) { shown_.texts.push_back(src_->text(c, r)); });
}

void TExtGrid::updateChanged()
{
  // Any change of scrolling, fixed counts or viewport size falls back to a full repaint.
  if (!src_ || !shown_.sameLayout(layout_, viewport()->size())) {
    updateAll();
    return;
  }
  // A cell's own grid lines are at its right and bottom edges.
  auto cellArea = [this](int c, int r) {
    // The rectangle is grown by one pixel right and down to take in the cell's grid lines; a cell
    // not shown adds nothing.
    const QRect rect = layout_.cellRect(c, r);
    return rect.isEmpty() ? QRect() : rect.adjusted(0, 0, 1, 1);
  };
  QRegion changed;
  forVisibleCells([&](int c, int r, size_t i) {
    // Guards against a snapshot shorter than the cells visited now.
    if (i >= shown_.texts.size()) return;
    QString t = src_->text(c, r);
    if (t == shown_.texts[i]) return;
    shown_.texts[i] = std::move(t);
    changed += cellArea(c, r);
  });
  const QPoint current(col(), row());
  // The cell left behind loses its current-cell look, and the current cell is always repainted
  // because its caret or selection may have changed.
  if (shown_.current != current) changed += cellArea(shown_.current.x(), shown_.current.y());
  changed += cellArea(current.x(), current.y());
  shown_.current = current;
  viewport()->update(changed);
}

void TExtGrid::setColLenList(const QString& s)
{
  fmt_->setColLenList(s);
  syncLayout();
  viewport()->update();
}

// Forwards to the formats and passes their result back unchanged, after the layout has taken up
// the new width.
int TExtGrid::ChengeWidthSize(int uCol)
{
  const int r = fmt_->ChengeWidthSize(uCol);
  syncLayout();
  viewport()->update();
  return r;
}

void TExtGrid::setColWidth(int c, int w)
{
  fmt_->setColWidth(c, w);
  syncLayout();
  viewport()->update();
}

void TExtGrid::setDefaultRowHeight(int h)
{
  layout_.setDefaultRowHeight(h);
  syncLayout();
  viewport()->update();
}

void TExtGrid::setRowHeight(int r, int h)
{
  layout_.setRowHeight(r, h);
  syncLayout();
  viewport()->update();
}

void TExtGrid::setFixed(int fixedCols, int fixedRows)
{
  layout_.setFixed(fixedCols, fixedRows);
  edit_.setFixed(fixedCols, fixedRows);
  syncLayout();
  viewport()->update();
}

void TExtGrid::setTopRow(int r)
{
  // The layout decides how far it can scroll; the scroll bars, the caret's visibility and the
  // repaint then follow its result.
  layout_.setTopRow(r);
  updateScrollBars();
  CellHideShow();
  updateAll();
  updateCaret();
}

void TExtGrid::setPerInch(int ppi)
{
  // Zero or negative values fall back to 96.
  perInch_ = ppi > 0 ? ppi : 96;
  fmt_->setMetrics(&metrics_, perInch_);
}

void TExtGrid::fontChanged()
{
  // Both metrics_ and lines_ measure text, so both need the new font before the formats and edit_
  // get the metrics again.
  metrics_.setFont(font());
  lines_.setFont(font());
  fmt_->setMetrics(&metrics_, perInch_);
  edit_.setMetrics(metrics_);
  viewport()->update();
  updateCaret();
}

void TExtGrid::changeEvent(QEvent* e)
{
  // Font changes have to rebuild the metrics; enabling or disabling only repaints, since
  // paintCurrentCell draws differently when disabled.
  if (e->type() == QEvent::FontChange) fontChanged();
  if (e->type() == QEvent::EnabledChange) viewport()->update();
  QAbstractScrollArea::changeEvent(e);
}

void TExtGrid::syncLayout()
{
  // Without a source the layout holds no cells at all.
  layout_.setCounts(src_ ? src_->colCount() : 0, src_ ? src_->rowCount() : 0);
  layout_.setViewport(viewport()->size());
  // edit_ gets the number of scrolling rows that fit completely.
  edit_.setPageRows(layout_.visibleRowCount());
  updateScrollBars();
}

void TExtGrid::updateScrollBars()
{
  // setRange and setValue can call scrollContentsBy, which would write the bars back into the
  // layout while they are still half set; the flag makes it return.
  inScrollSync_ = true;
  const int fr = layout_.fixedRows();
  const int fc = layout_.fixedCols();
  // Bar values count scrolling rows and columns only. With one fixed row, topRow 5 shows as value
  // 4, and scrollContentsBy adds the fixed count back.
  verticalScrollBar()->setRange(0, std::max(0, layout_.maxTopRow() - fr));
  verticalScrollBar()->setPageStep(layout_.visibleRowCount());
  verticalScrollBar()->setValue(layout_.topRow() - fr);
  horizontalScrollBar()->setRange(0, std::max(0, layout_.maxLeftCol() - fc));
  // Each horizontal page step moves one column.
  horizontalScrollBar()->setPageStep(1);
  horizontalScrollBar()->setValue(layout_.leftCol() - fc);
  inScrollSync_ = false;
}

void TExtGrid::scrollContentsBy(int, int)
{
  if (inScrollSync_) return;
  layout_.setTopRow(verticalScrollBar()->value() + layout_.fixedRows());
  layout_.setLeftCol(horizontalScrollBar()->value() + layout_.fixedCols());
  CellHideShow();
  // The editor follows its cell; an empty rectangle for a cell scrolled out gives it no room.
  if (editor_) editor_->setGeometry(layout_.cellRect(col(), row()));
  updateAll();
  updateCaret();
}

void TExtGrid::resizeEvent(QResizeEvent* e)
{
  QAbstractScrollArea::resizeEvent(e);
  syncLayout();
}

void TExtGrid::afterMove()
{
  // Scrolls as little as possible; the scroll bars are only touched when the position really
  // changed.
  const bool scrolled = layout_.scrollToShow(col(), row());
  if (scrolled) updateScrollBars();
  CellHideShow();
  if (editor_) editor_->setGeometry(layout_.cellRect(col(), row()));
  // A move within the screen changes the cell left and the cell entered, and what the key changed.
  if (scrolled) updateAll();
  else updateChanged();
  updateCaret();
}

void TExtGrid::updateCaret()
{
  // Lets the input method ask again for the caret rectangle and hints, but only while the grid has
  // focus.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImHints | Qt::ImEnabled);
}

bool TExtGrid::setCurrentCell(int c, int r)
{
  // A composition and an open editor both go into the cell they belong to before the current cell
  // moves.
  commitComposition();
  if (editor_) commitEditor();
  const bool moved = edit_.setCurrent(c, r, GridEdit::Cause::Owner);
  afterMove();
  return moved;
}

void TExtGrid::Clear()
{
  edit_.Clear();
  afterMove();
}

void TExtGrid::UpdateCell()
{
  edit_.UpdateCell();
  afterMove();
}

// The caret is hidden whenever the current cell is scrolled out or lies in a hidden column.
void TExtGrid::CellHideShow() { caretHidden_ = layout_.cellRect(col(), row()).isEmpty(); }

void TExtGrid::PasteFromClipboard(const QString& S)
{
  // An empty clipboard ends the paste before edit_ sees S.
  if (QGuiApplication::clipboard()->text().isEmpty()) return;
  edit_.PasteFromClipboard(S);
  afterMove();
}

void TExtGrid::setColumnMode(TColumnMode m)
{
  // Any open editor is dropped without committing.
  closeEditor();
  edit_.setColumnMode(m);
  viewport()->update();
}

bool TExtGrid::isEditorActive() const { return editor_ != nullptr; }

void TExtGrid::setSelectionRange(const QRect& cells)
{
  // Kept in cell coordinates; paintCell highlights only non-fixed cells inside it.
  range_ = cells;
  viewport()->update();
}

void TExtGrid::setImeOpen(bool open)
{
  setAttribute(Qt::WA_InputMethodEnabled, open);
  // The input method is told to ask again whether input is enabled.
  if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void TExtGrid::commitComposition()
{
  // Turns a running composition into typed text in the current cell, even when the input method
  // answers late or not at all.
  if (preedit_.isEmpty()) return;
  QString shown = preedit_;
  // imCommits_ rises in inputMethodEvent for each commit received, so a change shows that the
  // input method's text arrived during commit() or reset().
  const int commitsBefore = imCommits_;
  QGuiApplication::inputMethod()->commit(); // the input method sends its text now
  // fcitx5 answers commit() later but sends the text when reset: its copy then arrives here, while
  // the composition's own cell is still the current one.
  if (!preedit_.isEmpty()) QGuiApplication::inputMethod()->reset();
  // The input method has already entered its text through inputMethodEvent, so nothing more is
  // done. Otherwise the grid enters the text itself, and if the composition was abandoned during
  // reset, startComposing again lets the text replace the selection that came back.
  if (preedit_.isEmpty() && imCommits_ != commitsBefore) return;
  // The input method has sent nothing, has dropped the composition when reset, or there is none:
  // what the person sees goes into this cell now, and a copy the input method sends later is
  // dropped. A dropped composition gave the cell back its selection: the text takes its place.
  if (preedit_.isEmpty()) edit_.startComposing();
  else shown = preedit_;
  // Remembered so that inputMethodEvent drops an identical commit arriving within the timer's
  // second.
  lateCommit_ = shown;
  lateCommitTimer_.start();
  // The composition state is cleared and edit_ leaves composing before the text is entered as
  // typed.
  preedit_.clear();
  preeditFormats_.clear();
  edit_.setComposing(false);
  edit_.endComposing();
  edit_.inputText(shown);
  afterMove();
}

void TExtGrid::columnWidthChanged(int c)
{
  syncLayout();
  viewport()->update();
  Q_EMIT columnResized(c);
}

// ---- painting

QRect TExtGrid::caretRect() const
{
  // No caret when the current cell is not shown.
  const QRect cell = layout_.cellRect(col(), row());
  if (cell.isEmpty()) return {};
  const int fh = metrics_.textHeight(QStringLiteral("M"));
  // The caret is centred in the first line band, capped at the default row height, so tall rows
  // keep it on their top line. With a default of 24, a cell 40 high and text 14 high, it starts 5
  // pixels below the cell's top.
  const int band = std::min(layout_.defaultRowHeight(), cell.height());
  const int y = cell.top() + std::max(0, (band - fh) / 2);
  return QRect(cell.left() + edit_.caretX(cell.width()), y, 1, fh);
}

void TExtGrid::paintEvent(QPaintEvent* e)
{
  QPainter p(viewport());
  // Only the damaged region is painted.
  paintTo(p, e->region());
}

void TExtGrid::paintTo(QPainter& p, const QRect& clip) { paintTo(p, QRegion(clip)); }

void TExtGrid::paintTo(QPainter& p, const QRegion& clip)
{
  p.setFont(font());
  // The base colour fills every part of the clip first; without a source the grid stays blank.
  for (const QRect& r : clip) p.fillRect(r, palette().color(QPalette::Base));
  if (!src_) return;
  // Each cell's grid lines, at its right and bottom edges outside the cell, all drawn at the end
  // in one call: cells paint inside their own rectangles.
  QVarLengthArray<QLine, 1024> lines;
  // Hidden cells get neither painting nor grid lines. A cell is also painted when the clip touches
  // only its lines, so repainting a line never leaves the cell unrefreshed.
  forVisibleCells([&](int c, int r, size_t) {
    const QRect rect = layout_.cellRect(c, r);
    if (rect.isEmpty() || !clip.intersects(rect.adjusted(0, 0, 1, 1))) return;
    paintCell(p, c, r, rect);
    // The right line sits one pixel beyond the cell and the bottom line runs one pixel further, so
    // that the corner where lines meet is closed.
    lines.append(QLine(rect.right() + 1, rect.top(), rect.right() + 1, rect.bottom() + 1));
    lines.append(QLine(rect.left(), rect.bottom() + 1, rect.right() + 1, rect.bottom() + 1));
  });
  p.setPen(palette().color(QPalette::Mid));
  p.drawLines(lines.constData(), static_cast<int>(lines.size()));

  const QRect cur = layout_.cellRect(col(), row());
  // The current cell's editing look is drawn only in stExtGrid mode with focus, and over the
  // normal painting. A composition replaces it together with its caret.
  if (cur.isEmpty() || edit_.ColumnMode() != stExtGrid || !hasFocus()) return;
  if (!preedit_.isEmpty()) {
    paintComposition(p, cur);
    return;
  }
  paintCurrentCell(p, cur);
  if (!caretHidden_) p.fillRect(caretRect(), palette().color(QPalette::Text));
}

void TExtGrid::paintCell(QPainter& p, int c, int r, const QRect& rect)
{
  // A cell counts as fixed when its row or its column is fixed, and fixed cells are never drawn as
  // selected.
  const bool fixed = c < layout_.fixedCols() || r < layout_.fixedRows();
  const bool selected = !fixed && range_.contains(c, r);
  QColor bg = palette().color(fixed ? QPalette::Button : (selected ? QPalette::Highlight : QPalette::Base));
  QColor fg = palette().color(fixed ? QPalette::ButtonText : (selected ? QPalette::HighlightedText : QPalette::Text));
  // Themed and Gradient change only the background of fixed cells; every other cell is filled with
  // a plain colour.
  if (fixed && drawingStyle_ == DrawingStyle::Themed) {
    // The fixed cells as the desktop style draws table headers.
    QStyleOptionHeader opt;
    opt.initFrom(viewport());
    opt.rect = rect;
    opt.state |= QStyle::State_Raised;
    // Cells in fixed rows are drawn as horizontal header sections, the fixed column cells below
    // them as vertical ones.
    opt.orientation = r < layout_.fixedRows() ? Qt::Horizontal : Qt::Vertical;
    style()->drawControl(QStyle::CE_HeaderSection, &opt, &p, viewport());
  } else if (fixed && drawingStyle_ == DrawingStyle::Gradient) {
    QLinearGradient g(rect.topLeft(), rect.bottomLeft());
    // The gradient runs from a lighter top to a darker bottom of the fixed colour.
    g.setColorAt(0, bg.lighter(125));
    g.setColorAt(1, bg.darker(110));
    p.fillRect(rect, g);
  } else {
    p.fillRect(rect, bg);
  }
  // While composing, the current cell's text is cleared here because paintComposition draws it
  // again with the composition inside.
  QString text = src_->text(c, r);
  // While composing, the current cell shows the text being edited with the composition in it.
  if (!preedit_.isEmpty() && c == col() && r == row() && edit_.ColumnMode() == stExtGrid && hasFocus()) text.clear();
  if (!text.isEmpty()) {
    int tw = lines_.width(text);
    // Numeric columns are right-aligned in scrolling rows. In fixed rows only column 0 is
    // right-aligned, and only scrolling rows get the overflow mark.
    const bool right = fmt_->col(c).numeric && (r >= layout_.fixedRows() || c == 0);
    if (right && r >= layout_.fixedRows()) {
      // A number shows whole or not at all: a cut one would read as another figure.
      const QString shown = NumberOrOverflowMark(text, tw, NumberRoom(rect.width(), kNumberRightIndent));
      if (shown != text) {
        text = shown;
        tw = lines_.width(text);
      }
    }
    // For example, a right-aligned text 30 wide in a cell at x 100 and 80 wide starts at 100 + 80
    // - 30 - 6 = 144.
    const int x = right ? rect.left() + rect.width() - tw - kNumberRightIndent : rect.left() + kIndent;
    p.setPen(fg);
    // Clipping is set only for text that would leave the cell, since save and restore cost time
    // for every cell.
    const bool overflow = x < rect.left() || x + tw > rect.right() + 1;
    if (overflow) {
      p.save();
      p.setClipRect(rect);
    }
    lines_.draw(p, x, rect, text);
    if (overflow) p.restore();
  }
  // Emitted last, so the owner draws over the cell's own painting.
  Q_EMIT drawCell(&p, c, r, rect, selected);
}

void TExtGrid::paintCurrentCell(QPainter& p, const QRect& rect)
{
  // White as mNormalColor stands for the palette's base colour; a disabled grid always uses the
  // base colour.
  QColor bg = mNormalColor == QColor(Qt::white) ? palette().color(QPalette::Base) : mNormalColor;
  if (!isEnabled()) bg = palette().color(QPalette::Base);
  const QColor fg = palette().color(QPalette::Text);
  const QColor hl = palette().color(QPalette::Highlight);
  const QColor hlText = palette().color(QPalette::HighlightedText);
  const bool sel = edit_.hasSelection() && isEnabled();
  // Text is drawn in the first band only, as caretRect places the caret.
  const int band = std::min(layout_.defaultRowHeight(), rect.height());
  const QRect line(rect.left(), rect.top(), rect.width(), band);
  p.save();
  p.setClipRect(rect);
  QString text = edit_.paintText();
  int tw = metrics_.textWidth(text);
  // A numeric cell is right-aligned by kNumberIndent, and with a selection the whole cell is
  // highlighted.
  if (edit_.NumCellType()) {
    const QString shown = NumberOrOverflowMark(text, tw, NumberRoom(rect.width(), GridEdit::kNumberIndent));
    if (shown != text) {
      text = shown;
      tw = metrics_.textWidth(text);
    }
    p.fillRect(rect, sel ? hl : bg);
    p.setPen(sel ? hlText : fg);
    const int x = rect.left() + rect.width() - GridEdit::kNumberIndent - tw;
    p.drawText(QRect(x, line.top(), tw + 1, line.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               text);
  } else {
    p.fillRect(rect, bg);
    const int x = rect.left() + GridEdit::kTextIndent;
    const QRect tr(x, line.top(), tw + 1, line.height());
    p.setPen(fg);
    p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    // The selection is filled over the plain text and the text is drawn again, clipped to the
    // selection, in the highlighted colour, so characters outside it keep their normal colour.
    if (sel) {
      const QRect s(rect.left() + edit_.selectionStartX(), line.top(),
                    edit_.selectionEndX() - edit_.selectionStartX(), line.height());
      p.fillRect(s, hl);
      p.setPen(hlText);
      p.setClipRect(s.intersected(rect));
      p.drawText(tr, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
  }
  p.restore();
}

// Gives the x offset within the cell where the composition starts. A numeric cell grows leftwards:
// the existing text moves left by the composition's width and the composition ends at the indent.
// With width 80, indent 6, text 14 and text plus composition 21, it starts at 80 - 6 - 21 + 14 =
// 67.
int TExtGrid::compositionX(int cellWidth) const
{
  if (edit_.NumCellType())
    return cellWidth - GridEdit::kNumberIndent - metrics_.textWidth(edit_.paintText() + preedit_) +
           metrics_.textWidth(edit_.paintText());
  // In a text cell the composition follows the text left of the caret.
  return GridEdit::kTextIndent + metrics_.textWidth(edit_.FCellText());
}

void TExtGrid::paintComposition(QPainter& p, const QRect& rect)
{
  const QColor bg = mNormalColor == QColor(Qt::white) ? palette().color(QPalette::Base) : mNormalColor;
  const QColor fg = palette().color(QPalette::Text);
  const int band = std::min(layout_.defaultRowHeight(), rect.height());
  const QRect line(rect.left(), rect.top(), rect.width(), band);
  const QRect caret = caretRect();
  p.save();
  p.fillRect(rect, bg);
  p.setClipRect(rect);
  p.setPen(fg);
  auto draw = [&](int x, const QString& t) {
    if (!t.isEmpty())
      p.drawText(QRect(x, line.top(), metrics_.textWidth(t) + 1, line.height()),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, t);
  };
  const int px = rect.left() + compositionX(rect.width());
  // The text around the caret; the composition inserted between.
  if (edit_.NumCellType()) {
    // In a numeric cell the existing text ends exactly where the composition begins.
    draw(px - metrics_.textWidth(edit_.paintText()), edit_.paintText());
  } else {
    draw(rect.left() + GridEdit::kTextIndent, edit_.FCellText());
    // The text right of the caret is moved right by the composition's width.
    draw(px + metrics_.textWidth(preedit_), edit_.RightStr());
  }
  // Each character of the composition with the input method's format: the clause being converted
  // highlighted, the others underlined as the input method asks.
  const qsizetype n = preedit_.size();
  // Each format attribute is merged into the characters it covers, clamped to the composition, so
  // overlapping attributes combine.
  QList<QTextCharFormat> formats(n);
  for (const QInputMethodEvent::Attribute& a : preeditFormats_) {
    const QTextCharFormat f = qvariant_cast<QTextFormat>(a.value).toCharFormat();
    for (qsizetype i = std::max<qsizetype>(0, a.start); i < std::min<qsizetype>(n, a.start + a.length); ++i)
      formats[i].merge(f);
  }
  // The underline runs one pixel below the caret but never below the line band.
  const int underlineY = std::min(caret.bottom() + 1, line.bottom());
  for (qsizetype i = 0; i < n;) {
    // Adjacent characters with equal formats are drawn and underlined as one run.
    qsizetype j = i + 1;
    while (j < n && formats[j] == formats[i]) ++j;
    const QTextCharFormat& f = formats[i];
    const QString run = preedit_.mid(i, j - i);
    const int x = px + metrics_.textWidth(preedit_.left(i));
    const int w = metrics_.textWidth(run);
    if (f.background().style() != Qt::NoBrush) p.fillRect(QRect(x, line.top(), w, line.height()), f.background());
    const QColor pen = f.foreground().style() != Qt::NoBrush ? f.foreground().color() : fg;
    p.setPen(pen);
    draw(x, run);
    // With no formats at all the whole composition is underlined, so that it still stands apart
    // from the committed text.
    const bool underline = preeditFormats_.isEmpty() || f.fontUnderline() || f.underlineStyle() != QTextCharFormat::NoUnderline;
    if (underline) {
      p.setPen(f.underlineColor().isValid() ? f.underlineColor() : pen);
      p.drawLine(x, underlineY, x + w - 1, underlineY);
    }
    i = j;
  }
  // The input method may hide the cursor with a Cursor attribute of length 0.
  if (preeditCursorShown_) {
    const int cx = px + metrics_.textWidth(preedit_.left(preeditCursor_));
    p.fillRect(QRect(cx, caret.top(), 1, caret.height()), fg);
  }
  p.restore();
}

// ---- keys and input method

bool TExtGrid::focusNextPrevChild(bool next)
{
  // Returning false leaves Tab to keyPressEvent, where edit_ moves the current cell.
  if (edit_.tabMoves()) return false; // Tab moves the cell instead
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void TExtGrid::keyPressEvent(QKeyEvent* e)
{
  // Any key ends the window for dropping a late input-method commit.
  lateCommit_.clear();
  if (!src_) { QAbstractScrollArea::keyPressEvent(e); return; }
  if (edit_.ColumnMode() == stStringGrid) {
    const QString t = e->text();
    // Printable means a first character that is neither a control character nor DEL, typed without
    // Ctrl or Alt.
    const bool printable = !t.isEmpty() && t.at(0).unicode() >= 0x20 && t.at(0).unicode() != 0x7F &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (e->key() == Qt::Key_F2 || printable) {
      // Unless the owner takes the key, F2 opens the editor on the cell's text and a printable key
      // opens it on the typed text alone.
      if (!ownerKey(e->key(), e->modifiers())) openEditor(e->key() == Qt::Key_F2 ? edit_.cellText() : t, false);
      e->accept();
      return;
    }
  }
  // Keys that edit_ does not handle go to the base class, which scrolls or ignores them.
  if (!edit_.keyPress(e->key(), e->modifiers(), e->text())) {
    QAbstractScrollArea::keyPressEvent(e);
    return;
  }
  e->accept();
  afterMove();
}

void TExtGrid::inputMethodEvent(QInputMethodEvent* e)
{
  // Compositions are only accepted in stExtGrid mode with a source; otherwise the event is
  // ignored.
  if (edit_.ColumnMode() != stExtGrid || !src_) { e->ignore(); return; }
  QString commit = e->commitString();
  // This check applies only to the first input after a forced commit. A commit equal to
  // lateCommit_ is the input method's own copy of text already entered and is dropped; any input
  // ends the window either way.
  if (!lateCommit_.isEmpty() && preedit_.isEmpty() && (!commit.isEmpty() || !e->preeditString().isEmpty())) {
    // The input method's own commit of a composition already taken into its cell is dropped.
    if (commit == lateCommit_) commit.clear();
    lateCommit_.clear();
  }
  // When a composition begins, startComposing lets it stand in for the selection.
  const bool wasComposing = !preedit_.isEmpty();
  const bool composing = !e->preeditString().isEmpty();
  // A composition takes the place of the selection only; the cell as it was comes back when the
  // composition is given up (emptied without a commit).
  if (!wasComposing && composing) edit_.startComposing();
  // A commit is counted for commitComposition, ends the current composition and is entered as
  // typed text.
  if (!commit.isEmpty()) {
    ++imCommits_;
    edit_.endComposing();
    edit_.setComposing(false);
    edit_.inputText(commit);
    if (composing) edit_.startComposing(); // what follows the commit is a composition of its own
  } else if (wasComposing && !composing) {
    // A composition emptied without a commit gives the cell back its text and selection.
    edit_.abandonComposing();
  }
  preedit_ = e->preeditString();
  // The composition's cursor defaults to its end unless a Cursor attribute says otherwise.
  preeditCursor_ = static_cast<int>(preedit_.size());
  preeditCursorShown_ = true;
  preeditFormats_.clear();
  for (const QInputMethodEvent::Attribute& a : e->attributes()) {
    if (a.type == QInputMethodEvent::Cursor) {
      // The cursor position is clamped into the composition.
      preeditCursor_ = std::clamp(a.start, 0, static_cast<int>(preedit_.size()));
      preeditCursorShown_ = a.length != 0;
    } else if (a.type == QInputMethodEvent::TextFormat) {
      preeditFormats_.append(a);
    }
  }
  // edit_ stays composing exactly while a composition is shown.
  edit_.setComposing(!preedit_.isEmpty());
  edit_.fitComposition(preedit_);
  e->accept();
  afterMove();
}

QVariant TExtGrid::inputMethodQuery(Qt::InputMethodQuery q) const
{
  switch (q) {
  case Qt::ImEnabled:
    // Input methods are enabled only in stExtGrid mode and while setImeOpen has not closed them.
    return testAttribute(Qt::WA_InputMethodEnabled) && edit_.ColumnMode() == stExtGrid;
  case Qt::ImCursorRectangle: {
    QRect r = caretRect();
    if (!preedit_.isEmpty() && !r.isEmpty()) {
      // The caret inside the composition, where it is drawn.
      const QRect cell = layout_.cellRect(col(), row());
      // The reported caret is moved to the composition's cursor, where paintComposition draws it.
      r.moveLeft(cell.left() + compositionX(cell.width()) + metrics_.textWidth(preedit_.left(preeditCursor_)));
    }
    // caretRect is in viewport coordinates; the input method expects widget coordinates.
    return r.translated(viewport()->geometry().topLeft());
  }
  case Qt::ImFont:
    return font();
  case Qt::ImCursorPosition:
  case Qt::ImAnchorPosition:
    // Cursor and anchor both equal the length of the text left of the caret, so no selection is
    // reported.
    return static_cast<int>(edit_.FCellText().size());
  case Qt::ImSurroundingText:
    // Numeric cells report only the text left of the caret.
    return edit_.NumCellType() ? edit_.FCellText() : edit_.FCellText() + edit_.RightStr();
  case Qt::ImCurrentSelection:
    return edit_.mSelectStr();
  case Qt::ImHints:
    return static_cast<int>(edit_.NumCellType() ? Qt::ImhPreferNumbers : Qt::ImhNone);
  default:
    return QAbstractScrollArea::inputMethodQuery(q);
  }
}

void TExtGrid::focusInEvent(QFocusEvent*)
{
  // The base class is not called, because it would repaint the whole grid.
  updateFocusLook();
  updateCaret();
}

// Focus shows only in the frame and the current cell (its editing look and caret), so only they
// are repainted: the base class repaints the whole grid, about 5 ms at each activation of a large
// ledger's window.
void TExtGrid::updateFocusLook()
{
  // The frame is the widget's area outside the viewport.
  update(QRegion(rect()) - viewport()->geometry());
  viewport()->update(layout_.cellRect(col(), row()));
}

void TExtGrid::focusOutEvent(QFocusEvent*)
{
  commitComposition(); // what is being composed stays in its cell
  updateFocusLook();
  // As the base class does, which is not called for its full repaint: an on-screen keyboard goes.
  if (qApp->autoSipEnabled() && testAttribute(Qt::WA_InputMethodEnabled)) QGuiApplication::inputMethod()->hide();
}

// ---- mouse

void TExtGrid::mousePressEvent(QMouseEvent* e)
{
  // A composition is committed first, so it lands in the cell where it was typed.
  commitComposition(); // into the cell it was typed in, before the click moves anything
  const QPoint pos = e->position().toPoint();
  const QPoint cell = layout_.cellAt(pos);
  // The owner hears about every press before the grid acts on it.
  Q_EMIT mousePressed(cell.x(), cell.y(), e->button(), e->modifiers(), pos);
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  // A left press in the fixed rows within 3 pixels of a column border starts resizing that column.
  // Nothing else happens then: the current cell and any open editor stay as they are.
  if (e->button() == Qt::LeftButton && colSizing_ && cell.y() >= 0 && cell.y() < layout_.fixedRows()) {
    const int border = layout_.columnBorderAt(pos.x());
    if (border >= 0) {
      sizingCol_ = border;
      sizingStartX_ = pos.x();
      sizingStartW_ = layout_.colWidth(border);
      return;
    }
  }
  if (editor_) commitEditor();
  // Clicks on fixed cells and right clicks reach edit_ as a click on cell (-1, -1); any other
  // click gets its x relative to the cell's left edge.
  if (cell.x() >= layout_.fixedCols() && cell.y() >= layout_.fixedRows() && e->button() != Qt::RightButton) {
    const QRect rect = layout_.cellRect(cell.x(), cell.y());
    edit_.mouseDown(cell.x(), cell.y(), pos.x() - rect.left(), e->button());
    // Only a left press starts a drag selection.
    dragging_ = e->button() == Qt::LeftButton;
  } else {
    edit_.mouseDown(-1, -1, 0, e->button());
  }
  afterMove();
}

void TExtGrid::mouseMoveEvent(QMouseEvent* e)
{
  const QPoint pos = e->position().toPoint();
  const QPoint cell = layout_.cellAt(pos);
  if (sizingCol_ >= 0) {
    // The width follows the mouse from the width at the press, never below 1. With 80 wide at x
    // 200 and the mouse now at 170, the width becomes 50.
    fmt_->setColWidth(sizingCol_, std::max(1, sizingStartW_ + pos.x() - sizingStartX_));
    syncLayout();
    viewport()->update();
  } else if (dragging_ && (e->buttons() & Qt::LeftButton) && pos.y() >= layout_.rowTop(layout_.topRow())) {
    // Dragging applies only below the top of the first scrolling row, and the x it passes on is
    // relative to the current cell.
    const QRect rect = layout_.cellRect(col(), row());
    if (!rect.isEmpty()) {
      edit_.mouseDrag(pos.x() - rect.left());
      viewport()->update();
    }
  } else if (!(e->buttons() & Qt::LeftButton)) {
    // Without a button held, the cursor shows whether a press here would start a column resize.
    const bool onBorder = colSizing_ && cell.y() >= 0 && cell.y() < layout_.fixedRows() &&
                          layout_.columnBorderAt(pos.x()) >= 0;
    viewport()->setCursor(onBorder ? Qt::SplitHCursor : Qt::ArrowCursor);
  }
  Q_EMIT mouseMoved(cell.x(), cell.y(), e->buttons(), pos);
}

void TExtGrid::mouseReleaseEvent(QMouseEvent* e)
{
  const QPoint pos = e->position().toPoint();
  const QPoint cell = layout_.cellAt(pos);
  // columnResized is emitted once, at the end of a resize, rather than on every move.
  const int sized = sizingCol_;
  sizingCol_ = -1;
  dragging_ = false;
  viewport()->update();
  if (sized >= 0) Q_EMIT columnResized(sized);
  Q_EMIT mouseReleased(cell.x(), cell.y(), e->button(), pos);
}

void TExtGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
  const QPoint cell = layout_.cellAt(e->position().toPoint());
  // In stStringGrid mode a double click on the current cell opens the editor on its text, fully
  // selected.
  if (edit_.ColumnMode() == stStringGrid && cell == QPoint(col(), row())) openEditor(edit_.cellText(), true);
  Q_EMIT doubleClicked(cell.x(), cell.y());
  edit_.doubleClick();
}

// ---- the standard editor of stStringGrid

void TExtGrid::openEditor(const QString& initial, bool selectAll)
{
  // At most one editor at a time, only with a source, and only over a cell that is shown.
  if (!src_ || editor_) return;
  const QRect rect = layout_.cellRect(col(), row());
  if (rect.isEmpty()) return;
  // As a child of the viewport, the editor can take the cell rectangle directly as its geometry.
  editor_ = new QLineEdit(viewport());
  editor_->setFrame(false);
  editor_->setFont(font());
  editor_->setGeometry(rect);
  editor_->setText(initial);
  if (selectAll) editor_->selectAll();
  // The filter lets the grid see the editor's navigation keys and its loss of focus.
  editor_->installEventFilter(this);
  editor_->show();
  editor_->setFocus();
}

void TExtGrid::commitEditor()
{
  if (!editor_ || !src_) return;
  const QString t = editor_->text();
  const int c = col();
  const int r = row();
  // The text is compared before closeEditor removes the editor; an unchanged text writes nothing
  // and emits nothing.
  const bool changedText = src_->text(c, r) != t;
  closeEditor();
  if (changedText) {
    src_->setText(c, r, t);
    edit_.setModified(true);
    edit_.UpdateCell();
    Q_EMIT setEditText(c, r, t);
    Q_EMIT changed();
  }
  viewport()->update();
}

void TExtGrid::closeEditor()
{
  if (!editor_) return;
  QLineEdit* e = editor_;
  // editor_ is cleared first, so that the filter and the queued focus check see no editor any
  // more.
  editor_ = nullptr;
  e->removeEventFilter(this);
  e->hide();
  // Deleted later, because this can run inside the editor's own event handling.
  e->deleteLater();
  // Focus returns to the grid so that keys reach keyPressEvent again.
  setFocus();
}

bool TExtGrid::eventFilter(QObject* o, QEvent* e)
{
  if (o == editor_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    switch (k->key()) {
    // Escape throws the edited text away.
    case Qt::Key_Escape:
      closeEditor();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      // Navigation keys commit and are then handled as if they had been pressed on the grid
      // itself.
      commitEditor();
      edit_.keyPress(k->key(), k->modifiers(), k->text());
      afterMove();
      return true;
    default:
      break;
    }
  }
  // Focus loss is checked once events settle, and the editor commits only if it still exists and
  // has not got focus back.
  if (o == editor_ && e->type() == QEvent::FocusOut) {
    // Leaving the grid commits; a click into the grid commits through mousePressEvent.
    QMetaObject::invokeMethod(this, [this] { if (editor_ && !editor_->hasFocus()) commitEditor(); },
                              Qt::QueuedConnection);
  }
  return QAbstractScrollArea::eventFilter(o, e);
}

void TExtGrid::setDrawingStyle(DrawingStyle st)
{
  // The window sets it after every commit: only a change repaints the whole grid.
  if (st == drawingStyle_) return;
  // Only a real change of style leads to the full repaint.
  drawingStyle_ = st;
  updateAll();
}
