#include "common/amount.h"

#include <limits>

namespace {

// The value rounded half away from zero to `decimals` places (0 to 4), split into its parts.
struct RoundedParts {
  int decimals;
  bool neg;
  std::uint64_t q;  // the rounded magnitude in units of the last place
  std::uint64_t ip; // integer part
  std::uint64_t fp; // fraction digits
};

constexpr std::uint64_t Pow10(int n)
{
  std::uint64_t p = 1;
  for (int k = 0; k < n; ++k) p *= 10;
  return p;
}

// One function per number of decimals, so that every division is by a constant.
template <int Decimals>
void RoundTo(std::uint64_t m, RoundedParts& r)
{
  constexpr std::uint64_t div = Pow10(4 - Decimals);
  constexpr std::uint64_t pow = Pow10(Decimals);
  r.q = m / div;
  if ((m % div) * 2 >= div) ++r.q;
  r.ip = r.q / pow;
  r.fp = r.q % pow;
}

RoundedParts roundedParts(std::int64_t v, int decimals)
{
  RoundedParts r{};
  r.decimals = decimals < 0 ? 0 : decimals > 4 ? 4 : decimals;
  // Magnitude as unsigned so that INT64_MIN has a value too.
  r.neg = v < 0;
  const std::uint64_t m = r.neg ? (~static_cast<std::uint64_t>(v) + 1) : static_cast<std::uint64_t>(v);
  switch (r.decimals) {
  case 0: RoundTo<0>(m, r); break;
  case 1: RoundTo<1>(m, r); break;
  case 2: RoundTo<2>(m, r); break;
  case 3: RoundTo<3>(m, r); break;
  default: RoundTo<4>(m, r); break;
  }
  return r;
}

// Reads a text with its commas ignored wherever they stand, without copying it.
struct CommaFreeCursor {
  QStringView s;
  qsizetype i = 0;
  QChar peek()
  {
    while (i < s.size() && s.at(i) == u',') ++i;
    return i < s.size() ? s.at(i) : QChar();
  }
  void next() { ++i; }
  bool atEnd() { peek(); return i == s.size(); }
};

// The form nearly every amount cell and field has: [-]digits, with or without thousands commas.
// False for anything else, and for more digits than surely fit, which parseDecimal then reads.
bool parsePlainInteger(QStringView text, std::int64_t* out)
{
  const char16_t* p = text.utf16();
  const char16_t* const end = p + text.size();
  const bool neg = p != end && *p == u'-';
  if (neg) ++p;
  std::int64_t v = 0;
  int digits = 0;
  for (; p != end; ++p) {
    const char16_t c = *p;
    if (c == u',') continue;
    if (c < u'0' || c > u'9' || ++digits > 14) return false;
    v = v * 10 + (c - u'0');
  }
  if (digits == 0) return false;
  v *= Amount::kScale;
  *out = neg ? -v : v;
  return true;
}

// Parses [blanks][+-]digits[.digits][blanks] exactly, commas ignored; false for anything else.
bool parseDecimal(QStringView text, std::int64_t* out, bool* overflow)
{
  CommaFreeCursor c{text};
  while (c.peek() == u' ') c.next();
  bool neg = false;
  if (c.peek() == u'-' || c.peek() == u'+') { neg = c.peek() == u'-'; c.next(); }
  std::int64_t intPart = 0;
  int intDigits = 0;
  bool big = false;
  for (QChar ch = c.peek(); ch >= u'0' && ch <= u'9'; ch = c.peek()) {
    if (__builtin_mul_overflow(intPart, 10, &intPart) ||
        __builtin_add_overflow(intPart, ch.unicode() - u'0', &intPart))
      big = true;
    ++intDigits;
    c.next();
  }
  std::int64_t frac = 0; // four digits
  int fracDigits = 0;
  bool roundUp = false;
  if (c.peek() == u'.') {
    c.next();
    for (QChar ch = c.peek(); ch >= u'0' && ch <= u'9'; ch = c.peek()) {
      const int d = ch.unicode() - u'0';
      if (fracDigits < 4) frac = frac * 10 + d;
      else if (fracDigits == 4) roundUp = d >= 5;
      ++fracDigits;
      c.next();
    }
  }
  while (c.peek() == u' ') c.next();
  if (!c.atEnd() || (intDigits == 0 && fracDigits == 0)) return false;
  for (int k = fracDigits; k < 4; ++k) frac *= 10;
  std::int64_t v = 0;
  if (big || __builtin_mul_overflow(intPart, Amount::kScale, &v) || __builtin_add_overflow(v, frac, &v) ||
      (roundUp && __builtin_add_overflow(v, 1, &v))) {
    *overflow = true;
    return false;
  }
  *out = neg ? -v : v;
  return true;
}

} // namespace

