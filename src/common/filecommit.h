#pragma once
// Several files saved as one: after a commit every file is new; after a failure, or a crash and
// the recovery at the next start, every file is as it was or every file is new, never a mix.
//
// A commit writes a journal first, naming every file it will touch: the target, the new bytes
// staged beside it (".<name>.penmoor-tmp-<pid>", with their size and SHA-256) and the old file
// kept beside it (".<name>.penmoor-old-<pid>"). Then it stages and fdatasyncs the new bytes, keeps
// each old file (a hard link; where the file system has none, the old file is renamed aside just
// before its replacement goes in), syncs the folders, renames each staged file into place (a
// removal renames the file aside), syncs the folders, removes the kept old files and, last, the
// journal. Whatever instant a crash hits, the journal names all that is left on disk.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "common/codec.h"

struct FileCommitResult {
  bool ok = true;
  TextFault fault = TextFault::None; // WriteProtected, DiskFull or CannotOpen
  QString error;                     // Japanese, naming the file; empty when ok
  QString recovered; // an earlier interrupted commit put right first: RecoverCommits's message
};

class FileCommit {
public:
  // The journal lives in `journalFolder`. The program passes its data folder, where the start
  // looks for interrupted commits; the files may lie in any folder.
  explicit FileCommit(QString journalFolder);

  // `path` is to hold `bytes` (through symbolic links, as a single save writes).
  void add(const QString& path, QByteArray bytes);
  // `path` is to be gone (a symbolic link itself, not what it names). A missing file is no fault.
  void remove(const QString& path);

  // All new, or — when it returns false — all as they were, with a message naming the file that
  // failed. A write-protected file is refused before anything is written; a full disk is named.
  // A later add or remove of the same file replaces the earlier one.
  FileCommitResult commit();

private:
  struct Change {
    QString path;
    QByteArray bytes;
    bool remove = false;
  };
  QString journalFolder_;
  QList<Change> changes_;
};

// Interrupted commits of a folder: the files of each, and what was (or would be) done with them.
struct CommitRecovery {
  QStringList finished;   // every new file was complete: the commit was carried to its end
  QStringList restored;   // some were not: every file went back to its old content
  QStringList unresolved; // a journal that could not be read or acted on: left for a person
  QString message;        // one Japanese message naming them; empty when nothing was found
};

// Finishes or rolls back each commit whose journal lies in `folder` and whose process has ended,
// and removes journals that ended processes left half written. A journal it could not act on is
// left with every file it names, for the next try.
CommitRecovery RecoverCommits(const QString& folder);
// What RecoverCommits would do, changing nothing (penmoor-cli check); `message` stays empty.
CommitRecovery InterruptedCommits(const QString& folder);
