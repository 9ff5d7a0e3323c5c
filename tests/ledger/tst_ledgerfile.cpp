/*
 * Exercises reading and writing of cash-book and deposit-book ledger files from start to finish.
 * Each test writes CP932 lines ending in CR LF into a temporary data folder and opens them through
 * the same commands the screen uses. It then checks the sheet cells, the texts the scripted host
 * recorded and the bytes left on disk. Fixture builds one separate program state per test, and
 * ScriptedHost supplies queued answers and file names where dialogs would appear. main also serves
 * as the child process for the killed-save and full-disk tests, which rerun this binary with a
 * flag.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "common/codec.h"
#include "common/codec_messages.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/backups.h"
#include "ledger/ledgerreader.h"
#include "ledger/lineformat.h"
#include "common/messages.h"
#include "ledger/ledgerfile_messages.h"
#include "ledger/rowmark.h"
#include "scripted_host.h"
#include "ledger/recalc.h"
#include "settings/datafolder.h"
#include "settings/ledgertypes.h"

namespace M = LedgerFileMsg;

namespace {

// Encodes test text the way ledger files are stored, through the program's own codec, so expected
// bytes match what a save writes; the assertion flags test text that CP932 cannot hold.
QByteArray Cp932(const QString& s)
{
  QByteArray b;
  bool ok = ToCp932(s, &b);
  Q_ASSERT(ok);
  return b;
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare alike; killedSaveLeavesReadableFile relies on this to tell that a reference copy is not
// yet written.
QByteArray FileBytes(const QString& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// Truncates and replaces the whole file, creating it if needed; used both for well-formed books
// and for raw broken bytes that FileOf could not produce.
void PutBytes(const QString& path, const QByteArray& b)
{
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(b);
}

// Lines joined with CR LF (each one ended), encoded as the files are.
QByteArray FileOf(const QStringList& lines)
{
  QByteArray b;
  // Every line, the last included, gets its own CR LF as a saved file ends; the "no final CR LF"
  // case strips the last two bytes to test the other form.
  for (const QString& l : lines) b += Cp932(l) + "\r\n";
  return b;
}

// The current header: a leading "0" field, fourteen titles and a trailing comma, fifteen fields in
// all. With the era flag set, the writer puts "1" in the first field instead, which is why the era
// test files begin with "1" + kHeader.mid(1).
const QString kHeader = QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,");

// A small Western cash book in the form the program writes.
QStringList SmallBook()
{
  // Balances run 10000, then +5000 to 15000, then −2000 to 13000, and the last line repeats the
  // totals 5000 and 2000 with the final 13000. Row 2's text holds a comma and is therefore quoted.
  // Many tests replace a single line of this list to build one faulty case.
  return {kHeader,
          QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,10000,NKR,20260401,"),
          QStringLiteral("2,2026.04.05,,会費,,,,\"４月分,会費\",,,5000,,15000, ,20260405,"),
          QStringLiteral("3,2026.04.10,,消耗品費,,,,文具,,,,2000,13000, ,20260410,"),
          QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,5000,2000,13000,NGK,,")};
}

// One test's data folder with a ledger in ViraDad.
struct Fixture {
  // Declaration order matters: dir exists before the constructor reads its path, and host is built
  // before app is given it.
  QTemporaryDir dir;
  ScriptedHost host;
  App app{host};
  Ledger lg;
  QString path;

  // Points every folder setting at the temporary directory so no test touches a real data folder;
  // the ledger file itself is not created here, so a test that never calls write sees a missing
  // file.
  explicit Fixture(const QString& name = QStringLiteral("book.csv"))
  {
    app.dataFolder = dir.path();
    app.notes = DefaultNoteTable(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("ViraDad"));
    QDir(dir.path()).mkpath(QStringLiteral("BankBox"));
    app.com.DataDir = dir.path() + QStringLiteral("/ViraDad");
    app.com.BankDir = dir.path() + QStringLiteral("/BankBox");
    // The remembered path is the ledger's own unless a test changes it, so open() reads this file.
    path = app.com.DataDir + u'/' + name;
    app.com.PathName = path;
  }
  void write(const QStringList& lines) { PutBytes(path, FileOf(lines)); }
  // Opens as the main form does at start-up: the remembered path is read without any file dialog.
  void open() { FileOpen1Execute(lg, app, FileOpen1Sender::Form1); }
};

} // namespace

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name without that suffix.
class TestLedgerFile : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void layoutMapping_data();
  void layoutMapping();
  void firstLineDecidesOldMapping();
  void shortOldHeaderGetsTitles();
  void roundTripKeepsBytes();
  void quotedCommaAndBlankLines();
  void fourteenFieldLinesGetFifteenth();
  void writeRules();
  void badInputKeepsFileAndSays_data();
  void badInputKeepsFileAndSays();
  void nonNumericAmountKeptAndReported();
  void tooManyRowsStopsAtLimit();
  void partialReadRefusesOverwrite();
  void signsMadeFromFileDate();
  void eraQuestionForMissingSign_data();
  void eraQuestionForMissingSign();
  void readerAsksNothing();
  void saveWarnsAboutDateAndSign();
  void saveRefusals_data();
  void saveRefusals();
  void overwriteKeepsPreviousAsBackup();
  void failedWriteKeepsPreviousFile();
  void killedSaveLeavesReadableFile();
  void saveAsAndAskSave();
  void openDialogCancelKeepsSheet();
  void openChecks_data();
  void openChecks();
  void missingFileMakesNewSheet();
  void backupOpenNotices();
  void makeOldBackupAge_data();
  void makeOldBackupAge();
  void timerWritesAutoBackupOnly();
  void newSheetRows();
  void joinAppendsRows();
  void joinedBookDecidesNothingOfTheOpenOne();
  void depositBookOpenAndSave();
  void samplesOpenCleanAndRecomputeToThemselves();
  void quotesRoundTrip_data();
  void quotesRoundTrip();
  void row1MarkKeepsOpeningBalance();
  void impossibleDateKeptAndNamed();
  void undatedRowLosesSignOnScreen();
  void refusedSaveKeepsBackupAndNamesRow_data();
  void refusedSaveKeepsBackupAndNamesRow();
  void backupOpenKeepsLedgerPath_data();
  void backupOpenKeepsLedgerPath();
  void malformedLedgersWarn_data();
  void malformedLedgersWarn();
  void unreadableFileSaysWhy();
  void saveWarnsOnlyAboutEntryRows_data();
  void saveWarnsOnlyAboutEntryRows();
  void olderHeaderIsSavedWithEveryTitle();
  void openWithoutPathGoesOnWithNewPath();
  void depositNewAndOpenByFileName();
  void writeProtectedLedgerIsNotReplaced_data();
  void writeProtectedLedgerIsNotReplaced();
  void overwriteAsksWhenTheFileChanged_data();
  void overwriteAsksWhenTheFileChanged();
  void newSheetKeepsItsNameAfterTheFirstSave();
  void pathThatIsNoFileIsNamed_data();
  void pathThatIsNoFileIsNamed();
  void fullDiskIsNamed();
};

// Each row is one line and the fifteen cells it must fill. For ten fields,
// "1,a,b,c,t,g,10,11,12,m," puts t and g in cells 6 and 7, leaves cells 4, 5, 8 and 9 empty, and
// shifts amounts and mark to cells 10–13. Counts between known layouts (9, 11, 13) read as the
// layout below them, and fields past fifteen are dropped.
void TestLedgerFile::layoutMapping_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<QStringList>("expected"); // the 15 cells

  QTest::newRow("15 current") << QStringLiteral("1,a,b,c,d,e,f,g,h,i,10,11,12,m,s,")
                              << QStringList{QStringLiteral("1"), "a", "b", "c", "d", "e", "f", "g", "h", "i",
                                             "10", "11", "12", "m", "s"};
  QTest::newRow("14 gets empty 15th") << QStringLiteral("1,a,b,c,d,e,f,g,h,i,10,11,12,m,")
                                      << QStringList{"1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "10", "11",
                                                     "12", "m", ""};
  QTest::newRow("12 older") << QStringLiteral("1,a,b,c,d,e,f,g,10,11,12,m,")
                            << QStringList{"1", "a", "b", "c", "d", "e", "f", "g", "", "", "10", "11", "12", "m", ""};
  QTest::newRow("10 older") << QStringLiteral("1,a,b,c,t,g,10,11,12,m,")
                            << QStringList{"1", "a", "b", "c", "", "", "t", "g", "", "", "10", "11", "12", "m", ""};
  QTest::newRow("11 as 10") << QStringLiteral("1,a,b,c,t,g,10,11,12,m,x,")
                            << QStringList{"1", "a", "b", "c", "", "", "t", "g", "", "", "10", "11", "12", "m", ""};
  QTest::newRow("13 as 10") << QStringLiteral("1,a,b,c,t,g,10,11,12,m,x,y,z,")
                            << QStringList{"1", "a", "b", "c", "", "", "t", "g", "", "", "10", "11", "12", "m", ""};
  QTest::newRow("8 oldest") << QStringLiteral("1,a,c,g,10,11,12,m,")
                            << QStringList{"1", "a", "", "c", "", "", "", "g", "", "", "10", "11", "12", "m", ""};
  QTest::newRow("7 without mark") << QStringLiteral("1,a,c,g,10,11,12,")
                                  << QStringList{"1", "a", "", "c", "", "", "", "g", "", "", "10", "11", "12", "", ""};
  QTest::newRow("9 as 8") << QStringLiteral("1,a,c,g,10,11,12,m,z,")
                          << QStringList{"1", "a", "", "c", "", "", "", "g", "", "", "10", "11", "12", "m", ""};
  QTest::newRow("3 fields") << QStringLiteral("1,a,c,")
                            << QStringList{"1", "a", "", "c", "", "", "", "", "", "", "", "", "", "", ""};
  QTest::newRow("17 extra dropped") << QStringLiteral("1,a,b,c,d,e,f,g,h,i,10,11,12,m,s,x,y,")
                                    << QStringList{"1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "10", "11",
                                                   "12", "m", "s"};
}

void TestLedgerFile::layoutMapping()
{
  QFETCH(QString, line);
  QFETCH(QStringList, expected);
  // The layout is chosen from the field count of this one line alone, with no file involved, so
  // only the mapping table is under test.
  const QStringList f = SplitLedgerLine(line);
  QCOMPARE(MapLineLayout(f, LayoutForFieldCount(static_cast<int>(f.size()))), expected);
}

void TestLedgerFile::firstLineDecidesOldMapping()
{
  // A 12-field file maps every 12-field line until a line of another count arrives; after that a
  // 12-field line is no longer mapped.
  Fixture fx;
  // The first line has twelve fields, which fixes the 12-field layout; the row numbered 3 has
  // fifteen and ends the mapping for every line after it.
  fx.write({QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,内訳,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,収入金額,支出金額,差引残高,ﾏｰｸ,"),
            QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,1000,NKR,"),
            QStringLiteral("2,2026.04.02,,,,,,a,500,,1500, ,"),
            QStringLiteral("3,2026.04.03,,,,,,b,,,200,,,,20260403,"),
            QStringLiteral("4,2026.04.04,,,,,,c,7,,300, ,"),
            QStringLiteral("2.46,,96,,,,,***** 合   計 *****,,,,NGK,")});
  fx.open();
  // Row 2's "500" sits in field 8 of the 12-field line and is moved to the income cell, as the "12
  // older" mapping does.
  QCOMPARE(fx.lg.cell(colIncome, 2), QStringLiteral("500"));
  QCOMPARE(fx.lg.cell(colMark, 1), Mark::NKR);
  QCOMPARE(fx.lg.cell(colSign, 3), QStringLiteral("20260403"));
  // Row 4 is not mapped any more: its "7" stays in the price column.
  QCOMPARE(fx.lg.cell(colPrice, 4), QStringLiteral("7"));
  // Row 4's "300", in field 10, also stays where it is, which in the 15-field layout is the income
  // cell.
  QCOMPARE(fx.lg.cell(colIncome, 4), QStringLiteral("300"));
  // The tekiyou title is field 7 in both layouts, so the header reads the same either way.
  QCOMPARE(fx.lg.cell(colTekiyou, 0), QStringLiteral("摘  要"));
}

void TestLedgerFile::shortOldHeaderGetsTitles()
{
  Fixture fx;
  // Eight fields: the oldest layout, so 科目 is field 2 and 摘要 field 3, and the titles for columns
  // that layout lacks must be supplied.
  fx.write({QStringLiteral("0,年月日,科目,摘  要,収入,支出,残高,ﾏｰｸ,"),
            QStringLiteral("1,2026.04.01,,前年度繰越,,,1000,NKR,"),
            QStringLiteral("2,2026.04.02,会費,四月,500,,1500, ,"),
            QStringLiteral("3,,,***** 合   計 *****,,,,NGK,")});
  fx.open();
  // The field count of the file's first line is kept after reading;
  // olderHeaderIsSavedWithEveryTitle shows that a save turns it into 15.
  QCOMPARE(fx.lg.fileFieldCount, 8);
  const QStringList head = fx.lg.sheet.rowList(0);
  QCOMPARE(head.at(colKcode), QStringLiteral("Kｺｰﾄﾞ"));
  QCOMPARE(head.at(colMemo), QStringLiteral("内訳"));
  QCOMPARE(head.at(colBcode), QStringLiteral("Bｺｰﾄﾞ"));
  QCOMPARE(head.at(colTcode), QStringLiteral("Tｺｰﾄﾞ"));
  // The supplied titles are the program's own, such as 定価 for the price column, not kHeader's 価格.
  QCOMPARE(head.at(colPrice), QStringLiteral("定価"));
  QCOMPARE(head.at(colQty), QStringLiteral("数量"));
  QCOMPARE(head.at(colKamoku), QStringLiteral("科目"));
  QCOMPARE(head.at(colMark), QStringLiteral("ﾏｰｸ"));
  QCOMPARE(head.at(colSign), QStringLiteral("西暦符号"));
  QCOMPARE(fx.lg.cell(colKamoku, 2), QStringLiteral("会費"));
  QCOMPARE(fx.lg.cell(colIncome, 2), QStringLiteral("500"));
  // Such a file is converted: the close question insists on a save (startup tests).
}

void TestLedgerFile::roundTripKeepsBytes()
{
  Fixture fx;
  fx.write(SmallBook());
  const QByteArray before = FileBytes(fx.path);
  fx.open();
  QCOMPARE(fx.host.texts(), QStringList());
  // maxl is the index of the grand total row: rows 1–3 hold data and row 4 the total.
  QCOMPARE(fx.lg.maxl, 4);
  QCOMPARE(fx.lg.cell(colTekiyou, 2), QStringLiteral("４月分,会費"));
  // Amounts are shown with thousands separators but stored without them, so identical bytes after
  // the save also prove the separators are stripped again.
  QCOMPARE(fx.lg.cell(colIncome, 2), QStringLiteral("5,000"));
  Com::setFlagAt(fx.app.com.ComList, Com::kSaveBackup, u'0');
  // The Form1 sender saves without the overwrite question that FileSave1 asks, so no answer needs
  // to be queued.
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1), true);
  QCOMPARE(FileBytes(fx.path), before);
}

void TestLedgerFile::quotedCommaAndBlankLines()
{
  Fixture a(QStringLiteral("a.csv"));
  a.write(SmallBook());
  a.open();
  Fixture b(QStringLiteral("b.csv"));
  // Book b is the same file with an empty line after row 1, leading spaces before row 2's number
  // and a whitespace-only line after row 2; the sheets must be equal, so such lines and leading
  // blanks are ignored.
  QStringList spaced = SmallBook();
  spaced.insert(2, QString());
  spaced.insert(4, QStringLiteral("   \t"));
  spaced[3] = QStringLiteral("   ") + spaced.at(3);
  b.write(spaced);
  b.open();
  QCOMPARE(b.lg.sheet, a.lg.sheet);
}

void TestLedgerFile::fourteenFieldLinesGetFifteenth()
{
  Fixture fx;
  QStringList lines = SmallBook();
  // Row 3 is the same line without its trailing comma; its sign must still be read, and no message
  // is shown.
  lines[3] = QStringLiteral("3,2026.04.10,,消耗品費,,,,文具,,,,2000,13000, ,20260410");
  fx.write(lines);
  fx.open();
  QCOMPARE(fx.lg.cell(colSign, 3), QStringLiteral("20260410"));
  QCOMPARE(fx.host.texts(), QStringList());
}

void TestLedgerFile::writeRules()
{
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  fx.lg.cell(colMark, 3).clear();                 // empty mark written as a blank
  fx.lg.cell(colDate, 2).clear();                 // sign dropped with the date
  // The era flag does not turn stored Western dates into era dates on write: row 3 below keeps
  // 2026.04.10.
  Com::setFlagAt(fx.app.com.ComList, Com::kUseWareki, u'1');
  const QStringList lines = LedgerFileLines(fx.lg, fx.app, nullptr);
  // The header's first field follows the era flag: kHeader starts with "0,", but the written
  // header starts with "1,".
  QCOMPARE(lines.at(0).left(2), QStringLiteral("1,"));
  // Row 2, stripped of its date, loses its sign too: the line ends " ,," where the mark and an
  // empty sign field are written.
  QCOMPARE(lines.at(2), QStringLiteral("2,,,会費,,,,\"４月分,会費\",,,5000,,15000, ,,"));
  QCOMPARE(lines.at(3), QStringLiteral("3,2026.04.10,,消耗品費,,,,文具,,,,2000,13000, ,20260410,"));
  QVERIFY(lines.at(4).startsWith(QStringLiteral("2.46,,96,")));

  // A row of data after a grand total row (a damaged file) keeps its code and subject.
  fx.lg.sheet.insertRow(fx.lg.sheet.rowCount());
  // Row 5 sits after the grand total row at index 4.
  fx.lg.sheet.setRowList(5, SplitLedgerLine(QStringLiteral("5,2026.04.11,405,消耗品費,,,,後の行,,,,10,, ,20260411,")));
  // The code 405 and the subject come back out of the writer unchanged.
  QCOMPARE(LedgerLineForRow(fx.lg, fx.app, 5, nullptr),
           QStringLiteral("5,2026.04.11,405,消耗品費,,,,後の行,,,,10,, ,20260411,"));
}

void TestLedgerFile::badInputKeepsFileAndSays_data()
{
  // Each row gives raw file bytes, a message expected among those shown, and the maxl the sheet
  // must end with. Read errors pair a headline with a cause joined by two CRs and name rows in the
  // "3行目" form. 14 is the size of the new sheet that stands in when nothing could be read.
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("message"); // expected among the texts shown; empty: none at all
  QTest::addColumn<int>("dataRows");    // rows 1.. kept, grand total row included

  const QByteArray good = FileOf(SmallBook());
  // Without the final CR LF the last line still reads, so all four rows stay.
  QTest::newRow("no final CR LF") << good.left(good.size() - 2) << QString() << 4;
  // Read errors keep their message and add the cause, naming the row as the grid numbers it.
  const auto cause = [](const QString& text) { return QStringLiteral("\r\r") + M::Cause.arg(text); };
  // Row 3 holds bytes CP932 cannot decode: rows 1 and 2 read before it are kept, so maxl is 3, and
  // the cause names row 3.
  QTest::newRow("bad CP932 in row 3")
      << (FileOf(SmallBook().mid(0, 3)) + QByteArray("3,2026.04.10,,\x81\x7f\x82,,,,x,,,,2000,,  ,20260410,\r\n") +
          FileOf(SmallBook().mid(4)))
      << M::ReadError + cause(M::CauseNotCp932.arg(QStringLiteral("3行目"))) << 3;
  // A line of one mebibyte of "x" in its tekiyou field is read without a message and without
  // losing rows.
  QByteArray longLine = Cp932(QStringLiteral("3,2026.04.10,,長,,,,")) + QByteArray(1024 * 1024, 'x') +
                        QByteArray(",,,,2000,,  ,20260410,\r\n");
  QTest::newRow("1 MB line") << (FileOf(SmallBook().mid(0, 3)) + longLine + FileOf(SmallBook().mid(4))) << QString()
                             << 4;
  QStringList wide = SmallBook();
  wide[2] = wide.at(2) + QStringLiteral("x,y,z,");
  // TooManyFields takes the row number as a plain integer, not the "行目" text.
  QTest::newRow("more than 15 fields") << FileOf(wide) << M::TooManyFields.arg(2) << 4;
  // Nothing to read: said so, and a new sheet stands in at start-up.
  const QString broken = M::BrokenFile.arg(QStringLiteral("book.csv"));
  // A header with nothing after it reads without a message, and maxl ends at 1.
  QTest::newRow("header only") << FileOf({kHeader}) << QString() << 1;
  QTest::newRow("header, then bad bytes") << (FileOf({kHeader}) + QByteArray("1,\x82\r\n"))
                                         << M::ReadError + cause(M::CauseNotCp932.arg(QStringLiteral("1行目"))) << 1;
  // A bad header makes the whole file count as broken even though the data lines are sound, so the
  // 14-row new sheet stands in; the cause names the header with M::HeaderRow, not a number.
  QTest::newRow("bad bytes in the header")
      << (QByteArray("0,\x82\r\n") + FileOf(SmallBook().mid(1)))
      << broken + cause(M::CauseNotCp932.arg(M::HeaderRow)) << 14;
  // Whole files in another encoding: nothing is read, the previous sheet (here a new one) stays.
  QTest::newRow("UTF-8") << SmallBook().join(QStringLiteral("\r\n")).toUtf8() << broken + cause(M::CauseUtf8) << 14;
  QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBF" "0,a,\r\n1,2026.04.01,\r\n")
                                              << broken + cause(M::CauseUtf8) << 14;
  const QString text = SmallBook().join(QStringLiteral("\r\n"));
  // The UTF-16 code units are copied in the host's byte order; the encoding must be recognised
  // both with and without a leading byte order mark.
  const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  QTest::newRow("UTF-16 with byte order mark") << QByteArray("\xFF\xFE") + utf16 << broken + cause(M::CauseUtf16) << 14;
  QTest::newRow("UTF-16 without it") << utf16 << broken + cause(M::CauseUtf16) << 14;
  // An empty file and a file of only blank lines count as broken with no cause appended.
  QTest::newRow("empty file") << QByteArray() << broken << 14;
  QTest::newRow("only blanks") << QByteArray("\r\n  \r\n\t\r\n") << broken << 14;
}

void TestLedgerFile::badInputKeepsFileAndSays()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, message);
  QFETCH(int, dataRows);
  Fixture fx;
  PutBytes(fx.path, bytes);
  // The modification time taken before opening must be unchanged after, so even a failed read
  // never rewrites the file.
  const QDateTime mtime = QFileInfo(fx.path).lastModified();
  fx.open();
  QCOMPARE(FileBytes(fx.path), bytes);
  QCOMPARE(QFileInfo(fx.path).lastModified(), mtime);
  if (!message.isEmpty()) QVERIFY2(fx.host.texts().contains(message), qPrintable(fx.host.texts().join(u'|')));
  QCOMPARE(fx.lg.maxl, dataRows);
  // Unless a new sheet stood in, the last kept row carries the grand total mark, so a partial read
  // still ends in a complete sheet.
  if (!fx.lg.Sinki) QCOMPARE(fx.lg.cell(colMark, fx.lg.maxl), Mark::NGK);
}

void TestLedgerFile::nonNumericAmountKeptAndReported()
{
  Fixture fx;
  QStringList lines = SmallBook();
  // Row 3's expense "2千" is not a number; the cause names the row, the column title 支出金額 and the
  // text.
  lines[3] = QStringLiteral("3,2026.04.10,,消耗品費,,,,文具,,,,2千,13000, ,20260410,");
  fx.write(lines);
  fx.open();
  QVERIFY2(fx.host.texts().contains(M::ReadError + QStringLiteral("\r\r") +
                                    M::Cause.arg(M::CauseBadAmount.arg(QStringLiteral("3行目"), QStringLiteral("支出金額"),
                                                                       QStringLiteral("2千")))),
           qPrintable(fx.host.texts().join(u'|')));
  // The cell keeps the text exactly as the file holds it.
  QCOMPARE(fx.lg.cell(colExpense, 3), QStringLiteral("2千"));
  // The total still follows at row 4, so the bad amount did not end the read.
  QCOMPARE(fx.lg.cell(colMark, 4), Mark::NGK);
}

void TestLedgerFile::tooManyRowsStopsAtLimit()
{
  Fixture fx;
  QStringList lines{kHeader, QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,0,NKR,20260401,")};
  // Rows numbered 2 to 10005 add 10004 entries after the opening row; the read stops at the limit,
  // shows TooManyRows and leaves the file's bytes alone.
  for (int r = 2; r <= 10005; ++r) lines.append(QStringLiteral("%1,2026.04.02,,,,,,x,,,1,,, ,20260402,").arg(r));
  lines.append(QStringLiteral("2.46,,96,,,,,***** 合   計 *****,,,,,,NGK,,"));
  fx.write(lines);
  const QByteArray before = FileBytes(fx.path);
  fx.open();
  QVERIFY(fx.host.texts().contains(M::TooManyRows));
  QVERIFY(fx.lg.maxl <= kMaxLedgerRows + 1);
  QCOMPARE(FileBytes(fx.path), before);
}

void TestLedgerFile::partialReadRefusesOverwrite()
{
  Fixture fx;
  // The line "2," carries an undecodable byte, so the read stops after row 1 and the later rows
  // never reach the sheet.
  const QByteArray bytes = FileOf(SmallBook().mid(0, 2)) + QByteArray("2,\x82\r\n") + FileOf(SmallBook().mid(2));
  PutBytes(fx.path, bytes);
  fx.open();
  // Clearing the recorded texts leaves only what the save says.
  fx.host.shown.clear();
  const bool saved = FileSave1Execute(fx.lg, fx.app, FileSave1Sender::FileSave1);
  // The overwrite is refused with exactly this one message and nothing is written.
  QCOMPARE(fx.host.texts(), QStringList{M::PartialNoOverwrite});
  QCOMPARE(saved, false);
  QCOMPARE(FileBytes(fx.path), bytes);
}

void TestLedgerFile::signsMadeFromFileDate()
{
  Fixture fx;
  QStringList lines = SmallBook();
  // Rows 1–3 have dates without a year; rows 1 and 2 keep their stored signs, while row 3 has none
  // and must be given one.
  lines[3] = QStringLiteral("3,04.10,,消耗品費,,,,文具,,,,2000,13000, ,,");
  lines[1] = QStringLiteral("1,04.01,,,,,,前年度繰越,,,,,10000,NKR,20260401,");
  lines[2] = QStringLiteral("2,04.05,,会費,,,,x,,,5000,,15000, ,20260405,");
  fx.write(lines);
  QFile f(fx.path);
  QVERIFY(f.open(QIODevice::ReadWrite));
  // The file's modification date, June 2025, supplies the year: row 3's 04.10 becomes 20250410,
  // not 2026.
  QVERIFY(f.setFileTime(QDateTime(QDate(2025, 6, 1), QTime(10, 0)), QFileDevice::FileModificationTime));
  f.close();
  fx.open();
  QCOMPARE(fx.lg.cell(colSign, 3), QStringLiteral("20250410"));
  // A sign made while reading changes the sheet, so it is marked as needing a save, and the
  // month-day flag of the settings becomes "1".
  QCOMPARE(fx.lg.SaveOn, true);
  QCOMPARE(fx.app.com.mdOnly(), u'1');
  QVERIFY(fx.host.texts().contains(M::SignRebuildHint));
}

void TestLedgerFile::eraQuestionForMissingSign_data()
{
  QTest::addColumn<int>("answer");
  QTest::addColumn<QString>("era");
  QTest::addColumn<QString>("sign");
  // Year 31 fits two eras and the answer decides: はい reads it as Heisei 31, 2019, and いいえ as Reiwa
  // 31, 2049; the chosen era also fills the era box.
  QTest::newRow("はい: 平成") << int(mrYes) << QStringLiteral("平成") << QStringLiteral("20190410");
  QTest::newRow("いいえ: 令和") << int(mrNo) << QStringLiteral("令和") << QStringLiteral("20490410");
}

void TestLedgerFile::eraQuestionForMissingSign()
{
  QFETCH(int, answer);
  QFETCH(QString, era);
  QFETCH(QString, sign);
  Fixture fx;
  fx.write({QStringLiteral("1") + kHeader.mid(1), QStringLiteral("1,31.04.10,,,,,,前年度繰越,,,,,100,NKR,,"),
            QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,")});
  // The queued answer is taken by the single question the open asks.
  fx.host.answers.enqueue(answer);
  fx.open();
  QCOMPARE(fx.host.texts().value(0),
           M::HeiseiQuestion.arg(QStringLiteral("book.csv")));
  QCOMPARE(fx.lg.cell(colSign, 1), sign);
  QCOMPARE(fx.lg.SaveOn, true);
  QCOMPARE(fx.lg.gengouBox, era);
}

// The reader only says what it found: the question is the command's, and so are the messages.
void TestLedgerFile::readerAsksNothing()
{
  Fixture fx;
  fx.write({QStringLiteral("1") + kHeader.mid(1), QStringLiteral("1,31.04.10,,,,,,前年度繰越,,,,,100,NKR,,"),
            QStringLiteral("2,31.04.11,,会費,,,,\"x,,,5,,105, ,20190411,"),
            QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,")});
  fx.lg.SaveName = QStringLiteral("book.csv");
  Com::setFlagAt(fx.app.com.ComList, Com::kUseWareki, u'0');
  // Without an era answer the reader only reports that one is needed and shows nothing.
  LedgerReadInfo first = ReadLedgerFile(fx.lg, fx.app, fx.path);
  QVERIFY(first.read);
  QVERIFY(first.needsHeiseiAnswer);
  QCOMPARE(fx.host.texts(), QStringList{});
  // The second read passes true for the Heisei reading, so row 1's sign becomes 20190410.
  const LedgerReadInfo info = ReadLedgerFile(fx.lg, fx.app, fx.path, true);
  QVERIFY(!info.needsHeiseiAnswer);
  QCOMPARE(fx.lg.gengouBox, QStringLiteral("平成"));
  QCOMPARE(fx.lg.cell(colSign, 1), QStringLiteral("20190410"));
  QCOMPARE(info.quoteFaultRows, QList<int>{2}); // found, not yet told
  QCOMPARE(fx.host.texts(), QStringList{});
  // The file's era dates decide the setting only when the command applies what was found.
  QCOMPARE(fx.app.com.useWareki(), u'0');
  ApplyFileSettings(fx.app.com, info);
  QCOMPARE(fx.app.com.useWareki(), u'1');
  // Messages appear only when ShowReadMessages runs, and here there is just the quote fault.
  ShowReadMessages(fx.lg, fx.app, fx.path, info);
  QCOMPARE(fx.host.texts(), QStringList{M::QuoteFault.arg(QStringLiteral("2行目"))});
}

void TestLedgerFile::saveWarnsAboutDateAndSign()
{
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  fx.lg.cell(colDate, 2).clear();
  fx.lg.cell(colSign, 3).clear();
  // Row 2 without a date and row 3 without a sign each draw one warning, with the row numbers as
  // integers, yet the save still completes.
  const bool saved = FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1);
  QCOMPARE(fx.host.texts(),
           (QStringList{M::NoDate.arg(2), M::NoSign.arg(3)}));
  QCOMPARE(saved, true);
}

void TestLedgerFile::saveRefusals_data()
{
  // Each row pairs a save command with the sort and undo flags set on the menus, the name a save
  // dialog returns (empty when none is asked) and the one refusal expected. "BOOK.CSV" is refused
  // as the same name as book.csv, so the name comparison ignores letter case.
  QTest::addColumn<int>("sender");
  QTest::addColumn<bool>("kamokuSort");
  QTest::addColumn<bool>("undo4");
  QTest::addColumn<QString>("chosen"); // save dialog answer
  QTest::addColumn<QString>("message");

  QTest::newRow("sorted overwrite") << int(FileSave1Sender::FileSave1) << true << true << QString()
                                    << M::SortedNoOverwrite;
  QTest::newRow("aggregated overwrite") << int(FileSave1Sender::SaveAsButton) << false << false << QString()
                                        << CommonMsg::TableCannotOverwrite;
  QTest::newRow("aggregated same name") << int(FileSave1Sender::FileSaveAs1) << false << false
                                        << QStringLiteral("BOOK.CSV") << M::AggregatedSameName;
  QTest::newRow("sorted same name") << int(FileSave1Sender::FileSaveAs1) << true << true << QStringLiteral("book.csv")
                                    << M::SortedSameName;
}

void TestLedgerFile::saveRefusals()
{
  QFETCH(int, sender);
  QFETCH(bool, kamokuSort);
  QFETCH(bool, undo4);
  QFETCH(QString, chosen);
  QFETCH(QString, message);
  Fixture fx;
  fx.write(SmallBook());
  const QByteArray before = FileBytes(fx.path);
  fx.open();
  fx.lg.menus.KamokuSort = kamokuSort;
  fx.lg.menus.Undo4 = undo4;
  // SaveOn is forced on, so a refusal can be seen to leave it set.
  fx.lg.SaveOn = true;
  if (!chosen.isEmpty()) fx.host.fileNames.enqueue(fx.app.com.DataDir + u'/' + chosen);
  FileSave1Execute(fx.lg, fx.app, static_cast<FileSave1Sender>(sender));
  QCOMPARE(fx.host.texts(), QStringList{message});
  QCOMPARE(fx.lg.SaveOn, true);
  // In every refused case the file keeps its bytes.
  QCOMPARE(FileBytes(fx.path), before);
}

void TestLedgerFile::overwriteKeepsPreviousAsBackup()
{
  Fixture fx;
  fx.write(SmallBook());
  const QByteArray before = FileBytes(fx.path);
  fx.open();
  fx.lg.cell(colTekiyou, 3) = QStringLiteral("ノート");
  fx.lg.SaveOn = true;
  // mrOk answers the ConfirmOverwrite question.
  fx.host.answers.enqueue(mrOk);
  FileSave1Execute(fx.lg, fx.app, FileSave1Sender::FileSave1);
  QCOMPARE(fx.host.texts(), QStringList{M::ConfirmOverwrite});
  // A completed save clears SaveOn.
  QCOMPARE(fx.lg.SaveOn, false);
  // The previous bytes end up in book.cs~ beside the ledger: the ledger's name with its extension
  // replaced.
  QCOMPARE(FileBytes(fx.app.com.DataDir + QStringLiteral("/book.cs~")), before);
  QVERIFY(FileBytes(fx.path).contains(Cp932(QStringLiteral("ノート"))));

  // キャンセル at the question writes nothing and is no failed save.
  fx.host.shown.clear();
  fx.lg.SaveOn = true;
  fx.host.answers.enqueue(mrCancel);
  const QByteArray now = FileBytes(fx.path);
  // Cancelling returns true, since nothing failed, while SaveOn stays set because nothing was
  // saved.
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, FileSave1Sender::FileSave1), true);
  QCOMPARE(fx.lg.SaveOn, true);
  QCOMPARE(FileBytes(fx.path), now);
}

void TestLedgerFile::failedWriteKeepsPreviousFile()
{
  // A character CP932 cannot hold stops the save before anything is written.
  Fixture fx;
  fx.write(SmallBook());
  const QByteArray before = FileBytes(fx.path);
  fx.open();
  // An emoji has no CP932 form.
  fx.lg.cell(colTekiyou, 3) = QStringLiteral("😀");
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1), false);
  // One message is shown for the refused character.
  QCOMPARE(fx.host.shown.size(), 1);
  QCOMPARE(FileBytes(fx.path), before);

  // A target that cannot be committed (a folder in its way) leaves the ".cs~" and no temp files.
  Fixture g;
  g.write(SmallBook());
  g.open();
  g.app.com.PathName = g.app.com.DataDir + QStringLiteral("/blocked.csv");
  // A folder already stands at the chosen name, so the save-as target cannot be written as a file.
  QDir(g.app.com.DataDir).mkdir(QStringLiteral("blocked.csv"));
  g.host.fileNames.enqueue(g.app.com.PathName);
  QCOMPARE(FileSave1Execute(g.lg, g.app, FileSave1Sender::FileSaveAs1), false);
  // g.path is still the original book.csv and keeps its bytes.
  QCOMPARE(FileBytes(g.path), FileOf(SmallBook()));
  QCOMPARE(QDir(g.app.com.DataDir).entryList(QDir::Files), QStringList{QStringLiteral("book.csv")});
}

void TestLedgerFile::killedSaveLeavesReadableFile()
{
  // A child saves two different versions of a large ledger in turn; it is killed at random
  // moments. The ledger must always be one of the two versions, whole.
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/big.csv");
  // The child is this same binary run with --child-save; main sends it to ChildSaveLoop.
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QStringLiteral("--child-save"), path});
  QByteArray versionA, versionB;
  int checked = 0;
  // Six rounds, each restarting the child, which writes the big ledger afresh.
  for (int round = 0; round < 6; ++round) {
    child.start();
    QVERIFY(child.waitForStarted());
    // Kill at a different moment of a save each round, once the child has saved at least once.
    QByteArray said;
    while (!said.contains("saved") && child.waitForReadyRead(60000)) said += child.readAllStandardOutput();
    QVERIFY(said.contains("saved"));
    // The wait grows by 53 ms each round (17, 70, 123, up to 282 ms), so the kills land at
    // different points of a save.
    QTest::qWait(17 + round * 53);
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    const QByteArray now = FileBytes(path);
    versionA = FileBytes(dir.path() + QStringLiteral("/a.ref"));
    versionB = FileBytes(dir.path() + QStringLiteral("/b.ref"));
    if (versionB.isEmpty()) continue; // killed before both versions were known
    ++checked;
    QVERIFY2(now == versionA || now == versionB, "ledger torn by a killed save");
  }
  QVERIFY2(checked > 0, "the child never got to save both versions");
  // What a killed save left is hidden and plainly ours, and goes with the next write there.
  const QDir d(dir.path());
  // A leftover name is allowed only if it carries the temp marker or is not hidden.
  for (const QString& n : d.entryList(QDir::Files | QDir::Hidden))
    QVERIFY2(n.contains(QStringLiteral(".penmoor-tmp-")) || !n.startsWith(u'.'), qPrintable(n));
  // One more atomic write to the same path; afterwards the listing, hidden files included, holds
  // no temp name, only the two references, the ledger and two further files the saves left in that
  // folder.
  QVERIFY(WriteBytesAtomic(path, FileBytes(path)).ok);
  // QDir::Name sorts by case, so "ZedaVad.ini" precedes the lower-case names.
  QCOMPARE(d.entryList(QDir::Files | QDir::Hidden, QDir::Name),
           (QStringList{QStringLiteral("ZedaVad.ini"), QStringLiteral("a.ref"), QStringLiteral("b.ref"),
                        QStringLiteral("big.csv"), QStringLiteral("gKouza.txt")}));
}

void TestLedgerFile::saveAsAndAskSave()
{
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  fx.lg.SaveOn = true;
  // AskSave: いいえ is the default and drops nothing itself.
  QCOMPARE(AskSave(fx.lg, fx.app), false);
  QCOMPARE(fx.host.texts(), QStringList{CommonMsg::AskSaveChanges});
  // はい, then a cancelled save dialog: the save did not complete.
  fx.host.answers.enqueue(mrYes);
  fx.host.fileNames.enqueue(QString());
  // true reports that the save asked for did not complete.
  QCOMPARE(AskSave(fx.lg, fx.app), true);
  // はい and a new name: written there, remembered, in the history.
  const QString other = fx.app.com.DataDir + QStringLiteral("/other.csv");
  fx.host.answers.enqueue(mrYes);
  fx.host.fileNames.enqueue(other);
  // false after a save that finished.
  QCOMPARE(AskSave(fx.lg, fx.app), false);
  QVERIFY(QFileInfo::exists(other));
  QCOMPARE(fx.app.com.PathName, other);
  // The new path becomes the first history entry.
  QCOMPARE(fx.app.com.BfileName[0], other);
  QCOMPARE(fx.lg.SaveOn, false);
}

void TestLedgerFile::openDialogCancelKeepsSheet()
{
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  fx.lg.cell(colTekiyou, 3) = QStringLiteral("変更");
  fx.lg.SaveOn = true;
  const Sheet before = fx.lg.sheet;
  // An empty queued name stands for a cancelled open dialog: the edited sheet and its unsaved flag
  // remain.
  fx.host.fileNames.enqueue(QString());
  FileOpen1Execute(fx.lg, fx.app, FileOpen1Sender::FileOpen1);
  QCOMPARE(fx.lg.SaveOn, true);
  QCOMPARE(fx.lg.sheet, before);
}

void TestLedgerFile::openChecks_data()
{
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QString>("message");
  // A file chosen through 開く must have the ledger's extension; another is refused with a message
  // naming the ledger kind, and the remembered path stays.
  QTest::newRow("wrong extension") << QStringLiteral("notes.txt") << M::WrongKind.arg(QStringLiteral("現金出納帳"));
  QTest::newRow("csv is read") << QStringLiteral("second.csv") << QString();
}

void TestLedgerFile::openChecks()
{
  QFETCH(QString, chosen);
  QFETCH(QString, message);
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  const QString other = fx.app.com.DataDir + u'/' + chosen;
  PutBytes(other, FileOf(SmallBook()));
  fx.host.fileNames.enqueue(other);
  FileOpen1Execute(fx.lg, fx.app, FileOpen1Sender::FileOpen1);
  if (message.isEmpty()) {
    QCOMPARE(fx.host.texts(), QStringList());
    QCOMPARE(fx.app.com.PathName, other);
    QCOMPARE(fx.lg.tempPathName, other);
    // Opening second.csv also leaves second.old beside it.
    QVERIFY(QFileInfo::exists(fx.app.com.DataDir + QStringLiteral("/second.old")));
  } else {
    QCOMPARE(fx.host.texts(), QStringList{message});
    QCOMPARE(fx.app.com.PathName, fx.path);
  }
}

void TestLedgerFile::missingFileMakesNewSheet()
{
  Fixture fx;
  fx.open();
  // No file at the remembered path: a message names it, a new 14-row sheet stands in, and no file
  // is created yet.
  QCOMPARE(fx.host.texts(), QStringList{M::FileMissing.arg(QStringLiteral("book.csv"))});
  QCOMPARE(fx.lg.Sinki, true);
  QCOMPARE(fx.lg.maxl, 14);
  QVERIFY(!QFileInfo::exists(fx.path));
}

void TestLedgerFile::backupOpenNotices()
{
  Fixture fx;
  // The auto backup lives in the AutoBak subfolder under the ledger's name with ".cs~".
  QDir(fx.app.com.DataDir).mkdir(QStringLiteral("AutoBak"));
  const QString bak = fx.app.com.DataDir + QStringLiteral("/AutoBak/book.cs~");
  PutBytes(bak, FileOf(SmallBook()));
  fx.write(SmallBook());
  fx.host.fileNames.enqueue(bak);
  FileOpen1Execute(fx.lg, fx.app, FileOpen1Sender::BackupOpen);
  QCOMPARE(fx.host.texts(), QStringList{M::AutoBackupShown});
  // The remembered path stays the book's own file; overwriting writes there.
  QCOMPARE(fx.app.com.PathName, fx.path);
  // tempPathName records the file actually read, while PathName stays on the ledger.
  QCOMPARE(fx.lg.tempPathName, bak);
  fx.lg.cell(colTekiyou, 3) = QStringLiteral("戻した");
  FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1);
  QVERIFY(FileBytes(fx.path).contains(Cp932(QStringLiteral("戻した"))));
  // The save writes to the ledger, and the backup keeps its old bytes.
  QCOMPARE(FileBytes(bak), FileOf(SmallBook()));
  QCOMPARE(fx.lg.SaveName, QStringLiteral("book.csv"));
}

void TestLedgerFile::makeOldBackupAge_data()
{
  // A ".old" two days older than the ledger is kept; one three days older, or none at all, is
  // replaced by a copy of the ledger.
  QTest::addColumn<int>("oldAgeDays"); // -1: no ".old" yet
  QTest::addColumn<bool>("refreshed");
  QTest::newRow("missing") << -1 << true;
  QTest::newRow("2 days") << 2 << false;
  QTest::newRow("3 days") << 3 << true;
}

void TestLedgerFile::makeOldBackupAge()
{
  QFETCH(int, oldAgeDays);
  QFETCH(bool, refreshed);
  Fixture fx;
  fx.write(SmallBook());
  const QString old = fx.app.com.DataDir + QStringLiteral("/book.old");
  const QDateTime now = QFileInfo(fx.path).lastModified();
  if (oldAgeDays >= 0) {
    PutBytes(old, "previous");
    QFile f(old);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // The ".old" is dated oldAgeDays before the ledger's own modification time.
    QVERIFY(f.setFileTime(now.addDays(-oldAgeDays), QFileDevice::FileModificationTime));
  }
  MakeOldBackup(fx.lg, fx.app);
  QCOMPARE(FileBytes(old) == FileBytes(fx.path), refreshed);
  // Worked name: "/d/x.CSV.csv" with ".old" gives "/d/x.old.old".
  QCOMPARE(BackupName(QStringLiteral("/d/x.CSV.csv"), QStringLiteral(".old")), QStringLiteral("/d/x.old.old"));
}

void TestLedgerFile::timerWritesAutoBackupOnly()
{
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  fx.lg.cell(colTekiyou, 3) = QStringLiteral("途中");
  fx.lg.SaveOn = true;
  // With auto backup on, the timer's save writes only AutoBak/book.cs~: the ledger keeps its
  // bytes, the sheet stays unsaved and nothing is shown.
  Com::setFlagAt(fx.app.com.ComList, Com::kAutoBackup, u'1');
  FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Timer1);
  const QString bak = fx.app.com.DataDir + QStringLiteral("/AutoBak/book.cs~");
  QVERIFY(FileBytes(bak).contains(Cp932(QStringLiteral("途中"))));
  QCOMPARE(FileBytes(fx.path), FileOf(SmallBook()));
  QCOMPARE(fx.lg.SaveOn, true);
  QCOMPARE(fx.host.texts(), QStringList());
}

void TestLedgerFile::newSheetRows()
{
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  // Closing mode "1" makes row 1 of a new sheet a carry from the previous month.
  Com::setFlagAt(fx.app.com.ComList, Com::kClosingMode, u'1');
  FileNew1Execute(fx.lg, fx.app, FileNew1Sender::FileNew1);
  QCOMPARE(fx.lg.maxl, 14);
  // Rows 0 to 14: the header, thirteen rows and the total at 14.
  QCOMPARE(fx.lg.sheet.rowCount(), 15);
  QCOMPARE(fx.lg.Sinki, true);
  QCOMPARE(fx.lg.cell(colTekiyou, 1), FixedText::PrevMonth);
  QCOMPARE(fx.lg.cell(colMark, 1), Mark::TKR);
  // The balance 13,000 is carried over from the book open before.
  QCOMPARE(fx.lg.cell(colBalance, 1), QStringLiteral("13,000"));
  QCOMPARE(fx.lg.cell(colSign, 1), fx.host.today().toString(QStringLiteral("yyyyMMdd")));
  // The new sheet is named 新規１.csv in ViraDad.
  QCOMPARE(fx.app.com.PathName, fx.app.dataFolder + QStringLiteral("/ViraDad/新規１.csv"));
  QCOMPARE(fx.lg.cell(colMark, 5), Mark::Blank);

  fx.lg.deposit = true;
  fx.host.shown.clear();
  // For a deposit book File New is refused with DepositNew.
  FileNew1Execute(fx.lg, fx.app, FileNew1Sender::FileNew1);
  QCOMPARE(fx.host.texts(), QStringList{M::DepositNew});
}

void TestLedgerFile::joinAppendsRows()
{
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  const QString other = fx.app.com.BankDir + QStringLiteral("/bank.csv");
  PutBytes(other, FileOf({kHeader, QStringLiteral("1,2026.05.01,,,,,,前年度繰越,,,,,500,NKR,20260501,"),
                          QStringLiteral("2,2026.05.02,,利息,,,,x,,,3,,503, ,20260502,"),
                          QStringLiteral("2.46,,96,,,,,***** 合   計 *****,,,3,,503,NGK,,")}));
  // What is the open book's own stays: the rows 初期画面に戻る goes back to, the flags, the title.
  const Sheet start = fx.lg.startSheet;
  const QString title = fx.lg.KamokuText;
  const QString comList = fx.app.com.ComList;
  fx.lg.SaveOn = false;
  QCOMPARE(JoinLedgerFile(fx.lg, fx.app, other), JoinRead::Whole);
  QVERIFY(fx.lg.startSheet == start);
  QCOMPARE(fx.lg.KamokuText, title);
  QCOMPARE(fx.app.com.ComList, comList);
  QVERIFY(!fx.lg.SaveOn);
  // The open book's total at row 4 gives way: the bank's rows 1 and 2 become rows 4 and 5, and the
  // total moves to 6.
  QCOMPARE(fx.lg.maxl, 6);
  QCOMPARE(fx.lg.cell(colTekiyou, 4), FixedText::PrevYear);
  // Joined rows are renumbered by position, so the bank's row 2 becomes number 5.
  QCOMPARE(fx.lg.cell(colNo, 5), QStringLiteral("5"));
  QCOMPARE(fx.lg.cell(colMark, 6), Mark::NGK);
}

// What the joined file decides is its own: the open book keeps its pixels per inch, sort mark and
// boxes; only the period totals its rows bring count for the carry rows.
void TestLedgerFile::joinedBookDecidesNothingOfTheOpenOne()
{
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  const int ppi = fx.lg.pxpInch;
  const QString era = fx.lg.gengouBox;
  const QString yearBox = fx.lg.yearBox;
  QVERIFY(!fx.lg.sortData);
  QVERIFY(!fx.lg.useGoukei);
  const QString other = fx.app.com.BankDir + QStringLiteral("/bank.csv");
  // The joined file brings a period total row, and its last line's third field differs from the
  // open book's (144 against 96).
  PutBytes(other, FileOf({kHeader, QStringLiteral("1,2025.04.01,,,,,,前年度繰越,,,,,500,NKRX,20250401,"),
                          QStringLiteral("2,2025.04.30,,,,,,*** 月次計   ***,,,,,500,TGK,20250430,"),
                          QStringLiteral("2.46,,144,,,,,***** 合   計 *****,,,,,500,NGK,,")}));
  QCOMPARE(JoinLedgerFile(fx.lg, fx.app, other), JoinRead::Whole);
  QCOMPARE(fx.lg.pxpInch, ppi);
  QVERIFY(!fx.lg.sortData);
  QCOMPARE(fx.lg.gengouBox, era);
  QCOMPARE(fx.lg.yearBox, yearBox);
  QVERIFY(fx.lg.useGoukei);
  QCOMPARE(fx.lg.maxl, 6);
  // A mark the open book does not use is copied as written.
  QCOMPARE(fx.lg.cell(colMark, 4), QStringLiteral("NKRX"));
  QCOMPARE(fx.lg.cell(colNo, 5), QStringLiteral("5"));
}

void TestLedgerFile::depositBookOpenAndSave()
{
  Fixture fx;
  // Account slots 0 and 2 are named; the one whose name matches the file's base name picks the
  // account.
  fx.app.kouza[0].yKouzaName = QStringLiteral("ＡＢＣ銀行普通");
  fx.app.kouza[0].yKouzaZan = QStringLiteral("1");
  fx.app.kouza[2].yKouzaName = QStringLiteral("かもめ信用金庫定期");
  fx.lg.deposit = true;
  const QString other = fx.app.com.BankDir + QStringLiteral("/メモ.csv");
  const QString bank = fx.app.com.BankDir + QStringLiteral("/かもめ信用金庫定期.csv");
  QStringList lines = SmallBook();
  // The source files' last line has no ledger type title in its third field.
  lines.last() = QStringLiteral("2.46,,96,,,,,***** 合   計 *****,,,5000,2000,13000,NGK,,");
  PutBytes(other, FileOf(lines));
  PutBytes(bank, FileOf(lines));

  fx.host.fileNames.enqueue(other);
  FileOpen1Execute(fx.lg, fx.app, FileOpen1Sender::FileOpen1);
  // メモ.csv matches no account, so it is refused with its full path in the message.
  QCOMPARE(fx.host.texts(), QStringList{M::NotDeposit.arg(other)});

  fx.host.shown.clear();
  fx.host.fileNames.enqueue(bank);
  FileOpen1Execute(fx.lg, fx.app, FileOpen1Sender::FileOpen1);
  QCOMPARE(fx.host.texts(), QStringList());
  // The bank file matches slot 2 by name, so that account becomes current.
  QCOMPARE(fx.lg.curItemIndex, 2);
  QCOMPARE(fx.app.com.BankPathName, bank);
  QCOMPARE(fx.app.com.PathName, fx.path); // the cash book's remembered path is untouched
  QCOMPARE(fx.app.com.BfileName[0], QString()); // deposit books stay out of the history

  // Row 3's expense rises from 2,000 to 3,000: the balance recomputes to 15000 − 3000 = 12000, the
  // total line becomes 5000, 3000, 12000, and account 2's stored balance follows as "12000".
  fx.lg.cell(colExpense, 3) = QStringLiteral("3,000");
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1), true);
  QCOMPARE(fx.app.kouza[2].yKouzaZan, QStringLiteral("12000"));
  lines[3] = QStringLiteral("3,2026.04.10,,消耗品費,,,,文具,,,,3000,12000, ,20260410,");
  // The last line names the sheet's ledger type, in a deposit book too.
  lines.last() = QStringLiteral("2.46,,96,") + LedgerTypeTitle(fx.app, fx.lg.ledgerType) +
                 QStringLiteral(",,,,***** 合   計 *****,,,5000,3000,12000,NGK,,");
  QVERIFY(!LedgerTypeTitle(fx.app, fx.lg.ledgerType).isEmpty());
  QCOMPARE(FileBytes(bank), FileOf(lines));
  // The save also leaves gKouza.txt in the data folder root.
  QVERIFY(QFileInfo::exists(fx.dir.path() + QStringLiteral("/gKouza.txt")));
}

// The shipped samples, installed as on a first run: each opens without a message and recomputes
// to exactly the bytes it holds.
void TestLedgerFile::samplesOpenCleanAndRecomputeToThemselves()
{
  QTemporaryDir dir;
  {
    ScriptedHost host;
    App app(host);
    app.dataFolder = dir.path();
    app.newSetup = true;
    Ledger lg;
    InstallSamplesAtStart(lg, app);
  }
  QStringList found;
  for (const QString& sub : {QStringLiteral("ViraDad"), QStringLiteral("BankBox")}) {
    const QDir d(dir.path() + u'/' + sub);
    for (const QString& name : d.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name)) {
      found.append(sub + u'/' + name);
      ScriptedHost host;
      App app(host);
      app.dataFolder = dir.path();
      app.notes = DefaultNoteTable(dir.path());
      app.com.DataDir = dir.path() + QStringLiteral("/ViraDad");
      app.com.BankDir = dir.path() + QStringLiteral("/BankBox");
      Ledger lg;
      // Deposit-book samples open as deposit books through BankPathName; cash books through
      // PathName.
      if (sub == QStringLiteral("BankBox")) {
        lg.deposit = true;
        app.com.BankPathName = d.filePath(name);
      } else {
        app.com.PathName = d.filePath(name);
      }
      FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
      QVERIFY2(host.texts().isEmpty(), qPrintable(name + u':' + host.texts().join(u'|')));
      QCOMPARE(lg.SaveOn, false);
      QCOMPARE(lg.cell(colMark, lg.maxl), Mark::NGK);
      // Each sample must go through a recomputation and encode back to exactly the bytes on disk.
      QCOMPARE(ReCalc(lg, app), false);
      QByteArray bytes;
      QVERIFY(EncodeTextLines(LedgerFileLines(lg, app, nullptr), &bytes).ok);
      QCOMPARE(bytes, FileBytes(d.filePath(name)));
    }
  }
  // Listed per folder in name order, ViraDad first: exactly these five samples are installed.
  QCOMPARE(found, (QStringList{QStringLiteral("ViraDad/令和１(年締用).csv"), QStringLiteral("ViraDad/令和１(月締用).csv"),
                               QStringLiteral("BankBox/かもめ信用金庫定期.csv"), QStringLiteral("BankBox/つばめ銀行当座.csv"),
                               QStringLiteral("BankBox/ＡＢＣ銀行普通.csv")}));
}

// Any text typed into a text cell is written so that it reads back exactly, through save and open
// and again to the same bytes. Texts without a leading quote or a comma are written as they are.
void TestLedgerFile::quotesRoundTrip_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("field"); // as the file holds it
  // Worked case: a leading quote forces quoting, so "A会費 becomes a quoted field with that quote
  // doubled; inner or trailing quotes without a comma are left as typed.
  QTest::newRow("leading quote") << QStringLiteral("\"A会費") << QStringLiteral("\"\"\"A会費\"");
  QTest::newRow("quoted word first") << QStringLiteral("\"特売\"品") << QStringLiteral("\"\"\"特売\"\"品\"");
  QTest::newRow("inner quotes") << QStringLiteral("特売\"品\"セール") << QStringLiteral("特売\"品\"セール");
  QTest::newRow("trailing quote") << QStringLiteral("会費\"") << QStringLiteral("会費\"");
  QTest::newRow("quotes and comma") << QStringLiteral("A社,\"B\"店") << QStringLiteral("\"A社,\"\"B\"\"店\"");
  QTest::newRow("comma then closing quote") << QStringLiteral("a,\"") << QStringLiteral("\"a,\"\"\"");
  QTest::newRow("lone quote") << QStringLiteral("\"") << QStringLiteral("\"\"\"\"");
  QTest::newRow("two quotes") << QStringLiteral("\"\"") << QStringLiteral("\"\"\"\"\"\"");
  QTest::newRow("quote, comma, quote") << QStringLiteral("\",\"") << QStringLiteral("\"\"\",\"\"\"");
  QTest::newRow("comma alone, as ever") << QStringLiteral(",") << QStringLiteral("\",\"");
}

void TestLedgerFile::quotesRoundTrip()
{
  QFETCH(QString, text);
  QFETCH(QString, field);
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  Com::setFlagAt(fx.app.com.ComList, Com::kSaveBackup, u'0');
  // Both the subject and the tekiyou cell of row 2 get the same text, so the saved line shows the
  // same field twice.
  fx.lg.cell(colKamoku, 2) = text;
  fx.lg.cell(colTekiyou, 2) = text;
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1), true);
  const QByteArray saved = FileBytes(fx.path);
  QStringList lines = SmallBook();
  lines[2] = QStringLiteral("2,2026.04.05,,%1,,,,%1,,,5000,,15000, ,20260405,").arg(field);
  QCOMPARE(saved, FileOf(lines));

  // A fresh fixture reads the saved file as a separate program state would.
  Fixture again;
  again.app.com.PathName = fx.path;
  again.open();
  QCOMPARE(again.host.texts(), QStringList());
  QCOMPARE(again.lg.cell(colKamoku, 2), text);
  QCOMPARE(again.lg.cell(colTekiyou, 2), text);
  QCOMPARE(again.lg.cell(colIncome, 2), QStringLiteral("5,000"));
  QCOMPARE(again.lg.cell(colExpense, 2), QString());
  QCOMPARE(again.lg.cell(colBalance, 4), QStringLiteral("13,000"));
  Com::setFlagAt(again.app.com.ComList, Com::kSaveBackup, u'0');
  FileSave1Execute(again.lg, again.app, FileSave1Sender::Form1);
  // The second save must reproduce the first save's bytes exactly.
  QCOMPARE(FileBytes(fx.path), saved);

  // Text in an amount cell (pasted, say) is kept through save and open too; it is no number.
  if (text.contains(u',')) return; // an amount loses its commas
  // Row 3's expense cell gets the text instead of a number.
  again.lg.cell(colExpense, 3) = text;
  FileSave1Execute(again.lg, again.app, FileSave1Sender::Form1);
  Fixture third;
  third.app.com.PathName = fx.path;
  third.open();
  QCOMPARE(third.lg.cell(colExpense, 3), text);
}

// An older layout has no mark column: row 1's carry mark comes from the closing mode as the file
// is read, so the opening balance is carried by every recomputation.
void TestLedgerFile::row1MarkKeepsOpeningBalance()
{
  Fixture fx;
  fx.write({QStringLiteral("0,年月日,科目,摘  要,収入,支出,残高,"), QStringLiteral("1,2021.04.01,,前年度繰越,,,5000,"),
            QStringLiteral("2,2021.04.02,会費収入,会費,700,,,")});
  fx.open();
  QCOMPARE(fx.lg.cell(colMark, 1), Mark::NKR);
  QCOMPARE(fx.lg.cell(colBalance, 1), QStringLiteral("5,000"));
  // 5,000 + 700 = 5,700; the total row shows the same after ReCalc.
  QCOMPARE(fx.lg.cell(colBalance, 2), QStringLiteral("5,700"));
  QCOMPARE(ReCalc(fx.lg, fx.app), false); // as a save does
  QCOMPARE(fx.lg.cell(colBalance, 2), QStringLiteral("5,700"));
  QCOMPARE(fx.lg.cell(colBalance, fx.lg.maxl), QStringLiteral("5,700"));
}

// A date that does not exist is kept as the file has it and named; nothing is changed behind the
// person's back, so the sheet is not marked as changed.
void TestLedgerFile::impossibleDateKeptAndNamed()
{
  Fixture fx;
  QStringList lines = SmallBook();
  lines[2] = QStringLiteral("2,2026.02.30,,会費,,,,x,,,5000,,15000, ,20260230,");
  lines[3] = QStringLiteral("3,2026.04.31,,消耗品費,,,,文具,,,,2000,13000, ,,");
  fx.write(lines);
  Com::setFlagAt(fx.app.com.ComList, Com::kSaveBackup, u'0');
  fx.open();
  // Both rows are named in one message, joined with "、".
  QCOMPARE(fx.host.texts(), QStringList{M::BadDate.arg(QStringLiteral("2行目、3行目"))});
  QCOMPARE(fx.lg.cell(colDate, 2), QStringLiteral("2026.02.30"));
  QCOMPARE(fx.lg.cell(colDate, 3), QStringLiteral("2026.04.31"));
  // No sign is made from an impossible date; row 2 keeps the stored 20260230.
  QCOMPARE(fx.lg.cell(colSign, 3), QString());
  QCOMPARE(fx.lg.SaveOn, false);
  FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1);
  // Saving writes back exactly the lines that were read.
  QCOMPARE(FileBytes(fx.path), FileOf(lines));
}

void TestLedgerFile::undatedRowLosesSignOnScreen()
{
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  // Clearing a date on screen clears the sign cell at save time, and the written line has both
  // fields empty.
  fx.lg.cell(colDate, 3).clear();
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1), true);
  QCOMPARE(fx.lg.cell(colSign, 3), QString());
  QVERIFY(FileBytes(fx.path).contains(Cp932(QStringLiteral("3,,,消耗品費,,,,文具,,,,2000,13000, ,,"))));
}

// A character Shift-JIS cannot hold exactly stops the save before the ".cs~" is replaced, and the
// message names the row as the grid numbers it.
void TestLedgerFile::refusedSaveKeepsBackupAndNamesRow_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("where");
  // Each case puts one character CP932 cannot hold into a tekiyou cell. The save message names the
  // character and its place: "3 行目" with a space, unlike the read messages' "3行目", or M::HeaderRow
  // for row 0.
  QTest::newRow("emoji in row 3") << 3 << QStringLiteral("文具😀") << QStringLiteral("3 行目");
  QTest::newRow("yen sign in row 2") << 2 << (QStringLiteral("会費") + QChar(0x00A5)) << QStringLiteral("2 行目");
  QTest::newRow("overline in the header") << 0 << (QStringLiteral("摘") + QChar(0x203E) + QStringLiteral("要"))
                                          << M::HeaderRow;
}

void TestLedgerFile::refusedSaveKeepsBackupAndNamesRow()
{
  QFETCH(int, row);
  QFETCH(QString, text);
  QFETCH(QString, where);
  Fixture fx;
  fx.write(SmallBook());
  const QString bak = fx.app.com.DataDir + QStringLiteral("/book.cs~");
  // A ".cs~" from an earlier save must survive the refused save.
  PutBytes(bak, "older generation");
  const QByteArray before = FileBytes(fx.path);
  fx.open();
  Com::setFlagAt(fx.app.com.ComList, Com::kSaveBackup, u'1');
  fx.lg.cell(colTekiyou, row) = text;
  fx.host.answers.enqueue(mrOk);
  const bool saved = FileSave1Execute(fx.lg, fx.app, FileSave1Sender::FileSave1);
  // The emoji is a surrogate pair, two QChars, so the last two are taken; the other characters are
  // one.
  const QString ch = text.right(text.endsWith(QStringLiteral("😀")) ? 2 : 1);
  // In the header the refused character is the middle one, after 摘.
  const QString refused = row == 0 ? text.mid(1, 1) : ch;
  // The overwrite is confirmed first, then refused before anything is written.
  QCOMPARE(fx.host.texts(), (QStringList{M::ConfirmOverwrite, M::Unholdable.arg(refused, where)}));
  QCOMPARE(saved, false);
  QCOMPARE(FileBytes(fx.path), before);
  QCOMPARE(FileBytes(bak), QByteArray("older generation"));
  // No atomic temp file is left beside the ledger.
  QVERIFY(!QFileInfo::exists(AtomicTempPath(fx.path)));
}

// A backup read through バックアップの読込 (or 開く) leaves the book's remembered path on its
// ".csv": 上書き保存 writes there, the backup and its date stay as they were.
void TestLedgerFile::backupOpenKeepsLedgerPath_data()
{
  QTest::addColumn<QString>("ledger");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("sender");
  QTest::addColumn<QStringList>("notices");
  const QString book = QStringLiteral("book.csv");
  // Opening a ".cs~" by BackupOpen adds BackupShown; a ".old" opens without a notice.
  QTest::newRow(".old") << book << QStringLiteral("book.old") << int(FileOpen1Sender::BackupOpen) << QStringList{};
  QTest::newRow(".cs~") << book << QStringLiteral("book.cs~") << int(FileOpen1Sender::BackupOpen)
                        << QStringList{M::BackupShown};
  QTest::newRow(".OLD through 開く") << book << QStringLiteral("book.OLD") << int(FileOpen1Sender::FileOpen1)
                                   << QStringList{};
  // Only the extension turns back: ".old" inside the name stays.
  QTest::newRow(".old in the name") << QStringLiteral("r6.old.csv") << QStringLiteral("r6.old.old")
                                    << int(FileOpen1Sender::BackupOpen) << QStringList{};
}

void TestLedgerFile::backupOpenKeepsLedgerPath()
{
  QFETCH(QString, ledger);
  QFETCH(QString, name);
  QFETCH(int, sender);
  QFETCH(QStringList, notices);
  Fixture fx(ledger);
  fx.write(SmallBook());
  QStringList older = SmallBook();
  older[3] = QStringLiteral("3,2026.04.10,,消耗品費,,,,古い文具,,,,2000,13000, ,20260410,");
  const QString bak = fx.app.com.DataDir + u'/' + name;
  PutBytes(bak, FileOf(older));
  {
    QFile f(bak); // old enough for the ".old" refresh, were it run for the book
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QFileInfo(fx.path).lastModified().addDays(-5), QFileDevice::FileModificationTime));
  }
  Com::setFlagAt(fx.app.com.ComList, Com::kSaveBackup, u'0');
  fx.host.fileNames.enqueue(bak);
  FileOpen1Execute(fx.lg, fx.app, static_cast<FileOpen1Sender>(sender));
  QCOMPARE(fx.host.texts(), notices);
  QCOMPARE(fx.lg.cell(colTekiyou, 3), QStringLiteral("古い文具"));
  QCOMPARE(fx.app.com.PathName, fx.path);
  // The history entry is the ledger, not the backup that was read.
  QCOMPARE(fx.app.com.BfileName[0], fx.path);
  QCOMPARE(FileBytes(bak), FileOf(older));

  fx.host.shown.clear();
  fx.host.answers.enqueue(mrOk);
  FileSave1Execute(fx.lg, fx.app, FileSave1Sender::FileSave1);
  QCOMPARE(fx.host.texts(), QStringList{M::ConfirmOverwrite});
  // The overwrite writes the backup's contents into the ledger, and the backup stays as it was
  // read.
  QCOMPARE(FileBytes(fx.path), FileOf(older));
  QCOMPARE(FileBytes(bak), FileOf(older));
  QCOMPARE(fx.lg.SaveName, ledger);
}

// Ledgers not in the form the program writes are read as they stand, with a word naming the row.
void TestLedgerFile::malformedLedgersWarn_data()
{
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<QString>("message");
  QTest::addColumn<int>("row"); // a cell read as it stands: row, column, text
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("cell");

  const QString total = SmallBook().last();
  QStringList middle = SmallBook();
  middle.insert(3, total);
  // With the total line before the row-3 line, RowsAfterTotal names 3, and the later line is still
  // read into row 4.
  QTest::newRow("grand total row in the middle") << middle << M::RowsAfterTotal.arg(3) << 4
                                                 << int(colTekiyou) << QStringLiteral("文具");
  // mid(0, 5) drops the final total, so the only total mark is the one in the middle.
  QStringList noEnd = middle.mid(0, 5);
  QTest::newRow("total mark in the middle, none at the end")
      << noEnd << M::RowsAfterTotal.arg(3) << 4 << int(colTekiyou) << QStringLiteral("文具");
  // Without a header the first line still fills row 0, so the line numbered 2 lands in row 1.
  QTest::newRow("no header line") << SmallBook().mid(1) << M::NoHeaderLine << 1 << int(colTekiyou)
                                  << QStringLiteral("４月分,会費");
  QStringList unclosed = SmallBook();
  unclosed[3] = QStringLiteral("3,2026.04.10,,消耗品費,,,,\"文具,,,,2000,13000, ,20260410,");
  // The rest of the line is one field: eight fields, the oldest layout, the rest in the mark.
  QTest::newRow("unbalanced quote") << unclosed << M::QuoteFault.arg(QStringLiteral("3行目")) << 3
                                    << int(colMark) << QStringLiteral("文具,,,,2000,13000, ,20260410,");
  QStringList after = SmallBook();
  after[3] = QStringLiteral("3,2026.04.10,,消耗品費,,,,\"特売\"品,,,,2000,13000, ,20260410,");
  // Text after a closing quote is kept as the file has it, quotes included, and named as a quote
  // fault.
  QTest::newRow("text after a closing quote") << after << M::QuoteFault.arg(QStringLiteral("3行目")) << 3
                                              << int(colTekiyou) << QStringLiteral("\"特売\"品");
}

void TestLedgerFile::malformedLedgersWarn()
{
  QFETCH(QStringList, lines);
  QFETCH(QString, message);
  QFETCH(int, row);
  QFETCH(int, col);
  QFETCH(QString, cell);
  Fixture fx;
  fx.write(lines);
  fx.open();
  QVERIFY2(fx.host.texts().contains(message), qPrintable(fx.host.texts().join(u'|')));
  QCOMPARE(fx.lg.cell(col, row), cell);
  // Reading never alters the file, however malformed.
  QCOMPARE(FileBytes(fx.path), FileOf(lines));
}

void TestLedgerFile::unreadableFileSaysWhy()
{
  if (::geteuid() == 0) QSKIP("the superuser reads every file");
  Fixture fx;
  fx.write(SmallBook());
  // Only the owner's write bit stays, so the file cannot be opened for reading.
  QVERIFY(QFile::setPermissions(fx.path, QFileDevice::WriteOwner));
  fx.open();
  // BrokenFile names the file and the cause says permission; a new sheet stands in.
  QCOMPARE(fx.host.texts().value(0), M::BrokenFile.arg(QStringLiteral("book.csv")) + QStringLiteral("\r\r") +
                                         M::Cause.arg(M::CauseNoPermission));
  QCOMPARE(fx.lg.Sinki, true);
}

// Child of killedSaveLeavesReadableFile: saves versions A and B of a 9 000-row ledger in turn.
static int ChildSaveLoop(const QString& path)
{
  ScriptedHost host;
  App app(host);
  const QString dir = QFileInfo(path).absolutePath();
  app.dataFolder = dir;
  app.com.DataDir = dir;
  app.com.PathName = path;
  Com::setFlagAt(app.com.ComList, Com::kSaveBackup, u'0');
  Ledger lg;
  // Row 0 is the header, rows 1–8999 are entries with income 1, and row 9000 is the total.
  lg.sheet.setRowCount(9001);
  lg.sheet.setRowList(0, SplitLedgerLine(kHeader));
  for (int r = 1; r < 9000; ++r) {
    ClearLine(lg, r);
    lg.cell(colDate, r) = QStringLiteral("2026.04.01");
    lg.cell(colSign, r) = QStringLiteral("20260401");
    lg.cell(colIncome, r) = QStringLiteral("1");
  }
  lg.maxl = 9000;
  ClearLine(lg, 9000);
  lg.cell(colMark, 9000) = Mark::NGK;
  // Loops until killed; the parent never waits for a return.
  for (int i = 0;; ++i) {
    // Even rounds write 版A and odd rounds 版B into row 1.
    const bool a = i % 2 == 0;
    lg.cell(colTekiyou, 1) = a ? QStringLiteral("版A") : QStringLiteral("版B");
    FileSave1Execute(lg, app, FileSave1Sender::Form1);
    // The first two saves are copied to a.ref and b.ref; every later save writes one of those two
    // contents again.
    if (i < 2) WriteBytesAtomic(dir + (a ? QStringLiteral("/a.ref") : QStringLiteral("/b.ref")), FileBytes(path));
    // "saved" is printed only once both references exist, from the second save on.
    if (i >= 1) {
      std::fputs("saved\n", stdout);
      std::fflush(stdout);
    }
  }
}

void TestLedgerFile::saveWarnsOnlyAboutEntryRows_data()
{
  QTest::addColumn<QString>("mark");
  QTest::addColumn<bool>("warns");
  // Row 3 loses its date and sign but keeps an expense; only a blank-mark entry row or a Yozumi
  // row draws NoDate.
  QTest::newRow("entry row") << QStringLiteral(" ") << true;
  QTest::newRow("transfer row") << Mark::Yozumi << true;
  QTest::newRow("subtotal") << Mark::SK << false;
  QTest::newRow("subject subtotal") << Mark::KSK << false;
  QTest::newRow("period total") << Mark::TGK << false;
  QTest::newRow("cumulative") << Mark::TRK << false;
}

void TestLedgerFile::saveWarnsOnlyAboutEntryRows()
{
  QFETCH(QString, mark);
  QFETCH(bool, warns);
  Fixture fx;
  fx.write(SmallBook());
  fx.open();
  // Row 3 without a date: a row the program made has none of its own.
  fx.lg.cell(colDate, 3).clear();
  fx.lg.cell(colSign, 3).clear();
  fx.lg.cell(colMark, 3) = mark;
  fx.lg.cell(colExpense, 3) = QStringLiteral("2,000");
  FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1);
  QCOMPARE(fx.host.texts(), warns ? QStringList{M::NoDate.arg(3)} : QStringList());
}

void TestLedgerFile::olderHeaderIsSavedWithEveryTitle()
{
  Fixture fx;
  // Twelve fields with an empty mark title.
  fx.write({QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,収入金額,支出金額,差引残高,,"),
            QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,1000,NKR,"),
            QStringLiteral("2,2026.04.02,,会費,,,,四月,500,,1500, ,"),
            QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,500,,1500,NGK,")});
  fx.open();
  QCOMPARE(fx.lg.fileFieldCount, 12);
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, FileSave1Sender::Form1), true);
  QStringList lines;
  QVERIFY(ReadTextLines(fx.path, &lines).ok);
  // The saved header holds all fifteen titles, 定価 and 数量 included.
  QCOMPARE(lines.value(0),
           QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,定価,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,"));
  // Saved once, the file reads as a current one.
  Fixture again;
  PutBytes(again.path, FileBytes(fx.path));
  again.open();
  // Read back, the file counts 15 fields, and every title after the first field matches the first
  // sheet's header.
  QCOMPARE(again.lg.fileFieldCount, 15);
  QCOMPARE(again.lg.sheet.rowList(0).mid(1), fx.lg.sheet.rowList(0).mid(1));
}

void TestLedgerFile::openWithoutPathGoesOnWithNewPath()
{
  Fixture fx(QStringLiteral("新規１.csv"));
  fx.write(SmallBook());
  // With PathName empty the open says CreateNew and goes on with the new name, which this fixture
  // has already written.
  fx.app.com.PathName.clear();
  fx.open();
  // New names 新規１.csv, and the one already there is read.
  QCOMPARE(fx.host.texts(), QStringList{M::CreateNew});
  QCOMPARE(fx.lg.maxl, 4);
  QCOMPARE(fx.lg.cell(colTekiyou, 3), QStringLiteral("文具"));
  QCOMPARE(fx.lg.Sinki, false);
}

void TestLedgerFile::depositNewAndOpenByFileName()
{
  Fixture fx;
  fx.app.kouza[0].yKouzaName = QStringLiteral("ＡＢＣ銀行普通");
  fx.lg.deposit = true;
  fx.lg.curItemIndex = 0;
  fx.app.com.TekiyouName.clear();
  // File New for a deposit book fills the tekiyou list from the ledger type.
  FileNew1Execute(fx.lg, fx.app, FileNew1Sender::FileNewButton);
  QCOMPARE(fx.app.com.TekiyouName, LedgerTypeTekiyouList(fx.app, fx.lg.ledgerType));
  QVERIFY(!fx.app.com.TekiyouName.isEmpty());

  // An account's name in a folder of the path does not make a file its deposit book.
  const QString folder = fx.app.com.BankDir + QStringLiteral("/ＡＢＣ銀行普通");
  QVERIFY(QDir().mkpath(folder));
  const QString other = folder + QStringLiteral("/メモ.csv");
  PutBytes(other, FileOf(SmallBook()));
  fx.host.shown.clear();
  fx.lg.SaveOn = false;
  fx.host.fileNames.enqueue(other);
  FileOpen1Execute(fx.lg, fx.app, FileOpen1Sender::FileOpen1);
  QCOMPARE(fx.host.texts(), QStringList{M::NotDeposit.arg(other)});
}

// Child of fullDiskIsNamed, on a disk of 16 KiB at `dir`: a ledger of about 12 KB fills most of it,
// so its ".cs~" copy finds no room. Prints the messages shown, one a line; 0 when the save failed and
// the ledger is as it was.
static int ChildSaveOnFullDisk(const QString& dir)
{
  ScriptedHost host;
  App app(host);
  app.dataFolder = dir;
  app.notes = DefaultNoteTable(dir);
  app.com.DataDir = dir;
  app.com.PathName = dir + QStringLiteral("/book.csv");
  Com::setFlagAt(app.com.ComList, Com::kSaveBackup, u'1');
  QStringList lines = SmallBook();
  // Rows 4 to 249 add 246 lines before the total.
  for (int r = 4; r < 250; ++r)
    lines.insert(lines.size() - 1, QStringLiteral("%1,2026.04.10,,消耗品費,,,,文具,,,,10,, ,20260410,").arg(r));
  const QByteArray before = FileOf(lines);
  // Exit 2 means the ledger could not be written in the first place.
  if (!WriteBytesAtomic(app.com.PathName, before).ok) return 2;
  Ledger lg;
  FileOpen1Execute(lg, app, FileOpen1Sender::Form1);
  lg.cell(colTekiyou, 2) = QStringLiteral("変更");
  const bool saved = FileSave1Execute(lg, app, FileSave1Sender::Form1);
  // Messages go to stdout, one per line, for the parent to split.
  std::fputs(host.texts().join(u'\n').toUtf8().constData(), stdout);
  return !saved && FileBytes(app.com.PathName) == before ? 0 : 1;
}

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  // Child modes are checked before QTest sees the arguments: a child run executes one helper and
  // exits with its result.
  if (argc == 3 && QByteArray(argv[1]) == "--child-save") return ChildSaveLoop(QString::fromLocal8Bit(argv[2]));
  if (argc == 3 && QByteArray(argv[1]) == "--child-full-disk")
    return ChildSaveOnFullDisk(QString::fromLocal8Bit(argv[2]));
  TestLedgerFile t;
  return QTest::qExec(&t, argc, argv);
}

// A ledger the person made read-only (as last year's closed book) is neither replaced nor backed
// up, whoever runs the program: the mode says so, not whether the system would allow the write.
void TestLedgerFile::writeProtectedLedgerIsNotReplaced_data()
{
  QTest::addColumn<int>("sender");
  QTest::newRow("上書き保存") << int(FileSave1Sender::FileSave1);
  QTest::newRow("saved by the screen") << int(FileSave1Sender::Form1);
}

void TestLedgerFile::writeProtectedLedgerIsNotReplaced()
{
  QFETCH(int, sender);
  Fixture fx;
  fx.write(SmallBook());
  Com::setFlagAt(fx.app.com.ComList, Com::kSaveBackup, u'1');
  fx.open();
  fx.lg.cell(colTekiyou, 3) = QStringLiteral("変更");
  fx.lg.SaveOn = true;
  // Read bits only: the ledger is protected by its mode.
  QVERIFY(QFile::setPermissions(fx.path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
  fx.host.shown.clear();
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, static_cast<FileSave1Sender>(sender)), false);
  // WriteProtected and the path, joined by a CR.
  QVERIFY2(fx.host.texts().contains(CodecMsg::WriteProtected + u'\r' + fx.path), qPrintable(fx.host.texts().join(u'|')));
  QCOMPARE(FileBytes(fx.path), FileOf(SmallBook()));
  // The mode is left read-only, not changed to let the save through.
  QCOMPARE(QFileInfo(fx.path).permissions() & QFileDevice::WriteOwner, QFileDevice::Permissions());
  // QDir::Hidden is included, so neither a temp file nor a backup exists.
  QCOMPARE(QDir(fx.app.com.DataDir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("book.csv")});
  QCOMPARE(fx.lg.SaveOn, true);
}

// Two windows on one ledger: the second save finds the file changed since its sheet was read and
// asks, naming the file; いいえ (the default) keeps the other window's change.
void TestLedgerFile::overwriteAsksWhenTheFileChanged_data()
{
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("written");
  QTest::newRow("いいえ keeps the other change") << int(mrNo) << false;
  QTest::newRow("はい overwrites it") << int(mrYes) << true;
}

void TestLedgerFile::overwriteAsksWhenTheFileChanged()
{
  QFETCH(int, answer);
  QFETCH(bool, written);
  Fixture first;
  first.write(SmallBook());
  first.open();
  // The second window: its own program state on the same data folder and file.
  ScriptedHost host2;
  App app2(host2);
  app2.dataFolder = first.app.dataFolder;
  app2.notes = first.app.notes;
  app2.com.DataDir = first.app.com.DataDir;
  app2.com.PathName = first.path;
  Ledger second;
  FileOpen1Execute(second, app2, FileOpen1Sender::Form1);

  first.lg.cell(colTekiyou, 2) = QStringLiteral("一つ目の変更");
  first.host.answers.enqueue(mrOk); // 元の内容に上書きされます
  QCOMPARE(FileSave1Execute(first.lg, first.app, FileSave1Sender::FileSave1), true);
  const QByteArray afterFirst = FileBytes(first.path);
  QVERIFY(afterFirst.contains(Cp932(QStringLiteral("一つ目の変更"))));
  // The first window saving again asks nothing more: the file is as it wrote it.
  first.host.shown.clear();
  first.host.answers.enqueue(mrOk);
  QCOMPARE(FileSave1Execute(first.lg, first.app, FileSave1Sender::FileSave1), true);
  QCOMPARE(first.host.texts(), QStringList{M::ConfirmOverwrite});

  second.cell(colTekiyou, 3) = QStringLiteral("二つ目の変更");
  host2.answers.enqueue(mrOk);
  // Two answers: the overwrite confirmation first, then the changed-file question.
  host2.answers.enqueue(answer);
  QCOMPARE(FileSave1Execute(second, app2, FileSave1Sender::FileSave1), written);
  QCOMPARE(host2.texts().value(1), M::ChangedOnDisk.arg(first.path));
  // The changed-file question is the second text shown, and its default button is いいえ.
  QCOMPARE(host2.shown.value(1).def, int(mdNo));
  if (written) QVERIFY(FileBytes(first.path).contains(Cp932(QStringLiteral("二つ目の変更"))));
  else QCOMPARE(FileBytes(first.path), afterFirst);
}

// After the first save a new sheet is the book of its file: Ctrl+S asks for no name again.
void TestLedgerFile::newSheetKeepsItsNameAfterTheFirstSave()
{
  Fixture fx;
  FileNew1Execute(fx.lg, fx.app, FileNew1Sender::FileNew1);
  QVERIFY(fx.lg.Sinki);
  const QString chosen = fx.app.com.DataDir + QStringLiteral("/令和８年度.csv");
  fx.host.fileNames.enqueue(chosen);
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, FileSave1Sender::FileSave1), true);
  QVERIFY(QFileInfo::exists(chosen));
  // The first save took the queued name.
  QVERIFY(fx.host.fileNames.isEmpty());
  fx.lg.cell(colTekiyou, 2) = QStringLiteral("追加");
  fx.lg.SaveOn = true;
  fx.host.shown.clear();
  fx.host.answers.enqueue(mrOk); // 元の内容に上書きされます
  fx.host.fileNames.enqueue(QString()); // a save dialog now would be cancelled
  QCOMPARE(FileSave1Execute(fx.lg, fx.app, FileSave1Sender::FileSave1), true);
  QCOMPARE(fx.host.fileNames.size(), 1); // no dialog was shown
  QCOMPARE(fx.host.texts(), QStringList{M::ConfirmOverwrite});
  QVERIFY(FileBytes(chosen).contains(Cp932(QStringLiteral("追加"))));
}

// A folder or a pipe where the ledger should be is named as such, not as a missing file.
void TestLedgerFile::pathThatIsNoFileIsNamed_data()
{
  QTest::addColumn<bool>("pipe");
  QTest::newRow("folder") << false;
  QTest::newRow("pipe") << true;
}

void TestLedgerFile::pathThatIsNoFileIsNamed()
{
  QFETCH(bool, pipe);
  Fixture fx;
  // A FIFO with mode 0600 stands at the ledger path.
  if (pipe) QCOMPARE(::mkfifo(QFile::encodeName(fx.path).constData(), 0600), 0);
  else QVERIFY(QDir().mkdir(fx.path));
  fx.open();
  // The message names the path and the kind, special file or folder.
  QCOMPARE(fx.host.texts().value(0), M::NotAFile.arg(fx.path, pipe ? M::KindSpecial : M::KindFolder));
  QVERIFY(fx.lg.Sinki);
}

// A full disk is called so when the ".cs~" backup cannot be made, and the ledger stays as it was.
void TestLedgerFile::fullDiskIsNamed()
{
  QTemporaryDir dir;
  QProcess p;
  // unshare -Urm gives the child its own user and mount namespace, so a 16 KiB tmpfs can be
  // mounted over the temporary directory without privileges. sh receives the directory as $0 and
  // the binary with its child flag as $@; exit 99 reports a failed mount.
  p.start(QStringLiteral("unshare"),
          {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
           QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$0\" || exit 99; exec \"$@\""), dir.path(),
           QCoreApplication::applicationFilePath(), QStringLiteral("--child-full-disk"), dir.path()});
  // A failed start, a timeout or exit 99 skips the test.
  if (!p.waitForFinished(60000) || p.error() == QProcess::FailedToStart || p.exitCode() == 99)
    QSKIP("no mount namespace for a small disk here");
  const QStringList texts = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
  // BackupFailed names the ".cs~" path, followed by a CR and DiskFull.
  QVERIFY2(texts.contains(M::BackupFailed.arg(dir.path() + QStringLiteral("/book.cs~")) + u'\r' + CodecMsg::DiskFull),
           qPrintable(texts.join(u'|')));
  // Exit 0: the save failed and the ledger kept its bytes.
  QCOMPARE(p.exitCode(), 0);
}

#include "tst_ledgerfile.moc"
