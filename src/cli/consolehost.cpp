#include "cli/consolehost.h"

#include <QTextStream>

#include <cstdio>

int ConsoleHost::ShowMsg(const QString& text, int, int buttons, int def)
{
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  QTextStream err(stderr);
  err << t << '\n';
  err.flush();
  ++shown_;
  return DefaultResult(buttons, def);
}

QDate ConsoleHost::today() const
{
  return QDate::currentDate();
}
