#pragma once
// A person at the ledger screen: the scripted host, the program-wide data and one open sheet.
#include <QDate>
#include <QList>

#include "app/app.h"
#include "ledger/dates.h"
#include "ledger/ledger.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"
#include "ledger/screen.h"
#include "scripted_host.h"
#include "sheet_fixture.h"

struct Desk {
  ScriptedHost host;
  App app{host};
  Ledger lg;

  // `era` picks the date form, `closing` the closing mode ('0' year, '1' month, '2' day).
  explicit Desk(bool era = false, QChar closing = u'1')
  {
    Com::setFlagAt(app.com.ComList, Com::kUseWareki, era ? u'1' : u'0');
    Com::setFlagAt(app.com.ComList, Com::kClosingMode, closing);
    Com::setFlagAt(app.com.ComList, Com::kMdOnly, u'0');
    app.com.PathName = QStringLiteral("/data/ViraDad/2022.csv");
    host.setToday(QDate(2026, 12, 11));
  }

  // Opens a sheet made of `rows`, recomputed and kept as the start state, as Open leaves it.
  void open(const QList<RowSpec>& rows)
  {
    lg = Ledger();
    SetDecimals(lg.fmt, app.com);
    FillSheet(lg, rows);
    ReCalc(lg, app);
    KeepStartState(lg);
    DropUndo(lg);
    lg.SaveOn = false;
    lg.lno = 1;
    lg.kno = 1;
    lg.selection = GridSelection{};
    host.shown.clear();
  }

  void select(int left, int top, int right, int bottom) { lg.selection = GridSelection{left, top, right, bottom}; }
  // The cursor on a cell, the selection being that cell, as a click leaves it.
  void click(int col, int row)
  {
    lg.kno = col;
    lg.lno = row;
    select(col, row, col, row);
    lg.SelectCellOk = true;
  }
};

// Rows of April and May 2022 in a monthly cash book with Western dates: carry row, five entries.
inline QList<RowSpec> AprilMayWestern()
{
  return {
      {QStringLiteral("2022.04.01"), FixedText::PrevMonth, {}, {}, Mark::TKR, QStringLiteral("20220401"), QStringLiteral("10,000")},
      {QStringLiteral("2022.04.05"), QStringLiteral("文具"), {}, QStringLiteral("1,200"), Mark::Blank, QStringLiteral("20220405")},
      {QStringLiteral("2022.04.10"), QStringLiteral("売上"), QStringLiteral("5,000"), {}, Mark::Blank, QStringLiteral("20220410")},
      {QStringLiteral("2022.04.20"), QStringLiteral("交通費"), {}, QStringLiteral("800"), Mark::Blank, QStringLiteral("20220420")},
      {QStringLiteral("2022.05.02"), QStringLiteral("電気"), {}, QStringLiteral("3,000"), Mark::Blank, QStringLiteral("20220502")},
      {QStringLiteral("2022.05.10"), QStringLiteral("会費"), QStringLiteral("2,000"), {}, Mark::Blank, QStringLiteral("20220510")},
  };
}

// The same rows with era dates (令和4年).
inline QList<RowSpec> AprilMayEra()
{
  QList<RowSpec> rows = AprilMayWestern();
  for (RowSpec& r : rows) r.date = QStringLiteral("04") + r.date.mid(4);
  return rows;
}

// n blank rows after the carry row, for sheets that need room.
inline QList<RowSpec> WithBlankRows(QList<RowSpec> rows, int n)
{
  for (int i = 0; i < n; ++i) rows.append(RowSpec{});
  return rows;
}
