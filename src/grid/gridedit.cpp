/*
 * Turns keys, typed characters, input-method events and clicks into edits of the current cell of a
 * CellSource. It keeps the caret as the split of the cell text into left_ and right_, plus a
 * selection given by start, length and anchor. A move to another cell goes through setCurrent,
 * which tells the owner through selectCell and then calls loadCell. loadCell decides whether the
 * column edits as a number or as text and where the caret starts. Edits store the new text and
 * then call afterEdit, which sets Modified and raises change and setEditText by comparing with the
 * text read before the edit.
 */
#include "grid/gridedit.h"

#include "common/amount.h"

#include <algorithm>

namespace {

// Upper bound for LeftCount and for the count that setLeftCount accepts.
constexpr int kMaxLeftCount = 125;
// Length limit that typeNumeric uses for a column whose length is 0.
constexpr int kNoLengthLimit = 35000;

// Width in half-width units: a full-width character counts two.
int HalfWidthUnits(const QString& s)
{
  int n = 0;
  for (QChar c : s) {
    const ushort u = c.unicode();
    // Latin-1 characters and the half-width katakana block U+FF61..U+FF9F count one unit and
    // anything else counts two, so "a" followed by a hiragana letter gives 3.
    n += (u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
  }
  return n;
}

// Only ASCII 0 to 9; full-width digits must pass through HalfWidthNumeric first.
bool IsAsciiDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

} // namespace

GridEdit::GridEdit(ColumnFormats& fmt, const TextMetrics& metrics) : fmt_(&fmt), metrics_(&metrics) {}

void GridEdit::setSource(CellSource* src)
{
  // Resets the current cell to the first non-fixed cell and loads it; with no source, or a source
  // too small for that cell, the editing state is emptied instead.
  src_ = src;
  col_ = fixedCols_;
  row_ = fixedRows_;
  if (src_ && validCell(col_, row_)) loadCell(Cause::Owner, 0);
  else { left_.clear(); right_.clear(); showText_.clear(); clearSelection(); }
}

void GridEdit::setFixed(int fixedCols, int fixedRows)
{
  fixedCols_ = std::max(0, fixedCols);
  fixedRows_ = std::max(0, fixedRows);
  // Only pushes the current cell out of the fixed area; the cell is not reloaded here.
  col_ = std::max(col_, fixedCols_);
  row_ = std::max(row_, fixedRows_);
}

bool GridEdit::validCell(int c, int r) const
{
  // A cell is editable only when a source is set and the cell lies past the fixed columns and rows
  // and inside the source's counts.
  return src_ && c >= fixedCols_ && r >= fixedRows_ && c < src_->colCount() && r < src_->rowCount();
}

QString GridEdit::cellText() const { return src_ ? src_->text(col_, row_) : QString(); }

void GridEdit::setColumnMode(TColumnMode m)
{
  // The mode decides numeric_ (only stExtGrid treats numeric columns as numbers), so the cell is
  // reloaded.
  mode_ = m;
  if (validCell(col_, row_)) loadCell(Cause::Owner, 0);
}

void GridEdit::setCellAllSelect(bool on)
{
  cellAllSelect_ = on;
  if (on) selectAll();
  else clearSelection();
}

// The caret position as the count of characters to its left, capped at kMaxLeftCount.
int GridEdit::LeftCount() const { return std::min(static_cast<int>(left_.size()), kMaxLeftCount); }

void GridEdit::setLeftCount(int n)
{
  n = std::clamp(n, 0, kMaxLeftCount);
  keepLeft_ = n;
  // Number cells keep the caret at the end, so only keepLeft_ is recorded for them; a text is
  // re-split, e.g. "abcdef" with n 2 gives left "ab" and right "cdef", and an n past the end puts
  // the caret at the end.
  if (numeric_ || !validCell(col_, row_)) return;
  clearSelection();
  const QString t = left_ + right_;
  left_ = t.left(n);
  right_ = t.mid(left_.size());
}

void GridEdit::setInsertMode(bool on)
{
  insert_ = on;
  ev_->insertModeChanged(insert_);
}

QString GridEdit::mSelectStr() const { return (left_ + right_).mid(selStart_, selLen_); }

void GridEdit::selectAll()
{
  // In a number cell the selection spans the stored cell text; in a text cell it indexes the
  // joined text left_ + right_.
  const QString t = numeric_ ? cellText() : left_ + right_;
  selStart_ = 0;
  selLen_ = static_cast<int>(t.size());
  selAnchor_ = -1;
}

// A column is reachable when it has a positive width or lies past the formats' column count.
bool GridEdit::visibleCol(int c) const { return fmt_->colWidth(c) > 0 || c >= fmt_->colCount(); }

int GridEdit::firstCol() const
{
  if (!src_) return fixedCols_;
  for (int c = fixedCols_; c < src_->colCount(); ++c)
    if (visibleCol(c)) return c;
  return fixedCols_;
}

int GridEdit::lastCol() const
{
  if (!src_) return fixedCols_;
  for (int c = src_->colCount() - 1; c >= fixedCols_; --c)
    if (visibleCol(c)) return c;
  return fixedCols_;
}

// The next visible column in direction dir, or c itself when there is none.
int GridEdit::nextCol(int c, int dir) const
{
  // Walks in steps of dir between the fixed columns and the source's column count; it never wraps
  // to another row, which keyPress does for Tab.
  if (!src_) return c;
  for (int k = c + dir; k >= fixedCols_ && k < src_->colCount(); k += dir)
    if (visibleCol(k)) return k;
  return c;
}

bool GridEdit::setCurrent(int c, int r, Cause cause, int clickX)
{
  // Refuses invalid cells and re-entry: an owner that calls setCurrent from its selectCell handler
  // gets false while entering_ is set.
  if (!validCell(c, r) || entering_) return false;
  // An arrow key inside a text moves the caret, not the cell, whoever asks for the move.
  if (mode_ == stExtGrid && inKey_ && !numeric_ && validCell(col_, row_) &&
      ((masterKey_ == Qt::Key_Right && !right_.isEmpty()) || (masterKey_ == Qt::Key_Left && !left_.isEmpty())))
    return false;
  // Records the caret count of the cell being left, so that loadCell can put the caret at the same
  // count in the new cell when CaretTakePos is on.
  keepLeft_ = LeftCount();
  entering_ = true;
  // The owner is told before col_ and row_ change, so it still sees the old cell; selectCell
  // returns nothing and cannot stop the move.
  ev_->selectCell(c, r);
  entering_ = false;
  col_ = c;
  row_ = r;
  loadCell(cause, clickX);
  return true;
}

void GridEdit::loadCell(Cause cause, int clickX)
{
  beforeComposing_.kept = false; // a composition given up later has nothing to restore here
  const QString t = cellText();
  // Numbers only in stExtGrid mode and only in columns that the formats mark as numeric.
  numeric_ = mode_ == stExtGrid && fmt_->col(col_).numeric;
  clearSelection();
  if (numeric_) {
    // A number cell edits the stored figure without separators, with the caret at the end and the
    // whole number selected, so the first digit typed replaces it.
    left_ = ColumnFormats::CommaCut(t);
    right_.clear();
    showText_ = fmt_->EditDisplayForm(col_, left_);
    selectAll();
  } else {
    // The caret goes to the end unless CaretTakePos is set: then a click places it under the
    // click's x, and any other cause places it at the kept count cut to the text length, e.g.
    // keepLeft_ 4 on "ab" gives 2.
    int k = static_cast<int>(t.size());
    if (t.isEmpty()) k = 0;
    else if (caretTakePos_) k = cause == Cause::Mouse ? caretAtX(t, clickX, digitWidth()) : std::min(keepLeft_, k);
    left_ = t.left(k);
    right_ = t.mid(k);
    showText_ = left_;
    // Selects the whole cell only when the caret ended at the end of a non-empty text.
    if (cellAllSelect_ && right_.isEmpty() && !t.isEmpty()) selectAll();
  }
  // The text at load time; afterEdit compares against it to set Modified.
  cellStr_ = t;
}

void GridEdit::UpdateCell()
{
  if (!validCell(col_, row_)) return;
  // Reloads after the owner changed the text, keeping the caret count.
  keepLeft_ = LeftCount();
  loadCell(Cause::Owner, 0);
}

void GridEdit::Clear()
{
  // Empties the editing state and the stored text and resets Modified, raising no events; edits
  // that call this report through their own afterEdit.
  left_.clear();
  right_.clear();
  showText_.clear();
  clearSelection();
  if (validCell(col_, row_)) src_->setText(col_, row_, QString());
  modified_ = false;
}

void GridEdit::PasteFromClipboard(const QString& S)
{
  // Only left_ and the shown text change; nothing is stored and right_ stays as it was.
  left_ = S;
  showText_ = numeric_ ? fmt_->EditDisplayForm(col_, left_) : left_;
}

void GridEdit::store(const QString& s)
{
  if (validCell(col_, row_)) src_->setText(col_, row_, s);
}

// Modified, OnChange and set-edit-text after an edit. set-edit-text follows every change of the
// stored text, so that the owner never misses one.
void GridEdit::afterEdit(bool changeEvent, const QString& before)
{
  const QString now = cellText();
  // Modified turns true once the stored text differs from the text at load; it is never reset
  // here.
  if (now != cellStr_) modified_ = true;
  if (changeEvent) ev_->change();
  if (now != before) ev_->setEditText(col_, row_, now);
}

// At least 1, so the division in typeText never divides by zero.
int GridEdit::digitWidth() const { return std::max(1, fmt_->mFontWidth() / 10000); }

void GridEdit::widen(const QString& fitText)
{
  // The needed width is the measured text plus 2, one digit width and the formats' right margin;
  // the column only grows, and the owner is told the new width.
  const int w = measure(fitText) + 2 + digitWidth() + fmt_->RMRG();
  if (w > fmt_->colWidth(col_)) {
    fmt_->setColWidth(col_, w);
    ev_->columnWidthChanged(col_);
  }
}

QString GridEdit::NormalizeNumber(const QString& text)
{
  // Strips leading zeros after an optional minus: "-007" gives "-7", "000" gives "0", and both
  // "00.5" and ".5" give "0.5"; an empty text or a lone "-" stays as it is.
  QString t = text;
  const bool neg = t.startsWith(u'-');
  if (neg) t.remove(0, 1);
  qsizetype zeros = 0;
  while (zeros < t.size() && t.at(zeros) == u'0') ++zeros;
  t.remove(0, zeros);
  if (t.isEmpty() && zeros > 0) t = QStringLiteral("0");
  else if (t.startsWith(u'.')) t.prepend(u'0');
  if (neg) t.prepend(u'-');
  return t;
}

QChar GridEdit::HalfWidthNumeric(QChar c)
{
  const ushort u = c.unicode();
  if (u >= 0xFF10 && u <= 0xFF19) return QChar(u'0' + (u - 0xFF10));
  // The full-width hyphen-minus and the Unicode minus sign both become an ASCII minus.
  if (u == 0xFF0D || u == 0x2212) return QChar(u'-');
  if (u == 0xFF0E) return QChar(u'.');
  return c;
}

GridEdit::TextNumber GridEdit::NumberFromText(const ColumnFormats& fmt, int col, const QString& text,
                                               QString* stored)
{
  QString t;
  t.reserve(text.size());
  // Commas, ASCII or full-width, are dropped wherever they stand, so "1,2,3" reads as 123.
  for (QChar c : text) {
    c = HalfWidthNumeric(c);
    if (c == u',' || c == QChar(0xFF0C)) continue;
    t.append(c);
  }
  t = t.trimmed(); // full-width blanks too
  // stored is cleared first, so an empty text is Ok with an empty result.
  stored->clear();
  if (t.isEmpty()) return TextNumber::Ok;
  // What keys could make: an optional minus, digits and at most one point, at least one digit.
  qsizetype i = 0;
  if (t.at(0) == u'-') {
    if (!fmt.col(col).minus) return TextNumber::NotNumber;
    i = 1;
  }
  bool digit = false;
  qsizetype point = -1;
  // A second point, a minus after the first place, or any other character makes the text no
  // number.
  for (; i < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c >= u'0' && c <= u'9') digit = true;
    else if (c == u'.' && point < 0) point = i;
    else return TextNumber::NotNumber;
  }
  // A lone "-" or "." has no digit and is refused.
  if (!digit) return TextNumber::NotNumber;
  if (point >= 0) {
    // Digits after the point beyond the column's decimals must all be zeros: with 2 decimals
    // "1.250" passes and "1.255" gives TooManyDecimals.
    const qsizetype keep = point + 1 + fmt.col(col).decimals;
    for (qsizetype k = keep; k < t.size(); ++k)
      if (t.at(k) != u'0') return TextNumber::TooManyDecimals;
  }
  bool overflow = false;
  // Called only for its overflow flag; the parsed value is discarded.
  Amount::parse(t, nullptr, &overflow);
  if (overflow) return TextNumber::NotNumber;
  bool err = false;
  // The stored form uses the column's own comma setting; a formatting error also refuses the text.
  const QString shown = fmt.ShowNumGrid(col, t, fmt.col(col).comma, &err);
  if (err) return TextNumber::NotNumber;
  *stored = shown;
  return TextNumber::Ok;
}

