/*
 * Wraps the system calls a save uses (write, fdatasync, rename, link, fsync of a folder); each
 * first asks the fault hook whether to fail with a given errno instead. WriteSynced chains them
 * into one step: exclusive create, optional fchmod, full write, data sync and close, leaving errno
 * at the first failure. The path helpers name hidden files beside a target by process number, and
 * RemoveStaleTemps deletes those whose process has ended. The hook is one function-local static,
 * so setting it affects every later call in the process.
 */
#include "common/fileops.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileOps {

namespace {

FaultHook& Hook()
{
  // A function-local static is made on first use, so SetFaultHook and the wrappers share this one
  // hook whatever order static objects are built in.
  static FaultHook hook;
  return hook;
}

// The errno the hook wants `op` to fail with; 0 to do it.
int Injected(Op op, const QByteArray& path)
{
  const FaultHook& hook = Hook();
  // An empty std::function means no hook, so every operation runs for real.
  return hook ? hook(op, path) : 0;
}

} // namespace

void SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

bool WriteAll(int fd, const QByteArray& bytes, const QByteArray& path)
{
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  const int fault = Injected(Op::Write, path);
  // With a fault the loop still writes half the bytes (10 bytes writes 5) and only then fails,
  // leaving a partly written file.
  if (fault != 0) left /= 2;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
    if (n < 0) {
      // A write interrupted by a signal is retried; a short write just advances p and loops for
      // the rest.
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= n;
  }
  if (fault != 0) {
    // errno is set after the loop so no write call can overwrite the injected value.
    errno = fault;
    return false;
  }
  return true;
}

bool Datasync(int fd, const QByteArray& path)
{
  if (const int fault = Injected(Op::Datasync, path)) {
    errno = fault;
    return false;
  }
  return ::fdatasync(fd) == 0;
}

bool Rename(const QByteArray& from, const QByteArray& to)
{
  // The hook sees the source path for rename and link.
  if (const int fault = Injected(Op::Rename, from)) {
    errno = fault;
    return false;
  }
  return ::rename(from.constData(), to.constData()) == 0;
}

bool Link(const QByteArray& from, const QByteArray& to)
{
  if (const int fault = Injected(Op::Link, from)) {
    errno = fault;
    return false;
  }
  return ::link(from.constData(), to.constData()) == 0;
}

bool SyncFolder(const QString& dir)
{
  const QByteArray name = QFile::encodeName(dir);
  if (const int fault = Injected(Op::FolderSync, name)) {
    errno = fault;
    return false;
  }
  const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  // errno is kept across close so a failed fsync reports its own cause.
  const int err = errno;
  ::close(fd);
  errno = err;
  return ok;
}

bool WriteSynced(const QByteArray& path, const QByteArray& bytes, std::optional<unsigned> mode)
{
  // O_EXCL fails if path exists and O_NOFOLLOW refuses a link there. With a mode the file starts
  // as 0600 until fchmod gives it that mode; without one it is 0666 under the umask.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode ? 0600 : 0666);
  if (fd < 0) return false;
  // The && chain stops at the first failing step, so errno still holds that step's cause.
  bool ok = (!mode || ::fchmod(fd, *mode & 07777) == 0) && WriteAll(fd, bytes, path) && Datasync(fd, path);
  int err = ok ? 0 : errno;
  // A close failure counts only when all before it succeeded; otherwise the earlier errno is kept.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  errno = err; // the cause, not the close's
  return ok;
}

QString ResolveLinks(const QString& path)
{
  QFileInfo fi(path);
  // At most 40 links are followed, so a cycle of links cannot loop forever.
  for (int depth = 0; depth < 40 && fi.isSymLink(); ++depth) fi.setFile(fi.symLinkTarget());
  return fi.absoluteFilePath();
}

QString HiddenPathFor(const QString& target, QStringView tag, qint64 pid)
{
  const QFileInfo fi(target);
  // For example "/d/a.csv" with tag ".penmoor-tmp-" and pid 42 gives "/d/.a.csv.penmoor-tmp-42".
  return fi.path() + QStringLiteral("/.") + fi.fileName() + tag.toString() + QString::number(pid);
}

QString TempPathFor(const QString& target, qint64 pid) { return HiddenPathFor(target, kTempTag, pid); }

// Signal 0 only checks that the process exists; EPERM means it exists under another user, so only
// ESRCH counts as gone.
bool ProcessGone(qint64 pid) { return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// The folder is read by name only (no pattern matching machinery): every save runs this.
void RemoveStaleTemps(const QString& dir)
{
  const QByteArray folder = QFile::encodeName(dir);
  DIR* const d = ::opendir(folder.constData());
  if (!d) return;
  const QByteArray tag = kTempTag.toLatin1();
  while (const dirent* e = ::readdir(d)) {
    // ".<name>.penmoor-tmp-<pid>": hidden, the tag after the leading dot.
    const char* const name = e->d_name;
    if (name[0] != '.' || !std::strstr(name + 1, tag.constData())) continue;
    // When the file system reports DT_UNKNOWN, fstatat without following links decides whether the
    // entry itself is a plain file.
    if (e->d_type != DT_REG) { // plain files only, never what a link points to
      struct stat st {};
      if (e->d_type != DT_UNKNOWN || ::fstatat(::dirfd(d), name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
          !S_ISREG(st.st_mode))
        continue;
    }
    const QString n = QFile::decodeName(name);
    bool ok = false;
    // The pid is what follows the last tag; a name ending "tmp-42x" fails toLongLong and is kept.
    const qint64 pid = n.mid(n.lastIndexOf(kTempTag) + kTempTag.size()).toLongLong(&ok);
    // Files of this process or of a living one are left alone, since their save may still be
    // running.
    if (!ok || pid <= 0 || pid == ::getpid() || !ProcessGone(pid)) continue;
    ::unlinkat(::dirfd(d), name, 0);
  }
  ::closedir(d);
}

} // namespace FileOps
