#include "common/textutil.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "common/amount.h"
#include "common/host.h"
#include "common/messages.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Index of `c` in `s` at or after `from`, or -1. (QStringView::indexOf goes through a general
// substring search, which showed in reading large files.)
qsizetype FindUnit(QStringView s, char16_t c, qsizetype from)
{
  const char16_t* begin = s.utf16();
  const char16_t* end = begin + s.size();
  const char16_t* hit = std::find(begin + from, end, c);
  return hit == end ? -1 : hit - begin;
}

} // namespace

void SplitCsvViews(QStringView line, QList<QStringView>& fields)
{
  // Read in place: cutting the fields off the front of a copy made long lines quadratic.
  const qsizetype n = line.size();
  qsizetype p = 0;
  while (p < n) {
    if (line.at(p) == u'"') {
      // No escaping: the next quote ends the field, and the character after it is the separator.
      const qsizetype close = FindUnit(line, u'"', p + 1);
      if (close < 0) {
        fields.append(line.mid(p + 1));
        break;
      }
      fields.append(line.mid(p + 1, close - p - 1));
      p = close + 2;
      continue;
    }
    const qsizetype comma = FindUnit(line, u',', p);
    if (comma < 0) {
      fields.append(line.mid(p));
      break;
    }
    fields.append(line.mid(p, comma - p));
    p = comma + 1;
  }
}

void SplitCsv(QStringView line, QStringList& list)
{
  QList<QStringView> fields;
  SplitCsvViews(line, fields);
  list.reserve(list.size() + fields.size());
  for (QStringView f : fields) list.append(f.toString());
}

QString JoinCsv(const QStringList& list)
{
  qsizetype size = 0;
  for (const QString& f : list) size += f.size() + 3;
  QString out;
  if (size > 0) out.reserve(size);
  for (const QString& f : list) {
    if (f.contains(u',')) {
      out += u'"';
      out += f;
      out += u'"';
    } else {
      out += f;
    }
    out += u',';
  }
  return out;
}

namespace {

// A line without any double quote, the bulk of every ledger, split at each comma with eight
// characters compared at a time. False, with `fields` untouched, when the line holds a quote.
bool SplitPlainLine(QStringView line, QList<QStringView>& fields)
{
#ifdef __SSE2__
  const char16_t* const s = line.utf16();
  const qsizetype n = line.size();
  const __m128i comma = _mm_set1_epi16(u',');
  const __m128i quote = _mm_set1_epi16(u'"');
  // First the commas are counted (and any quote sends the line the careful way), so that the
  // fields are written in place instead of appended one by one.
  if (n >= 0x8000 * 8) return false; // the lane counts below stay within 15 bits (madd is signed)
  __m128i counts = _mm_setzero_si128(); // each lane minus one for each comma in it
  qsizetype i = 0;
  for (; n - i >= 8; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(v, quote)) != 0) return false;
    counts = _mm_add_epi16(counts, _mm_cmpeq_epi16(v, comma));
  }
  // The lanes summed: negated, as unsigned 16-bit counts, in pairs, then the four pairs.
  const __m128i lanes = _mm_sub_epi16(_mm_setzero_si128(), counts);
  __m128i sums = _mm_madd_epi16(_mm_unpacklo_epi16(lanes, _mm_setzero_si128()), _mm_set1_epi32(1));
  sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_unpackhi_epi16(lanes, _mm_setzero_si128()), _mm_set1_epi32(1)));
  sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(1, 0, 3, 2)));
  sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, _MM_SHUFFLE(2, 3, 0, 1)));
  qsizetype commas = _mm_cvtsi128_si32(sums);
  for (; i < n; ++i) {
    if (s[i] == u'"') return false;
    if (s[i] == u',') ++commas;
  }
  if (n == 0) return true;
  const bool lastField = s[n - 1] != u','; // a trailing comma adds no empty field
  const qsizetype start = fields.size();
  fields.resize(start + commas + (lastField ? 1 : 0));
  QStringView* out = fields.data() + start;
  qsizetype from = 0;
  i = 0;
  for (; n - i >= 8; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    // Two mask bits for each comma.
    auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, comma)));
    while (bits != 0) {
      const qsizetype at = i + __builtin_ctz(bits) / 2;
      *out++ = QStringView(s + from, at - from);
      from = at + 1;
      bits &= bits - 1;
      bits &= bits - 1;
    }
  }
  for (; i < n; ++i) {
    if (s[i] == u',') {
      *out++ = QStringView(s + from, i - from);
      from = i + 1;
    }
  }
  if (lastField) *out = QStringView(s + from, n - from);
  return true;
#else
  Q_UNUSED(line);
  Q_UNUSED(fields);
  return false;
