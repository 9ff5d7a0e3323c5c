/*
 * Tests the data-folder handling: reading the --data-dir option, checking and creating the folder
 * at start, mapping compiled-in sample resources to their places, installing samples on a first
 * run, and the commands that delete or rebuild the settings file. Each test function and data row
 * gets a fresh temporary directory, a new App bound to a ScriptedHost and an empty Ledger. The
 * host's queued answers reply to the questions the code asks, and texts() returns the messages it
 * showed for comparison. Tests check return values, App fields and the files left on disk.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "settings/bankaccounts.h"
#include "lists/listfile.h"
#include "app/app.h"
#include "ledger/ledger.h"
#include "filebytes.h"
#include "scripted_host.h"
#include "settings/comfile.h"
#include "settings/datafolder.h"
#include "settings/datafolder_messages.h"

namespace {

} // namespace

class TestDataFolder : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void cleanup();
  void dataDirOption_data();
  void dataDirOption();
  void defaultFolderIsInDocuments();
  void checkDataFolder_data();
  void checkDataFolder();
  void makeDataFolders();
  void sampleTarget_data();
  void sampleTarget();
  void noInstallOnNormalStart();
  void firstRunInstallsSamples_data();
  void firstRunInstallsSamples();
  void firstRunKeepsUserFiles();
  void samplesLoadWithoutWarning();
  void commandDel_data();
  void commandDel();
  void commandIniKeepsNamesNotCode();
  void commandIniRefusedOrCancelled_data();
  void commandIniRefusedOrCancelled();

private:
  // Recreated in init for every test and data row, so each starts with an empty tree; cleanup
  // deletes it.
  std::unique_ptr<QTemporaryDir> dir_;
  // The host outlives single tests, so init clears it; answers left unused by one row would
  // otherwise reply to the next row's question.
  ScriptedHost host_;
  std::unique_ptr<App> app_;
  Ledger ledger_;
  QString path(const QString& rel) const { return dir_->filePath(rel); }
};

void TestDataFolder::init()
{
  dir_ = std::make_unique<QTemporaryDir>();
  host_.shown.clear();
  host_.answers.clear();
  app_ = std::make_unique<App>(host_);
  // Points at a subfolder that does not exist yet, so creating it is part of what the tests
  // observe; tests needing it present call mkpath first.
  app_->dataFolder = dir_->filePath(QStringLiteral("zozuZU"));
  ledger_ = Ledger{};
}

void TestDataFolder::cleanup()
{
  dir_.reset();
}

// The option may stand before or after other arguments, with its value separate or joined by '='.
// A joined value is cleaned, so "/tmp/x/../d" gives "/tmp/d". A missing or empty value gives an
// empty folder and an error, and the option is still removed from the list.
void TestDataFolder::dataDirOption_data()
{
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("folder");
  QTest::addColumn<QStringList>("rest");
  QTest::addColumn<bool>("error");
  QTest::newRow("absent") << QStringList{QStringLiteral("a.csv")} << QString() << QStringList{QStringLiteral("a.csv")} << false;
  QTest::newRow("separate value") << QStringList{QStringLiteral("--data-dir"), QStringLiteral("/tmp/d"), QStringLiteral("a.csv")}
                                  << QStringLiteral("/tmp/d") << QStringList{QStringLiteral("a.csv")} << false;
  QTest::newRow("joined value") << QStringList{QStringLiteral("a.csv"), QStringLiteral("--data-dir=/tmp/x/../d")}
                                << QStringLiteral("/tmp/d") << QStringList{QStringLiteral("a.csv")} << false;
  QTest::newRow("value missing") << QStringList{QStringLiteral("--data-dir")} << QString() << QStringList{} << true;
  QTest::newRow("joined value empty") << QStringList{QStringLiteral("--data-dir=")} << QString() << QStringList{} << true;
}

void TestDataFolder::dataDirOption()
{
  QFETCH(QStringList, args);
  QFETCH(QString, folder);
  QFETCH(QStringList, rest);
  QFETCH(bool, error);
  QString err;
  // TakeDataDirOption edits args in place, leaving only the other arguments, and reports a problem
  // through err.
  QCOMPARE(TakeDataDirOption(args, &err), folder);
  QCOMPARE(args, rest);
  QCOMPARE(!err.isEmpty(), error);
}

void TestDataFolder::defaultFolderIsInDocuments()
{
  QCOMPARE(DefaultDataFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/zozuZU"));
}

// Three states: an empty folder is a first run, settings plus ViraDad is a normal start, and
// settings without ViraDad is a broken install that fails.
void TestDataFolder::checkDataFolder_data()
{
  QTest::addColumn<bool>("hasIni");
  QTest::addColumn<bool>("hasViraDad");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<bool>("newSetup");
  QTest::newRow("nothing yet: first run") << false << false << true << true;
  QTest::newRow("settings and ViraDad") << true << true << true << false;
  QTest::newRow("settings without ViraDad") << true << false << false << false;
}

void TestDataFolder::checkDataFolder()
{
  QFETCH(bool, hasIni);
  QFETCH(bool, hasViraDad);
  QFETCH(bool, ok);
  QFETCH(bool, newSetup);
  // Only the file's existence matters here; its content is arbitrary.
  if (hasIni) QVERIFY(WriteFileBytes(app_->dataFolder + QStringLiteral("/ZedaVad.ini"), "x\r\n"));
  if (hasViraDad) QDir().mkpath(app_->dataFolder + QStringLiteral("/ViraDad"));
  QCOMPARE(CheckDataFolderAtStart(*app_), ok);
  QCOMPARE(app_->newSetup, newSetup);
  QCOMPARE(app_->instError, !ok);
  // The data folder exists afterwards even when the check fails.
  QVERIFY(QFileInfo(app_->dataFolder).isDir());
  if (ok) {
    QCOMPARE(host_.shown.size(), 0);
    QVERIFY(QFileInfo(app_->dataFolder + QStringLiteral("/ViraDad")).isDir());
  } else {
    // The failure message names the missing ViraDad path and is the only message shown.
    QCOMPARE(host_.texts(), QStringList{DataFolderMsg::ViraDadMissing.arg(app_->dataFolder + QStringLiteral("/ViraDad"))});
  }
  // Only a first run also makes the BankBox and DuzeDive folders.
  if (newSetup) {
    QVERIFY(QFileInfo(app_->dataFolder + QStringLiteral("/BankBox")).isDir());
    QVERIFY(QFileInfo(app_->dataFolder + QStringLiteral("/DuzeDive")).isDir());
  }
}

void TestDataFolder::makeDataFolders()
{
  // ViraDad already exists, so MakeDataFolders does not create it and DataDir keeps its old value;
  // BankBox is new, so BankDir is redirected to it.
  QDir().mkpath(app_->dataFolder + QStringLiteral("/ViraDad"));
  app_->com.DataDir = QStringLiteral("/elsewhere/cash");
  app_->com.BankDir = QStringLiteral("/elsewhere/bank");
  MakeDataFolders(*app_);
  // Only a folder made here becomes the folder in use.
  QCOMPARE(app_->com.DataDir, QStringLiteral("/elsewhere/cash"));
  QCOMPARE(app_->com.BankDir, app_->dataFolder + QStringLiteral("/BankBox"));
  QVERIFY(QFileInfo(app_->com.BankDir).isDir());
}

// A .csv named after a given bank account goes to BankBox, other .csv files to ViraDad. A folder
// prefix is matched regardless of case and written as ViraDad. List files go to DuzeDive,
// tmpkouza.txt is renamed gKouza.txt, and an unknown folder maps to an empty string, meaning no
// place.
void TestDataFolder::sampleTarget_data()
{
  QTest::addColumn<QString>("resource");
  QTest::addColumn<QString>("target");
  const QString y = QStringLiteral("令和１(年締用).csv");
  QTest::newRow("cash-book sample") << y << QStringLiteral("ViraDad/") + y;
  QTest::newRow("deposit book of a sample account") << QStringLiteral("ＡＢＣ銀行普通.csv") << QStringLiteral("BankBox/ＡＢＣ銀行普通.csv");
  QTest::newRow("in a BankBox folder") << QStringLiteral("BankBox/x.csv") << QStringLiteral("BankBox/x.csv");
  QTest::newRow("in a ViraDad folder") << QStringLiteral("viradad/x.csv") << QStringLiteral("ViraDad/x.csv");
  QTest::newRow("subject list") << QStringLiteral("kamoku3.kmd") << QStringLiteral("DuzeDive/kamoku3.kmd");
  QTest::newRow("description list") << QStringLiteral("tekiyou.tkd") << QStringLiteral("DuzeDive/tekiyou.tkd");
  QTest::newRow("account list") << QStringLiteral("tmpkouza.txt") << QStringLiteral("gKouza.txt");
  QTest::newRow("read-me") << QStringLiteral("Readme.txt") << QStringLiteral("Readme.txt");
  QTest::newRow("unknown folder") << QStringLiteral("help/x.html") << QString();
}

void TestDataFolder::sampleTarget()
{
  QFETCH(QString, resource);
  QFETCH(QString, target);
  // Only this one account name counts as a deposit book here.
  QCOMPARE(SampleTarget(resource, {QStringLiteral("ＡＢＣ銀行普通")}), target);
}

// Without newSetup nothing is installed: the call returns false, the dialog callback never runs,
// no message is shown and the folder stays empty. instFontSize is still reset from 12 to 0.
void TestDataFolder::noInstallOnNormalStart()
{
  QDir().mkpath(app_->dataFolder);
  app_->newSetup = false;
  app_->instFontSize = 12;
  bool dialogShown = false;
  QVERIFY(!InstallSamplesAtStart(ledger_, *app_, [&] { dialogShown = true; }));
  QVERIFY(!dialogShown);
  QCOMPARE(app_->instFontSize, 0);
  QCOMPARE(host_.shown.size(), 0);
  QCOMPARE(QDir(app_->dataFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// The closing flag chooses the sample ledger that opens: '0' the yearly one, '1' the monthly one.
void TestDataFolder::firstRunInstallsSamples_data()
{
  QTest::addColumn<QChar>("closing");
  QTest::addColumn<QString>("opened");
  QTest::newRow("yearly closing") << QChar(u'0') << QStringLiteral("令和１(年締用).csv");
  QTest::newRow("monthly closing chosen in the dialog") << QChar(u'1') << QStringLiteral("令和１(月締用).csv");
}

void TestDataFolder::firstRunInstallsSamples()
{
  QFETCH(QChar, closing);
  QFETCH(QString, opened);
  QVERIFY(CheckDataFolderAtStart(*app_));
  QVERIFY(app_->newSetup);
  bool dialogShown = false;
  // The callback plays the first-run dialog, writing the closing mode into ComList before the
  // sample ledger is chosen.
  QVERIFY(InstallSamplesAtStart(ledger_, *app_, [&] {
    dialogShown = true;
    Com::setFlagAt(app_->com.ComList, Com::kClosingMode, closing);
  }));
  QVERIFY(dialogShown);
  QCOMPARE(host_.texts(), QStringList{DataFolderMsg::FirstRunHint});
  QCOMPARE(ledger_.SaveName, opened);
  QCOMPARE(app_->com.DataDir, app_->dataFolder + QStringLiteral("/ViraDad"));
  QCOMPARE(app_->com.PathName, app_->dataFolder + QStringLiteral("/ViraDad/") + opened);
  QCOMPARE(app_->com.CodeDir, app_->dataFolder + QStringLiteral("/DuzeDive"));
}

void TestDataFolder::firstRunKeepsUserFiles()
{
  QVERIFY(CheckDataFolderAtStart(*app_));
  // A ledger was opened before (PathName set): no dialog, the remembered ledger stays.
  app_->com.PathName = QStringLiteral("/home/u/mine.csv");
  const QString kouza = app_->dataFolder + QStringLiteral("/gKouza.txt");
  // The capital K differs from the sample's kamoku3.kmd, so the install must match existing list
  // names regardless of case.
  const QString kamoku = app_->dataFolder + QStringLiteral("/DuzeDive/Kamoku3.kmd");
  QVERIFY(WriteFileBytes(kouza, "mine\r\n"));
  QVERIFY(WriteFileBytes(kamoku, "1,001,mine,1,\r\n"));
  bool dialogShown = false;
  // Installation still reports success when the dialog is skipped.
  QVERIFY(InstallSamplesAtStart(ledger_, *app_, [&] { dialogShown = true; }));
  QVERIFY(!dialogShown);
  QCOMPARE(app_->com.PathName, QStringLiteral("/home/u/mine.csv"));
  QCOMPARE(ReadFileBytes(kouza), QByteArray("mine\r\n"));
  QCOMPARE(ReadFileBytes(kamoku), QByteArray("1,001,mine,1,\r\n"));
  // No lower-case twin next to the user's own list.
  QVERIFY(!QFile::exists(app_->dataFolder + QStringLiteral("/DuzeDive/kamoku3.kmd")));
}

void TestDataFolder::samplesLoadWithoutWarning()
{
  QVERIFY(CheckDataFolderAtStart(*app_));
  // Called without a dialog callback.
  QVERIFY(InstallSamplesAtStart(ledger_, *app_));
  // Drops the first-run hint so the checks below see only messages raised while loading.
  host_.shown.clear();
  // Every sample compiled into the program has a place in the data folder and was put there.
  QStringList accounts;
  for (const KouzaRec& k : SampleKouza()) accounts << k.yKouzaName;
  int resources = 0;
  QDirIterator it(QStringLiteral(":/samples"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString res = it.next();
    ++resources;
    // mid(10) strips ":/samples/", ten characters, leaving the resource's relative name for
    // SampleTarget.
    const QString rel = SampleTarget(res.mid(10), accounts);
    QVERIFY2(!rel.isEmpty(), qPrintable(res));
    QFile r(res);
    QVERIFY(r.open(QIODevice::ReadOnly));
    QCOMPARE(ReadFileBytes(app_->dataFolder + u'/' + rel), r.readAll());
  }
  // Guards against an empty resource tree, which would pass the loop without checking anything.
  QVERIFY(resources >= 5);
  const QString duze = app_->dataFolder + QStringLiteral("/DuzeDive/");
  LoadedList k3, k4, tek;
  QVERIFY(LoadList(k3, ListKind::Kamoku, duze + QStringLiteral("Kamoku3.kmd"), host_));
  QVERIFY(LoadList(k4, ListKind::Kamoku, duze + QStringLiteral("kamoku4.kmd"), host_));
  QVERIFY(LoadList(tek, ListKind::Tekiyou, duze + QStringLiteral("Tekiyou.tkd"), host_));
  QCOMPARE(host_.texts(), QStringList{});
  QVERIFY(k3.complete && k4.complete && tek.complete);
  QVERIFY(k3.rows.size() >= 10);
  QVERIFY(k4.rows.size() >= 10);
  QVERIFY(tek.rows.size() >= 10);
  QStringList subjects;
  QStringList codes;
  // Each standard subject must have show flag "1" and a code of at most four characters, and no
  // code may repeat.
  for (const ListEntry& e : k3.rows) {
    QCOMPARE(e[lfShow], QStringLiteral("1"));
    QVERIFY(e[lfCode].size() <= 4);
    QVERIFY2(!codes.contains(e[lfCode]), qPrintable(e[lfCode]));
    codes << e[lfCode];
    subjects << e[lfName];
  }
  // Every description names a subject of the standard list, or none.
  for (const ListEntry& e : tek.rows) {
    QVERIFY2(e[lfKamoku].isEmpty() || subjects.contains(e[lfKamoku]), qPrintable(e[lfKamoku]));
    QVERIFY(!e[lfName].isEmpty());
  }
  // The bank accounts' subject codes are in the list.
  for (const KouzaRec& k : SampleKouza()) QVERIFY2(codes.contains(k.yDepoCode), qPrintable(k.yDepoCode));

  // ReadKouzaFile stamps this version into each record's yVersion, so the expected records take
  // the same value.
  app_->com.gVersion = 246;
  QVERIFY(ReadKouzaFile(*app_));
  QCOMPARE(host_.texts(), QStringList{});
  const std::array<KouzaRec, 3> samples = SampleKouza();
  for (size_t i = 0; i < 3; ++i) {
    KouzaRec expected = samples[i];
    expected.yVersion = 246;
    QVERIFY(app_->kouza[i] == expected);
  }
  // Only the first three account slots are filled; the fourth stays empty.
  QCOMPARE(app_->kouza[3].yKouzaName, QString());

  QStringList readme;
  QVERIFY(ReadTextLines(app_->dataFolder + QStringLiteral("/Readme.txt"), &readme).ok);
  QVERIFY(readme.size() > 3);
  // Installed copies are ordinary files the user may change.
  QVERIFY(QFileInfo(duze + QStringLiteral("kamoku3.kmd")).isWritable());
}

// A modified ledger is refused before any question. A cancel does nothing. With OK, the settings
// file is deleted and the command returns true. Without a settings file, nothing follows the
// question and the command returns false.
void TestDataFolder::commandDel_data()
{
  QTest::addColumn<bool>("modified");
  QTest::addColumn<bool>("hasIni");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<bool>("closes");
  QTest::newRow("modified ledger") << true << true << int(mrOk) << QStringList{DataFolderMsg::DelSaveFirst} << false;
  QTest::newRow("cancelled") << false << true << int(mrCancel) << QStringList{DataFolderMsg::DelAsk} << false;
  QTest::newRow("deleted") << false << true << int(mrOk) << QStringList{DataFolderMsg::DelAsk, DataFolderMsg::DelDone} << true;
  QTest::newRow("no settings file: nothing after the question") << false << false << int(mrOk) << QStringList{DataFolderMsg::DelAsk} << false;
}

void TestDataFolder::commandDel()
{
  QFETCH(bool, modified);
  QFETCH(bool, hasIni);
  QFETCH(int, answer);
  QFETCH(QStringList, messages);
  QFETCH(bool, closes);
  const QString ini = app_->dataFolder + QStringLiteral("/ZedaVad.ini");
  if (hasIni) QVERIFY(WriteFileBytes(ini, "x\r\n"));
  ledger_.SaveOn = modified;
  // An answer is queued in every row, even where the command refuses before asking.
  host_.answers.enqueue(answer);
  QCOMPARE(CommandDel(*app_, ledger_.SaveOn), closes);
  QCOMPARE(host_.texts(), messages);
  // The settings file remains unless the command closed the program.
  QCOMPARE(QFile::exists(ini), hasIni && !closes);
}

// Rebuilding the settings clears the user code but keeps the user, section and path names. It
// restores default widths (300 becomes 210), keeps the font read at start and writes the file
// again.
void TestDataFolder::commandIniKeepsNamesNotCode()
{
  QDir().mkpath(app_->dataFolder);
  // Runs on an empty folder with font "Sans" size 10, giving the settings that WriteComFile then
  // stores.
  QVERIFY(ReadComFile(*app_, QStringLiteral("Sans"), 10));
  app_->com.pUserCode = QStringLiteral("C01");
  app_->com.pUserName = QStringLiteral("さくら町内会");
  app_->com.pSectCode = QStringLiteral("02");
  app_->com.pSectionName = QStringLiteral("会計部");
  app_->com.PathName = QStringLiteral("/d/a.csv");
  app_->com.tekiyouWd = 300;
  QVERIFY(WriteComFile(*app_));
  bool saved = false;
  QVERIFY(CommandIni(*app_, ledger_.SaveOn, [&] {
    saved = true;
    // The settings were made anew before the ledger is saved.
    QCOMPARE(app_->com.tekiyouWd, 210);
  }));
  QVERIFY(saved);
  QCOMPARE(host_.texts(), (QStringList{DataFolderMsg::IniAsk, DataFolderMsg::IniDone}));
  QCOMPARE(app_->com.pUserCode, QString());
  QCOMPARE(app_->com.pUserName, QStringLiteral("さくら町内会"));
  QCOMPARE(app_->com.pSectCode, QStringLiteral("02"));
  QCOMPARE(app_->com.pSectionName, QStringLiteral("会計部"));
  QCOMPARE(app_->com.PathName, QStringLiteral("/d/a.csv"));
  QCOMPARE(app_->com.tekiyouWd, 210);
  QCOMPARE(app_->com.FoName, QStringLiteral("Sans"));
  QVERIFY(QFile::exists(ComFilePath(*app_)));
}

// A modified ledger gets only IniSaveFirst, and a cancel gets only IniAsk. In both cases the save
// callback never runs and the settings file stays.
void TestDataFolder::commandIniRefusedOrCancelled_data()
{
  QTest::addColumn<bool>("modified");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QStringList>("messages");
  QTest::newRow("modified ledger") << true << int(mrOk) << QStringList{DataFolderMsg::IniSaveFirst};
  QTest::newRow("cancelled") << false << int(mrCancel) << QStringList{DataFolderMsg::IniAsk};
}

void TestDataFolder::commandIniRefusedOrCancelled()
{
  QFETCH(bool, modified);
  QFETCH(int, answer);
  QFETCH(QStringList, messages);
  const QString ini = app_->dataFolder + QStringLiteral("/ZedaVad.ini");
  QVERIFY(WriteFileBytes(ini, "x\r\n"));
  ledger_.SaveOn = modified;
  host_.answers.enqueue(answer);
  bool called = false;
  QVERIFY(!CommandIni(*app_, ledger_.SaveOn, [&] { called = true; }));
  QVERIFY(!called);
  QCOMPARE(host_.texts(), messages);
  QVERIFY(QFile::exists(ini));
}

// The tests need no GUI, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
