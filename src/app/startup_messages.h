#pragma once
// Texts of start-up, closing and the file history.
#include <QString>

namespace StartupMsg {
inline const QString OldKvFile = QStringLiteral("このファイルは「現金出納帳ＫＶ」で作られたものです。必ず保存後に終了して下さい。");
inline const QString PrintNotTested =
    QStringLiteral("印刷テストが済んでいません。納得いく印刷ができるかどうか早急にプリントして下さい。");
inline const QString NoHistory = QStringLiteral("ファイル履歴はありません。");
inline const QString ClearHistory = QStringLiteral("ファイルの履歴が消えます。よろしいですか？");
} // namespace StartupMsg
