#pragma once
// Messages of the bank account list file.
#include <QString>

namespace BankAccountsMsg {
inline const QString KouzaOpenError = QStringLiteral("口座名ファイルがオープンできません。");
inline const QString KouzaWriteError = QStringLiteral("口座名ファイルが書き込みできません。");
} // namespace BankAccountsMsg