void GridEdit::typeChar(QChar ch)
{
  // Typing edits only in stExtGrid mode.
  if (mode_ != stExtGrid || !validCell(col_, row_)) return;
  const ushort u = ch.unicode();
  if (u < 0x20 || u == 0x7F) return; // Enter, Tab, Esc, Backspace and Ctrl+letters are keys
  // Number cells take full-width digits, signs and points as half-width before the digit, point
  // and minus rules apply.
  if (numeric_) typeNumeric(HalfWidthNumeric(ch));
  else typeText(ch);
}

void GridEdit::inputText(const QString& text)
{
  // The filter sees the whole text before it is split into characters, so it may map, drop or add
  // characters.
  const QString t = filter_ ? filter_(text) : text;
  for (QChar c : t) typeChar(c);
}

void GridEdit::startComposing()
{
  if (mode_ != stExtGrid || !validCell(col_, row_)) return;
  const QString before = cellText();
  // The snapshot is taken even without a selection, so abandonComposing can restore the cell the
  // composition started in.
  beforeComposing_ = {true, col_, row_, before, left_, right_, showText_, selStart_, selLen_, selAnchor_, modified_};
  if (!hasSelection()) return;
  if (numeric_) {
    Clear();
  } else {
    // Only the selection makes room for the composition; the text around it stays.
    const QString whole = left_ + right_;
    left_ = whole.left(selStart_);
    right_ = whole.mid(selStart_ + selLen_);
    showText_ = left_;
    clearSelection();
    store(left_ + right_);
  }
  // Reached only when a selection was removed, so change and setEditText report that removal.
  afterEdit(true, before);
}

