#pragma once
// Messages of reading and writing text files; the file's path follows on the next line.
#include <QString>

namespace CodecMsg {
inline const QString CannotOpen = QStringLiteral("ファイルが開けません。");
inline const QString CannotRead = QStringLiteral("ファイルが読み込めません。");
inline const QString NotShiftJis = QStringLiteral("ファイルの文字コードが Shift-JIS ではありません。");
// %1 the line.
inline const QString BadBytes = QStringLiteral("ファイルに読めない文字があります（%1 行目）。");
inline const QString CannotWrite = QStringLiteral("ファイルが書き込みできません。");
inline const QString WriteProtected = QStringLiteral("ファイルが書き込み禁止になっているため保存できません。");
inline const QString DiskFull = QStringLiteral("ディスクの空き容量が足りないため書き込みできません。");
// %1 the character, %2 the line.
inline const QString Unholdable = QStringLiteral("保存できない文字「%1」があります（%2 行目）。");
} // namespace CodecMsg
