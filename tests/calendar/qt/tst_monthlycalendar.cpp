// The month calendar painted headless, and the calendar dialog driven by the mouse and keys.
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include "calendar/holidaylaw.h"
#include "calendar/paint/monthpaint.h"
#include "calendar/qt/calenderdlg.h"
#include "calendar/qt/monthlycalendar.h"
#include "settings/com.h"

namespace {

// Background colour handed to the painter as look.Color; a cell the painter leaves blank counts
// entirely in this colour, which is how the tests detect empty cells.
const QColor kBack(255, 255, 255);
const QColor kHolidayColor(255, 0, 255); // distinct from Sunday's red, so the choice shows

// Builds a font set whose pixels can be matched exactly: every slot gets the same family at 20 px
// with antialiasing off, then the rokuyo slot is shrunk to 12 px; the holiday colour is replaced
// so a holiday is told apart from a Sunday.
TCalExFonts testFonts()
{
  TCalExFonts f;
  f.items[TCalExFonts::Holiday].color = kHolidayColor;
  for (CalExFont& c : f.items) {
    c.font.setFamily(QStringLiteral("DejaVu Sans"));
    c.font.setPixelSize(20);
    // With antialiasing on, glyph edges would blend into the background and the exact RGB matches
    // in Rendered::count would undercount.
    c.font.setStyleStrategy(QFont::NoAntialias);
  }
  f.items[TCalExFonts::Rokuyo].font.setPixelSize(12);
  return f;
}

// Keeps the painted image together with the row count the layout gave, since cellOf needs the same
// row count to find a day's cell.
struct Rendered {
  QImage image;
  int rows = 0;
  // Counts pixels inside r, both edges included as QRect's bottom and right are, whose RGB equals
  // c; alpha takes no part because rgb() is compared.
  int count(const QRect& r, const QColor& c) const
  {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixelColor(x, y).rgb() == c.rgb()) ++n;
    return n;
  }
};

// Paints the month of `current` with the statutory holiday rules plus the given special-day texts;
// rows comes from a second default MonthLayout, which agrees with the one passed to PaintMonth
// because both keep their defaults.
Rendered render(const QDate& current, const MonthLook& look, const QStringList& specials = {})
{
  DayRuleSet rules;
  rules.holidays = BuildDayRules(HolidayLawList());
  rules.specials = BuildDayRules(specials);
  MonthLayout layout;
  Rendered r;
  r.image = QImage(700, 420, QImage::Format_RGB32);
  r.rows = layout.rowCount(JuliusOf(current));
  QPainter p(&r.image);
  // The image size goes to PaintMonth, so any cellRect call against this image must use 700 by 420
  // too.
  PaintMonth(p, r.image.size(), JuliusOf(current), layout, rules, testFonts(), look);
  return r;
}

// The cell that shows `day` in a month table starting on `first`.
QRect cellOf(const QDate& day, const QDate& first, int rows)
{
  // Day offset from the first shown day; `day` must not lie before `first`, or the column would
  // come out negative.
  const qint64 k = first.daysTo(day);
  // Row 0 is the weekday header, hence the +1: 2019-05-20 is 22 days after 2019-04-28, giving row
  // 22/7+1 = 4 and column 22%7 = 1.
  return MonthLayout::cellRect(int(k / 7) + 1, int(k % 7), rows, 700, 420);
}

// Default settings with only the era flag set, so the dialog's year label and pick strings switch
// between Western and era form.
Com comWith(bool wareki)
{
  Com com;
  Com::setFlagAt(com.ComList, Com::kUseWareki, wareki ? u'1' : u'0');
  return com;
}

} // namespace

class TstMonthlyCalendar : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void initTestCase();
  void fontPerDayType();
  void neighboursAndHeader();
  void rokuyoBand();
  void fontsTakeTheLedgerFont();
  void badRulesKeepWhatWasBuilt();
  void monthButtonsAndLabel();
  void monthBox();
  void keys();
  void clickPicksADay();
  void clicksThatPickNothing();
  void escapeCancels();
};