void GridEdit::abandonComposing()
{
  const BeforeComposing b = beforeComposing_;
  // Cleared first, so a second call does nothing.
  beforeComposing_.kept = false;
  // Restores only when the snapshot belongs to the cell that is still current.
  if (!b.kept || b.col != col_ || b.row != row_ || !validCell(col_, row_)) return;
  const QString before = cellText();
  left_ = b.left;
  right_ = b.right;
  showText_ = b.show;
  selStart_ = b.selStart;
  selLen_ = b.selLen;
  selAnchor_ = b.selAnchor;
  store(b.stored);
  // change is raised only when the restore actually changed the stored text.
  afterEdit(before != b.stored, before);
  // Set back after afterEdit, which may have set it true, so a composition given up leaves
  // Modified as it was.
  modified_ = b.modified;
}

void GridEdit::fitComposition(const QString& preedit)
{
  if (mode_ != stExtGrid || numeric_ || !validCell(col_, row_) || preedit.isEmpty()) return;
  const QString shown = left_ + preedit;
  // Widens when the indent, the text left of the caret, the preedit and one more pixel pass the
  // column width; text right of the caret is not counted.
  if (kTextIndent + measure(shown) + 1 > fmt_->colWidth(col_)) widen(shown);
}

void GridEdit::typeNumeric(QChar ch)
{
  if (ch == u'.') { pointKey(); return; }
  if (ch == u'-') { minusKey(); return; }
  if (!IsAsciiDigit(ch)) { beep(); return; }
  const QString before = cellText();
  // Any selection clears the whole cell first, so the digit starts a new number.
  if (hasSelection()) Clear();
  const ColumnFormats::Col fc = fmt_->col(col_);
  const int r = fc.length == 0 ? kNoLengthLimit : fc.length;
  const bool point = left_.contains(u'.');
  // s counts the characters shown so far: with a point, the shown text without separators plus
  // one; without a point, the shown text as it is. f counts the digits after the point.
  int s = 0;
  int f = 0;
  if (point) {
    s = static_cast<int>(QString(showText_).remove(u',').size()) + 1;
    f = static_cast<int>(left_.size() - left_.indexOf(u'.') - 1);
  } else {
    s = static_cast<int>(showText_.size());
  }
  // A leading minus does not count toward the length.
  if (left_.startsWith(u'-')) --s;
  if (fc.decimals > 0) {
    // With decimals the digit is refused at the limit, e.g. with 2 decimals "3.14" refuses another
    // digit because f is already 2, and without a point typing stops once s reaches the length.
    if (point ? !(s <= r && f < fc.decimals) : !(s < r)) { beep(); return; }
  } else if (s >= r) {
    // A whole-number column never refuses: at the length limit the column widens to the new
    // display form.
    widen(fmt_->EditDisplayForm(col_, left_ + ch));
  }
  // Leading zeros go, so typing 0 and then 5 leaves "5".
  left_ = NormalizeNumber(left_ + ch);
  showText_ = fmt_->EditDisplayForm(col_, left_);
  // The stored form has the comma flag off.
  store(fmt_->ShowNumGrid(col_, showText_, false, nullptr));
  afterEdit(true, before);
}

