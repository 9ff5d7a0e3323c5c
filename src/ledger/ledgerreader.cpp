#include "ledger/ledgerreader.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>
#include <array>

#include "common/codec.h"
#include "common/host.h"
#include "common/textutil.h"
#include "settings/systemfiles.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile_messages.h"
#include "ledger/lineformat.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"
#include "settings/ledgertypes.h"

namespace M = LedgerFileMsg;

namespace {

const QString kSampleYear = QStringLiteral("令和１(年締用).csv");
const QString kSampleMonth = QStringLiteral("令和１(月締用).csv");

bool IsNumberText(const QString& t, double* v)
{
  bool ok = false;
  const double d = t.trimmed().toDouble(&ok);
  if (ok && v) *v = d;
  return ok;
}

void Tell(const SystemFiles& sys, const QString& text, int kind = mkInfo) { sys.host.ShowMsg(text, kind, mbOK, mdOk); }

// A first line that holds a date or an amount where the header has titles.
bool LooksLikeDataRow(const LedgerRow& cells)
{
  const QString& d = cells[colDate];
  const bool dateLike = !d.isEmpty() && std::all_of(d.begin(), d.end(), [](QChar ch) {
    return ch == u'.' || ch == u'/' || (ch >= u'0' && ch <= u'9');
  });
  if (dateLike) return true;
  for (int c = colIncome; c <= colBalance; ++c) {
    const QString& a = cells[static_cast<size_t>(c)];
    if (!a.trimmed().isEmpty() && Amount::tryParse(ColumnFormats::CommaCut(a))) return true;
  }
  return false;
}

// Digits after the point other than trailing zeros: the decimals a column needs to show the figure.
int SignificantDecimals(QStringView t)
{
  const qsizetype dot = t.indexOf(u'.');
  if (dot < 0) return 0;
  qsizetype end = t.size();
  while (end > dot + 1 && (t.at(end - 1) == u'0' || t.at(end - 1) == u' ')) --end;
  return static_cast<int>(end - dot - 1);
}

// The marks the program writes, and an entry row's empty or blank one.
bool IsKnownMark(const QString& m)
{
  if (m.isEmpty() || m == Mark::Blank) return true;
  for (const QString* k : {&Mark::NKR, &Mark::TKR, &Mark::HKR, &Mark::NKRX, &Mark::TKRX, &Mark::HKRX, &Mark::SK,
                           &Mark::KSK, &Mark::TGK, &Mark::TRK, &Mark::NGK, &Mark::Yozumi, &Mark::Harazumi})
    if (m == *k) return true;
  return false;
}

// A Western-year sign as the program makes it: the eight digits of a day that exists.
bool IsControlChar(QChar ch) { return ch.unicode() < 0x20 || ch.unicode() == 0x7F; }

// Whether any line holds a control character (line ends aside): most files hold none, and
// their lines need not be looked at one by one.
bool AnyControlChar(QStringView text)
{
  return std::any_of(text.begin(), text.end(),
                     [](QChar ch) { return IsControlChar(ch) && ch != u'\r' && ch != u'\n'; });
}

// Room for a whole number's grouped text: sign, 14 digits, their commas, point and four decimals.
struct GroupedDigits {
  std::array<char16_t, 32> buf;
  qsizetype size = 0;
  QStringView view() const { return QStringView(buf.data(), size); }
};

// "-1234567" as "-1,234,567" (with `decimals` zeros after a point): what Amount::parse and
// groupedText make of [-]digits without a leading zero, at most 14 of them. False for any other text.
bool GroupedWholeNumber(QStringView t, int decimals, GroupedDigits& out)
{
  const bool neg = !t.isEmpty() && t.front() == u'-';
  const QStringView digits = neg ? t.sliced(1) : t;
  const qsizetype n = digits.size();
  if (n == 0 || n > 14 || decimals < 0 || decimals > 4 || digits.front() == u'0') return false;
  qsizetype at = 0;
  if (neg) out.buf[at++] = u'-';
  qsizetype group = n % 3 == 0 ? 3 : n % 3; // digits before the next comma, counted down
  for (QChar ch : digits) {
    const char16_t c = ch.unicode();
    if (c < u'0' || c > u'9') return false;
    if (group == 0) {
      out.buf[at++] = u',';
      group = 3;
    }
    out.buf[static_cast<size_t>(at++)] = c;
    --group;
  }
  if (decimals > 0) {
    out.buf[at++] = u'.';
    for (int k = 0; k < decimals; ++k) out.buf[at++] = u'0';
  }
  out.size = at;
  return true;
}

// Whether `t` is row number `row` (above 0) as numberRow writes it: its digits and nothing else.
bool IsRowNumberText(QStringView t, int row)
{
  auto n = static_cast<unsigned>(row);
  qsizetype i = t.size();
  do {
    if (i == 0 || t.at(i - 1).unicode() != u'0' + n % 10) return false;
    --i;
    n /= 10;
  } while (n != 0);
  return i == 0;
}

// Cells that are pieces of the decoded text itself, each ended by a null written over the comma,
// quote or line end after it: no copy of the text a file is mostly made of. References to the
// text are taken ahead in one step (no more cells than characters) and the rest given back.
class TextCells {
public:
  explicit TextCells(QString& text)
  {
    // Only a text of its own can be written to; its lines are views of this very buffer.
    if (text.isEmpty() || !text.isDetached()) return;
    base_ = reinterpret_cast<char16_t*>(text.data());
    end_ = base_ + text.size();
    d_ = text.data_ptr().d_ptr();
    refsLeft_ = static_cast<int>(std::min<qsizetype>(text.size(), 1 << 30));
    d_->ref_.fetchAndAddRelaxed(refsLeft_);
  }
  ~TextCells()
  {
    if (d_ && refsLeft_ > 0) d_->ref_.fetchAndSubRelaxed(refsLeft_); // the text itself holds one more
  }
  TextCells(const TextCells&) = delete;
  TextCells& operator=(const TextCells&) = delete;

