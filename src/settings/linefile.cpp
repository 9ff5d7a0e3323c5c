/*
 * Reads settings files through a cursor over lines that are decoded up front. Only the first fault
 * is recorded, with its line, so a caller can issue a run of reads and check ok() once; after a
 * fault every read returns false without moving. The free functions parse integer tokens and build
 * the read and write failure messages, copying a damaged file aside when asked.
 */
#include "settings/linefile.h"

#include <QFile>

#include "common/codec.h"
#include "settings/linefile_messages.h"

LineFileReader::LineFileReader(const QString& path)
{
  QFile probe(path);
  if (!probe.open(QIODevice::ReadOnly)) {
    fail(Fault::CannotOpen, 0);
    return;
  }
  probe.close();
  // A decoding fault keeps the lines before it; reading past them is the error.
  decodeFailed_ = !ReadTextLines(path, &lines_).ok;
}

// Later faults are ignored, so the message names the first one. The false return lets callers
// write return fail(...).
bool LineFileReader::fail(Fault f, int line)
{
  if (fault_ == Fault::None) {
    fault_ = f;
    faultLine_ = line;
  }
  return false;
}

QString LineFileReader::faultDetail() const
{
  switch (fault_) {
  case Fault::None:
    return {};
  case Fault::CannotOpen:
    return LineFileMsg::CannotOpen;
  case Fault::BadBytes:
    return LineFileMsg::BadBytes.arg(faultLine_);
  case Fault::BadNumber:
    return LineFileMsg::BadNumber.arg(faultLine_);
  }
  return {};
}

bool LineFileReader::atEnd()
{
  // pos_ + 1 is the 1-based number of the first line that was not decoded.
  if (decodeFailed_) return fail(Fault::BadBytes, static_cast<int>(pos_) + 1);
  return true;
}

bool LineFileReader::readText(QString* value)
{
  if (fault_ != Fault::None) return false;
  if (pos_ >= lines_.size()) {
    if (!atEnd()) return false;
    value->clear();
    return true;
  }
  *value = lines_.at(pos_++);
  return true;
}

// Blank lines are consumed while searching, and any character up to code 32 counts as a blank.
// Example: the line "  -12 abc" yields "-12", and the cursor moves past the whole line.
bool LineFileReader::readToken(QString* token)
{
  if (fault_ != Fault::None) return false;
  for (; pos_ < lines_.size(); ++pos_) {
    const QString& line = lines_.at(pos_);
    qsizetype i = 0;
    while (i < line.size() && line.at(i).unicode() <= 32) ++i;
    if (i == line.size()) continue; // blank or empty line
    qsizetype end = i;
    while (end < line.size() && line.at(end).unicode() > 32 && end - i < 32) ++end;
    ++pos_;
    *token = line.mid(i, end - i);
    return true;
  }
  if (!atEnd()) return false;
  token->clear();
  return true;
}

bool LineFileReader::readInt(int* value)
{
  QString token;
  if (!readToken(&token)) return false;
  if (!ParseIntToken(token, value)) return fail(Fault::BadNumber, static_cast<int>(pos_));
  return true;
}

// Accumulates in 64 bits and stops once the value passes 2^31, so it never overflows. The final
// check accepts -2147483648 but rejects +2147483648. A lone sign fails; "+7" gives 7.
bool ParseIntToken(const QString& token, int* value)
{
  if (token.isEmpty()) {
    *value = 0;
    return true;
  }
  qsizetype i = 0;
  bool negative = false;
  if (i < token.size() && (token.at(i) == u'-' || token.at(i) == u'+')) {
    negative = token.at(i) == u'-';
    ++i;
  }
  if (i == token.size()) return false;
  qint64 v = 0;
  for (; i < token.size(); ++i) {
    const char16_t c = token.at(i).unicode();
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    if (v > qint64(2147483648)) return false;
  }
  if (negative) v = -v;
  if (v > 2147483647 || v < -qint64(2147483648)) return false;
  *value = static_cast<int>(v);
  return true;
}

QString ReadFaultMessage(const QString& fileMessage, const LineFileReader& reader, const QString& path,
                         bool keepCopy)
{
  QString text = fileMessage;
  // An unopened file gets no detail and no copy.
  if (reader.fault() == LineFileReader::Fault::CannotOpen) return text;
  text += u'\r' + reader.faultDetail();
  if (!keepCopy) return text;
  const QString kept = path + QStringLiteral(".bad");
  // QFile::copy does not overwrite an existing file, so an older .bad copy is removed first. The
  // copy is mentioned only when it succeeded.
  QFile::remove(kept);
  if (QFile::copy(path, kept)) {
    QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    text += u'\r' + LineFileMsg::KeptCopy.arg(kept);
  }
  return text;
}

// Only the first \r-separated section of result.error is appended.
QString WriteFaultMessage(const QString& fileMessage, const TextFileResult& result)
{
  // Only an unencodable character says more than the file's own message.
  if (result.unencodable) return fileMessage + u'\r' + result.error.section(u'\r', 0, 0);
  return fileMessage;
}

// CR and LF are each replaced, so "a\r\nb" becomes "a  b" with two spaces.
QString OneLine(const QString& text)
{
  QString t = text;
  t.replace(u'\r', u' ');
  t.replace(u'\n', u' ');
  return t;
}
