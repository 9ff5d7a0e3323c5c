/*
 * Runs the command-line sort and table jobs through Cli and checks what they print, what exit code
 * they return and what they leave on disk. Each test works in a fresh temporary folder: Folder
 * lays out a data folder and a ledger, or the test writes its own ledger from text lines through
 * EncodeTextLines. Snapshot records every file's bytes before a run, and comparing it afterwards
 * shows the job wrote nothing except an -o file. Golden cases come from AnalysisGoldenCases and
 * the fixture folder. Each bad input pairs an exit code, 2 or 1 as its row sets it, with a message
 * that stderr must contain.
 */
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

#include "analysis/analysis_messages.h"
#include "analysis_fixture.h"
#include "cli/cli_messages.h"
#include "common/codec.h"
#include "clirun.h"
#include "filebytes.h"
#include "scripted_host.h"

namespace {

// Every file below a folder with its bytes, to prove that nothing was written.
QMap<QString, QByteArray> Snapshot(const QString& dir)
{
  QMap<QString, QByteArray> m;
  // Hidden makes dot-files count too, and Subdirectories walks the whole tree. Keys are full
  // paths, so comparing two maps catches added, removed and changed files alike.
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    m.insert(f, ReadFileBytes(f));
  }
  return m;
}

// Members initialise in declaration order, so dir exists before data takes a path inside it, and
// host exists before LayAnalysisDataFolder uses it. Reordering these fields would break that.
struct Folder {
  QTemporaryDir dir;
  ScriptedHost host;
  QString data = dir.filePath(QStringLiteral("zozuZU"));
  // The ledger path returned after the data folder is laid out; run uses it whenever no other
  // ledger is given.
  QString book = LayAnalysisDataFolder(data, host);

  // The argument order is always command, ledger, extra args, then --data-dir, so every run reads
  // this Folder's data folder. An empty ledger means book.
  CliRun run(const QString& command, const QStringList& args, const QString& ledger = QString())
  {
    return Cli(QStringList{command, ledger.isEmpty() ? book : ledger} + args +
               QStringList{QStringLiteral("--data-dir"), data});
  }
};

} // namespace

// penmoor-cli sort and table: the same bytes as 名前を付けて保存 after the command in the program,
// the input and the data folder never changed, and each bad input refused with its message.
class TestCliAnalysis : public QObject {
  Q_OBJECT
private Q_SLOTS:
  // Each _data slot fills rows for the slot of the same name, and QtTest runs that slot once per
  // row.
  void sameBytesAsTheProgram_data();
  void sameBytesAsTheProgram();
  void outputFile();
  void badInput_data();
  void badInput();
  void westernDatesWhateverTheEra_data();
  void westernDatesWhateverTheEra();
  void stoppedComputationWritesNothing_data();
  void stoppedComputationWritesNothing();
};

void TestCliAnalysis::sameBytesAsTheProgram_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("args");
  // The case name is both the row tag and the stem of its expected CSV in the fixture folder.
  for (const AnalysisGoldenCase& c : AnalysisGoldenCases()) QTest::newRow(qPrintable(c.name)) << c.name << c.cliArgs;
}

void TestCliAnalysis::sameBytesAsTheProgram()
{
  QFETCH(QString, name);
  QFETCH(QStringList, args);
  Folder f;
  const auto before = Snapshot(f.dir.path());
  // Names starting with sort run sort and every other name runs table. A case named sort_date, for
  // example, would run sort and be compared with sort_date.expected.csv.
  const CliRun r = f.run(name.startsWith(QStringLiteral("sort")) ? QStringLiteral("sort") : QStringLiteral("table"), args);
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  // stdout is compared byte for byte with the fixture, with no decoding, so the encoding and line
  // endings must match too.
  QCOMPARE(r.out, ReadFileBytes(AnalysisFixtureDir() + u'/' + name + QStringLiteral(".expected.csv")));
  // The snapshot covers the whole temporary folder, so both the ledger and the data folder must be
  // left as they were.
  QCOMPARE(Snapshot(f.dir.path()), before);
  // The screen's questions (the date sort's range) are neither asked nor printed.
  QVERIFY2(!r.err.contains(QStringLiteral("並べ替えます")), qPrintable(r.err));
}

