/*
 * Checks date entry on a ledger sheet with no window, driving the date functions directly. A typed
 * or picked date is normalised to the sheet's Western or era form, and an eight-digit Western sign
 * is written to the sign column. The year and era boxes follow the date, and failures leave the
 * sign untouched. Other slots cover era and Western conversion with the sheet title, rebuilding
 * signs across a year end after an OK or Cancel question, today's text forms, year box keys, and
 * start-up checks. Each slot builds a Desk, sets boxes and cells, calls one function, then reads
 * the cells, the boxes and the host's recorded messages.
 */
#include <QtTest>

#include "app/app.h"
#include "common/messages.h"
#include "ledger/dates.h"
#include "ledger/dates_messages.h"
#include "ledger/rowmark.h"
#include "scripted_host.h"

namespace {

// A ledger screen with an empty sheet of `rows` data rows plus the grand total row.
struct Desk {
  // Host for the App: the constructor fixes its today at 2022-06-15, texts() returns the messages
  // shown, and answers holds queued replies to questions.
  ScriptedHost host;
  App app{host};
  Ledger lg;

  // Sheet rows are rows+2: title row 0, data rows 1 to rows, and the grand total at maxl = rows+1;
  // with the default 3 the sheet has 5 rows and maxl is 4. The notes[0] title becomes the suffix
  // of the titles that setYMDorTitle builds, as in 19年度現金出納帳.
  explicit Desk(bool wareki, bool mdOnly = false, int rows = 3)
  {
    host.setToday(QDate(2022, 6, 15));
    Com::setFlagAt(app.com.ComList, Com::kUseWareki, wareki ? u'1' : u'0');
    Com::setFlagAt(app.com.ComList, Com::kMdOnly, mdOnly ? u'1' : u'0');
    app.notes[0].TitleName = QStringLiteral("現金出納帳");
    lg.sheet.setRowCount(rows + 2);
    lg.maxl = rows + 1;
    for (int r = 1; r <= lg.maxl; ++r) ClearLine(lg, r);
    lg.cell(colTekiyou, lg.maxl) = FixedText::GrandTotal;
    lg.cell(colMark, lg.maxl) = Mark::NGK;
  }

  // Rows 1.. as "date|sign".
  void setDates(const QStringList& rows)
  {
    // value() gives an empty string for a missing part, so "12.31|" empties the sign. Rows past
    // the list keep their cleared cells.
    for (int r = 0; r < rows.size(); ++r) {
      const QStringList f = rows.at(r).split(u'|');
      lg.cell(colDate, r + 1) = f.value(0);
      lg.cell(colSign, r + 1) = f.value(1);
    }
  }
  QStringList dates(int rows) const
  {
    QStringList out;
    // A row with neither date nor sign reads "|", which lets expected lists name blank rows.
    for (int r = 1; r <= rows; ++r) out << lg.cell(colDate, r) + u'|' + lg.cell(colSign, r);
    return out;
  }

  // A person types `text` into the date cell of `row` and leaves it with `key`.
  void type(int row, const QString& text, int key = kKeyEnter)
  {
    // The text is written first and YmdEnter runs afterwards, as the grid does. The key decides
    // which failure messages are shown; kKeySilent hides some of them.
    lg.cell(colDate, row) = text;
    YmdEnter(lg, app, key, row);
  }
};

} // namespace

class TestDates : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void typedDate_data();
  void typedDate();
  void makeSeirekiEraBase_data();
  void makeSeirekiEraBase();
  void calendarPick_data();
  void calendarPick();
  void refusedPickDoesNotStick();
  void setYMDorTitle_data();
  void setYMDorTitle();
  void reMakeSeireki_data();
  void reMakeSeireki();
  void todayForms_data();
  void todayForms();
  void yearBoxKeys();
  void startUpChecks_data();
  void startUpChecks();
};

