/*
 * Builds the date-picking dialog around a month calendar and keeps the year label and month box in
 * step with it. It also remembers where the dialog was left. A click on a day accepts the dialog.
 * QtCalendar fetches the one dialog of the ledger screen, calls prepare and place before exec, and
 * reads the shown and picked dates afterwards.
 */
#include "calendar/qt/calenderdlg.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "calendar/calendar_messages.h"
#include "calendar/holidaylaw.h"
#include "calendar/qt/monthlycalendar.h"
#include "common/qt/frameplace.h"
#include "settings/com.h"

TCalenderDlg::TCalenderDlg(const Com& com, QWidget* parent) : QDialog(parent), com_(com)
{
  setWindowTitle(CalendarMsg::Caption);
  setObjectName(QStringLiteral("CalenderDlg"));

  yearLabel = new QLabel(this);
  monthBox = new QLineEdit(this);
  monthBox->setValidator(new QIntValidator(1, 12, monthBox));
  monthBox->setMaxLength(2);
  monthBox->setFixedWidth(monthBox->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 8);
  prevMonthButton = new QPushButton(CalendarMsg::PrevMonth, this);
  nextMonthButton = new QPushButton(CalendarMsg::NextMonth, this);
  prevMonthButton->setAutoDefault(false);
  nextMonthButton->setAutoDefault(false);

  MonthlyCalendar1 = new TMonthlyCalendar(this);
  MonthlyCalendar1->setObjectName(QStringLiteral("MonthlyCalendar1"));
  MonthlyCalendar1->setHolidayList(HolidayLawList());
  MonthlyCalendar1->setFontsFamilyAndPixelSize(QStringLiteral("ＭＳ Ｐゴシック"), 16);
  MonthlyCalendar1->setMinimumSize(7 * 34, 7 * 26);

  auto* top = new QHBoxLayout;
  top->addWidget(yearLabel);
  top->addWidget(monthBox);
  top->addWidget(new QLabel(CalendarMsg::MonthSuffix, this));
  top->addStretch(1);
  top->addWidget(prevMonthButton);
  top->addWidget(nextMonthButton);
  auto* box = new QVBoxLayout(this);
  box->addLayout(top);
  box->addWidget(MonthlyCalendar1, 1);

  connect(MonthlyCalendar1, &TCustomCalendarEx::dayChange, this, [this](int, int, int) { showLabels(); });
  connect(MonthlyCalendar1, &TMonthlyCalendar::dayClicked, this, [this](int, int, int) { accept(); });
  connect(prevMonthButton, &QPushButton::clicked, this, [this] { MonthlyCalendar1->prevMonth(); });
  connect(nextMonthButton, &QPushButton::clicked, this, [this] { MonthlyCalendar1->nextMonth(); });
  // textEdited fires only on user typing, not on the setText in showLabels, so the two never loop.
  // A month out of range, or one for which monthDay gives no day number, leaves the calendar
  // unchanged.
  connect(monthBox, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool ok = false;
    const int m = text.toInt(&ok);
    if (ok && m >= 1 && m <= 12) {
      const JDate d = MonthlyCalendar1->date();
      if (const std::optional<qint32> n = CalendarDay::monthDay(d.year, m, d.day)) MonthlyCalendar1->setJuliusDay(*n);
    }
  });
  showLabels();
}

void TCalenderDlg::prepare(const QDate& freshStart, const QFont& ledgerFont)
{
  // pixelSize() is -1 for a font sized in points, so the pixel size actually used is read from
  // QFontInfo.
  const int pixels = ledgerFont.pixelSize() > 0 ? ledgerFont.pixelSize() : QFontInfo(ledgerFont).pixelSize();
  MonthlyCalendar1->setFontsFamilyAndPixelSize(ledgerFont.family(), pixels);
  if (freshStart.isValid()) {
    MonthlyCalendar1->jumpToday(freshStart);
    // showLabels writes the ordinary year label, so the fresh form has to be set after it.
    showLabels();
    yearLabel->setText(CalendarFreshYearLabel(com_, MonthlyCalendar1->date()));
  }
  MonthlyCalendar1->setFocus();
}

void TCalenderDlg::place(const QPoint& pointer)
{
  ++showings_;
  if (showings_ > 2) {
    MoveFrameTo(this, left_, frameOffset_);
    return;
  }
  adjustSize();
  // The frame's own height is known once it has been shown; before, the ledger screen's tells it.
  const QWidget* framed = showings_ > 1 || !parentWidget() ? this : parentWidget()->window();
  const int frameExtra = framed->frameGeometry().height() - framed->height();
  // For example, with pointer.y() = 500, a height of 300 and a frame extra of 30, the top lands at
  // 170. With pointer.y() = 200 the top is held at 10.
  MoveFrameTo(this, QPoint(150, std::max(10, pointer.y() - height() - frameExtra)), frameOffset_);
}

// Saves the frame's place and offset before QDialog::done hides the dialog, for place to reuse
// from the third showing on.
void TCalenderDlg::done(int r)
{
  left_ = frameGeometry().topLeft(); // while its frame is still known
  frameOffset_ = FrameOffset(this);
  QDialog::done(r);
}

void TCalenderDlg::showLabels()
{
  const JDate d = MonthlyCalendar1->date();
  yearLabel->setText(CalendarYearLabel(com_, d));
  // The box is rewritten unless it has focus and already holds the month. This way, typing "1" on
  // the way to "12" is not undone while January is shown.
  if (!monthBox->hasFocus() || monthBox->text().toInt() != d.month) monthBox->setText(QString::number(d.month));
}

CalendarPick TCalenderDlg::pick() const { return CalendarPickStrings(com_, MonthlyCalendar1->date()); }

// QDate reads the day number in the proleptic Gregorian calendar, so before 1582-10-15 this date
// differs from the calendar's own Julian date.
QDate TCalenderDlg::currentDate() const { return QDate::fromJulianDay(MonthlyCalendar1->JuliusDay()); }

TCalenderDlg* CalendarDialogOf(QWidget* parent, const Com& com)
{
  // QPointer clears itself if the dialog is deleted, so the next call makes a new one.
  static QPointer<TCalenderDlg> orphan; // a dialog without a ledger screen to belong to
  if (parent) {
    // The dialog is found by the object name the constructor sets, so each ledger screen keeps one
    // dialog as a direct child.
    if (auto* d = parent->findChild<TCalenderDlg*>(QStringLiteral("CalenderDlg"), Qt::FindDirectChildrenOnly)) return d;
    return new TCalenderDlg(com, parent);
  }
  if (!orphan) orphan = new TCalenderDlg(com);
  return orphan;
}

QtCalendar::QtCalendar(QWidget* screen, const Com& com, std::function<QFont()> ledgerFont)
    : screen_(screen), com_(com), ledgerFont_(std::move(ledgerFont))
{
}

CalendarAnswer QtCalendar::showCalendar(const QDate& freshStart)
{
  TCalenderDlg& dlg = *CalendarDialogOf(screen_, com_);
  // With no font function, the dialog's own font is used. Because screen_ is a QPointer, a deleted
  // screen leads to the parentless dialog.
  dlg.prepare(freshStart, ledgerFont_ ? ledgerFont_() : dlg.font());
  dlg.place(QCursor::pos());
  const bool picked = dlg.exec() == QDialog::Accepted;
  CalendarAnswer a;
  a.shown = dlg.currentDate();
  if (picked) a.picked = dlg.MonthlyCalendar1->date();
  return a;
}
