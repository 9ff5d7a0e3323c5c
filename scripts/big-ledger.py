#!/usr/bin/env python3
"""Writes the ledger of tests/support/big_ledger.h to the file named: a carry row, 9 997 entries of one year
(income on every fifth row, expenses between) and the grand total row, in CP932 with CR LF, as the
scripts that time the window open it."""
import sys

rows = ["1,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,",
        "1,08.04.01,,,,,,前年度繰越,,,,,1520380,NKR,20260401,"]
balance = 1520380
for r in range(2, 9999):
    month = 4 + (r * 12 // 9999)
    y, m = (9, month - 12) if month > 12 else (8, month)
    day = 1 + r % 28
    inc = r % 5 == 0
    amount = 20000 if inc else 100 + (r * 37) % 4000
    balance += amount if inc else -amount
    rows.append("%d,%02d.%02d.%02d,%s,%s,,,,%s,,,%s,%s,%d, ,%d%02d%02d," % (
        r, y, m, day, "301" if inc else "405", "会費収入" if inc else "消耗品費",
        "月会費" if inc else "文具・消耗品", amount if inc else "", "" if inc else amount,
        balance, 2018 + y, m, day))
rows.append("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,")
open(sys.argv[1], "wb").write(("\r\n".join(rows) + "\r\n").encode("cp932"))