void GridEdit::typeText(QChar ch)
{
  const QString before = cellText();
  if (hasSelection()) Clear();
  const QString whole = left_ + right_;
  const int s = HalfWidthUnits(whole);
  // r is s plus the number of digit widths left between the text before the caret and the column
  // edge, so s >= r, and the column widens, exactly when less than one digit width of room
  // remains.
  const int r = s + (fmt_->colWidth(col_) - measure(left_)) / digitWidth();
  if (s >= r) widen(left_ + ch);
  left_ += ch;
  // Overwrite mode replaces the character right of the caret; insert mode pushes it right.
  if (!insert_ && !right_.isEmpty()) right_.remove(0, 1);
  showText_ = left_;
  store(left_ + right_);
  afterEdit(true, before);
}

void GridEdit::pointKey()
{
  // Columns without decimals refuse the point.
  if (fmt_->col(col_).decimals == 0) { beep(); return; }
  const QString before = cellText();
  if (hasSelection()) Clear();
  // A second point beeps; afterEdit still runs with change off, so an edit done by the Clear above
  // reaches setEditText.
  if (left_.contains(u'.')) { beep(); afterEdit(false, before); return; }
  // A lone point becomes "0."; nothing is stored here, so the stored text changes with the next
  // digit.
  left_ = NormalizeNumber(left_ + u'.');
  showText_ = fmt_->EditDisplayForm(col_, left_);
  afterEdit(true, before);
}

