#include "ledger/ledgerfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "common/codec.h"
#include "common/host.h"
#include "common/textutil.h"
#include "ledger/app.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile_links.h"
#include "ledger/ledgerfile_messages.h"
#include "ledger/recalc.h"
#include "ledger/rowmark.h"
#include "ledger/rowedit.h"
#include "ledger/screen.h"
#include "ledger/startup.h"

namespace M = LedgerFileMsg;

namespace {

const QString kSampleYear = QStringLiteral("令和１(年締用).csv");
const QString kSampleMonth = QStringLiteral("令和１(月締用).csv");

int Ask(App& app, const QString& text, int kind, int buttons, int def)
{
  return app.host.ShowMsg(text, kind, buttons, def);
}

void Tell(App& app, const QString& text, int kind = mkInfo)
{
  app.host.ShowMsg(text, kind, mbOK, mdOk);
}

// Folder of a path, as the settings keep it.
QString FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

QString JoinPath(const QString& dir, const QString& name)
{
  if (dir.endsWith(u'/') || dir.endsWith(u'\\')) return dir + name;
  return dir + u'/' + name;
}

bool OnRemovableDrive(const App& app, const QString& path)
{
  const QString abs = QFileInfo(path).absoluteFilePath();
  for (const QString& d : app.host.removableDrives()) {
    if (!d.isEmpty() && abs.startsWith(d)) return true;
  }
  return false;
}

// The remembered path and folder of the open book.
QString& BookPath(Ledger& lg, App& app) { return lg.isDeposit() ? app.com.BankPathName : app.com.PathName; }
QString& BookDir(Ledger& lg, App& app) { return lg.isDeposit() ? app.com.BankDir : app.com.DataDir; }

// The ledger type's title as used in file dialogs.
QString DialogTitle(const Ledger& lg, const App& app)
{
  return lg.isDeposit() ? QStringLiteral("預金出納帳") : LedgerTypeTitle(app, lg.ledgerType);
}

bool IsNumberText(const QString& t, double* v)
{
  bool ok = false;
  const double d = t.trimmed().toDouble(&ok);
  if (ok && v) *v = d;
  return ok;
}

} // namespace

// ---- The line format -------------------------------------------------------------------------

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

QStringList MapLineLayout(const QStringList& f, LineLayout layout)
{
  QStringList c(kLedgerCols);
  const FieldMap& map = FieldsOf(layout);
  for (int col = 0; col < kLedgerCols; ++col) {
    const int field = map[static_cast<size_t>(col)];
    if (field >= 0 && field < f.size()) c[col] = f.at(field);
  }
  return c;
}

QStringList SplitLedgerLine(const QString& line)
{
  QList<QStringView> views;
  QStringList unquoted;
  SplitLedgerCsvViews(line, views, unquoted);
  QStringList f;
  f.reserve(views.size() + 1);
  for (QStringView v : views) f.append(v.toString());
  if (f.size() == 14) f.append(QString());
  return f;
}

namespace {

// Row r's fields as they are written, measured.
struct RowFields {
  std::array<FileField, kLedgerCols> f;
  std::array<bool, kLedgerCols> quoted{}; // set by LineOf
  QString no, kcode, kamoku; // the grand total row's own cells
};

void FieldsForRow(const Ledger& lg, const App& app, int row, SaveRowChecks* checks, RowFields& rf)
{
  // Written straight from the cells; only the grand total row's own cells are made as texts.
  const LedgerRow& cells = lg.sheet.row(row);
  auto& f = rf.f;
  for (size_t c = 0; c < f.size(); ++c) f[c] = FileField{cells[c]};
  const int last = lg.sheet.rowCount() - 1;
  if (row == 0) {
    f[colNo].text = app.com.useWareki() == u'1' ? QStringView(u"1") : QStringView(u"0");
  } else {
    // Only a grand total row gives up these cells; a last row of data keeps them.
    if (row == last && cells[colMark] == Mark::NGK) {
      rf.no = QString::fromLatin1(kVersionString).left(4);
      rf.kcode = QString::number(app.host.pixelsPerInch());
      rf.kamoku = LedgerTypeTitle(app, lg.ledgerType);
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
      QStringView rest = t;
#ifdef __SSE2__
      // Eight plain ASCII characters at a time, narrowed to bytes.
      while (rest.size() >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rest.utf16()));
        const __m128i beyond = _mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80)));
        const __m128i stop = _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u',')),
                                          _mm_xor_si128(_mm_cmpeq_epi16(beyond, _mm_setzero_si128()),
                                                        _mm_set1_epi32(-1)));
        if (_mm_movemask_epi8(stop) != 0) break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), _mm_packus_epi16(v, v));
        o += 8;
        rest = rest.sliced(8);
      }
