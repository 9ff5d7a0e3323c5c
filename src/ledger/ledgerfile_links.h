#pragma once
// What the ledger file commands need from the ledger types, the bank accounts, the date entry and
// the recomputation, in one place.
#include <QString>
#include <QStringList>

struct Ledger;
struct App;

QString LedgerTypeTitle(const App& app, int type);
// The type whose title is `name`; the type with useNameFlg 1 for an empty name; else 0.
int FindLedgerType(const App& app, const QString& name);
QString LedgerTypeNoTitle(const App& app, int type);
QString LedgerTypeTekiyouList(const App& app, int type);
// The 15 header titles of a new sheet of the open book.
QStringList HeaderTitles(const Ledger& lg, const App& app);

QStringList BankAccountNames(const App& app);
QString SelectedAccountName(const Ledger& lg, const App& app);
void SelectAccountNamedIn(App& app, Ledger& lg, const QString& fileName);
// Writes the bank account list, with the open deposit book's closing balance as its account's.
void WriteBankAccountList(App& app, const Ledger& lg);

void ClearYearBoxAndSet(Ledger& lg, App& app);
QString TodayDateText(const Ledger& lg, const App& app);

void ReadBankAccountsIfPresent(App& app);