void GridEdit::minusKey()
{
  const ColumnFormats::Col fc = fmt_->col(col_);
  if (!fc.minus) { beep(); return; }
  const QString before = cellText();
  if (hasSelection()) Clear();
  // Toggles the sign: "-12" becomes "12" and back.
  if (left_.startsWith(u'-')) left_.remove(0, 1);
  else left_.prepend(u'-');
  showText_ = fmt_->EditDisplayForm(col_, left_);
  // A whole-number column stores the sign at once: what is shown is what is kept.
  if (fc.decimals == 0) store(fmt_->ShowNumGrid(col_, showText_, false, nullptr));
  afterEdit(true, before);
}

void GridEdit::enterDecimals()
{
  const int d = fmt_->col(col_).decimals;
  // Does nothing in whole-number columns or on an empty number.
  if (d == 0 || left_.isEmpty()) return;
  const QString before = cellText();
  // For 1 or 2 decimals the missing decimal zeros are filled: with 2, "5" and "5." give "5.00" and
  // "5.1" gives "5.10"; other decimal counts keep left_ as typed.
  if (d == 1 || d == 2) {
    const qsizetype p = left_.indexOf(u'.');
    if (p < 0) left_ += d == 1 ? QStringLiteral(".0") : QStringLiteral(".00");
    else if (p == left_.size() - 1) left_ += d == 1 ? QStringLiteral("0") : QStringLiteral("00");
    else if (d == 2 && left_.size() - p - 1 == 1) left_ += u'0';
    left_ = NormalizeNumber(left_);
  }
  showText_ = fmt_->EditDisplayForm(col_, left_);
  clearSelection();
  store(fmt_->ShowNumGrid(col_, showText_, false, nullptr));
  // Reports only through setEditText, and only when the figure changed; change is not raised.
  afterEdit(false, before);
}

