#pragma once
// The backups of a ledger file: ".old" (refreshed when three or more days older), ".cs~" (made
// before each save) and the automatic backups in AutoBak.
#include <QString>

#include "common/codec.h"

struct Ledger;
struct SystemFiles;

// `name` in the folder `dir`.
QString JoinPath(const QString& dir, const QString& name);
// The remembered path and folder of the open book (cash book or deposit book).
QString& BookPath(Ledger& lg, SystemFiles& sys);
QString& BookDir(Ledger& lg, SystemFiles& sys);

// ".csv" replaced by `ext` everywhere in the path, case-insensitively.
QString BackupName(const QString& path, const QString& ext);
// Whether the file name ends in ".old" or ".cs~" (any case).
bool IsBackupName(const QString& path);
// The ledger a backup belongs to: ".old" and ".cs~" in the file name turned back into ".csv".
QString LedgerNameOfBackup(const QString& path);
// Refreshes the ".old" copy of the open book's file when it is three or more days older.
void MakeOldBackup(Ledger& lg, SystemFiles& sys);
// The path of the automatic backup of the open book.
QString AutoBackupPath(const Ledger& lg, const SystemFiles& sys);
// Copies `from` over `to` through a temporary file, keeping the source's last-write time as a
// file copy of the platform does. Not ok when nothing was copied; the fault says why when known.
TextFileResult CopyFileAtomic(const QString& from, const QString& to);