void TestCliAnalysis::outputFile()
{
  Folder f;
  const QString out = f.dir.filePath(QStringLiteral("out.csv"));
  const CliRun r = f.run(QStringLiteral("table"), {QStringLiteral("--subject"), QStringLiteral("交通費"), QStringLiteral("-o"), out});
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  // With -o the table goes only to the file, and stdout stays empty.
  QCOMPARE(r.out, QByteArray());
  QCOMPARE(ReadFileBytes(out), ReadFileBytes(AnalysisFixtureDir() + QStringLiteral("/table_subject.expected.csv")));
  // The table is never written over the ledger it came from.
  const QByteArray book = ReadFileBytes(f.book);
  // Pointing -o at the ledger itself must be refused with exit code 2.
  const CliRun same = f.run(QStringLiteral("table"), {QStringLiteral("--all-subjects"), QStringLiteral("-o"), f.book});
  QCOMPARE(same.exitCode, 2);
  QCOMPARE(ReadFileBytes(f.book), book);
}

void TestCliAnalysis::badInput_data()
{
  QTest::addColumn<QString>("command");
  QTest::addColumn<QStringList>("args");
  // The values badInput understands are remove, utf8, damaged and list; an empty string changes
  // nothing.
  QTest::addColumn<QString>("prepare"); // a change to the data folder first
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("message");
  const QString sort = QStringLiteral("sort");
  const QString table = QStringLiteral("table");
  // Wraps a literal as the two arguments --dates and its value.
  auto dates = [](const char* v) { return QStringList{QStringLiteral("--dates"), QString::fromUtf8(v)}; };

  QTest::newRow("sort without --by") << sort << QStringList{} << QString() << 2 << CliMsg::SortByMissing;
  // A --by value the command does not accept gets the same message as no --by at all.
  QTest::newRow("sort by amount") << sort << QStringList{QStringLiteral("--by"), QStringLiteral("amount")} << QString()
                                  << 2 << CliMsg::SortByMissing;
  QTest::newRow("table without criterion") << table << QStringList{} << QString() << 2 << CliMsg::OneCriterion;
  QTest::newRow("two criteria") << table
                                << QStringList{QStringLiteral("--subject"), QStringLiteral("交通費"),
                                               QStringLiteral("--all-subjects")}
                                << QString() << 2 << CliMsg::OneCriterion;
  QTest::newRow("--join without --all-subjects")
      << table
      << QStringList{QStringLiteral("--subject"), QStringLiteral("交通費"), QStringLiteral("--join"), QStringLiteral("普通預金")}
      << QString() << 2 << CliMsg::JoinOnlyAllSubjects;
  QTest::newRow("--subject without a name") << table << QStringList{QStringLiteral("--subject")} << QString() << 2
                                            << CliMsg::OptionValueMissing.arg(QStringLiteral("--subject"));
  QTest::newRow("table option on sort") << sort
                                        << QStringList{QStringLiteral("--by"), QStringLiteral("date"),
                                                       QStringLiteral("--all-subjects")}
                                        << QString() << 2 << CliMsg::UnknownOption.arg(QStringLiteral("--all-subjects"));
  // Without a dash there is no range, so the form check rejects it before any date is read.
  QTest::newRow("dates without a dash") << table << dates("20230501") << QString() << 2 << CliMsg::DatesForm;
  // Dates are Western, yyyymmdd or yyyy-mm-dd.
  QTest::newRow("dates with letters") << table << dates("2023O501-20230531") << QString() << 2 << CliMsg::DatesForm;
  QTest::newRow("dates too short") << table << dates("230501-0531") << QString() << 2 << CliMsg::DatesForm;
  QTest::newRow("dates too long") << table << dates("202305011-20230531") << QString() << 2 << CliMsg::DatesForm;
  QTest::newRow("dates empty start") << table << dates("-20230531") << QString() << 2 << CliMsg::DatesForm;
  QTest::newRow("dates of six digits") << table << dates("230501-230531") << QString() << 2 << CliMsg::DatesForm;
  // 2023-0501 is neither eight digits nor yyyy-mm-dd, so it fails even though the other half is
  // well formed.
  QTest::newRow("dashes in one of the dates only") << table << dates("2023-0501-20230531") << QString() << 2
                                                   << CliMsg::DatesForm;
  // 20230431 passes the form check, but April has 30 days, so NoSuchDate names it. The second half
  // is dashed, which shows that the two halves may use different forms.
  QTest::newRow("a day that does not exist") << table << dates("20230431-2023-05-31") << QString() << 2
                                             << CliMsg::NoSuchDate.arg(QStringLiteral("20230431"));
  // A reversed range passes every check on options and only finds no rows, so it exits with 1
  // rather than 2.
  QTest::newRow("dates reversed") << table << dates("20230531-20230501") << QString() << 1
                                  << AnalysisMsg::NoRowsInDateRange;
  QTest::newRow("subject no row has") << table << QStringList{QStringLiteral("--subject"), QStringLiteral("交際費")}
                                      << QString() << 1 << AnalysisMsg::SubjectNotInData.arg(QStringLiteral("交際費"));
  // 交通 is the start of 交通費 yet still counts as absent, so a subject matches only by its whole
  // name.
  QTest::newRow("subject of another name only") << table
                                                << QStringList{QStringLiteral("--subject"), QStringLiteral("交通")}
                                                << QString() << 1 << AnalysisMsg::SubjectNotInData.arg(QStringLiteral("交通"));
  // A very long search text is not refused as an option; it simply finds nothing.
  QTest::newRow("search text of 1000 characters")
      << table << QStringList{QStringLiteral("--search"), QString(1000, QChar(u'費'))} << QString() << 1 << AnalysisMsg::NotFound;
  QTest::newRow("account not in the list") << table
                                           << QStringList{QStringLiteral("--all-subjects"), QStringLiteral("--join"),
                                                          QStringLiteral("当座預金")}
                                           << QString() << 2 << CliMsg::NoSuchAccount.arg(QStringLiteral("当座預金"));
  // For the three broken joined-book cases, stderr only has to name the file 定期預金.csv.
  QTest::newRow("joined book missing") << table
                                       << QStringList{QStringLiteral("--all-subjects"), QStringLiteral("--join"),
                                                      QStringLiteral("定期預金")}
                                       << QStringLiteral("remove") << 1 << QStringLiteral("定期預金.csv");
  QTest::newRow("joined book not CP932") << table
                                         << QStringList{QStringLiteral("--all-subjects"), QStringLiteral("--join"),
                                                        QStringLiteral("定期預金")}
                                         << QStringLiteral("utf8") << 1 << QStringLiteral("定期預金.csv");
  QTest::newRow("joined book damaged") << table
                                       << QStringList{QStringLiteral("--all-subjects"), QStringLiteral("--join"),
                                                      QStringLiteral("定期預金")}
                                       << QStringLiteral("damaged") << 1 << QStringLiteral("定期預金.csv");
  QTest::newRow("subject not in the list") << table << QStringList{QStringLiteral("--all-subjects")}
                                           << QStringLiteral("list") << 1 << AnalysisMsg::SubjectsWrongStop;
}

