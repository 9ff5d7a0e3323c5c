#include "common/filecommit.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/codec_messages.h"
#include "common/filecommit_messages.h"
#include "common/fileops.h"

namespace {

const QString kOldTag = QStringLiteral(".penmoor-old-");
const QByteArray kJournalPrefix = QByteArrayLiteral(".penmoor-commit-");

// One file of a commit, as its journal names it.
struct Entry {
  bool remove = false;
  QString target;  // absolute
  QString staged;  // the new bytes beside the target (writes only)
  QString old;     // the old file kept beside the target
  bool existed = false;
  qint64 size = 0;
  QByteArray sha256; // hex, of the new bytes
};

QByteArray Name(const QString& path) { return QFile::encodeName(path); }

bool Exists(const QString& path)
{
  struct stat st {};
  return ::lstat(Name(path).constData(), &st) == 0;
}

// Gone afterwards, whether or not it was there.
bool Unlink(const QString& path) { return ::unlink(Name(path).constData()) == 0 || errno == ENOENT; }

QByteArray Sha256(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Whether `path` holds exactly the entry's new bytes.
bool HoldsNew(const QString& path, const Entry& e)
{
  QFile f(path);
  if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly) || f.size() != e.size) return false;
  QCryptographicHash h(QCryptographicHash::Sha256);
  return h.addData(&f) && h.result().toHex() == e.sha256;
}

QStringList FoldersOf(const QList<Entry>& entries)
{
  QStringList folders;
  for (const Entry& e : entries) {
    const QString dir = QFileInfo(e.target).absolutePath();
    if (!folders.contains(dir)) folders.append(dir);
  }
  return folders;
}

// The folder that could not be synced; empty when all were.
QString SyncFolders(const QStringList& folders)
{
  for (const QString& dir : folders) {
    if (!FileOps::SyncFolder(dir)) return dir;
  }
  return {};
}

QStringList TargetsOf(const QList<Entry>& entries)
{
  QStringList targets;
  for (const Entry& e : entries) targets.append(e.target);
  return targets;
}

// Every target new: staged files put in place, removed files renamed aside, then the old files
// removed. Each step looks at what is on disk, so it serves a commit at any point it stopped. False
// when a step failed; what is left is still named by the journal and can still go either way.
bool Finish(const QList<Entry>& entries)
{
  bool ok = true;
  for (const Entry& e : entries) {
    if (e.remove) ok = (!Exists(e.target) || FileOps::Rename(Name(e.target), Name(e.old))) && ok;
    else if (HoldsNew(e.target, e)) ok = Unlink(e.staged) && ok;
    else ok = FileOps::Rename(Name(e.staged), Name(e.target)) && ok;
  }
  if (!ok) return false; // the old files stay until every new one is in place
  for (const Entry& e : entries) ok = Unlink(e.old) && ok;
  return ok;
}

// Every target as it was: kept old files put back, new files that had no old one removed, staged
// files removed. As Finish, at any point the commit stopped.
bool RollBack(const QList<Entry>& entries)
{
  bool ok = true;
  for (const Entry& e : entries) {
    if (Exists(e.old)) {
      // A kept hard link of a file not yet replaced is the file itself: the rename then leaves both.
      ok = FileOps::Rename(Name(e.old), Name(e.target)) && Unlink(e.old) && ok;
    } else if (!e.remove && !e.existed && HoldsNew(e.target, e)) {
      ok = Unlink(e.target) && ok;
    }
    if (!e.remove) ok = Unlink(e.staged) && ok;
  }
  return ok;
}

QByteArray JournalText(const QList<Entry>& entries)
{
  QJsonArray files;
  for (const Entry& e : entries) {
    QJsonObject o{{QStringLiteral("target"), e.target}, {QStringLiteral("old"), e.old},
                  {QStringLiteral("existed"), e.existed}};
    if (e.remove) {
      o.insert(QStringLiteral("remove"), true);
    } else {
      o.insert(QStringLiteral("staged"), e.staged);
      o.insert(QStringLiteral("size"), e.size);
      o.insert(QStringLiteral("sha256"), QString::fromLatin1(e.sha256));
    }
    files.append(o);
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("files"), files}}).toJson();
}

