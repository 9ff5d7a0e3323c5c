/*
 * Checks the day-rule engine with no GUI: BuildDayRules turns comma-separated texts into
 * TBinaryDayListItem records, RuleMatches tests one record against a date, and DayType and DayText
 * combine a DayRuleSet of holidays, special days and automatic equinox and substitute holidays
 * into a bit set and a name for a date. HolidaysOfYear with HolidayLawRules is compared with full
 * holiday lists for chosen years, and DayText with edge dates of the law. The helpers flatten
 * records and holiday lists into strings so a whole result compares in one QCOMPARE. The old list
 * checks that texts in the older seven-field form still produce holidays alongside the automatic
 * rules.
 */
#include <QtTest>

#include "calendar/dayrules.h"
#include "calendar/holidaylaw.h"

namespace {

// The holiday list the calendar dialog had before the law of 2007 (a user's own list keeps this form).
const QStringList kOldList{
    QStringLiteral(",,1,1,,,元旦"),          QStringLiteral(",1999,1,15,,,成人の日"),
    QStringLiteral("2000,,1,,2,2,成人の日"), QStringLiteral(",,2,11,,,建国の日"),
    QStringLiteral(",,4,29,,,みどりの日"),   QStringLiteral(",,5,3,,,憲法記念日"),
    QStringLiteral(",,5,4,,,国民の休日"),    QStringLiteral(",,5,5,,,こどもの日"),
    QStringLiteral(",2005,7,20,,,海の日"),   QStringLiteral("2006,,7,,2,3,海の日"),
    QStringLiteral(",2005,9,15,,,敬老の日"), QStringLiteral("2006,,9,,2,3,敬老の日"),
    QStringLiteral(",1999,10,10,,,体育の日"), QStringLiteral("2000,,10,,2,2,体育の日"),
    QStringLiteral(",,11,3,,,文化の日"),     QStringLiteral(",,11,23,,,勤労感謝の日"),
    QStringLiteral(",,12,23,,,天皇誕生日"),
};

// The mark printed for a year field left unset.
QString unset() { return QStringLiteral("-"); }
// An unset year prints as "-" so it reads apart from a real value.
QString field(qint32 v) { return v == kYearUnset ? unset() : QString::number(v); }

// A rule as "Year1 Year2 Month Day DayOfWeek DayOfWeekOrder Text".
QString show(const TBinaryDayListItem& r)
{
  // Month, day, weekday and ordinal print as numbers, so 0 there means the field is not used.
  return QStringList{field(r.Year1), field(r.Year2), QString::number(r.Month), QString::number(r.Day),
                     QString::number(r.DayOfWeek), QString::number(r.DayOfWeekOrder), r.Text}
      .join(u' ');
}

// One "MM-DD name" line per holiday, zero-padded, in the order HolidaysOfYear returns them.
QStringList listOf(qint32 y, const DayRuleSet& rules)
{
  QStringList out;
  for (const Holiday& h : HolidaysOfYear(y, rules))
    out << QStringLiteral("%1-%2 %3").arg(h.date.month, 2, 10, QLatin1Char('0')).arg(h.date.day, 2, 10, QLatin1Char('0')).arg(h.name);
  return out;
}

// Only the two rule lists are set; autoEquinox and autoFurikae keep their defaults, which the
// later checks show are on.
DayRuleSet userRules(const QStringList& holidays, const QStringList& specials = {})
{
  DayRuleSet s;
  s.holidays = BuildDayRules(holidays);
  s.specials = BuildDayRules(specials);
  return s;
}

} // namespace

class TstDayRules : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void buildRules_data();
  void buildRules();
  void buildStopsAtNonNumbers();
  void matching_data();
  void matching();
  void substituteOnUserList();
  void dayTypeAndText();
  void holidaysOfYear_data();
  void holidaysOfYear();
  void lawEdges_data();
  void lawEdges();
  void userListStillWorks();
};

