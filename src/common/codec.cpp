#include "common/codec.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <iconv.h>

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

bool ToCp932(const QString& text, QByteArray* out, qsizetype* badIndex)
{
  out->clear();
  bool ascii = true;
  for (QChar c : text) {
    if (c.unicode() >= 0x80) { ascii = false; break; }
  }
  if (ascii) {
    *out = text.toLatin1();
    return true;
  }
  const Iconv& e = encoder();
  e.reset();
  QByteArray buf(text.size() * 2 + 4, Qt::Uninitialized);
  char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
  size_t inLeft = static_cast<size_t>(text.size()) * 2;
  char* o = buf.data();
  size_t outLeft = static_cast<size_t>(buf.size());
  const size_t r = iconv(e.get(), &in, &inLeft, &o, &outLeft);
  if (r == static_cast<size_t>(-1)) {
    if (badIndex) *badIndex = (in - reinterpret_cast<const char*>(text.constData())) / 2;
    return false;
  }
  out->append(buf.constData(), buf.size() - static_cast<qsizetype>(outLeft));
  return true;
}

QStringList SplitLines(const QString& text, bool* missingFinalNewline)
{
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(text.mid(start, i - start));
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
      start = i + 1;
    }
  }
  const bool missing = start < n;
  if (missing) lines.append(text.mid(start));
  if (missingFinalNewline) *missingFinalNewline = missing;
  return lines;
}

TextFileResult ReadTextLines(const QString& path, QStringList* lines)
{
  TextFileResult res;
  lines->clear();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    res.ok = false;
    res.error = QStringLiteral("ファイルが開けません。\r") + path;
    return res;
  }
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    res.ok = false;
    res.error = QStringLiteral("ファイルが読み込めません。\r") + path;
    return res;
  }
  QString text;
  qsizetype bad = 0;
  const bool decoded = FromCp932(bytes, &text, &bad);
  *lines = SplitLines(text, &res.missingFinalNewline);
  if (!decoded) {
    res.ok = false;
    // Keep the complete lines read before the fault; the broken one is not guessed at.
    if (!lines->isEmpty() && !text.endsWith(u'\n') && !text.endsWith(u'\r')) lines->removeLast();
    res.error = QStringLiteral("ファイルに読めない文字があります（%1 行目）。\r").arg(lines->size() + 1) + path;
  }
  return res;
}

TextFileResult WriteBytesAtomic(const QString& path, const QByteArray& bytes)
{
  TextFileResult res;
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
    f.cancelWriting();
    res.ok = false;
    res.error = QStringLiteral("ファイルが書き込みできません。\r") + path;
  }
  return res;
}

TextFileResult EncodeTextLines(const QStringList& lines, QByteArray* out)
{
  TextFileResult res;
  out->clear();
  QByteArray enc;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    qsizetype bad = 0;
    if (!ToCp932(lines.at(i), &enc, &bad)) {
      res.ok = false;
      res.unencodable = true;
      res.error = QStringLiteral("保存できない文字「%1」があります（%2 行目）。")
                      .arg(lines.at(i).mid(bad, lines.at(i).at(bad).isHighSurrogate() ? 2 : 1))
                      .arg(i + 1);
      out->clear();
      return res;
    }
    out->append(enc);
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
