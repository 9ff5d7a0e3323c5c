/*
 * Turns the fixed table of national holidays into day rules once and lists the holidays of a year
 * under any rule set. HolidayLawList feeds HolidayLawRules, whose cached set can then go to
 * HolidaysOfYear. The equinox days, substitute holidays and in-between days appear only through
 * DayType and DayText, because the table itself has no entries for them.
 */
#include "calendar/holidaylaw.h"

const QStringList& HolidayLawList()
{
  // first year, last year, month, day, weekday (2 = Monday), week ordinal, name
  static const QStringList list{
      QStringLiteral("1949,,1,1,,,元日"),
      QStringLiteral("1949,1999,1,15,,,成人の日"),
      QStringLiteral("2000,,1,,2,2,成人の日"),
      QStringLiteral("1967,,2,11,,,建国記念の日"),
      QStringLiteral("1989,1989,2,24,,,昭和天皇の大喪の礼"),
      QStringLiteral("2020,,2,23,,,天皇誕生日"),
      QStringLiteral("1959,1959,4,10,,,皇太子明仁親王の結婚の儀"),
      QStringLiteral("1949,1988,4,29,,,天皇誕生日"),
      QStringLiteral("1989,2006,4,29,,,みどりの日"),
      QStringLiteral("2007,,4,29,,,昭和の日"),
      QStringLiteral("2019,2019,5,1,,,天皇の即位の日"),
      QStringLiteral("1949,,5,3,,,憲法記念日"),
      QStringLiteral("2007,,5,4,,,みどりの日"),
      QStringLiteral("1949,,5,5,,,こどもの日"),
      QStringLiteral("1993,1993,6,9,,,皇太子徳仁親王の結婚の儀"),
      QStringLiteral("1996,2002,7,20,,,海の日"),
      QStringLiteral("2003,2019,7,,2,3,海の日"),
      QStringLiteral("2020,2020,7,23,,,海の日"), // moved for the Tokyo games
      QStringLiteral("2020,2020,7,24,,,スポーツの日"),
      QStringLiteral("2021,2021,7,22,,,海の日"),
      QStringLiteral("2021,2021,7,23,,,スポーツの日"),
      QStringLiteral("2022,,7,,2,3,海の日"),
      QStringLiteral("2016,2019,8,11,,,山の日"),
      QStringLiteral("2020,2020,8,10,,,山の日"),
      QStringLiteral("2021,2021,8,8,,,山の日"),
      QStringLiteral("2022,,8,11,,,山の日"),
      QStringLiteral("1966,2002,9,15,,,敬老の日"),
      QStringLiteral("2003,,9,,2,3,敬老の日"),
      QStringLiteral("1966,1999,10,10,,,体育の日"),
      QStringLiteral("2000,2019,10,,2,2,体育の日"),
      QStringLiteral("2022,,10,,2,2,スポーツの日"),
      QStringLiteral("2019,2019,10,22,,,即位礼正殿の儀"),
      QStringLiteral("1948,,11,3,,,文化の日"),
      QStringLiteral("1990,1990,11,12,,,即位礼正殿の儀"),
      QStringLiteral("1948,,11,23,,,勤労感謝の日"),
      QStringLiteral("1989,2018,12,23,,,天皇誕生日"),
  };
  return list;
}

const DayRuleSet& HolidayLawRules()
{
  // Built on first use. The other fields keep DayRuleSet's defaults, so both automatic rules are
  // on and the special list is empty. No error pointer is passed, so a bad text would silently cut
  // the list short.
  static const DayRuleSet rules = [] {
    DayRuleSet s;
    s.holidays = BuildDayRules(HolidayLawList());
    return s;
  }();
  return rules;
}

QList<Holiday> HolidaysOfYear(qint32 y, const DayRuleSet& rules)
{
  QList<Holiday> out;
  for (int m = 1; m <= 12; ++m) {
    const int days = DaysInMonth(y, m);
    for (int d = 1; d <= days; ++d) {
      // A kept day may also carry dtSunday. Each kept day gets its full comma-joined name text, so
      // one date can carry several names.
      if (!(DayType(y, m, d, rules) & (dtHoliday | dtFurikae))) continue;
      out.append({JDate{y, m, d}, DayText(y, m, d, rules)});
    }
  }
  return out;
}
