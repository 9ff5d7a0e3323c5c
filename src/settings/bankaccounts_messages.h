#pragma once
// Messages of the bank account list file.
#include <QString>

inline const QString kKouzaOpenError = QStringLiteral("口座名ファイルがオープンできません。");
inline const QString kKouzaWriteError = QStringLiteral("口座名ファイルが書き込みできません。");
