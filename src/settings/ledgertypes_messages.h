#pragma once
// Messages of the ledger-type file and the deposit-book title file.
#include <QString>

inline const QString kNoteOpenError = QStringLiteral("出納帳ファイルがオープンできません。");
inline const QString kNoteWriteError = QStringLiteral("出納帳ファイルが書き込みできません。");
inline const QString kBankItemOpenError = QStringLiteral("預金出納帳項目ファイルがオープンできません。");
inline const QString kBankItemWriteError = QStringLiteral("預金出納帳項目ファイルが書き込みできません。");
