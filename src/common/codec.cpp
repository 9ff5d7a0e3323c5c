#include "common/codec.h"
#include "common/codec_messages.h"
#include "common/fileops.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __linux__
#include <sys/mman.h>
#endif

#include <QFile>
#include <QFileInfo>
#include <QUtf8StringView>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <iconv.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <new>
#include <type_traits>
#include <utility>

namespace {

// iconv descriptors are cheap to keep; one per direction and thread.
class Iconv {
public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() { if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  iconv_t get() const { return cd_; }
  void reset() const { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
private:
  iconv_t cd_;
};

const Iconv& decoder()
{
  thread_local Iconv d("UTF-16LE", "CP932");
  return d;
}

const Iconv& encoder()
{
  thread_local Iconv e("CP932", "UTF-16LE");
  return e;
}

} // namespace

// iconv stays the authority on CP932, but one call per character is what made reading and
// writing a large ledger slow. Each byte, byte pair or UTF-16 unit is asked of iconv once and its
// answer kept; anything iconv does not answer with exactly one character (a lead byte at the end,
// bytes or characters it refuses, surrogates) sends the whole text through iconv as before, so
// faults are reported exactly as iconv reports them.
namespace {

// Decoder entries: kKnown | the UTF-16 unit, kLead, kAskIconv, or kUnknown until asked.
constexpr std::uint32_t kUnknown = 0;
constexpr std::uint32_t kKnown = 0x10000;
constexpr std::uint32_t kLead = 0x20000;    // first byte of a pair
constexpr std::uint32_t kAskIconv = 0x40000; // not handled here: iconv converts the whole text

// The character iconv makes of `len` bytes, when it makes exactly one of all of them.
std::uint32_t AskDecoder(const char* bytes, size_t len)
{
  const Iconv& d = decoder();
  d.reset();
  char* in = const_cast<char*>(bytes);
  size_t inLeft = len;
  char buf[8];
  char* o = buf;
  size_t outLeft = sizeof buf;
  const size_t r = iconv(d.get(), &in, &inLeft, &o, &outLeft);
  d.reset();
  if (r == static_cast<size_t>(-1)) return len == 1 && errno == EINVAL ? kLead : kAskIconv;
  if (inLeft != 0 || sizeof buf - outLeft != 2) return kAskIconv;
  const auto unit = static_cast<std::uint32_t>(static_cast<unsigned char>(buf[0]) |
                                               (static_cast<unsigned char>(buf[1]) << 8));
  if (unit >= 0xD800 && unit <= 0xDFFF) return kAskIconv;
  return kKnown | unit;
}

// Byte values, then byte pairs (lead << 8 | trail), filled as they are met.
struct DecodeTables {
  std::array<std::uint32_t, 256> single{};
  std::array<std::uint32_t, 0x10000> pair{};
};

// The tables are large and mostly never looked at: zeroed memory from calloc is not touched, and
// so costs nothing, until an entry is filled. All-zero bytes are the tables' starting state.
struct FreeMemory {
  void operator()(void* p) const { std::free(p); }
};

template <typename T>
T& ZeroedTable(std::unique_ptr<T, FreeMemory>& t)
{
  static_assert(std::is_trivially_destructible_v<T> && std::is_aggregate_v<T>);
  if (!t) {
    t.reset(static_cast<T*>(std::calloc(1, sizeof(T))));
    if (!t) throw std::bad_alloc();
  }
  return *t;
}

DecodeTables& decodeTables()
{
  thread_local std::unique_ptr<DecodeTables, FreeMemory> t;
  return ZeroedTable(t);
}

using EncodeEntry = Cp932EncodeEntry;

EncodeEntry AskEncoder(char16_t unit)
{
  EncodeEntry entry;
  entry.state = EncodeEntry::AskIconv;
  if (unit >= 0xD800 && unit <= 0xDFFF) return entry; // pairs are iconv's to judge
  const Iconv& e = encoder();
  e.reset();
  char in2[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  char* in = in2;
  size_t inLeft = sizeof in2;
  char buf[8];
  char* o = buf;
  size_t outLeft = sizeof buf;
  const size_t r = iconv(e.get(), &in, &inLeft, &o, &outLeft);
  const size_t flushed = iconv(e.get(), nullptr, nullptr, &o, &outLeft);
  e.reset();
  const auto n = static_cast<size_t>(o - buf);
  if (r == static_cast<size_t>(-1) || flushed == static_cast<size_t>(-1) || inLeft != 0 || n < 1 || n > 2)
    return entry;
  // Only an exact form counts: bytes that read back as another character (U+00A5 as "\\",
  // U+203E as "~", U+00AC as U+FFE2) would change the text on the next reading.
  if (AskDecoder(buf, n) != (kKnown | unit)) {
    entry.state = EncodeEntry::Refused;
    return entry;
  }
  entry.state = EncodeEntry::Known;
  entry.count = static_cast<std::uint8_t>(n);
  entry.bytes[0] = buf[0];
  if (n == 2) entry.bytes[1] = buf[1];
  return entry;
}

std::array<EncodeEntry, 0x10000>& encodeTable()
{
  thread_local std::unique_ptr<std::array<EncodeEntry, 0x10000>, FreeMemory> t;
  return ZeroedTable(t);
}

bool FromCp932Iconv(const QByteArray& bytes, QString* out, qsizetype* badOffset)
{
  const Iconv& d = decoder();
  d.reset();
  QByteArray buf(bytes.size() * 2 + 4, Qt::Uninitialized);
  char* in = const_cast<char*>(bytes.constData());
  size_t inLeft = static_cast<size_t>(bytes.size());
  char* o = buf.data();
  size_t outLeft = static_cast<size_t>(buf.size());
  const size_t r = iconv(d.get(), &in, &inLeft, &o, &outLeft);
  const qsizetype produced = (buf.size() - static_cast<qsizetype>(outLeft)) / 2;
  *out = QString(reinterpret_cast<const QChar*>(buf.constData()), produced);
  if (r == static_cast<size_t>(-1)) {
    if (badOffset) *badOffset = in - bytes.constData();
    return false;
  }
  return true;
}

// Appends the CP932 form of `text` to `out`; on failure `out` is as it was.
bool AppendCp932Iconv(QStringView text, QByteArray* out, qsizetype* badIndex)
{
  const Iconv& e = encoder();
  e.reset();
  QByteArray buf(text.size() * 2 + 4, Qt::Uninitialized);
  char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.data()));
  size_t inLeft = static_cast<size_t>(text.size()) * 2;
  char* o = buf.data();
  size_t outLeft = static_cast<size_t>(buf.size());
  const size_t r = iconv(e.get(), &in, &inLeft, &o, &outLeft);
  if (r == static_cast<size_t>(-1)) {
    if (badIndex) *badIndex = (in - reinterpret_cast<const char*>(text.data())) / 2;
    return false;
  }
  buf.resize(buf.size() - static_cast<qsizetype>(outLeft));
  // What iconv wrote must read back as the same text, as for the table above.
  QString back;
  if (!FromCp932Iconv(buf, &back, nullptr) || back != text) {
    qsizetype i = 0;
    while (i < text.size() && i < back.size() && back.at(i) == text.at(i)) ++i;
    if (badIndex) *badIndex = std::min(i, text.size() - 1);
    return false;
  }
  out->append(buf);
  return true;
}

bool IsAscii(QStringView text)
{
  for (QChar c : text) {
    if (c.unicode() >= 0x80) return false;
  }
  return true;
}

// Appends the CP932 form of `text` to `out`; on failure `out` is as it was.
bool AppendCp932(QStringView text, QByteArray* out, qsizetype* badIndex)
{
  const qsizetype start = out->size();
  if (IsAscii(text)) { // plain ASCII needs no conversion
    out->resize(start + text.size());
    char* o = out->data() + start;
    for (QChar c : text) *o++ = static_cast<char>(c.unicode());
    return true;
  }
  const EncodeEntry* table = encodeTable().data();
  out->resize(start + text.size() * 2);
  char* const begin = out->data();
  char* o = begin + start;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t u = text.at(i).unicode();
    EncodeEntry e = table[u];
    if (e.state == EncodeEntry::Unknown) e = encodeTable()[u] = AskEncoder(u);
    if (e.state == EncodeEntry::Refused) {
      out->resize(start);
      if (badIndex) *badIndex = i;
      return false;
    }
    if (e.state != EncodeEntry::Known) {
      out->resize(start);
      return AppendCp932Iconv(text, out, badIndex);
    }
    o[0] = e.bytes[0];
    o[1] = e.bytes[1]; // overwritten by the next character when only one byte counts
    o += e.count;
  }
  out->resize(o - begin);
  return true;
}

} // namespace

