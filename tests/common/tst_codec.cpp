#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <unistd.h>

#include "common/amount.h"
#include "common/codec.h"
#include "common/codec_messages.h"
#include "common/fileops.h"

class TestCodec : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void roundTrip_data();
  void roomForAWholeFileStaysPut();
  void bufferAfterAReadLeavesItsTextAlone_data();
  void bufferAfterAReadLeavesItsTextAlone();
  void roundTrip();
  void decodeForms_data();
  void decodeForms();
  void encodeForms_data();
  void encodeForms();
  void everyEncodedCharacterReadsBack();
  void invalidBytesAreReported();
  void unencodableCharacterWritesNothing();
  void atomicWriteTidiesItsTemporaryFiles();
  void atomicWriteFailsWithoutLeftovers();
  void atomicWriteFailingOperation_data();
  void atomicWriteFailingOperation();
  void amountParse_data();
  void amountParse();
};

void TestCodec::roundTrip_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("ascii") << QByteArray("abc,123") << QStringLiteral("abc,123");
  QTest::newRow("kanji") << QByteArray("\x8c\xbb\x8b\xe0") << QStringLiteral("現金");
  QTest::newRow("half-width kana") << QByteArray("\xcf\xb0\xb8") << QStringLiteral("ﾏｰｸ");
  QTest::newRow("wave dash as Windows maps it") << QByteArray("\x81\x60") << QStringLiteral("～");
  QTest::newRow("full-width minus") << QByteArray("\x81\x7c") << QStringLiteral("－");
  QTest::newRow("NEC circled one") << QByteArray("\x87\x40") << QStringLiteral("①");
}

// Asked-for room is there to fill: growing into it never moves the bytes (a copy of a whole file).
void TestCodec::roomForAWholeFileStaysPut()
{
  for (qsizetype n : {qsizetype(2), qsizetype(100), qsizetype(300'000), qsizetype(900'000), qsizetype(5'000'000)}) {
    QByteArray b = EmptyBytesWithRoom(n);
    QVERIFY(b.isEmpty());
    b.append('x');
    const void* const at = b.constData();
    b.resize(n);
    QCOMPARE(static_cast<const void*>(b.constData()), at);
    b[n - 1] = 'y';
    QCOMPARE(b.front(), 'x');
    QCOMPARE(b.back(), 'y');
  }
}

// The memory of a large file's bytes serves the next large buffer once the file is read; what was
// read from it stays as it was, whatever goes into that buffer.
void TestCodec::bufferAfterAReadLeavesItsTextAlone_data()
{
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<QString>("text");
  QTest::newRow("plain") << QByteArray("1,2024.01.01,abc,\r\n") << QStringLiteral("1,2024.01.01,abc,");
  QTest::newRow("kanji") << QByteArray("1,\x8c\xbb\x8b\xe0,\r\n") << QStringLiteral("1,現金,");
}

void TestCodec::bufferAfterAReadLeavesItsTextAlone()
{
  QFETCH(QByteArray, line);
  QFETCH(QString, text);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("big.csv"));
  const qsizetype lines = (qsizetype(900) << 10) / line.size();
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  for (qsizetype i = 0; i < lines; ++i) f.write(line);
  f.close();
  QString read;
  QList<QStringView> views;
  QVERIFY(ReadTextFile(path, &read, &views).ok);
  QCOMPARE(views.size(), lines);
  for (int round = 0; round < 2; ++round) {
    QByteArray next = EmptyBytesWithRoom(lines * line.size());
    next.fill('x', lines * line.size());
    for (QStringView v : {views.first(), views.at(lines / 2), views.last()}) QCOMPARE(v, text);
  }
}

void TestCodec::roundTrip()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QString decoded;
  QVERIFY(FromCp932(bytes, &decoded));
  QCOMPARE(decoded, text);
  QByteArray encoded;
  QVERIFY(ToCp932(text, &encoded));
  QCOMPARE(encoded, bytes);
}

