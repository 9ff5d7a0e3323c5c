#pragma once
// What the ledger file commands need from the ledger types, the bank accounts, the date entry and
// the recomputation, in one place.
#include <QString>
#include <QStringList>

struct Ledger;
struct SystemFiles;

QString LedgerTypeTitle(const SystemFiles& sys, int type);
// The type whose title is `name`; the type with useNameFlg 1 for an empty name; else 0.
int FindLedgerType(const SystemFiles& sys, const QString& name);
QString LedgerTypeNoTitle(const SystemFiles& sys, int type);
QString LedgerTypeTekiyouList(const SystemFiles& sys, int type);
// The 15 header titles of a new sheet of the open book.
QStringList HeaderTitles(const Ledger& lg, const SystemFiles& sys);

QStringList BankAccountNames(const SystemFiles& sys);
QString SelectedAccountName(const Ledger& lg, const SystemFiles& sys);
void SelectAccountNamedIn(SystemFiles& sys, Ledger& lg, const QString& fileName);
// Writes the bank account list, with the open deposit book's closing balance as its account's.
void WriteBankAccountList(SystemFiles& sys, const Ledger& lg);

void ClearYearBoxAndSet(Ledger& lg, SystemFiles& sys);
QString TodayDateText(const Ledger& lg, const SystemFiles& sys);

void ReadBankAccountsIfPresent(SystemFiles& sys);
