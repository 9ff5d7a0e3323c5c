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
} // namespace ScreenMsg
