// The calendar from the ledger screen: a click on a date cell opens it, a picked day lands in the
// cell in the sheet's date form with its Western-year sign.
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "calendar/qt/calenderdlg.h"
#include "calendar/qt/monthlycalendar.h"
#include "grid/qt/extgrid.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/qt/mainwindow.h"
#include "ledger/rowmark.h"
#include "scripted_host.h"

namespace {

const QDate kToday(2024, 5, 10);

struct Screen {
  QTemporaryDir dir;
  ScriptedHost host;
  App app{host};
  Ledger lg;
  TForm1 w{app, lg, nullptr};
  bool started = false;

  Screen()
  {
    host.setToday(kToday);
    app.dataFolder = dir.path() + QStringLiteral("/zozuZU");
    started = w.start({}, [] {});
    w.resize(1200, 700);
    w.show();
    w.activateWindow();
  }
  bool ready() { return started && QTest::qWaitForWindowActive(&w); }
  TExtGrid* grid() { return w.ExtGrid1; }
  int newBlankRow()
  {
    w.action(QStringLiteral("AddLine"))->trigger();
    const int r = lg.maxl - 1;
    grid()->setCurrentCell(1, r);
    return r;
  }
  void setFlag(int pos, QChar c) { Com::setFlagAt(app.com.ComList, pos, c); }

  // Clicks (or double-clicks) the date cell of `row`; `inDialog` runs on the calendar once it is
  // open. Returns whether it opened.
  bool clickDate(int row, bool twice, const std::function<void(TCalenderDlg*)>& inDialog)
  {
    bool opened = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dlg = qobject_cast<TCalenderDlg*>(QApplication::activeModalWidget());
      if (!dlg || opened) return;
      opened = true;
      inDialog(dlg);
    });
    poll.start();
    const QPoint at = grid()->cellRect(colDate, row).center();
    if (twice) QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    else QTest::mouseClick(grid()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(50);
    poll.stop();
    return opened;
  }
};

void clickDay(TCalenderDlg* dlg, const QDate& day)
{
  QTest::mouseClick(dlg->MonthlyCalendar1, Qt::LeftButton, Qt::NoModifier,
                    dlg->MonthlyCalendar1->dayCenter(JuliusOf(day)));
}

void cancel(TCalenderDlg* dlg) { QTest::keyClick(dlg->MonthlyCalendar1, Qt::Key_Escape); }

} // namespace

class TstCalendarPick : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void pickedDayIsEntered_data();
  void pickedDayIsEntered();
  void cancelChangesNothing();
  void keepsItsMonthAndPlace();
  void listShowDecidesTheClick();
};

void TstCalendarPick::pickedDayIsEntered_data()
{
  QTest::addColumn<bool>("wareki");
  QTest::addColumn<bool>("doubleClick");
  QTest::addColumn<QDate>("day");
  QTest::addColumn<QString>("cell");
  QTest::addColumn<QString>("sign");
  QTest::newRow("era sheet, double click") << true << true << QDate(2024, 5, 3) << QStringLiteral("06.05.03") << QStringLiteral("20240503");
  QTest::newRow("Western sheet, double click") << false << true << QDate(2024, 5, 20) << QStringLiteral("2024.05.20") << QStringLiteral("20240520");
  QTest::newRow("era sheet, single click") << true << false << QDate(2024, 5, 31) << QStringLiteral("06.05.31") << QStringLiteral("20240531");
}

void TstCalendarPick::pickedDayIsEntered()
{
  QFETCH(bool, wareki);
  QFETCH(bool, doubleClick);
  QFETCH(QDate, day);
  QFETCH(QString, cell);
  QFETCH(QString, sign);
  Screen s;
  QVERIFY(s.ready());
  s.setFlag(Com::kUseWareki, wareki ? u'1' : u'0');
  s.setFlag(Com::kListShow, doubleClick ? u'0' : u'1');
  const int r = s.newBlankRow();
  s.lg.SaveOn = false;
  QVERIFY(s.clickDate(r, doubleClick, [&](TCalenderDlg* dlg) {
    QCOMPARE(dlg->currentDate(), kToday);
    clickDay(dlg, day);
  }));
  QCOMPARE(s.lg.cell(colDate, r), cell);
  QCOMPARE(s.lg.cell(colSign, r), sign);
  QCOMPARE(s.grid()->source()->text(colDate, r), cell);
  QVERIFY(s.lg.SaveOn);
  QVERIFY(s.lg.Calymd.isEmpty());
  QCOMPARE(s.lg.calendarDate, day); // typing a day only now takes this month
}

