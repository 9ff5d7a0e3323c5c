#pragma once
// Small sheets for command tests: the usual header titles, rows given by their main cells, and the
// grand total row at the end.
#include <QList>
#include <QString>
#include <QStringList>

#include "ledger/ledger.h"
#include "ledger/rowmark.h"

struct RowSpec {
  RowSpec(QString date_ = {}, QString tekiyou_ = {}, QString income_ = {}, QString expense_ = {},
          QString mark_ = QStringLiteral(" "), QString sign_ = {}, QString balance_ = {}, QString kamoku_ = {})
      : date(date_), tekiyou(tekiyou_), income(income_), expense(expense_), mark(mark_), sign(sign_),
        balance(balance_), kamoku(kamoku_)
  {
  }
  QString date;
  QString tekiyou;
  QString income;
  QString expense;
  QString mark;
  QString sign;
  QString balance;
  QString kamoku;
};

inline QStringList UsualTitles()
{
  return {QStringLiteral("No"),       QStringLiteral("年月日"),   QStringLiteral("Kｺｰﾄﾞ"),   QStringLiteral("科目"),
          QStringLiteral("メモ"),     QStringLiteral("Bｺｰﾄﾞ"),   QStringLiteral("Tｺｰﾄﾞ"),   QStringLiteral("摘  要"),
          QStringLiteral("価格"),     QStringLiteral("数量"),     QStringLiteral("収入金額"), QStringLiteral("支出金額"),
          QStringLiteral("差引残高"), QStringLiteral("ﾏｰｸ"),     QStringLiteral("西暦符号")};
}

// Rows 1.. from `rows`, then the grand total row; maxl and the row numbers are set.
inline void FillSheet(Ledger& lg, const QList<RowSpec>& rows)
{
  lg.sheet.setRowCount(int(rows.size()) + 2);
  lg.sheet.setRowList(0, UsualTitles());
  int r = 1;
  for (const RowSpec& s : rows) {
    ClearLine(lg, r);
    lg.cell(colDate, r) = s.date;
    lg.cell(colKamoku, r) = s.kamoku;
    lg.cell(colTekiyou, r) = s.tekiyou;
    lg.cell(colIncome, r) = s.income;
    lg.cell(colExpense, r) = s.expense;
    lg.cell(colBalance, r) = s.balance;
    lg.cell(colMark, r) = s.mark;
    lg.cell(colSign, r) = s.sign;
    ++r;
  }
  ClearLine(lg, r);
  lg.cell(colTekiyou, r) = FixedText::GrandTotal;
  lg.cell(colMark, r) = Mark::NGK;
  lg.maxl = r;
  lg.lno = 1;
  lg.kno = 1;
}

// Every cell of every row, one text per row, for comparisons cell by cell.
inline QStringList AllCells(const Ledger& lg)
{
  QStringList out;
  for (int r = 0; r < lg.sheet.rowCount(); ++r) out.append(lg.sheet.rowList(r).join(u'|'));
  return out;
}

// The texts of one column from row 1 to maxl.
inline QStringList ColumnTexts(const Ledger& lg, int col)
{
  QStringList out;
  for (int r = 1; r <= lg.maxl && r < lg.sheet.rowCount(); ++r) out.append(lg.cell(col, r));
  return out;
}
