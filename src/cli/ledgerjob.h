#pragma once
// One run of penmoor-cli recalc/check over a ledger file.
#include <QDate>
#include <QString>
#include <QStringList>

struct App;
struct Ledger;

inline constexpr int kExitOk = 0;
inline constexpr int kExitReadError = 1;
inline constexpr int kExitUsage = 2;

struct LedgerJob {
  QString command;    // "recalc", "check", "sort" or "table"
  QString ledger;     // the file read (never written)
  QString output;     // recalc, sort, table: file written; empty means standard output
  QString dataFolder; // settings come from here when it has them
  QString sortBy;     // sort: "subject" or "date"
  QString criterion;  // table: "subject", "description", "search", "dates" or "all-subjects"
  QString value;      // table: the subject, text or date range
  QDate datesFrom;    // table --dates: the range, Western dates
  QDate datesTo;
  QStringList joins;  // table --all-subjects: bank accounts whose deposit books are joined
};

// A usage text: CliMsg::UsageLead, then the lines (the later ones, and the later lines of a line,
// indented under the first).
QString UsageOf(const QStringList& lines);
// The usage of every command.
QString ProgramUsage();

// The settings of the data folder when it has them, the defaults otherwise. The data folder is
// only read: older files are upgraded in memory, missing ones are not created.
void LoadSettingsReadOnly(App& app, const QString& dataFolder);

// Runs the job on a fresh `lg`, with settings read into `app`; returns the exit code.
int RunLedgerJob(const LedgerJob& job, App& app, Ledger& lg);
