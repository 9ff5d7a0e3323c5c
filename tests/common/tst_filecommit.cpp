#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>

#include "commitchild.h"
#include "common/codec_messages.h"
#include "common/filecommit.h"
#include "common/filecommit_messages.h"
#include "common/fileops.h"

using FileOps::Op;

namespace {

using Snapshot = QMap<QString, QByteArray>; // relative path → bytes; a folder → "<folder>"

void Put(const QString& path, const QByteArray& b)
{
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(b), b.size());
}

// A folder in memory where there is one: the tests that run hundreds of commits in child processes
// test what a killed process leaves, which syncing to a disk does not change, only slows.
QString MemoryFolder()
{
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  return shm.isDir() && shm.isWritable() ? shm.filePath() + QStringLiteral("/tst_filecommit-XXXXXX") : QString();
}

// A data folder holding the journal and two of the files, and a folder below it with the other two.
// The commit rewrites a and b, makes c and removes d.
struct Books {
  explicit Books(const QString& folderTemplate = {}) : dir(folderTemplate.isEmpty() ? QDir::tempPath() + QStringLiteral("/tst_filecommit-XXXXXX") : folderTemplate)
  {
    QDir(root).mkdir(QStringLiteral("BankBox"));
    Put(a, "a old\r\n");
    Put(b, "b old\r\n");
    Put(d, "d old\r\n");
  }

  QTemporaryDir dir;
  QString root = dir.path();
  QString a = root + QStringLiteral("/a.csv");
  QString b = root + QStringLiteral("/BankBox/b.csv");
  QString c = root + QStringLiteral("/BankBox/c.csv");
  QString d = root + QStringLiteral("/d.csv");
  const QByteArray aNew = QByteArrayLiteral("a new\r\n");
  const QByteArray bNew = QByteArray(256 * 1024, 'b'); // large enough to be killed while written
  const QByteArray cNew = QByteArrayLiteral("c new\r\n");

  void add(FileCommit& fc) const
  {
    fc.add(a, aNew);
    fc.add(b, bNew);
    fc.add(c, cNew);
    fc.remove(d);
  }

  Snapshot snapshot() const
  {
    Snapshot s;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString p = it.next();
      QFile f(p);
      s.insert(QDir(root).relativeFilePath(p),
               it.fileInfo().isDir() ? QByteArray("<folder>") : (f.open(QIODevice::ReadOnly) ? f.readAll() : "?"));
    }
    return s;
  }

  Snapshot newSnapshot(Snapshot s) const
  {
    s.insert(QStringLiteral("a.csv"), aNew);
    s.insert(QStringLiteral("BankBox/b.csv"), bNew);
    s.insert(QStringLiteral("BankBox/c.csv"), cNew);
    s.remove(QStringLiteral("d.csv"));
    return s;
  }

  QStringList targets() const { return {a, b, c, d}; }
};

enum class State { Old, New, Mixed };

State StateOf(const Books& books, const Snapshot& old)
{
  const Snapshot now = books.snapshot();
  if (now == old) return State::Old;
  if (now == books.newSnapshot(old)) return State::New;
  return State::Mixed;
}

QString Describe(const Snapshot& s)
{
  QStringList l;
  for (auto it = s.begin(); it != s.end(); ++it) l.append(it.key() + u'=' + QString::fromLatin1(it.value().left(8)));
  return l.join(QStringLiteral(", "));
}

// The file a failed operation's message names: the target of a staged or kept file, the folder of
// the journal, or the file or folder itself.
QString NamedFile(const QString& path)
{
  static const QRegularExpression hidden(QStringLiteral("^\\.(.+)\\.penmoor-(tmp|old)-\\d+$"));
  const QFileInfo fi(path);
  if (fi.fileName().startsWith(QStringLiteral(".penmoor-commit-"))) return fi.path();
  const QRegularExpressionMatch m = hidden.match(fi.fileName());
  return m.hasMatch() ? fi.path() + u'/' + m.captured(1) : path;
}

// How many operations of `op` (or of every kind) a clean commit of the books makes, `then`
// answering each.
int CountOps(std::optional<Op> op, const FileOps::FaultHook& then = {})
{
  Books books;
  int n = 0;
  FileOps::SetFaultHook([&](Op o, const QByteArray& path) {
    if (!op || o == *op) ++n;
    return then ? then(o, path) : 0;
  });
  FileCommit fc(books.root);
  books.add(fc);
  const bool ok = fc.commit().ok;
  FileOps::SetFaultHook({});
  return ok ? n : -1;
}