// Decoding stops at the first byte sequence that is not CP932: the text before it and the
// sequence's offset are what callers report. badOffset -1: the bytes decode whole.
void TestCodec::decodeForms_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("badOffset");
  QTest::newRow("lead byte at the end") << QByteArray("ab\x82") << QStringLiteral("ab") << 2;
  QTest::newRow("lead byte before a line end") << QByteArray("1,\x82\r\n") << QStringLiteral("1,") << 2;
  QTest::newRow("unassigned pair") << QByteArray("a\x85\x40" "b") << QStringLiteral("a") << 1;
  QTest::newRow("second byte out of range") << QByteArray("\x8c\xbb\x81\x7f") << QStringLiteral("現") << 2;
  QTest::newRow("byte that is never a character") << QByteArray("x\x80y") << QStringLiteral("x") << 1;
  QTest::newRow("NEC and IBM forms of one character")
      << QByteArray("\xfa\x54\xee\xf9\x81\xca") << QStringLiteral("￢￢￢") << -1;
  QTest::newRow("user-defined area") << QByteArray("\xf0\x40") << QString(QChar(0xE000)) << -1;
  QTest::newRow("backslash and tilde stay ASCII") << QByteArray("\x5c\x7e\x8c\xbb") << QStringLiteral("\\~現") << -1;
  // Characters beyond ASCII one after another, as words are written.
  QTest::newRow("word between commas") << QByteArray("1,\x8c\xbb\x8b\xe0,2") << QStringLiteral("1,現金,2") << -1;
  QTest::newRow("half-width kana and kanji") << QByteArray("\xb6\xde\xbd\x91\xe3") << QStringLiteral("ｶﾞｽ代") << -1;
  QTest::newRow("lead byte at the end of a word") << QByteArray("\x8c\xbb\x8c\xbb\x82") << QStringLiteral("現現") << 4;
  QTest::newRow("unassigned pair inside a word") << QByteArray("\x8c\xbb\x85\x40\x8c\xbb") << QStringLiteral("現") << 2;
  QTest::newRow("word after a long plain run")
      << QByteArray("abcdefghijklmnopq\x8c\xbb\x8b\xe0r") << QStringLiteral("abcdefghijklmnopq現金r") << -1;
}

void TestCodec::decodeForms()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QFETCH(int, badOffset);
  // Twice: the second time the characters met the first time are already known.
  for (int pass = 0; pass < 2; ++pass) {
    QString decoded;
    qsizetype bad = -1;
    QCOMPARE(FromCp932(bytes, &decoded, &bad), badOffset < 0);
    QCOMPARE(decoded, text);
    if (badOffset >= 0) QCOMPARE(bad, qsizetype(badOffset));
  }
}

// Characters with a form of their own in CP932 only one way, and characters that have none. A
// character whose bytes would read back as another one has no form either: it is refused, never
// mapped. badIndex -1: the text encodes whole.
void TestCodec::encodeForms_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("badIndex");
  QTest::newRow("yen sign would read back as backslash")
      << (QStringLiteral("前") + QChar(0x00A5) + QStringLiteral("前")) << QByteArray() << 1;
  QTest::newRow("overline would read back as tilde") << QString(QChar(0x203E)) << QByteArray() << 0;
  QTest::newRow("parallel to") << QString(QChar(0x2225)) << QByteArray("\x81\x61") << -1;
  QTest::newRow("full-width tilde") << QString(QChar(0xFF5E)) << QByteArray("\x81\x60") << -1;
  QTest::newRow("not sign: the full-width form only")
      << (QString(QChar(0xFFE2)) + QChar(0x00AC)) << QByteArray() << 1;
  QTest::newRow("full-width not sign") << QString(QChar(0xFFE2)) << QByteArray("\x81\xca") << -1;
  QTest::newRow("yen sign after a surrogate pair's refusal")
      << (QStringLiteral("😀") + QChar(0x00A5)) << QByteArray() << 0;
  QTest::newRow("user-defined area") << QString(QChar(0xE000)) << QByteArray("\xf0\x40") << -1;
  QTest::newRow("character beyond 16 bits") << QStringLiteral("前a😀") << QByteArray() << 2;
  QTest::newRow("lone high surrogate") << (QStringLiteral("ab") + QChar(0xD800) + QStringLiteral("前")) << QByteArray()
                                       << 2;
  QTest::newRow("lone low surrogate") << (QStringLiteral("前") + QChar(0xDC00)) << QByteArray() << 1;
  QTest::newRow("byte order mark") << (QStringLiteral("前") + QChar(0xFEFF)) << QByteArray() << 1;
}

void TestCodec::encodeForms()
{
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  QFETCH(int, badIndex);
  for (int pass = 0; pass < 2; ++pass) {
    QByteArray encoded("left over");
    qsizetype bad = -1;
    QCOMPARE(ToCp932(text, &encoded, &bad), badIndex < 0);
    QCOMPARE(encoded, bytes);
    if (badIndex >= 0) QCOMPARE(bad, qsizetype(badIndex));
  }
}