void GridEdit::backspace()
{
  const QString before = cellText();
  if (numeric_) {
    clearSelection();
    // Number cells work from the stored text without separators: the last character goes, and a
    // point left at the end goes with it, so "1.5" becomes "1".
    QString t = ColumnFormats::CommaCut(before);
    t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    left_ = t;
    showText_ = fmt_->EditDisplayForm(col_, left_);
    store(fmt_->ShowNumGrid(col_, showText_, false, nullptr));
    afterEdit(true, before);
    return;
  }
  // Text cells drop the selection without deleting it, then remove the character left of the caret
  // without raising change; at the start of the text nothing happens.
  clearSelection();
  if (left_.isEmpty()) return;
  left_.chop(1);
  showText_ = left_;
  store(left_ + right_);
  afterEdit(false, before);
}

void GridEdit::deleteKey()
{
  const QString before = cellText();
  if (numeric_) {
    // Delete acts as backspace in number cells and marks the cell modified even when nothing was
    // removed.
    backspace();
    modified_ = true;
    return;
  }
  if (hasSelection()) {
    const QString sel = mSelectStr();
    const QString whole = left_ + right_;
    // Every occurrence goes; the caret lands where the selection began, less what went before it.
    QString out;
    // E.g. "abcab" with the second "ab" selected: both "ab" go, leaving "c" with the caret at 1.
    int caret = -1;
    for (qsizetype i = 0; i < whole.size();) {
      if (caret < 0 && i >= selStart_) caret = static_cast<int>(out.size());
      if (whole.mid(i, sel.size()) == sel) i += sel.size();
      else out += whole.at(i++);
    }
    // When the loop never reached selStart_, the caret goes to the end.
    if (caret < 0) caret = static_cast<int>(out.size());
    clearSelection();
    left_ = out.left(caret);
    right_ = out.mid(caret);
  } else {
    // Without a selection the character right of the caret goes; at the end of the text nothing
    // happens and no event fires.
    if (right_.isEmpty()) return;
    right_.remove(0, 1);
  }
  showText_ = left_;
  store(left_ + right_);
  modified_ = true;
  afterEdit(true, before);
}

void GridEdit::moveCaret(int to, bool extend)
{
  const QString whole = left_ + right_;
  to = std::clamp(to, 0, static_cast<int>(whole.size()));
  const int from = static_cast<int>(left_.size());
  if (extend) {
    // A new extension anchors at the caret or, with a selection already there, at the selection
    // end the caret is not on.
    if (selAnchor_ < 0) selAnchor_ = selLen_ > 0 ? (selStart_ == from ? selStart_ + selLen_ : selStart_) : from;
    selStart_ = std::min(selAnchor_, to);
    // E.g. anchor 2 and a move to 5 give start 2 and length 3; a move to 0 gives start 0 and
    // length 2.
    selLen_ = std::abs(selAnchor_ - to);
  } else {
    clearSelection();
  }
  left_ = whole.left(to);
  right_ = whole.mid(to);
  showText_ = left_;
}

