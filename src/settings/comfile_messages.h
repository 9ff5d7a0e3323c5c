/*
 * Message texts shown when the settings file cannot be opened or written.
 */
#pragma once
#include <QString>

namespace ComFileMsg {
inline const QString OpenError = QStringLiteral("コマンドファイルがオープンできません。");
inline const QString WriteError = QStringLiteral("コマンドファイルが書き込みできません。");
} // namespace ComFileMsg
