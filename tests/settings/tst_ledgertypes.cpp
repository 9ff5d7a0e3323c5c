/*
 * Tests loading and saving the table of 50 ledger types and the deposit-book title file. A
 * ScriptedHost collects every message the code shows. Each test starts from init, which empties
 * the shared temporary folder and builds a fresh App at version 246. A test then writes a file in
 * some layout and sets com.gVersion to the version that layout belongs to. It reads the file and
 * checks the records, the host's messages and the bytes left on disk. OldRecord builds records
 * whose text lines name their own field and slot, so a line read into the wrong place shows up as
 * a wrong name.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "app/app.h"
#include "filebytes.h"
#include "scripted_host.h"
#include "settings/ledgertypes.h"
#include "settings/ledgertypes_messages.h"

namespace {

// Returns the file's lines for counting and indexing; the read's own status is not checked here.
QStringList Lines(const QString& path)
{
  QStringList l;
  ReadTextLines(path, &l);
  return l;
}

// One ledger-type record in the layout of `version`, every text line telling its own field.
QStringList OldRecord(int slot, int version)
{
  // Each record starts with four integer lines, all "0", followed by the text lines in the order
  // of names.
  QStringList l{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
  const char* names[] = {"nCode", "Title", "DepoCode", "DepoKind", "KouzaZan", "Check", "No", "ymd",
                         "kcode", "kamoku", "hcode", "bcode", "tcode", "tekiyou", "teika", "sryou",
                         "inkin", "outkin", "zan", "kmd", "tkd", "hojyo", "dmy"};
  for (const char* n : names) {
    const QString name = QString::fromLatin1(n);
    // Line counts by version: 4 + 23 = 27 from 140 on, and 25 below 140 without teika and sryou.
    // At 117 or lower hcode and bcode are dropped as well, leaving 23.
    if (version <= 117 && (name == QStringLiteral("hcode") || name == QStringLiteral("bcode"))) continue;
    if (version < 140 && (name == QStringLiteral("teika") || name == QStringLiteral("sryou"))) continue;
    // The slot number is appended to the name, so slot 7 gives "Title7" and "zan7".
    l << name + QString::number(slot);
  }
  return l;
}

} // namespace

class TestLedgerTypes : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void missingNoteFileMakesDefaults();
  void noteLayoutByVersion_data();
  void noteLayoutByVersion();
  void currentFileRoundTripsUnchanged();
  void badNoteFile_data();
  void badNoteFile();
  void noteFileEndingEarly_data();
  void noteFileEndingEarly();
  void longTextLineIsKept();
  void unencodableTitleWritesNothing();
  void bankItemByVersion_data();
  void bankItemByVersion();
  void badBankItemFile_data();
  void badBankItemFile();
  void bankItemFileEndingEarly_data();
  void bankItemFileEndingEarly();
  void readOnlyFolderUpgradesInMemory_data();
  void readOnlyFolderUpgradesInMemory();
  void unwritableFolder_data();
  void unwritableFolder();
  void findNoteIndex_data();
  void findNoteIndex();

private:
  // One temporary folder serves every test function of this object, so files written by one test
  // stay for the next unless init removes them.
  QTemporaryDir dir_;
  ScriptedHost host_;
  std::unique_ptr<App> app_;
  QString notePath() const { return dir_.filePath(QStringLiteral("NoteCom.ini")); }
  QString bankPath() const { return dir_.filePath(QStringLiteral("BankItem.ini")); }
};

void TestLedgerTypes::init()
{
  // Removes both files and the ".bad" copies a failed read leaves behind. A leftover file would
  // turn a missing-file test into a read of old data.
  QFile::remove(notePath());
  QFile::remove(bankPath());
  QFile::remove(notePath() + QStringLiteral(".bad"));
  QFile::remove(bankPath() + QStringLiteral(".bad"));
  host_.shown.clear();
  // A fresh App is built each time so that notes, brec and settings changed by the last test do
  // not carry over. Version 246 selects the full layout unless a test sets another.
  app_ = std::make_unique<App>(host_);
  app_->dataFolder = dir_.path();
  app_->com.gVersion = 246;
}

void TestLedgerTypes::missingNoteFileMakesDefaults()
{
  // With no file, the read succeeds without a message and writes a default table of 50 records of
  // 27 lines each.
  QVERIFY(ReadNoteFile(*app_));
  QCOMPARE(host_.shown.size(), 0);
  const QStringList lines = Lines(notePath());
  QCOMPARE(lines.size(), 50 * 27);
  // Index 4 is the first text line of the first record, after its four integer lines.
  QCOMPARE(lines.at(4), QStringLiteral("01"));
  QCOMPARE(lines.at(5), QStringLiteral("現金出納帳"));
  // Record 2's amount headings, record 4 a free slot with default headings and lists.
  QCOMPARE(lines.at(27 + 4 + 16), QStringLiteral("収 入"));
  // 3 * 27 = 81 is the first line of the fourth record; its text lines begin at 85.
  const int r4 = 3 * 27;
  QCOMPARE(lines.at(r4), QStringLiteral("1"));
  QCOMPARE(lines.at(r4 + 4), QString());
  QCOMPARE(lines.at(r4 + 5), QString());
  QCOMPARE(lines.at(r4 + 6), QStringLiteral("111"));
  QCOMPARE(lines.at(r4 + 7), QStringLiteral("現金"));
  QCOMPARE(lines.at(r4 + 4 + 13), QStringLiteral("摘  要"));
  // The list file paths are built from the data folder, so they follow wherever dataFolder points.
  QCOMPARE(lines.at(r4 + 4 + 19), dir_.path() + QStringLiteral("/DuzeDive/Kamoku3.kmd"));
  QCOMPARE(lines.at(r4 + 4 + 20), dir_.path() + QStringLiteral("/DuzeDive/Tekiyou.tkd"));
  QCOMPARE(app_->notes[3].tekiyouTxt, QStringLiteral("摘  要"));

  // A second App reading the written defaults must get an equal table, so the defaults survive a
  // write and a read.
  App again(host_);
  again.dataFolder = dir_.path();
  again.com.gVersion = 246;
  QVERIFY(ReadNoteFile(again));
  QVERIFY(again.notes == app_->notes);
}

void TestLedgerTypes::noteLayoutByVersion_data()
{
  // The rows sit on each side of both layout changes: 140 and 139 for price and quantity, 118 and
  // 117 for memo and department.
  QTest::addColumn<int>("version");
  QTest::addColumn<int>("linesPerRecord");
  QTest::addColumn<bool>("upgraded");
  QTest::newRow("current 246") << 246 << 27 << false;
  QTest::newRow("140 has every line") << 140 << 27 << false;
  QTest::newRow("139 lacks price and quantity") << 139 << 25 << true;
  QTest::newRow("130") << 130 << 25 << true;
  QTest::newRow("118 has memo and department") << 118 << 25 << true;
  QTest::newRow("117 lacks memo and department too") << 117 << 23 << true;
  QTest::newRow("100") << 100 << 23 << true;
}

void TestLedgerTypes::noteLayoutByVersion()
{
  QFETCH(int, version);
  QFETCH(int, linesPerRecord);
  QFETCH(bool, upgraded);
  QStringList lines;
  for (int i = 0; i < 50; ++i) lines << OldRecord(i, version);
  // Checks that the built file really has the version's line count before the read depends on it.
  QCOMPARE(lines.size(), 50 * linesPerRecord);
  QVERIFY(WriteTextLines(notePath(), lines).ok);
  // The reader takes the layout from com.gVersion, so the settings version must match the file.
  app_->com.gVersion = version;
  QVERIFY(ReadNoteFile(*app_));
  QCOMPARE(host_.shown.size(), 0);
  const NoteRec& n = app_->notes[7];
  QCOMPARE(n.TitleName, QStringLiteral("Title7"));
  QCOMPARE(n.tcodeTxt, QStringLiteral("tcode7"));
  QCOMPARE(n.zanTxt, QStringLiteral("zan7"));
  QCOMPARE(n.ndmystr, QStringLiteral("dmy7"));
  // Fields missing from an older layout come back as default headings instead of shifting the
  // later lines.
  QCOMPARE(n.hcodeTxt, version > 117 ? QStringLiteral("hcode7") : QStringLiteral("メモ"));
  QCOMPARE(n.teikaTxt, version >= 140 ? QStringLiteral("teika7") : QStringLiteral("価格"));
  QCOMPARE(n.sryouTxt, version >= 140 ? QStringLiteral("sryou7") : QStringLiteral("数量"));
  // An older file is rewritten in the 27-line layout; a current one keeps its line count.
  QCOMPARE(Lines(notePath()).size(), 50 * (upgraded ? 27 : linesPerRecord));
  // An upgrade also brings the deposit-book titles to the full layout.
  QCOMPARE(QFile::exists(bankPath()), upgraded);
  // The rewritten file, read as version 246, must give the same records that the upgrade produced
  // in memory.
  if (upgraded) {
    App again(host_);
    again.dataFolder = dir_.path();
    again.com.gVersion = 246;
    QVERIFY(ReadNoteFile(again));
    QVERIFY(again.notes == app_->notes);
  }
}

void TestLedgerTypes::currentFileRoundTripsUnchanged()
{
  QStringList lines;
  for (int i = 0; i < 50; ++i) lines << OldRecord(i, 246);
  // Index 27 is the first integer line of the second record, which is read into useNameFlg.
  lines[27] = QStringLiteral("-5"); // a negative integer line
  QVERIFY(WriteTextLines(notePath(), lines).ok);
  const QByteArray before = ReadFileBytes(notePath());
  QVERIFY(ReadNoteFile(*app_));
  QCOMPARE(app_->notes[1].useNameFlg, -5);
  // Reading a current file does not rewrite it. Writing the same records back gives identical
  // bytes, line endings included.
  QCOMPARE(ReadFileBytes(notePath()), before);
  QVERIFY(WriteNoteFile(*app_));
  QCOMPARE(ReadFileBytes(notePath()), before);
}

void TestLedgerTypes::badNoteFile_data()
{
  QStringList good;
  for (int i = 0; i < 50; ++i) good << OldRecord(i, 246);
  QByteArray goodBytes;
  // Latin-1 is enough because every line from OldRecord is ASCII; CRLF ends each line.
  for (const QString& l : good) goodBytes += l.toLatin1() + "\r\n";

  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("detail");
  QTest::addColumn<QString>("lastTitleRead"); // title of slot 2 after the failed read

  // The first integer line of record 3 (line 55).
  const qsizetype r3 = goodBytes.indexOf("zan1\r\nkmd1\r\ntkd1\r\nhojyo1\r\ndmy1\r\n") + 32;
  QCOMPARE(goodBytes.mid(r3, 3), QByteArray("0\r\n"));
  QByteArray letters = goodBytes;
  letters.replace(r3, 1, "x");
  QTest::newRow("letters in an integer line") << letters << QStringLiteral("55 行目が数値ではありません") << QString();
  QByteArray blank = goodBytes;
  // Deleting the digit leaves an empty line. Only the generic part of the message is required
  // here, so the reported line number is not pinned.
  blank.replace(r3, 1, "");
  QTest::newRow("blank integer line shifts into text") << blank << QStringLiteral("数値ではありません") << QString();
  QByteArray huge = goodBytes;
  // A line of 1,048,576 digits is refused with the same line-55 message as letters are.
  huge.replace(r3, 1, QByteArray(1 << 20, '7'));
  QTest::newRow("1 MB integer") << huge << QStringLiteral("55 行目が数値ではありません") << QString();
  QByteArray badBytes = goodBytes;
  // Title2's six bytes are swapped for a byte sequence that the row name marks as invalid CP932.
  badBytes.replace(badBytes.indexOf("Title2"), 6, "\x85\x40xx");
  QTest::newRow("invalid CP932 in record 3") << badBytes << QStringLiteral("読めない文字") << QString();
}

void TestLedgerTypes::badNoteFile()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, detail);
  QFETCH(QString, lastTitleRead);
  QVERIFY(WriteFileBytes(notePath(), bytes));
  QVERIFY(!ReadNoteFile(*app_));
  QCOMPARE(host_.shown.size(), 1);
  const QString text = host_.shown.at(0).text;
  // The message starts with the fixed open-error text and a carriage return; the detail follows.
  QVERIFY2(text.startsWith(LedgerTypesMsg::NoteOpenError + u'\r'), qPrintable(text));
  QVERIFY2(text.contains(detail), qPrintable(text));
  // A failed read leaves the file as it was and keeps a byte-for-byte copy beside it with ".bad"
  // added to the name.
  QCOMPARE(ReadFileBytes(notePath()), bytes);
  QCOMPARE(ReadFileBytes(notePath() + QStringLiteral(".bad")), bytes);
  // What was read before the fault is kept; slot 0 was always whole.
  if (!bytes.isEmpty()) QCOMPARE(app_->notes[0].TitleName, QStringLiteral("Title0"));
  // A null lastTitleRead, as in every row here, skips this check.
  if (!lastTitleRead.isNull()) QCOMPARE(app_->notes[2].TitleName, lastTitleRead);
}

void TestLedgerTypes::longTextLineIsKept()
{
  QStringList lines;
  for (int i = 0; i < 50; ++i) lines << OldRecord(i, 246);
  const QString big(1 << 20, u'漢');
  // 27 + 4 + 1 is the title line of the second record, here 1,048,576 characters long.
  lines[27 + 4 + 1] = big;
  QVERIFY(WriteTextLines(notePath(), lines).ok);
  QVERIFY(ReadNoteFile(*app_));
  QCOMPARE(app_->notes[1].TitleName, big);
  // The next record still reads its own title, so the long line was taken as one line, neither cut
  // nor split.
  QCOMPARE(app_->notes[2].TitleName, QStringLiteral("Title2"));
}

void TestLedgerTypes::unencodableTitleWritesNothing()
{
  QVERIFY(ReadNoteFile(*app_));
  const QByteArray before = ReadFileBytes(notePath());
  // The emoji has no CP932 form, so encoding this title fails.
  app_->notes[4].TitleName = QStringLiteral("会計😀");
  // The write fails and shows one message naming the character. It leaves the earlier file
  // unchanged rather than writing part of it.
  QVERIFY(!WriteNoteFile(*app_));
  QCOMPARE(host_.shown.size(), 1);
  QVERIFY(host_.shown.at(0).text.startsWith(LedgerTypesMsg::NoteWriteError + u'\r'));
  QVERIFY(host_.shown.at(0).text.contains(QStringLiteral("😀")));
  QCOMPARE(ReadFileBytes(notePath()), before);
}

void TestLedgerTypes::bankItemByVersion_data()
{
  QTest::addColumn<int>("version");
  QTest::addColumn<int>("lines");
  QTest::addColumn<int>("linesAfter");
  // A lines value of 0 means no file is written before the read. Every row ends with the 14-line
  // layout on disk.
  QTest::newRow("missing file") << 246 << 0 << 14;
  QTest::newRow("current") << 246 << 14 << 14;
  QTest::newRow("139 has 12 lines, rewritten with 14") << 139 << 12 << 14;
  QTest::newRow("117 has 10 lines") << 117 << 10 << 14;
}

void TestLedgerTypes::bankItemByVersion()
{
  QFETCH(int, version);
  QFETCH(int, lines);
  QFETCH(int, linesAfter);
  if (lines > 0) {
    QStringList l;
    for (int i = 0; i < lines; ++i) l << QStringLiteral("t%1").arg(i);
    QVERIFY(WriteTextLines(bankPath(), l).ok);
  }
  app_->com.gVersion = version;
  QVERIFY(ReadBankItemFile(*app_));
  QCOMPARE(host_.shown.size(), 0);
  const QStringList after = Lines(bankPath());
  QCOMPARE(after.size(), linesAfter);
  if (lines == 0) {
    QCOMPARE(after.at(10), QStringLiteral("預入金額"));
    QCOMPARE(after.at(11), QStringLiteral("払戻金額"));
    QCOMPARE(after.at(13), QString());
    QVERIFY(app_->brec == BankItemRec{});
  } else {
    QCOMPARE(app_->brec.bNoTxt, QStringLiteral("t0"));
    // The last line lands in bDmyTxt whatever the file's length: "t11" for the 12-line file of
    // version 139.
    QCOMPARE(app_->brec.bDmyTxt, QStringLiteral("t%1").arg(lines - 1));
    QCOMPARE(app_->brec.bTeikaTxt, version < 140 ? QStringLiteral("価格") : QStringLiteral("t8"));
    QCOMPARE(app_->brec.bHcodeTxt, version <= 117 ? QStringLiteral("メモ") : QStringLiteral("t4"));
  }
}

void TestLedgerTypes::badBankItemFile_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("detail");
  QTest::addColumn<int>("version");
  QTest::newRow("invalid CP932") << QByteArray("a\r\n\x82\r\n") << QStringLiteral("読めない文字") << 246;
}

void TestLedgerTypes::badBankItemFile()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, detail);
  QFETCH(int, version);
  QVERIFY(WriteFileBytes(bankPath(), bytes));
  app_->com.gVersion = version;
  QVERIFY(!ReadBankItemFile(*app_));
  QCOMPARE(host_.shown.size(), 1);
  QVERIFY(host_.shown.at(0).text.startsWith(LedgerTypesMsg::BankItemOpenError + u'\r'));
  QVERIFY2(host_.shown.at(0).text.contains(detail), qPrintable(host_.shown.at(0).text));
  QCOMPARE(ReadFileBytes(bankPath()), bytes);
  // The line read before the bad one is kept in brec.
  QCOMPARE(app_->brec.bNoTxt, QStringLiteral("a"));
}

void TestLedgerTypes::noteFileEndingEarly_data()
{
  QStringList good;
  for (int i = 0; i < 50; ++i) good << OldRecord(i, 246);
  good[50 * 27 - 1].clear(); // the last record's reserved text is empty, as the program writes it
  good[50 * 27 - 2].clear();
  QByteArray goodBytes;
  for (const QString& l : good) goodBytes += l.toLatin1() + "\r\n";

  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("slotsWhole"); // slots read in full from the file
  QTest::addColumn<QString>("title2");
  // An editor that strips trailing empty lines leaves 1348 lines.
  QByteArray stripped = goodBytes;
  while (stripped.endsWith("\r\n\r\n")) stripped.chop(2);
  // The loop chops "\r\n" twice. The file first ends "tkd49" and three line breaks, then ends with
  // one, leaving 1350 − 2 = 1348 lines.
  QTest::newRow("trailing empty lines stripped") << stripped << 50 << QStringLiteral("Title2");
  QTest::newRow("no final line break") << goodBytes.left(goodBytes.size() - 2) << 50 << QStringLiteral("Title2");
  // The cut falls just before "zan1", so the second record stops halfway, only slot 0 is whole,
  // and slot 2 gets nothing.
  QTest::newRow("ends in record 2") << goodBytes.left(goodBytes.indexOf("zan1\r\n")) << 1 << QString();
  // The cut falls three bytes into "Title2", so the partial line "Tit" is read as slot 2's title.
  QTest::newRow("ends inside a line") << goodBytes.left(goodBytes.indexOf("Title2") + 3) << 2 << QStringLiteral("Tit");
  QTest::newRow("empty file") << QByteArray() << 0 << QString();
}

void TestLedgerTypes::noteFileEndingEarly()
{
  QFETCH(QByteArray, bytes);
  QFETCH(int, slotsWhole);
  QFETCH(QString, title2);
  QVERIFY(WriteFileBytes(notePath(), bytes));
  // What the record held before does not show through: missing numbers are 0, texts empty.
  for (NoteRec& n : app_->notes) n = NoteRec{};
  QVERIFY(ReadNoteFile(*app_));
  // Ending early is not an error: there is no message, no ".bad" copy and no padding or rewrite of
  // the short file.
  QCOMPARE(host_.texts(), QStringList());
  QVERIFY(!QFile::exists(notePath() + QStringLiteral(".bad")));
  QCOMPARE(ReadFileBytes(notePath()), bytes);
  for (int i = 0; i < slotsWhole; ++i) {
    QCOMPARE(app_->notes[static_cast<size_t>(i)].TitleName, QStringLiteral("Title%1").arg(i));
    QCOMPARE(app_->notes[static_cast<size_t>(i)].zanTxt, QStringLiteral("zan%1").arg(i));
  }
  QCOMPARE(app_->notes[2].TitleName, title2);
  QCOMPARE(app_->notes[49].useNameFlg, 0); // "0" in the file, or missing
  QCOMPARE(app_->notes[49].ndmystr, QString());
  // When the file stops before slot 49, that slot's texts stay empty.
  if (slotsWhole < 50) QCOMPARE(app_->notes[49].NoTxt, QString());
}

void TestLedgerTypes::bankItemFileEndingEarly_data()
{
  QTest::addColumn<int>("lines"); // written out of the 14
  QTest::addColumn<int>("version");
  // Row names read, for example, "5 of 14 lines"; 0 lines writes an empty file.
  for (int n : {0, 5, 12, 13}) QTest::newRow(qPrintable(QStringLiteral("%1 of 14 lines").arg(n))) << n << 246;
  QTest::newRow("10 of the 12 lines of version 139") << 10 << 139;
}

void TestLedgerTypes::bankItemFileEndingEarly()
{
  QFETCH(int, lines);
  QFETCH(int, version);
  QByteArray bytes;
  for (int i = 0; i < lines; ++i) bytes += "t" + QByteArray::number(i) + "\r\n";
  QVERIFY(WriteFileBytes(bankPath(), bytes));
  app_->com.gVersion = version;
  QVERIFY(ReadBankItemFile(*app_));
  QCOMPARE(host_.texts(), QStringList());
  QVERIFY(!QFile::exists(bankPath() + QStringLiteral(".bad")));
  // headings() gives 13 of the file's fields; the last line, bDmyTxt, is not among them.
  const std::array<QString, 13> h = app_->brec.headings();
  // Lines of the file in the order of the headings, for the version's layout.
  QList<int> lineOf{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  if (version < 140) lineOf = {0, 1, 2, 3, 4, 5, 6, 7, -1, -1, 8, 9, 10};
  for (int col = 0; col < 13; ++col) {
    const int line = lineOf.at(col);
    if (line < 0) continue; // the upgrade's own headings
    QCOMPARE(h[static_cast<size_t>(col)], line < lines ? QStringLiteral("t%1").arg(line) : QString());
  }
  if (version < 140) {
    QCOMPARE(app_->brec.bTeikaTxt, QStringLiteral("価格"));
    QCOMPARE(Lines(bankPath()).size(), 14); // upgraded: written back in full
  } else {
    // A short file in the current layout is left exactly as written.
    QCOMPARE(ReadFileBytes(bankPath()), bytes);
  }
}

void TestLedgerTypes::readOnlyFolderUpgradesInMemory_data()
{
  QTest::addColumn<bool>("filesPresent");
  QTest::addColumn<int>("version");
  QTest::newRow("files of version 130") << true << 130;
  QTest::newRow("no files, version 130") << false << 130;
  QTest::newRow("no files, version 246") << false << 246;
}

void TestLedgerTypes::readOnlyFolderUpgradesInMemory()
{
  QFETCH(bool, filesPresent);
  QFETCH(int, version);
  if (filesPresent) {
    QStringList notes;
    for (int i = 0; i < 50; ++i) notes << OldRecord(i, version);
    QVERIFY(WriteTextLines(notePath(), notes).ok);
    QStringList titles;
    for (int i = 0; i < 12; ++i) titles << QStringLiteral("t%1").arg(i);
    QVERIFY(WriteTextLines(bankPath(), titles).ok);
  }
  // For missing files the same read is made before and after, so the comparison also holds when
  // nothing exists.
  const QByteArray notesBefore = ReadFileBytes(notePath());
  const QByteArray titlesBefore = ReadFileBytes(bankPath());
  // With dataFolderReadOnly set, reading must not create, pad or upgrade any file on disk.
  app_->dataFolderReadOnly = true;
  app_->com.gVersion = version;
  QVERIFY(ReadNoteAndBankItemFiles(*app_));
  QCOMPARE(host_.texts(), QStringList());
  QCOMPARE(QFile::exists(notePath()), filesPresent);
  QCOMPARE(QFile::exists(bankPath()), filesPresent);
  QCOMPARE(ReadFileBytes(notePath()), notesBefore);
  QCOMPARE(ReadFileBytes(bankPath()), titlesBefore);
  if (filesPresent) {
    QCOMPARE(app_->notes[7].zanTxt, QStringLiteral("zan7"));
    QCOMPARE(app_->notes[7].teikaTxt, QStringLiteral("価格"));
    QCOMPARE(app_->brec.bTeikaTxt, QStringLiteral("価格"));
    QCOMPARE(app_->brec.bInkinTxt, QStringLiteral("t8"));
    QCOMPARE(app_->brec.bZanTxt, QStringLiteral("t10"));
  } else {
    // Missing files give the default table and titles in memory without writing them.
    QVERIFY(app_->notes == DefaultNoteTable(dir_.path()));
    QVERIFY(app_->brec == BankItemRec{});
  }
}

void TestLedgerTypes::unwritableFolder_data()
{
  QTest::addColumn<bool>("note");
  QTest::addColumn<QString>("message");
  QTest::newRow("ledger types") << true << LedgerTypesMsg::NoteWriteError;
  QTest::newRow("deposit-book titles") << false << LedgerTypesMsg::BankItemWriteError;
}

void TestLedgerTypes::unwritableFolder()
{
  QFETCH(bool, note);
  QFETCH(QString, message);
  // A data folder that is a plain file: the default file cannot be made.
  const QString blocker = dir_.filePath(QStringLiteral("blocker"));
  // Pointing dataFolder at a regular file means the default file's path runs through a file, so
  // creating it fails.
  QVERIFY(WriteFileBytes(blocker, "x"));
  app_->dataFolder = blocker;
  QVERIFY(!(note ? ReadNoteFile(*app_) : ReadBankItemFile(*app_)));
  // Exactly one message is shown, and it is the write error rather than an open error.
  QCOMPARE(host_.texts(), QStringList{message});
  QCOMPARE(ReadFileBytes(blocker), QByteArray("x"));
}

void TestLedgerTypes::findNoteIndex_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("flagSlot"); // the only slot with useNameFlg 1, -1 for none
  QTest::addColumn<int>("index");
  // "町内会会計簿" is slot 2's default title.
  QTest::newRow("by title") << QStringLiteral("町内会会計簿") << 5 << 2;
  // A name that matches no title falls back to slot 0, even when another slot is flagged.
  QTest::newRow("unknown title takes slot 0") << QStringLiteral("他の帳簿") << 5 << 0;
  QTest::newRow("no name takes the flagged type") << QString() << 5 << 5;
  QTest::newRow("no name and no flag") << QString() << -1 << 0;
}

void TestLedgerTypes::findNoteIndex()
{
  QFETCH(QString, name);
  QFETCH(int, flagSlot);
  QFETCH(int, index);
  app_->notes = DefaultNoteTable(dir_.path());
  // Only flagSlot gets useNameFlg 1; a flagSlot of -1 leaves every slot at 0.
  for (int i = 0; i < kNoteCount; ++i) app_->notes[static_cast<size_t>(i)].useNameFlg = i == flagSlot ? 1 : 0;
  QCOMPARE(FindNoteIndex(*app_, name), index);
}

QTEST_GUILESS_MAIN(TestLedgerTypes)
#include "tst_ledgertypes.moc"