// Each row sets a year box, an era box and an old sign on row 2, types a text, and expects the
// date, sign, boxes and messages that follow. On a Western sheet the era box also follows the
// sign: 令和 for 2022 and 平成 for 1999.
void TestDates::typedDate_data()
{
  QTest::addColumn<bool>("wareki");
  QTest::addColumn<bool>("mdOnly");
  QTest::addColumn<QString>("yearBox");
  QTest::addColumn<QString>("eraBox");
  QTest::addColumn<QString>("oldSign");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("sign");
  QTest::addColumn<QString>("yearBoxAfter");
  QTest::addColumn<QString>("eraBoxAfter");
  QTest::addColumn<QStringList>("messages");

  const QString R = EraName::Reiwa;
  const QString H = EraName::Heisei;
  const QStringList none;
  // Western sheet; the calendar's current date is 2023-03-01.
  QTest::newRow("W month and day") << false << false << "2022" << "" << "" << "0415" << kKeyEnter << "2022.04.15" << "20220415" << "2022" << R << none;
  QTest::newRow("W yymmdd") << false << false << "2021" << "" << "" << "220415" << kKeyEnter << "2022.04.15" << "20220415" << "2022" << R << none;
  QTest::newRow("W yyyymmdd") << false << false << "2021" << "" << "" << "20220415" << kKeyEnter << "2022.04.15" << "20220415" << "2022" << R << none;
  // A day alone takes the year and month of calendarDate 2023-03, giving 2023.03.15, and the year
  // box stays 2022. By contrast, yymmdd 220415 moves the year box from 2021 to 2022.
  QTest::newRow("W day from the calendar") << false << false << "2022" << "" << "" << "15" << kKeyEnter << "2023.03.15" << "20230315" << "2022" << R << none;
  QTest::newRow("W one-digit day") << false << false << "2022" << "" << "" << "5" << kKeyEnter << "2023.03.05" << "20230305" << "2022" << R << none;
  // Two-digit years are read in the 2000s: 99 gives 2099, and the year box becomes 2099.
  QTest::newRow("W yymmdd is this century") << false << false << "2022" << "" << "" << "990415" << kKeyEnter << "2099.04.15" << "20990415" << "2099" << R << none;
  // A dotted date is read with the old sign 19990415. Because that day is before 令和 began, the era
  // box turns to 平成.
  QTest::newRow("W dotted date of the 1900s keeps its century") << false << false << "2022" << "" << "19990415" << "1999.04.15" << kKeyEnter << "1999.04.15" << "19990415" << "1999" << H << none;
  QTest::newRow("W dotted date takes the year from its sign") << false << false << "2019" << "" << "20220415" << "2022.04.16" << kKeyEnter << "2022.04.16" << "20220416" << "2022" << R << none;
  QTest::newRow("W dotted month and day with sign") << false << false << "2019" << "" << "20220415" << "04.20" << kKeyEnter << "2022.04.20" << "20220420" << "2022" << R << none;
  QTest::newRow("W leading full-width blank") << false << false << "2022" << "" << "" << "　0415" << kKeyEnter << "2022.04.15" << "20220415" << "2022" << R << none;
  QTest::newRow("W leap day") << false << false << "2024" << "" << "" << "0229" << kKeyEnter << "2024.02.29" << "20240229" << "2024" << R << none;
  // Typing 0 empties the date but keeps the old sign 20220101. A length failure such as 12345 also
  // keeps it.
  QTest::newRow("W zero is nothing") << false << false << "2022" << "" << "20220101" << "0" << kKeyEnter << "" << "20220101" << "2022" << R << none;
  // A dotted date needs an existing sign to be read; with none, NoDots is shown, and the silent
  // key hides it.
  QTest::newRow("W dots without sign") << false << false << "2022" << "" << "" << "2022.04.15" << kKeyEnter << "" << "" << "2022" << R << QStringList{DateMsg::NoDots};
  QTest::newRow("W dots without sign, silent") << false << false << "2022" << "" << "" << "2022.04.15" << kKeySilent << "" << "" << "2022" << R << none;
  QTest::newRow("W five digits") << false << false << "2022" << "" << "20220101" << "12345" << kKeyEnter << "" << "20220101" << "2022" << R << QStringList{DateMsg::BadLength};
  QTest::newRow("W three digits") << false << false << "2022" << "" << "" << "123" << kKeyEnter << "" << "" << "2022" << R << QStringList{DateMsg::BadLength};
  QTest::newRow("W nine digits") << false << false << "2022" << "" << "" << "202204150" << kKeyEnter << "" << "" << "2022" << R << QStringList{DateMsg::BadLength};
  // The silent key hides BadLength, but BadDate is still shown for every key.
  QTest::newRow("W five digits, silent") << false << false << "2022" << "" << "" << "12345" << kKeySilent << "" << "" << "2022" << R << none;
  QTest::newRow("W no such day") << false << false << "2022" << "" << "" << "0231" << kKeyEnter << "" << "" << "2022" << R << QStringList{DateMsg::BadDate};
  QTest::newRow("W no such day, silent check still says so") << false << false << "2022" << "" << "" << "0231" << kKeySilent << "" << "" << "2022" << R << QStringList{DateMsg::BadDate};
  QTest::newRow("W no such day, left by cursor key: still said") << false << false << "2022" << "" << "" << "0231" << kKeyLeft << "" << "" << "2022" << R << QStringList{DateMsg::BadDate};
  QTest::newRow("W no such month, right cursor key: still said") << false << false << "2022" << "" << "" << "1301" << kKeyRight << "" << "" << "2022" << R << QStringList{DateMsg::BadDate};
  QTest::newRow("W letters") << false << false << "2022" << "" << "" << "ab01" << kKeyEnter << "" << "" << "2022" << R << QStringList{DateMsg::BadDate};
  // With mdOnly the cell shows only 04.15, while the sign takes its year from the year box (2022)
  // or from a typed yymmdd (220415 sets the box to 2022).
  QTest::newRow("W mdOnly") << false << true << "2022" << "" << "" << "0415" << kKeyEnter << "04.15" << "20220415" << "2022" << R << none;
  QTest::newRow("W mdOnly with year") << false << true << "2021" << "" << "" << "220415" << kKeyEnter << "04.15" << "20220415" << "2022" << R << none;
  // Era sheet: 令和 begins 2019-05-01.
  QTest::newRow("E 令和 month and day") << true << false << "04" << R << "" << "0415" << kKeyEnter << "04.04.15" << "20220415" << "04" << R << none;
  QTest::newRow("E 平成 month and day") << true << false << "04" << H << "" << "0415" << kKeyEnter << "04.04.15" << "19920415" << "04" << H << none;
  QTest::newRow("E yymmdd") << true << false << "03" << R << "" << "040415" << kKeyEnter << "04.04.15" << "20220415" << "04" << R << none;
  // An era sheet accepts at most six digits, so eight digits give BadLength.
  QTest::newRow("E eight digits are too many") << true << false << "04" << R << "" << "20220415" << kKeyEnter << "" << "" << "04" << R << QStringList{DateMsg::BadLength};
  // A day alone again uses calendarDate 2023-03, shown as 令和05.03.15.
  QTest::newRow("E day from the calendar") << true << false << "04" << R << "" << "15" << kKeyEnter << "05.03.15" << "20230315" << "04" << R << none;
  // Both boxes follow the sign of a dotted era date: 20190430 sets year 31 and era 平成, and
  // 20190501 sets year 01 and era 令和.
  QTest::newRow("E 平成31 dotted, from its sign") << true << false << "01" << R << "20190430" << "31.04.30" << kKeyEnter << "31.04.30" << "20190430" << "31" << H << none;
  QTest::newRow("E 令和1 dotted, from its sign") << true << false << "31" << H << "20190501" << "01.05.01" << kKeyEnter << "01.05.01" << "20190501" << "01" << R << none;
  // 0430 in 令和01 gives 2019-04-30, a day before 令和 began, so the era box turns to 平成 and the sign
  // is 20190430.
  QTest::newRow("E 令和1 before the era began turns to 平成") << true << false << "01" << R << "" << "0430" << kKeyEnter << "01.04.30" << "20190430" << "01" << H << none;
  QTest::newRow("E 平成 leap day") << true << false << "04" << H << "" << "0229" << kKeyEnter << "04.02.29" << "19920229" << "04" << H << none;
  // 平成04 is 1992, a leap year, so 0229 is kept. 令和04 is 2022, which has no February 29, so BadDate
  // is shown.
  QTest::newRow("E 令和 has no such leap day") << true << false << "04" << R << "" << "0229" << kKeyEnter << "" << "" << "04" << R << QStringList{DateMsg::BadDate};
  // An unreadable old sign makes a dotted era date fail: EraFailed is shown, the date is emptied,
  // and the sign x stays.
  QTest::newRow("E bad sign") << true << false << "04" << R << "x" << "04.04.15" << kKeyEnter << "" << "x" << "04" << R << QStringList{DateMsg::EraFailed};
  QTest::newRow("E mdOnly") << true << true << "04" << R << "" << "0415" << kKeyEnter << "04.15" << "20220415" << "04" << R << none;
  // 平成30 is 1988+30 = 2018, so 1231 gives the sign 20181231.
  QTest::newRow("E mdOnly 平成") << true << true << "30" << H << "" << "1231" << kKeyEnter << "12.31" << "20181231" << "30" << H << none;
}

