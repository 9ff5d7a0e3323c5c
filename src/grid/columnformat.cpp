/*
 * Holds per-column format attributes set from comma-separated lists, derives pixel widths from
 * them, and turns number texts into their display form. The six lists fill the attributes of
 * columns 1 and up. Setting the length list recomputes widths from lengths, using the digit width
 * and right margin that setMetrics took from the font. ShowNumGrid works through showNum, which
 * either keeps the text or makes a new one in a caller's buffer. It uses Amount for up to four
 * decimals and digit-by-digit text rounding above that. The setup functions give the ledger sheet
 * and its totals strip their lists.
 */
#include "grid/columnformat.h"

#include "common/amount.h"
#include "common/textutil.h"

#include <algorithm>
#include <cmath>


// Every column starts 64 pixels wide, and a negative count gives no columns. The lists never touch
// column 0, so the flag set here stays unless setCol or a setter changes it.
ColumnFormats::ColumnFormats(int colCount) : widths_(static_cast<size_t>(colCount < 0 ? 0 : colCount), 64)
{
  cols_[0].numeric = true; // row numbers are drawn right-aligned
}

// Added columns are 64 pixels wide; columns that remain keep their widths.
void ColumnFormats::setColCount(int n) { widths_.resize(static_cast<size_t>(n < 0 ? 0 : n), 64); }

int ColumnFormats::colWidth(int c) const
{
  return (c >= 0 && c < colCount()) ? widths_[static_cast<size_t>(c)] : 0;
}

void ColumnFormats::setColWidth(int c, int w)
{
  if (c >= 0 && c < colCount()) widths_[static_cast<size_t>(c)] = w;
}

ColumnFormats::Col ColumnFormats::col(int c) const
{
  // Attributes exist for 126 columns whatever colCount is; beyond them a default Col is returned,
  // which is plain text with no decimals and hidden zeros.
  if (c < 0 || c >= kMaxFormatCols) return {};
  return cols_[static_cast<size_t>(c)];
}

void ColumnFormats::setCol(int c, const Col& v)
{
  if (c >= 0 && c < kMaxFormatCols) cols_[static_cast<size_t>(c)] = v;
}

void ColumnFormats::setDecimals(int c, int d)
{
  if (c >= 0 && c < kMaxFormatCols) cols_[static_cast<size_t>(c)].decimals = static_cast<std::uint8_t>(d);
}
void ColumnFormats::setNumeric(int c, bool on)
{
  if (c >= 0 && c < kMaxFormatCols) cols_[static_cast<size_t>(c)].numeric = on;
}
void ColumnFormats::setComma(int c, bool on)
{
  if (c >= 0 && c < kMaxFormatCols) cols_[static_cast<size_t>(c)].comma = on;
}
void ColumnFormats::setShowZero(int c, bool on)
{
  if (c >= 0 && c < kMaxFormatCols) cols_[static_cast<size_t>(c)].showZero = on;
}

void ColumnFormats::setColLenList(const QString& s) { parseList(kLen, s); }
void ColumnFormats::setColDotList(const QString& s) { parseList(kDot, s); }
void ColumnFormats::setColNumList(const QString& s) { parseList(kNum, s); }
void ColumnFormats::setColMinusList(const QString& s) { parseList(kMinus, s); }
void ColumnFormats::setColCommaList(const QString& s) { parseList(kComma, s); }
void ColumnFormats::setColShowZero(const QString& s) { parseList(kZero, s); }

void ColumnFormats::setLists(const QString& len, const QString& dot, const QString& num, const QString& minus,
                             const QString& comma, const QString& showZero)
{
  setColLenList(len);
  setColDotList(dot);
  setColNumList(num);
  setColMinusList(minus);
  setColCommaList(comma);
  setColShowZero(showZero);
}

// Entry i of a list sets column i + 1. Reading stops at the first empty entry or after column 125,
// and columns the list does not reach keep their attributes. For example, "10,,5" sets column 1
// only.
void ColumnFormats::parseList(ListKind kind, const QString& s)
{
  if (lists_[kind] == s) return;
  lists_[kind] = s;
  // The added comma ends the last entry, so "8,5" yields both 8 and 5.
  const QString text = s + u',';
  qsizetype pos = 0;
  for (int k = 1; k < kMaxFormatCols; ++k) {
    const qsizetype comma = text.indexOf(u',', pos);
    if (comma < 0) break;
    const QString entry = text.mid(pos, comma - pos);
    pos = comma + 1;
    if (entry.isEmpty()) break;
    Col& c = cols_[static_cast<size_t>(k)];
    switch (kind) {
    case kLen:
    case kDot: {
      bool ok = false;
      int v = entry.toInt(&ok);
      // A text that is no integer gives 0. The value is stored in one byte.
      if (!ok) v = 0;
      const auto b = static_cast<std::uint8_t>(v);
      (kind == kLen ? c.length : c.decimals) = b;
      break;
    }
    // Flags are compared as text and only ever switched on by a list.
    case kNum:
      // This compares text order, not value: "1" or "2" switches the flag on, while "0" and "-1"
      // do not.
      if (entry > QStringLiteral("0")) c.numeric = true;
      break;
    case kComma:
      if (entry > QStringLiteral("0")) c.comma = true;
      break;
    case kMinus:
      // The minus and show-zero flags need exactly "1".
      if (entry == QStringLiteral("1")) c.minus = true;
      break;
    case kZero:
      if (entry == QStringLiteral("1")) c.showZero = true;
      break;
    }
  }
  // Widths follow from the length list alone and use the numeric flags as they stand now. In
  // setLists those are the flags from before the call, because the numeric list is parsed later.
  if (kind == kLen) widthsFromLengths();
}