void GridEdit::navigate(int c, int r)
{
  if (!src_) return;
  // Clamped into the non-fixed area, so Up from the first row lands on the current cell and no
  // setCurrent happens.
  c = std::clamp(c, fixedCols_, std::max(fixedCols_, src_->colCount() - 1));
  r = std::clamp(r, fixedRows_, std::max(fixedRows_, src_->rowCount() - 1));
  if (c != col_ || r != row_) setCurrent(c, r, Cause::Key);
}

bool GridEdit::keyPress(int key, Qt::KeyboardModifiers mods, const QString& text)
{
  if (!src_) return false;
  const bool shift = mods & Qt::ShiftModifier;
  const bool ctrl = mods & Qt::ControlModifier;
  const bool ext = mode_ == stExtGrid;
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    // Without Tab movement the grid returns false and leaves Tab to the widget.
    if (!tabMoves_) return false;
    masterKey_ = key;
    msx_ = 0;
    inKey_ = true;
    const bool back = key == Qt::Key_Backtab || shift;
    int c = nextCol(col_, back ? -1 : 1);
    int r = row_;
    // Forward Tab in the last row's last column finds no wrap, and navigate then does nothing.
    if (c == col_) { // wrap to the next or previous row
      if (!back && row_ + 1 < src_->rowCount()) { c = firstCol(); r = row_ + 1; }
      else if (back && row_ - 1 >= fixedRows_) { c = lastCol(); r = row_ - 1; }
    }
    navigate(c, r);
    ev_->keyDown(key, mods); // the owner sees Tab after the grid's step
    inKey_ = false;
    return true;
  }

  // masterKey_ and inKey_ mark the key being handled; setCurrent reads them to keep arrow keys
  // inside a text.
  masterKey_ = key;
  msx_ = 0;
  inKey_ = true;
  // Handled before the owner sees the key, so that the owner sees the result.
  if (key == Qt::Key_Insert && !shift && !ctrl) setInsertMode(!insert_);
  if (ext && numeric_ && (key == Qt::Key_Return || key == Qt::Key_Enter) && !shift) enterDecimals();

  // A key the owner handled, or one after which the source or the cell is gone, ends here with
  // true.
  if (ev_->keyDown(key, mods) || !src_ || !validCell(col_, row_)) { inKey_ = false; return true; }

  const int lastRow = src_->rowCount() - 1;
  switch (key) {
  case Qt::Key_Left:
    // In a text cell Left moves the caret one character, extending the selection with Shift, and
    // leaves the cell only from the start of the text without Shift; Shift+Left in a number cell
    // does nothing.
    if (ext && !numeric_ && shift) moveCaret(static_cast<int>(left_.size()) - 1, true);
    else if (ext && !numeric_ && !left_.isEmpty()) moveCaret(static_cast<int>(left_.size()) - 1, false);
    else if (!(ext && numeric_ && shift)) navigate(nextCol(col_, -1), row_);
    break;
  case Qt::Key_Right:
    if (ext && !numeric_ && shift) moveCaret(static_cast<int>(left_.size()) + 1, true);
    else if (ext && !numeric_ && !right_.isEmpty()) moveCaret(static_cast<int>(left_.size()) + 1, false);
    else if (!(ext && numeric_ && shift)) navigate(nextCol(col_, 1), row_);
    break;
  case Qt::Key_Up: navigate(col_, row_ - 1); break;
  case Qt::Key_Down: navigate(col_, row_ + 1); break;
  // Moves by pageRows_ rows, clamped by navigate.
  case Qt::Key_PageUp: navigate(col_, row_ - pageRows_); clearSelection(); break;
  case Qt::Key_PageDown: navigate(col_, row_ + pageRows_); clearSelection(); break;
  // Home goes to the first reachable column, and Ctrl+Home also to the first non-fixed row; End
  // does likewise toward the last.
  case Qt::Key_Home: navigate(firstCol(), ctrl ? fixedRows_ : row_); clearSelection(); break;
  case Qt::Key_End: navigate(lastCol(), ctrl ? lastRow : row_); clearSelection(); break;
  case Qt::Key_Backspace:
    if (ext) backspace();
    break;
  case Qt::Key_Delete:
    if (ext) deleteKey();
    break;
  case Qt::Key_Space:
    // Ctrl+Space switches the input method, Alt+Space opens the window menu: neither is a blank.
    if (ctrl || (mods & Qt::AltModifier)) break;
    // Number cells refuse a blank.
    if (ext && numeric_) beep();
    else if (ext) typeChar(u' ');
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Escape:
  // These keys produce no text here.
  case Qt::Key_Insert:
    break;
  default:
    if (ext && !ctrl && !(mods & Qt::AltModifier)) inputText(text); // Ctrl and Alt keys are commands
    break;
  }
  inKey_ = false;
  return true;
}

