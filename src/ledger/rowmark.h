#pragma once
// Row marks (column 13) and the fixed texts the program writes into derived rows.
#include <QString>

namespace Mark {
inline const QString NKR = QStringLiteral("NKR");
inline const QString TKR = QStringLiteral("TKR");
inline const QString HKR = QStringLiteral("HKR");
inline const QString NKRX = QStringLiteral("NKRX");
inline const QString TKRX = QStringLiteral("TKRX");
inline const QString HKRX = QStringLiteral("HKRX");
inline const QString SK = QStringLiteral("SK");
inline const QString KSK = QStringLiteral("KSK");
inline const QString TGK = QStringLiteral("TGK");
inline const QString TRK = QStringLiteral("TRK");
inline const QString NGK = QStringLiteral("NGK");
inline const QString Yozumi = QStringLiteral("預済");
inline const QString Harazumi = QStringLiteral("払済");
inline const QString Blank = QStringLiteral(" ");
} // namespace Mark

namespace FixedText {
inline const QString PrevYear = QStringLiteral("前年度繰越");
inline const QString PrevMonth = QStringLiteral("前月繰越");
inline const QString PrevDay = QStringLiteral("前日繰越");
inline const QString Subtotal = QStringLiteral("*** 小計 ***");
inline const QString MonthTotal = QStringLiteral("*** 月次計   ***");
inline const QString DayTotal = QStringLiteral("*** 日次計   ***");
inline const QString MonthCumulative = QStringLiteral("*** 月次累計 ***");
inline const QString DayCumulative = QStringLiteral("*** 日次累計 ***");
inline const QString GrandTotal = QStringLiteral("***** 合   計 *****");
} // namespace FixedText

// A carry-forward mark has "KR" first at its second character: NKR, TKR, HKR and their X forms.
inline bool IsCarryMark(const QString& m) { return m.size() >= 3 && m.at(1) == u'K' && m.at(2) == u'R'; }
// Rows the program makes (totals, subtotals, carries) rather than the user's entries.
inline bool IsMadeRowMark(const QString& m)
{
  return m == Mark::NGK || m == Mark::SK || m == Mark::KSK || m == Mark::TGK || m == Mark::TRK || IsCarryMark(m);
}
