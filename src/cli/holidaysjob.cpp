/*
 * Lists the national holidays of one year or of a range of years, one line each: the date as
 * zero-padded year-month-day, a tab, then the name in UTF-8. Every line is gathered in one buffer
 * and written to standard output at the end. A bad argument prints its reason and the holidays
 * usage to standard error.
 */
#include "cli/holidaysjob.h"

#include <QTextStream>

#include <algorithm>
#include <cstdio>

#include "calendar/holidaylaw.h"
#include "cli/cli_messages.h"
#include "cli/ledgerjob.h"

namespace {

int usage(const QString& why)
{
  QTextStream err(stderr);
  err << why << '\n' << UsageOf({CliMsg::UsageHolidays}) << '\n';
  return kExitUsage;
}

bool parseYear(const QString& s, int* year)
{
  bool ok = false;
  const int y = s.toInt(&ok);
  // toInt alone would accept a sign, as in "+2024"; the digit check refuses it.
  if (!ok || y < 1 || y > 9999 || !std::all_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); })) return false;
  *year = y;
  return true;
}

void appendPadded(QByteArray& out, int v, int width)
{
  char buf[8];
  // "%0*d" pads to the given width, e.g. month 4 at width 2 gives "04".
  const int n = std::snprintf(buf, sizeof buf, "%0*d", width, v);
  out.append(buf, n);
}

} // namespace

int RunHolidays(const QStringList& args)
{
  if (args.isEmpty() || args.size() > 2) return usage(QString());
  int first = 0, last = 0;
  if (!parseYear(args.at(0), &first)) return usage(CliMsg::BadYear.arg(args.at(0)));
  last = first;
  if (args.size() == 2 && !parseYear(args.at(1), &last)) return usage(CliMsg::BadYear.arg(args.at(1)));
  if (last < first) return usage(CliMsg::YearsReversed.arg(args.at(1)));

  const DayRuleSet& rules = HolidayLawRules();
  QByteArray out;
  // A guess of about 20 holidays of 32 bytes a year; more only makes the buffer grow.
  out.reserve((last - first + 1) * 20 * 32);
  for (int y = first; y <= last; ++y) {
    for (const Holiday& h : HolidaysOfYear(y, rules)) {
      appendPadded(out, h.date.year, 4);
      out.append('-');
      appendPadded(out, h.date.month, 2);
      out.append('-');
      appendPadded(out, h.date.day, 2);
      out.append('\t');
      out.append(h.name.toUtf8());
      out.append('\n');
    }
  }
  std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
  // A failed flush ends with exit code 1.
  return std::fflush(stdout) == 0 ? kExitOk : kExitReadError;
}