int GridEdit::caretAtX(const QString& text, int x, int offset) const
{
  // Returns the first count k whose left part reaches x less offset: if the left parts measure 0,
  // 8 and 16, x 20 with offset 6 gives 2.
  for (int k = 0; k <= text.size(); ++k)
    if (measure(text.left(k)) >= x - offset) return k;
  return static_cast<int>(text.size());
}

void GridEdit::mouseDown(int c, int r, int xInCell, Qt::MouseButton button)
{
  // masterKey_ 0 marks that no key drives this move.
  masterKey_ = 0;
  msx_ = xInCell;
  dblClick_ = false;
  // Right clicks and clicks outside editable cells change only msx_ and the double-click flag.
  if (button == Qt::RightButton || !validCell(c, r)) return;
  if (c != col_ || r != row_) {
    // A click on another cell goes through setCurrent, which puts the caret under the click when
    // CaretTakePos is on; a refused move ends here.
    if (!setCurrent(c, r, Cause::Mouse, xInCell)) return;
  } else if (mode_ == stExtGrid && !numeric_) {
    const QString t = cellText();
    // A click in the current text cell moves the caret under the click, offset by one digit width
    // as in loadCell.
    const int k = caretAtX(t, xInCell, digitWidth());
    left_ = t.left(k);
    right_ = t.mid(k);
    showText_ = left_;
  }
  if (mode_ != stExtGrid) return;
  if (numeric_) {
    // Number cells edit the whole figure with the caret at the end, wherever the click fell.
    left_ = ColumnFormats::CommaCut(cellText());
    right_.clear();
    showText_ = fmt_->EditDisplayForm(col_, left_);
  }
  const QString t = cellText();
  clearSelection();
  // ffCell_ holds the text at the previous click; with CellAllSelect a click selects all only when
  // the text differs from it, so a second click on the same text leaves nothing selected.
  if (cellAllSelect_ && t != ffCell_) selectAll();
  ffCell_ = t;
}

void GridEdit::mouseDrag(int xInCell)
{
  if (mode_ != stExtGrid || numeric_ || !validCell(col_, row_)) return;
  const QString whole = left_ + right_;
  // The anchor is fixed on the first drag: at the selection start, or at the caret when nothing is
  // selected.
  if (selAnchor_ < 0) selAnchor_ = selLen_ > 0 ? selStart_ : static_cast<int>(left_.size());
  // Drag positions are offset by kTextIndent, not by the digit width that mouseDown uses.
  const int k = caretAtX(whole, xInCell, kTextIndent);
  moveCaret(k, true);
}

QString GridEdit::paintText() const
{
  if (numeric_) {
    const bool storedEmpty = cellText().isEmpty();
    // Number cells paint the display form, but nothing while the stored text is empty, unless that
    // form is a lone minus.
    return storedEmpty && showText_ != QStringLiteral("-") ? QString() : showText_;
  }
  return left_ + right_;
}

int GridEdit::caretX(int cellWidth) const
{
  // Numbers are right-aligned, so the caret stands kNumberIndent in from the right edge; a text
  // caret follows the text before it and is kept inside the cell.
  if (numeric_) return std::max(0, cellWidth - kNumberIndent);
  return std::min(kTextIndent + measure(left_), std::max(0, cellWidth - 1));
}

int GridEdit::selectionStartX() const
{
  // Number cells report 0 for both ends of the selection.
  if (numeric_) return 0;
  return kTextIndent + measure((left_ + right_).left(selStart_));
}

int GridEdit::selectionEndX() const
{
  if (numeric_) return 0;
  return kTextIndent + measure((left_ + right_).left(selStart_ + selLen_));
}