void TstDayRules::buildRules_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("rule"); // empty: ignored
  // Three fields are month, day and name; both years stay unset.
  QTest::newRow("3: month, day") << QStringLiteral("1,1,元旦") << QStringLiteral("- - 1 1 0 0 元旦");
  // Four fields are month, ordinal and weekday, leaving the day at 0.
  QTest::newRow("4: month, ordinal, weekday") << QStringLiteral("1,2,2,成人の日") << QStringLiteral("- - 1 0 2 2 成人の日");
  // In five fields the second is a mode for the year: 0 limits the rule to that year, 1 to it and
  // before, 2 to it and after, any other value sets no limit.
  QTest::newRow("5: that year only") << QStringLiteral("2019,0,5,1,即位") << QStringLiteral("2019 2019 5 1 0 0 即位");
  QTest::newRow("5: up to the year") << QStringLiteral("1999,1,1,15,成人") << QStringLiteral("- 1999 1 15 0 0 成人");
  QTest::newRow("5: from the year") << QStringLiteral("2007,2,4,29,昭和") << QStringLiteral("2007 - 4 29 0 0 昭和");
  QTest::newRow("5: other mode: no limit") << QStringLiteral("2007,7,4,29,昭和") << QStringLiteral("- - 4 29 0 0 昭和");
  // Six fields put the ordinal before the weekday: the 3 becomes DayOfWeekOrder and the 2
  // DayOfWeek.
  QTest::newRow("6: ordinal form with year") << QStringLiteral("2003,2,7,3,2,海の日") << QStringLiteral("2003 - 7 0 2 3 海の日");
  // Seven fields map in order to Year1, Year2, Month, Day, DayOfWeek, DayOfWeekOrder and name;
  // empty fields stay unset.
  QTest::newRow("7: empties stay unset") << QStringLiteral(",,1,1,,,元旦") << QStringLiteral("- - 1 1 0 0 元旦");
  QTest::newRow("7: all set") << QStringLiteral("2000,2019,10,,2,2,体育の日") << QStringLiteral("2000 2019 10 0 2 2 体育の日");
  QTest::newRow("quoted name with a comma") << QStringLiteral("1,1,\"元旦,祝\"") << QStringLiteral("- - 1 1 0 0 元旦,祝");
  // Quotes are stripped from numbers as well as from names.
  QTest::newRow("quotes around a number") << QStringLiteral("\"1\",\"1\",元旦") << QStringLiteral("- - 1 1 0 0 元旦");
  // Texts with fewer than three or more than seven fields are dropped without any error.
  QTest::newRow("2 fields ignored") << QStringLiteral("1,元旦") << QString();
  QTest::newRow("1 field ignored") << QStringLiteral("元旦") << QString();
  QTest::newRow("empty text ignored") << QString() << QString();
  QTest::newRow("8 fields ignored") << QStringLiteral("1,2,3,4,5,6,7,名") << QString();
  QTest::newRow("20 fields ignored") << QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,名") << QString();
}

void TstDayRules::buildRules()
{
  QFETCH(QString, text);
  QFETCH(QString, rule);
  QString error;
  const DayRules rules = BuildDayRules({text}, &error);
  QCOMPARE(error, QString());
  if (rule.isEmpty()) {
    QCOMPARE(rules.size(), 0);
    return;
  }
  QCOMPARE(rules.size(), 1);
  QCOMPARE(show(rules.front()), rule);
}

void TstDayRules::buildStopsAtNonNumbers()
{
  // Each list holds a bad second text: a letter for a month, an empty field in the three-field
  // form, a weekday given as a word, and a year too large for a 32-bit field.
  const QList<QStringList> bad{
      {QStringLiteral("1,1,元旦"), QStringLiteral("x,3,憲法"), QStringLiteral("5,5,こども")},
      {QStringLiteral("1,1,元旦"), QStringLiteral("5,,こども"), QStringLiteral("5,5,こども")}, // empty in a 3-field text
      {QStringLiteral("1,1,元旦"), QStringLiteral("2000,,1,,Mon,2,成人"), QStringLiteral("5,5,こども")},
      {QStringLiteral("1,1,元旦"), QStringLiteral("99999999999,0,1,1,大"), QStringLiteral("5,5,こども")},
  };
  for (const QStringList& texts : bad) {
    QString error;
    const DayRules rules = BuildDayRules(texts, &error);
    // The message names the text that should have failed.
    QVERIFY2(!error.isEmpty(), qPrintable(texts.at(1)));
    QCOMPARE(rules.size(), 1); // the rules before stay, the building stops
    QCOMPARE(rules.front().Text, QStringLiteral("元旦"));
  }
}

