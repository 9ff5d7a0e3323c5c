#pragma once
// TExtGrid: the table control of every table of the program.
//
// It shows a CellSource (SheetCells for the ledger sheet, TableCells for small dialogs) in place,
// without a copy; owners read and write the source directly and call rowsChanged() after adding
// or removing rows, UpdateCell() after changing the current cell's text. Columns take their
// number formats and widths from a ColumnFormats (its own, or the owner's via setFormats(), such as
// Ledger::fmt). Row 0 and column 0 are fixed by default. After changing texts, refresh().
//
// In ColumnMode stExtGrid the grid edits the current cell itself (GridEdit holds every rule: caret,
// insert/overwrite, numeric input, pending point and sign); in stStringGrid a plain line editor
// opens over the cell (F2, a typed character or a double click) and commits on Enter, a move or
// leaving the grid.
//
// Events for the owner (connect with function pointers, direct connections):
//  - selectCell(col, row): the current cell is about to move; col()/row() still give the cell being
//    left.
//  - setKeyHandler(handler): not a signal; the handler sees every key before the grid's own
//    handling and returns true when it handled the key (the grid then does nothing more with it).
//    Insert has already toggled the insert mode and Enter has completed the decimals of a numeric
//    cell. Tab comes after the grid's step to the next column (with setTabMoves(true)). Moving the
//    cell from the handler with setCurrentCell() is refused while an arrow key moves the caret
//    inside a text.
//  - setEditText(col, row, text): the stored text after an edit; changed(): OnChange.
//  - mousePressed / mouseMoved / mouseReleased: pressed comes before the grid's own handling
//    (current cell still the old one); released after the grid repainted and after column sizing.
//  - drawCell(painter, col, row, rect, selected): after the default painting of each cell, for
//    owner colours. The current cell's edit text is painted after it.
//  - columnResized(col): a column's width changed by the mouse or by typing beyond its width.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "common/qt/fonttextmetrics.h"
#include "grid/qt/textline.h"
#include "grid/cellsource.h"
#include "grid/columnformat.h"
#include "grid/gridedit.h"
#include "grid/gridlayout.h"

class QLineEdit;

class TExtGrid : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit TExtGrid(QWidget* parent = nullptr);
  ~TExtGrid() override;

  // Data and formats.
  void setSource(CellSource* src);
  CellSource* source() const { return src_; }
  void setFormats(ColumnFormats* fmt); // null: the grid's own
  ColumnFormats& formats() { return *fmt_; }
  void rowsChanged();
  int rowCount() const { return layout_.rowCount(); } // rows as of the last rowsChanged()
  // Repaint after the owner changed cell texts (other than the current cell's: UpdateCell()).
  void refresh();
  // Repaints the cells whose texts changed since they were last shown, and the current cell: for an
  // owner whose change touched only texts (a recomputation), not what it draws over the cells.
  void refreshTexts();
  void setColLenList(const QString& s);
  void setColDotList(const QString& s) { fmt_->setColDotList(s); viewport()->update(); }
  void setColNumList(const QString& s) { fmt_->setColNumList(s); viewport()->update(); }
  void setColMinusList(const QString& s) { fmt_->setColMinusList(s); }
  void setColCommaList(const QString& s) { fmt_->setColCommaList(s); }
  void setColShowZero(const QString& s) { fmt_->setColShowZero(s); viewport()->update(); }
  QString ShowNumGrid(int ACol, const QString& S, bool sComma, bool* Err) const
  {
    return fmt_->ShowNumGrid(ACol, S, sComma, Err);
  }
  static QString CommaCut(const QString& s) { return ColumnFormats::CommaCut(s); }
  int ChengeWidthSize(int uCol);
  QString mSetTitleWidht(int ACol, const QString& trg) const { return fmt_->mSetTitleWidht(ACol, trg); }

  // Geometry.
  int colWidth(int c) const { return fmt_->colWidth(c); }
  void setColWidth(int c, int w);
  int DefaultRowHeight() const { return layout_.defaultRowHeight(); }
  void setDefaultRowHeight(int h);
  void setRowHeight(int r, int h); // -1: back to the default
  void setFixed(int fixedCols, int fixedRows);
  int TopRow() const { return layout_.topRow(); }
  void setTopRow(int r);
  int LeftCol() const { return layout_.leftCol(); }
  QRect cellRect(int c, int r) const { return layout_.cellRect(c, r); }
  int visibleRowCount() const { return layout_.visibleRowCount(); }
  int mPerInch() const { return perInch_; }
  void setPerInch(int ppi);

  // The current cell and its editing.
  int col() const { return edit_.col(); }
  int row() const { return edit_.row(); }
  bool setCurrentCell(int c, int r);
  void Clear();
  void UpdateCell();
  void CellHideShow();
  void PasteFromClipboard(const QString& S);
  bool Modified() const { return edit_.Modified(); }
  void setModified(bool on) { edit_.setModified(on); }
  int LeftCount() const { return edit_.LeftCount(); }
  void setLeftCount(int n) { edit_.setLeftCount(n); updateCaret(); }
  const QString& ShowText() const { return edit_.ShowText(); }
  bool CaretTakePos() const { return edit_.CaretTakePos(); }
  void setCaretTakePos(bool on) { edit_.setCaretTakePos(on); }
  bool CellAllSelect() const { return edit_.CellAllSelect(); }
  void setCellAllSelect(bool on) { edit_.setCellAllSelect(on); viewport()->update(); }
  TColumnMode ColumnMode() const { return edit_.ColumnMode(); }
  void setColumnMode(TColumnMode m);
  bool mInsertMode() const { return edit_.mInsertMode(); }
  bool isEditorActive() const; // the standard editor of stStringGrid is open
  void commitEditor();          // takes the standard editor's text into the cell
  GridEdit& edit() { return edit_; }

  // The owner's keys (see above): true when the owner handled the key.
  using KeyHandler = std::function<bool(int key, Qt::KeyboardModifiers mods)>;
  void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

  // Options and looks.
  void setTabMoves(bool on) { edit_.setTabMoves(on); }
  void setColSizing(bool on) { colSizing_ = on; }
  QColor mNormalColor = Qt::white;
  // How the fixed cells are drawn: flat, as the desktop style's table headers, or shaded.
  enum class DrawingStyle { Standard, Themed, Gradient };
  void setDrawingStyle(DrawingStyle st);
  DrawingStyle drawingStyle() const { return drawingStyle_; }
  // Cells highlighted as a range (for example whole rows); an empty rect selects nothing.
  void setSelectionRange(const QRect& cells);
  QRect selectionRange() const { return range_; }
  // Opens or closes the input method for this grid (the owner does it per column).
  void setImeOpen(bool open);
  // An input-method composition in progress is committed into the cell it was typed in (the
  // input method is asked first; without one the composition shown is taken). The grid does it
  // before any mouse press or owner's move; owners call it before commands.
  void commitComposition();
  bool composing() const { return !preedit_.isEmpty(); }

  // Numbers end this far inside their cell's right edge (the base grid's 8 less its indent of 2).
  static constexpr int kNumberRightIndent = kGridNumberRightIndent;

  // Paints the viewport's content; the widget's paint event and off-screen renderings use it.
  void paintTo(QPainter& p, const QRect& clip);
  void paintTo(QPainter& p, const QRegion& clip);