void TestDates::typedDate()
{
  QFETCH(bool, wareki);
  QFETCH(bool, mdOnly);
  QFETCH(QString, yearBox);
  QFETCH(QString, eraBox);
  QFETCH(QString, oldSign);
  QFETCH(QString, typed);
  QFETCH(int, key);
  Desk d(wareki, mdOnly);
  // calendarDate is set apart from the host's today (2022-06-15), so day-only rows show which of
  // the two is used.
  d.lg.calendarDate = QDate(2023, 3, 1);
  d.lg.yearBox = yearBox;
  d.lg.gengouBox = eraBox;
  // The old sign is what dotted entries are read against, and what failed entries leave in place.
  d.lg.cell(colSign, 2) = oldSign;
  d.type(2, typed, key);
  QTEST(d.lg.cell(colDate, 2), "date");
  QTEST(d.lg.cell(colSign, 2), "sign");
  QTEST(d.lg.yearBox, "yearBoxAfter");
  QTEST(d.lg.gengouBox, "eraBoxAfter");
  QTEST(d.host.texts(), "messages");
}

// With the year 04: 平成 gives 1988+4 = 1992, 令和 gives 2018+4 = 2022, and an empty era box adds to
// jpSeireki, 2000+4 = 2004.
void TestDates::makeSeirekiEraBase_data()
{
  QTest::addColumn<QString>("eraBox");
  QTest::addColumn<QString>("sign");
  // jpSeireki is set apart from the era's first year to tell the two bases apart.
  QTest::newRow("平成") << EraName::Heisei << "19920415";
  QTest::newRow("令和") << EraName::Reiwa << "20220415";
  QTest::newRow("empty era box uses jpSeireki") << "" << "20040415";
}

