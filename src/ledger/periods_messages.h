#pragma once
// Messages of the carry-forward and period commands of the 更新 menu.
#include <QString>

namespace PeriodsMsg {
inline const QString NotOnThisRow =
    QStringLiteral("現在行では実行できません。\r月末の空白行にカーソルを移動してください。");
inline const QString NotWithYearlyClosing = QStringLiteral("年締では利用できません。");
// Row 1's income cell was filled from its balance: %1 the income column's title, %2 one of the reasons below.
inline const QString AutoIncomeMade = QStringLiteral("１行目の%1 を自動作成しました。\r%2");
inline const QString AutoIncomeForCarry = QStringLiteral("これが無いと繰越金額が正しく計算されません。");
inline const QString AutoIncomeForCumulative = QStringLiteral("これが無いと月次累計が正しく計算されません。");
} // namespace PeriodsMsg
