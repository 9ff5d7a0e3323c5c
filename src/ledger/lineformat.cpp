#include "ledger/lineformat.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "common/codec.h"
#include "common/textutil.h"
#include "settings/systemfiles.h"
#include "ledger/dates.h"
#include "ledger/book.h"
#include "ledger/ledgerfile_messages.h"
#include "ledger/rowmark.h"

namespace M = LedgerFileMsg;

LineLayout LayoutForFieldCount(int n)
{
  if (n == 12) return LineLayout::Old12;
  if (n == 10 || n == 11 || n == 13) return LineLayout::Old10;
  if (n == 7) return LineLayout::Old7;
  if (n < 10) return LineLayout::Old8;
  return LineLayout::Current;
}

namespace {

// The field that fills each of the 15 columns under a layout; -1 leaves the column empty.
using FieldMap = std::array<std::int8_t, kLedgerCols>;
constexpr std::array<FieldMap, 5> kFieldOfColumn{{
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},              // Current
    {0, 1, 2, 3, 4, 5, 6, 7, -1, -1, 8, 9, 10, 11, -1},               // Old12
    {0, 1, 2, 3, -1, -1, 4, 5, -1, -1, 6, 7, 8, 9, -1},               // Old10
    {0, 1, -1, 2, -1, -1, -1, 3, -1, -1, 4, 5, 6, 7, -1},             // Old8
    {0, 1, -1, 2, -1, -1, -1, 3, -1, -1, 4, 5, 6, -1, -1},            // Old7
}};

const FieldMap& FieldsOf(LineLayout layout) { return kFieldOfColumn[static_cast<size_t>(layout)]; }

// A cell as a line of the file holds it. An amount is written without its thousands commas and
// leading blanks (ColumnFormats::CommaCut); any other field holding a comma or beginning with a
// double quote goes in double quotes, its own quotes doubled (LedgerCsvNeedsQuotes).
struct FileField {
  QStringView text;
  bool amount = false;

  qsizetype size() const
  {
    if (!amount) return text.size();
    return text.size() - std::count(text.begin(), text.end(), u',');
  }
  bool isEmpty() const { return size() == 0; }
  // An amount has lost its commas: only a leading quote (text pasted there) needs quotes.
  bool quoted() const { return amount ? text.startsWith(u'"') : LedgerCsvNeedsQuotes(text); }
  // Written size with quotes: both ends and one more for each quote inside.
  qsizetype quotedSize() const { return size() + 2 + std::count(text.begin(), text.end(), u'"'); }
};

FileField AmountField(QStringView cell)
{
  qsizetype i = 0;
  while (i < cell.size() && cell.at(i) == u' ') ++i;
  return {cell.mid(i), true};
}

} // namespace

QStringView FieldOfColumn(const QList<QStringView>& fields, LineLayout layout, int col)
{
  const int field = FieldsOf(layout)[static_cast<size_t>(col)];
  return field >= 0 && field < fields.size() ? fields.at(field) : QStringView();
}

void ColumnsOfLine(const QStringView* fields, qsizetype count, LineLayout layout, LineColumns& cols)
{
  const FieldMap& map = FieldsOf(layout);
  for (size_t c = 0; c < cols.size(); ++c) {
    const int field = map[c];
    cols[c] = field >= 0 && field < count ? fields[field] : QStringView();
  }
}

QStringList MapLineLayout(const QStringList& f, LineLayout layout)
{
  QList<QStringView> views;
  views.reserve(f.size());
  for (const QString& x : f) views.append(x);
  QStringList c(kLedgerCols);
  for (int col = 0; col < kLedgerCols; ++col) c[col] = FieldOfColumn(views, layout, col).toString();
  return c;
}

int LedgerFieldCount(qsizetype splitFields) { return static_cast<int>(splitFields) + (splitFields == 14 ? 1 : 0); }