void TestCliAnalysis::badInput()
{
  QFETCH(QString, command);
  QFETCH(QStringList, args);
  QFETCH(QString, prepare);
  QFETCH(int, exitCode);
  QFETCH(QString, message);
  Folder f;
  // The joined book inside the laid-out data folder, which the remove, utf8 and damaged rows
  // change.
  const QString fixed = f.data + QStringLiteral("/BankBox/定期預金.csv");
  if (prepare == QStringLiteral("remove")) QVERIFY(QFile::remove(fixed));
  if (prepare == QStringLiteral("utf8")) {
    QString text;
    // Decoding from CP932 and writing the text back as UTF-8 keeps the same text but changes its
    // bytes.
    QVERIFY(FromCp932(ReadFileBytes(fixed), &text));
    QVERIFY(WriteFileBytes(fixed, text.toUtf8()));
  }
  if (prepare == QStringLiteral("damaged")) {
    QByteArray b = ReadFileBytes(fixed);
    // Every occurrence of 250 in the raw bytes becomes 2x0, putting a letter among the digits.
    b.replace("250", "2x0");
    QVERIFY(WriteFileBytes(fixed, b));
  }
  if (prepare == QStringLiteral("list")) {
    // A subject the list does not hold.
    App app(f.host);
    LoadSettingsReadOnly(app, f.data);
    QByteArray b = ReadFileBytes(FixtureKamokuListPath(app));
    QByteArray from;
    // The list is edited as raw bytes, so both names are encoded to CP932 first and the swap
    // happens on the encoded bytes.
    QVERIFY(ToCp932(QStringLiteral("消耗品費"), &from));
    QByteArray to;
    QVERIFY(ToCp932(QStringLiteral("事務用品費"), &to));
    b.replace(from, to);
    QVERIFY(WriteFileBytes(FixtureKamokuListPath(app), b));
  }
  // The snapshot is taken after the preparation, so only the CLI run itself is checked for writes.
  const auto before = Snapshot(f.dir.path());
  const CliRun r = f.run(command, args);
  QCOMPARE(r.exitCode, exitCode);
  // A job that fails prints nothing on stdout.
  QCOMPARE(r.out, QByteArray());
  QVERIFY2(r.err.contains(message), qPrintable(r.err));
  // With exit code 2, stderr must also carry the usage text 使い方, except for messages starting with
  // 開, 終 or 預.
  if (exitCode == 2 && !message.startsWith(u'開') && !message.startsWith(u'終') && !message.startsWith(u'預'))
    QVERIFY(r.err.contains(QStringLiteral("使い方")));
  QCOMPARE(Snapshot(f.dir.path()), before);
}

