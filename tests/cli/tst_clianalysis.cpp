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
  QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    m.insert(f, ReadFileBytes(f));
  }
  return m;
}

struct Folder {
  QTemporaryDir dir;
  ScriptedHost host;
  QString data = dir.filePath(QStringLiteral("zozuZU"));
  QString book = LayAnalysisDataFolder(data, host);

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
  void sameBytesAsTheProgram_data();
  void sameBytesAsTheProgram();
  void outputFile();
  void badInput_data();
  void badInput();
};

void TestCliAnalysis::sameBytesAsTheProgram_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("args");
  for (const AnalysisGoldenCase& c : AnalysisGoldenCases()) QTest::newRow(qPrintable(c.name)) << c.name << c.cliArgs;
}

void TestCliAnalysis::sameBytesAsTheProgram()
{
  QFETCH(QString, name);
  QFETCH(QStringList, args);
  Folder f;
  const auto before = Snapshot(f.dir.path());
  const CliRun r = f.run(name.startsWith(QStringLiteral("sort")) ? QStringLiteral("sort") : QStringLiteral("table"), args);
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  QCOMPARE(r.out, ReadFileBytes(AnalysisFixtureDir() + u'/' + name + QStringLiteral(".expected.csv")));
  QCOMPARE(Snapshot(f.dir.path()), before);
}

void TestCliAnalysis::outputFile()
{
  Folder f;
  const QString out = f.dir.filePath(QStringLiteral("out.csv"));
  const CliRun r = f.run(QStringLiteral("table"), {QStringLiteral("--subject"), QStringLiteral("交通費"), QStringLiteral("-o"), out});
  QVERIFY2(r.exitCode == 0, qPrintable(r.err));
  QCOMPARE(r.out, QByteArray());
  QCOMPARE(ReadFileBytes(out), ReadFileBytes(AnalysisFixtureDir() + QStringLiteral("/table_subject.expected.csv")));
  // The table is never written over the ledger it came from.
  const QByteArray book = ReadFileBytes(f.book);
  const CliRun same = f.run(QStringLiteral("table"), {QStringLiteral("--all-subjects"), QStringLiteral("-o"), f.book});
  QCOMPARE(same.exitCode, 2);
  QCOMPARE(ReadFileBytes(f.book), book);
}

void TestCliAnalysis::badInput_data()
{
  QTest::addColumn<QString>("command");
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("prepare"); // a change to the data folder first
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("message");
  const QString sort = QStringLiteral("sort");
  const QString table = QStringLiteral("table");
  auto dates = [](const char* v) { return QStringList{QStringLiteral("--dates"), QString::fromUtf8(v)}; };

  QTest::newRow("sort without --by") << sort << QStringList{} << QString() << 2 << CliMsg::SortByMissing;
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
  QTest::newRow("dates without a dash") << table << dates("20230501") << QString() << 2 << CliMsg::DatesForm;
  QTest::newRow("dates with letters") << table << dates("2023O501-20230531") << QString() << 2
                                      << AnalysisMsg::DateStartNotDigits;
  QTest::newRow("dates too short") << table << dates("230501-0531") << QString() << 2 << AnalysisMsg::DateEndShort6;
  QTest::newRow("dates too long") << table << dates("202305011-20230531") << QString() << 2 << AnalysisMsg::DateStartLong;
  QTest::newRow("dates empty start") << table << dates("-20230531") << QString() << 2 << AnalysisMsg::DateStartEmpty;
  QTest::newRow("dates reversed") << table << dates("20230531-20230501") << QString() << 1
                                  << AnalysisMsg::NoRowsInDateRange;
  QTest::newRow("6-digit range of a Western book") << table << dates("230501-230531") << QString() << 1
                                                   << AnalysisMsg::NoRowsInDateRange;
  QTest::newRow("subject no row has") << table << QStringList{QStringLiteral("--subject"), QStringLiteral("交際費")}
                                      << QString() << 1 << AnalysisMsg::SubjectNotInData.arg(QStringLiteral("交際費"));
  QTest::newRow("subject of another name only") << table
                                                << QStringList{QStringLiteral("--subject"), QStringLiteral("交通")}
                                                << QString() << 1 << AnalysisMsg::SubjectNotInData.arg(QStringLiteral("交通"));
  QTest::newRow("search text of 1000 characters")
      << table << QStringList{QStringLiteral("--search"), QString(1000, QChar(u'費'))} << QString() << 1 << AnalysisMsg::NotFound;
  QTest::newRow("account not in the list") << table
                                           << QStringList{QStringLiteral("--all-subjects"), QStringLiteral("--join"),
                                                          QStringLiteral("当座預金")}
                                           << QString() << 2 << CliMsg::NoSuchAccount.arg(QStringLiteral("当座預金"));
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
  const QString fixed = f.data + QStringLiteral("/BankBox/定期預金.csv");
  if (prepare == QStringLiteral("remove")) QVERIFY(QFile::remove(fixed));
  if (prepare == QStringLiteral("utf8")) {
    QString text;
    QVERIFY(FromCp932(ReadFileBytes(fixed), &text));
    QVERIFY(WriteFileBytes(fixed, text.toUtf8()));
  }
  if (prepare == QStringLiteral("damaged")) {
    QByteArray b = ReadFileBytes(fixed);
    b.replace("250", "2x0");
    QVERIFY(WriteFileBytes(fixed, b));
  }
  if (prepare == QStringLiteral("list")) {
    // A subject the list does not hold.
    App app(f.host);
    LoadSettingsReadOnly(app, f.data);
    QByteArray b = ReadFileBytes(FixtureKamokuListPath(app));
    QByteArray from;
    QVERIFY(ToCp932(QStringLiteral("消耗品費"), &from));
    QByteArray to;
    QVERIFY(ToCp932(QStringLiteral("事務用品費"), &to));
    b.replace(from, to);
    QVERIFY(WriteFileBytes(FixtureKamokuListPath(app), b));
  }
  const auto before = Snapshot(f.dir.path());
  const CliRun r = f.run(command, args);
  QCOMPARE(r.exitCode, exitCode);
  QCOMPARE(r.out, QByteArray());
  QVERIFY2(r.err.contains(message), qPrintable(r.err));
  if (exitCode == 2 && !message.startsWith(u'開') && !message.startsWith(u'終') && !message.startsWith(u'預'))
    QVERIFY(r.err.contains(QStringLiteral("使い方")));
  QCOMPARE(Snapshot(f.dir.path()), before);
}

QTEST_GUILESS_MAIN(TestCliAnalysis)
#include "tst_clianalysis.moc"
