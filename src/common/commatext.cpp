#include "common/commatext.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

bool isBlank(QChar c)
{
  return c.unicode() >= 1 && c.unicode() <= 32;
}

bool needsQuotes(const QString& f)
{
  for (QChar c : f) {
    const char16_t u = c.unicode();
    if (u > u',') continue; // the bulk of any text: nothing to look at twice
    if (u <= 32 || u == u'"' || u == u',') return true;
  }
  return false;
}

} // namespace

QString CommaTextJoin(const QStringList& fields)
{
  // Otherwise a single empty field would vanish into an empty line.
  if (fields.size() == 1 && fields.front().isEmpty()) return QStringLiteral("\"\"");
  if (fields.isEmpty()) return QString();
  // Measured, then written in place: the undo snapshots join every row of a sheet.
  QVarLengthArray<bool, 16> quoted(fields.size());
  qsizetype size = fields.size() - 1;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    const QString& f = fields.at(i);
    quoted[i] = needsQuotes(f);
    size += f.size();
    if (quoted[i]) size += 2 + f.count(u'"');
  }
  QString out(size, Qt::Uninitialized);
  QChar* o = out.data();
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) *o++ = u',';
    const QString& f = fields.at(i);
    if (quoted[i]) {
      *o++ = u'"';
      for (QChar c : f) {
        if (c == u'"') *o++ = u'"';
        *o++ = c;
      }
      *o++ = u'"';
    } else {
      o = std::copy(f.cbegin(), f.cend(), o);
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