void TstMonthlyCalendar::initTestCase()
{
  // testFonts names this family and the pixel counts depend on its glyphs, so the painting checks
  // are meaningless without it.
  if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) QSKIP("the DejaVu Sans font is needed");
}

void TstMonthlyCalendar::fontPerDayType()
{
  // May 2019, current day the 20th, the 15th a special day. The table starts on Sunday 28 April.
  MonthLook look;
  look.Color = kBack;
  // The special text has seven fields with the years left empty, so it marks 15 May in every year.
  const Rendered r = render(QDate(2019, 5, 20), look, {QStringLiteral(",,5,15,,,創立記念日")});
  // Six rows are the header plus five weeks, 28 April to 1 June.
  QCOMPARE(r.rows, 6);
  const TCalExFonts f = testFonts();
  const QDate first(2019, 4, 28);
  const QList<int> holidays{1, 2, 3, 4, 5, 6}; // 即位, 国民の休日 ×1, 憲法, みどり (Sat), こども (Sun), 振替
  const QList<int> saturdays{11, 18, 25}, sundays{12, 19, 26};
  // The five day-type colours; each cell must show its own colour and none of the other four.
  const QList<QColor> fontColors{f[TCalExFonts::Weekday].color, f[TCalExFonts::Saturday].color,
                                 f[TCalExFonts::Sunday].color, f[TCalExFonts::Holiday].color,
                                 f[TCalExFonts::SpecialDay].color};
  for (int day = 1; day <= 31; ++day) {
    const QRect cell = cellOf(QDate(2019, 5, day), first, r.rows);
    if (day == 20) {
      // The current day: filled with its font's colour, the number in the background colour.
      QVERIFY(r.count(cell, f[TCalExFonts::Weekday].color) > cell.width() * cell.height() / 2);
      QVERIFY(r.count(cell, kBack) > 0);
      continue;
    }
    // The lists do not overlap, so each day gets one expected colour; 4 and 5 May fall on a
    // Saturday and a Sunday yet expect the holiday colour.
    QColor want = f[TCalExFonts::Weekday].color;
    if (saturdays.contains(day)) want = f[TCalExFonts::Saturday].color;
    if (sundays.contains(day)) want = f[TCalExFonts::Sunday].color;
    if (holidays.contains(day)) want = f[TCalExFonts::Holiday].color;
    if (day == 15) want = f[TCalExFonts::SpecialDay].color;
    for (const QColor& c : fontColors) {
      const int n = r.count(cell, c);
      // More than 10 pixels proves the number was drawn in the wanted colour; any pixel of another
      // type's colour fails the day.
      if (c == want) QVERIFY2(n > 10, qPrintable(QStringLiteral("day %1 lacks its colour").arg(day)));
      else QVERIFY2(n == 0, qPrintable(QStringLiteral("day %1 has %2 in %3").arg(day).arg(n).arg(c.name())));
    }
  }
}

void TstMonthlyCalendar::neighboursAndHeader()
{
  MonthLook look;
  look.Color = kBack;
  const QDate first(2019, 4, 28);
  Rendered r = render(QDate(2019, 5, 20), look);
  const QRect april29 = cellOf(QDate(2019, 4, 29), first, r.rows);
  const QRect june1 = cellOf(QDate(2019, 6, 1), first, r.rows);
  // With the default look, days of the neighbouring months are not drawn at all: every pixel of
  // their cells is background.
  QCOMPARE(r.count(april29, kBack), april29.width() * april29.height());
  QCOMPARE(r.count(june1, kBack), june1.width() * june1.height());
  // The header row: navy with the weekday names in white.
  const QRect sundayHead = MonthLayout::cellRect(0, 0, r.rows, 700, 420);
  QVERIFY(r.count(sundayHead, look.DayOfWeekBkColor) > sundayHead.width() * sundayHead.height() / 2);
  QVERIFY(r.count(sundayHead, QColor(255, 255, 255)) > 0);

  look.ShowNeighbor = true;
  r = render(QDate(2019, 5, 20), look);
  // 昭和の日 of the month before, its colour lightened by the neighbour colour.
  QVERIFY(r.count(april29, QColor(255, 192, 255)) > 10);
  // 1 June 2019 is a Saturday; it too is expected in its lightened colour once neighbours are
  // shown.
  QVERIFY(r.count(june1, QColor(192, 192, 255)) > 10);
}

