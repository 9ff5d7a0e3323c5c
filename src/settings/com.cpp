#include "settings/com.h"

std::array<QString, 16> Com::DefaultUserColors()
{
  std::array<QString, 16> a;
  for (int i = 0; i < 16; ++i)
    a[static_cast<size_t>(i)] = QStringLiteral("Color") + QChar(u'A' + i) + QStringLiteral("=FFFFFF");
  return a;
}

QChar Com::flagAt(const QString& list, int pos)
{
  return (pos >= 1 && pos <= list.size()) ? list.at(pos - 1) : QChar(u'0');
}

void Com::setFlagAt(QString& list, int pos, QChar c)
{
  if (pos < 1) return;
  // A flag that already holds `c` is left alone: a list shared with a copy is not copied for it
  // (the reader sets the same date flags for every dated row).
  if (pos <= list.size() && list.at(pos - 1) == c) return;
  while (list.size() < pos) list += u'0';
  list[pos - 1] = c;
}