void TestCliAnalysis::westernDatesWhateverTheEra_data()
{
  QTest::addColumn<QString>("header");    // its first field: 1 for era dates
  QTest::addColumn<QStringList>("dates"); // "date|sign" of the four rows
  QTest::addColumn<QString>("range");
  // Each entry is the ledger's date text, then after the bar the 西暦符号 value written into the same
  // row.
  const QStringList era{"08.03.31|20260331", "08.04.01|20260401", "08.04.30|20260430", "08.05.01|20260501"};
  QTest::newRow("era dates, yyyymmdd") << "1" << era << "20260401-20260430";
  // The same rows as the row above, with the range given in dashed form.
  QTest::newRow("era dates, yyyy-mm-dd") << "1" << era << "2026-04-01-2026-04-30";
  QTest::newRow("Western dates") << "0"
                                 << QStringList{"2026.03.31|20260331", "2026.04.01|20260401", "2026.04.30|20260430",
                                                "2026.05.01|20260501"}
                                 << "20260401-2026-04-30";
  // Across the change of era the days still follow one another.
  QTest::newRow("across 平成 and 令和") << "1"
                                        << QStringList{"31.04.29|20190429", "31.04.30|20190430", "01.05.01|20190501",
                                                       "01.05.02|20190502"}
                                        << "20190430-20190501";
}

