#pragma once
// A commit of several files run in a child process that ends where a crash would: at a given
// operation of the file layer, or when the parent kills it.
#include <QDir>
#include <QFile>
#include <QStringList>

#include <functional>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/filecommit.h"
#include "common/fileops.h"

// The names of this process's threads.
inline QStringList ThreadNames()
{
  QStringList names;
  const QString tasks = QStringLiteral("/proc/self/task");
  for (const QString& t : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile f(tasks + u'/' + t + QStringLiteral("/comm"));
    names.append(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().trimmed()) : t);
  }
  return names;
}

// Whether a forked child, which has only the forking thread, may go on as the parent would: no
// other thread runs but QtTest's watchdog, which only waits on a lock of its own.
inline bool ForkSafe() { return ThreadNames().count(QStringLiteral("QtTest Watchdog")) == ThreadNames().size() - 1; }

// Forks a child that runs `commit` with `hook` as the file layer's fault hook and ends with
// _exit(0) after the commit. The parent gets the child's process number.
inline pid_t StartCommitChild(FileCommit& commit, FileOps::FaultHook hook)
{
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  FileOps::SetFaultHook(std::move(hook));
  commit.commit();
  ::_exit(0);
}

// The child ends just before the first operation of the file layer for which `stopHere` is true, as
// if the process were killed there; `then` answers every operation before it (a fault errno or 0).
// True when the child stopped there, false when the commit ended first.
inline bool CommitStoppingWhere(FileCommit& commit, std::function<bool(FileOps::Op, const QByteArray&)> stopHere,
                                FileOps::FaultHook then = {})
{
  const pid_t pid = StartCommitChild(commit, [&](FileOps::Op op, const QByteArray& path) {
    if (stopHere(op, path)) ::_exit(3);
    return then ? then(op, path) : 0;
  });
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

// The same before the `nth` operation of kind `op` (from 1).
inline bool CommitStoppingAt(FileCommit& commit, FileOps::Op op, int nth)
{
  int seen = 0;
  return CommitStoppingWhere(commit, [&](FileOps::Op o, const QByteArray&) { return o == op && ++seen == nth; });
}
