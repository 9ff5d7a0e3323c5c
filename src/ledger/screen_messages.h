#pragma once
#include <QString>

namespace ScreenMsg {
inline const QString HideMarkWarning =
    QStringLiteral("初心者の方はマークを表示してご利用下さい。トラブルを防ぐことができます。");
inline const QString HideSeirekiWarning =
    QStringLiteral("初心者の方は西暦符号を表示してご利用下さい。トラブルを防ぐことができます。");
inline const QString CellWidthInitAsk = QStringLiteral("セル幅を必要最小限にセットします。");
inline const QString CellWidthInitDone = QStringLiteral("セル幅が初期値に戻りました。");
inline const QString PrevCarryLocked = QStringLiteral(
    "現在の設定では入力できません。\r「設定．．．詳細設定．．．画面と印刷．．．前月繰越金額」を自動表示に変更して下さい。");
// A typed Western-year sign that is no date: the cell gets back the sign it had.
inline const QString BadSign = QStringLiteral(
    "西暦符号は年月日を表す８桁の数字（例：20260401）で入力して下さい。\r入力前の西暦符号に戻しました。");
} // namespace ScreenMsg