void TestDates::makeSeirekiEraBase()
{
  QFETCH(QString, eraBox);
  Desk d(true);
  d.app.com.jpSeireki = 2000;
  d.lg.gengouBox = eraBox;
  d.lg.cell(colDate, 1) = QStringLiteral("04.04.15");
  // The year comes from the argument "04"; the year box is left as the Desk made it.
  MakeSeireki(d.lg, d.app, QStringLiteral("04"), 1);
  QTEST(d.lg.cell(colSign, 1), "sign");
}

// Calymd holds eight digits for a Western sheet and yymmdd in era years for an era sheet.
// CalSeireki is the Western date that becomes the sign.
void TestDates::calendarPick_data()
{
  QTest::addColumn<bool>("wareki");
  QTest::addColumn<bool>("mdOnly");
  QTest::addColumn<QString>("calymd");
  QTest::addColumn<QString>("calSeireki");
  QTest::addColumn<QString>("date");
  QTest::addColumn<QString>("eraBox");
  QTest::newRow("Western") << false << false << "20220415" << "20220415" << "2022.04.15" << EraName::Reiwa;
  QTest::newRow("Western mdOnly") << false << true << "20220415" << "20220415" << "04.15" << EraName::Reiwa;
  QTest::newRow("era 令和") << true << false << "040415" << "20220415" << "04.04.15" << EraName::Reiwa;
  QTest::newRow("era 平成") << true << false << "300415" << "20180415" << "30.04.15" << EraName::Heisei;
}