#endif
      for (QChar qc : rest) {
        const char16_t ch = qc.unicode();
        if (ch == u',') {
          if (x.amount) continue;
          o = PutQuotedField(x, true, fieldStart, table);
          break;
        }
        if (ch < 0x80) *o++ = static_cast<char>(ch);
        else if (!(o = PutCp932Char(table, ch, o))) break;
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

QString LedgerLineForRow(const Ledger& lg, const App& app, int row, SaveRowChecks* checks)
{
  RowFields rf;
  FieldsForRow(lg, app, row, checks, rf);
  return LineOf(rf);
}

QStringList LedgerFileLines(const Ledger& lg, const App& app, SaveRowChecks* checks)
{
  QStringList lines;
  lines.reserve(lg.sheet.rowCount());
  for (int r = 0; r < lg.sheet.rowCount(); ++r) lines.append(LedgerLineForRow(lg, app, r, checks));
  return lines;
}

TextFileResult EncodeLedgerFile(const Ledger& lg, const App& app, SaveRowChecks* checks, QByteArray* out)
{
  out->clear();
  SaveRowChecks rowChecks;
  // Room for rows of a usual length up front: memory reserved and never written is never touched.
  *out = EmptyBytesWithRoom(qsizetype(lg.sheet.rowCount()) * 128 + 4096);
  qsizetype used = 0;
  RowFields rf;
  const Cp932EncodeEntry* const table = Cp932EncodeTable();
  for (int r = 0; r < lg.sheet.rowCount(); ++r) {
    FieldsForRow(lg, app, r, &rowChecks, rf);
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
      EncodeLedgerLines(LedgerFileLines(lg, app, checks), out, &res.error);
      return res;
    }
    used = out->size();
  }
  out->resize(used);
  if (checks) *checks = rowChecks;
  return TextFileResult();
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
  const QString where = row == 0 ? M::HeaderRow : QString::number(row) + u' ' + M::RowTail;
  *error = M::UnholdableHead + ch + M::UnholdableMiddle + where + M::UnholdableTail;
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

void ShowSaveWarnings(App& app, const SaveRowChecks& checks)
{
  if (checks.noDateRow > 0) Tell(app, QString::number(checks.noDateRow) + M::NoDateTail, mkWarning);
  if (checks.noSignRow > 0) Tell(app, QString::number(checks.noSignRow) + M::NoSignTail, mkWarning);
}

// ---- Backups ---------------------------------------------------------------------------------

QString BackupName(const QString& path, const QString& ext)
{
  QString s = path;
  s.replace(QStringLiteral(".csv"), ext, Qt::CaseInsensitive);
  return s;
}

bool IsBackupName(const QString& path)
{
  const QString name = QFileInfo(path).fileName();
  return name.endsWith(QStringLiteral(".old"), Qt::CaseInsensitive) ||
         name.endsWith(QStringLiteral(".cs~"), Qt::CaseInsensitive);
}

QString LedgerNameOfBackup(const QString& path)
{
  const QFileInfo fi(path);
  // Only the extension: "a.older.old" is the backup of "a.older.csv".
  QString name = fi.fileName();
  if (IsBackupName(path)) name = name.left(name.size() - 4) + QStringLiteral(".csv");
  return JoinPath(fi.absolutePath(), name);
}

namespace {

// Copies `from` over `to` through a temporary file, keeping the source's last-write time as a
// file copy of the platform does. False when nothing was copied.
bool CopyFileAtomic(const QString& from, const QString& to)
{
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) return false;
  const QDateTime mtime = in.fileTime(QFileDevice::FileModificationTime);
  in.close();
  if (!WriteBytesAtomic(to, bytes).ok) return false;
  QFile out(to);
  if (out.open(QIODevice::ReadWrite)) out.setFileTime(mtime, QFileDevice::FileModificationTime);
  return true;
}

} // namespace

void MakeOldBackup(Ledger& lg, App& app)
{
  const QString path = BookPath(lg, app);
  if (path.isEmpty()) return;
  const QFileInfo src(path);
  if (!src.exists()) return;
  const QString old = BackupName(path, QStringLiteral(".old"));
  if (old == path) return; // not a ".csv" name: nothing to keep it apart from the ledger
  const QFileInfo oi(old);
  const bool stale = !oi.exists() || oi.lastModified().date().daysTo(src.lastModified().date()) > 2;
  if (stale) CopyFileAtomic(path, old);
}

QString AutoBackupPath(const Ledger& lg, const App& app)
{
  const QString dir = lg.isDeposit() ? app.com.BankDir : app.com.DataDir;
  return JoinPath(JoinPath(dir, QStringLiteral("AutoBak")), BackupName(lg.SaveName, QStringLiteral(".cs~")));
}

// ---- Titles ----------------------------------------------------------------------------------

void KeepTitles(Ledger& lg)
{
  lg.curTitles.clear();
  if (lg.sheet.rowCount() == 0) return;
  for (int c = 0; c < kLedgerCols; ++c) {
    QString t = lg.cell(c, 0);
    qsizetype i = 0;
    while (i < t.size() && t.at(i) == u' ') ++i;
    lg.curTitles.append(t.mid(i));
  }
}