  // Whether `v` can become a cell here: a piece of the text, not empty, with room for its null.
  bool holds(QStringView v) const
  {
    const char16_t* p = v.utf16();
    return d_ && refsLeft_ > 0 && !v.isEmpty() && p >= base_ && p + v.size() <= end_;
  }
  // Whether every field of `line` can become a cell here: the line is a piece of the text, and
  // references are left for a whole row.
  bool holdsLine(QStringView line) const
  {
    const char16_t* p = line.utf16();
    return d_ && refsLeft_ >= kLedgerCols && p >= base_ && p + line.size() <= end_;
  }
  // Call only after the whole line is split: the null lands on the character after `v`.
  QString cell(QStringView v)
  {
    char16_t* const at = base_ + (v.utf16() - base_);
    at[v.size()] = u'\0';
    --refsLeft_;
    return QString(QString::DataPointer(d_, at, v.size()));
  }

private:
  char16_t* base_ = nullptr;
  char16_t* end_ = nullptr;
  QTypedArrayData<char16_t>* d_ = nullptr;
  int refsLeft_ = 0;
};

// The columns of a data row made straight from the text; the number and amount cells are made below.
constexpr std::array<int, 11> kTextColumns{colDate, colKcode,   colKamoku, colMemo, colBcode, colTcode,
                                           colTekiyou, colPrice, colQty, colMark, colSign};

// Reads the file's lines into the book's sheet. `com` is a copy of the settings that the file's
// lines change as they are read (the calendar, month-and-day dates, the closing mode); `era` the
// era box, which the 平成 answer sets. In the joining mode no layout is mapped and the header line
// decides nothing.
LedgerReadInfo ReadRows(Book& lg, Com& com, const SystemFiles& sys, QString& text, const QList<QStringView>& lines,
                        bool joining, const QDateTime& fileDate, QString& era, std::optional<bool> heisei)
{
  TextCells textCells(text);
  LedgerReadInfo info;
  const bool sample = com.useWareki() == u'0' && (lg.SaveName == kSampleYear || lg.SaveName == kSampleMonth);
  LineLayout carried = LineLayout::Current; // 12- and 10-field mapping decided by the first line
  bool first = true;
  int r = 0;
  lg.sheet.setRowCount(0);
  // One row a line, and the grand total row a recomputation may add.
  const qsizetype rowsAhead = lines.size() + 1;
  lg.sheet.reserveRows(static_cast<int>(std::min<qsizetype>(rowsAhead, kMaxLedgerRows + 2)));
  QList<QStringView> fields; // kept from line to line
  std::array<QStringView, 2 * kLedgerCols> plainFields;
  LineColumns columns;
  GroupedDigits shownDigits;
  // Reading changes no column format.
  const std::array<ColumnFormats::Col, 3> amountFormats{lg.fmt.col(colIncome), lg.fmt.col(colExpense),
                                                        lg.fmt.col(colBalance)};
  const ColumnFormats::Col noFormat = lg.fmt.col(colNo);
  const int eraBase = CurrentEraBase(com);
  QString lastDate; // the date last checked, and whether it exists: rows of a day share their date
  bool lastDateBad = false;
  QString lastSign; // likewise for the sign
  bool lastSignBad = false;
  int headerCount = 0; // fields of the file's first line
  const bool anyControl = AnyControlChar(text);
  fields.reserve(kLedgerCols + 1);
  QStringList unquoted;      // fields that held doubled quotes
  for (QStringView raw : lines) {
    qsizetype skip = 0;
    while (skip < raw.size() && raw.at(skip).unicode() <= 32) ++skip;
    if (skip == raw.size()) continue;
    // Most lines hold no quote: split in one pass into the fixed array; the rest the careful way.
    const QStringView line = raw.mid(skip);
    const QStringView* fieldData = plainFields.data();
    qsizetype fieldCount = SplitPlainLedgerLine(line, plainFields.data(), qsizetype(plainFields.size()));
    LedgerCsvFaults quoteFaults;
    if (fieldCount < 0) {
      fields.clear();
      unquoted.clear();
      quoteFaults = SplitLedgerCsvViews(line, fields, unquoted);
      fieldData = fields.constData();
      fieldCount = fields.size();
    }
    const int count = LedgerFieldCount(fieldCount);
    lg.fileFieldCount = count;
    if (first) headerCount = count;
    // A joined file's header line is kept as it stands and named for nothing.
    const bool joinedHeader = joining && first;
    // Rows not in the form the program writes are read as they stand, and named afterwards. (Looked
    // at before its cells are made: making them ends each field with a null in the text.)
    if (r <= kMaxLedgerRows && !joinedHeader) {
      // A quote without its pair is named for itself: the fields it shifted are not named again.
      if (!first && headerCount >= kLedgerCols && count < kLedgerCols && !quoteFaults.any())
        info.shortLineRows.append(r);
      if (anyControl && std::any_of(line.begin(), line.end(), IsControlChar)) info.controlCharRows.append(r);
    }
    const LineLayout layout = joining ? LineLayout::Current : LayoutOfLine(count, first, carried);
    if (!joinedHeader && count > kLedgerCols && info.tooManyFieldsRow < 0) info.tooManyFieldsRow = r;
    if (!joinedHeader && quoteFaults.any() && r <= kMaxLedgerRows) info.quoteFaultRows.append(r);

    if (r > kMaxLedgerRows) { // more than the sheet can hold
      info.truncated = true;
      break;
    }
    // A data row's number and amount cells are made below, straight from their fields.
    lg.sheet.setRowCount(r + 1);
    LedgerRow& cells = lg.sheet.row(r);
    // The fields of a line in the current layout are its columns as they stand.
    const QStringView* col = fieldData;
    if (layout != LineLayout::Current || fieldCount < kLedgerCols) {
      ColumnsOfLine(fieldData, fieldCount, layout, columns);
      col = columns.data();
    }
    // A line split the plain way lies whole in the text: each of its fields can be a cell of it.
    const bool inText = fieldData == plainFields.data() && textCells.holdsLine(line);
    auto makeCell = [&](int c) {
      const QStringView v = col[c];
      if (inText && !v.isEmpty()) cells[static_cast<size_t>(c)] = textCells.cell(v);
      else cells[static_cast<size_t>(c)] = textCells.holds(v) ? textCells.cell(v) : lg.sheet.sharedText(v);
    };
    if (r == 0) {
      for (int c = 0; c < kLedgerCols; ++c) makeCell(c);
    } else {
      for (int c : kTextColumns) makeCell(c);
    }
    if (r == 0 && layout != LineLayout::Current) {
      // An older header lacks some titles (those below ten fields have no code, memo, price or
      // quantity column at all): it gets the ones the screen shows, so it is saved whole.
      const std::array<std::pair<int, QString>, 8> shown{{{colKcode, QStringLiteral("Kｺｰﾄﾞ")},
                                                          {colMemo, QStringLiteral("内訳")},
                                                          {colBcode, QStringLiteral("Bｺｰﾄﾞ")},
                                                          {colTcode, QStringLiteral("Tｺｰﾄﾞ")},
                                                          {colPrice, QStringLiteral("定価")},
                                                          {colQty, QStringLiteral("数量")},
                                                          {colMark, QStringLiteral("ﾏｰｸ")},
                                                          {colSign, QStringLiteral("西暦符号")}}};
      for (const auto& [c, title] : shown)
        if (cells[static_cast<size_t>(c)].trimmed().isEmpty()) cells[static_cast<size_t>(c)] = title;
    }
    first = false;

    if (r == 0) {
      info.noHeaderLine = !joining && LooksLikeDataRow(cells);
      if (!lg.isDeposit()) {
        info.headerSaysEra = cells[colNo] == QStringLiteral("1");
        Com::setFlagAt(com.ComList, Com::kUseWareki, cells[colNo] == QStringLiteral("1") ? u'1' : u'0');
      }
      ++r;
      continue;
    }

    // The file's own row number is the cell's text when it is the number the row gets.
    const QStringView fileNo = col[colNo];
    if (!noFormat.comma && textCells.holds(fileNo) && IsRowNumberText(fileNo, r)) cells[colNo] = textCells.cell(fileNo);
    else lg.numberRow(r, true);
    for (int c = colIncome; c <= colBalance; ++c) {
      QString& cell = lg.cell(c, r);
      const QStringView t = col[c];
      if (t.isEmpty() || t == Mark::Blank) {
        cell = t.toString();
        continue;
      }
      // ColumnFormats::CommaCut, copying only when there are commas to drop.
      QStringView cut = t;
      while (!cut.isEmpty() && cut.front() == u' ') cut = cut.mid(1);
      const bool commas = std::find(cut.begin(), cut.end(), u',') != cut.end();
      auto badAmount = [&] {
        info.readError = true; // kept as it was, so a save writes it back unchanged
        cell = t.toString();
        if (info.badAmountRow >= 0) return;
        info.badAmountRow = r;
        info.badAmountCol = c;
        info.badAmountText = cell;
      };
      auto inexactAmount = [&] {
        const bool firstFault = info.badAmountRow < 0;
        badAmount();
        if (firstFault) info.badAmountInexact = true;
      };
      const ColumnFormats::Col fc = amountFormats[static_cast<size_t>(c - colIncome)];
      const QChar one = t.size() == 1 ? t.front() : QChar();
      if (!commas && cut.size() == t.size() && fc.comma && fc.decimals <= 4 && one != u'-' &&
          !(one == u'0' && !fc.showZero)) {
        // A whole number as the program writes it, the bulk of every file: its digits are shown
        // grouped as they stand, as ShowNumGrid would show them.
        if (GroupedWholeNumber(t, fc.decimals, shownDigits)) {
          cell = lg.sheet.sharedText(shownDigits.view());
          continue;
        }
        // The plain number a file holds: read once, shown as ShowNumGrid would show it.
        bool isNumber = false;
        bool overflow = false;
        const Amount a = Amount::parse(t, &isNumber, &overflow);
        if (!isNumber || overflow) {
          badAmount();
          continue;
        }
        if (SignificantDecimals(t) > std::min<int>(fc.decimals, 4)) { // the column would round it
          inexactAmount();
          continue;
        }
        if (a.isZero() && !fc.showZero) { // every zero as "0" is shown: empty
          cell = QString();
          continue;
        }
        Amount::TextBuffer shown;
        cell = lg.sheet.sharedText(a.groupedText(fc.decimals, shown));
        continue;
      }
      if (!(commas ? Amount::tryParse(ColumnFormats::CommaCut(t.toString())) : Amount::tryParse(cut))) {
        badAmount();
        continue;
      }
      if (SignificantDecimals(cut) > std::min<int>(fc.decimals, 4)) {
        inexactAmount();
        continue;
      }
      bool err = false;
      Amount::TextBuffer shown;
      cell = lg.sheet.sharedText(lg.fmt.ShowNumGrid(c, t, fc.comma, &err, shown));
      if (err) badAmount();
    }

    QString& date = lg.cell(colDate, r);
    // The shipped samples hold era dates; a Western sheet reads them as Western dates.
    if (sample && date.size() == 8) {
      bool ok = false;
      const int n = date.left(2).toInt(&ok);
      if (ok && n > 0) date = QString::number(com.jpSeireki + n) + u'.' + date.right(5);
    }
    // A date that does not exist stays as it is, unsigned, until the person mends it.
    if (QStringView(date) != QStringView(lastDate)) {
      lastDate = date;
      lastDateBad = !date.isEmpty() && !IsPossibleLedgerDate(date, eraBase);
    }
    const bool badDate = lastDateBad;
    if (badDate) info.badDateRows.append(r);
    if (date.size() > 4) {
      Com::setFlagAt(com.ComList, Com::kMdOnly, date.size() == 5 ? u'1' : u'0');
      if (date.size() == 8) Com::setFlagAt(com.ComList, Com::kUseWareki, u'1');
      if (date.size() == 10) Com::setFlagAt(com.ComList, Com::kUseWareki, u'0');
    }
    // The header's calendar flag against the form of the dates below it.
    if (!joining && !lg.isDeposit() && info.eraHeaderMismatchRow < 0 && !badDate &&
        (date.size() == 8 || date.size() == 10) && (date.size() == 8) != info.headerSaysEra)
      info.eraHeaderMismatchRow = r;

    const QString& mark = lg.cell(colMark, r); // nothing below writes the mark or moves rows
    if (!IsKnownMark(mark) && !(info.quoteFaultRows.size() > 0 && info.quoteFaultRows.last() == r))
      info.unknownMarkRows.append(r);
    if (r == 1) {
      if (mark == Mark::NKR) Com::setFlagAt(com.ComList, Com::kClosingMode, u'0');
      else if (mark == Mark::TKR) Com::setFlagAt(com.ComList, Com::kClosingMode, u'1');
      else if (mark == Mark::HKR) Com::setFlagAt(com.ComList, Com::kClosingMode, u'2');
      if (mark.endsWith(u'X')) lg.sortData = true;
    }

    if (!date.isEmpty() && !badDate && lg.cell(colSign, r).isEmpty()) {
      const bool eraDates = com.useWareki() == u'1';
      if (r == 1 && eraDates && era.isEmpty()) {
        // Whether the file's era dates are 平成 is the person's answer: the command asks and reads again.
        if (!heisei) {
          info.needsHeiseiAnswer = true;
          info.rowsRead = r;
          return info;
        }
        era = *heisei ? QStringLiteral("平成") : QStringLiteral("令和");
      }
      int year = fileDate.isValid() ? fileDate.date().year() : sys.host.today().year();
      if (eraDates) year -= era == QStringLiteral("平成") ? 1988 : CurrentEraBase(com);
      QString yearText = QString::number(year);
      if (yearText.size() == 1) yearText.prepend(u'0');
      lg.cell(colSign, r) = SignOfDate(date, yearText, eraDates, EraBoxBase(era, com));
      info.signsMade = true;
      if (date.size() == 5) info.signMadeForMd = true;
    }
    // A sign that is no date is kept, but the row's date is not committed again from it.
    // (The sign of a date that does not exist is not named twice.) Rows of a day share their sign.
    const QString& sign = lg.cell(colSign, r);
    if (QStringView(sign) != QStringView(lastSign)) {
      lastSign = sign;
      lastSignBad = !sign.isEmpty() && !IsDateSign(sign);
    }
    const bool badSign = !badDate && lastSignBad;
    if (badSign) info.badSignRows.append(r);
    if (date.size() > 4 && !badDate && !badSign) info.lastDatedRow = r;
    if (mark == Mark::TGK) lg.useGoukei = true;
    ++r;
  }
  info.rowsRead = r;
  return info;
}

// "3行目", or the header's name for row 0.
QString RowName(int row) { return row == 0 ? M::HeaderRow : QString::number(row) + M::RowSuffix; }

// "3行目、7行目" for the first ten rows, then "など".
QString RowNames(const QList<int>& rows)
{
  constexpr int kShown = 10;
  QStringList names;
  for (int i = 0; i < rows.size() && i < kShown; ++i) names.append(RowName(rows.at(i)));
  return names.join(u'、') + (rows.size() > kShown ? M::RowsMore : QString());
}

// The line added under a read-error message when its cause is known; empty otherwise.
QString ReadFaultCause(const Book& lg, const TextFileResult& res, const LedgerReadInfo* info)
{
  QStringList causes;
  if (info && info->badAmountRow >= 0) {
    QString title = lg.sheet.rowCount() > 0 ? lg.cell(info->badAmountCol, 0).trimmed() : QString();
    causes.append((info->badAmountInexact ? M::CauseInexactAmount : M::CauseBadAmount)
                      .arg(RowName(info->badAmountRow), title, info->badAmountText));
  }
  switch (res.fault) {
  case TextFault::NoPermission: causes.append(M::CauseNoPermission); break;
  case TextFault::Utf16: causes.append(M::CauseUtf16); break;
  case TextFault::Utf8: causes.append(M::CauseUtf8); break;
  case TextFault::NotCp932:
    // The faulty line is the one after the rows read.
    causes.append(M::CauseNotCp932.arg(RowName(info ? info->rowsRead : 0)));
    break;
  default: break;
  }
  QString out;
  for (const QString& c : causes) out += QStringLiteral("\r\r") + M::Cause.arg(c);
  return out;
}

// Rows not in the form the program writes: the sheet keeps them as read, the person is told.
void ShowMalformedWarnings(const Book& lg, const SystemFiles& sys, const LedgerReadInfo& info)
{
  if (info.noHeaderLine) Tell(sys, M::NoHeaderLine, mkWarning);
  if (!info.quoteFaultRows.isEmpty()) Tell(sys, M::QuoteFault.arg(RowNames(info.quoteFaultRows)), mkWarning);
  // The recomputation stops at the first grand total row: rows after it would not count.
  const int last = lg.sheet.rowCount() - 1;
  for (int r = 1; r < last; ++r) {
    if (lg.cell(colMark, r) == Mark::NGK) {
      Tell(sys, M::RowsAfterTotal.arg(r), mkWarning);
      break;
    }
  }
  if (!info.badDateRows.isEmpty()) Tell(sys, M::BadDate.arg(RowNames(info.badDateRows)), mkWarning);
  if (!info.badSignRows.isEmpty()) Tell(sys, M::BadSign.arg(RowNames(info.badSignRows)), mkWarning);
  if (!info.shortLineRows.isEmpty()) Tell(sys, M::ShortLine.arg(RowNames(info.shortLineRows)), mkWarning);
  if (!info.unknownMarkRows.isEmpty())
    Tell(sys, M::UnknownMark.arg(RowNames(info.unknownMarkRows)), mkWarning);
  if (!info.controlCharRows.isEmpty())
    Tell(sys, M::ControlChars.arg(RowNames(info.controlCharRows)), mkWarning);
  if (info.eraHeaderMismatchRow > 0)
    Tell(sys, (info.headerSaysEra ? M::EraHeaderWesternRows : M::WesternHeaderEraRows)
                  .arg(RowName(info.eraHeaderMismatchRow)),
         mkWarning);
}

} // namespace