// Whether `path` is a hidden file of ours beside `target`: ".<name><tag><pid>". A journal naming
// anything else is damaged, and nothing is renamed after it.
bool Beside(const QString& path, const QString& target, const QString& tag)
{
  const QFileInfo p(path);
  const QFileInfo t(target);
  const QString prefix = u'.' + t.fileName() + tag;
  if (!t.isAbsolute() || p.path() != t.path() || !p.fileName().startsWith(prefix)) return false;
  bool number = false;
  p.fileName().mid(prefix.size()).toLongLong(&number);
  return number;
}

// False when the text is no journal of ours.
bool ParseJournal(const QByteArray& text, QList<Entry>* entries)
{
  QJsonParseError err{};
  const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject()) return false;
  const QJsonValue files = doc.object().value(QStringLiteral("files"));
  if (!files.isArray()) return false;
  for (const QJsonValue& v : files.toArray()) {
    const QJsonObject o = v.toObject();
    Entry e;
    e.remove = o.value(QStringLiteral("remove")).toBool();
    e.target = o.value(QStringLiteral("target")).toString();
    e.old = o.value(QStringLiteral("old")).toString();
    e.existed = o.value(QStringLiteral("existed")).toBool();
    e.staged = o.value(QStringLiteral("staged")).toString();
    e.size = o.value(QStringLiteral("size")).toInteger(-1);
    e.sha256 = o.value(QStringLiteral("sha256")).toString().toLatin1();
    if (!Beside(e.old, e.target, kOldTag) || (!e.remove && (!Beside(e.staged, e.target, FileOps::kTempTag) || e.size < 0)))
      return false;
    entries->append(e);
  }
  return !entries->isEmpty();
}