QString WindowCaption(bool deposit, const QString& typeTitle, const QString& path)
{
  const QString title = deposit ? QStringLiteral("預金出納帳") : typeTitle;
  return title + QStringLiteral("（") + path + QStringLiteral("）");
}

QString WindowCaption(const Ledger& lg, const App& app, const QString& path)
{
  return WindowCaption(lg.isDeposit(), LedgerTypeTitle(app, lg.ledgerType), path);
}

void SetTitleCaption(Ledger& lg, App& app)
{
  if (!lg.isDeposit()) {
    const bool total = lg.maxl > 0 && lg.maxl < lg.sheet.rowCount() && lg.cell(colMark, lg.maxl) == Mark::NGK;
    const QString name = total ? lg.cell(colKamoku, lg.maxl) : QString();
    lg.ledgerType = FindLedgerType(app, name);
  }
  lg.caption = WindowCaption(lg, app, lg.tempPathName);
}

// ---- Reading ---------------------------------------------------------------------------------

namespace {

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

// Reads the file's lines into the sheet from `startRow` on. In the joining mode the header line is
// skipped and no layout is mapped.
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
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return false;
  qsizetype at = 0;
  if (neg) out.buf[at++] = u'-';
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.buf[at++] = u',';
    out.buf[static_cast<size_t>(at++)] = digits.at(i).unicode();
  }
  if (decimals > 0) {
    out.buf[at++] = u'.';
    for (int k = 0; k < decimals; ++k) out.buf[at++] = u'0';
  }
  out.size = at;
  return true;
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

LedgerReadInfo ReadRows(Ledger& lg, App& app, QString& text, const QList<QStringView>& lines, int startRow,
                        bool joining, const QDateTime& fileDate)
{
  TextCells textCells(text);
  LedgerReadInfo info;
  Com& com = app.com;
  const bool sample = com.useWareki() == u'0' && (lg.SaveName == kSampleYear || lg.SaveName == kSampleMonth);
  LineLayout carried = LineLayout::Current; // 12- and 10-field mapping decided by the first line
  bool first = true;
  int r = startRow;
  lg.sheet.setRowCount(std::max(startRow, 0));
  // One row a line, and the grand total row a recomputation may add.
  const qsizetype rowsAhead = std::max(startRow, 0) + lines.size() + 1;
  lg.sheet.reserveRows(static_cast<int>(std::min<qsizetype>(rowsAhead, kMaxLedgerRows + 2)));
  QList<QStringView> fields; // kept from line to line
  GroupedDigits shownDigits;
  // Reading changes no column format.
  const std::array<ColumnFormats::Col, 3> amountFormats{lg.fmt.col(colIncome), lg.fmt.col(colExpense),
                                                        lg.fmt.col(colBalance)};
  fields.reserve(kLedgerCols + 1);
  QStringList unquoted;      // fields that held doubled quotes
  for (QStringView raw : lines) {
    qsizetype skip = 0;
    while (skip < raw.size() && raw.at(skip).unicode() <= 32) ++skip;
    if (skip == raw.size()) continue;
    fields.clear();
    unquoted.clear();
    const LedgerCsvFaults quoteFaults = SplitLedgerCsvViews(raw.mid(skip), fields, unquoted);
    // As SplitLedgerLine: a 14-field line gets an empty 15th field.
    const int count = static_cast<int>(fields.size()) + (fields.size() == 14 ? 1 : 0);
    lg.fileFieldCount = count;

    if (joining && first) { // the joined file's header
      first = false;
      continue;
    }
    LineLayout layout = LineLayout::Current;
    if (!joining) {
      const LineLayout own = LayoutForFieldCount(count);
      if (first) {
        carried = (own == LineLayout::Old12 || own == LineLayout::Old10) ? own : LineLayout::Current;
      } else if (carried != LineLayout::Current && own != carried) {
        carried = LineLayout::Current;
      }
      if (own == LineLayout::Old8 || own == LineLayout::Old7) layout = own;
      else layout = carried;
    }
    if (count > kLedgerCols && info.tooManyFieldsRow < 0) info.tooManyFieldsRow = r;
    if (quoteFaults.any() && r <= kMaxLedgerRows) info.quoteFaultRows.append(r);

    if (r > kMaxLedgerRows) { // more than the sheet can hold
      info.truncated = true;
      break;
    }
    // As MapLineLayout and Sheet::setRowList. A data row's number and amount cells are made
    // below, straight from their fields.
    lg.sheet.setRowCount(r + 1);
    LedgerRow& cells = lg.sheet.row(r);
    const FieldMap& map = FieldsOf(layout);
    auto fieldFor = [&](int c) {
      const int field = map[static_cast<size_t>(c)];
      return field >= 0 && field < fields.size() ? fields.at(field) : QStringView();
    };
    for (int c = 0; c < kLedgerCols; ++c) {
      if (r > 0 && (c == colNo || (c >= colIncome && c <= colBalance))) continue;
      const QStringView v = fieldFor(c);
      cells[static_cast<size_t>(c)] = textCells.holds(v) ? textCells.cell(v) : lg.sheet.sharedText(v);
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
        Com::setFlagAt(com.ComList, Com::kUseWareki, cells[colNo] == QStringLiteral("1") ? u'1' : u'0');
        lg.cell(colNo, 0) = LedgerTypeNoTitle(app, lg.ledgerType);
      }
      ++r;
      continue;
    }

    lg.numberRow(r, true);
    for (int c = colIncome; c <= colBalance; ++c) {
      QString& cell = lg.cell(c, r);
      const QStringView t = fieldFor(c);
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
        Amount::TextBuffer shown;
        cell = lg.sheet.sharedText(a.groupedText(fc.decimals, shown));
        continue;
      }
      if (!(commas ? Amount::tryParse(ColumnFormats::CommaCut(t.toString())) : Amount::tryParse(cut))) {
        badAmount();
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
    const bool badDate = !date.isEmpty() && !IsPossibleLedgerDate(date, CurrentEraBase(com));
    if (badDate) info.badDateRows.append(r);
    if (date.size() > 4) {
      Com::setFlagAt(com.ComList, Com::kMdOnly, date.size() == 5 ? u'1' : u'0');
      if (date.size() == 8) Com::setFlagAt(com.ComList, Com::kUseWareki, u'1');
      if (date.size() == 10) Com::setFlagAt(com.ComList, Com::kUseWareki, u'0');
      if (!badDate) info.lastDatedRow = r;
    }

    const QString& mark = lg.cell(colMark, r); // nothing below writes the mark or moves rows
    if (r == 1) {
      if (mark == Mark::NKR) Com::setFlagAt(com.ComList, Com::kClosingMode, u'0');
      else if (mark == Mark::TKR) Com::setFlagAt(com.ComList, Com::kClosingMode, u'1');
      else if (mark == Mark::HKR) Com::setFlagAt(com.ComList, Com::kClosingMode, u'2');
      if (mark.endsWith(u'X')) lg.sortData = true;
    }

    if (!date.isEmpty() && !badDate && lg.cell(colSign, r).isEmpty()) {
      const bool era = com.useWareki() == u'1';
      if (r == 1 && era && lg.gengouBox.isEmpty()) {
        lg.gengouBox = QStringLiteral("令和");
        if (Ask(app, M::HeiseiQuestionHead + lg.SaveName + M::HeiseiQuestionTail, mkConfirm, mbYesNo, mdOkYes) ==
            mrYes)
          lg.gengouBox = QStringLiteral("平成");
      }
      int year = fileDate.isValid() ? fileDate.date().year() : app.host.today().year();
      if (era) year -= lg.gengouBox == QStringLiteral("平成") ? 1988 : CurrentEraBase(app.com);
      QString yearText = QString::number(year);
      if (yearText.size() == 1) yearText.prepend(u'0');
      MakeSeireki(lg, app, yearText, r);
      lg.SaveOn = true;
      if (date.size() == 5) info.signMadeForMd = true;
    }
    if (mark == Mark::TGK) lg.useGoukei = true;
    ++r;
  }
  info.rowsRead = r;
  return info;
}