namespace {

// The book's shape after its rows: the grand total line's pixels per inch and ledger type, and a
// grand total row for a sheet that is a header only. Row 1's mark follows the closing mode the
// file decided.
void FinishBook(Book& book, const SystemFiles& sys, const Com& com, bool joining)
{
  const int last = book.sheet.rowCount() - 1;
  // The grand total line carries the version, pixels per inch and type name in place of row data.
  // A file that ends without one keeps its last row whole; the recomputation appends the total.
  const bool totalLine = last >= 1 && book.cell(colMark, last) == Mark::NGK;
  book.pxpInch = 96;
  if (totalLine) {
    double v = 0;
    if (IsNumberText(book.cell(colKcode, last), &v) && v >= 1 && v < 10000) book.pxpInch = static_cast<int>(v);
    book.cell(colKcode, last).clear();
  }
  book.maxl = last < 0 ? 0 : last;
  if (!book.isDeposit()) {
    const QString name = totalLine ? book.cell(colKamoku, last) : QString();
    book.ledgerType = FindLedgerType(sys, name);
    if (!joining && last >= 0) book.cell(colNo, 0) = LedgerTypeNoTitle(sys, book.ledgerType);
  }
  if (totalLine) {
    book.cell(colNo, last).clear();
    book.cell(colKamoku, last).clear();
  }
  if (book.sheet.rowCount() < 2) { // a header and nothing else: the sheet still gets its grand total row
    book.sheet.setRowCount(2);
    ClearLine(book, 1);
    book.cell(colNo, 1).clear();
    book.cell(colTekiyou, 1) = FixedText::GrandTotal;
    book.cell(colMark, 1) = Mark::NGK;
    book.maxl = 1;
  }
  // Row 1's mark is a rule of the sheet: a carry row read without its mark (older layouts have no
  // mark column) keeps its opening balance through the first recomputation.
  if (!joining) EnforceRow1Mark(book, com);
}

} // namespace

