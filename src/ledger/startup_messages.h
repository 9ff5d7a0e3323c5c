/*
 * Holds the fixed message texts that start-up, closing and the file history show, as inline
 * constants so that every file including this header shares one definition of each.
 */
#pragma once
// Texts of start-up, closing and the file history.
#include <QString>

namespace StartupMsg {
inline const QString NewEra = QStringLiteral("新元号が始まりました。「設定．．．詳細設定」で和暦元号を書き換えて下さい。");
// Two literals joined into one text; the two carriage returns leave an empty line between the
// message and its input example.
inline const QString YearBoxBroken = QStringLiteral(
    "画面左上の「年ボックス」が異常です。出納帳の年を入力し、Enterキーを押して下さい。\r\r"
    "入力例：　和暦使用なら【01】　　西暦使用なら【2019】　半角数字を入れEnter");
inline const QString OldKvFile = QStringLiteral("このファイルは「現金出納帳ＫＶ」で作られたものです。必ず保存後に終了して下さい。");
inline const QString PrintNotTested =
    QStringLiteral("印刷テストが済んでいません。納得いく印刷ができるかどうか早急にプリントして下さい。");
inline const QString NotInDeposit = QStringLiteral("預金出納帳では使用できません。");
inline const QString NoHistory = QStringLiteral("ファイル履歴はありません。");
inline const QString ClearHistory = QStringLiteral("ファイルの履歴が消えます。よろしいですか？");
} // namespace StartupMsg