namespace {

// Room for `chars` characters. A large text starts on a huge-page boundary inside a larger
// allocation marked for huge pages: bringing a ledger's megabytes in page by page cost about as
// much as decoding them. The part before the boundary is never touched, so it costs no memory.
// An empty array with room for `n` elements (and the terminating null), placed as
// EmptyTextWithRoom and EmptyBytesWithRoom say.
template <typename Array, typename T>
Array EmptyWithRoom(qsizetype n)
{
#ifdef __linux__
  constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
  constexpr auto kHugeElements = static_cast<qsizetype>(kHuge / sizeof(T));
  if (n >= kHugeElements / 4) {
    // Room past the boundary counted twice: resize() takes the space before it off the capacity
    // once more.
    typename Array::DataPointer d(QTypedArrayData<T>::allocate(n + 2 * kHugeElements + 1));
    if (!d.isNull()) {
      const auto start = reinterpret_cast<std::uintptr_t>(d.data());
      const auto at = (start + kHuge - 1) & ~(kHuge - 1);
      const auto allocEnd = start + static_cast<std::uintptr_t>(d.freeSpaceAtEnd()) * sizeof(T);
      const auto need = static_cast<std::uintptr_t>(n + 1) * sizeof(T) + (at - start);
      if (at + need <= allocEnd) {
        const auto pageEnd = allocEnd & ~std::uintptr_t(4095);
        ::madvise(reinterpret_cast<void*>(at), pageEnd - at, MADV_HUGEPAGE);
        d.ptr = reinterpret_cast<T*>(at);
        d.size = 0;
        return Array(std::move(d));
      }
    }
  }
#endif
  Array a;
  a.reserve(n);
  return a;
}

// Room for `chars` characters. A large text starts on a huge-page boundary inside a larger
// allocation marked for huge pages: bringing a ledger's megabytes in page by page cost about as
// much as decoding them. The part before the boundary is never touched, so it costs no memory.
QString EmptyTextWithRoom(qsizetype chars) { return EmptyWithRoom<QString, char16_t>(chars); }

} // namespace

