#pragma once
// A full ledger file for the benchmarks and the tests of a large sheet.
#include <QStringList>

// A year of a busy cash book: 9 997 entries between the carry row and the grand total row. Every
// fifth entry is income of 20 000, the `incomeAt`-th of each five (0 to 4); the rest are expenses.
inline QStringList BigLedger(int incomeAt = 0)
{
  QStringList l{QStringLiteral("1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,"),
                QStringLiteral("1,08.04.01,,,,,,前年度繰越,,,,,1520380,NKR,20260401,")};
  long balance = 1520380;
  for (int r = 2; r <= 9998; ++r) {
    const int month = 4 + (r * 12 / 9999);
    const QString date = QStringLiteral("%1.%2.%3")
                             .arg(month > 12 ? 9 : 8, 2, 10, QLatin1Char('0'))
                             .arg(month > 12 ? month - 12 : month, 2, 10, QLatin1Char('0'))
                             .arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    const QString sign = QStringLiteral("%1%2%3")
                             .arg(month > 12 ? 2027 : 2026)
                             .arg(month > 12 ? month - 12 : month, 2, 10, QLatin1Char('0'))
                             .arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    const bool in = r % 5 == incomeAt;
    const int amount = in ? 20000 : 100 + (r * 37) % 4000;
    balance += in ? amount : -amount;
    l.append(QStringLiteral("%1,%2,%3,%4,,,,%5,,,%6,%7,%8, ,%9,")
                 .arg(r)
                 .arg(date, in ? QStringLiteral("301") : QStringLiteral("405"),
                      in ? QStringLiteral("会費収入") : QStringLiteral("消耗品費"),
                      in ? QStringLiteral("月会費") : QStringLiteral("文具・消耗品"),
                      in ? QString::number(amount) : QString(), in ? QString() : QString::number(amount),
                      QString::number(balance), sign));
  }
  l.append(QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,"));
  return l;
}
