#include "common/commatext.h"

namespace {

bool isBlank(QChar c)
{
  return c.unicode() >= 1 && c.unicode() <= 32;
}

bool needsQuotes(const QString& f)
{
  for (QChar c : f) {
    if (c.unicode() <= 32 || c == u'"' || c == u',') return true;
  }
  return false;
}

} // namespace

QString CommaTextJoin(const QStringList& fields)
{
  // Otherwise a single empty field would vanish into an empty line.
  if (fields.size() == 1 && fields.front().isEmpty()) return QStringLiteral("\"\"");
  QString out;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) out += u',';
    const QString& f = fields.at(i);
    if (needsQuotes(f)) {
      QString q = f;
      q.replace(u'"', QStringLiteral("\"\""));
      out += u'"' + q + u'"';
    } else {
      out += f;
    }
  }
  return out;
}

QStringList CommaTextSplit(const QString& line)
{
  QStringList out;
  const qsizetype n = line.size();
  qsizetype p = 0;
  while (p < n && isBlank(line.at(p))) ++p;
  while (p < n) {
    QString field;
    if (line.at(p) == u'"') {
      ++p;
      while (p < n) {
        if (line.at(p) == u'"') {
          if (p + 1 < n && line.at(p + 1) == u'"') {
            field += u'"';
            p += 2;
            continue;
          }
          ++p; // closing quote
          break;
        }
        field += line.at(p++);
      }
    } else {
      const qsizetype start = p;
      // Code 0 is not a blank: it belongs to the field.
      while (p < n && !isBlank(line.at(p)) && line.at(p) != u',') ++p;
      field = line.mid(start, p - start);
    }
    out.append(field);
    while (p < n && isBlank(line.at(p))) ++p;
    if (p < n && line.at(p) == u',') {
      if (p + 1 == n) out.append(QString());
      do {
        ++p;
      } while (p < n && isBlank(line.at(p)));
    }
  }
  return out;
}