// The era box follows the picked date: 300415 (2018) turns the preset 令和 into 平成. Calymd is
// emptied after use and no message is shown.
void TestDates::calendarPick()
{
  QFETCH(bool, wareki);
  QFETCH(bool, mdOnly);
  QFETCH(QString, calymd);
  QFETCH(QString, calSeireki);
  Desk d(wareki, mdOnly);
  d.lg.yearBox = wareki ? QStringLiteral("01") : QStringLiteral("2019");
  d.lg.gengouBox = EraName::Reiwa;
  d.lg.Calymd = calymd;
  d.lg.CalSeireki = calSeireki;
  CalendarPicked(d.lg, d.app, 2);
  QTEST(d.lg.cell(colDate, 2), "date");
  QCOMPARE(d.lg.cell(colSign, 2), calSeireki);
  QTEST(d.lg.gengouBox, "eraBox");
  QCOMPARE(d.lg.Calymd, QString());
  QCOMPARE(d.host.texts(), QStringList());
}

// An eight-digit Western pick on an era sheet fails like eight typed digits: BadLength is shown,
// and row 2's date and sign stay as they were.
void TestDates::refusedPickDoesNotStick()
{
  Desk d(true);
  d.lg.yearBox = QStringLiteral("04");
  d.lg.gengouBox = EraName::Reiwa;
  d.lg.cell(colDate, 2) = QStringLiteral("04.01.10");
  d.lg.cell(colSign, 2) = QStringLiteral("20220110");
  d.lg.Calymd = QStringLiteral("20220415"); // a Western pick on an era sheet
  d.lg.CalSeireki = QStringLiteral("20220415");
  CalendarPicked(d.lg, d.app, 2);
  QCOMPARE(d.host.texts(), QStringList{DateMsg::BadLength});
  QCOMPARE(d.lg.cell(colDate, 2), QStringLiteral("04.01.10"));
  QCOMPARE(d.lg.cell(colSign, 2), QStringLiteral("20220110"));
  // The next date typed is the one typed, not the refused pick.
  d.type(3, QStringLiteral("0505"));
  QCOMPARE(d.lg.cell(colDate, 3), QStringLiteral("04.05.05"));
  QCOMPARE(d.lg.cell(colSign, 3), QStringLiteral("20220505"));
}

