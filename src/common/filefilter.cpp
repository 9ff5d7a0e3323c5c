#include "common/filefilter.h"

namespace {

// A pattern a dialog can match: glob characters, no separators or brackets of the filter syntax.
bool IsPattern(const QString& p)
{
  if (p.isEmpty()) return false;
  for (const QChar c : p)
    if (c.isSpace() || c == u'|' || c == u'(' || c == u')' || c == u';' || c == u'/') return false;
  return true;
}

} // namespace

DialogFilter ParseDialogFilter(const QString& filter)
{
  DialogFilter out;
  const QStringList parts = filter.split(u'|');
  if (parts.size() < 2 || parts.size() % 2 != 0) return out;
  for (qsizetype i = 0; i < parts.size(); i += 2) {
    QString desc = parts.at(i).trimmed();
    const QStringList patterns = parts.at(i + 1).split(u';');
    QStringList globs;
    for (const QString& raw : patterns) {
      const QString p = raw.trimmed();
      if (!IsPattern(p)) return {};
      globs.append(p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    // The description usually repeats the patterns in parentheses; the dialog adds its own.
    if (desc.endsWith(u')')) {
      const qsizetype open = desc.lastIndexOf(u'(');
      if (open >= 0) desc = desc.left(open).trimmed();
    }
    if (desc.isEmpty()) return {};
    out.nameFilters.append(desc + QStringLiteral(" (") + globs.join(u' ') + u')');
  }
  const QString first = parts.at(1).split(u';').first().trimmed();
  const qsizetype dot = first.lastIndexOf(u'.');
  if (dot >= 0 && first.indexOf(u'*', dot) < 0 && first.indexOf(u'?', dot) < 0) out.defaultSuffix = first.mid(dot + 1);
  out.valid = true;
  return out;
}