void TstCalendarPick::cancelChangesNothing()
{
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.lg.cell(colDate, r) = QStringLiteral("06.04.01");
  s.lg.cell(colSign, r) = QStringLiteral("20240401");
  s.lg.SaveOn = false;
  const QStringList before = s.host.texts();
  QVERIFY(s.clickDate(r, true, [](TCalenderDlg* dlg) {
    QTest::mouseClick(dlg->nextMonthButton, Qt::LeftButton);
    cancel(dlg);
  }));
  QCOMPARE(s.lg.cell(colDate, r), QStringLiteral("06.04.01"));
  QCOMPARE(s.lg.cell(colSign, r), QStringLiteral("20240401"));
  QVERIFY(!s.lg.SaveOn);
  QCOMPARE(s.host.texts(), before);
}

// One dialog for the whole run: the first opening starts on today whatever the row's date, with
// the year in the fresh form; later ones show the month it was left on, and from the third on it
// opens where it was left.
void TstCalendarPick::keepsItsMonthAndPlace()
{
  Screen s;
  QVERIFY(s.ready());
  s.setFlag(Com::kUseWareki, u'1');
  const int r = s.newBlankRow();
  s.lg.cell(colDate, r) = QStringLiteral("05.01.05");
  s.lg.cell(colSign, r) = QStringLiteral("20230105");
  TCalenderDlg* first = nullptr;
  QDate shown;
  QString label;
  QVERIFY(s.clickDate(r, true, [&](TCalenderDlg* dlg) {
    first = dlg;
    shown = dlg->currentDate();
    label = dlg->yearLabel->text();
    QTest::mouseClick(dlg->nextMonthButton, Qt::LeftButton);
    cancel(dlg);
  }));
  QCOMPARE(shown, kToday);
  QCOMPARE(label, QStringLiteral("令和06年"));
  const QPoint leftAt(300, 200);
  QVERIFY(s.clickDate(r, true, [&](TCalenderDlg* dlg) {
    QCOMPARE(dlg, first);
    shown = dlg->currentDate();
    label = dlg->yearLabel->text();
    dlg->move(leftAt);
    cancel(dlg);
  }));
  QCOMPARE(shown, kToday.addMonths(1));
  QCOMPARE(label, QStringLiteral("令和6年")); // recomputed after the move, in the moving form
  QPoint openedAt;
  QVERIFY(s.clickDate(r, true, [&](TCalenderDlg* dlg) {
    openedAt = dlg->frameGeometry().topLeft();
    shown = dlg->currentDate();
    cancel(dlg);
  }));
  QCOMPARE(openedAt, leftAt);
  QCOMPARE(shown, kToday.addMonths(1));
}

void TstCalendarPick::listShowDecidesTheClick()
{
  Screen s;
  QVERIFY(s.ready());
  const int r = s.newBlankRow();
  s.setFlag(Com::kListShow, u'0');
  QVERIFY(!s.clickDate(r, false, cancel)); // a single click only selects
  s.setFlag(Com::kListShow, u'2');
  QVERIFY(!s.clickDate(r, true, cancel));  // never by the mouse
  QVERIFY(!s.clickDate(r, false, cancel));
  s.setFlag(Com::kListShow, u'1');
  QVERIFY(s.clickDate(r, false, cancel));
  // Other columns and the grand total row open nothing.
  s.setFlag(Com::kListShow, u'0');
  QTest::mouseDClick(s.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, s.grid()->cellRect(colTekiyou, r).center());
  QVERIFY(!qobject_cast<TCalenderDlg*>(QApplication::activeModalWidget()));
  QVERIFY(!s.clickDate(s.lg.maxl, true, cancel));
}

QTEST_MAIN(TstCalendarPick)
#include "tst_calendarpick.moc"