// With ymdchg true each row's date is rewritten in the other form from its sign. The title is the
// two-digit year, then 年度, then the notes title: year box 2019 gives 19年度現金出納帳.
void TestDates::setYMDorTitle_data()
{
  QTest::addColumn<bool>("wareki");
  QTest::addColumn<bool>("mdOnly");
  QTest::addColumn<bool>("ymdchg");
  QTest::addColumn<QString>("yearBox");
  QTest::addColumn<QString>("eraBox");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QStringList>("expected");
  QTest::addColumn<QString>("yearBoxAfter");
  QTest::addColumn<QString>("eraBoxAfter");
  QTest::addColumn<QString>("title");

  const QString H = EraName::Heisei;
  const QString R = EraName::Reiwa;
  const QStringList eraRows{"31.04.30|20190430", "01.05.01|20190501", "04.04.15|20220415"};
  const QStringList westRows{"2019.04.30|20190430", "2019.05.01|20190501", "2022.04.15|20220415"};
  QTest::newRow("era to Western") << false << false << true << "31" << H << eraRows << westRows << "2019" << H
                                  << "19年度現金出納帳";
  // Each row's era comes from its own sign, so 20190430 becomes 31.04.30 (平成) and 20190501 becomes
  // 01.05.01 (令和). The year box 2019 becomes 01 under 令和.
  QTest::newRow("Western to era across the boundary") << true << false << true << "2019" << R << westRows << eraRows
                                                        << "01" << R << "01年度現金出納帳";
  QTest::newRow("Western to era, month and day only")
      << true << true << true << "2019" << R << westRows
      << QStringList{"04.30|20190430", "05.01|20190501", "04.15|20220415"} << "01" << R << "01年度現金出納帳";
  QTest::newRow("era to Western, month and day only")
      << false << true << true << "04" << R << QStringList{"04.30|20190430", "05.01|20190501", "04.15|20220415"}
      << QStringList{"04.30|20190430", "05.01|20190501", "04.15|20220415"} << "2022" << R << "22年度現金出納帳";
  // With ymdchg false the rows stay as they are. A year box of 2021 is kept although row 1 is
  // 2019, while an empty box takes 2019 from row 1's sign.
  QTest::newRow("Western year kept") << false << false << false << "2021" << "" << westRows << westRows << "2021" << ""
                                     << "21年度現金出納帳";
  QTest::newRow("Western empty year box from row 1's sign")
      << false << false << false << "" << "" << westRows << westRows << "2019" << "" << "19年度現金出納帳";
  // With no dates on the sheet, the year box 1999 is replaced by today's year, 2022, and all three
  // rows read "|".
  QTest::newRow("Western sheet without dates takes this year")
      << false << false << false << "1999" << "" << QStringList{} << QStringList{"|", "|", "|"} << "2022" << ""
      << "22年度現金出納帳";
  QTest::newRow("era year kept") << true << false << false << "03" << R << eraRows << eraRows << "03" << R
                                 << "03年度現金出納帳";
  // The first sign, 20180401, is 平成30, so an empty year box becomes 30 and the era box turns from
  // 令和 to 平成.
  QTest::newRow("era: signs all 平成 set the era box")
      << true << false << false << "" << R << QStringList{"30.04.01|20180401", "31.04.20|20190420"}
      << QStringList{"30.04.01|20180401", "31.04.20|20190420", "|"} << "30" << H << "30年度現金出納帳";
  // On an era sheet a Western year box of 2018 becomes 平成 30.
  QTest::newRow("era: Western year before the era becomes 平成 year")
      << true << false << false << "2018" << R << QStringList{"30.04.01|20180401"}
      << QStringList{"30.04.01|20180401", "|", "|"} << "30" << H << "30年度現金出納帳";
  QTest::newRow("era sheet without dates takes this era year")
      << true << false << false << "" << H << QStringList{} << QStringList{"|", "|", "|"} << "04" << R
      << "04年度現金出納帳";
  // 2021 in 令和 is 2021−2018 = 3, written with a leading zero as 03.
  QTest::newRow("one-digit result gets a leading 0")
      << true << false << false << "2021" << R << QStringList{"03.04.01|20210401"}
      << QStringList{"03.04.01|20210401", "|", "|"} << "03" << R << "03年度現金出納帳";
}

void TestDates::setYMDorTitle()
{
  QFETCH(bool, wareki);
  QFETCH(bool, mdOnly);
  QFETCH(bool, ymdchg);
  QFETCH(QString, yearBox);
  QFETCH(QString, eraBox);
  QFETCH(QStringList, rows);
  Desk d(wareki, mdOnly);
  d.lg.yearBox = yearBox;
  d.lg.gengouBox = eraBox;
  d.setDates(rows);
  ::setYMDorTitle(d.lg, d.app, ymdchg);
  QTEST(d.dates(3), "expected");
  QTEST(d.lg.yearBox, "yearBoxAfter");
  QTEST(d.lg.gengouBox, "eraBoxAfter");
  QTEST(d.lg.KamokuText, "title");
  // SaveOn is set only when dates were converted. Era box visibility and year box length (2 for
  // era, 4 for Western) follow the wareki setting.
  QCOMPARE(d.lg.SaveOn, ymdchg);
  QCOMPARE(d.lg.gengouBoxVisible, wareki);
  QCOMPARE(d.lg.yearBoxMaxLength, wareki ? 2 : 4);
  // The grand total row is never converted.
  QCOMPARE(d.lg.cell(colDate, d.lg.maxl), QString());
}