void TstDayRules::matching_data()
{
  QTest::addColumn<QString>("rule");
  QTest::addColumn<QDate>("date");
  QTest::addColumn<bool>("matches");
  QTest::newRow("every 1 January") << QStringLiteral(",,1,1,,,元旦") << QDate(1900, 1, 1) << true;
  // A rule with no year limits matches in any year.
  QTest::newRow("every 1 January 2100") << QStringLiteral(",,1,1,,,元旦") << QDate(2100, 1, 1) << true;
  QTest::newRow("not 2 January") << QStringLiteral(",,1,1,,,元旦") << QDate(2024, 1, 2) << false;
  QTest::newRow("15 January up to 1999") << QStringLiteral(",1999,1,15,,,成人の日") << QDate(1999, 1, 15) << true;
  QTest::newRow("not in 2000") << QStringLiteral(",1999,1,15,,,成人の日") << QDate(2000, 1, 15) << false;
  // DayOfWeek 2 is Monday; with ordinal 2 the rule matches the second Monday of January from 2000
  // on.
  QTest::newRow("second Monday from 2000") << QStringLiteral("2000,,1,,2,2,成人の日") << QDate(2000, 1, 10) << true;
  QTest::newRow("first Monday is not") << QStringLiteral("2000,,1,,2,2,成人の日") << QDate(2000, 1, 3) << false;
  QTest::newRow("third Monday is not") << QStringLiteral("2000,,1,,2,2,成人の日") << QDate(2000, 1, 17) << false;
  QTest::newRow("second Monday before 2000 is not") << QStringLiteral("2000,,1,,2,2,成人の日") << QDate(1999, 1, 11) << false;
  // The ordinal counts occurrences of the weekday in the month: 2007-01-01 is a Monday, so the 8th
  // is the second one, while in 2019 the month starts on a Tuesday and the 14th is.
  QTest::newRow("a Monday 8th is the second") << QStringLiteral("2000,,1,,2,2,成人の日") << QDate(2007, 1, 8) << true;
  QTest::newRow("a Monday 14th is the second") << QStringLiteral("2000,,1,,2,2,成人の日") << QDate(2019, 1, 14) << true;
  QTest::newRow("year span: inside") << QStringLiteral("2000,2005,5,5,,,x") << QDate(2003, 5, 5) << true;
  QTest::newRow("year span: after") << QStringLiteral("2000,2005,5,5,,,x") << QDate(2006, 5, 5) << false;
  // With Year1 greater than Year2 the rule matches outside the span, the limits included: up to
  // 2000 and from 2005 on.
  QTest::newRow("reversed span: before") << QStringLiteral("2005,2000,5,5,,,x") << QDate(1999, 5, 5) << true;
  QTest::newRow("reversed span: the limit years") << QStringLiteral("2005,2000,5,5,,,x") << QDate(2000, 5, 5) << true;
  QTest::newRow("reversed span: between") << QStringLiteral("2005,2000,5,5,,,x") << QDate(2003, 5, 5) << false;
  QTest::newRow("reversed span: after") << QStringLiteral("2005,2000,5,5,,,x") << QDate(2006, 5, 5) << true;
  // With only DayOfWeek set to 1 the rule matches every Sunday; 2024-06-02 is a Sunday.
  QTest::newRow("weekday only: every Sunday") << QStringLiteral(",,,,1,,日") << QDate(2024, 6, 2) << true;
  QTest::newRow("weekday only: not Monday") << QStringLiteral(",,,,1,,日") << QDate(2024, 6, 3) << false;
  QTest::newRow("the reform gap never matches") << QStringLiteral(",,10,10,,,x") << QDate(1582, 10, 20) << false;
}

