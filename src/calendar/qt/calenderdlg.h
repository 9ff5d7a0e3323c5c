#pragma once
// TCalenderDlg ("カレンダー"): picks a date for the ledger's date cell with the mouse.
#include <QDialog>
#include <QPointer>
#include <functional>

#include "calendar/calendardialogs.h"
#include "calendar/calenderpick.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TMonthlyCalendar;
struct Com;

class TCalenderDlg : public QDialog {
  Q_OBJECT
public:
  explicit TCalenderDlg(const Com& com, QWidget* parent = nullptr);

  // Its fonts in the ledger screen's family and size. A valid `freshStart` starts afresh on that
  // day (today), the year label in its fresh form; otherwise the month left last time stays.
  void prepare(const QDate& freshStart, const QFont& ledgerFont);
  // Where it opens: at its first two showings with its bottom at `pointer` (its top not above 10)
  // and its left at 150; afterwards where it was left. Places are its frame's.
  void place(const QPoint& pointer);
  // What a pick leaves for the ledger (valid after the dialog ended with OK).
  CalendarPick pick() const;
  QDate currentDate() const;

  TMonthlyCalendar* MonthlyCalendar1 = nullptr;
  QLabel* yearLabel = nullptr;
  QLineEdit* monthBox = nullptr;
  QPushButton* prevMonthButton = nullptr; // 前月
  QPushButton* nextMonthButton = nullptr; // 翌月

public Q_SLOTS:
  void done(int r) override;

private:
  void showLabels();
  const Com& com_;
  int showings_ = 0;
  QPoint left_; // the frame's place when it was last hidden
  QPoint frameOffset_; // its inside from its frame, at its last showing
};

// The calendar dialog of the ledger screen `parent`: made at its first use, then kept for the run.
TCalenderDlg* CalendarDialogOf(QWidget* parent, const Com& com);

// The calendar of the ledger screen `screen` (CalendarDialogs): the one dialog, opened where the
// pointer is, in the ledger font.
class QtCalendar : public CalendarDialogs {
public:
  QtCalendar(QWidget* screen, const Com& com, std::function<QFont()> ledgerFont);
  CalendarAnswer showCalendar(const QDate& freshStart) override;

private:
  QPointer<QWidget> screen_;
  const Com& com_;
  std::function<QFont()> ledgerFont_;
};
