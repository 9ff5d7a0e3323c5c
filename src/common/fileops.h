#pragma once
// The file layer: the system calls that put a person's file on disk, shared by the single-file save
// and the commit of several files, and the seam where tests make one of them fail as a full disk or
// a failing device would.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace FileOps {

// What names a temporary file of a save, before the process number.
inline const QString kTempTag = QStringLiteral(".penmoor-tmp-");

enum class Op { Write, Datasync, Rename, Link, FolderSync };

// Called before each operation with the path it concerns (for FolderSync the folder); a nonzero
// result is the errno the operation fails with instead of being done. A failed write writes half
// of its bytes first, as a disk that fills up does. Tests only: the program never sets one.
using FaultHook = std::function<int(Op op, const QByteArray& path)>;
void SetFaultHook(FaultHook hook);

// Each is the system call (write until done, fdatasync, rename, link, fsync of a folder), through
// the hook; false with errno set on failure.
bool WriteAll(int fd, const QByteArray& bytes, const QByteArray& path);
bool Datasync(int fd, const QByteArray& path);
bool Rename(const QByteArray& from, const QByteArray& to);
bool Link(const QByteArray& from, const QByteArray& to);
// A rename is only lasting once the folder itself is on disk.
bool SyncFolder(const QString& dir);
// Creates the file `path` (which must not exist) with `bytes`, on disk when it returns true. It
// takes `mode` when given (the file it is to replace; private until then), else the usual mode.
bool WriteSynced(const QByteArray& path, const QByteArray& bytes, std::optional<unsigned> mode);

// The file `path` names through symbolic links, absolute.
QString ResolveLinks(const QString& path);
// The hidden file ".<name><tag><pid>" beside `target`.
QString HiddenPathFor(const QString& target, QStringView tag, qint64 pid);
// The temporary file ".<name>.penmoor-tmp-<pid>" beside `target`.
QString TempPathFor(const QString& target, qint64 pid);
// Whether no process has the number `pid` any more.
bool ProcessGone(qint64 pid);
// Our temporary files in `dir` whose process has ended: a save killed before its rename.
void RemoveStaleTemps(const QString& dir);

} // namespace FileOps