void TstDayRules::matching()
{
  QFETCH(QString, rule);
  QFETCH(QDate, date);
  QFETCH(bool, matches);
  const DayRules rules = BuildDayRules({rule});
  QCOMPARE(rules.size(), 1);
  QCOMPARE(RuleMatches(rules.front(), date.year(), date.month(), date.day()), matches);
  // Every rule is also checked against 1582-10-10, a date inside the reform gap, which must never
  // match.
  QVERIFY(!RuleMatches(rules.front(), 1582, 10, 10));
}

void TstDayRules::substituteOnUserList()
{
  const DayRuleSet s = userRules({QStringLiteral(",,2,11,,,建国の日")});
  // 2007-02-11 is a Sunday holiday: the Monday after it is a substitute holiday.
  QCOMPARE(DayType(2007, 2, 11, s), dtSunday | dtHoliday);
  // The following Monday carries only the substitute bit, named 振替休日 by DayText.
  QCOMPARE(DayType(2007, 2, 12, s), int(dtFurikae));
  QCOMPARE(DayText(2007, 2, 12, s), QStringLiteral("振替休日"));
  // A Monday after a plain Sunday is not.
  QCOMPARE(DayType(2007, 2, 19, s), 0);
  // With autoFurikae off, the same Monday is a plain weekday.
  DayRuleSet off = s;
  off.autoFurikae = false;
  QCOMPARE(DayType(2007, 2, 12, off), 0);
}

void TstDayRules::dayTypeAndText()
{
  DayRuleSet s = userRules({QStringLiteral(",,5,3,,,憲法記念日"), QStringLiteral(",,5,3,,,もう一つ")},
                           {QStringLiteral(",,5,3,,,創立記念日"), QStringLiteral(",,6,1,,,月初め")});
  // A date can be holiday and special day at once; DayText joins all matching names with commas,
  // special days first, then holidays in list order.
  QCOMPARE(DayType(2024, 5, 3, s), dtHoliday | dtSpecial);
  QCOMPARE(DayText(2024, 5, 3, s), QStringLiteral("創立記念日,憲法記念日,もう一つ"));
  QCOMPARE(DayType(2024, 6, 1, s), dtSaturday | dtSpecial); // 2024-06-01 is a Saturday
  QCOMPARE(DayType(2024, 6, 2, s), int(dtSunday));
  QCOMPARE(DayType(2024, 6, 3, s), 0);
  // The equinox needs no rule: autoEquinox supplies its type and name.
  QCOMPARE(DayType(2024, 3, 20, s), int(dtHoliday)); // equinox
  QCOMPARE(DayText(2024, 3, 20, s), QStringLiteral("春分の日"));
  QCOMPARE(DayText(2024, 9, 22, s), QStringLiteral("秋分の日"));
  // Turning autoEquinox off removes both the type and the name.
  s.autoEquinox = false;
  QCOMPARE(DayType(2024, 3, 20, s), 0);
  QCOMPARE(DayText(2024, 3, 20, s), QString());
  // Dates that do not exist have no type.
  QCOMPARE(DayType(1582, 10, 10, s), 0);
  QCOMPARE(DayType(2023, 2, 29, s), 0);
  QCOMPARE(DayType(2023, 13, 1, s), 0);
}