LineLayout LayoutOfLine(int count, bool first, LineLayout& carried)
{
  const LineLayout own = LayoutForFieldCount(count);
  // The 12- and 10-field mappings are decided by the first line and kept while lines agree.
  if (first) {
    carried = (own == LineLayout::Old12 || own == LineLayout::Old10) ? own : LineLayout::Current;
  } else if (carried != LineLayout::Current && own != carried) {
    carried = LineLayout::Current;
  }
  if (own == LineLayout::Old8 || own == LineLayout::Old7) return own;
  return carried;
}

QStringList SplitLedgerLine(const QString& line)
{
  QList<QStringView> views;
  QStringList unquoted;
  SplitLedgerCsvViews(line, views, unquoted);
  QStringList f;
  f.reserve(views.size() + 1);
  for (QStringView v : views) f.append(v.toString());
  while (f.size() < LedgerFieldCount(views.size())) f.append(QString());
  return f;
}

namespace {

// Row r's fields as they are written, measured.
struct RowFields {
  std::array<FileField, kLedgerCols> f;
  std::array<bool, kLedgerCols> quoted{}; // set by LineOf
  QString no, kcode, kamoku; // the grand total row's own cells
};

void FieldsForRow(const Book& lg, const SystemFiles& sys, int row, SaveRowChecks* checks, RowFields& rf)
{
  // Written straight from the cells; only the grand total row's own cells are made as texts.
  const LedgerRow& cells = lg.sheet.row(row);
  auto& f = rf.f;
  for (size_t c = 0; c < f.size(); ++c) f[c] = FileField{cells[c]};
  const int last = lg.sheet.rowCount() - 1;
  if (row == 0) {
    f[colNo].text = sys.com.useWareki() == u'1' ? QStringView(u"1") : QStringView(u"0");
  } else {
    // Only a grand total row gives up these cells; a last row of data keeps them.
    if (row == last && cells[colMark] == Mark::NGK) {
      rf.no = QString::fromLatin1(kVersionString).left(4);
      rf.kcode = QString::number(sys.host.pixelsPerInch());
      rf.kamoku = LedgerTypeTitle(sys, lg.ledgerType);
      f[colNo].text = rf.no;
      f[colKcode].text = rf.kcode;
      f[colKamoku].text = rf.kamoku;
    }
    if (f[colDate].isEmpty()) f[colSign].text = QStringView();
    for (size_t c = colIncome; c <= colBalance; ++c) f[c] = AmountField(cells[c]);
    if (f[colMark].isEmpty()) f[colMark].text = Mark::Blank;
    if (checks) {
      const bool hasAmount = !f[colIncome].isEmpty() || !f[colExpense].isEmpty();
      // Only entry rows: the rows the program makes (totals, subtotals, carries) have no date of their own.
      if (hasAmount && f[colDate].isEmpty() && !IsMadeRowMark(cells[colMark])) checks->noDateRow = row;
      if (!f[colDate].isEmpty() && f[colSign].isEmpty()) checks->noSignRow = row;
    }
  }
}

QString LineOf(RowFields& rf)
{
  qsizetype size = kLedgerCols; // the comma after each field
  for (size_t c = 0; c < rf.f.size(); ++c) {
    rf.quoted[c] = rf.f[c].quoted();
    size += rf.quoted[c] ? rf.f[c].quotedSize() : rf.f[c].size();
  }
  QString line(size, Qt::Uninitialized);
  QChar* o = line.data();
  for (size_t c = 0; c < rf.f.size(); ++c) {
    const FileField& x = rf.f[c];
    const bool quoted = rf.quoted[c];
    if (!x.amount && !quoted) {
      o = std::copy(x.text.begin(), x.text.end(), o);
    } else {
      if (quoted) *o++ = u'"';
      for (QChar ch : x.text) {
        if (x.amount && ch == u',') continue;
        if (quoted && ch == u'"') *o++ = u'"';
        *o++ = ch;
      }
      if (quoted) *o++ = u'"';
    }
    *o++ = u',';
  }
  return line;
}

// A field of LineOf's line in CP932 at `o`; nullptr as PutCp932Char.
char* PutQuotedField(const FileField& x, bool quoted, char* o, const Cp932EncodeEntry* table)
{
  if (quoted) *o++ = '"';
  for (QChar qc : x.text) {
    const char16_t ch = qc.unicode();
    if (x.amount && ch == u',') continue;
    if (ch < 0x80) {
      if (quoted && ch == u'"') *o++ = '"';
      *o++ = static_cast<char>(ch);
    } else if (!(o = PutCp932Char(table, ch, o))) {
      return nullptr;
    }
  }
  if (quoted) *o++ = '"';
  return o;
}

// LineOf's line and CR LF in CP932 at `o`, which has room for LineBound(rf) bytes; nullptr when
// a character needs AppendCp932Line's careful way.
char* PutLine(const RowFields& rf, char* o, const Cp932EncodeEntry* table)
{
  for (const FileField& x : rf.f) {
    const QStringView t = x.text;
    if (!t.isEmpty() && t.front() == u'"') {
      o = PutQuotedField(x, true, o, table);
    } else {
      // The common case in one pass: a comma met in a text field means it goes in quotes after all.
      char* const fieldStart = o;
      const char16_t* s = t.utf16();
      const char16_t* const end = s + t.size();
      if (x.amount) {
        // An amount loses its commas; a character beyond ASCII there is taken as any other.
        for (; s < end; ++s) {
          const char16_t ch = *s;
          if (ch < 0x80) {
            *o = static_cast<char>(ch);
            o += ch != u',';
          } else if (!(o = PutCp932Char(table, ch, o))) {
            break;
          }
        }
      } else while (s < end) {
#ifdef __SSE2__
        // Eight, or four, plain ASCII characters at a time, none a comma, narrowed to bytes; the
        // four are read as eight bytes, never past the field.
        const qsizetype left = end - s;
        if (left >= 4) {
          const __m128i v = left >= 8 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(s))
                                      : _mm_loadl_epi64(reinterpret_cast<const __m128i*>(s));
          const __m128i beyond = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
          const __m128i stop = _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u',')),
                                            _mm_xor_si128(_mm_cmpeq_epi16(beyond, _mm_setzero_si128()),
                                                          _mm_set1_epi32(-1)));
          if (_mm_movemask_epi8(stop) == 0) {
            const __m128i bytes = _mm_packus_epi16(v, v);
            if (left >= 8) {
              _mm_storel_epi64(reinterpret_cast<__m128i*>(o), bytes);
              o += 8;
              s += 8;
            } else {
              const int four = _mm_cvtsi128_si32(bytes);
              std::memcpy(o, &four, 4);
              o += 4;
              s += 4;
            }
            continue;
          }
        }
#endif
        const char16_t ch = *s++;
        if (ch == u',') {
          o = PutQuotedField(x, true, fieldStart, table);
          break;
        }
        if (ch < 0x80) {
          *o++ = static_cast<char>(ch);
          continue;
        }
        // Characters beyond ASCII come in words: the rest of the word goes without trying a run.
        if (!(o = PutCp932Char(table, ch, o))) break;
        while (s < end && *s >= 0x80 && (o = PutCp932Char(table, *s, o))) ++s;
        if (!o) break;
      }
    }
    if (!o) return nullptr;
    *o++ = ',';
  }
  *o++ = '\r';
  *o++ = '\n';
  return o;
}