void TstMonthlyCalendar::rokuyoBand()
{
  MonthLook look;
  look.Color = kBack;
  // The band is one line of the 12 px rokuyo font high, taken from the bottom of the cell.
  const QFontMetrics fm(testFonts()[TCalExFonts::Rokuyo].font);
  // 2000-02-05 is an old new year (先勝); 2030 lies beyond the table.
  for (const QDate& d : {QDate(2000, 2, 8), QDate(2030, 2, 8)}) {
    look.ShowRokuyo = true;
    const Rendered r = render(d, look);
    const QDate first = QDate::fromJulianDay(MonthLayout().firstDisplayed(JuliusOf(d)));
    // Three days back from the 8th lands on 2000-02-05 in the first pass and on 2030-02-05 in the
    // second.
    const QRect cell = cellOf(d.addDays(-3), first, r.rows);
    const QRect band(cell.left(), cell.bottom() - fm.height() + 1, cell.width(), fm.height());
    // Pixels in black, red or blue all count as band text; only their sum is checked.
    const int black = r.count(band, QColor(0, 0, 0)) + r.count(band, QColor(255, 0, 0)) + r.count(band, QColor(0, 0, 255));
    // The 2000 date must carry rokuyo text in its band, while the 2030 date must leave its band
    // empty.
    if (d.year() == 2000) QVERIFY(black > 5);
    else QCOMPARE(black, 0);
  }
}

void TstMonthlyCalendar::fontsTakeTheLedgerFont()
{
  const Com dlgCom = comWith(false);
  TCalenderDlg dlg(dlgCom);
  QFont unknown(QStringLiteral("NoSuchFontAnywhere"));
  unknown.setPixelSize(18);
  // The family before prepare, kept to show that an unknown family is refused while its pixel size
  // is still taken.
  const QString before = dlg.MonthlyCalendar1->Fonts()[TCalExFonts::Weekday].font.family();
  dlg.prepare(QDate(2024, 5, 1), unknown);
  for (const CalExFont& f : dlg.MonthlyCalendar1->Fonts().items) {
    QCOMPARE(f.font.family(), before); // an unknown family is not taken
    QCOMPARE(f.font.pixelSize(), 18);
  }
  QFont known(QStringLiteral("DejaVu Sans"));
  known.setPixelSize(14);
  dlg.prepare(QDate(2024, 5, 1), known);
  QCOMPARE(dlg.MonthlyCalendar1->Fonts()[TCalExFonts::Holiday].font.family(), QStringLiteral("DejaVu Sans"));
  // prepare changes fonts only: the holiday slot keeps its red colour.
  QCOMPARE(dlg.MonthlyCalendar1->Fonts()[TCalExFonts::Holiday].color, QColor(255, 0, 0)); // colours stay
  // Synchronize: one font assigned to all seven.
  TMonthlyCalendar cal;
  // With synchronize on, setting one slot copies the font and colour to every slot, which the loop
  // checks slot by slot.
  cal.setSynchronize(true);
  cal.setFont(TCalExFonts::Saturday, CalExFont{known, QColor(1, 2, 3)});
  for (const CalExFont& f : cal.Fonts().items) QCOMPARE(f.color, QColor(1, 2, 3));
}

void TstMonthlyCalendar::badRulesKeepWhatWasBuilt()
{
  TMonthlyCalendar cal;
  // The middle text has three fields that are not numbers, so building reports an error and stops:
  // the valid third text is never added.
  cal.setHolidayList({QStringLiteral(",,1,1,,,元旦"), QStringLiteral("a,b,c"), QStringLiteral(",,5,5,,,こども")});
  QVERIFY(!cal.ruleError().isEmpty());
  QCOMPARE(cal.rules().holidays.size(), 1);
  // An unmatched quote in the second text leaves only the first rule.
  cal.setHolidayList({QStringLiteral(",,1,1,,,元旦"), QStringLiteral("\"1,1,元旦")});
  QCOMPARE(cal.rules().holidays.size(), 1);
  QImage img(300, 200, QImage::Format_RGB32);
  QPainter p(&img);
  cal.paintTo(p, img.size()); // paints with what it has
  // Pixel (10, 10) lies in the header row, so the header colour there shows painting went ahead
  // despite the bad rules.
  QVERIFY(img.pixelColor(10, 10) == cal.look().DayOfWeekBkColor);
}