void TestDates::reMakeSeireki_data()
{
  QTest::addColumn<bool>("wareki");
  QTest::addColumn<QString>("yearBox");
  QTest::addColumn<QString>("eraBox");
  QTest::addColumn<int>("selTop");
  QTest::addColumn<int>("selBottom");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<QString>("question");
  QTest::addColumn<QStringList>("expected");

  const auto rows = [](const QString& from, const QString& to) { return DateMsg::Rebuild.arg(from, to); };
  const auto inYear = [](const QString& year, const QString& from, const QString& to) {
    return DateMsg::RebuildInYear.arg(year, from, to);
  };

  QTest::newRow("Western across the year end")
      << false << "2021" << "" << 0 << 0 << int(mrOk) << QStringList{"12.30|", "12.31|x", "01.04|"}
      << inYear("2021", "1", "5") << QStringList{"12.30|20211230", "12.31|20211231", "01.04|20220104", "|"};
  // A row with no date gets an empty sign (its 9 is removed) and does not break the year step, so
  // 01.04 is still 2022.
  QTest::newRow("undated row at the year end")
      << false << "2021" << "" << 0 << 0 << int(mrOk) << QStringList{"12.31|", "|9", "01.04|"}
      << inYear("2021", "1", "5") << QStringList{"12.31|20211231", "|", "01.04|20220104", "|"};
  // On an era sheet the question names the era and year (令和03) and adds RebuildEraHint.
  QTest::newRow("era 令和 across the year end")
      << true << "03" << EraName::Reiwa << 0 << 0 << int(mrOk) << QStringList{"12.30|", "12.31|", "01.04|"}
      << inYear("令和03", "1", "5") + DateMsg::RebuildEraHint
      << QStringList{"12.30|20211230", "12.31|20211231", "01.04|20220104", "|"};
  QTest::newRow("era 平成") << true << "30" << EraName::Heisei << 0 << 0 << int(mrOk)
                          << QStringList{"12.31|", "01.04|", "|"} << inYear("平成30", "1", "5") + DateMsg::RebuildEraHint
                          << QStringList{"12.31|20181231", "01.04|20190104", "|", "|"};
  // Full dates carry their own year, so the question has no year and uses Rebuild.
  QTest::newRow("era full dates") << true << "04" << EraName::Reiwa << 0 << 0 << int(mrOk)
                                  << QStringList{"04.04.15|", "04.05.01|1"} << rows("1", "5")
                                  << QStringList{"04.04.15|20220415", "04.05.01|20220501", "|", "|"};
  QTest::newRow("Western full dates") << false << "2022" << "" << 0 << 0 << int(mrOk)
                                      << QStringList{"2022.04.15|", "2023.01.02|"} << rows("1", "5")
                                      << QStringList{"2022.04.15|20220415", "2023.01.02|20230102", "|", "|"};
  // Only rows 2 and 3 are rebuilt; rows 1 and 4 keep the sign old.
  QTest::newRow("selected rows only")
      << false << "2021" << "" << 2 << 3 << int(mrOk) << QStringList{"12.30|old", "12.31|", "01.04|", "01.05|old"}
      << inYear("2021", "2", "3") << QStringList{"12.30|old", "12.31|20211231", "01.04|20220104", "01.05|old"};
  // Cancel changes nothing: the function returns false and SaveOn stays false.
  QTest::newRow("cancelled") << false << "2021" << "" << 0 << 0 << int(mrCancel) << QStringList{"12.30|old"}
                             << inYear("2021", "1", "5") << QStringList{"12.30|old", "|", "|", "|"};
}

void TestDates::reMakeSeireki()
{
  QFETCH(bool, wareki);
  QFETCH(QString, yearBox);
  QFETCH(QString, eraBox);
  QFETCH(int, selTop);
  QFETCH(int, selBottom);
  QFETCH(int, answer);
  QFETCH(QStringList, rows);
  QFETCH(QString, question);
  Desk d(wareki, false, 4);
  d.lg.yearBox = yearBox;
  d.lg.gengouBox = eraBox;
  d.setDates(rows);
  d.lg.lno = 1;
  // The answer is queued before the call, and the host gives it to the question.
  d.host.answers.enqueue(answer);
  QCOMPARE(reMakeSeirekiClick(d.lg, d.app, selTop, selBottom), answer == mrOk);
  QCOMPARE(d.host.texts(), QStringList{question});
  QCOMPARE(d.host.shown.first().buttons, int(mbOKCancel));
  QTEST(d.dates(4), "expected");
  QCOMPARE(d.lg.SaveOn, answer == mrOk);
}