// After the rows: pixels per inch, ledger type, recomputation and the state kept from loading.
void FinishRead(Ledger& lg, App& app, const LedgerReadInfo& info, bool joining)
{
  const int last = lg.sheet.rowCount() - 1;
  // The grand total line carries the version, pixels per inch and type name in place of row data.
  // A file that ends without one keeps its last row whole; the recomputation appends the total.
  const bool totalLine = last >= 1 && lg.cell(colMark, last) == Mark::NGK;
  lg.pxpInch = 96;
  if (totalLine) {
    double v = 0;
    if (IsNumberText(lg.cell(colKcode, last), &v) && v >= 1 && v < 10000) lg.pxpInch = static_cast<int>(v);
    lg.cell(colKcode, last).clear();
  }
  lg.maxl = last < 0 ? 0 : last;
  if (!joining) SetTitleCaption(lg, app);
  if (totalLine) {
    lg.cell(colNo, last).clear();
    lg.cell(colKamoku, last).clear();
  }
  lg.lno = 1;
  if (lg.sheet.rowCount() < 2) { // a header and nothing else: the sheet still gets its grand total row
    lg.sheet.setRowCount(2);
    ClearLine(lg, 1);
    lg.cell(colNo, 1).clear();
    lg.cell(colTekiyou, 1) = FixedText::GrandTotal;
    lg.cell(colMark, 1) = Mark::NGK;
    lg.maxl = 1;
  }
  // Row 1's mark is a rule of the sheet: a carry row read without its mark (older layouts have no
  // mark column) keeps its opening balance through the first recomputation.
  if (!joining) EnforceRow1Mark(lg, app.com);
  ReCalc(lg, app);
  KeepTitles(lg);
  KeepStartState(lg); // 初期画面に戻る reads it back as comma text
  if (info.lastDatedRow > 0 && info.lastDatedRow <= lg.maxl) YmdEnter(lg, app, kKeySilent, info.lastDatedRow);
  setYMDorTitle(lg, app, false);
}

