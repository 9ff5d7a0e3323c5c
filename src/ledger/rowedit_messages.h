#pragma once
// Messages of the row commands of the 編集 menu.
#include <QString>

namespace RowEditMsg {
inline const QString CarryRowUndeletable = QStringLiteral(
    "１行目の繰越行を削除すると計算不良となります。削除できません。\r\r"
    "真っ白な出納帳を作るには《ファイル．．．新規作成》を選んで下さい。");
inline const QString PasteNeedsDateColumn = QStringLiteral("年月日のセル（桁）を指定して下さい。");
// A pasted field the typing rules refuse: row + kPasteCellHead + column title + one of the tails.
inline const QString PasteCellHead = QStringLiteral("行目の「");
inline const QString PasteNotNumberTail = QStringLiteral("」に数字以外は貼り付けできません。");
inline const QString PasteNoDecimalsTail = QStringLiteral("」に小数は貼り付けできません。");
// Between these two: the column's number of decimals.
inline const QString PasteDecimalsHead = QStringLiteral("」の小数点以下は");
inline const QString PasteDecimalsTail = QStringLiteral("桁までです。");
// 列の文字消去 asks: "「" + column title + this.
inline const QString EraseColumnTail = QStringLiteral("」の内容を空白にします。");
} // namespace RowEditMsg