// toDayInit formats the host's today, 2022-06-15, as 2022.06.15, 04.06.15 (era) or 22.06.15 (cut
// to two digits). CalendarDate formats lg.calendarDate instead, and falls back to today when it is
// invalid.
void TestDates::todayForms_data()
{
  QTest::addColumn<QDate>("calendar");
  QTest::addColumn<bool>("era");
  QTest::addColumn<bool>("cut2");
  QTest::addColumn<QString>("today");
  QTest::addColumn<QString>("calendarText");
  QTest::newRow("Western") << QDate(2019, 1, 5) << false << false << "2022.06.15" << "2019.01.05";
  QTest::newRow("era") << QDate(2019, 1, 5) << true << false << "04.06.15" << "01.01.05";
  QTest::newRow("cut to two-digit year") << QDate(2019, 1, 5) << false << true << "22.06.15" << "19.01.05";
  QTest::newRow("calendar without a date shows today") << QDate() << false << false << "2022.06.15" << "2022.06.15";
}

void TestDates::todayForms()
{
  QFETCH(QDate, calendar);
  QFETCH(bool, era);
  QFETCH(bool, cut2);
  Desk d(era);
  d.lg.calendarDate = calendar;
  QTEST(toDayInit(d.app, era, cut2), "today");
  QTEST(CalendarDate(d.lg, d.app, era, cut2), "calendarText");
}

// yearBoxExit pads a single digit (5 becomes 05) without setting SaveOn. yearBoxKeyDown returns
// false and changes nothing for other keys; Enter pads 7 to 07, returns true and sets SaveOn.
void TestDates::yearBoxKeys()
{
  Desk d(true);
  d.lg.yearBox = QStringLiteral("5");
  yearBoxExit(d.lg);
  QCOMPARE(d.lg.yearBox, QStringLiteral("05"));
  QCOMPARE(d.lg.SaveOn, false);
  d.lg.yearBox = QStringLiteral("7");
  QCOMPARE(yearBoxKeyDown(d.lg, 'A'), false);
  QCOMPARE(d.lg.yearBox, QStringLiteral("7"));
  QCOMPARE(yearBoxKeyDown(d.lg, kKeyEnter), true);
  QCOMPARE(d.lg.yearBox, QStringLiteral("07"));
  QCOMPARE(d.lg.SaveOn, true);
}

// NewEra is shown when jpNengou is still 平成 on or after 2019-05-01, and not on 2019-04-30. An
// empty year box gives YearBoxInvalid and is set to 29 on an era sheet or 2017 on a Western one.
void TestDates::startUpChecks_data()
{
  QTest::addColumn<bool>("wareki");
  QTest::addColumn<QString>("nengou");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<QString>("yearBox");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("yearBoxAfter");
  QTest::newRow("平成 still set after the new era began")
      << true << EraName::Heisei << QDate(2019, 5, 1) << "01" << QStringList{DateMsg::NewEra} << "01";
  QTest::newRow("平成 set before the new era") << true << EraName::Heisei << QDate(2019, 4, 30) << "31" << QStringList{}
                                               << "31";
  QTest::newRow("令和 set") << true << EraName::Reiwa << QDate(2022, 6, 15) << "04" << QStringList{} << "04";
  QTest::newRow("empty era year box") << true << EraName::Reiwa << QDate(2022, 6, 15) << ""
                                      << QStringList{CommonMsg::YearBoxInvalid} << "29";
  QTest::newRow("empty Western year box") << false << EraName::Reiwa << QDate(2022, 6, 15) << ""
                                          << QStringList{CommonMsg::YearBoxInvalid} << "2017";
}

void TestDates::startUpChecks()
{
  QFETCH(bool, wareki);
  QFETCH(QString, nengou);
  QFETCH(QDate, today);
  QFETCH(QString, yearBox);
  Desk d(wareki);
  d.host.setToday(today);
  d.app.com.jpNengou = nengou;
  d.lg.yearBox = yearBox;
  // The era check runs before the year box check, so its message comes first in texts().
  CheckEraName(d.app);
  CheckYearBox(d.lg, d.app);
  QTEST(d.host.texts(), "messages");
  QTEST(d.lg.yearBox, "yearBoxAfter");
}

QTEST_GUILESS_MAIN(TestDates)
#include "tst_dates.moc"