void ShowReadWarnings(Ledger& lg, App& app, const LedgerReadInfo& info)
{
  if (info.signMadeForMd) Tell(app, M::SignRebuildHint);
  if (lg.isDeposit()) return;
  Com& com = app.com;
  if (lg.sheet.rowCount() < 2) return;
  const QString d1 = lg.cell(colDate, 1);
  if (d1.isEmpty()) {
    Tell(app, M::Row1NoDate, mkWarning);
    return;
  }
  if (com.mdOnly() != u'0') return;
  bool ok = false;
  const int y = d1.left(4).toInt(&ok);
  const bool western = ok && y > 1900;
  const QChar fileFlag = western ? u'0' : u'1';
  if (com.useWareki() != fileFlag) {
    Tell(app, western ? M::WesternFile : M::EraFile);
    Com::setFlagAt(com.ComList, Com::kUseWareki, fileFlag);
  }
}

// "3行目", or the header's name for row 0.
QString RowName(int row) { return row == 0 ? M::HeaderRow : QString::number(row) + M::RowTail; }

// "3行目、7行目" for the first ten rows, then "など".
QString RowNames(const QList<int>& rows)
{
  constexpr int kShown = 10;
  QStringList names;
  for (int i = 0; i < rows.size() && i < kShown; ++i) names.append(RowName(rows.at(i)));
  return names.join(u'、') + (rows.size() > kShown ? M::RowsMore : QString());
}

// The line added under a read-error message when its cause is known; empty otherwise.
QString ReadFaultCause(const Ledger& lg, const TextFileResult& res, const LedgerReadInfo* info)
{
  QStringList causes;
  if (info && info->badAmountRow >= 0) {
    QString title = lg.sheet.rowCount() > 0 ? lg.cell(info->badAmountCol, 0).trimmed() : QString();
    causes.append(RowName(info->badAmountRow) + u'の' + title + u'「' + info->badAmountText + M::CauseBadAmountTail);
  }
  switch (res.fault) {
  case TextFault::NoPermission: causes.append(M::CauseNoPermission); break;
  case TextFault::Utf16: causes.append(M::CauseUtf16); break;
  case TextFault::Utf8: causes.append(M::CauseUtf8); break;
  case TextFault::NotCp932:
    // The faulty line is the one after the rows read.
    causes.append(RowName(info ? info->rowsRead : 0) + M::CauseNotCp932Tail);
    break;
  default: break;
  }
  QString out;
  for (const QString& c : causes) out += QStringLiteral("\r\r") + M::CauseHead + c;
  return out;
}

// Rows not in the form the program writes: the sheet keeps them as read, the person is told.
void ShowMalformedWarnings(Ledger& lg, App& app, const LedgerReadInfo& info, int firstRow)
{
  if (info.noHeaderLine) Tell(app, M::NoHeaderLine, mkWarning);
  if (!info.quoteFaultRows.isEmpty()) Tell(app, RowNames(info.quoteFaultRows) + M::QuoteFaultTail, mkWarning);
  // The recomputation stops at the first grand total row: rows after it would not count.
  const int last = lg.sheet.rowCount() - 1;
  for (int r = std::max(firstRow, 1); r < last; ++r) {
    if (lg.cell(colMark, r) == Mark::NGK) {
      Tell(app, QString::number(r) + M::RowsAfterTotalTail, mkWarning);
      break;
    }
  }
  if (!info.badDateRows.isEmpty()) Tell(app, RowNames(info.badDateRows) + M::BadDateTail, mkWarning);
}

// Reads `path` into the sheet (from row 0, or over the grand total row when joining). Reports a
// file that cannot be read at all with the message of a damaged file and changes nothing.
bool ReadLedgerFile(Ledger& lg, App& app, const QString& path, bool joining, LedgerReadInfo* out)
{
  QString text;
  QList<QStringView> lines; // views into `text`
  const TextFileResult res = ReadTextFile(path, &text, &lines);
  bool anyLine = false;
  for (QStringView l : lines) {
    for (QChar c : l) {
      if (c.unicode() > 32) { anyLine = true; break; }
    }
    if (anyLine) break;
  }
  if (!anyLine) { // nothing a sheet could be made of
    LedgerReadInfo none; // the fault, if any, is in the first line
    none.rowsRead = joining ? lg.maxl : 0;
    Tell(app, M::BrokenFileHead + QFileInfo(path).fileName() + M::BrokenFileTail + ReadFaultCause(lg, res, &none),
         mkError);
    lg.readError = true;
    return false;
  }
  const QDateTime fileDate = QFileInfo(path).lastModified();
  const int firstRow = joining ? lg.maxl : 0;
  LedgerReadInfo info = ReadRows(lg, app, text, lines, firstRow, joining, fileDate);
  if (!res.ok) info.readError = true;
  if (info.tooManyFieldsRow >= 0)
    Tell(app, QString::number(info.tooManyFieldsRow) + M::TooManyFieldsTail, mkWarning);
  if (info.truncated) Tell(app, M::TooManyRows, mkWarning);
  if (info.readError) Tell(app, M::ReadError + ReadFaultCause(lg, res, &info), mkError);
  ShowMalformedWarnings(lg, app, info, firstRow);
  lg.partialRead = !res.ok || info.truncated || info.tooManyFieldsRow >= 0;
  lg.readError = info.readError;
  *out = info;
  return true;
}

} // namespace

