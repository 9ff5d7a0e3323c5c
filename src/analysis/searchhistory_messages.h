#pragma once
// Messages of the search and replacement histories.
#include <QString>

inline const QString kSearchHistoryReadError = QStringLiteral("使用済み検索文字列の読み込みに失敗しました。");
inline const QString kReplaceHistoryReadError = QStringLiteral("使用済み置換文字列の読み込みに失敗しました。");
inline const QString kSearchHistoryWriteError = QStringLiteral("使用済み検索文字列の書き込みに失敗しました。");
inline const QString kReplaceHistoryWriteError = QStringLiteral("使用済み置換文字列の書き込みに失敗しました。");
