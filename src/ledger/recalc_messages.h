#pragma once
// Texts shown by the recomputation of balances and totals.
#include <QString>

namespace RecalcMsg {
inline const QString OverLimit =
    QStringLiteral("金額が２０億を越えました。「rodurOV」は２０億以内でご利用下さい。");
// %1 the row number.
inline const QString RowFault = QStringLiteral("%1 行目が異常です。計算を中止しました。");
inline const QString NoPeriodTotal = QStringLiteral(
    "月次計がありません。＜更新．．．月の合計・累計＞を実行下さい。\r月次計がある場合は、%1行目の西暦符号を確認して下さい。");
} // namespace RecalcMsg