void TstDayRules::holidaysOfYear_data()
{
  // Written from the law of each year (and its special laws), not from the program.
  QTest::addColumn<int>("year");
  QTest::addColumn<QStringList>("holidays");
  // 1 and 15 January 1989 fall on Sundays, so the following Mondays are substitutes.
  QTest::newRow("1989") << 1989 << QStringList{
      QStringLiteral("01-01 元日"), QStringLiteral("01-02 振替休日"), QStringLiteral("01-15 成人の日"),
      QStringLiteral("01-16 振替休日"), QStringLiteral("02-11 建国記念の日"), QStringLiteral("02-24 昭和天皇の大喪の礼"),
      QStringLiteral("03-21 春分の日"), QStringLiteral("04-29 みどりの日"), QStringLiteral("05-03 憲法記念日"),
      QStringLiteral("05-04 国民の休日"), QStringLiteral("05-05 こどもの日"), QStringLiteral("09-15 敬老の日"),
      QStringLiteral("09-23 秋分の日"), QStringLiteral("10-10 体育の日"), QStringLiteral("11-03 文化の日"),
      QStringLiteral("11-23 勤労感謝の日"), QStringLiteral("12-23 天皇誕生日")};
  QTest::newRow("2007") << 2007 << QStringList{
      QStringLiteral("01-01 元日"), QStringLiteral("01-08 成人の日"), QStringLiteral("02-11 建国記念の日"),
      QStringLiteral("02-12 振替休日"), QStringLiteral("03-21 春分の日"), QStringLiteral("04-29 昭和の日"),
      QStringLiteral("04-30 振替休日"), QStringLiteral("05-03 憲法記念日"), QStringLiteral("05-04 みどりの日"),
      QStringLiteral("05-05 こどもの日"), QStringLiteral("07-16 海の日"), QStringLiteral("09-17 敬老の日"),
      QStringLiteral("09-23 秋分の日"), QStringLiteral("09-24 振替休日"), QStringLiteral("10-08 体育の日"),
      QStringLiteral("11-03 文化の日"), QStringLiteral("11-23 勤労感謝の日"), QStringLiteral("12-23 天皇誕生日"),
      QStringLiteral("12-24 振替休日")};
  QTest::newRow("2016") << 2016 << QStringList{
      QStringLiteral("01-01 元日"), QStringLiteral("01-11 成人の日"), QStringLiteral("02-11 建国記念の日"),
      QStringLiteral("03-20 春分の日"), QStringLiteral("03-21 振替休日"), QStringLiteral("04-29 昭和の日"),
      QStringLiteral("05-03 憲法記念日"), QStringLiteral("05-04 みどりの日"), QStringLiteral("05-05 こどもの日"),
      QStringLiteral("07-18 海の日"), QStringLiteral("08-11 山の日"), QStringLiteral("09-19 敬老の日"),
      QStringLiteral("09-22 秋分の日"), QStringLiteral("10-10 体育の日"), QStringLiteral("11-03 文化の日"),
      QStringLiteral("11-23 勤労感謝の日"), QStringLiteral("12-23 天皇誕生日")};
  QTest::newRow("2019") << 2019 << QStringList{
      QStringLiteral("01-01 元日"), QStringLiteral("01-14 成人の日"), QStringLiteral("02-11 建国記念の日"),
      QStringLiteral("03-21 春分の日"), QStringLiteral("04-29 昭和の日"), QStringLiteral("04-30 国民の休日"),
      QStringLiteral("05-01 天皇の即位の日"), QStringLiteral("05-02 国民の休日"), QStringLiteral("05-03 憲法記念日"),
      QStringLiteral("05-04 みどりの日"), QStringLiteral("05-05 こどもの日"), QStringLiteral("05-06 振替休日"),
      QStringLiteral("07-15 海の日"), QStringLiteral("08-11 山の日"), QStringLiteral("08-12 振替休日"),
      QStringLiteral("09-16 敬老の日"), QStringLiteral("09-23 秋分の日"), QStringLiteral("10-14 体育の日"),
      QStringLiteral("10-22 即位礼正殿の儀"), QStringLiteral("11-03 文化の日"), QStringLiteral("11-04 振替休日"),
      QStringLiteral("11-23 勤労感謝の日")};
  QTest::newRow("2020") << 2020 << QStringList{
      QStringLiteral("01-01 元日"), QStringLiteral("01-13 成人の日"), QStringLiteral("02-11 建国記念の日"),
      QStringLiteral("02-23 天皇誕生日"), QStringLiteral("02-24 振替休日"), QStringLiteral("03-20 春分の日"),
      QStringLiteral("04-29 昭和の日"), QStringLiteral("05-03 憲法記念日"), QStringLiteral("05-04 みどりの日"),
      QStringLiteral("05-05 こどもの日"), QStringLiteral("05-06 振替休日"), QStringLiteral("07-23 海の日"),
      QStringLiteral("07-24 スポーツの日"), QStringLiteral("08-10 山の日"), QStringLiteral("09-21 敬老の日"),
      QStringLiteral("09-22 秋分の日"), QStringLiteral("11-03 文化の日"), QStringLiteral("11-23 勤労感謝の日")};
  QTest::newRow("2021") << 2021 << QStringList{
      QStringLiteral("01-01 元日"), QStringLiteral("01-11 成人の日"), QStringLiteral("02-11 建国記念の日"),
      QStringLiteral("02-23 天皇誕生日"), QStringLiteral("03-20 春分の日"), QStringLiteral("04-29 昭和の日"),
      QStringLiteral("05-03 憲法記念日"), QStringLiteral("05-04 みどりの日"), QStringLiteral("05-05 こどもの日"),
      QStringLiteral("07-22 海の日"), QStringLiteral("07-23 スポーツの日"), QStringLiteral("08-08 山の日"),
      QStringLiteral("08-09 振替休日"), QStringLiteral("09-20 敬老の日"), QStringLiteral("09-23 秋分の日"),
      QStringLiteral("11-03 文化の日"), QStringLiteral("11-23 勤労感謝の日")};
  QTest::newRow("2026") << 2026 << QStringList{
      QStringLiteral("01-01 元日"), QStringLiteral("01-12 成人の日"), QStringLiteral("02-11 建国記念の日"),
      QStringLiteral("02-23 天皇誕生日"), QStringLiteral("03-20 春分の日"), QStringLiteral("04-29 昭和の日"),
      QStringLiteral("05-03 憲法記念日"), QStringLiteral("05-04 みどりの日"), QStringLiteral("05-05 こどもの日"),
      QStringLiteral("05-06 振替休日"), QStringLiteral("07-20 海の日"), QStringLiteral("08-11 山の日"),
      QStringLiteral("09-21 敬老の日"), QStringLiteral("09-22 国民の休日"), QStringLiteral("09-23 秋分の日"),
      QStringLiteral("10-12 スポーツの日"), QStringLiteral("11-03 文化の日"), QStringLiteral("11-23 勤労感謝の日")};
  QTest::newRow("1948: from 20 July on") << 1948 << QStringList{
      QStringLiteral("09-23 秋分の日"), QStringLiteral("11-03 文化の日"), QStringLiteral("11-23 勤労感謝の日")};
}

