#include "cli/consolehost.h"

#include <QTextStream>

#include "common/filefilter.h"

#include <cstdio>

ConsoleHost::ConsoleHost()
{
  provide<PickListPort>(*this);
  provide<AnalysisDialogs>(*this);
  provide<CalendarDialogs>(*this);
}

int ConsoleHost::ShowMsg(const QString& text, int kind, int buttons, int def)
{
  // A batch job asks nothing: a question takes its default answer and is not printed, as nobody
  // could answer it.
  if (kind == mkConfirm || (buttons & ~mbHelp) != mbOK) return DefaultResult(buttons, def);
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

namespace {

QString NoDialog(const QString& filter)
{
  if (!ParseDialogFilter(filter).valid) qWarning("penmoor-cli: file dialog filter not understood: %s", qPrintable(filter));
  return {};
}

} // namespace

QString ConsoleHost::openFileName(const QString&, const QString&, const QString& filter) { return NoDialog(filter); }

QString ConsoleHost::saveFileName(const QString&, const QString&, const QString&, const QString& filter)
{
  return NoDialog(filter);
}

PickListAnswer ConsoleHost::showPickList(const PickListRequest& r)
{
  // Cancelled where it was: the cursor and the kept bounds stay.
  PickListAnswer a;
  a.action = PickListAnswer::Cancel;
  a.current = r.current;
  a.top = r.top;
  return a;
}