void ColumnFormats::setMetrics(const TextMetrics* m, int perInch)
{
  metrics_ = m;
  // A non-positive resolution counts as 96. Without metrics, the previous font measures stay.
  perInch_ = perInch > 0 ? perInch : 96;
  if (!metrics_) return;
  // This is the average digit width in ten-thousandths of a pixel: ten digits 75 pixels wide give
  // 75000. The right margin is that width scaled by perInch/96 and truncated, which gives 7 at 96
  // and 15 at 192.
  mFontWidth_ = static_cast<int>(std::lround(metrics_->textWidth(QStringLiteral("1234567890")) / 10.0 * 10000.0));
  rmrg_ = static_cast<int>(perInch_ / 96.0 * (mFontWidth_ / 10000.0));
  spaceWidth_ = metrics_->textWidth(QStringLiteral(" "));
}

int ColumnFormats::measure(const QString& s) const
{
  if (metrics_) return metrics_->textWidth(s);
  // Without metrics, each character counts as the digit width truncated to whole pixels, which is
  // 8 for the default 80000.
  return static_cast<int>(s.size()) * (mFontWidth_ / 10000);
}

int ColumnFormats::digitWidth() const
{
  // The width is rounded half away from zero, so 75000 gives 8.
  const int w = static_cast<int>(std::lround(mFontWidth_ / 10000.0));
  return w > 0 ? w : 1;
}

void ColumnFormats::widthsFromLengths()
{
  for (int c = 1; c < colCount(); ++c) {
    // Columns from 126 on are skipped and keep their widths.
    Col& fc = cols_[static_cast<size_t>(c < kMaxFormatCols ? c : 0)];
    if (c >= kMaxFormatCols) continue;
    if (fc.length > 0) {
      // The width is one digit more than the length, plus 2 pixels and the right margin. With the
      // default 8-pixel digits and margin 8, length 10 gives 11 × 8 + 2 + 8 = 98.
      widths_[static_cast<size_t>(c)] = measure(QString(fc.length + 1, u'0')) + 2 + rmrg_;
    } else {
      // With no length, the current width is read back as a digit count m, and a numeric column
      // gets length m + 1. For example, width 64 at 8 pixels per digit gives m = 8, a new width of
      // 9 × 8 + 10 = 82, and length 9.
      const int cur = widths_[static_cast<size_t>(c)];
      const int m = cur > 0 ? cur / digitWidth() : 0;
      widths_[static_cast<size_t>(c)] = measure(QString(m + 1, u'0')) + 2 + rmrg_;
      if (fc.numeric) fc.length = static_cast<std::uint8_t>(m + 1);
    }
  }
}

// Snaps a column's width to a whole number of digits and returns one less than that count. It
// returns 0 for a column out of range or one whose width is -1. With 8-pixel digits and margin 8,
// width 98 gives (98 − 8) / 8 = 11 digits, a width of 98 again, and a result of 10. A column that
// already has a length gets the digit count as its new length.
int ColumnFormats::ChengeWidthSize(int uCol)
{
  if (uCol < 0 || uCol >= colCount()) return 0;
  const int cur = widths_[static_cast<size_t>(uCol)];
  if (cur == -1) return 0;
  int b = (cur - rmrg_) / digitWidth();
  if (b < 0) b = 0;
  widths_[static_cast<size_t>(uCol)] = measure(QString(b, u'0')) + 2 + rmrg_;
  if (uCol < kMaxFormatCols && cols_[static_cast<size_t>(uCol)].length != 0)
    cols_[static_cast<size_t>(uCol)].length = static_cast<std::uint8_t>(b);
  return b - 1;
}