// Every character of the 16-bit range that encodes at all decodes back to itself, so no text
// changes between a save and the next reading; 0xA5 is among those refused.
void TestCodec::everyEncodedCharacterReadsBack()
{
  QString all;
  for (char32_t u = 1; u < 0x10000; ++u) {
    if (u < 0xD800 || u > 0xDFFF) all += QChar(static_cast<char16_t>(u));
  }
  int refused = 0;
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QString one(all.at(i));
    QByteArray bytes;
    if (!ToCp932(one, &bytes)) {
      ++refused;
      continue;
    }
    QString back;
    QVERIFY(FromCp932(bytes, &back));
    QVERIFY2(back == one, qPrintable(QString::number(one.at(0).unicode(), 16)));
  }
  QByteArray bytes;
  QVERIFY(!ToCp932(QString(QChar(0x00A5)), &bytes));
  QVERIFY(refused > 0);
}

void TestCodec::invalidBytesAreReported()
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bad.csv"));
  const QByteArray content("ok line\r\n\x8c\xbb\r\nbroken \x85\x40 here\r\n");
  {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  QStringList lines;
  const TextFileResult r = ReadTextLines(path, &lines);
  QVERIFY(!r.ok);
  QVERIFY(!r.error.isEmpty());
  QCOMPARE(lines, QStringList({QStringLiteral("ok line"), QStringLiteral("現")}));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), content);
}

void TestCodec::unencodableCharacterWritesNothing()
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.txt"));
  QVERIFY(WriteTextLines(path, {QStringLiteral("前")}).ok);
  const TextFileResult r = WriteTextLines(path, {QStringLiteral("a"), QStringLiteral("emoji 😀")});
  QVERIFY(!r.ok);
  QVERIFY(r.error.contains(QStringLiteral("2 行目")));
  QStringList lines;
  QVERIFY(ReadTextLines(path, &lines).ok);
  QCOMPARE(lines, QStringList{QStringLiteral("前")});
}

namespace {

QByteArray Bytes(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put(const QString& path, const QByteArray& b)
{
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(b);
}

QStringList Entries(const QString& dir)
{
  return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// A save writes a hidden temporary file named after the target and the process and renames it;
// temporary files of processes that are gone (a save killed half-way) are removed the next time
// the folder is written, those of running processes and files not ours are left alone.
void TestCodec::atomicWriteTidiesItsTemporaryFiles()
{
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("x.csv"));
  Put(target, "old");
  QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
  const QFileDevice::Permissions mode = QFile::permissions(target); // kept by the new file
  QProcess gone;
  gone.start(QStringLiteral("true"), {});
  QVERIFY(gone.waitForStarted());
  const QString deadPid = QString::number(gone.processId());
  QVERIFY(gone.waitForFinished());
  const QString ownPid = QString::number(::getpid());
  QCOMPARE(AtomicTempPath(target), dir.filePath(QStringLiteral(".x.csv.penmoor-tmp-") + ownPid));
  const QStringList kept{QStringLiteral(".x.csv.penmoor-tmp-1"),           // a running process
                         QStringLiteral(".y.csv.penmoor-tmp-") + ownPid,   // ours, for another file
                         QStringLiteral(".x.csv.penmoor-tmp-abc"),         // not a process number
                         QStringLiteral("x.csv.AbCdEf")};                  // not ours
  for (const QString& n : kept) Put(dir.filePath(n), "keep");
  Put(dir.filePath(QStringLiteral(".x.csv.penmoor-tmp-") + deadPid), "killed save");
  Put(dir.filePath(QStringLiteral(".z.csv.penmoor-tmp-") + deadPid), "killed save");
  // Named like a dead process's file but not one: not hidden, a link, a folder.
  const QString unhidden = QStringLiteral("x.csv.penmoor-tmp-") + deadPid;
  const QString linked = QStringLiteral(".l.csv.penmoor-tmp-") + deadPid;
  const QString folder = QStringLiteral(".f.csv.penmoor-tmp-") + deadPid;
  Put(dir.filePath(unhidden), "keep");
  QVERIFY(QFile::link(QStringLiteral("x.csv.AbCdEf"), dir.filePath(linked)));
  QVERIFY(QDir(dir.path()).mkdir(folder));

  QVERIFY(WriteBytesAtomic(target, "new").ok);
  QCOMPARE(Bytes(target), QByteArray("new"));
  QCOMPARE(QFile::permissions(target), mode);
  QStringList expected = kept + QStringList{QStringLiteral("x.csv"), unhidden, linked};
  expected.sort();
  QCOMPARE(Entries(dir.path()), expected);
  QVERIFY(QFileInfo(dir.filePath(linked)).isSymLink());
  QCOMPARE(Bytes(dir.filePath(QStringLiteral("x.csv.AbCdEf"))), QByteArray("keep"));
  QVERIFY(QFileInfo(dir.filePath(folder)).isDir());

  // Through a symbolic link the file it names is written; the link stays a link.
  const QString link = dir.filePath(QStringLiteral("link.csv"));
  QVERIFY(QFile::link(target, link));
  QVERIFY(WriteBytesAtomic(link, "through").ok);
  QVERIFY(QFileInfo(link).isSymLink());
  QCOMPARE(Bytes(target), QByteArray("through"));
}

// A write that cannot complete leaves the previous file and nothing else.
void TestCodec::atomicWriteFailsWithoutLeftovers()
{
  QTemporaryDir dir;
  const QString blocked = dir.filePath(QStringLiteral("blocked.csv"));
  QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("blocked.csv"))); // a folder in the way of the rename
  QVERIFY(!WriteBytesAtomic(blocked, "x").ok);
  QCOMPARE(Entries(dir.path()), QStringList());
  QVERIFY(!WriteBytesAtomic(dir.filePath(QStringLiteral("gone/x.csv")), "x").ok); // no such folder
  QCOMPARE(Entries(dir.path()), QStringList());
}

