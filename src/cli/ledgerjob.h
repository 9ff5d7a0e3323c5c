#pragma once
// One run of penmoor-cli recalc/check over a ledger file.
#include <QString>

struct App;
struct Ledger;

inline constexpr int kExitOk = 0;
inline constexpr int kExitReadError = 1;
inline constexpr int kExitUsage = 2;

struct LedgerJob {
  QString command;    // "recalc" or "check"
  QString ledger;     // the file read (never written)
  QString output;     // recalc: file written; empty means standard output
  QString dataFolder; // settings come from here when it has them
};

// Runs the job on a fresh `lg`, with settings read into `app`; returns the exit code.
int RunLedgerJob(const LedgerJob& job, App& app, Ledger& lg);
