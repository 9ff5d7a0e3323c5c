#pragma once
// The in-cell editing of TExtGrid without a widget: keys, characters and clicks go in; the stored
// cell text, the caret, the selection and the owner's events come out. The widget paints this state.
#include <QString>
#include <QtCore/qnamespace.h>

#include "grid/cellsource.h"
#include "grid/columnformat.h"

enum TColumnMode { stExtGrid, stStringGrid };

// The owner's events. Every method has a do-nothing default.
class GridEditEvents {
public:
  virtual ~GridEditEvents() = default;
  // The current cell is about to move to (col, row); col()/row() still give the cell being left.
  virtual void selectCell(int col, int row) { (void)col; (void)row; }
  // Raised for each key before the grid's own handling (Tab: after the grid's step). True: the
  // owner handled the key and the grid does nothing more with it.
  virtual bool keyDown(int key, Qt::KeyboardModifiers mods) { (void)key; (void)mods; return false; }
  // The cell's new stored text after an edit.
  virtual void setEditText(int col, int row, const QString& text) { (void)col; (void)row; (void)text; }
  virtual void change() {} // OnChange
  virtual void beep() {}
  virtual void insertModeChanged(bool insertMode) { (void)insertMode; }
  virtual void columnWidthChanged(int col) { (void)col; }
};

class GridEdit {
public:
  enum class Cause { Owner, Key, Mouse };

  GridEdit(ColumnFormats& fmt, const TextMetrics& metrics);

  void setSource(CellSource* src);
  CellSource* source() const { return src_; }
  void setEvents(GridEditEvents* ev) { ev_ = ev ? ev : &noEvents_; }
  ColumnFormats& formats() { return *fmt_; }
  const ColumnFormats& formats() const { return *fmt_; }
  void setFormats(ColumnFormats& fmt) { fmt_ = &fmt; }
  void setMetrics(const TextMetrics& m) { metrics_ = &m; }

  // Layout facts the navigation needs.
  void setFixed(int fixedCols, int fixedRows);
  int fixedCols() const { return fixedCols_; }
  int fixedRows() const { return fixedRows_; }
  void setPageRows(int n) { pageRows_ = n > 1 ? n : 1; }
  void setTabMoves(bool on) { tabMoves_ = on; }
  bool tabMoves() const { return tabMoves_; }

  // Properties.
  TColumnMode ColumnMode() const { return mode_; }
  void setColumnMode(TColumnMode m);
  bool CaretTakePos() const { return caretTakePos_; }
  void setCaretTakePos(bool on) { caretTakePos_ = on; }
  bool CellAllSelect() const { return cellAllSelect_; }
  void setCellAllSelect(bool on);
  int LeftCount() const;
  void setLeftCount(int n);
  int RightCount() const { return static_cast<int>(right_.size()); }
  bool Modified() const { return modified_; }
  void setModified(bool on) { modified_ = on; }
  const QString& ShowText() const { return showText_; }
  bool mInsertMode() const { return insert_; }
  void setInsertMode(bool on);
  bool NumCellType() const { return numeric_; }
  const QString& FCellText() const { return left_; }
  const QString& RightStr() const { return right_; }
  QString mSelectStr() const;
  bool hasSelection() const { return selLen_ > 0; }
  int selStart() const { return selStart_; }
  int selLength() const { return selLen_; }
  int MasterKey() const { return masterKey_; }
  int msx() const { return msx_; }
  bool jpInp() const { return jpInp_; }
  void setComposing(bool on) { jpInp_ = on; }

  // The current cell.
  int col() const { return col_; }
  int row() const { return row_; }
  QString cellText() const;
  // Makes (c, r) current under the entering rules; false when the grid refused the move.
  bool setCurrent(int c, int r, Cause cause = Cause::Owner, int clickX = 0);
  // The first and last column that navigation reaches (hidden columns are skipped).
  int firstCol() const;
  int lastCol() const;

  // Owner operations.
  void Clear();
  void UpdateCell();
  void PasteFromClipboard(const QString& S);