void ShowReadWarnings(const Book& lg, SystemFiles& sys, const LedgerReadInfo& info)
{
  if (info.signMadeForMd) Tell(sys, M::SignRebuildHint);
  if (lg.isDeposit()) return;
  Com& com = sys.com;
  if (lg.sheet.rowCount() < 2) return;
  const QString d1 = lg.cell(colDate, 1);
  if (d1.isEmpty()) {
    Tell(sys, M::Row1NoDate, mkWarning);
    return;
  }
  if (com.mdOnly() != u'0') return;
  bool ok = false;
  const int y = d1.left(4).toInt(&ok);
  const bool western = ok && y > 1900;
  const QChar fileFlag = western ? u'0' : u'1';
  if (com.useWareki() != fileFlag) {
    Tell(sys, western ? M::WesternFile : M::EraFile);
    Com::setFlagAt(com.ComList, Com::kUseWareki, fileFlag);
  }
}

BookRead ReadBook(const QString& path, const SystemFiles& sys, const BookReadOptions& options)
{
  BookRead out;
  Book& book = out.book;
  LedgerReadInfo& info = out.info;
  book.deposit = options.deposit;
  book.ledgerType = options.ledgerType;
  book.tempPathName = path;
  book.SaveName = QFileInfo(path).fileName();
  SetDecimals(book.fmt, sys.com); // amounts are shown with the decimals the settings ask for
  QString text;
  QList<QStringView> lines; // views into `text`
  info.file = ReadTextFile(path, &text, &lines);
  info.era = options.era;
  bool anyLine = false;
  for (QStringView l : lines) {
    for (QChar c : l) {
      if (c.unicode() > 32) { anyLine = true; break; }
    }
    if (anyLine) break;
  }
  if (!anyLine) { // nothing a sheet could be made of; the fault, if any, is in the first line
    book.readError = true;
    return out;
  }
  const QDateTime fileDate = QFileInfo(path).lastModified();
  const TextFileResult file = info.file;
  // The file decides some settings (era or Western dates, month-and-day dates, closing mode) as it
  // is read; the reader works on a copy and the caller applies what it found.
  Com com = sys.com;
  QString era = options.era;
  info = ReadRows(book, com, sys, text, lines, options.joining, fileDate, era, options.heisei);
  info.useWareki = com.useWareki();
  info.mdOnly = com.mdOnly();
  info.closingMode = com.closingMode();
  info.file = file;
  info.read = true;
  info.era = era;
  if (info.needsHeiseiAnswer) return out;
  if (!file.ok) info.readError = true;
  book.partialRead = !file.ok || info.truncated || info.tooManyFieldsRow >= 0;
  book.readError = info.readError;
  FinishBook(book, sys, com, options.joining);
  return out;
}