// ---- Open ------------------------------------------------------------------------------------

void FileOpen1Execute(Ledger& lg, App& app, FileOpen1Sender sender)
{
  Com& com = app.com;
  const bool deposit = lg.isDeposit();
  const bool atStart = sender == FileOpen1Sender::Form1;

  if (!QFileInfo(com.DataDir).isDir()) com.DataDir = JoinPath(app.dataFolder, QStringLiteral("ViraDad"));
  const QString lookIn = !lg.tempDir.isEmpty() ? lg.tempDir : (deposit ? com.BankDir : com.DataDir);
  if (!QFileInfo(lookIn).isDir()) {
    Tell(app, M::FolderMissingHead + lookIn + M::FolderMissingTail, mkWarning);
    FileNew1Execute(lg, app, FileNew1Sender::Form1);
    return;
  }

  QString path = deposit ? com.BankPathName : com.PathName;
  if (!atStart) {
    const QString title = DialogTitle(lg, app);
    const QString filter = title + (sender == FileOpen1Sender::BackupOpen ? M::BackupFilter : M::AllFilesFilter);
    const QString chosen = app.host.openFileName(title, lookIn, filter);
    if (chosen.isEmpty()) return; // cancelled: the open sheet stays as it is, unsaved flag included
    if (AskSave(lg, app)) return;
    const QString lower = chosen.toLower();
    if (!lower.contains(QStringLiteral(".csv")) && !lower.contains(QStringLiteral(".cs~")) &&
        !lower.contains(QStringLiteral(".old"))) {
      Tell(app, title + M::WrongKindTail, mkWarning);
      return;
    }
    if (deposit) {
      bool found = false;
      for (const QString& n : BankAccountNames(app)) {
        if (!n.isEmpty() && QFileInfo(chosen).fileName().contains(n)) { found = true; break; }
      }
      if (!found) {
        Tell(app, chosen + M::NotDepositTail, mkWarning);
        return;
      }
    }
    if (!OnRemovableDrive(app, chosen) && !chosen.contains(QStringLiteral("AutoBak"))) {
      // A backup is read, but the book stays its ledger: 上書き保存 writes the ".csv", and the
      // ".old" about to be read is not refreshed from it.
      const bool backup = IsBackupName(chosen);
      BookPath(lg, app) = backup ? LedgerNameOfBackup(chosen) : chosen;
      BookDir(lg, app) = FolderOf(chosen);
      if (!backup) MakeOldBackup(lg, app);
    }
    lg.tempDir = FolderOf(chosen);
    path = chosen;
  }

  // The open sheet is given up only from here on.
  const bool wasSaveOn = lg.SaveOn;
  const bool wasSinki = lg.Sinki;
  if (!deposit) lg.gengouBox = QString();
  lg.useGoukei = false;
  lg.menus.Undo3 = true;
  lg.menus.Undo4 = true;
  lg.Sinki = false;
  lg.SaveOn = false;
  lg.sortData = false;
  lg.partialRead = false;
  lg.readError = false;
  lg.fileFieldCount = 15;
  lg.tempPathName = path;

  lg.SaveName = QFileInfo(lg.tempPathName).fileName();
  if (lg.SaveName.isEmpty()) {
    SetTitleCaption(lg, app);
    Tell(app, M::CreateNew);
    FileNew1Execute(lg, app, FileNew1Sender::Form1);
    KeepTitles(lg);
    // On with the path New has set: a 新規１ already there is read.
    lg.SaveName = QFileInfo(lg.tempPathName).fileName();
  }
  if (!QFileInfo(lg.tempPathName).isFile()) {
    Tell(app, M::FileMissingHead + lg.SaveName + M::FileMissingTail, mkWarning);
    FileNew1Execute(lg, app, FileNew1Sender::Form1);
    return;
  }
  if (lg.tempPathName.contains(QStringLiteral("cs~")))
    Tell(app, lg.tempPathName.contains(QStringLiteral("AutoBak")) ? M::AutoBackupShown : M::BackupShown);

  SetDecimals(lg.fmt, app.com); // amounts are shown with the decimals the settings ask for
  LedgerReadInfo info;
  if (!ReadLedgerFile(lg, app, lg.tempPathName, false, &info)) {
    // Nothing was read: the sheet on screen is still the previous one, with its unsaved changes.
    lg.SaveOn = wasSaveOn;
    lg.Sinki = wasSinki;
    if (lg.maxl == 0) { // at start-up there is no previous sheet to keep
      const bool err = lg.readError;
      FileNew1Execute(lg, app, FileNew1Sender::Form1);
      lg.readError = err;
    }
    return;
  }
  lg.Sinki = false; // read from a file, even when New named it first
  if (deposit && sender == FileOpen1Sender::FileOpen1) SelectAccountNamedIn(app, lg, lg.SaveName);
  // The history opens what it holds as the book: for a backup that is the book's own file.
  if (!deposit)
    AddFileHistory(lg, app, AddFileHistorySender::FileOpen1,
                   IsBackupName(lg.tempPathName) ? com.PathName : lg.tempPathName);
  FinishRead(lg, app, info, false);
  ShowReadWarnings(lg, app, info);
}