// table --dates takes Western dates whatever form the ledger writes its dates in: rows 2 and 3 of
// each book are in the range, rows 1 and 4 are not.
void TestCliAnalysis::westernDatesWhateverTheEra()
{
  QFETCH(QString, header);
  QFETCH(QStringList, dates);
  QFETCH(QString, range);
  QTemporaryDir dir;
  QStringList lines{header + QStringLiteral(",年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,")};
  for (int i = 0; i < 4; ++i) {
    const QStringList f = dates.at(i).split(u'|');
    // %1 fills both the row number and the memo. For i = 1, for example, this gives
    // 2,08.04.01,10,会費,,,,行2,,,100,,200, ,20260401, so each row takes in 100 and the balances run
    // 100 to 400.
    lines << QStringLiteral("%1,%2,10,会費,,,,行%1,,,100,,%3, ,%4,").arg(i + 1).arg(f.at(0)).arg((i + 1) * 100).arg(f.at(1));
  }
  // The closing total row: income 400, balance 400, matching the four rows above.
  lines << QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,400,,400,NGK,,");
  QByteArray bytes;
  QVERIFY(EncodeTextLines(lines, &bytes).ok);
  const QString book = dir.filePath(QStringLiteral("book.csv"));
  QVERIFY(WriteFileBytes(book, bytes));
  // This ledger lies outside any data folder, and --data-dir names a path not created by the test.
  const CliRun r = Cli({QStringLiteral("table"), book, QStringLiteral("--dates"), range, QStringLiteral("--data-dir"),
                        dir.filePath(QStringLiteral("d"))});
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  QString out;
  // The output is decoded from CP932, and each row is then identified by its memo text 行1 to 行4.
  QVERIFY(FromCp932(r.out, &out));
  QVERIFY2(!out.contains(QStringLiteral("行1")) && out.contains(QStringLiteral("行2")) &&
               out.contains(QStringLiteral("行3")) && !out.contains(QStringLiteral("行4")),
           qPrintable(out));
}

void TestCliAnalysis::stoppedComputationWritesNothing_data()
{
  QTest::addColumn<QStringList>("args");
  // Only one row is added, so the loop below runs sort --by subject.
  QTest::newRow("sort by subject") << QStringList{QStringLiteral("sort"), QStringLiteral("--by"), QStringLiteral("subject")};
}

// A ledger as long as a sheet can be: the subject view's subtotal rows do not fit, the computation
// stops, and the job fails without writing a view that lacks them.
void TestCliAnalysis::stoppedComputationWritesNothing()
{
  QFETCH(QStringList, args);
  QTemporaryDir dir;
  QStringList lines{QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,"),
                    QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,1000000,NKR,20260401,")};
  int balance = 1000000;
  // 9997 rows, numbered 2 to 9998, each spending 10. Together with the header, carry-over and
  // total lines, the file has 10000 lines.
  for (int r = 2; r <= 9998; ++r) {
    balance -= 10;
    // The code is 100 + r % 7, so there are seven subjects numbered 100 to 106. For r = 2 the code
    // is 102, the subject is 科目102 and the balance is 999990.
    lines << QStringLiteral("%1,2026.04.02,%2,科目%2,,,,明細,,,,10,%3, ,20260402,").arg(r).arg(100 + r % 7).arg(balance);
  }
  // Spending totals 9997 * 10 = 99970, and the balance ends at 1000000 - 99970 = 900030.
  lines << QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,,%1,%2,NGK,,").arg(9997 * 10).arg(balance);
  QByteArray bytes;
  QVERIFY(EncodeTextLines(lines, &bytes).ok);
  const QString book = dir.filePath(QStringLiteral("big.csv"));
  QVERIFY(WriteFileBytes(book, bytes));
  const QString data = dir.filePath(QStringLiteral("d"));
  // The ledger itself is whole: recalc succeeds.
  QCOMPARE(Cli({QStringLiteral("check"), book, QStringLiteral("--data-dir"), data}).exitCode, 0);
  const QString out = dir.filePath(QStringLiteral("out.csv"));
  QStringList run = args;
  // The book goes right after the command name, the same position Folder::run uses.
  run.insert(1, book);
  // The job runs twice, once to stdout and once with -o. Each run must exit with 1, print nothing
  // on stdout, explain itself on stderr and create no out.csv.
  for (const QStringList& output : {QStringList{}, QStringList{QStringLiteral("-o"), out}}) {
    const CliRun r = Cli(run + output + QStringList{QStringLiteral("--data-dir"), data});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, QByteArray());
    QVERIFY(!r.err.isEmpty());
    QVERIFY(!QFileInfo::exists(out));
  }
  // The ledger's bytes must be unchanged after both failed runs.
  QCOMPARE(ReadFileBytes(book), bytes);
}

// Runs the tests without a GUI application, and the moc include provides the Q_OBJECT code for the
// class declared in this file.
QTEST_GUILESS_MAIN(TestCliAnalysis)
#include "tst_clianalysis.moc"
