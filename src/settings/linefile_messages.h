#pragma once
// What went wrong in a settings file of lines, added under the file's own message.
#include <QString>

namespace LineFileMsg {
inline const QString CannotOpen = QStringLiteral("ファイルを開けません。");
// %1 the line.
inline const QString BadBytes = QStringLiteral("%1 行目に読めない文字があります。");
inline const QString BadNumber = QStringLiteral("%1 行目が数値ではありません。");
// %1 the copy kept.
inline const QString KeptCopy = QStringLiteral("元のファイルを %1 として残しました。");
} // namespace LineFileMsg