bool JoinLedgerFile(Ledger& lg, App& app, const QString& path)
{
  if (lg.maxl < 1 || lg.maxl >= lg.sheet.rowCount()) return false;
  LedgerReadInfo info;
  if (!ReadLedgerFile(lg, app, path, true, &info)) return false;
  FinishRead(lg, app, info, true);
  return true;
}

// ---- AskSave and New -------------------------------------------------------------------------

bool AskSave(Ledger& lg, App& app)
{
  if (!lg.SaveOn) return false;
  if (Ask(app, M::AskSaveChanges, mkConfirm, mbYesNo, mdNo) != mrYes) return false;
  FileSave1Execute(lg, app, FileSave1Sender::FileSaveAs1);
  if (lg.SaveError) {
    lg.SaveError = false;
    return true;
  }
  return false;
}

void FileNew1Execute(Ledger& lg, App& app, FileNew1Sender sender)
{
  Com& com = app.com;
  if (lg.isDeposit() && sender == FileNew1Sender::FileNew1) {
    Tell(app, M::DepositNew);
    return;
  }
  if (AskSave(lg, app)) return;

  const int last = lg.sheet.rowCount() - 1;
  const QString carry = last >= 1 ? lg.cell(colBalance, last) : QString();
  lg.SaveOn = false;

  if (!lg.isDeposit()) {
    lg.tempPathName = JoinPath(app.dataFolder, QStringLiteral("ViraDad/新規１.csv"));
    com.PathName = lg.tempPathName;
  } else {
    lg.tempPathName = JoinPath(com.BankDir, SelectedAccountName(lg, app) + QStringLiteral(".csv"));
    com.BankPathName = lg.tempPathName;
  }
  lg.SaveName = QFileInfo(lg.tempPathName).fileName();

  lg.sheet.setRowCount(15);
  for (int r = 1; r < 15; ++r) ClearLine(lg, r);
  const QStringList titles = HeaderTitles(lg, app);
  lg.sheet.setRowList(0, titles);
  lg.caption = WindowCaption(lg, app, lg.tempPathName);
  lg.lno = 1;
  lg.kno = 1;
  lg.maxl = 14;
  lg.Sinki = true;
  lg.partialRead = false;
  lg.useGoukei = false;
  lg.sortData = false;
  com.TekiyouName = LedgerTypeTekiyouList(app, lg.ledgerType);

  lg.cell(colDate, 1) = TodayDateText(lg, app);
  const QChar mode = com.closingMode();
  lg.cell(colTekiyou, 1) = mode == u'0' ? FixedText::PrevYear : mode == u'1' ? FixedText::PrevMonth : FixedText::PrevDay;
  lg.cell(colMark, 1) = mode == u'0' ? Mark::NKR : mode == u'1' ? Mark::TKR : Mark::HKR;
  lg.cell(colBalance, 1) = carry;
  lg.cell(colSign, 1) = app.host.today().toString(QStringLiteral("yyyyMMdd"));
  lg.kno = colIncome;
  ClearYearBoxAndSet(lg, app);
  KeepTitles(lg);
  lg.totals = {QString(), QString(), carry};
  lg.UndoListStart.clear();
  lg.startMaxl = lg.maxl;
  lg.startRowCount = lg.sheet.rowCount();

  if (lg.isDeposit()) {
    lg.Sinki = false;
    FileSave1Execute(lg, app, FileSave1Sender::Form1);
  }
}

// ---- Save ------------------------------------------------------------------------------------

namespace {

struct SaveGuard { // the automatic-backup timer stops while a save runs
  explicit SaveGuard(App& a) : app(a) { app.screen.backupTimerOn = false; }
  ~SaveGuard() { app.screen.backupTimerOn = true; }
  App& app;
};

} // namespace

