/*
 * Tests how ReadKouzaFile and WriteKouzaFile read and write the bank-account file gKouza.txt in
 * the data folder, with a ScriptedHost collecting each message shown. init gives each test
 * function a fresh App on the same temporary folder at version 246, and removes the file and its
 * .bad copy first. Test files are 50 records of nine lines, or eight for versions below 190,
 * encoded as CP932 with CRLF line ends. Tests check the table in App::kouza, the messages shown
 * and the bytes left on disk.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "settings/bankaccounts.h"
#include "settings/bankaccounts_messages.h"
#include "app/app.h"
#include "filebytes.h"
#include "scripted_host.h"

namespace {

// A record in the file layout; `version` below 190 leaves out line 9.
QStringList Record(int slot, int version)
{
  // Every value but the account kind and state depends on the slot or version. For slot 7 this
  // gives the code c7, the name 口座7, the balance 7000 and the last line d7, which versionGate
  // reads back.
  QStringList l{QStringLiteral("c%1").arg(slot), QStringLiteral("口座%1").arg(slot), QStringLiteral("131"),
                QStringLiteral("普通預金"), QString::number(1000 * slot), QStringLiteral("確定"), QString::number(version),
                QStringLiteral("d%1").arg(slot)};
  // The flag line ends in the slot's last digit, making 29 characters. Slot 7 gives
  // 0100000000000000000000000000 followed by 7, the value the version-190 row of versionGate
  // expects.
  if (version >= 190) l << QStringLiteral("0100000000000000000000000000%1").arg(slot % 10);
  return l;
}

} // namespace

class TestBankAccounts : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void missingFileMakesSamples();
  void versionGate_data();
  void versionGate();
  void roundTripWritesCurrentVersion();
  void badFile_data();
  void badFile();
  void fileEndingEarly_data();
  void fileEndingEarly();
  void unencodableNameWritesNothing();
  void defaultFileCannotBeWritten();

private:
  // One folder serves all test functions of the object, so init deletes the files in it rather
  // than making a new folder.
  QTemporaryDir dir_;
  ScriptedHost host_;
  // init rebuilds it, so no table read by an earlier test function carries over.
  std::unique_ptr<App> app_;
  QString path() const { return dir_.filePath(QStringLiteral("gKouza.txt")); }
};

void TestBankAccounts::init()
{
  // With both the file and the .bad copy gone, each test starts from a folder that has no account
  // file.
  QFile::remove(path());
  QFile::remove(path() + QStringLiteral(".bad"));
  // host_ outlives each test, so the messages from the previous one are cleared here.
  host_.shown.clear();
  app_ = std::make_unique<App>(host_);
  app_->dataFolder = dir_.path();
  app_->com.gVersion = 246;
}

void TestBankAccounts::missingFileMakesSamples()
{
  app_->com.gVersion = 193;
  QVERIFY(ReadKouzaFile(*app_));
  // A missing file is not an error: the samples are written without a message.
  QCOMPARE(host_.shown.size(), 0);
  QStringList lines;
  QVERIFY(ReadTextLines(path(), &lines).ok);
  QCOMPARE(lines.size(), 50 * 9);
  QCOMPARE(lines.mid(0, 9), (QStringList{QStringLiteral("01"), QStringLiteral("ＡＢＣ銀行普通"), QStringLiteral("131"),
                                         QStringLiteral("普通預金"), QStringLiteral("311800"), QStringLiteral("確定"),
                                         QStringLiteral("193"), QStringLiteral("testString"),
                                         QStringLiteral("10000000000000000000000000000")}));
  QCOMPARE(lines.at(9 + 3), QStringLiteral("当座預金"));
  QVERIFY(lines.at(18 + 1).endsWith(QStringLiteral("信用金庫定期")));
  QCOMPARE(lines.at(18 + 4), QStringLiteral("1590394"));
  // From slot 3 on, the samples are empty except for the version and the flag line.
  QCOMPARE(lines.mid(27, 9), (QStringList{QString(), QString(), QString(), QString(), QString(), QString(),
                                          QStringLiteral("193"), QString(), QStringLiteral("10000000000000000000000000000")}));
  // The table holds what was written, so the account box is not empty on the very first start.
  QCOMPARE(app_->kouza[0].yKouzaName, QStringLiteral("ＡＢＣ銀行普通"));
  // A second App reading the written file must build an equal table, so the samples read back as
  // written.
  App again(host_);
  again.dataFolder = dir_.path();
  QVERIFY(ReadKouzaFile(again));
  QVERIFY(again.kouza == app_->kouza);
}

// Below 190 the file has no flag line and the reader makes one. Its first digit follows
// kUseWareki: '1' gives 1 followed by 28 zeros, and '0' gives all zeros. At 190 the line is taken
// as read.
void TestBankAccounts::versionGate_data()
{
  QTest::addColumn<int>("version");
  QTest::addColumn<QChar>("useWareki");
  QTest::addColumn<QString>("flags");
  QTest::newRow("190 has line 9") << 190 << QChar(u'1') << QStringLiteral("01000000000000000000000000007");
  QTest::newRow("180 lacks it, era years") << 180 << QChar(u'1') << QStringLiteral("10000000000000000000000000000");
  QTest::newRow("180 lacks it, Western years") << 180 << QChar(u'0') << QStringLiteral("00000000000000000000000000000");
}

void TestBankAccounts::versionGate()
{
  QFETCH(int, version);
  QFETCH(QChar, useWareki);
  QFETCH(QString, flags);
  QStringList lines;
  // All 50 records get the same version, so the gate applies to the whole file.
  for (int i = 0; i < 50; ++i) lines << Record(i, version);
  QVERIFY(WriteTextLines(path(), lines).ok);
  Com::setFlagAt(app_->com.ComList, Com::kUseWareki, useWareki);
  QVERIFY(ReadKouzaFile(*app_));
  QCOMPARE(host_.shown.size(), 0);
  const KouzaRec& k = app_->kouza[7];
  QCOMPARE(k.yKouzaName, QStringLiteral("口座7"));
  QCOMPARE(k.yKouzaZan, QStringLiteral("7000"));
  QCOMPARE(k.yVersion, version);
  QCOMPARE(k.dmystr, QStringLiteral("d7"));
  QCOMPARE(k.yKouzaList, flags);
  // The flag line has 29 characters whether it was read or made.
  QCOMPARE(k.yKouzaList.size(), 29);
  QCOMPARE(app_->kouza[49].yKouzaName, QStringLiteral("口座49"));
}

void TestBankAccounts::roundTripWritesCurrentVersion()
{
  QStringList lines;
  for (int i = 0; i < 50; ++i) lines << Record(i, 246);
  QVERIFY(WriteTextLines(path(), lines).ok);
  // These bytes are what WriteTextLines produced; writing after a read must give them again.
  const QByteArray before = ReadFileBytes(path());
  QVERIFY(ReadKouzaFile(*app_));
  QVERIFY(WriteKouzaFile(*app_));
  QCOMPARE(ReadFileBytes(path()), before);
  // Line 7 comes from the settings, not from the record.
  app_->com.gVersion = 250;
  QVERIFY(WriteKouzaFile(*app_));
  QStringList after;
  QVERIFY(ReadTextLines(path(), &after).ok);
  QCOMPARE(after.at(6), QStringLiteral("250"));
  // Only the written line follows gVersion; the record in memory keeps the version it was read
  // with.
  QCOMPARE(app_->kouza[0].yVersion, 246);
}

// A whole 50-account file of the current version, and the line that starts slot 6.
static QByteArray FullFileBytes()
{
  QStringList good;
  for (int i = 0; i < 50; ++i) good << Record(i, 246);
  QByteArray b;
  // Records joined with CRLF plus a final CRLF, then encoded to CP932.
  ToCp932(good.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &b);
  return b;
}

static QByteArray Slot5Marker()
{
  // The CP932 bytes of slot 5's name line with its CRLF; the data functions search for it to reach
  // that record.
  QByteArray b;
  ToCp932(QStringLiteral("口座5\r\n"), &b);
  return b;
}

void TestBankAccounts::badFile_data()
{
  const QByteArray goodBytes = FullFileBytes();
  const QByteArray marker = Slot5Marker();

  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("detail");
  QTest::addColumn<int>("slotsRead");
  QByteArray letters = goodBytes;
  // The offset skips the name line, then 131 plus CRLF (5 bytes), 普通預金 plus CRLF (10), 5000 plus
  // CRLF (6) and 確定 plus CRLF (6). It lands on the first byte of slot 5's version line, whose 246
  // becomes abc.
  letters.replace(letters.indexOf(marker) + marker.size() + QByteArray("131\r\n").size() + 10 + 6 + 6, 3, "abc");
  // Slots 0 to 4 are intact, so five slots are read before the fault.
  QTest::newRow("letters in the version line") << letters << QStringLiteral("数値ではありません") << 5;
  QByteArray bad = goodBytes;
  // The first two bytes of slot 5's name are overwritten, so that line can no longer be decoded.
  bad.replace(bad.indexOf(marker), 2, "\xff\xff");
  QTest::newRow("invalid CP932 in slot 6") << bad << QStringLiteral("読めない文字") << 5;
}

void TestBankAccounts::badFile()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, detail);
  QFETCH(int, slotsRead);
  QVERIFY(WriteFileBytes(path(), bytes));
  QVERIFY(!ReadKouzaFile(*app_));
  QCOMPARE(host_.shown.size(), 1);
  // The message starts with the open-error text and a carriage return, and the detail follows it.
  QVERIFY2(host_.shown.at(0).text.startsWith(BankAccountsMsg::KouzaOpenError + u'\r'), qPrintable(host_.shown.at(0).text));
  QVERIFY2(host_.shown.at(0).text.contains(detail), qPrintable(host_.shown.at(0).text));
  QCOMPARE(ReadFileBytes(path()), bytes);
  // A failed read leaves the file as it was and keeps a byte copy of it as gKouza.txt.bad.
  QCOMPARE(ReadFileBytes(path() + QStringLiteral(".bad")), bytes);
  QCOMPARE(app_->kouza[static_cast<size_t>(slotsRead - 1)].yKouzaName, QStringLiteral("口座%1").arg(slotsRead - 1));
  // With five slots read, slot 4 holds 口座4 and slot 6, after the faulty slot 5, stays empty.
  QCOMPARE(app_->kouza[static_cast<size_t>(slotsRead + 1)].yKouzaName, QString());
}

void TestBankAccounts::fileEndingEarly_data()
{
  const QByteArray goodBytes = FullFileBytes();
  const QByteArray marker = Slot5Marker();

  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("slotsRead");
  // The file stops right before slot 5's name line, so only its code line is left of that slot.
  QTest::newRow("ends in slot 6") << goodBytes.left(goodBytes.indexOf(marker)) << 5;
  // Slot 49's flag line is 29 characters plus CRLF, 31 bytes, so only that line is cut off.
  QTest::newRow("ends before the last flags") << goodBytes.left(goodBytes.size() - 31) << 49;
  // An existing empty file reads without error and is not replaced with samples: its bytes stay
  // empty.
  QTest::newRow("empty file") << QByteArray() << 0;
}

void TestBankAccounts::fileEndingEarly()
{
  QFETCH(QByteArray, bytes);
  QFETCH(int, slotsRead);
  QVERIFY(WriteFileBytes(path(), bytes));
  // The preset name shows which slots a short file clears and which it only keeps.
  for (KouzaRec& k : app_->kouza) k.yKouzaName = QStringLiteral("前の内容");
  QVERIFY(ReadKouzaFile(*app_));
  QCOMPARE(host_.texts(), QStringList());
  QVERIFY(!QFile::exists(path() + QStringLiteral(".bad")));
  QCOMPARE(ReadFileBytes(path()), bytes);
  // Slot 49 is left out here and checked below, because the 49-slot case has it partly read.
  for (int i = 0; i < std::min(slotsRead, 49); ++i) QCOMPARE(app_->kouza[static_cast<size_t>(i)].yKouzaName, QStringLiteral("口座%1").arg(i));
  const KouzaRec& last = app_->kouza[49];
  if (slotsRead == 49) {
    QCOMPARE(last.yKouzaName, QStringLiteral("口座49"));
    QCOMPARE(last.yKouzaList, QString()); // the missing last line is an empty text
  } else {
    QCOMPARE(last.yKouzaName, QString());
    // A missing version reads as 0: such a record has no flag line, its flags are made.
    QCOMPARE(last.yVersion, 0);
    QCOMPARE(last.yKouzaList.size(), 29);
  }
}

void TestBankAccounts::unencodableNameWritesNothing()
{
  // With no file, this read writes the samples, which gives a file to compare against.
  QVERIFY(ReadKouzaFile(*app_));
  const QByteArray before = ReadFileBytes(path());
  // The name has a character that CP932 cannot encode.
  app_->kouza[3].yKouzaName = QStringLiteral("銀行\u2603");
  QVERIFY(!WriteKouzaFile(*app_));
  QVERIFY(host_.shown.at(0).text.startsWith(BankAccountsMsg::KouzaWriteError + u'\r'));
  // A failed write leaves the file byte for byte as it was.
  QCOMPARE(ReadFileBytes(path()), before);
}

void TestBankAccounts::defaultFileCannotBeWritten()
{
  const QString blocker = dir_.filePath(QStringLiteral("blocker"));
  QVERIFY(WriteFileBytes(blocker, "x"));
  // The data folder is a plain file, so writing the sample file into it fails and the read returns
  // false with only the write error.
  app_->dataFolder = blocker;
  QVERIFY(!ReadKouzaFile(*app_));
  QCOMPARE(host_.texts(), QStringList{BankAccountsMsg::KouzaWriteError});
}

QTEST_GUILESS_MAIN(TestBankAccounts)
#include "tst_bankaccounts.moc"
