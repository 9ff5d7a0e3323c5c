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

QString EraBoxText(const Ledger& lg);
void SetEraBoxText(Ledger& lg, const QString& text);
void MakeSignForRow(Ledger& lg, App& app, const QString& yearText, int row);
void CommitDateAgain(Ledger& lg, App& app, int row);
void SetYearBoxAndTitle(Ledger& lg, App& app);
void ClearYearBoxAndSet(Ledger& lg, App& app);
QString TodayDateText(const Ledger& lg, const App& app);

// True when the recomputation stopped on an error.
bool ReCalcSheet(Ledger& lg, App& app);
void SetBackupTimerRunning(App& app, bool on);
void ReadBankAccountsIfPresent(App& app);