LedgerReadInfo ReadLedgerFile(Ledger& lg, const SystemFiles& sys, const QString& path, std::optional<bool> heisei)
{
  BookReadOptions options;
  options.deposit = lg.isDeposit();
  options.ledgerType = lg.ledgerType;
  options.era = lg.gengouBox;
  options.heisei = heisei;
  BookRead read = ReadBook(path, sys, options);
  if (!read.info.read) lg.readError = true;
  if (!read.info.read || read.info.needsHeiseiAnswer) return read.info;
  ShowBook(lg, std::move(read.book));
  lg.gengouBox = read.info.era;
  if (read.info.signsMade) lg.SaveOn = true;
  return read.info;
}

void ApplyFileSettings(Com& com, const LedgerReadInfo& info)
{
  if (!info.read || info.needsHeiseiAnswer) return;
  Com::setFlagAt(com.ComList, Com::kUseWareki, info.useWareki);
  Com::setFlagAt(com.ComList, Com::kMdOnly, info.mdOnly);
  Com::setFlagAt(com.ComList, Com::kClosingMode, info.closingMode);
}

void ShowReadMessages(const Book& book, const SystemFiles& sys, const QString& path, const LedgerReadInfo& info)
{
  if (!info.read) {
    Tell(sys, M::BrokenFile.arg(QFileInfo(path).fileName()) + ReadFaultCause(book, info.file, &info), mkError);
    return;
  }
  if (info.tooManyFieldsRow >= 0)
    Tell(sys, M::TooManyFields.arg(info.tooManyFieldsRow), mkWarning);
  if (info.truncated) Tell(sys, M::TooManyRows, mkWarning);
  if (info.readError) Tell(sys, M::ReadError + ReadFaultCause(book, info.file, &info), mkError);
  ShowMalformedWarnings(book, sys, info);
}