// Bytes enough for PutLine: two a character, each doubled quote and the quotes around included.
qsizetype LineBound(const RowFields& rf)
{
  qsizetype n = 2;
  for (const FileField& x : rf.f) n += x.text.size() * 4 + 3;
  return n;
}

} // namespace

QString LedgerLineForRow(const Book& lg, const SystemFiles& sys, int row, SaveRowChecks* checks)
{
  RowFields rf;
  FieldsForRow(lg, sys, row, checks, rf);
  return LineOf(rf);
}

QStringList LedgerFileLines(const Book& lg, const SystemFiles& sys, SaveRowChecks* checks)
{
  QStringList lines;
  lines.reserve(lg.sheet.rowCount());
  for (int r = 0; r < lg.sheet.rowCount(); ++r) lines.append(LedgerLineForRow(lg, sys, r, checks));
  return lines;
}

TextFileResult EncodeLedgerFile(const Book& lg, const SystemFiles& sys, SaveRowChecks* checks, QByteArray* out)
{
  out->clear();
  SaveRowChecks rowChecks;
  // Room for rows of a usual length up front: memory reserved and never written is never touched.
  *out = EmptyBytesWithRoom(qsizetype(lg.sheet.rowCount()) * 128 + 4096);
  qsizetype used = 0;
  RowFields rf;
  const Cp932EncodeEntry* const table = Cp932EncodeTable();
  for (int r = 0; r < lg.sheet.rowCount(); ++r) {
    FieldsForRow(lg, sys, r, &rowChecks, rf);
    // Each row is encoded straight from its cells into the buffer, grown by doubling.
    const qsizetype room = LineBound(rf);
    if (used + room > out->size()) out->resize(std::max(used + room, out->size() * 2 + 4096));
    char* const at = out->data() + used;
    if (char* const end = PutLine(rf, at, table)) {
      used = end - out->data();
      continue;
    }
    out->resize(used);
    if (!AppendCp932Line(LineOf(rf), out)) {
      // A character without a CP932 form: the save's own message, naming the sheet row.
      TextFileResult res;
      res.ok = false;
      res.unencodable = true;
      EncodeLedgerLines(LedgerFileLines(lg, sys, checks), out, &res.error);
      return res;
    }
    used = out->size();
  }
  out->resize(used);
  if (checks) *checks = rowChecks;
  return TextFileResult();
}

