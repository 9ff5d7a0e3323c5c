#pragma once
// TCalenderDlg ("カレンダー"): picks a date for the ledger's date cell with the mouse.
#include <QDialog>

#include "calendar/calenderpick.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TMonthlyCalendar;
struct App;
struct Com;
struct Ledger;

class TCalenderDlg : public QDialog {
  Q_OBJECT
public:
  explicit TCalenderDlg(const Com& com, QWidget* parent = nullptr);

  // Starts on `start`, its fonts in the ledger screen's family and size.
  void prepare(const QDate& start, const QFont& ledgerFont);
  // What a pick leaves for the ledger (valid after the dialog ended with OK).
  CalendarPick pick() const;
  QDate currentDate() const;

  TMonthlyCalendar* MonthlyCalendar1 = nullptr;
  QLabel* yearLabel = nullptr;
  QLineEdit* monthBox = nullptr;
  QPushButton* prevMonthButton = nullptr; // 前月
  QPushButton* nextMonthButton = nullptr; // 翌月

private:
  void showLabels();
  const Com& com_;
};

// The ledger screen's date cell of `row` asked for the calendar (double click, or a single click
// as listShow says): on a pick the cell takes the date through the date entry, the row its sign,
// and the ledger is marked changed. False when nothing was taken.
bool CalendarPickClick(QWidget* parent, Ledger& lg, App& app, int row, const QFont& ledgerFont);