void TstMonthlyCalendar::monthButtonsAndLabel()
{
  const Com dlgCom = comWith(true);
  TCalenderDlg dlg(dlgCom);
  // 30 April 2019 is the last day of the 平成 era, so the next month is labelled 令和.
  dlg.prepare(QDate(2019, 4, 30), QFont());
  QCOMPARE(dlg.windowTitle(), QStringLiteral("カレンダー"));
  QCOMPARE(dlg.yearLabel->text(), QStringLiteral("平成31年"));
  QCOMPARE(dlg.monthBox->text(), QStringLiteral("4"));
  QTest::mouseClick(dlg.nextMonthButton, Qt::LeftButton);
  // The month step keeps the day when the next month has it: 30 April becomes 30 May.
  QCOMPARE(dlg.currentDate(), QDate(2019, 5, 30));
  QCOMPARE(dlg.yearLabel->text(), QStringLiteral("令和1年"));
  QCOMPARE(dlg.monthBox->text(), QStringLiteral("5"));
  dlg.prepare(QDate(2023, 12, 31), QFont());
  QTest::mouseClick(dlg.nextMonthButton, Qt::LeftButton);
  QCOMPARE(dlg.currentDate(), QDate(2024, 1, 31));
  QCOMPARE(dlg.yearLabel->text(), QStringLiteral("令和6年"));
  QTest::mouseClick(dlg.prevMonthButton, Qt::LeftButton);
  QCOMPARE(dlg.currentDate(), QDate(2023, 12, 31));
  QCOMPARE(dlg.monthBox->text(), QStringLiteral("12"));

  const Com westernCom = comWith(false);
  TCalenderDlg western(westernCom);
  western.prepare(QDate(2024, 1, 31), QFont());
  QCOMPARE(western.yearLabel->text(), QStringLiteral("2024年"));
  QTest::mouseClick(western.nextMonthButton, Qt::LeftButton);
  // 31 January moved a month is clamped to the last day of February, which is the 29th in 2024.
  QCOMPARE(western.currentDate(), QDate(2024, 2, 29));
}

void TstMonthlyCalendar::monthBox()
{
  const Com dlgCom = comWith(false);
  TCalenderDlg dlg(dlgCom);
  dlg.prepare(QDate(2024, 3, 31), QFont());
  dlg.show();
  dlg.monthBox->setFocus();
  dlg.monthBox->selectAll();
  // Typing "2" over the selected text moves to February, clamping 31 to 29.
  QTest::keyClicks(dlg.monthBox, QStringLiteral("2"));
  QCOMPARE(dlg.currentDate(), QDate(2024, 2, 29));
  QTest::keyClicks(dlg.monthBox, QStringLiteral("0")); // "20" is no month: nothing moves
  QCOMPARE(dlg.currentDate(), QDate(2024, 2, 29));
  dlg.monthBox->selectAll();
  // From 29 February, month 11 keeps the 29th: the day clamped earlier is not brought back to 31.
  QTest::keyClicks(dlg.monthBox, QStringLiteral("11"));
  QCOMPARE(dlg.currentDate(), QDate(2024, 11, 29));
  dlg.monthBox->selectAll();
  // A non-digit leaves the date unchanged.
  QTest::keyClicks(dlg.monthBox, QStringLiteral("x"));
  QCOMPARE(dlg.currentDate(), QDate(2024, 11, 29));
}