TextFileResult WriteBook(const QString& path, const Book& book, const SystemFiles& sys, SaveRowChecks* checks)
{
  QByteArray bytes;
  const TextFileResult encoded = EncodeLedgerFile(book, sys, checks, &bytes);
  if (!encoded.ok) return encoded;
  return WriteBytesAtomic(path, bytes);
}

bool EncodeLedgerLines(const QStringList& lines, QByteArray* out, QString* error)
{
  const TextFileResult res = EncodeTextLines(lines, out);
  if (res.ok) return true;
  if (res.badLine < 0 || res.badLine >= lines.size()) {
    *error = res.error;
    return false;
  }
  // The codec counts lines from 1; the sheet counts the header as row 0, as the grid shows.
  const int row = static_cast<int>(res.badLine);
  const QString& line = lines.at(row);
  qsizetype at = 0;
  QByteArray ignored;
  ToCp932(line, &ignored, &at);
  const QString ch = line.mid(at, line.at(at).isHighSurrogate() ? 2 : 1);
  const QString where = row == 0 ? M::HeaderRow : QString::number(row) + u' ' + M::RowSuffix;
  *error = M::Unholdable.arg(ch, where);
  return false;
}

bool IsPossibleLedgerDate(const QString& date, int eraBase)
{
  auto digits = [&](int from, int n, int* v) {
    *v = 0;
    for (int i = from; i < from + n; ++i) {
      const QChar ch = date.at(i);
      if (ch < u'0' || ch > u'9') return false;
      *v = *v * 10 + (ch.unicode() - u'0');
    }
    return true;
  };
  int y = 0, m = 0, d = 0;
  switch (date.size()) {
  case 10: // yyyy.mm.dd
    return date.at(4) == u'.' && date.at(7) == u'.' && digits(0, 4, &y) && digits(5, 2, &m) && digits(8, 2, &d) &&
           QDate::isValid(y, m, d);
  case 8: // yy.mm.dd in 平成 or the current era
    return date.at(2) == u'.' && date.at(5) == u'.' && digits(0, 2, &y) && digits(3, 2, &m) && digits(6, 2, &d) &&
           (QDate::isValid(1988 + y, m, d) || QDate::isValid(eraBase + y, m, d));
  case 5: // mm.dd of any year
    return date.at(2) == u'.' && digits(0, 2, &m) && digits(3, 2, &d) && QDate::isValid(2000, m, d);
  default: return false;
  }
}

