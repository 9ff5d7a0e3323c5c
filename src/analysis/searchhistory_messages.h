#pragma once
// Messages of the search and replacement histories.
#include <QString>

namespace SearchHistoryMsg {
inline const QString SearchReadError = QStringLiteral("使用済み検索文字列の読み込みに失敗しました。");
inline const QString ReplaceReadError = QStringLiteral("使用済み置換文字列の読み込みに失敗しました。");
inline const QString SearchWriteError = QStringLiteral("使用済み検索文字列の書き込みに失敗しました。");
inline const QString ReplaceWriteError = QStringLiteral("使用済み置換文字列の書き込みに失敗しました。");
} // namespace SearchHistoryMsg