void TestCodec::atomicWriteFailingOperation_data()
{
  QTest::addColumn<int>("op");
  QTest::addColumn<int>("error");
  QTest::addColumn<QString>("cause"); // empty: the file is new all the same
  using FileOps::Op;
  QTest::newRow("write, disk full") << int(Op::Write) << ENOSPC << CodecMsg::DiskFull;
  QTest::newRow("write, device error") << int(Op::Write) << EIO << CodecMsg::CannotWrite;
  QTest::newRow("fdatasync") << int(Op::Datasync) << EIO << CodecMsg::CannotWrite;
  QTest::newRow("rename") << int(Op::Rename) << EIO << CodecMsg::CannotWrite;
  QTest::newRow("folder sync after the rename") << int(Op::FolderSync) << EIO << QString();
}

// An operation of the file layer fails as a full disk or a failing device makes it: the previous
// file is left as it was, with no temporary file beside it, and the message names the cause.
void TestCodec::atomicWriteFailingOperation()
{
  QFETCH(int, op);
  QFETCH(int, error);
  QFETCH(QString, cause);
  QTemporaryDir dir;
  const QString target = dir.filePath(QStringLiteral("x.csv"));
  Put(target, "old");
  FileOps::SetFaultHook([&](FileOps::Op o, const QByteArray&) { return o == FileOps::Op(op) ? error : 0; });
  const TextFileResult r = WriteBytesAtomic(target, QByteArray(64 * 1024, 'n'));
  FileOps::SetFaultHook({});
  QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("x.csv")});
  if (cause.isEmpty()) {
    QVERIFY(r.ok);
    QCOMPARE(Bytes(target), QByteArray(64 * 1024, 'n'));
    return;
  }
  QVERIFY(!r.ok);
  QCOMPARE(r.error, cause + u'\r' + target);
  QCOMPARE(r.fault, error == ENOSPC ? TextFault::DiskFull : TextFault::CannotOpen);
  QCOMPARE(Bytes(target), QByteArray("old"));
}

void TestCodec::amountParse_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("raw");
  QTest::addColumn<bool>("isNumber");
  QTest::newRow("plain") << QStringLiteral("1234") << qint64(12340000) << true;
  QTest::newRow("grouped negative") << QStringLiteral(" -1,234,567") << qint64(-12345670000) << true;
  QTest::newRow("decimals") << QStringLiteral("12.5") << qint64(125000) << true;
  QTest::newRow("fifth decimal rounds up") << QStringLiteral("0.00005") << qint64(1) << true;
  QTest::newRow("fifth decimal rounds down") << QStringLiteral("0.00004") << qint64(0) << true;
  QTest::newRow("negative rounds away") << QStringLiteral("-0.00005") << qint64(-1) << true;
  QTest::newRow("letters") << QStringLiteral("abc") << qint64(0) << false;
  QTest::newRow("empty") << QString() << qint64(0) << false;
  // A figure is written in decimals: an exponent form is text, as in a file it is a read error.
  QTest::newRow("exponent") << QStringLiteral("1.5E3") << qint64(0) << false;
  QTest::newRow("small exponent") << QStringLiteral("1e-2") << qint64(0) << false;
  QTest::newRow("too large") << QStringLiteral("99999999999999999") << qint64(0) << false;
}

void TestCodec::amountParse()
{
  QFETCH(QString, text);
  QFETCH(qint64, raw);
  QFETCH(bool, isNumber);
  bool ok = false;
  const Amount a = Amount::parse(text, &ok);
  QCOMPARE(a.raw(), raw);
  QCOMPARE(ok, isNumber);
}

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