QString ColumnFormats::mSetTitleWidht(int ACol, const QString& trg) const
{
  // A space width of 0 counts as 1 so that the division below stays defined.
  const int sw = spaceWidth_ > 0 ? spaceWidth_ : 1;
  // Half the free pixels are filled with spaces to centre the title. A 98-pixel column, 40-pixel
  // title and 8-pixel space give (58 / 2) / 8 = 3 spaces. A title as wide as the column or wider
  // is left as it is.
  const int n = ((colWidth(ACol) - measure(trg)) / 2) / sw;
  return n > 0 ? QString(n, u' ') + trg : trg;
}

// Drops leading blanks and every comma, so " 1,234" gives "1234". A text with neither is returned
// as it is.
QString ColumnFormats::CommaCut(const QString& trgstr)
{
  if (trgstr.isEmpty()) return trgstr;
  qsizetype i = 0;
  while (i < trgstr.size() && trgstr.at(i) == u' ') ++i;
  const QStringView rest = QStringView(trgstr).mid(i);
  if (std::find(rest.begin(), rest.end(), u',') == rest.end()) return i == 0 ? trgstr : rest.toString();
  QString s;
  s.reserve(rest.size());
  for (QChar c : rest) {
    if (c != u',') s += c;
  }
  return s;
}

namespace {

// Fixed-decimals text of a plain decimal text, rounded half away from zero, for more decimals than an
// amount value holds. Digits are kept as text so nothing beyond the fourth place is lost.
bool DecimalTextFixed(QStringView s, int decimals, QString* out)
{
  qsizetype i = 0;
  while (i < s.size() && s.at(i) == u' ') ++i;
  bool neg = false;
  if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+')) neg = s.at(i++) == u'-';
  QString ip, fp;
  while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) ip += s.at(i++);
  if (i < s.size() && s.at(i) == u'.') {
    ++i;
    while (i < s.size() && s.at(i).isDigit() && s.at(i).unicode() < 128) fp += s.at(i++);
  }
  while (i < s.size() && s.at(i) == u' ') ++i;
  // Anything other than blanks, one sign, ASCII digits and one point fails, as does a text with no
  // digit such as "." or "1e5".
  if (i != s.size() || (ip.isEmpty() && fp.isEmpty())) return false;
  // Rounding looks only at the first dropped digit and works on the magnitude. For example,
  // -1.234565 at 5 decimals becomes -1.23457.
  const bool up = fp.size() > decimals && fp.at(decimals) >= u'5';
  fp = fp.left(decimals).leftJustified(decimals, u'0');
  QString digits = (ip.isEmpty() ? QStringLiteral("0") : ip) + fp;
  // The carry runs through the joined digits: 9.999995 at 5 decimals gives 999999, then 1000000,
  // shown as 10.00000.
  if (up) {
    qsizetype k = digits.size() - 1;
    while (k >= 0 && digits.at(k) == u'9') digits[k--] = u'0';
    if (k < 0) digits.prepend(u'1');
    else digits[k] = QChar(digits.at(k).unicode() + 1);
  }
  QString whole = digits.left(digits.size() - decimals);
  while (whole.size() > 1 && whole.front() == u'0') whole.remove(0, 1);
  const QString frac = digits.right(decimals);
  // A result of all zeros drops its sign: -0.000004 at 5 decimals gives 0.00000.
  const bool zero = !std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != u'0'; });
  *out = (neg && !zero ? QStringLiteral("-") : QString()) + GroupThousands(whole) + u'.' + frac;
  return true;
}

} // namespace

ColumnFormats::Shown ColumnFormats::showNum(int ACol, QStringView S, bool sComma, bool* Err, Amount::TextBuffer& buf,
                                            QStringView* made) const
{
  if (Err) *Err = false;
  *made = QStringView();
  // One-character texts compared as characters: this runs for every amount of a file read.
  const QChar one = S.size() == 1 ? S.front() : QChar();
  // Made with a null view means the cell shows nothing. That covers empty text, a single blank, a
  // failed number, and a zero in a column that hides zeros.
  if (S.isEmpty() || one == u' ') return Shown::Made;
  if (one == u'-') return Shown::AsIs;
  const Col fc = col(ACol);
  // Only the one-character "0" is caught here; other zero texts are caught after parsing.
  if (!fc.showZero && one == u'0') return Shown::Made;
  // Without sComma, or when the text already holds a comma, nothing is formatted.
  if (!sComma || std::find(S.begin(), S.end(), u',') != S.end()) return Shown::AsIs;
  if (fc.decimals > 4) {
    QString fixed;
    // A text longer than the buffer is no number an amount could hold either.
    if (!DecimalTextFixed(S, fc.decimals, &fixed) || fixed.size() > static_cast<qsizetype>(buf.size())) {
      if (Err) *Err = true;
      return Shown::Made;
    }
    // The made text lives in the caller's buffer, so the view stays valid only while that buffer
    // is kept and not reused.
    for (qsizetype i = 0; i < fixed.size(); ++i) buf[static_cast<size_t>(i)] = fixed.at(i).unicode();
    *made = QStringView(buf.data(), fixed.size());
    return Shown::Made;
  }
  bool isNum = false;
  bool ovf = false;
  const Amount a = Amount::parse(S, &isNum, &ovf);
  if (!isNum) {
    if (Err) *Err = true;
    return Shown::Made;
  }
  if (!fc.showZero && a.isZero()) return Shown::Made; // "000" is shown as "0" is: empty
  // The fixed-decimals text with its integer part grouped, made in one go.
  *made = a.groupedText(fc.decimals, buf);
  return Shown::Made;
}