void TstDayRules::holidaysOfYear()
{
  QFETCH(int, year);
  QFETCH(QStringList, holidays);
  // The whole list is compared, so order, names and any extra or missing holiday all count.
  QCOMPARE(listOf(year, HolidayLawRules()), holidays);
}

void TstDayRules::lawEdges_data()
{
  QTest::addColumn<QDate>("date");
  QTest::addColumn<QString>("text");
  QTest::newRow("1959 wedding") << QDate(1959, 4, 10) << QStringLiteral("皇太子明仁親王の結婚の儀");
  QTest::newRow("1990 enthronement") << QDate(1990, 11, 12) << QStringLiteral("即位礼正殿の儀");
  QTest::newRow("1993 wedding") << QDate(1993, 6, 9) << QStringLiteral("皇太子徳仁親王の結婚の儀");
  // 1973-02-11 is a Sunday, but substitutes had not begun, so the Monday after it is no holiday.
  QTest::newRow("before substitutes: 1973-02-12") << QDate(1973, 2, 12) << QString();
  QTest::newRow("first substitute: 1973-04-30") << QDate(1973, 4, 30) << QStringLiteral("振替休日");
  // A 4 May that is a Sunday stays a Sunday, and one that is the substitute for a Sunday 3 May
  // takes that name rather than 国民の休日.
  QTest::newRow("1986-05-04 Sunday: not between") << QDate(1986, 5, 4) << QString();
  QTest::newRow("1987-05-04 substitute, not between") << QDate(1987, 5, 4) << QStringLiteral("振替休日");
  QTest::newRow("1988-05-04 between") << QDate(1988, 5, 4) << QStringLiteral("国民の休日");
  QTest::newRow("1985-05-04 before the rule") << QDate(1985, 5, 4) << QString();
  QTest::newRow("2006-05-04 last 国民の休日 in May") << QDate(2006, 5, 4) << QStringLiteral("国民の休日");
  // 4 May 2008 is a Sunday and 5 May is itself a holiday, so the substitute moves on to Tuesday
  // the 6th.
  QTest::newRow("2008-05-06 two days after a Sunday holiday") << QDate(2008, 5, 6) << QStringLiteral("振替休日");
  QTest::newRow("2009-09-22 between") << QDate(2009, 9, 22) << QStringLiteral("国民の休日");
  QTest::newRow("2015-09-22 between") << QDate(2015, 9, 22) << QStringLiteral("国民の休日");
  QTest::newRow("2018-12-24 last 天皇誕生日 substitute") << QDate(2018, 12, 24) << QStringLiteral("振替休日");
  QTest::newRow("no 天皇誕生日 in 2019") << QDate(2019, 12, 23) << QString();
  QTest::newRow("no 4/29 天皇誕生日 in 1989") << QDate(1989, 4, 29) << QStringLiteral("みどりの日");
  QTest::newRow("1988-04-29") << QDate(1988, 4, 29) << QStringLiteral("天皇誕生日");
  QTest::newRow("no 体育の日 in 2020 October") << QDate(2020, 10, 12) << QString();
  QTest::newRow("no 山の日 on 2021-08-11") << QDate(2021, 8, 11) << QString();
  QTest::newRow("no 海の日 on 2021-07-19") << QDate(2021, 7, 19) << QString();
  QTest::newRow("スポーツの日 2022") << QDate(2022, 10, 10) << QStringLiteral("スポーツの日");
  QTest::newRow("海の日 1996 first") << QDate(1996, 7, 20) << QStringLiteral("海の日");
  QTest::newRow("no 海の日 1995") << QDate(1995, 7, 20) << QString();
  // 敬老の日 fell on Sunday 15 September 2002, so the 16th is its substitute.
  QTest::newRow("敬老の日 2002 on the 15th") << QDate(2002, 9, 16) << QStringLiteral("振替休日");
  QTest::newRow("no 建国記念の日 1966") << QDate(1966, 2, 11) << QString();
  QTest::newRow("建国記念の日 1967") << QDate(1967, 2, 11) << QStringLiteral("建国記念の日");
  QTest::newRow("no 元日 1948") << QDate(1948, 1, 1) << QString();
  QTest::newRow("no equinox holiday in spring 1948") << QDate(1948, 3, 21) << QString();
  QTest::newRow("春分の日 1949") << QDate(1949, 3, 21) << QStringLiteral("春分の日");
  // Years past the last rule change keep the present law: 4 May 2100 is still みどりの日.
  QTest::newRow("future years follow today's law") << QDate(2100, 5, 4) << QStringLiteral("みどりの日");
}

