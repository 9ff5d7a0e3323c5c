/*
 * Runs penmoor-cli as a child through Cli and checks its exit code, its standard output bytes and
 * its standard error text for recalc, check, help, version and error cases. Each test builds its
 * ledgers in a temporary folder. Book wraps rows between a fixed header, a carry row with opening
 * balance 1000 and a grand total row, and Cp932Lines encodes those lines to CP932. Snapshot maps
 * every file below a folder to its bytes, and matching one taken before a run with one taken after
 * shows the run wrote nothing there. In these tests exit 0 means success or warnings only, 1 a
 * file that could not be read or written, and 2 misuse of the command line.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "clirun.h"
#include "commitchild.h"

#include "cli/cli_messages.h"
#include "common/codec.h"
#include "common/codec_messages.h"
#include "common/filecommit.h"
#include "app/app.h"
#include "ledger/ledgerfile_messages.h"
#include "ledger/recalc_messages.h"
#include "scripted_host.h"
#include "settings/comfile.h"
#include "settings/ledgertypes.h"
#include "settings/ledgertypes_messages.h"

#include <unistd.h>

namespace {

using Run = CliRun;

// A missing or unreadable file yields empty bytes, so a caller comparing bytes cannot tell it from
// an empty file.
QByteArray FileBytes(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates any existing file before writing; a failed open records a test failure.
void PutBytes(const QString& path, const QByteArray& b)
{
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(b);
}

// Used for fixtures and for expected lines alike, so both sides of a byte comparison share one
// encoding.
QByteArray Cp932Lines(const QStringList& lines)
{
  QByteArray all;
  const bool ok = EncodeTextLines(lines, &all).ok;
  Q_ASSERT(ok); // fixture texts are CP932
  Q_UNUSED(ok);
  return all;
}

// The fifteen-field header, whose first field is 0. checkReports changes that 0 to 1 to get the
// era-header warning.
const QString kHeader = QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,");

// With the carry row's balance of 1000, a row with income 500 must end at balance 1500. The total
// row's first field, 2.46, is the text --version prints, and its fourth field names the ledger
// type.
QStringList Book(const QStringList& rows)
{
  QStringList l{kHeader, QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,1000,NKR,20260401,")};
  l += rows;
  l.append(QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,,,NGK,,"));
  return l;
}

// Every file below a folder with its bytes, to prove that nothing was written.
QMap<QString, QByteArray> Snapshot(const QString& dir)
{
  // Hidden files are listed too, so leftover dot-named temporary or journal files count as writes.
  // Empty folders are not listed at all.
  QMap<QString, QByteArray> m;
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    m.insert(f, FileBytes(f));
  }
  return m;
}

} // namespace

class TestCli : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void golden_data();
  void golden();
  void commandLine_data();
  void commandLine();
  void helpAndVersion_data();
  void helpAndVersion();
  void fileThatIsNoLedger_data();
  void fileThatIsNoLedger();
  void recalcWritesOnlyTheOutput();
  void namesBeyondAscii_data();
  void namesBeyondAscii();
  void checkReports_data();
  void checkReports();
  void recomputeWarnsOnce_data();
  void recomputeWarnsOnce();
  void recalcTwiceIsRecalcOnce_data();
  void recalcTwiceIsRecalcOnce();
  void outputsThatCannotBeWrittenAreNamed_data();
  void outputsThatCannotBeWrittenAreNamed();
  void ledgerThatIsNoFileIsNamed();
  void settingsFromTheDataFolder();
  void outputThroughALinkIsRefused_data();
  void outputThroughALinkIsRefused();
  void dataFolderIsOnlyRead_data();
  void dataFolderIsOnlyRead();
  void checkOfADataFolder_data();
  void checkOfADataFolder();
};

// Rows come from the golden_*.csv files in PENMOOR_TEST_DATA in name order, with the references
// themselves skipped.
void TestCli::golden_data()
{
  QTest::addColumn<QString>("input");
  const QDir data(QStringLiteral(PENMOOR_TEST_DATA));
  for (const QString& f : data.entryList({QStringLiteral("golden_*.csv")}, QDir::Files, QDir::Name)) {
    if (f.endsWith(QStringLiteral(".expected.csv"))) continue;
    QTest::newRow(qPrintable(f)) << data.filePath(f);
  }
}

// Each golden_<case>.csv recomputed by penmoor-cli must give golden_<case>.expected.csv byte for
// byte. PENMOOR_REGENERATE=1 rewrites the references on purpose (review the diff before committing).
void TestCli::golden()
{
  QFETCH(QString, input);
  QTemporaryDir empty;
  // Rows without a sign get one from the file's year: the copy read has a fixed date.
  const QString copy = empty.filePath(QFileInfo(input).fileName());
  QVERIFY(QFile::copy(input, copy));
  {
    QFile f(copy);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(2026, 6, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
  }
  // recalc without -o sends its result to standard output, so the input copy must stay byte for
  // byte unchanged.
  const QByteArray before = FileBytes(copy);
  // The data folder d is not created by the test, so recalc runs without saved settings.
  const Run r = Cli({QStringLiteral("recalc"), copy, QStringLiteral("--data-dir"), empty.filePath(QStringLiteral("d"))});
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  QCOMPARE(FileBytes(copy), before);
  // Drops the four characters of .csv, so golden_a.csv maps to golden_a.expected.csv.
  const QString expected = input.left(input.size() - 4) + QStringLiteral(".expected.csv");
  // Regeneration writes the reference before the existence check, so a new case gets its first
  // reference this way.
  if (qEnvironmentVariableIntValue("PENMOOR_REGENERATE") == 1) PutBytes(expected, r.out);
  QVERIFY2(QFileInfo::exists(expected), qPrintable(QStringLiteral("no reference: ") + expected));
  QCOMPARE(r.out, FileBytes(expected));
  // The reference is a fixed point: recomputing it again changes nothing.
  const Run again =
      Cli({QStringLiteral("recalc"), expected, QStringLiteral("--data-dir"), empty.filePath(QStringLiteral("d"))});
  QCOMPARE(again.out, r.out);
}

void TestCli::commandLine_data()
{
  // Exit 2 marks misuse of the command line; 1 marks a ledger that cannot be opened.
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("stdoutText");
  QTest::newRow("version") << QStringList{QStringLiteral("--version")} << 0 << QStringLiteral("2.46\n");
  QTest::newRow("nothing") << QStringList{} << 2 << QString();
  QTest::newRow("only data dir") << QStringList{QStringLiteral("--data-dir"), QStringLiteral("/tmp")} << 2 << QString();
  QTest::newRow("data dir without folder") << QStringList{QStringLiteral("recalc"), QStringLiteral("x.csv"),
                                                          QStringLiteral("--data-dir")}
                                           << 2 << QString();
  QTest::newRow("unknown command") << QStringList{QStringLiteral("print"), QStringLiteral("x.csv")} << 2 << QString();
  QTest::newRow("no ledger") << QStringList{QStringLiteral("check")} << 2 << QString();
  QTest::newRow("two ledgers") << QStringList{QStringLiteral("check"), QStringLiteral("a.csv"), QStringLiteral("b.csv")}
                               << 2 << QString();
  QTest::newRow("unknown option") << QStringList{QStringLiteral("check"), QStringLiteral("a.csv"), QStringLiteral("-x")}
                                  << 2 << QString();
  QTest::newRow("-o without name") << QStringList{QStringLiteral("recalc"), QStringLiteral("a.csv"), QStringLiteral("-o")}
                                   << 2 << QString();
  QTest::newRow("check with -o") << QStringList{QStringLiteral("check"), QStringLiteral("a.csv"), QStringLiteral("-o"),
                                                QStringLiteral("b.csv")}
                                 << 2 << QString();
  // a.csv and ./a.csv name the same file, which is refused as misuse with exit 2 whether or not
  // the file exists.
  QTest::newRow("output is the ledger") << QStringList{QStringLiteral("recalc"), QStringLiteral("a.csv"),
                                                       QStringLiteral("-o"), QStringLiteral("./a.csv")}
                                        << 2 << QString();
  QTest::newRow("missing ledger") << QStringList{QStringLiteral("check"), QStringLiteral("/nonexistent/x.csv")} << 1
                                  << QString();
}

void TestCli::commandLine()
{
  QFETCH(QStringList, args);
  QFETCH(int, exitCode);
  QFETCH(QString, stdoutText);
  QTemporaryDir empty;
  // Each run gets the empty temporary folder as its data folder, unless the row names one itself,
  // has no arguments, or asks only for the version.
  if (!args.contains(QStringLiteral("--data-dir")) && !args.isEmpty() && args.at(0) != QStringLiteral("--version"))
    args << QStringLiteral("--data-dir") << empty.path();
  // Standard output is compared as UTF-8 text, and only the version row expects anything there.
  const Run r = Cli(args);
  QCOMPARE(r.exitCode, exitCode);
  QCOMPARE(QString::fromUtf8(r.out), stdoutText);
  // Every usage error must print the usage text, which holds 使い方, on standard error.
  if (exitCode == 2) QVERIFY(r.err.contains(QStringLiteral("使い方")));
}

void TestCli::helpAndVersion_data()
{
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QStringList>("usages"); // the commands whose usage line the output holds; empty: the version
  const QStringList all{QStringLiteral("recalc"), QStringLiteral("check"), QStringLiteral("sort"),
                        QStringLiteral("table"), QStringLiteral("holidays")};
  QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << all;
  QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << all;
  QTest::newRow("--help with a data folder") << QStringList{QStringLiteral("--data-dir"), QStringLiteral("/tmp"), QStringLiteral("--help")}
                                             << all;
  // Each command also accepts --help and --version after it, and --version prints just the version
  // line.
  for (const QString& c : all) {
    QTest::newRow(qPrintable(c + QStringLiteral(" --help"))) << QStringList{c, QStringLiteral("--help")} << QStringList{c};
    QTest::newRow(qPrintable(c + QStringLiteral(" --version"))) << QStringList{c, QStringLiteral("--version")} << QStringList{};
  }
  // --help is honoured after the ledger and after an option's value, not only in first place.
  QTest::newRow("help after the ledger") << QStringList{QStringLiteral("sort"), QStringLiteral("a.csv"), QStringLiteral("-h")}
                                         << QStringList{QStringLiteral("sort")};
  QTest::newRow("help after an option's value")
      << QStringList{QStringLiteral("table"), QStringLiteral("a.csv"), QStringLiteral("--subject"), QStringLiteral("会費"),
                     QStringLiteral("--help")}
      << QStringList{QStringLiteral("table")};
}

// Help and version in the usual form: on standard output, exit 0, for the program and each command.
void TestCli::helpAndVersion()
{
  QFETCH(QStringList, args);
  QFETCH(QStringList, usages);
  const Run r = Cli(args);
  // Help and version go to standard output only, with nothing at all on standard error.
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.err, QString());
  const QString out = QString::fromUtf8(r.out);
  if (usages.isEmpty()) {
    QCOMPARE(out, QStringLiteral("2.46\n"));
    return;
  }
  // The output must open with the usage line of the first listed command. Each command's line must
  // appear exactly when the row lists it, so one command's help shows no other command.
  QVERIFY2(out.startsWith(QStringLiteral("使い方：　penmoor-cli ") + usages.first() + u' '), qPrintable(out));
  for (const QString& c : {QStringLiteral("recalc"), QStringLiteral("check"), QStringLiteral("sort"),
                           QStringLiteral("table"), QStringLiteral("holidays")})
    QCOMPARE(out.contains(QStringLiteral("penmoor-cli ") + c + u' '), usages.contains(c));
}

void TestCli::fileThatIsNoLedger_data()
{
  QTest::addColumn<QString>("command");
  QTest::addColumn<QByteArray>("bytes");
  // Lines in the form of a Unix account file, with neither a ledger header nor a ledger row.
  const QByteArray passwd("root:x:0:0:root:/root:/bin/bash\nbin:x:2:2:bin:/bin:/usr/sbin/nologin\n");
  QTest::newRow("check, lines of a settings file") << QStringLiteral("check") << passwd;
  QTest::newRow("recalc, lines of a settings file") << QStringLiteral("recalc") << passwd;
  QTest::newRow("check, a list of three columns") << QStringLiteral("check") << QByteArray("name,kind,size\r\na,b,c\r\n");
}

// A file with no ledger header line and no ledger row is refused as what it is, and nothing is
// written.
void TestCli::fileThatIsNoLedger()
{
  QFETCH(QString, command);
  QFETCH(QByteArray, bytes);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("passwd"));
  PutBytes(file, bytes);
  const auto before = Snapshot(dir.path());
  // The data folder d lies inside dir, so the snapshot would also catch files written there.
  const Run r = Cli({command, file, QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("d"))});
  QCOMPARE(r.exitCode, 1);
  QCOMPARE(r.out, QByteArray());
  // Standard error must hold exactly the one message naming the file and nothing else.
  QCOMPARE(r.err, CliMsg::NotALedger.arg(file) + u'\n');
  QCOMPARE(Snapshot(dir.path()), before);
}

void TestCli::recalcWritesOnlyTheOutput()
{
  QTemporaryDir dir;
  const QString ledger = dir.filePath(QStringLiteral("book.csv"));
  // Stale balances: recomputed in the output, the ledger itself untouched, no backup made.
  PutBytes(ledger, Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,9, ,20260402,")})));
  const auto before = Snapshot(dir.path());
  const QString out = dir.filePath(QStringLiteral("out/result.csv"));
  // The out folder is made after the first snapshot, but Snapshot lists only files, so the folder
  // itself does not count as a change.
  QDir(dir.path()).mkdir(QStringLiteral("out"));
  const Run r = Cli({QStringLiteral("recalc"), ledger, QStringLiteral("-o"), out, QStringLiteral("--data-dir"),
                     dir.filePath(QStringLiteral("data"))});
  QCOMPARE(r.exitCode, 0);
  QCOMPARE(r.out, QByteArray());
  auto after = Snapshot(dir.path());
  // take removes the output from the map, so the files left must match the earlier snapshot
  // exactly.
  const QByteArray written = after.take(out);
  QCOMPARE(after, before);
  // The stale balance 9 is replaced by 1000 + 500 = 1500.
  QVERIFY(written.contains(Cp932Lines({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500, ,20260402,")})));
  // Snapshot cannot see an empty folder, so the data folder's absence is checked directly.
  QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("data"))));
}

void TestCli::namesBeyondAscii_data()
{
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QString>("ledger");
  QTest::addColumn<QString>("output");
  QTest::newRow("kanji") << QStringLiteral("会計") << QStringLiteral("令和６年度.csv") << QStringLiteral("結果.csv");
  QTest::newRow("half-width kana and a space") << QStringLiteral("ﾃﾞｰﾀ 2026") << QStringLiteral("ｶﾞｽ代 帳.csv")
                                               << QStringLiteral("出力 ｺﾋﾟｰ.csv");
  // These characters lie outside the BMP, so each takes two QChar units in a QString.
  QTest::newRow("outside the BMP") << QStringLiteral("𠮷野") << QStringLiteral("𠮷.csv") << QStringLiteral("𩸽.csv");
}

// File and folder names are the person's own: read from the command line exactly, in the messages
// as given.
void TestCli::namesBeyondAscii()
{
  QFETCH(QString, folder);
  QFETCH(QString, ledger);
  QFETCH(QString, output);
  QTemporaryDir dir;
  QVERIFY(QDir(dir.path()).mkdir(folder));
  const QString in = dir.filePath(folder + u'/' + ledger);
  const QString out = dir.filePath(folder + u'/' + output);
  PutBytes(in, Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,9, ,20260402,")})));
  const QString data = dir.filePath(QStringLiteral("d"));
  // The output is written into the same non-ASCII folder as the ledger.
  const Run r = Cli({QStringLiteral("recalc"), in, QStringLiteral("-o"), out, QStringLiteral("--data-dir"), data});
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  QVERIFY(FileBytes(out).contains(Cp932Lines({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500, ,20260402,")})));

  // The missing ledger's path must come back unchanged inside the LedgerMissing message.
  const QString missing = dir.filePath(folder + QStringLiteral("/無い") + ledger);
  const Run gone = Cli({QStringLiteral("check"), missing, QStringLiteral("--data-dir"), data});
  QCOMPARE(gone.exitCode, 1);
  QCOMPARE(gone.err, CliMsg::LedgerMissing.arg(missing) + u'\n');
}

void TestCli::checkReports_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QStringList>("messages"); // stderr lines expected (as the console shows them)

  // A clean book gives exit 0 and a completely empty standard error.
  QTest::newRow("clean") << Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500, ,20260402,")}))
                         << 0 << QStringList{};
  QTest::newRow("row without date")
      << Cp932Lines(Book({QStringLiteral("2,,411,会費,,,,会費,,,500,,1500, ,,")})) << 0
      << QStringList{LedgerFileMsg::NoDate.arg(2)};
  // An income of 2000000000 brings the OverLimit warning yet keeps exit 0.
  QTest::newRow("over two billion")
      << Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,2000000000,,, ,20260402,")})) << 0
      << QStringList{RecalcMsg::OverLimit};
  // Read errors: the message, then the cause with the row.
  namespace M = LedgerFileMsg;
  // ReadError is split at its carriage returns because each part must show as a line of its own on
  // standard error. The Cause line follows, naming the row, the column and the text.
  QTest::newRow("bad amount") << Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,5oo,,, ,20260402,")}))
                              << 1
                              << M::ReadError.split(u'\r') +
                                     QStringList{M::Cause.arg(M::CauseBadAmount.arg(
                                         QStringLiteral("2行目"), QStringLiteral("収入金額"), QStringLiteral("5oo")))};
  // A correctly encoded header followed by a row whose bytes are not valid CP932.
  QTest::newRow("bad bytes") << (Cp932Lines({kHeader}) + QByteArray("1,\x81\x20,,\r\n")) << 1
                             << M::ReadError.split(u'\r') +
                                    QStringList{M::Cause.arg(M::CauseNotCp932.arg(QStringLiteral("1行目")))};
  // The same book encoded as UTF-8 instead of CP932 gets a cause of its own.
  QTest::newRow("UTF-8") << Book({}).join(QStringLiteral("\r\n")).toUtf8() << 1
                         << QStringList{M::Cause.arg(M::CauseUtf8)};
  // Files not in the written form: read as they stand, with a word naming the row.
  QStringList middle = Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500, ,20260402,")});
  // Copies the grand total row to index 2, right after the carry row, so ledger rows follow a
  // total.
  middle.insert(2, middle.last());
  QTest::newRow("grand total row in the middle") << Cp932Lines(middle) << 0
                                                 << QStringList{M::RowsAfterTotal.arg(2)};
  QTest::newRow("unbalanced quote")
      << Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,\"会費,,,500,,1500, ,20260402,")})) << 0
      << QStringList{M::QuoteFault.arg(QStringLiteral("2行目"))};
  // mid(1) drops only the header line and keeps the carry, ledger and total rows.
  QTest::newRow("no header line") << Cp932Lines(Book({}).mid(1)) << 0 << QStringList{M::NoHeaderLine};
  QTest::newRow("impossible date")
      << Cp932Lines(Book({QStringLiteral("2,2026.02.30,411,会費,,,,会費,,,500,,1500, ,20260230,")})) << 0
      << QStringList{M::BadDate.arg(QStringLiteral("2行目"))};
  // Several rows with the same fault share one message, their numbers joined by 、. The valid 02.28
  // row is left out of the list.
  QTest::newRow("impossible date on rows in a row")
      << Cp932Lines(Book({QStringLiteral("2,2026.02.30,411,会費,,,,会費,,,500,,1500, ,20260230,"),
                          QStringLiteral("3,2026.02.30,411,会費,,,,会費,,,500,,2000, ,20260230,"),
                          QStringLiteral("4,2026.02.28,411,会費,,,,会費,,,500,,2500, ,20260228,"),
                          QStringLiteral("5,2026.02.30,411,会費,,,,会費,,,500,,3000, ,20260230,")}))
      << 0 << QStringList{M::BadDate.arg(QStringLiteral("2行目、3行目、5行目"))};
  // Figures the amount columns (no decimals by default) cannot show, and texts that are no figure.
  const QString row2 = QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,%1,,, ,20260402,");
  // With no decimals set, a figure with a fraction, even 0.00005, cannot be shown exactly, so the
  // read stops with exit 1.
  for (const char* figure : {"100.5", ".5", "0.00005"})
    QTest::newRow(qPrintable(QStringLiteral("figure %1").arg(QLatin1String(figure))))
        << Cp932Lines(Book({row2.arg(QLatin1String(figure))})) << 1
        << M::ReadError.split(u'\r') + QStringList{M::Cause.arg(M::CauseInexactAmount.arg(
                                           QStringLiteral("2行目"), QStringLiteral("収入金額"), QLatin1String(figure)))};
  // Exponent notation is not read as a figure at all, so it gets the bad-amount cause, also with
  // exit 1.
  for (const char* text : {"5e2", "1e-2"})
    QTest::newRow(qPrintable(QStringLiteral("exponent %1").arg(QLatin1String(text))))
        << Cp932Lines(Book({row2.arg(QLatin1String(text))})) << 1
        << M::ReadError.split(u'\r') + QStringList{M::Cause.arg(M::CauseBadAmount.arg(
                                           QStringLiteral("2行目"), QStringLiteral("収入金額"), QLatin1String(text)))};
  // The row ends after five fields, short of the header's fifteen; it is warned about but still
  // read, with exit 0.
  QTest::newRow("short line in a book of 15 fields")
      << Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,")})) << 0
      << QStringList{M::ShortLine.arg(QStringLiteral("2行目"))};
  QTest::newRow("sign that is no date")
      << Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500, ,2026ab,")})) << 0
      << QStringList{M::BadSign.arg(QStringLiteral("2行目"))};
  // Marks are matched exactly, so XYZ is unknown and so is ngk, the lower-case form of NGK.
  QTest::newRow("unknown marks")
      << Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500,XYZ,20260402,"),
                          QStringLiteral("3,2026.04.02,411,会費,,,,会費,,,500,,2000,ngk,20260402,")}))
      << 0 << QStringList{M::UnknownMark.arg(QStringLiteral("2行目、3行目"))};
  // A NUL in one row and an escape character in another are reported together in one ControlChars
  // warning.
  QTest::newRow("NUL and control characters")
      << Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会%1費,,,500,,1500, ,20260402,").arg(QChar(0)),
                          QStringLiteral("3,2026.04.02,411,会費,,,,会費%1,,,500,,2000, ,20260402,").arg(QChar(0x1B))}))
      << 0 << QStringList{M::ControlChars.arg(QStringLiteral("2行目、3行目"))};
  QStringList eraHeader = Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500, ,20260402,")});
  // Changes the header's first field from 0 to 1 while the rows keep Western dates.
  eraHeader[0].replace(0, 1, u'1');
  QTest::newRow("era header over Western dates")
      << Cp932Lines(eraHeader) << 0 << QStringList{M::EraHeaderWesternRows.arg(QStringLiteral("1行目"))};
}

void TestCli::checkReports()
{
  QFETCH(QByteArray, bytes);
  QFETCH(int, exitCode);
  QFETCH(QStringList, messages);
  QTemporaryDir dir;
  const QString ledger = dir.filePath(QStringLiteral("book.csv"));
  PutBytes(ledger, bytes);
  const auto before = Snapshot(dir.path());
  const Run r = Cli({QStringLiteral("check"), ledger, QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("d"))});
  QCOMPARE(r.exitCode, exitCode);
  QCOMPARE(r.out, QByteArray());
  QCOMPARE(Snapshot(dir.path()), before);
  // Expected messages are matched as whole lines in any order, and extra lines pass when messages
  // are listed. Only an empty list demands a completely empty standard error.
  QStringList lines = r.err.split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (const QString& m : messages) QVERIFY2(lines.contains(m), qPrintable(r.err));
  if (messages.isEmpty()) QCOMPARE(r.err, QString());
}

void TestCli::recomputeWarnsOnce_data()
{
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QByteArray>("written"); // a line of the output; empty: nothing written
  // The balance becomes 1000 + 2000000000 = 2000001000, and the output is still written.
  QTest::newRow("over two billion")
      << QStringList{QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,2000000000,,, ,20260402,")} << 0
      << RecalcMsg::OverLimit << Cp932Lines({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,2000000000,,2000001000, ,20260402,")});
  // Each row adds 900000000000000. The sum after row 3 leaves the amount range, so RowFault names
  // row 3 and the exit is 1.
  QTest::newRow("sum beyond the amount range")
      << QStringList{QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,900000000000000,,, ,20260402,"),
                     QStringLiteral("3,2026.04.03,411,会費,,,,会費,,,900000000000000,,, ,20260403,")}
      << 1 << RecalcMsg::RowFault.arg(3) << QByteArray();
}

// The book is recomputed once: what the recomputation says is said once, a row it cannot compute
// stops the job before anything is written.
void TestCli::recomputeWarnsOnce()
{
  QFETCH(QStringList, rows);
  QFETCH(int, exitCode);
  QFETCH(QString, message);
  QFETCH(QByteArray, written);
  QTemporaryDir dir;
  const QString ledger = dir.filePath(QStringLiteral("book.csv"));
  const QString out = dir.filePath(QStringLiteral("out.csv"));
  PutBytes(ledger, Cp932Lines(Book(rows)));
  const Run r = Cli({QStringLiteral("recalc"), ledger, QStringLiteral("-o"), out, QStringLiteral("--data-dir"),
                     dir.filePath(QStringLiteral("d"))});
  QCOMPARE(r.exitCode, exitCode);
  // Comparing the whole standard error with one message shows the message is said only once.
  QCOMPARE(r.err, message + u'\n');
  // A failed recomputation must leave no output file at all, not even a partial one.
  if (written.isEmpty()) QVERIFY(!QFileInfo::exists(out));
  else QVERIFY(FileBytes(out).contains(written));
}

void TestCli::recalcTwiceIsRecalcOnce_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QByteArray>("written"); // a line of both outputs
  // An amount written as 000 comes back as an empty field.
  QTest::newRow("amount written 000")
      << Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,000,,, ,20260402,")}))
      << Cp932Lines({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,,,, ,20260402,")});
  // A book holding only its carry row keeps its opening balance.
  QTest::newRow("older seven fields, carry row only")
      << Cp932Lines({QStringLiteral("0,年月日,科目,摘要,収入,支出,残高"), QStringLiteral("1,2026.04.01,,前年度繰越,,,5000")})
      << Cp932Lines({QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,5000,NKR,20260401,")});
  // Both carry-only books come back in the fifteen-field form with mark NKR and a sign taken from
  // the date, whether the input had seven fields or a blank mark.
  QTest::newRow("carry row only, blank mark")
      << Cp932Lines({kHeader, QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,5000, ,20260401,")})
      << Cp932Lines({QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,5000,NKR,20260401,")});
  // A file cut off in the last row's sign, without its grand total row: the date stays.
  QByteArray cut = Cp932Lines({kHeader, QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,1000,NKR,20260401,"),
                               QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,, ,2026a")});
  // Removing the last two bytes drops the final line ending, so the file ends in the middle of the
  // sign.
  cut.chop(2);
  // The cut sign 2026a is kept as it stands, gains its closing comma, and the balance is
  // recomputed to 1500.
  QTest::newRow("cut off in the sign") << cut
                                       << Cp932Lines({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500, ,2026a,")});
}

// recalc writes what it reads back to the same bytes: a second pass changes nothing.
void TestCli::recalcTwiceIsRecalcOnce()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QByteArray, written);
  QTemporaryDir dir;
  const QString ledger = dir.filePath(QStringLiteral("book.csv"));
  const QString once = dir.filePath(QStringLiteral("once.csv"));
  const QString twice = dir.filePath(QStringLiteral("twice.csv"));
  PutBytes(ledger, bytes);
  const QString data = dir.filePath(QStringLiteral("d"));
  // The second pass reads the first pass's output and must reproduce it byte for byte.
  const Run r1 = Cli({QStringLiteral("recalc"), ledger, QStringLiteral("-o"), once, QStringLiteral("--data-dir"), data});
  QCOMPARE(r1.exitCode, 0);
  const Run r2 = Cli({QStringLiteral("recalc"), once, QStringLiteral("-o"), twice, QStringLiteral("--data-dir"), data});
  QCOMPARE(r2.exitCode, 0);
  QVERIFY2(FileBytes(once).contains(written), FileBytes(once).constData());
  QCOMPARE(FileBytes(twice), FileBytes(once));
}

// An output the person protected (mode 444) is left as it is, and a full disk is called so.
void TestCli::outputsThatCannotBeWrittenAreNamed_data()
{
  QTest::addColumn<bool>("fullDisk");
  QTest::newRow("write-protected output") << false;
  QTest::newRow("full disk") << true;
}

void TestCli::outputsThatCannotBeWrittenAreNamed()
{
  QFETCH(bool, fullDisk);
  QTemporaryDir dir;
  const QString ledger = dir.filePath(QStringLiteral("book.csv"));
  QStringList rows;
  // Rows 2 to 399, nearly 400 rows of some 50 bytes each, make an output larger than the 16 KiB
  // disk below.
  for (int r = 2; r < 400; ++r) rows.append(QStringLiteral("%1,2026.04.02,411,会費,,,,会費,,,500,,, ,20260402,").arg(r));
  PutBytes(ledger, Cp932Lines(Book(rows)));
  const QString outDir = dir.filePath(QStringLiteral("out"));
  QVERIFY(QDir().mkdir(outDir));
  const QString out = outDir + QStringLiteral("/result.csv");
  const QStringList args{QStringLiteral("recalc"), ledger, QStringLiteral("-o"), out, QStringLiteral("--data-dir"),
                         dir.filePath(QStringLiteral("d"))};
  Run r;
  if (fullDisk) {
    // A disk of 16 KiB for the output, in a mount of the child's own; what the disk holds after the
    // job is listed on standard output.
    QProcess p;
    // unshare -Urm gives the child its own user and mount namespaces, so it may mount a tmpfs over
    // outDir. In the script, $0 is outDir and $@ is the program with its arguments. Exit 99 means
    // the mount failed, and ls -A lists what is left on the disk while keeping the program's exit
    // code.
    p.start(QStringLiteral("unshare"),
            QStringList{QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$0\" || exit 99; \"$@\"; c=$?; ls -A \"$0\"; exit $c"),
                        outDir,
                        QStringLiteral(PENMOOR_CLI)} +
                args);
    // The case is skipped when unshare cannot start, the mount fails, or the run does not finish
    // within 120 seconds.
    if (!p.waitForFinished(120000) || p.exitCode() == 99 || p.error() == QProcess::FailedToStart)
      QSKIP("no mount namespace for a small disk here");
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = QString::fromUtf8(p.readAllStandardError());
  } else {
    // An earlier output made read-only for everyone must survive the failed write unchanged.
    PutBytes(out, "last year's result\r\n");
    QVERIFY(QFile::setPermissions(out, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    r = Cli(args);
  }
  QCOMPARE(r.exitCode, 1);
  const QString cause = fullDisk ? CodecMsg::DiskFull : CodecMsg::WriteProtected;
  // The message must name the cause and then, on the next line, the output path.
  QVERIFY2(r.err.contains(cause + u'\n' + out), qPrintable(r.err));
  if (fullDisk) {
    QCOMPARE(r.out, QByteArray()); // nothing left on the full disk, no temporary file either
  } else {
    QCOMPARE(FileBytes(out), QByteArray("last year's result\r\n"));
    // Only result.csv may remain in the folder, so no temporary file was left beside it.
    QCOMPARE(QDir(outDir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("result.csv")});
  }
}

void TestCli::ledgerThatIsNoFileIsNamed()
{
  QTemporaryDir dir;
  // The temporary folder itself is passed as the ledger.
  const Run r = Cli({QStringLiteral("check"), dir.path(), QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("d"))});
  QCOMPARE(r.exitCode, 1);
  // NotAFile receives the path and the kind word for a folder.
  QCOMPARE(r.err, LedgerFileMsg::NotAFile.arg(dir.path(), LedgerFileMsg::KindFolder) + u'\n');
}

void TestCli::settingsFromTheDataFolder()
{
  // The ledger type named in the file's last line is known only to the data folder's type file.
  QTemporaryDir dir;
  const QString data = dir.filePath(QStringLiteral("d"));
  QDir().mkpath(data);
  ScriptedHost host;
  App app(host);
  app.dataFolder = data;
  // Starts from this folder's default ledger types, renames the type at index 3, and writes the
  // type file so the command line can read it.
  app.notes = DefaultNoteTable(data);
  app.notes[3].TitleName = QStringLiteral("テニス部会計帳");
  QVERIFY(WriteNoteFile(app));

  const QString ledger = dir.filePath(QStringLiteral("book.csv"));
  QStringList lines = Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500, ,20260402,")});
  // The total row names the renamed type and already carries totals 500 and 1500, so recalc must
  // return the book byte for byte.
  lines.last() = QStringLiteral("2.46,,96,テニス部会計帳,,,,***** 合   計 *****,,,500,,1500,NGK,,");
  PutBytes(ledger, Cp932Lines(lines));
  const Run known = Cli({QStringLiteral("recalc"), ledger, QStringLiteral("--data-dir"), data});
  QCOMPARE(known.exitCode, 0);
  QCOMPARE(known.out, Cp932Lines(lines));

  // Settings of the data folder: amounts with two decimals.
  Com::setFlagAt(app.com.ComList, Com::kUseDecimal, u'1');
  QVERIFY(WriteComFile(app));
  const Run decimals = Cli({QStringLiteral("recalc"), ledger, QStringLiteral("--data-dir"), data});
  QCOMPARE(decimals.exitCode, 0);
  QVERIFY2(decimals.out.contains(Cp932Lines({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500.00,,1500.00, ,20260402,")})),
           decimals.out.constData());

  QTemporaryDir empty;
  // Without the type file the name is unknown, so recalc writes the default name 現金出納帳 into the
  // total row, still with exit 0.
  const Run unknown = Cli({QStringLiteral("recalc"), ledger, QStringLiteral("--data-dir"), empty.path()});
  QCOMPARE(unknown.exitCode, 0);
  QVERIFY(unknown.out.endsWith(Cp932Lines({QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,500,,1500,NGK,,")})));
}

void TestCli::outputThroughALinkIsRefused_data()
{
  QTest::addColumn<QString>("kind");
  QTest::newRow("symbolic link to the ledger") << QStringLiteral("symlink");
  QTest::newRow("hard link to the ledger") << QStringLiteral("hardlink");
  QTest::newRow("the ledger through a linked folder") << QStringLiteral("folder");
  QTest::newRow("the ledger by a path with ..") << QStringLiteral("dots");
}

void TestCli::outputThroughALinkIsRefused()
{
  QFETCH(QString, kind);
  QTemporaryDir dir;
  const QString ledger = dir.filePath(QStringLiteral("L.csv"));
  // A stale balance: a written output would differ from the file.
  PutBytes(ledger, Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,9, ,20260402,")})));
  QString output;
  if (kind == QStringLiteral("symlink")) {
    output = dir.filePath(QStringLiteral("sym.csv"));
    // The link target is relative, so it resolves to L.csv beside the link.
    QVERIFY(QFile::link(QStringLiteral("L.csv"), output));
  } else if (kind == QStringLiteral("hardlink")) {
    output = dir.filePath(QStringLiteral("hard.csv"));
    // link gives the same file a second name, which no comparison of path strings would reveal.
    QVERIFY(::link(QFile::encodeName(ledger).constData(), QFile::encodeName(output).constData()) == 0);
  } else if (kind == QStringLiteral("folder")) {
    // same is a link to the temporary folder itself, so same/L.csv reaches the ledger.
    QVERIFY(QFile::link(dir.path(), dir.filePath(QStringLiteral("same"))));
    output = dir.filePath(QStringLiteral("same/L.csv"));
  } else {
    QDir(dir.path()).mkdir(QStringLiteral("sub"));
    output = dir.filePath(QStringLiteral("sub/../L.csv"));
  }
  const auto before = Snapshot(dir.path());
  const Run r = Cli({QStringLiteral("recalc"), ledger, QStringLiteral("-o"), output, QStringLiteral("--data-dir"),
                     dir.filePath(QStringLiteral("data"))});
  // Every form is refused as misuse, with exit 2, and the snapshot shows nothing was written.
  QCOMPARE(r.exitCode, 2);
  QVERIFY2(r.err.contains(CliMsg::OutputIsLedger), qPrintable(r.err));
  QCOMPARE(Snapshot(dir.path()), before);
  // The link must also stay as it was: only in the symlink case is the output path a symlink.
  QVERIFY(QFileInfo(output).isSymLink() == (kind == QStringLiteral("symlink")));
}

void TestCli::dataFolderIsOnlyRead_data()
{
  QTest::addColumn<QString>("kind");
  QTest::newRow("data folder older than 1.40") << QStringLiteral("old");
  QTest::newRow("settings only") << QStringLiteral("settings");
  QTest::newRow("damaged ledger types and titles") << QStringLiteral("damaged");
}

// penmoor-cli reads the data folder as it is: whatever it holds, not a byte of it changes and
// nothing is added to it.
void TestCli::dataFolderIsOnlyRead()
{
  QFETCH(QString, kind);
  QTemporaryDir dir;
  const QString data = dir.filePath(QStringLiteral("zozuZU"));
  // The cash ledger goes into ViraDad and the deposit ledger into BankBox, both made here.
  QDir().mkpath(data + QStringLiteral("/ViraDad"));
  QDir().mkpath(data + QStringLiteral("/BankBox"));
  ScriptedHost host;
  App app(host);
  app.dataFolder = data;
  // Fresh settings are read with a font name and size, then written, so the folder holds a current
  // settings file before any change.
  QVERIFY(ReadComFile(app, QStringLiteral("IPAGothic"), 10));
  QVERIFY(WriteComFile(app));
  if (kind == QStringLiteral("old")) {
    // Version 130: no lines 111-119, ledger types in 25 lines a record, titles in 12 lines.
    QStringList com;
    QVERIFY(ReadTextLines(ComFilePath(app), &com).ok);
    com.remove(110, 9);
    com[7] = QStringLiteral("130");
    PutBytes(ComFilePath(app), Cp932Lines(com));
    QStringList notes;
    // Fifty records of 4 flag lines and 21 name lines give the 25 lines per record that the
    // comment above describes.
    for (int i = 0; i < 50; ++i) {
      notes << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
      for (int t = 0; t < 21; ++t) notes << QStringLiteral("n%1-%2").arg(i).arg(t);
    }
    PutBytes(NoteFilePath(app), Cp932Lines(notes));
    QStringList titles;
    for (int t = 0; t < 12; ++t) titles << QStringLiteral("t%1").arg(t);
    PutBytes(BankItemFilePath(app), Cp932Lines(titles));
    QStringList accounts;
    // Fifty account records of eight lines each; only the first has a name, 口座, which matches the
    // deposit ledger below.
    for (int i = 0; i < 50; ++i) {
      accounts << QString() << (i == 0 ? QStringLiteral("口座") : QString()) << QString() << QString() << QStringLiteral("0")
               << QString() << QStringLiteral("180") << QString();
    }
    PutBytes(data + QStringLiteral("/gKouza.txt"), Cp932Lines(accounts));
  } else if (kind == QStringLiteral("damaged")) {
    // Both files are replaced by short contents that cannot be read as full files.
    PutBytes(NoteFilePath(app), QByteArray("1\r\n0\r\n0\r\nx\r\n"));
    PutBytes(BankItemFilePath(app), QByteArray("No\r\n\x82\r\n"));
  }
  const QString cash = data + QStringLiteral("/ViraDad/book.csv");
  const QString deposit = data + QStringLiteral("/BankBox/口座.csv");
  PutBytes(cash, Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,9, ,20260402,")})));
  PutBytes(deposit, Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,預入,,,,預入,,,500,,9, ,20260402,")})));
  // The snapshot is taken once after setup and compared once, after every run on both ledgers.
  const auto before = Snapshot(data);

  QTemporaryDir out;
  const QStringList dataDir{QStringLiteral("--data-dir"), data};
  for (const QString& ledger : {cash, deposit}) {
    // The output goes to a separate temporary folder so that it cannot land in the data folder.
    const Run toFile = Cli(QStringList{QStringLiteral("recalc"), ledger, QStringLiteral("-o"), out.filePath(QStringLiteral("r.csv"))} + dataDir);
    QVERIFY2(toFile.exitCode == 0, qPrintable(toFile.err));
    // The stale balance 9 becomes 1500 in both kinds of ledger.
    QVERIFY(FileBytes(out.filePath(QStringLiteral("r.csv"))).contains(Cp932Lines({QStringLiteral(",500,,1500, ,20260402,")})));
    const Run toStdout = Cli(QStringList{QStringLiteral("recalc"), ledger} + dataDir);
    QCOMPARE(toStdout.exitCode, 0);
    const Run check = Cli(QStringList{QStringLiteral("check"), ledger} + dataDir);
    QCOMPARE(check.exitCode, 0);
    // A damaged system file is reported, but not kept aside in the data folder.
    if (kind == QStringLiteral("damaged")) QVERIFY2(check.err.contains(LedgerTypesMsg::NoteOpenError), qPrintable(check.err));
    else QCOMPARE(check.err, QString());
  }
  QCOMPARE(Snapshot(data), before);
}

void TestCli::checkOfADataFolder_data()
{
  QTest::addColumn<QString>("state"); // "settled", "staged", "staged file cut short", "journal unreadable"
  QTest::newRow("no save cut short") << QStringLiteral("settled");
  QTest::newRow("a save cut short, its new files complete") << QStringLiteral("staged");
  QTest::newRow("a save cut short, a new file incomplete") << QStringLiteral("staged file cut short");
  QTest::newRow("a journal that cannot be read") << QStringLiteral("journal unreadable");
}

// check of a data folder tells of a save of several files cut short there and what the next start
// of the program will do with it, exits 1, and writes nothing: the program repairs it.
void TestCli::checkOfADataFolder()
{
  QFETCH(QString, state);
  QVERIFY(ForkSafe());
  QTemporaryDir dir;
  const QString data = dir.path();
  // An empty ZedaVad.ini is placed in the folder, beside a cash ledger and a BankBox deposit
  // ledger.
  PutBytes(data + QStringLiteral("/ZedaVad.ini"), QByteArray());
  QDir(data).mkdir(QStringLiteral("BankBox"));
  const QString cash = data + QStringLiteral("/cash.csv");
  const QString deposit = data + QStringLiteral("/BankBox/deposit.csv");
  PutBytes(cash, Cp932Lines(Book({})));
  PutBytes(deposit, Cp932Lines(Book({})));
  QString expected;
  if (state == QStringLiteral("journal unreadable")) {
    // A hidden .penmoor-commit- journal holding only an opening brace cannot be parsed.
    const QString journal = data + QStringLiteral("/.penmoor-commit-999999999");
    PutBytes(journal, "{");
    expected = CliMsg::InterruptedUnreadable.arg(journal);
  } else if (state != QStringLiteral("settled")) {
    FileCommit fc(data);
    const QByteArray rows = Cp932Lines(Book({QStringLiteral("2,2026.04.02,411,会費,,,,会費,,,500,,1500, ,20260402,")}));
    fc.add(cash, rows);
    fc.add(deposit, rows);
    QVERIFY(CommitStoppingAt(fc, FileOps::Op::Rename, 2)); // staged, nothing renamed yet
    // With every new file staged and complete, the next start would finish the save. The message
    // lists both paths, one per line.
    expected = CliMsg::InterruptedToFinish.arg(cash + u'\n' + deposit);
    if (state == QStringLiteral("staged file cut short")) {
      const QStringList staged = QDir(data).entryList({QStringLiteral(".cash.csv.penmoor-tmp-*")}, QDir::Files | QDir::Hidden);
      QCOMPARE(staged.size(), 1);
      // Shortening the single staged copy of cash.csv to 10 bytes leaves the save unable to
      // finish, so the expected message turns to restoring.
      QVERIFY(QFile::resize(data + u'/' + staged.first(), 10));
      expected = CliMsg::InterruptedToRestore.arg(cash + u'\n' + deposit);
    }
  }
  const QMap<QString, QByteArray> before = Snapshot(data);
  // check is given the data folder instead of a ledger, and no --data-dir.
  const Run r = Cli({QStringLiteral("check"), data});
  // A settled folder gives exit 0 and no message; an interrupted or unreadable save gives exit 1
  // and exactly its message.
  QCOMPARE(r.exitCode, expected.isEmpty() ? 0 : 1);
  QCOMPARE(r.err, expected.isEmpty() ? QString() : expected + u'\n');
  // The snapshot includes the hidden journal and staged files, so check must leave them for the
  // program to repair.
  QCOMPARE(Snapshot(data), before);
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