namespace {

// A whole file's bytes once decoded, kept for the next large buffer: the save after a read
// writes into memory already brought in instead of fresh pages of its own.
constexpr qsizetype kSpareBytes = qsizetype(512) << 10;

QByteArray& SpareBytes()
{
  thread_local QByteArray spare;
  return spare;
}

qsizetype RoomOf(QByteArray& b) { return b.size() + b.data_ptr().freeSpaceAtEnd(); }

void KeepForReuse(QByteArray&& bytes)
{
  if (bytes.isDetached() && RoomOf(bytes) >= kSpareBytes) SpareBytes() = std::move(bytes);
}

} // namespace

QByteArray EmptyBytesWithRoom(qsizetype n)
{
  QByteArray& spare = SpareBytes();
  if (n >= kSpareBytes / 2 && RoomOf(spare) > n) {
    QByteArray b = std::exchange(spare, QByteArray());
    b.resize(0);
    return b;
  }
  return EmptyWithRoom<QByteArray, char>(n);
}

bool FromCp932(const QByteArray& bytes, QString* out, qsizetype* badOffset)
{
  out->clear();
  // Plain ASCII needs no conversion and is the bulk of every ledger.
  bool ascii = true;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
  }
  if (ascii) {
    *out = QString::fromLatin1(bytes);
    return true;
  }
  DecodeTables& t = decodeTables();
  QString text = EmptyTextWithRoom(bytes.size()); // never more characters than bytes
  text.resize(bytes.size());
  QChar* const begin = text.data();
  QChar* o = begin;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const auto* const end = p + bytes.size();
  while (p < end) {
    // Runs of ASCII, the bulk of every ledger, without the tables: sixteen bytes widened at a time,
    // stored whole (the text has room: never more characters than bytes) and kept up to the
    // first byte beyond ASCII.
#ifdef __SSE2__
    while (end - p >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i zero = _mm_setzero_si128();
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_unpacklo_epi8(v, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 8), _mm_unpackhi_epi8(v, zero));
      const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
      const int run = high == 0 ? 16 : __builtin_ctz(high);
      p += run;
      o += run;
      if (run < 16) break;
    }