Amount Amount::parse(QStringView text, bool* isNumber, bool* overflow)
{
  std::int64_t v = 0;
  bool ovf = false;
  bool ok = !text.isEmpty() && (parsePlainInteger(text, &v) || parseDecimal(text, &v, &ovf));
  if (isNumber) *isNumber = ok;
  if (overflow) *overflow = ovf;
  return ok ? fromRaw(v) : Amount();
}

std::optional<Amount> Amount::tryParse(QStringView text)
{
  bool ok = false;
  bool ovf = false;
  Amount a = parse(text, &ok, &ovf);
  if (!ok || ovf) return std::nullopt;
  return a;
}

QString Amount::toFixedText(int decimals) const
{
  const RoundedParts r = roundedParts(v_, decimals);
  decimals = r.decimals;
  QString s = QString::number(r.ip);
  if (decimals > 0) s += u'.' + QString::number(r.fp).rightJustified(decimals, u'0');
  if (r.neg && r.q != 0) s.prepend(u'-');
  return s;
}

QStringView Amount::groupedText(int decimals, TextBuffer& buf) const
{
  const RoundedParts r = roundedParts(v_, decimals);
  decimals = r.decimals;
  std::uint64_t ip = r.ip;
  std::uint64_t fp = r.fp;
  // Written from the right: fraction, point, grouped integer part, sign.
  const int size = static_cast<int>(buf.size());
  int at = size;
  for (int k = 0; k < decimals; ++k, fp /= 10) buf[--at] = char16_t(u'0' + fp % 10);
  if (decimals > 0) buf[--at] = u'.';
  // Three digits at a time, the last two from a table: every recomputation writes or compares
  // each balance this way.
  static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                   "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                   "8081828384858687888990919293949596979899";
  while (ip >= 1000) {
    const auto group = static_cast<unsigned>(ip % 1000);
    ip /= 1000;
    const unsigned pair = group % 100;
    buf[--at] = char16_t(kPairs[2 * pair + 1]);
    buf[--at] = char16_t(kPairs[2 * pair]);
    buf[--at] = char16_t(u'0' + group / 100);
    buf[--at] = u',';
  }
  auto top = static_cast<unsigned>(ip);
  do {
    buf[--at] = char16_t(u'0' + top % 10);
    top /= 10;
  } while (top != 0);
  if (r.neg && r.q != 0) buf[--at] = u'-';
  return QStringView(buf.data() + at, size - at);
}

QString Amount::toGroupedText(int decimals) const
{
  TextBuffer buf;
  // A value holds four decimals; places past them are zeros.
  if (decimals > 4) return groupedText(4, buf).toString() + QString(decimals - 4, u'0');
  return groupedText(decimals, buf).toString();
}

QString Amount::toPlainText() const
{
  QString s = toFixedText(4);
  if (s.contains(u'.')) {
    while (s.endsWith(u'0')) s.chop(1);
    if (s.endsWith(u'.')) s.chop(1);
  }
  return s;
}

bool Amount::add(Amount o)
{
  std::int64_t r;
  if (__builtin_add_overflow(v_, o.v_, &r)) return false;
  v_ = r;
  return true;
}

bool Amount::sub(Amount o)
{
  std::int64_t r;
  if (__builtin_sub_overflow(v_, o.v_, &r)) return false;
  v_ = r;
  return true;
}

std::optional<Amount> checkedAdd(Amount a, Amount b)
{
  if (!a.add(b)) return std::nullopt;
  return a;
}

std::optional<Amount> checkedSub(Amount a, Amount b)
{
  if (!a.sub(b)) return std::nullopt;
  return a;
}