#endif
}

} // namespace

qsizetype SplitPlainLedgerLine(QStringView line, QStringView* out, qsizetype max)
{
  const char16_t* const s = line.utf16();
  const qsizetype n = line.size();
  qsizetype count = 0;
  qsizetype from = 0;
  qsizetype i = 0;
  auto field = [&](qsizetype end) {
    if (count == max) return false;
    out[count++] = QStringView(s + from, end - from);
    from = end + 1;
    return true;
  };
#ifdef __SSE2__
  const __m128i comma = _mm_set1_epi16(u',');
  const __m128i quote = _mm_set1_epi16(u'"');
  for (; n - i >= 8; i += 8) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(v, quote)) != 0) return -1;
    // Two mask bits for each comma.
    auto bits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, comma)));
    while (bits != 0) {
      if (!field(i + __builtin_ctz(bits) / 2)) return -1;
      bits &= bits - 1;
      bits &= bits - 1;
    }
  }
#endif
  for (; i < n; ++i) {
    if (s[i] == u'"') return -1;
    if (s[i] == u',' && !field(i)) return -1;
  }
  if (n > 0 && s[n - 1] != u',' && !field(n)) return -1; // a trailing comma adds no empty field
  return count;
}

LedgerCsvFaults SplitLedgerCsvViews(QStringView line, QList<QStringView>& fields, QStringList& unquoted)
{
  LedgerCsvFaults faults;
  if (SplitPlainLine(line, fields)) return faults;
  const qsizetype n = line.size();
  qsizetype p = 0;
  while (p < n) {
    if (line.at(p) == u'"') {
      qsizetype q = p + 1;
      bool doubled = false;
      for (;;) {
        q = FindUnit(line, u'"', q);
        if (q < 0 || q + 1 >= n || line.at(q + 1) != u'"') break;
        doubled = true;
        q += 2;
      }
      if (q < 0) { // never closed: the rest of the line
        faults.unclosedQuote = true;
        fields.append(line.mid(p + 1));
        break;
      }
      if (q + 1 == n || line.at(q + 1) == u',') {
        const QStringView inner = line.mid(p + 1, q - p - 1);
        if (doubled) {
          QString text;
          text.reserve(inner.size());
          for (qsizetype i = 0; i < inner.size(); ++i) {
            text += inner.at(i);
            if (inner.at(i) == u'"') ++i; // the second of a pair
          }
          unquoted.append(text);
          fields.append(QStringView(unquoted.last())); // the text's own buffer: stays put
        } else {
          fields.append(inner);
        }
        p = q + 2;
        continue;
      }
      faults.textAfterQuote = true; // read as it stands, up to the next comma, below
    }
    // A plain field, the bulk of every line: up to the next comma.
    const char16_t* const s = line.utf16();
    qsizetype comma = p;
    while (comma < n && s[comma] != u',') ++comma;
    fields.append(QStringView(s + p, comma - p));
    if (comma == n) break;
    p = comma + 1;
  }
  return faults;
}

bool LedgerCsvNeedsQuotes(QStringView field)
{
  return field.startsWith(u'"') || FindUnit(field, u',', 0) >= 0;
}

QString JoinLedgerCsv(const QStringList& list)
{
  QString out;
  for (const QString& f : list) {
    if (LedgerCsvNeedsQuotes(f)) {
      out += u'"';
      for (QChar c : f) {
        if (c == u'"') out += u'"';
        out += c;
      }
      out += u'"';
    } else {
      out += f;
    }
    out += u',';
  }
  return out;
}

QString GroupThousands(const QString& digits)
{
  const bool neg = digits.startsWith(u'-');
  const QStringView d = QStringView(digits).mid(neg ? 1 : 0);
  const qsizetype n = d.size();
  QString out;
  out.reserve(n + n / 3 + 1);
  if (neg) out += u'-';
  for (qsizetype i = 0; i < n; ++i) {
    out += d.at(i);
    const qsizetype left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += u',';
  }
  return out;
}

QString FormatWholeWithCommas(const QString& text)
{
  const QString whole = Amount::parse(text).toFixedText(0);
  return GroupThousands(whole == QStringLiteral("-0") ? QStringLiteral("0") : whole);
}

QString StrRightK(const QString& oldstr, int ct, int Colum, int kflag, int* narrowColumn)
{
  if (oldstr == QStringLiteral("-")) return oldstr;
  if (oldstr.isEmpty() || oldstr == QStringLiteral("0")) return QString();
  QString s = oldstr;
  if (kflag == 1 && !s.contains(u',')) {
    s = FormatWholeWithCommas(s);
    if (s.size() > ct) {
      ct = 0;
      if (narrowColumn) *narrowColumn = Colum;
    }
  }
  return ct > 0 ? RightFix(s, ct) : s;
}