#endif
    while (end - p >= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, sizeof w);
      if (w & 0x8080808080808080u) break;
      for (int k = 0; k < 8; ++k) o[k] = QChar(static_cast<char16_t>(p[k]));
      p += 8;
      o += 8;
    }
    if (p == end) break;
    if (*p < 0x80) {
      *o++ = QChar(static_cast<char16_t>(*p++));
      continue;
    }
    // Characters beyond ASCII come in words: one after another through the tables, back to the
    // runs above at the next ASCII byte.
    do {
      // A pair already met is the bulk of such characters: its entry is only ever filled after
      // its first byte was found to lead one.
      if (p + 1 < end) {
        const std::uint32_t known = t.pair[(static_cast<unsigned>(p[0]) << 8) | p[1]];
        if (known & kKnown) {
          *o++ = QChar(static_cast<char16_t>(known & 0xFFFF));
          p += 2;
          continue;
        }
      }
      std::uint32_t& one = t.single[*p];
      if (one == kUnknown) {
        const char b = static_cast<char>(*p);
        one = AskDecoder(&b, 1);
      }
      std::uint32_t v = one;
      qsizetype used = 1;
      if (v == kLead && p + 1 < end) {
        std::uint32_t& two = t.pair[(static_cast<unsigned>(p[0]) << 8) | p[1]];
        if (two == kUnknown) {
          const char b[2] = {static_cast<char>(p[0]), static_cast<char>(p[1])};
          two = AskDecoder(b, 2);
        }
        v = two;
        used = 2;
      }
      if ((v & kKnown) == 0) return FromCp932Iconv(bytes, out, badOffset);
      *o++ = QChar(static_cast<char16_t>(v & 0xFFFF));
      p += used;
    } while (p < end && *p >= 0x80);
  }
  text.resize(o - begin);
  *out = std::move(text);
  return true;
}

const Cp932EncodeEntry* Cp932EncodeTable() { return encodeTable().data(); }

bool AppendCp932Line(QStringView line, QByteArray* out)
{
  const qsizetype start = out->size();
  out->resize(start + line.size() * 2 + 2); // every character may take two bytes
  const EncodeEntry* const table = encodeTable().data();
  char* const begin = out->data();
  char* o = begin + start;
  for (QChar qc : line) {
    const char16_t u = qc.unicode();
    if (u < 0x80) {
      *o++ = static_cast<char>(u);
      continue;
    }
    const EncodeEntry e = table[u];
    if (e.state != EncodeEntry::Known) { // not asked yet, or not ours to decide: the full path
      out->resize(start);
      if (!AppendCp932(line, out, nullptr)) return false;
      out->append("\r\n", 2);
      return true;
    }
    o[0] = e.bytes[0];
    o[1] = e.bytes[1]; // overwritten by the next character when only one byte counts
    o += e.count;
  }
  *o++ = '\r';
  *o++ = '\n';
  out->resize(o - begin);
  return true;
}

bool ToCp932(const QString& text, QByteArray* out, qsizetype* badIndex)
{
  out->clear();
  return AppendCp932(text, out, badIndex);
}