void TstDayRules::lawEdges()
{
  QFETCH(QDate, date);
  QFETCH(QString, text);
  const DayRuleSet& law = HolidayLawRules();
  QCOMPARE(DayText(date.year(), date.month(), date.day(), law), text);
  const int type = DayType(date.year(), date.month(), date.day(), law);
  // Text and type must agree: a date has a name exactly when it has the holiday or substitute bit.
  QCOMPARE(bool(type & (dtHoliday | dtFurikae)), !text.isEmpty());
}

void TstDayRules::userListStillWorks()
{
  const DayRuleSet old = userRules(kOldList);
  // The bounded rules switch in 2006: up to 2005 the fixed 20 July, from 2006 the third Monday, 17
  // July.
  QCOMPARE(DayText(2005, 7, 20, old), QStringLiteral("海の日"));
  QCOMPARE(DayText(2006, 7, 17, old), QStringLiteral("海の日"));
  QCOMPARE(DayText(1998, 5, 4, old), QStringLiteral("国民の休日"));
  QCOMPARE(DayText(2024, 12, 23, old), QStringLiteral("天皇誕生日"));
  QCOMPARE(DayText(2024, 2, 11, old), QStringLiteral("建国の日"));
  // Substitutes are also made from a user's list: 2024-02-11 is a Sunday, so the 12th becomes
  // 振替休日.
  QCOMPARE(DayText(2024, 2, 12, old), QStringLiteral("振替休日"));
}

QTEST_GUILESS_MAIN(TstDayRules)
#include "tst_dayrules.moc"
