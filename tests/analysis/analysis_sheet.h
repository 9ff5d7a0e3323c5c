/*
 * Builds a small ledger in memory for tests on a scripted host's App with fixed settings. open()
 * fills rows 1 to n from '|'-separated lines and adds the grand total at row n + 1. It then
 * recalculates and clears the recorded messages, so each check starts from a settled sheet.
 * column() and cells() read the sheet back for comparisons.
 */
#pragma once
// Small open ledgers for the analysis commands: rows given as
// "date|code|subject|description|income|expense|mark|sign", the usual titles, the grand total row,
// recomputed as Open leaves them.
#include <QStringList>

#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/recalc.h"
#include "ledger/rowedit.h"
#include "ledger/rowmark.h"
#include "ledger/screen.h"
#include "scripted_host.h"

struct AnalysisBook {
  ScriptedHost host;
  App app{host};
  Ledger lg;

  explicit AnalysisBook(const QStringList& rows = {}, QChar closing = u'0')
  {
    // Era display, month-and-day mode and the closing mode are set before any open, so ReCalc and
    // the formatting see the same settings in every test.
    Com::setFlagAt(app.com.ComList, Com::kUseWareki, u'0');
    Com::setFlagAt(app.com.ComList, Com::kMdOnly, u'0');
    Com::setFlagAt(app.com.ComList, Com::kClosingMode, closing);
    app.com.PathName = QStringLiteral("/data/ViraDad/book.csv");
    app.notes[0].TitleName = QStringLiteral("現金出納帳");
    if (!rows.isEmpty()) open(rows);
  }

  void open(const QStringList& rows)
  {
    // A fresh Ledger drops the rows and state of any earlier open. The decimals come from the
    // settings before any amount is stored.
    lg = Ledger();
    SetDecimals(lg.fmt, app.com);
    // One title row, one row per line and one grand total row: three lines give five rows.
    lg.sheet.setRowCount(int(rows.size()) + 2);
    lg.sheet.setRowList(0, {QStringLiteral("No"), QStringLiteral("年月日"), QStringLiteral("Kｺｰﾄﾞ"),
                            QStringLiteral("科目"), QStringLiteral("メモ"), QStringLiteral("Bｺｰﾄﾞ"),
                            QStringLiteral("Tｺｰﾄﾞ"), QStringLiteral("摘  要"), QStringLiteral("価格"),
                            QStringLiteral("数量"), QStringLiteral("収入金額"), QStringLiteral("支出金額"),
                            QStringLiteral("差引残高"), QStringLiteral("ﾏｰｸ"), QStringLiteral("西暦符号")});
    int r = 1;
    for (const QString& line : rows) {
      ClearLine(lg, r);
      // Missing fields read as empty through value(), so "280501|1" leaves the subject,
      // description and amounts blank.
      const QStringList f = line.split(u'|');
      lg.cell(colDate, r) = f.value(0);
      lg.cell(colKcode, r) = f.value(1);
      lg.cell(colKamoku, r) = f.value(2);
      lg.cell(colTekiyou, r) = f.value(3);
      for (int c : {colIncome, colExpense}) {
        const QString t = f.value(c == colIncome ? 4 : 5);
        if (!t.isEmpty()) lg.setAmountAt(c, r, *Amount::tryParse(t));
      }
      // A line of six fields or fewer gets Mark::Blank. With seven or more, the seventh field is
      // taken even when it is empty.
      lg.cell(colMark, r) = f.size() > 6 ? f.value(6) : Mark::Blank;
      lg.cell(colSign, r) = f.value(7);
      // A carry mark takes its balance from a ninth field; the other rows get their balances from
      // ReCalc.
      if (IsCarryMark(f.value(6)) && f.size() > 8) lg.setAmountAt(colBalance, r, *Amount::tryParse(f.value(8)));
      ++r;
    }
    ClearLine(lg, r);
    lg.cell(colTekiyou, r) = FixedText::GrandTotal;
    lg.cell(colMark, r) = Mark::NGK;
    // maxl points at the grand total row, so the data rows are 1 to maxl - 1.
    lg.maxl = r;
    lg.lno = 1;
    lg.kno = 1;
    lg.useGoukei = SheetHasMark(lg, Mark::TGK); // as the file reader leaves it
    ReCalc(lg, app);
    // SaveOn and host.shown are reset so a test sees only what its own commands change or show.
    lg.SaveOn = false;
    host.shown.clear();
  }

  // Column `col` of rows 1 to maxl - 1.
  QStringList column(int col) const
  {
    QStringList out;
    for (int r = 1; r < lg.maxl; ++r) out << lg.cell(col, r);
    return out;
  }

  // Every cell of every row, for comparisons cell by cell (the grand total row's number aside).
  QStringList cells() const
  {
    QStringList out;
    for (int r = 0; r < lg.sheet.rowCount(); ++r) {
      QStringList row = lg.sheet.rowList(r);
      // The No cell of the grand total row is blanked before joining, so comparisons ignore its
      // number.
      if (r == lg.maxl) row[colNo].clear();
      out << row.join(u'|');
    }
    return out;
  }
};