  // A key press with its text. Returns false when the key was not the grid's business (a Tab
  // without Tab movement), so that the widget passes it on.
  bool keyPress(int key, Qt::KeyboardModifiers mods, const QString& text);
  // One typed character (after the key), or text an input method committed.
  void typeChar(QChar ch);
  void inputText(const QString& text);
  // An input method starts composing at the caret: the selected text goes at once (in a number
  // cell the whole number, as a typed digit replaces it), and the cell as it was is kept.
  void startComposing();
  // The composition was committed (its text comes through inputText): the kept cell is dropped.
  void endComposing() { beforeComposing_.kept = false; }
  // The composition was given up: the cell is again as it was before the composition began.
  void abandonComposing();
  // The composition `preedit` stands at the caret of a text cell: the column widens as typing
  // widens it, so that the composition shows whole.
  void fitComposition(const QString& preedit);
  // Maps text entering a cell (typed, committed by an input method) before it is stored; none: as is.
  void setTextFilter(QString (*filter)(const QString&)) { filter_ = filter; }

  // Mouse, with x measured from the left edge of the cell.
  void mouseDown(int c, int r, int xInCell, Qt::MouseButton button);
  void mouseDrag(int xInCell);
  void doubleClick() { dblClick_ = true; }
  bool DblClickFlag() const { return dblClick_; }

  // What the widget paints for the current cell, and where the caret stands from the cell's left.
  QString paintText() const;
  int caretX(int cellWidth) const;
  int selectionStartX() const;
  int selectionEndX() const;

  // Numeric normalisation of a left text (leading zeros, "0." for a lone point).
  static QString NormalizeNumber(const QString& t);
  // Full-width digits, minus and full stop as their half-width forms; other characters unchanged.
  static QChar HalfWidthNumeric(QChar c);
  // A text put into numeric column `col` from outside (the clipboard) under the typing rules:
  // full-width digits, signs and points taken half-width, surrounding blanks and the separators
  // "," and "，" dropped; `stored` gets the cell's display form (ShowNumGrid with separators).
  // Refused: text that is no number, a minus the column does not take, and digits after the point
  // beyond the column's decimals that are not zeros (typing could not make them, and rounding
  // would change the figure).
  enum class TextNumber { Ok, NotNumber, TooManyDecimals };
  static TextNumber NumberFromText(const ColumnFormats& fmt, int col, const QString& text, QString* stored);
  static constexpr int kTextIndent = 6;   // text cells start this far inside the cell
  static constexpr int kNumberIndent = 3; // numbers end this far inside the edited cell

private:
  bool validCell(int c, int r) const;
  void loadCell(Cause cause, int clickX);
  bool visibleCol(int c) const;
  int nextCol(int c, int dir) const;
  void navigate(int c, int r);
  void store(const QString& s);
  void afterEdit(bool changeEvent, const QString& before);
  void typeNumeric(QChar ch);
  void typeText(QChar ch);
  void pointKey();
  void minusKey();
  void enterDecimals();
  void backspace();
  void deleteKey();
  void widen(const QString& fitText);
  void clearSelection() { selStart_ = 0; selLen_ = 0; selAnchor_ = -1; }
  void selectAll();
  void moveCaret(int to, bool extend);
  int caretAtX(const QString& text, int x, int offset) const;
  int digitWidth() const;
  int measure(const QString& s) const { return metrics_->textWidth(s); }
  void beep() { ev_->beep(); }

  ColumnFormats* fmt_;
  const TextMetrics* metrics_;
  CellSource* src_ = nullptr;
  GridEditEvents noEvents_;
  GridEditEvents* ev_ = &noEvents_;

  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int pageRows_ = 10;
  bool tabMoves_ = false;

  TColumnMode mode_ = stExtGrid;
  bool caretTakePos_ = true;
  bool cellAllSelect_ = true;
  bool insert_ = true;
  bool modified_ = false;

  int col_ = 1;
  int row_ = 1;
  bool numeric_ = false;
  QString left_;
  QString right_;
  QString showText_;
  int selStart_ = 0;
  int selLen_ = 0;
  int selAnchor_ = -1;
  int keepLeft_ = 0; // LeftCount kept across moves
  QString cellStr_;
  QString ffCell_;
  int masterKey_ = 0;
  int msx_ = 0;
  bool jpInp_ = false;
  bool dblClick_ = false;
  bool inKey_ = false;
  bool entering_ = false;
  QString (*filter_)(const QString&) = nullptr;
  // The current cell as it was before a composition took its selection away.
  struct BeforeComposing {
    bool kept = false;
    int col = 0, row = 0;
    QString stored, left, right, show;
    int selStart = 0, selLen = 0, selAnchor = -1;
    bool modified = false;
  } beforeComposing_;
};