QString FormatComma(const QString& text, int width, int kflag, Host* host)
{
  if (text == QStringLiteral("-")) return text;
  if (text.isEmpty()) return QString();
  QString s = text;
  if (kflag == 1 && !s.contains(u',')) s = FormatWholeWithCommas(s);
  if (s.size() < width) s = RightFix(s, width);
  if (host) host->beep();
  return s;
}

QString LeftFix(const QString& text, int n)
{
  if (n <= 0) return QString();
  return text.left(n).leftJustified(n, u' ');
}

QString MidFix(const QString& text, int from, int n)
{
  if (from <= 0 || n <= 0) return QString();
  return text.mid(from - 1, n).leftJustified(n, u' ');
}

QString RightFix(const QString& text, int n)
{
  if (text.isEmpty() || n <= 0) return QString();
  if (n < text.size()) return text.right(n);
  return text.rightJustified(n, u' ');
}

QString RepeatStr(const QString& text, int n)
{
  if (text.isEmpty() || n <= 0) return QString();
  return text.repeated(n);
}

QString TrimZenSpace(const QString& text)
{
  QString s = text;
  s.replace(QChar(0x3000), QStringLiteral("  "));
  qsizetype i = 0;
  while (i < s.size() && s.at(i) == u' ') ++i;
  return s.mid(i);
}

bool IsDotDigits(const QString& text, int n)
{
  if (text.isEmpty() || n > text.size()) return false;
  for (int i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'.' && (c < u'0' || c > u'9')) return false;
  }
  return true;
}

namespace {

// Number reader for date digits: text that is no whole number reads as 0.
long long digitsValue(const QString& s)
{
  bool ok = false;
  const long long v = s.toLongLong(&ok);
  return ok ? v : 0;
}

} // namespace

QString WesternToEra(const QString& text, int base, int start)
{
  if (text.isEmpty() || text == QStringLiteral("0")) return QString();
  QString digits = text;
  digits.remove(u'.');
  digits.remove(u'/');
  // Before the current era's first day the date belongs to the era that began in 1989.
  const int b = digitsValue(digits) < start ? 1988 : base;
  QString yy = QString::number(digitsValue(digits.left(4)) - b);
  if (yy.size() == 1) yy.prepend(u'0');
  return yy + u'.' + digits.mid(4, 2) + u'.' + digits.mid(6, 2);
}

QString EraToWestern(const QString& text, int base)
{
  if (text.isEmpty()) return QString();
  return QString::number(digitsValue(text.left(2)) + base) + text.mid(2, 6);
}

