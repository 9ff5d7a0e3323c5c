#pragma once
// Texts of the calendar.
#include <QString>

namespace CalendarMsg {
// The ten days the Gregorian reform skipped.
inline const QString NoSuchDate = QStringLiteral("1582/10/5-10/14は存在しません。");
// A date whose day number does not fit the calendar's range.
inline const QString OutOfRange = QStringLiteral("%1/%2/%3は扱える範囲の外です。");
// A day rule whose numeric field is not a whole number.
inline const QString NotAnInteger = QStringLiteral("'%1'は整数ではありません。");
inline const QString Caption = QStringLiteral("カレンダー");
inline const QString NextMonth = QStringLiteral("翌月");
inline const QString PrevMonth = QStringLiteral("前月");
inline const QString YearSuffix = QStringLiteral("年");
inline const QString MonthSuffix = QStringLiteral("月");
inline const QString Substitute = QStringLiteral("振替休日");
inline const QString Between = QStringLiteral("国民の休日");
inline const QString SpringEquinox = QStringLiteral("春分の日");
inline const QString AutumnEquinox = QStringLiteral("秋分の日");
} // namespace CalendarMsg