QString ColumnFormats::ShowNumGrid(int ACol, const QString& S, bool sComma, bool* Err) const
{
  Amount::TextBuffer buf;
  QStringView made;
  // AsIs gives back the caller's own string, and a null made view gives a null string.
  if (showNum(ACol, S, sComma, Err, buf, &made) == Shown::AsIs) return S;
  return made.toString();
}

QString ColumnFormats::ShowNumGrid(int ACol, QStringView S, bool sComma, bool* Err) const
{
  Amount::TextBuffer buf;
  QStringView made;
  if (showNum(ACol, S, sComma, Err, buf, &made) == Shown::AsIs) return S.toString();
  return made.toString();
}

// The result points into `S` or `buf`, so both must outlive its use.
QStringView ColumnFormats::ShowNumGrid(int ACol, QStringView S, bool sComma, bool* Err, Amount::TextBuffer& buf) const
{
  QStringView made;
  if (showNum(ACol, S, sComma, Err, buf, &made) == Shown::AsIs) return S;
  return made;
}

QString ColumnFormats::EditDisplayForm(int c, const QString& t) const
{
  const Col fc = col(c);
  // Non-numeric columns, including every column from 126 on, come back unchanged.
  if (!fc.numeric) return t;
  QString sign;
  QString s = t;
  // Only a leading '-' is split off, and the fraction is never grouped. In a comma column,
  // "-1234567.5" gives "-1,234,567.5".
  if (s.startsWith(u'-')) { sign = QStringLiteral("-"); s.remove(0, 1); }
  const qsizetype dot = s.indexOf(u'.');
  QString ip = dot < 0 ? s : s.left(dot);
  const QString point = dot < 0 ? QString() : QStringLiteral(".");
  const QString frac = dot < 0 ? QString() : s.mid(dot + 1);
  if (fc.comma) {
    // Existing commas are removed before regrouping, so "12,34" becomes "1,234".
    ip.remove(u',');
    ip = GroupThousands(ip);
  }
  return sign + ip + point + frac;
}

void SetupLedgerGridFormats(ColumnFormats& f)
{
  // Entry i of each list sets column i + 1. So column 9 is 8 long with 5 decimals, numeric and
  // grouped, with minus and zeros shown. Columns 10 to 12 have 2 decimals, and columns 8 to 12 are
  // numeric. Column 14 gets only a length, so its flags keep the values they had.
  f.setColCount(15);
  f.setLists(QStringLiteral("10,5,10,10,5,5,32,14,8,14,14,14,3,10"), QStringLiteral("0,0,0,0,0,0,0,0,5,2,2,2,0"),
             QStringLiteral("0,0,0,0,0,0,0,1,1,1,1,1,0"), QStringLiteral("0,0,0,0,0,0,0,1,1,1,1,1,0"),
             QStringLiteral("0,0,0,0,0,0,0,1,1,1,1,1,0"), QStringLiteral("0,0,0,0,0,0,0,0,1,0,0,1,0"));
}

void SetupTotalsStripFormats(ColumnFormats& f)
{
  // This is the same layout for 13 columns, except that column 7 is numeric without comma or
  // minus. Column 13 gets no list entry.
  f.setColCount(13);
  f.setLists(QStringLiteral("10,5,10,10,5,5,32,14,8,14,14,14"), QStringLiteral("0,0,0,0,0,0,0,0,5,2,2,2"),
             QStringLiteral("0,0,0,0,0,0,1,1,1,1,1,1"), QStringLiteral("0,0,0,0,0,0,0,1,1,1,1,1"),
             QStringLiteral("0,0,0,0,0,0,0,1,1,1,1,1"), QStringLiteral("0,0,0,0,0,0,0,0,1,0,0,1"));
}

QString NumberOrOverflowMark(const QString& text, int textWidth, int room)
{
  // A number exactly as wide as the room still fits. With NumberRoom(98, 6) = 91, a 91-pixel
  // number is drawn and a 92-pixel one becomes "###".
  return textWidth <= room ? text : QStringLiteral("###");
}
