/*
 * Parses comma-separated day rule texts into TBinaryDayListItem records, and tells which kinds of
 * day a date is and what they are called. A rule matches field by field, and a zero field matches
 * anything. DayType and DayText both go through evaluate. It adds specials, listed holidays,
 * Sunday, Saturday and, when autoEquinox is set, the equinoxes. Then, only for a day not yet a
 * holiday and when autoFurikae is set, it adds a substitute or in-between holiday found from the
 * neighbouring days.
 */
#include "calendar/dayrules.h"

#include "calendar/calendar_messages.h"
#include "calendar/jcalendar.h"
#include "common/commatext.h"

namespace {

// Days the law of national holidays set its rules from (day numbers).
const qint32 kLawEquinoxSpringYear = 1949; // the law came into force on 1948-07-20
// The autumn equinox of 1948 already falls under the law; the spring one does not until 1949.
const qint32 kLawEquinoxAutumnYear = 1948;
// From this day, a day after a listed holiday may be a substitute holiday. From kBetweenFrom, a
// day between two holidays may be one too. From kLaw2007, both follow the later rules in
// substitute and between.
const qint32 kSubstituteFrom = *DateToJulius(1973, 4, 12);
const qint32 kBetweenFrom = *DateToJulius(1985, 12, 27);
const qint32 kLaw2007 = *DateToJulius(2007, 1, 1);

bool toInt(const QString& s, int* out, QString* error)
{
  bool ok = false;
  const int v = s.toInt(&ok);
  if (!ok) {
    // The message is written only when error is non-null; on success it is left untouched.
    if (error) *error = CalendarMsg::NotAnInteger.arg(s);
    return false;
  }
  *out = v;
  return true;
}

// An empty field stays unset (the 7-field form).
bool toIntOrUnset(const QString& s, int unset, int* out, QString* error)
{
  if (s.isEmpty()) {
    *out = unset;
    return true;
  }
  return toInt(s, out, error);
}

void setYearMode(TBinaryDayListItem& r, int year, int mode)
{
  // Mode 0 holds for that year only, 1 up to it, 2 from it; any other mode sets no year.
  if (mode == 0) r.Year1 = r.Year2 = year;
  else if (mode == 1) r.Year2 = year;
  else if (mode == 2) r.Year1 = year;
}

// One rule text; false when a numeric field is no integer. `used` false: the text is ignored.
bool buildRule(const QString& text, TBinaryDayListItem& r, bool& used, QString* error)
{
  // The last field is always the name, and the count picks the form. With 3 fields: month, day.
  // With 4: month, the weekday's order in the month, weekday. With 5 and 6: the same forms with a
  // year and its mode in front.
  const QStringList f = CommaTextSplit(text);
  used = true;
  r = TBinaryDayListItem{};
  r.Text = f.isEmpty() ? QString() : f.back();
  int year = 0, mode = 0;
  switch (f.size()) {
  case 3:
    return toInt(f[0], &r.Month, error) && toInt(f[1], &r.Day, error);
  case 4:
    return toInt(f[0], &r.Month, error) && toInt(f[1], &r.DayOfWeekOrder, error) && toInt(f[2], &r.DayOfWeek, error);
  case 5:
    if (!toInt(f[0], &year, error) || !toInt(f[1], &mode, error) || !toInt(f[2], &r.Month, error) ||
        !toInt(f[3], &r.Day, error))
      return false;
    setYearMode(r, year, mode);
    return true;
  case 6:
    if (!toInt(f[0], &year, error) || !toInt(f[1], &mode, error) || !toInt(f[2], &r.Month, error) ||
        !toInt(f[3], &r.DayOfWeekOrder, error) || !toInt(f[4], &r.DayOfWeek, error))
      return false;
    setYearMode(r, year, mode);
    return true;
  case 7:
    // In the 7-field form each field can be left empty: years stay kYearUnset and the rest 0,
    // which matches any. Weekday comes before its order here, unlike in the 4 and 6 forms.
    return toIntOrUnset(f[0], kYearUnset, &r.Year1, error) && toIntOrUnset(f[1], kYearUnset, &r.Year2, error) &&
           toIntOrUnset(f[2], 0, &r.Month, error) && toIntOrUnset(f[3], 0, &r.Day, error) &&
           toIntOrUnset(f[4], 0, &r.DayOfWeek, error) && toIntOrUnset(f[5], 0, &r.DayOfWeekOrder, error);
  default:
    // Any other field count is skipped without an error.
    used = false;
    return true;
  }
}

bool yearsMatch(const TBinaryDayListItem& r, qint32 y)
{
  const bool has1 = r.Year1 != kYearUnset, has2 = r.Year2 != kYearUnset;
  if (has1 && has2) {
    if (r.Year2 >= r.Year1) return y >= r.Year1 && y <= r.Year2;
    // Example: Year1 2000 and Year2 1990 exclude 1991..1999 and match every other year.
    return !(r.Year2 < y && y < r.Year1); // the limits wrap: every year but those between
  }
  if (has1) return y >= r.Year1;
  if (has2) return y <= r.Year2;
  return true;
}

bool matches(const TBinaryDayListItem& r, qint32 y, int m, int d, qint32 n)
{
  if (r.Month != 0 && r.Month != m) return false;
  if (r.Day != 0 && r.Day != d) return false;
  if (!yearsMatch(r, y)) return false;
  if (r.DayOfWeek != 0 && r.DayOfWeek != DayOfWeek(n)) return false;
  // The order comes from the day: days 1-7 are the first, 8-14 the second, and so day 15 gives 3.
  if (r.DayOfWeekOrder != 0 && r.DayOfWeekOrder != (d - 1) / 7 + 1) return false;
  return true;
}

// The equinox test is costly: only dates near one are looked at.
bool springEquinox(const DayRuleSet& s, qint32 y, int m, int d)
{
  return s.autoEquinox && m == 3 && d >= 18 && d <= 23 && y >= kLawEquinoxSpringYear && IsSpringEquinox(y, m, d);
}

bool autumnEquinox(const DayRuleSet& s, qint32 y, int m, int d)
{
  return s.autoEquinox && m == 9 && d >= 20 && d <= 25 && y >= kLawEquinoxAutumnYear && IsAutumnEquinox(y, m, d);
}

// A holiday of the list or an equinox: what the law calls a national holiday.
bool listedHoliday(const DayRuleSet& s, qint32 n)
{
  const JDate dt = JuliusToDate(n);
  for (const TBinaryDayListItem& r : s.holidays)
    if (matches(r, dt.year, dt.month, dt.day, n)) return true;
  return springEquinox(s, dt.year, dt.month, dt.day) || autumnEquinox(s, dt.year, dt.month, dt.day);
}

// `previousListed`: whether day n - 1 is a listed holiday.
bool substitute(const DayRuleSet& s, qint32 n, bool previousListed)
{
  if (!previousListed || n < kSubstituteFrom) return false;
  // Before 2007, only a Monday (DayOfWeek 2) right after a listed holiday is a substitute.
  if (n < kLaw2007) return DayOfWeek(n) == 2;
  // The nearest day after a Sunday holiday that is no holiday itself.
  for (qint32 k = n - 1; k > n - 8; --k) {
    if (k != n - 1 && !listedHoliday(s, k)) return false;
    if (DayOfWeek(k) == 1) return true;
  }
  return false;
}

bool between(const DayRuleSet& s, qint32 n, bool previousListed)
{
  // Day n + 1 is looked at, so the largest day number is excluded to keep n + 1 in range.
  if (!previousListed || n < kBetweenFrom || n == std::numeric_limits<qint32>::max()) return false;
  // Before 2007, a Sunday between two holidays stays a plain Sunday.
  if (n < kLaw2007 && DayOfWeek(n) == 1) return false;
  return listedHoliday(s, n + 1);
}

struct DayInfo {
  int flags = 0;
  QStringList names;
};

DayInfo evaluate(qint32 y, int m, int d, const DayRuleSet& s, bool withNames)
{
  DayInfo info;
  // An invalid date gives flags 0 and no names.
  if (!IsValidDate(y, m, d)) return info;
  const qint32 n = *DateToJulius(y, m, d);
  for (const TBinaryDayListItem& r : s.specials) {
    if (!matches(r, y, m, d, n)) continue;
    info.flags |= dtSpecial;
    // Without names, one match is enough to set the flag, and the rest of the list is not read.
    if (!withNames) break;
    info.names << r.Text;
  }
  for (const TBinaryDayListItem& r : s.holidays) {
    if (!matches(r, y, m, d, n)) continue;
    info.flags |= dtHoliday;
    if (!withNames) break;
    info.names << r.Text;
  }
  const int wd = DayOfWeek(n);
  if (wd == 1) info.flags |= dtSunday;
  if (wd == 7) info.flags |= dtSaturday;
  if (springEquinox(s, y, m, d)) {
    info.flags |= dtHoliday;
    info.names << CalendarMsg::SpringEquinox;
  } else if (autumnEquinox(s, y, m, d)) {
    info.flags |= dtHoliday;
    info.names << CalendarMsg::AutumnEquinox;
  }
  // A day that is already a holiday gets no substitute. The min check keeps n - 1 in range.
  if ((info.flags & dtHoliday) || !s.autoFurikae || n == std::numeric_limits<qint32>::min()) return info;
  // listedHoliday sees only the list and the equinoxes, so substitute and in-between days never
  // build on each other.
  const bool previousListed = listedHoliday(s, n - 1);
  if (substitute(s, n, previousListed)) {
    info.flags |= dtFurikae;
    info.names << CalendarMsg::Substitute;
  } else if (between(s, n, previousListed)) {
    info.flags |= dtHoliday;
    info.names << CalendarMsg::Between;
  }
  return info;
}

} // namespace

DayRules BuildDayRules(const QStringList& texts, QString* error)
{
  DayRules rules;
  for (const QString& text : texts) {
    TBinaryDayListItem r;
    bool used = false;
    // A bad number ends the reading. Rules before it are kept, later ones are dropped, and error
    // holds the message.
    if (!buildRule(text, r, used, error)) break;
    if (used) rules.append(r);
  }
  return rules;
}

bool RuleMatches(const TBinaryDayListItem& rule, qint32 y, int m, int d)
{
  const std::optional<qint32> n = DateToJulius(y, m, d);
  // A date DateToJulius refuses matches no rule.
  return n && matches(rule, y, m, d, *n);
}

int DayType(qint32 y, int m, int d, const DayRuleSet& rules) { return evaluate(y, m, d, rules, false).flags; }

QString DayText(qint32 y, int m, int d, const DayRuleSet& rules)
{
  // Names are joined in evaluate's order: specials, listed holidays, equinox, then a substitute or
  // in-between name.
  return CommaTextJoin(evaluate(y, m, d, rules, true).names);
}