// The journal of this process's commit: written whole or not at all, and locked while the commit
// runs, so a recovery of another process leaves it alone.
class Journal {
public:
  explicit Journal(const QString& folder)
      : folder_(folder), path_(folder + u'/' + QFile::decodeName(kJournalPrefix) + QString::number(::getpid()))
  {
  }
  ~Journal()
  {
    if (fd_ >= 0) ::close(fd_);
  }
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // False with errno set when it could not be written; nothing of it is left then.
  bool write(const QByteArray& text)
  {
    // ".penmoor-commit-<pid>.penmoor-tmp-<pid>": removed as any temporary file once its process is gone.
    const QByteArray tmp = Name(path_ + FileOps::kTempTag + QString::number(::getpid()));
    const QByteArray dest = Name(path_);
    ::unlink(tmp.constData());
    fd_ = ::open(tmp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
    bool ok = ::flock(fd_, LOCK_EX) == 0 && FileOps::WriteAll(fd_, text, tmp) && FileOps::Datasync(fd_, tmp);
    bool renamed = ok && FileOps::Rename(tmp, dest);
    ok = renamed && FileOps::SyncFolder(folder_);
    if (!ok) {
      const int err = errno;
      ::unlink(renamed ? dest.constData() : tmp.constData());
      ::close(fd_);
      fd_ = -1;
      errno = err;
    }
    return ok;
  }
  // Removed for good: the commit is over.
  void remove()
  {
    ::unlink(Name(path_).constData());
    FileOps::SyncFolder(folder_);
    release();
  }
  // Left on disk for the next start.
  void release()
  {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

private:
  QString folder_;
  QString path_;
  int fd_ = -1;
};

FileCommitResult Failed(TextFault fault, const QString& text, const QString& file)
{
  FileCommitResult res;
  res.ok = false;
  res.fault = fault;
  res.error = text + u'\r' + file;
  return res;
}

// A failed write, as errno says.
FileCommitResult WriteFailed(int err, const QString& file)
{
  const bool full = err == ENOSPC || err == EDQUOT;
  return Failed(full ? TextFault::DiskFull : TextFault::CannotOpen, full ? CodecMsg::DiskFull : CodecMsg::CannotWrite,
                file);
}

// The errnos of a file system that has no hard links: the old file is then renamed aside instead.
bool NoHardLinks(int err) { return err == EPERM || err == EXDEV || err == ENOTSUP || err == ENOSYS || err == EMLINK; }

enum class Outcome { Busy, Finished, Restored, Unresolved };

// One journal of `folder`: left alone while its commit runs, else finished when every new file is
// complete, rolled back otherwise; only looked at unless `act`.
Outcome RecoverJournal(const QString& folder, const QByteArray& name, bool act, QStringList* files)
{
  const QString path = folder + u'/' + QFile::decodeName(name);
  const QByteArray p = Name(path);
  const int fd = ::open(p.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Outcome::Busy;
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat held {}, named {};
  // Locked: its commit is running. Another name now: another recovery took it first.
  if (::flock(fd, (act ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
      ::stat(p.constData(), &named) != 0 || held.st_ino != named.st_ino || held.st_dev != named.st_dev)
    return Outcome::Busy;
  QByteArray text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    text.append(buf, n);
  }
  QList<Entry> entries;
  if (!ParseJournal(text, &entries)) {
    files->append(path);
    return Outcome::Unresolved;
  }
  *files = TargetsOf(entries);
  bool complete = true;
  for (const Entry& e : entries) complete = complete && (e.remove || HoldsNew(e.target, e) || HoldsNew(e.staged, e));
  if (act) {
    if (!(complete ? Finish(entries) : RollBack(entries))) return Outcome::Unresolved;
    // The files first: a journal gone before them would leave kept files nobody names.
    SyncFolders(FoldersOf(entries));
    ::unlink(p.constData());
    FileOps::SyncFolder(folder);
  }
  return complete ? Outcome::Finished : Outcome::Restored;
}

CommitRecovery Recover(const QString& folder, bool act)
{
  CommitRecovery r;
  QList<QByteArray> journals;
  QList<QByteArray> unfinished; // journals killed while they were written
  const QByteArray tempTag = FileOps::kTempTag.toLatin1();
  if (DIR* const d = ::opendir(Name(folder).constData())) {
    while (const dirent* e = ::readdir(d)) {
      const QByteArray n(e->d_name);
      if (!n.startsWith(kJournalPrefix)) continue;
      bool number = false;
      const qsizetype tag = n.indexOf(tempTag);
      const qint64 pid = n.mid(tag < 0 ? kJournalPrefix.size() : tag + tempTag.size()).toLongLong(&number);
      if (number && tag < 0) journals.append(n);
      else if (number && FileOps::ProcessGone(pid)) unfinished.append(n);
    }
    ::closedir(d);
  }
  std::sort(journals.begin(), journals.end());
  for (const QByteArray& name : journals) {
    QStringList files;
    switch (RecoverJournal(folder, name, act, &files)) {
    case Outcome::Busy: break;
    case Outcome::Finished: r.finished += files; break;
    case Outcome::Restored: r.restored += files; break;
    case Outcome::Unresolved: r.unresolved += files; break;
    }
  }
  if (!act) return r;
  // Only these: the staged files of a journal left unresolved may still finish its commit.
  for (const QByteArray& name : unfinished) ::unlink(Name(folder + u'/' + QFile::decodeName(name)).constData());
  QStringList parts;
  if (!r.finished.isEmpty()) parts.append(FileCommitMsg::Finished.arg(r.finished.join(u'\r')));
  if (!r.restored.isEmpty()) parts.append(FileCommitMsg::Restored.arg(r.restored.join(u'\r')));
  if (!r.unresolved.isEmpty()) parts.append(FileCommitMsg::Unresolved.arg(r.unresolved.join(u'\r')));
  r.message = parts.join(QStringLiteral("\r\r"));
  return r;
}

} // namespace

CommitRecovery RecoverCommits(const QString& folder) { return Recover(folder, true); }

CommitRecovery InterruptedCommits(const QString& folder) { return Recover(folder, false); }

FileCommit::FileCommit(QString journalFolder) : journalFolder_(std::move(journalFolder)) {}

void FileCommit::add(const QString& path, QByteArray bytes) { changes_.append(Change{path, std::move(bytes), false}); }

void FileCommit::remove(const QString& path) { changes_.append(Change{path, {}, true}); }

FileCommitResult FileCommit::commit()
{
  // An earlier commit left here is put right first: its kept files may bear this one's names.
  const CommitRecovery earlier = RecoverCommits(journalFolder_);
  if (!earlier.unresolved.isEmpty()) {
    FileCommitResult res;
    res.ok = false;
    res.fault = TextFault::CannotOpen;
    res.error = earlier.message;
    return res;
  }

  // The files as the journal will name them, the last change of each, refused before anything is
  // written when one cannot be replaced.
  const qint64 pid = ::getpid();
  QList<Entry> entries;
  QStringList given;        // each entry's path as the caller named it, for messages
  QList<qsizetype> changeOf; // each entry's change
  QList<mode_t> modes;
  for (qsizetype i = 0; i < changes_.size(); ++i) {
    const Change& c = changes_.at(i);
    Entry e;
    e.remove = c.remove;
    e.target = c.remove ? QFileInfo(c.path).absoluteFilePath() : FileOps::ResolveLinks(c.path);
    struct stat st {};
    const QByteArray t = Name(e.target);
    e.existed = (c.remove ? ::lstat(t.constData(), &st) : ::stat(t.constData(), &st)) == 0;
    if (e.existed && S_ISDIR(st.st_mode)) return Failed(TextFault::CannotOpen, CodecMsg::CannotWrite, c.path);
    if (e.existed && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0)
      return Failed(TextFault::WriteProtected, CodecMsg::WriteProtected, c.path);
    e.old = FileOps::HiddenPathFor(e.target, kOldTag, pid);
    if (!c.remove) {
      e.staged = FileOps::TempPathFor(e.target, pid);
      e.size = c.bytes.size();
      e.sha256 = Sha256(c.bytes);
    }
    for (qsizetype j = 0; j < entries.size(); ++j) {
      if (entries.at(j).target == e.target) {
        entries.remove(j);
        given.remove(j);
        changeOf.remove(j);
        modes.remove(j);
        break;
      }
    }
    if (c.remove && !e.existed) continue;
    entries.append(e);
    given.append(c.path);
    changeOf.append(i);
    modes.append(st.st_mode);
  }
  FileCommitResult res;
  res.recovered = earlier.message;
  if (entries.isEmpty()) return res;
  const QStringList folders = FoldersOf(entries);
  for (const QString& dir : folders) FileOps::RemoveStaleTemps(dir);
  for (const Entry& e : entries) { // this process's own, of an earlier attempt: no journal names them now
    Unlink(e.old);
    if (!e.remove) Unlink(e.staged);
  }

  Journal journal(journalFolder_);
  if (!journal.write(JournalText(entries))) return WriteFailed(errno, journalFolder_);

  // A failure puts back every file the commit changed and removes every file it made.
  auto abandon = [&](FileCommitResult failed) {
    if (RollBack(entries)) {
      SyncFolders(folders);
      journal.remove();
    } else {
      failed.error += u'\r' + FileCommitMsg::RestoredAtNextStart;
      journal.release();
    }
    failed.recovered = earlier.message;
    return failed;
  };
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const Entry& e = entries.at(i);
    if (e.remove) continue;
    const std::optional<unsigned> mode = e.existed ? std::optional<unsigned>(modes.at(i)) : std::nullopt;
    if (!FileOps::WriteSynced(Name(e.staged), changes_.at(changeOf.at(i)).bytes, mode))
      return abandon(WriteFailed(errno, given.at(i)));
  }
  QList<bool> oldByRename(entries.size(), false);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const Entry& e = entries.at(i);
    if (e.remove || !e.existed || FileOps::Link(Name(e.target), Name(e.old))) continue;
    if (!NoHardLinks(errno)) return abandon(WriteFailed(errno, given.at(i)));
    oldByRename[i] = true;
  }
  if (const QString dir = SyncFolders(folders); !dir.isEmpty()) return abandon(WriteFailed(errno, dir));

  for (qsizetype i = 0; i < entries.size(); ++i) {
    const Entry& e = entries.at(i);
    bool ok = true;
    if (e.remove || oldByRename.at(i)) ok = FileOps::Rename(Name(e.target), Name(e.old));
    if (ok && !e.remove) ok = FileOps::Rename(Name(e.staged), Name(e.target));
    if (!ok) return abandon(WriteFailed(errno, given.at(i)));
  }
  SyncFolders(folders); // every file is new from here on: a failure to sync is no reason to go back
  bool tidy = true;
  for (const Entry& e : entries) tidy = Unlink(e.old) && tidy;
  if (tidy) {
    SyncFolders(folders);
    journal.remove();
  } else {
    journal.release(); // the next start removes what is left
  }
  return res;
}
