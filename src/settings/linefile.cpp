#include "settings/linefile.h"

#include <QFile>

#include "common/codec.h"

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
    return QStringLiteral("ファイルを開けません。");
  case Fault::BadBytes:
    return QStringLiteral("%1 行目に読めない文字があります。").arg(faultLine_);
  case Fault::BadNumber:
    return QStringLiteral("%1 行目が数値ではありません。").arg(faultLine_);
  case Fault::CutOff:
    return QStringLiteral("ファイルが %1 行目の前で終わっています。").arg(faultLine_);
  }
  return {};
}

bool LineFileReader::readText(QString* value)
{
  if (fault_ != Fault::None) return false;
  if (pos_ >= lines_.size()) {
    const int line = static_cast<int>(pos_) + 1;
    return fail(decodeFailed_ ? Fault::BadBytes : Fault::CutOff, line);
  }
  *value = lines_.at(pos_++);
  return true;
}

bool LineFileReader::readInt(int* value)
{
  if (fault_ != Fault::None) return false;
  for (; pos_ < lines_.size(); ++pos_) {
    const QString& line = lines_.at(pos_);
    qsizetype i = 0;
    while (i < line.size() && line.at(i).unicode() <= 32) ++i;
    if (i == line.size()) continue; // blank or empty line
    qsizetype end = i;
    while (end < line.size() && line.at(end).unicode() > 32) ++end;
    const int lineNo = static_cast<int>(pos_) + 1;
    ++pos_;
    // Longer tokens than a number can have are not numbers.
    if (end - i > 32 || !ParseIntToken(line.mid(i, end - i), value)) return fail(Fault::BadNumber, lineNo);
    return true;
  }
  const int line = static_cast<int>(pos_) + 1;
  return fail(decodeFailed_ ? Fault::BadBytes : Fault::CutOff, line);
}

bool ParseIntToken(const QString& token, int* value)
{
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

QString ReadFaultMessage(const QString& fileMessage, const LineFileReader& reader, const QString& path)
{
  QString text = fileMessage;
  if (reader.fault() == LineFileReader::Fault::CannotOpen) return text;
  text += u'\r' + reader.faultDetail();
  const QString kept = path + QStringLiteral(".bad");
  QFile::remove(kept);
  if (QFile::copy(path, kept)) {
    QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    text += QStringLiteral("\r元のファイルを %1 として残しました。").arg(kept);
  }
  return text;
}

QString WriteFaultMessage(const QString& fileMessage, const TextFileResult& result)
{
  // Only an unencodable character says more than the file's own message.
  if (result.unencodable) return fileMessage + u'\r' + result.error.section(u'\r', 0, 0);
  return fileMessage;
}