int DaysInMonth(const QDate& date)
{
  static constexpr int kDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                       {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
  if (!date.isValid()) return 0;
  return kDays[QDate::isLeapYear(date.year()) ? 1 : 0][date.month() - 1];
}

QDate DateOfMonth(int year, int month, int day)
{
  // Floor division so that month 0 is December of the year before.
  const int m0 = month - 1;
  const int carry = m0 >= 0 ? m0 / 12 : -((-m0 + 11) / 12);
  const int y = year + carry;
  const int m = m0 - carry * 12 + 1;
  return QDate(y, m, 1).addDays(static_cast<qint64>(day) - 1);
}

std::int64_t RoundHalfAway(double x)
{
  if (std::isnan(x)) return 0;
  const double r = std::trunc(x >= 0 ? x + 0.5 : x - 0.5);
  if (r >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (r <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(r);
}

QDateTime FileDate(const QString& path)
{
  const QFileInfo fi(path);
  if (!fi.exists()) return QDateTime();
  return fi.lastModified();
}

void DeleteFolder(const QString& folder, Host& host)
{
  // An empty path would mean the working folder and "/" everything: never delete those.
  const QString clean = QDir::cleanPath(folder);
  bool ok = !folder.trimmed().isEmpty() && clean != QStringLiteral("/") && !QFileInfo(clean).isRoot();
  if (ok) {
    const QFileInfo fi(clean);
    if (fi.exists() || fi.isSymLink()) ok = fi.isDir() && !fi.isSymLink() && QDir(clean).removeRecursively();
  }
  if (!ok) host.ShowMsg(CommonMsg::FolderDeleteFailed, mkInfo, mbOK, mdOk);
}

namespace {

// Copies one file over `target` so that the target is either the old or the whole new file.
bool copyFileReplacing(const QString& source, const QString& target)
{
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return false;
  char buf[65536];
  for (;;) {
    const qint64 n = in.read(buf, sizeof buf);
    if (n < 0) {
      out.cancelWriting();
      return false;
    }
    if (n == 0) break;
    if (out.write(buf, n) != n) {
      out.cancelWriting();
      return false;
    }
  }
  if (!out.commit()) return false;
  QFile done(target);
  if (done.open(QIODevice::ReadWrite)) {
    done.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
  }
  return true;
}

int copyTree(const QString& from, const QString& to)
{
  if (!QDir().mkpath(to)) return 2;
  const QDir src(from);
  const QFileInfoList entries =
      src.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  for (const QFileInfo& fi : entries) {
    const QString target = to + u'/' + fi.fileName();
    if (fi.isDir()) {
      if (fi.isSymLink()) continue; // a link could lead back into the tree
      const int r = copyTree(fi.filePath(), target);
      if (r != 0) return r;
    } else if (!copyFileReplacing(fi.filePath(), target)) {
      return 3;
    }
  }
  return 0;
}

} // namespace

int CopyFolder(const QString& from, const QString& to, bool backup)
{
  Q_UNUSED(backup); // only the progress window's title depends on it
  const QFileInfo src(from);
  if (from.trimmed().isEmpty() || !src.isDir()) return 1;
  const QString srcPath = src.canonicalFilePath();
  const QString target = QDir::cleanPath(QDir(to).absolutePath() + u'/' + src.fileName());
  // Copying a folder into itself would never end.
  if (target == srcPath || target.startsWith(srcPath + u'/')) return 4;
  return copyTree(srcPath, target);
}

QString CopyFolderTitle(bool backup)
{
  return backup ? QStringLiteral("システムバックアップ") : QStringLiteral("システム復元中");
}

void CopyFilesByExt(const QString& pattern, const QString& to)
{
  const QFileInfo pat(pattern);
  const QString ext = pattern.right(4).toLower();
  const qsizetype slash = to.lastIndexOf(u'/');
  const QString destDir = slash < 0 ? QStringLiteral(".") : to.left(slash + 1);
  const QDir dir(pat.path());
  const QFileInfoList files = dir.entryInfoList({pat.fileName()}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& fi : files) {
    if (!fi.fileName().toLower().contains(ext)) continue;
    const QString target = QDir(destDir).filePath(fi.fileName());
    if (QFileInfo(target).canonicalFilePath() == fi.canonicalFilePath()) continue;
    copyFileReplacing(fi.filePath(), target);
  }
}

std::int64_t FolderSize(const QString& folder, const QString& pattern, int attributes, bool recurse)
{
  // "*.*" means every file, also those without an extension.
  const QString p = (pattern.isEmpty() || pattern == QStringLiteral("*.*")) ? QStringLiteral("*") : pattern;
  QDir::Filters f = QDir::Files | QDir::System;
  if (attributes & faHidden) f |= QDir::Hidden;
  const QDir dir(folder);
  std::int64_t total = 0;
  for (const QFileInfo& fi : dir.entryInfoList({p}, f)) total += fi.size();
  if (recurse) {
    const QFileInfoList subs = dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo& d : subs) {
      if (d.fileName().startsWith(u'.')) continue;
      total += FolderSize(d.filePath(), pattern, attributes, true);
    }
  }
  return total;
}

QString OsNameFromRelease(const QString& osRelease)
{
  const QStringList lines = osRelease.split(u'\n');
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (!line.startsWith(QStringLiteral("PRETTY_NAME="))) continue;
    QString v = line.mid(12).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
      v = v.mid(1, v.size() - 2);
    if (!v.isEmpty()) return v;
  }
  return QStringLiteral("不明");
}

QString OsName()
{
  for (const QString& path : {QStringLiteral("/etc/os-release"), QStringLiteral("/usr/lib/os-release")}) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) return OsNameFromRelease(QString::fromUtf8(f.read(65536)));
  }
  return QStringLiteral("不明");
}

bool IsWindows64()
{
  return sizeof(void*) == 8 || QSysInfo::currentCpuArchitecture().contains(QStringLiteral("64"));
}

int WinVersionCode()
{
  return 70;
}

QString ShiftJisHoldable(const QString& text)
{
  static constexpr char16_t kMap[][2] = {
      {0x301C, 0xFF5E}, {0x2212, 0xFF0D}, {0x2016, 0x2225}, {0x00A2, 0xFFE0},
      {0x00A3, 0xFFE1}, {0x00AC, 0xFFE2}, {0x00A5, 0xFFE5}, {0x2014, 0x2015},
  };
  QString out = text;
  for (QChar& c : out)
    for (const auto& m : kMap)
      if (c.unicode() == m[0]) {
        c = QChar(m[1]);
        break;
      }
  return out;
}