int NoHardLinks(Op op, const QByteArray&) { return op == Op::Link ? EPERM : 0; }

} // namespace

class TestFileCommit : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void cleanup() { FileOps::SetFaultHook({}); }
  void commitMakesEveryFileNew_data();
  void commitMakesEveryFileNew();
  void refusedOrFailedBeforeAnyRename_data();
  void refusedOrFailedBeforeAnyRename();
  void eachFailingOperation_data();
  void eachFailingOperation();
  void failedRollBackIsLeftForTheNextStart();
  void stoppedAtEachOperation_data();
  void stoppedAtEachOperation();
  void recoveryFinishesOrRollsBack_data();
  void recoveryFinishesOrRollsBack();
  void recoveryThatFailsKeepsEveryFile();
  void runningCommitIsLeftAlone();
  void unreadableJournalIsLeftAlone_data();
  void unreadableJournalIsLeftAlone();
  void killedAtRandomPoints();
};

void TestFileCommit::commitMakesEveryFileNew_data()
{
  QTest::addColumn<bool>("hardLinks");
  QTest::newRow("old files kept as hard links") << true;
  QTest::newRow("a file system without hard links") << false;
}

// The files change, keep their modes, and nothing else is left in either folder; a file named
// twice holds what it was given last.
void TestFileCommit::commitMakesEveryFileNew()
{
  QFETCH(bool, hardLinks);
  if (!hardLinks) FileOps::SetFaultHook(NoHardLinks);
  Books books;
  QVERIFY(QFile::setPermissions(books.a, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
  const QFileDevice::Permissions mode = QFile::permissions(books.a);
  const Snapshot old = books.snapshot();
  FileCommit fc(books.root);
  fc.add(books.a, "first thought");
  fc.add(books.d, "kept until removed");
  books.add(fc);
  const FileCommitResult r = fc.commit();
  QVERIFY2(r.ok, qPrintable(r.error));
  QCOMPARE(r.recovered, QString());
  QCOMPARE(books.snapshot(), books.newSnapshot(old));
  QCOMPARE(QFile::permissions(books.a), mode);
}

void TestFileCommit::refusedOrFailedBeforeAnyRename_data()
{
  QTest::addColumn<QString>("blocked"); // "a", "d" made read-only; "c" a folder; "x" in a missing folder
  QTest::addColumn<QString>("cause");
  QTest::newRow("write-protected file") << "a" << CodecMsg::WriteProtected;
  QTest::newRow("write-protected file to remove") << "d" << CodecMsg::WriteProtected;
  QTest::newRow("a folder where a file goes") << "c" << CodecMsg::CannotWrite;
  QTest::newRow("a file in a missing folder") << "x" << CodecMsg::CannotWrite;
}

// A file that cannot be replaced fails the commit with its name, and every file stays as it was.
void TestFileCommit::refusedOrFailedBeforeAnyRename()
{
  QFETCH(QString, blocked);
  QFETCH(QString, cause);
  Books books;
  QString named;
  if (blocked == QStringLiteral("c")) {
    QVERIFY(QDir().mkdir(books.c));
    named = books.c;
  } else if (blocked == QStringLiteral("x")) {
    named = books.root + QStringLiteral("/gone/x.csv");
  } else {
    named = blocked == QStringLiteral("a") ? books.a : books.d;
    QVERIFY(QFile::setPermissions(named, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  }
  const Snapshot old = books.snapshot();
  FileCommit fc(books.root);
  books.add(fc);
  if (blocked == QStringLiteral("x")) fc.add(named, "x");
  const FileCommitResult r = fc.commit();
  QVERIFY(!r.ok);
  QCOMPARE(r.error, cause + u'\r' + named);
  QCOMPARE(books.snapshot(), old);
}

void TestFileCommit::eachFailingOperation_data()
{
  QTest::addColumn<int>("op");
  QTest::addColumn<int>("error");
  QTest::addColumn<QString>("cause");
  QTest::addColumn<bool>("mayEndNew"); // the operation comes after the last rename
  QTest::newRow("write, disk full") << int(Op::Write) << ENOSPC << CodecMsg::DiskFull << false;
  QTest::newRow("write, over the quota") << int(Op::Write) << EDQUOT << CodecMsg::DiskFull << false;
  QTest::newRow("write, device error") << int(Op::Write) << EIO << CodecMsg::CannotWrite << false;
  QTest::newRow("fdatasync") << int(Op::Datasync) << EIO << CodecMsg::CannotWrite << false;
  QTest::newRow("rename") << int(Op::Rename) << EIO << CodecMsg::CannotWrite << false;
  QTest::newRow("hard link") << int(Op::Link) << EIO << CodecMsg::CannotWrite << false;
  QTest::newRow("folder sync") << int(Op::FolderSync) << EIO << CodecMsg::CannotWrite << true;
}

// Each operation of its kind fails in turn, as a full disk or a failing device makes it: the files
// are all as they were with a message naming the file (or the journal's folder), or — for a sync
// after the renames — all new. Never a mix, never a file left over.
void TestFileCommit::eachFailingOperation()
{
  QFETCH(int, op);
  QFETCH(int, error);
  QFETCH(QString, cause);
  QFETCH(bool, mayEndNew);
  const int count = CountOps(Op(op));
  QVERIFY(count > 0);
  int failed = 0;
  for (int n = 1; n <= count; ++n) {
    Books books;
    const Snapshot old = books.snapshot();
    int seen = 0;
    QString failedOn;
    FileOps::SetFaultHook([&](Op o, const QByteArray& path) {
      if (o != Op(op) || ++seen != n) return 0;
      failedOn = QFile::decodeName(path);
      return error;
    });
    FileCommit fc(books.root);
    books.add(fc);
    const FileCommitResult r = fc.commit();
    FileOps::SetFaultHook({});
    const QString where = QStringLiteral("operation %1 of %2 on %3").arg(n).arg(count).arg(failedOn);
    if (r.ok) {
      QVERIFY2(mayEndNew, qPrintable(where));
      QVERIFY2(books.snapshot() == books.newSnapshot(old), qPrintable(where + u' ' + Describe(books.snapshot())));
    } else {
      ++failed;
      QVERIFY2(books.snapshot() == old, qPrintable(where + u' ' + Describe(books.snapshot())));
      QCOMPARE(r.error, cause + u'\r' + NamedFile(failedOn));
    }
  }
  QVERIFY(failed > 0);
}

// A rename fails, and so does putting back the file renamed before it: the commit says the files
// go back at the next start, and they do.
void TestFileCommit::failedRollBackIsLeftForTheNextStart()
{
  Books books;
  const Snapshot old = books.snapshot();
  int renames = 0;
  FileOps::SetFaultHook([&](Op o, const QByteArray&) {
    if (o != Op::Rename) return 0;
    ++renames; // the journal, a into place, b into place (fails), a's old file back (fails)
    return renames == 3 || renames == 4 ? EIO : 0;
  });
  FileCommit fc(books.root);
  books.add(fc);
  const FileCommitResult r = fc.commit();
  FileOps::SetFaultHook({});
  QVERIFY(!r.ok);
  QCOMPARE(r.error, CodecMsg::CannotWrite + u'\r' + books.b + u'\r' + FileCommitMsg::RestoredAtNextStart);
  QVERIFY(StateOf(books, old) == State::Mixed);
  const CommitRecovery next = RecoverCommits(books.root);
  QCOMPARE(next.restored, books.targets());
  QCOMPARE(books.snapshot(), old);
}

void TestFileCommit::stoppedAtEachOperation_data()
{
  QTest::addColumn<bool>("hardLinks");
  QTest::newRow("old files kept as hard links") << true;
  QTest::newRow("a file system without hard links") << false;
}

// The process ends before each operation of the commit in turn; the recovery then leaves every
// file old or every file new, nothing else, and says which when it found a journal.
void TestFileCommit::stoppedAtEachOperation()
{
  QFETCH(bool, hardLinks);
  QVERIFY2(ForkSafe(), qPrintable(ThreadNames().join(u' ')));
  const FileOps::FaultHook then = hardLinks ? FileOps::FaultHook() : NoHardLinks;
  const int total = CountOps(std::nullopt, then);
  QVERIFY(total > 10);
  QSet<QString> told;
  for (int stop = 1; stop <= total; ++stop) {
    Books books(MemoryFolder());
    const Snapshot old = books.snapshot();
    FileCommit fc(books.root);
    books.add(fc);
    int count = 0;
    QVERIFY(CommitStoppingWhere(fc, [&](Op, const QByteArray&) { return ++count == stop; }, then));
    const CommitRecovery r = RecoverCommits(books.root);
    const State s = StateOf(books, old);
    const QString where = QStringLiteral("stopped before operation %1 of %2").arg(stop).arg(total);
    QVERIFY2(s != State::Mixed, qPrintable(where + u' ' + Describe(books.snapshot())));
    const QString message =
        (s == State::New ? FileCommitMsg::Finished : FileCommitMsg::Restored).arg(books.targets().join(u'\r'));
    QVERIFY2(r.message.isEmpty() || r.message == message, qPrintable(where + u' ' + r.message));
    told.insert(r.message.isEmpty() ? QStringLiteral("nothing") : s == State::New ? QStringLiteral("finished") : QStringLiteral("restored"));
  }
  // Stops before the journal, before the staged files were complete, and after.
  QCOMPARE(told, (QSet<QString>{QStringLiteral("nothing"), QStringLiteral("finished"), QStringLiteral("restored")}));
}

void TestFileCommit::recoveryFinishesOrRollsBack_data()
{
  QTest::addColumn<int>("stopAtRename"); // the journal's own rename is the first
  QTest::addColumn<QString>("damage");   // a staged file, by its target's name: "b cut", "c gone"
  QTest::addColumn<bool>("endsNew");
  QTest::newRow("staged, nothing renamed") << 2 << QString() << true;
  QTest::newRow("staged, one staged file cut short") << 2 << QStringLiteral("b cut") << false;
  QTest::newRow("two renamed, the third staged file gone") << 4 << QStringLiteral("c gone") << false;
  QTest::newRow("three renamed, the removal left") << 5 << QString() << true;
}

// A journal whose staged files are all complete is carried to its end; one whose staged file is
// incomplete or missing goes back to the old files, also those already renamed into place.
void TestFileCommit::recoveryFinishesOrRollsBack()
{
  QFETCH(int, stopAtRename);
  QFETCH(QString, damage);
  QFETCH(bool, endsNew);
  QVERIFY2(ForkSafe(), qPrintable(ThreadNames().join(u' ')));
  Books books;
  const Snapshot old = books.snapshot();
  FileCommit fc(books.root);
  books.add(fc);
  QVERIFY(CommitStoppingAt(fc, Op::Rename, stopAtRename));
  if (!damage.isEmpty()) {
    const QString target = damage.startsWith(u'b') ? books.b : books.c;
    const QStringList staged = QDir(QFileInfo(target).path())
                                   .entryList({u'.' + QFileInfo(target).fileName() + QStringLiteral(".penmoor-tmp-*")},
                                              QDir::Files | QDir::Hidden);
    QCOMPARE(staged.size(), 1);
    const QString path = QFileInfo(target).path() + u'/' + staged.first();
    if (damage.endsWith(QStringLiteral("cut"))) QVERIFY(QFile::resize(path, 100));
    else QVERIFY(QFile::remove(path));
  }
  const CommitRecovery r = RecoverCommits(books.root);
  QCOMPARE(books.snapshot(), endsNew ? books.newSnapshot(old) : old);
  QCOMPARE(endsNew ? r.finished : r.restored, books.targets());
  QCOMPARE(r.message, (endsNew ? FileCommitMsg::Finished : FileCommitMsg::Restored).arg(books.targets().join(u'\r')));
  // Done once: a second look finds nothing.
  QCOMPARE(RecoverCommits(books.root).message, QString());
}

// A recovery that cannot rename keeps the journal and every file it names, old and new, and the
// next one finishes. Without hard links the old file is aside and the target missing meanwhile.
void TestFileCommit::recoveryThatFailsKeepsEveryFile()
{
  QVERIFY2(ForkSafe(), qPrintable(ThreadNames().join(u' ')));
  Books books;
  const Snapshot old = books.snapshot();
  FileCommit fc(books.root);
  books.add(fc);
  int renames = 0; // the journal, a aside, then a's new file into place
  QVERIFY(CommitStoppingWhere(fc, [&](Op o, const QByteArray&) { return o == Op::Rename && ++renames == 3; },
                              NoHardLinks));
  QVERIFY(!QFileInfo::exists(books.a));
  const Snapshot stopped = books.snapshot();
  FileOps::SetFaultHook([](Op o, const QByteArray&) { return o == Op::Rename ? EIO : 0; });
  const CommitRecovery failed = RecoverCommits(books.root);
  FileOps::SetFaultHook({});
  QCOMPARE(failed.unresolved, books.targets());
  QCOMPARE(failed.message, FileCommitMsg::Unresolved.arg(books.targets().join(u'\r')));
  QCOMPARE(books.snapshot(), stopped);
  QCOMPARE(RecoverCommits(books.root).finished, books.targets());
  QCOMPARE(books.snapshot(), books.newSnapshot(old));
}

// A journal whose process still holds it belongs to a commit still running: neither the start of
// another program nor a check touches it.
void TestFileCommit::runningCommitIsLeftAlone()
{
  QVERIFY2(ForkSafe(), qPrintable(ThreadNames().join(u' ')));
  Books books;
  const Snapshot old = books.snapshot();
  FileCommit fc(books.root);
  books.add(fc);
  int pipeFds[2];
  QCOMPARE(::pipe(pipeFds), 0);
  int renames = 0;
  const pid_t child = StartCommitChild(fc, [&](Op o, const QByteArray&) {
    if (o == Op::Rename && ++renames == 3) { // the journal and a renamed, b not yet
      (void)::write(pipeFds[1], "x", 1);
      ::pause();
    }
    return 0;
  });
  ::close(pipeFds[1]);
  char c = 0;
  QCOMPARE(::read(pipeFds[0], &c, 1), ssize_t(1));
  ::close(pipeFds[0]);
  const Snapshot during = books.snapshot();
  QVERIFY(during != old);
  QCOMPARE(InterruptedCommits(books.root).finished, QStringList());
  const CommitRecovery r = RecoverCommits(books.root);
  QCOMPARE(r.message, QString());
  QCOMPARE(books.snapshot(), during);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  QCOMPARE(InterruptedCommits(books.root).finished, books.targets());
  QCOMPARE(books.snapshot(), during); // looking changes nothing
  QCOMPARE(RecoverCommits(books.root).finished, books.targets());
  QCOMPARE(books.snapshot(), books.newSnapshot(old));
}

void TestFileCommit::unreadableJournalIsLeftAlone_data()
{
  QTest::addColumn<QByteArray>("text"); // ROOT stands for the data folder
  QTest::newRow("cut short") << QByteArray("{\"files\": [");
  QTest::newRow("no files") << QByteArray("{\"files\": []}");
  QTest::newRow("an old file that is not beside its target")
      << QByteArray("{\"files\": [{\"target\": \"ROOT/a.csv\", \"old\": \"ROOT/BankBox/b.csv\", \"existed\": true, "
                    "\"remove\": true}]}");
  QTest::newRow("a staged file of another name")
      << QByteArray("{\"files\": [{\"target\": \"ROOT/a.csv\", \"old\": \"ROOT/.a.csv.penmoor-old-7\", \"existed\": true, "
                    "\"staged\": \"ROOT/d.csv\", \"size\": 7, \"sha256\": \"\"}]}");
}

// A journal that is not one is no reason to change any file: it is named and left as it is.
void TestFileCommit::unreadableJournalIsLeftAlone()
{
  QFETCH(QByteArray, text);
  Books books;
  const QString journal = books.root + QStringLiteral("/.penmoor-commit-999999999");
  Put(journal, text.replace("ROOT", QFile::encodeName(books.root)));
  const Snapshot old = books.snapshot();
  const CommitRecovery r = RecoverCommits(books.root);
  QCOMPARE(r.unresolved, QStringList{journal});
  QCOMPARE(r.message, FileCommitMsg::Unresolved.arg(journal));
  QCOMPARE(books.snapshot(), old);
  // A commit will not start over it.
  FileCommit fc(books.root);
  books.add(fc);
  const FileCommitResult c = fc.commit();
  QVERIFY(!c.ok);
  QCOMPARE(c.error, r.message);
  QCOMPARE(books.snapshot(), old);
}

namespace {

// The step a commit had reached when its child reported an operation last.
QString PhaseOf(char code)
{
  switch (code) {
  case 'b': return QStringLiteral("preparing (before the journal)");
  case 'j': return QStringLiteral("writing the journal");
  case 's': return QStringLiteral("staging the new files");
  case 'l': return QStringLiteral("keeping the old files");
  case 'y': return QStringLiteral("syncing the folders before the renames");
  case 'r': return QStringLiteral("renaming into place");
  case 't': return QStringLiteral("syncing and tidying after the renames");
  default: return QStringLiteral("after the commit");
  }
}

// A child committing the books that reports down a pipe when it begins ('b'), the step of each
// operation before it is done, and its end ('z' and the microseconds from its first operation).
struct ReportingChild {
  pid_t pid = -1;
  int fd = -1;

  explicit ReportingChild(const Books& books)
  {
    FileCommit fc(books.root);
    books.add(fc);
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid = ::fork();
    if (pid != 0) {
      ::close(fds[1]);
      fd = fds[0];
      return;
    }
    int stage = 0; // the journal until its folder is synced, the files, then after the first rename
    QElapsedTimer sinceFirst;
    FileOps::SetFaultHook([&](Op o, const QByteArray&) {
      if (!sinceFirst.isValid()) sinceFirst.start();
      char code = 's';
      if (stage == 0) {
        code = 'j';
        if (o == Op::FolderSync) stage = 1;
      } else if (o == Op::Rename) {
        code = 'r';
        stage = 2;
      } else if (o == Op::FolderSync) {
        code = stage == 2 ? 't' : 'y';
      } else if (o == Op::Link) {
        code = 'l';
      }
      (void)::write(fds[1], &code, 1);
      return 0;
    });
    (void)::write(fds[1], "b", 1);
    fc.commit();
    const QByteArray end = 'z' + QByteArray::number(sinceFirst.nsecsElapsed() / 1000);
    (void)::write(fds[1], end.constData(), static_cast<size_t>(end.size()));
    ::_exit(0);
  }
  ~ReportingChild()
  {
    if (fd >= 0) ::close(fd);
  }

  // The reports up to and including `until`, or all of them when the child is gone.
  QByteArray read(char until = 0) const
  {
    QByteArray got;
    char c = 0;
    while (::read(fd, &c, 1) == 1) {
      got.append(c);
      if (c == until && until != 0) break;
    }
    return got;
  }
};

} // namespace

// A child commits the books and is killed at a random moment of its commit, a few hundred times;
// after the recovery every file is old or every file is new, and nothing else is left.
void TestFileCommit::killedAtRandomPoints()
{
  QVERIFY2(ForkSafe(), qPrintable(ThreadNames().join(u' ')));
  constexpr int kKills = 300;
  QRandomGenerator random(20261211);
  QElapsedTimer clock;
  clock.start();

  // How long a child takes from its first operation to the end of its commit: the kills fall
  // anywhere in that span. What comes before (the fork, the recovery of earlier commits, hashing
  // the new bytes) writes nothing.
  QList<qint64> spans;
  for (int i = 0; i < 5; ++i) {
    Books books(MemoryFolder());
    ReportingChild child(books);
    QVERIFY(child.pid > 0);
    ::waitpid(child.pid, nullptr, 0);
    const QByteArray reports = child.read();
    QVERIFY(reports.contains('z'));
    spans.append(reports.mid(reports.indexOf('z') + 1).toLongLong());
  }
  std::sort(spans.begin(), spans.end());
  const qint64 span = spans.at(spans.size() / 2);

  QMap<QString, int> phases;
  int olds = 0;
  int news = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    Books books(MemoryFolder());
    const Snapshot old = books.snapshot();
    ReportingChild child(books);
    QVERIFY(child.pid > 0);
    child.read('j');
    ::usleep(static_cast<useconds_t>(random.bounded(static_cast<int>(span) + 1)));
    ::kill(child.pid, SIGKILL);
    ::waitpid(child.pid, nullptr, 0);
    const QByteArray reports = "j" + child.read();
    phases[PhaseOf(reports.at(reports.contains('z') ? reports.indexOf('z') : reports.size() - 1))] += 1;
    const CommitRecovery r = RecoverCommits(books.root);
    const State s = StateOf(books, old);
    QVERIFY2(s != State::Mixed, qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(Describe(books.snapshot()))));
    QVERIFY2(r.unresolved.isEmpty(), qPrintable(r.message));
    (s == State::Old ? olds : news) += 1;
  }
  QStringList seen;
  for (auto it = phases.begin(); it != phases.end(); ++it) seen.append(QStringLiteral("%1: %2").arg(it.key()).arg(it.value()));
  qInfo("%d kills in %lld ms (a commit takes %lld us): %d old, %d new; killed while %s", kKills,
        static_cast<long long>(clock.elapsed()), static_cast<long long>(span), olds, news, qPrintable(seen.join(u", ")));
  QVERIFY(olds > 0);
  QVERIFY(news > 0);
}

QTEST_GUILESS_MAIN(TestFileCommit)
#include "tst_filecommit.moc"