void TstMonthlyCalendar::keys()
{
  TMonthlyCalendar cal;
  cal.jumpToday(QDate(2024, 1, 31));
  QSignalSpy changes(&cal, &TCustomCalendarEx::dayChange);
  // Right and Left step one day, Down and Up seven days, PageDown and PageUp one month with
  // clamping; PageUp from 29 February gives 29 January, not 31.
  const QList<QPair<int, QDate>> steps{{Qt::Key_Right, QDate(2024, 2, 1)}, {Qt::Key_Left, QDate(2024, 1, 31)},
                                       {Qt::Key_Down, QDate(2024, 2, 7)},  {Qt::Key_Up, QDate(2024, 1, 31)},
                                       {Qt::Key_PageDown, QDate(2024, 2, 29)}, {Qt::Key_PageUp, QDate(2024, 1, 29)}};
  for (const auto& [key, date] : steps) {
    QTest::keyClick(&cal, Qt::Key(key));
    QCOMPARE(QDate::fromJulianDay(cal.JuliusDay()), date);
  }
  // One dayChange is emitted per key press.
  QCOMPARE(changes.size(), steps.size());
  // The last emission's third argument is 29, the day of 2024-01-29 reached by PageUp.
  QCOMPARE(changes.back().at(2).toInt(), 29);
}

void TstMonthlyCalendar::clickPicksADay()
{
  const Com dlgCom = comWith(true);
  TCalenderDlg dlg(dlgCom);
  dlg.prepare(QDate(2024, 5, 10), QFont());
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  const QPoint at = dlg.MonthlyCalendar1->dayCenter(JuliusOf(QDate(2024, 5, 3)));
  // A negative x would mean no cell shows that day, so the click below would hit nothing.
  QVERIFY(at.x() >= 0);
  QTest::mouseClick(dlg.MonthlyCalendar1, Qt::LeftButton, {}, at);
  QCOMPARE(dlg.result(), int(QDialog::Accepted));
  // With era form on, Calymd is the two-digit era year, month and day ("06" for 令和6), while
  // CalSeireki stays the eight-digit Western date.
  QCOMPARE(dlg.pick().Calymd, QStringLiteral("060503"));
  QCOMPARE(dlg.pick().CalSeireki, QStringLiteral("20240503"));
}

void TstMonthlyCalendar::clicksThatPickNothing()
{
  const Com dlgCom = comWith(false);
  TCalenderDlg dlg(dlgCom);
  dlg.prepare(QDate(2024, 5, 10), QFont());
  dlg.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dlg));
  TMonthlyCalendar* cal = dlg.MonthlyCalendar1;
  // A day of the month before, the weekday header, and the right button.
  QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayCenter(JuliusOf(QDate(2024, 4, 30))));
  QTest::mouseClick(cal, Qt::LeftButton, {}, QPoint(cal->width() / 2, 2));
  QTest::mouseClick(cal, Qt::RightButton, {}, cal->dayCenter(JuliusOf(QDate(2024, 5, 20))));
  QVERIFY(dlg.isVisible());
  QCOMPARE(dlg.currentDate(), QDate(2024, 5, 10));
  // Jumping to neighbours when allowed.
  cal->NeighborJump = true;
  QTest::mouseClick(cal, Qt::LeftButton, {}, cal->dayCenter(JuliusOf(QDate(2024, 4, 30))));
  QCOMPARE(dlg.result(), int(QDialog::Accepted));
  QCOMPARE(dlg.pick().CalSeireki, QStringLiteral("20240430"));
}

void TstMonthlyCalendar::escapeCancels()
{
  // Escape is pressed once with focus in the month box and once on the calendar; each pass builds
  // its own dialog.
  for (bool inBox : {false, true}) {
    const Com dlgCom = comWith(false);
    TCalenderDlg dlg(dlgCom);
    dlg.prepare(QDate(2024, 5, 10), QFont());
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // The cast gives both branches of the conditional the same pointer type.
    QWidget* target = inBox ? static_cast<QWidget*>(dlg.monthBox) : dlg.MonthlyCalendar1;
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
  }
}

QTEST_MAIN(TstMonthlyCalendar)
#include "tst_monthlycalendar.moc"
