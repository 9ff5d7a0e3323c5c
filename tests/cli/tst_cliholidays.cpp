/*
 * Tests the holidays subcommand: each case runs it through Cli and checks the exit code and the
 * captured output and error bytes in the returned Run. A valid year or range exits 0 and prints
 * one line per holiday, a date, a tab and a name, each line ended by a line feed. A malformed
 * argument list exits 2 with empty output and an error message.
 */
#include <QProcess>
#include <QTest>

#include "clirun.h"

namespace {

using Run = CliRun;

} // namespace

class TstCliHolidays : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void oneYear();
  void range();
  void badYears_data();
  void badYears();
  void edgeYears_data();
  void edgeYears();
};

void TstCliHolidays::oneYear()
{
  const Run r = Cli({QStringLiteral("holidays"), QStringLiteral("2021")});
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(QString::fromUtf8(r.out),
           QStringLiteral("2021-01-01\t元日\n2021-01-11\t成人の日\n2021-02-11\t建国記念の日\n2021-02-23\t天皇誕生日\n"
                          "2021-03-20\t春分の日\n2021-04-29\t昭和の日\n2021-05-03\t憲法記念日\n2021-05-04\tみどりの日\n"
                          "2021-05-05\tこどもの日\n2021-07-22\t海の日\n2021-07-23\tスポーツの日\n2021-08-08\t山の日\n"
                          "2021-08-09\t振替休日\n2021-09-20\t敬老の日\n2021-09-23\t秋分の日\n2021-11-03\t文化の日\n"
                          "2021-11-23\t勤労感謝の日\n"));
  QVERIFY(r.err.isEmpty());
}

void TstCliHolidays::range()
{
  const Run r = Cli({QStringLiteral("holidays"), QStringLiteral("1948"), QStringLiteral("2100")});
  QCOMPARE(r.exitCode, 0);
  const QList<QByteArray> lines = r.out.split('\n');
  // Nothing earlier in 1948 may be printed, because the first holiday of the range is 1948-09-23.
  QCOMPARE(lines.front(), QByteArray("1948-09-23\t") + QStringLiteral("秋分の日").toUtf8());
  QCOMPARE(lines.back(), QByteArray()); // every line ends with a line feed
  QByteArray previous;
  // The last piece of the split is the empty one after the final line feed, so the loop skips it.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    // A tab at index 10 means a ten-byte YYYY-MM-DD date, and a size above 11 means the name is
    // not empty.
    QVERIFY2(lines[i].size() > 11 && lines[i][10] == '\t', lines[i].constData());
    // Fixed-width ISO dates compare bytewise in calendar order, so the strict comparison also
    // rejects a repeated day; the empty starting value lets the first line pass.
    QVERIFY2(lines[i].left(10) > previous, lines[i].constData()); // in date order, no day twice
    previous = lines[i].left(10);
  }
  QVERIFY(r.out.contains(QByteArray("2100-11-23\t") + QStringLiteral("勤労感謝の日").toUtf8()));
}

void TstCliHolidays::badYears_data()
{
  QTest::addColumn<QStringList>("args");
  // Each row must be refused: a missing year, non-digits, years outside 1 to 9999, a sign,
  // full-width digits, a bad second year, an end before the start, or a third year.
  QTest::newRow("no year") << QStringList{};
  QTest::newRow("letters") << QStringList{QStringLiteral("abc")};
  QTest::newRow("zero") << QStringList{QStringLiteral("0")};
  QTest::newRow("negative") << QStringList{QStringLiteral("-5")};
  QTest::newRow("10000") << QStringList{QStringLiteral("10000")};
  QTest::newRow("huge") << QStringList{QStringLiteral("99999999999999")};
  QTest::newRow("plus sign") << QStringList{QStringLiteral("+2024")};
  QTest::newRow("full-width digits") << QStringList{QStringLiteral("２０２４")};
  QTest::newRow("second year bad") << QStringList{QStringLiteral("2024"), QStringLiteral("x")};
  QTest::newRow("reversed range") << QStringList{QStringLiteral("2024"), QStringLiteral("2023")};
  QTest::newRow("three years") << QStringList{QStringLiteral("2024"), QStringLiteral("2025"), QStringLiteral("2026")};
}

void TstCliHolidays::badYears()
{
  QFETCH(QStringList, args);
  const Run r = Cli(QStringList{QStringLiteral("holidays")} + args);
  QCOMPARE(r.exitCode, 2);
  QVERIFY(r.out.isEmpty());
  QVERIFY(!r.err.isEmpty());
}

void TstCliHolidays::edgeYears_data()
{
  QTest::addColumn<QString>("year");
  QTest::addColumn<int>("lines");
  QTest::newRow("year 1: before the law") << QStringLiteral("1") << 0;
  QTest::newRow("1582: the reform year") << QStringLiteral("1582") << 0;
  // -1 means only the first line is checked; years 1 and 1582 still exit 0 even though they print
  // nothing.
  QTest::newRow("9999") << QStringLiteral("9999") << -1;
}

void TstCliHolidays::edgeYears()
{
  QFETCH(QString, year);
  QFETCH(int, lines);
  const Run r = Cli({QStringLiteral("holidays"), year});
  QCOMPARE(r.exitCode, 0);
  if (lines >= 0) QCOMPARE(r.out.count('\n'), lines);
  else QVERIFY(r.out.startsWith("9999-01-01\t"));
}

QTEST_GUILESS_MAIN(TstCliHolidays)
#include "tst_cliholidays.moc"
