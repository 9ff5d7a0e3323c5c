/*
 * Works out a ledger file's backup names and keeps its ".old" copy current. Backup names swap
 * ".csv" for ".old" or ".cs~", and LedgerNameOfBackup undoes that. The book's folder or path is
 * chosen by Ledger::isDeposit. Copies go through CopyFileAtomic, which writes with
 * WriteBytesAtomic and then gives the copy the source's modification time.
 */
#include "ledger/backups.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "common/codec.h"
#include "settings/systemfiles.h"
#include "ledger/ledger.h"

QString JoinPath(const QString& dir, const QString& name)
{
  // A folder that already ends in either separator gets none added, so "d:\data\" and "d:/data"
  // both give one separator before the name.
  if (dir.endsWith(u'/') || dir.endsWith(u'\\')) return dir + name;
  return dir + u'/' + name;
}

// These return references into sys.com, so a caller can change the remembered path or folder in
// place.
QString& BookPath(Ledger& lg, SystemFiles& sys) { return lg.isDeposit() ? sys.com.BankPathName : sys.com.PathName; }
QString& BookDir(Ledger& lg, SystemFiles& sys) { return lg.isDeposit() ? sys.com.BankDir : sys.com.DataDir; }

QString BackupName(const QString& path, const QString& ext)
{
  QString s = path;
  s.replace(QStringLiteral(".csv"), ext, Qt::CaseInsensitive);
  return s;
}

bool IsBackupName(const QString& path)
{
  const QString name = QFileInfo(path).fileName();
  return name.endsWith(QStringLiteral(".old"), Qt::CaseInsensitive) ||
         name.endsWith(QStringLiteral(".cs~"), Qt::CaseInsensitive);
}

QString LedgerNameOfBackup(const QString& path)
{
  const QFileInfo fi(path);
  // Only the extension: "a.older.old" is the backup of "a.older.csv".
  QString name = fi.fileName();
  // Both backup extensions are four characters, so cutting four from "book.old" leaves "book",
  // which becomes "book.csv". Other names pass through unchanged.
  if (IsBackupName(path)) name = name.left(name.size() - 4) + QStringLiteral(".csv");
  return JoinPath(fi.absolutePath(), name);
}

// Copies `from` over `to` through a temporary file, keeping the source's last-write time as a
// file copy of the platform does. False when nothing was copied.
TextFileResult CopyFileAtomic(const QString& from, const QString& to)
{
  TextFileResult notRead;
  notRead.ok = false;
  notRead.fault = TextFault::CannotOpen;
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return notRead;
  const QByteArray bytes = in.readAll();
  if (in.error() != QFileDevice::NoError) return notRead;
  const QDateTime mtime = in.fileTime(QFileDevice::FileModificationTime);
  in.close();
  const TextFileResult written = WriteBytesAtomic(to, bytes);
  if (!written.ok) return written;
  QFile out(to);
  // The time is set only if the written file can be reopened. Otherwise the copy keeps the time of
  // its writing.
  if (out.open(QIODevice::ReadWrite)) out.setFileTime(mtime, QFileDevice::FileModificationTime);
  return written;
}


void MakeOldBackup(Ledger& lg, SystemFiles& sys)
{
  const QString path = BookPath(lg, sys);
  if (path.isEmpty()) return;
  const QFileInfo src(path);
  if (!src.exists()) return;
  const QString old = BackupName(path, QStringLiteral(".old"));
  if (old == path) return; // not a ".csv" name: nothing to keep it apart from the ledger
  const QFileInfo oi(old);
  // This compares calendar dates, not times. For example, a ".old" from the 1st and a ledger from
  // the 4th gives 3 days, so it is copied again.
  const bool stale = !oi.exists() || oi.lastModified().date().daysTo(src.lastModified().date()) > 2;
  if (stale) CopyFileAtomic(path, old);
}

QString AutoBackupPath(const Ledger& lg, const SystemFiles& sys)
{
  const QString dir = lg.isDeposit() ? sys.com.BankDir : sys.com.DataDir;
  // For a SaveName of "book.csv" this gives "<folder>/AutoBak/book.cs~".
  return JoinPath(JoinPath(dir, QStringLiteral("AutoBak")), BackupName(lg.SaveName, QStringLiteral(".cs~")));
}
