#pragma once
// Messages of the row commands of the 編集 menu.
#include <QString>

namespace RowEditMsg {
inline const QString CarryRowUndeletable = QStringLiteral(
    "１行目の繰越行を削除すると計算不良となります。削除できません。\r\r"
    "真っ白な出納帳を作るには《ファイル．．．新規作成》を選んで下さい。");
inline const QString PasteNeedsDateColumn = QStringLiteral("年月日のセル（桁）を指定して下さい。");
// A pasted field the typing rules refuse: %1 the row, %2 the column's title, %3 its number of decimals.
inline const QString PasteNotNumber = QStringLiteral("%1行目の「%2」に数字以外は貼り付けできません。");
// %1 the row: a Western-year sign is a real day in eight digits, or empty.
inline const QString PasteBadSign =
    QStringLiteral("%1行目の「西暦符号」には年月日を表す８桁の数字（例：20260401）しか貼り付けできません。");
inline const QString PasteNoDecimals = QStringLiteral("%1行目の「%2」に小数は貼り付けできません。");
inline const QString PasteDecimals = QStringLiteral("%1行目の「%2」の小数点以下は%3桁までです。");
// 列の文字消去 asks: %1 the column's title.
inline const QString EraseColumn = QStringLiteral("「%1」の内容を空白にします。");
} // namespace RowEditMsg