void FileSave1Execute(Ledger& lg, App& app, FileSave1Sender sender)
{
  Com& com = app.com;
  const bool timer = sender == FileSave1Sender::Timer1;
  if (timer && (com.autoBackup() != u'1' || lg.Sinki || lg.SaveName.isEmpty())) return;
  lg.SaveError = true;
  SaveGuard guard(app);

  if (ReCalc(lg, app)) {
    Tell(app, M::CalcError, mkError);
    return;
  }
  const bool overwrite = sender == FileSave1Sender::FileSave1 || sender == FileSave1Sender::SaveAsButton ||
                         sender == FileSave1Sender::Form1;
  bool saveAs = sender == FileSave1Sender::FileSaveAs1;
  if (overwrite) {
    if (lg.menus.KamokuSort) {
      Tell(app, M::SortedNoOverwrite, mkWarning);
      return;
    }
    if (!lg.menus.Undo4) {
      Tell(app, M::AggregatedNoOverwrite, mkWarning);
      return;
    }
    if (lg.partialRead && !lg.Sinki) {
      Tell(app, M::PartialNoOverwrite, mkWarning);
      return;
    }
    if (!lg.Sinki && sender != FileSave1Sender::Form1) {
      if (Ask(app, M::ConfirmOverwrite, mkConfirm, mbOKCancel, mdOk) != mrOk) {
        lg.SaveError = false;
        return;
      }
      lg.tempPathName = BookPath(lg, app);
      if (!QFileInfo(lg.tempPathName).isFile()) {
        Tell(app, M::OverwriteMissingHead + lg.tempPathName + M::OverwriteMissingTail, mkWarning);
        return;
      }
    }
  }
  if (!timer) {
    lg.tempPathName = BookPath(lg, app);
    if (lg.tempPathName.isEmpty()) saveAs = true;
  }

  if (!timer && (saveAs || lg.Sinki)) {
    QString dir = lg.isDeposit() ? com.BankDir : com.DataDir;
    if (!QFileInfo(dir).isDir())
      dir = JoinPath(app.dataFolder, lg.isDeposit() ? QStringLiteral("BankBox") : QStringLiteral("ViraDad"));
    const QString title = DialogTitle(lg, app);
    const QString chosen =
        app.host.saveFileName(title, dir, QFileInfo(BookPath(lg, app)).fileName(), title + M::AllFilesFilter);
    if (chosen.isEmpty()) return;
    const bool sameName =
        QFileInfo(chosen).fileName().compare(QFileInfo(BookPath(lg, app)).fileName(), Qt::CaseInsensitive) == 0;
    if (!lg.menus.Undo4 && sameName) {
      Tell(app, M::AggregatedSameName, mkWarning);
      return;
    }
    if (lg.menus.KamokuSort && sameName) {
      Tell(app, M::SortedSameName, mkWarning);
      return;
    }
    if (!OnRemovableDrive(app, chosen)) {
      BookPath(lg, app) = chosen;
      BookDir(lg, app) = FolderOf(chosen);
    }
    lg.tempDir = FolderOf(chosen);
    lg.tempPathName = chosen;
    lg.SaveName = QFileInfo(chosen).fileName();
  }

  QString target = lg.tempPathName;
  if (timer) {
    target = AutoBackupPath(lg, app);
    QDir().mkpath(FolderOf(target));
  }

  // A row without a date has no sign, on screen as in the file.
  for (int r = 1; r < lg.sheet.rowCount(); ++r) {
    if (lg.cell(colDate, r).isEmpty() && !lg.cell(colSign, r).isEmpty()) lg.cell(colSign, r).clear();
  }
  SaveRowChecks checks;
  QByteArray bytes;
  // Encoded before anything on disk changes: a refused save keeps the older ".cs~" as well. The
  // same encoder as penmoor-cli, so both write the same bytes.
  const TextFileResult encoded = EncodeLedgerFile(lg, app, timer ? nullptr : &checks, &bytes);
  if (!encoded.ok) {
    Tell(app, encoded.error, mkError);
    return;
  }

  // The previous version is copied, not moved, to ".cs~": if the write below fails the ledger
  // file itself is still there as it was.
  if (com.saveBackup() == u'1' && overwrite && QFileInfo(target).isFile()) {
    const QString bak = BackupName(target, QStringLiteral(".cs~"));
    if (bak != target && !CopyFileAtomic(target, bak)) {
      Tell(app, bak + M::BackupFailedTail, mkError);
      return;
    }
  }
  const TextFileResult written = WriteBytesAtomic(target, bytes);
  if (!written.ok) {
    Tell(app, written.error, mkError);
    return;
  }
  if (!timer) {
    lg.SaveOn = false;
    lg.partialRead = false;
    lg.SaveName = QFileInfo(target).fileName(); // a sheet read from a backup now is the book again
  }

  WriteBankAccountList(app, lg);
  SaveComWithWindow(app);
  if (!timer) {
    lg.caption = WindowCaption(lg, app, lg.tempPathName);
    if (!lg.isDeposit())
      AddFileHistory(lg, app, saveAs ? AddFileHistorySender::FileSaveAs1 : AddFileHistorySender::FileSave1,
                     lg.tempPathName);
    ShowSaveWarnings(app, checks);
  }
  lg.SaveError = false;
}
