#pragma once
// Texts shown by the recomputation of balances and totals.
#include <QString>

namespace RecalcMsg {
inline const QString OverLimit =
    QStringLiteral("金額が２０億を越えました。「rodurOV」は２０億以内でご利用下さい。");
// Follows the row number.
inline const QString RowFault = QStringLiteral(" 行目が異常です。計算を中止しました。");
// The row number goes between the two halves.
inline const QString NoPeriodTotalHead =
    QStringLiteral("月次計がありません。＜更新．．．月の合計・累計＞を実行下さい。\r月次計がある場合は、");
inline const QString NoPeriodTotalTail = QStringLiteral("行目の西暦符号を確認して下さい。");
} // namespace RecalcMsg