namespace {

// SplitLines as views into `text`.
void SplitLineViews(QStringView text, QList<QStringView>* lines, bool* missingFinalNewline)
{
  qsizetype start = 0;
  const qsizetype n = text.size();
  const char16_t* const s = text.utf16();
  for (qsizetype i = 0; i < n; ++i) {
#ifdef __SSE2__
    // Eight characters at a time while none of them is CR or LF.
    while (n - i >= 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      const __m128i ends = _mm_or_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u'\r')), _mm_cmpeq_epi16(v, _mm_set1_epi16(u'\n')));
      const auto bits = static_cast<unsigned>(_mm_movemask_epi8(ends));
      if (bits != 0) {
        i += __builtin_ctz(bits) / 2;
        break;
      }
      i += 8;
    }
#endif
    // Four characters at a time while none of them is below 14, so none can end a line: a lane
    // below 14 is the only way a borrow reaches a lane's top bit where the lane's own is clear.
    while (n - i >= 4) {
      std::uint64_t w;
      std::memcpy(&w, s + i, sizeof w);
      if (((w - 0x000E000E000E000Eu) & ~w & 0x8000800080008000u) != 0) break;
      i += 4;
    }
    if (i == n) break;
    const char16_t c = s[i];
    if (c > u'\r' || (c != u'\r' && c != u'\n')) continue;
    lines->append(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  const bool missing = start < n;
  if (missing) lines->append(text.mid(start));
  if (missingFinalNewline) *missingFinalNewline = missing;
}

} // namespace

QStringList SplitLines(const QString& text, bool* missingFinalNewline)
{
  QList<QStringView> views;
  SplitLineViews(text, &views, missingFinalNewline);
  QStringList lines;
  lines.reserve(views.size());
  for (QStringView v : views) lines.append(v.toString());
  return lines;
}

namespace {

// Text that is plainly not CP932: a byte order mark, zero bytes (UTF-16 puts one beside every
// ASCII character), or bytes that are valid UTF-8 beyond ASCII, which CP932 text with its usual
// half-width katakana and kanji practically never is.
TextFault ForeignEncoding(const QByteArray& bytes)
{
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return TextFault::Utf16;
  if (bytes.startsWith("\xEF\xBB\xBF")) return TextFault::Utf8;
  const QByteArrayView head = QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 4096));
  const qsizetype zeros = std::count(head.begin(), head.end(), '\0');
  if (zeros >= 2 && zeros * 8 >= head.size()) return TextFault::Utf16;
  const bool beyondAscii =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (beyondAscii && QUtf8StringView(bytes).isValidUtf8()) return TextFault::Utf8;
  return TextFault::None;
}

TextFileResult ReadText(const QString& path, QString* text, QList<QStringView>* lines, bool refuseForeign)
{
  TextFileResult res;
  text->clear();
  lines->clear();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    res.ok = false;
    const QFileInfo fi(path);
    res.fault = f.error() == QFileDevice::PermissionsError || (fi.isFile() && !fi.isReadable())
                    ? TextFault::NoPermission
                    : TextFault::CannotOpen;
    res.error = CodecMsg::CannotOpen + u'\r' + path;
    return res;
  }
  QByteArray bytes;
  const qint64 expected = f.size();
  if (expected > 0 && expected < (qint64(1) << 30)) { // straight into memory that suits a whole file
    bytes = EmptyBytesWithRoom(expected);
    bytes.resize(expected);
    const qint64 got = f.read(bytes.data(), expected);
    bytes.resize(got < 0 ? 0 : got);
    if (got >= 0) bytes += f.readAll(); // whatever the file holds beyond what it said
  } else {
    bytes = f.readAll();
  }
  if (f.error() != QFileDevice::NoError) {
    res.ok = false;
    res.fault = TextFault::CannotOpen;
    res.error = CodecMsg::CannotRead + u'\r' + path;
    return res;
  }
  if (refuseForeign) res.fault = ForeignEncoding(bytes);
  if (res.fault != TextFault::None) {
    res.ok = false;
    res.error = CodecMsg::NotShiftJis + u'\r' + path;
    return res;
  }
  qsizetype bad = 0;
  const bool decoded = FromCp932(bytes, text, &bad);
  KeepForReuse(std::move(bytes));
  SplitLineViews(*text, lines, &res.missingFinalNewline);
  if (!decoded) {
    res.ok = false;
    res.fault = TextFault::NotCp932;
    // Keep the complete lines read before the fault; the broken one is not guessed at.
    if (!lines->isEmpty() && !text->endsWith(u'\n') && !text->endsWith(u'\r')) lines->removeLast();
    res.error = CodecMsg::BadBytes.arg(lines->size() + 1) + u'\r' + path;
  }
  return res;
}

} // namespace