Q_SIGNALS:
  void selectCell(int col, int row);
  void setEditText(int col, int row, const QString& text);
  void changed();
  void insertModeChanged(bool insertMode);
  void mousePressed(int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
  void mouseMoved(int col, int row, Qt::MouseButtons buttons, QPoint pos);
  void mouseReleased(int col, int row, Qt::MouseButton button, QPoint pos);
  void doubleClicked(int col, int row);
  void drawCell(QPainter* painter, int col, int row, const QRect& rect, bool selected);
  void columnResized(int col);

protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void changeEvent(QEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

public:
  QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;

private:
  class EditEvents; // GridEdit's events, forwarded as signals
  friend class EditEvents;
  void columnWidthChanged(int col);
  bool ownerKey(int key, Qt::KeyboardModifiers mods) { return keyHandler_ && keyHandler_(key, mods); }

  void fontChanged();
  void syncLayout();
  void updateFocusLook();
  void updateScrollBars();
  void afterMove();
  void updateCaret();
  QRect caretRect() const;
  void paintCell(QPainter& p, int c, int r, const QRect& rect);
  // The whole viewport is to be painted again, or only the cells changed since the last request
  // and the current cell (the one that was current too).
  void updateAll();
  void updateChanged();
  void paintCurrentCell(QPainter& p, const QRect& rect);
  void paintComposition(QPainter& p, const QRect& rect);
  // Where the composition starts in the current cell, from the cell's left edge.
  int compositionX(int cellWidth) const;
  void openEditor(const QString& initial, bool selectAll);
  void closeEditor();

  std::unique_ptr<EditEvents> events_;
  KeyHandler keyHandler_;
  ColumnFormats ownFormats_;
  ColumnFormats* fmt_ = &ownFormats_;
  FontTextMetrics metrics_;
  TextLines lines_; // the cells' texts measured and shaped in the grid's font
  GridEdit edit_;
  GridLayout layout_;
  CellSource* src_ = nullptr;
  int perInch_ = 96;
  bool colSizing_ = true;
  int sizingCol_ = -1;
  int sizingStartX_ = 0;
  int sizingStartW_ = 0;
  bool dragging_ = false;
  QRect range_;
  QString preedit_;
  int preeditCursor_ = 0;
  bool preeditCursorShown_ = true;
  int imCommits_ = 0; // commits the input method sent, to tell a commit from a dropped composition
  QString lateCommit_; // a composition committed by the grid, until the input method sends it too
  QTimer lateCommitTimer_; // forgets lateCommit_ when no copy came
  QList<QInputMethodEvent::Attribute> preeditFormats_; // TextFormat attributes of the composition
  QPointer<QLineEdit> editor_;
  bool caretHidden_ = false;
  bool inScrollSync_ = false;
  DrawingStyle drawingStyle_ = DrawingStyle::Standard;

  // What the screen was last asked to show: the visible cells' texts for the layout they were
  // asked in, and the current cell. A later change repaints only the cells that differ.
  struct Shown {
    int topRow = -1, leftCol = -1, lastRow = -1, lastCol = -1, fixedRows = -1, fixedCols = -1;
    QSize size;
    QPoint current{-1, -1};
    std::vector<QString> texts; // visible rows × visible columns, fixed ones first
    bool sameLayout(const GridLayout& l, QSize viewport) const;
  };
  Shown shown_;
  // The visible cells in the order of Shown::texts.
  template <class F> void forVisibleCells(F&& f) const;
};