TextFileResult ReadTextFile(const QString& path, QString* text, QList<QStringView>* lines)
{
  return ReadText(path, text, lines, true);
}

TextFileResult ReadTextLines(const QString& path, QStringList* lines)
{
  lines->clear();
  QString text;
  QList<QStringView> views;
  const TextFileResult res = ReadText(path, &text, &views, false);
  lines->reserve(views.size());
  for (QStringView v : views) lines->append(v.toString());
  return res;
}

QString AtomicTempPath(const QString& path) { return FileOps::TempPathFor(path, ::getpid()); }

bool IsWriteProtected(const QString& path)
{
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

TextFileResult WriteBytesAtomic(const QString& path, const QByteArray& bytes)
{
  TextFileResult res;
  auto fail = [&] {
    const bool full = errno == ENOSPC || errno == EDQUOT;
    res.ok = false;
    res.fault = full ? TextFault::DiskFull : TextFault::CannotOpen;
    res.error = (full ? CodecMsg::DiskFull : CodecMsg::CannotWrite) + u'\r' + path;
    return res;
  };
  const QString target = FileOps::ResolveLinks(path);
  const QString dir = QFileInfo(target).absolutePath();
  FileOps::RemoveStaleTemps(dir);

  const QByteArray tmp = QFile::encodeName(FileOps::TempPathFor(target, ::getpid()));
  const QByteArray dest = QFile::encodeName(target);
  ::unlink(tmp.constData()); // an earlier attempt of this process
  struct stat st {};
  const bool exists = ::stat(dest.constData(), &st) == 0 && S_ISREG(st.st_mode);
  if (exists && (st.st_mode & 0222) == 0) {
    res.ok = false;
    res.fault = TextFault::WriteProtected;
    res.error = CodecMsg::WriteProtected + u'\r' + path;
    return res;
  }
  const bool ok = FileOps::WriteSynced(tmp, bytes, exists ? std::optional<unsigned>(st.st_mode) : std::nullopt) &&
                  FileOps::Rename(tmp, dest);
  if (!ok) {
    const int err = errno;
    ::unlink(tmp.constData());
    errno = err; // the cause, not the unlink's
    return fail();
  }
  FileOps::SyncFolder(dir);
  return res;
}

TextFileResult EncodeTextLines(const QStringList& lines, QByteArray* out)
{
  TextFileResult res;
  out->clear();
  qsizetype chars = 0;
  for (const QString& l : lines) chars += l.size() + 2;
  out->reserve(chars * 2); // every character may take two bytes
  for (qsizetype i = 0; i < lines.size(); ++i) {
    qsizetype bad = 0;
    if (!AppendCp932(lines.at(i), out, &bad)) {
      res.ok = false;
      res.unencodable = true;
      res.badLine = i;
      const QString ch = lines.at(i).mid(bad, lines.at(i).at(bad).isHighSurrogate() ? 2 : 1);
      res.error = CodecMsg::Unholdable.arg(ch, QString::number(i + 1));
      out->clear();
      return res;
    }
    out->append("\r\n", 2);
  }
  return res;
}

TextFileResult WriteTextLines(const QString& path, const QStringList& lines)
{
  QByteArray all;
  TextFileResult res = EncodeTextLines(lines, &all);
  if (!res.ok) {
    res.error += QStringLiteral("\r") + path;
    return res;
  }
  return WriteBytesAtomic(path, all);
}
