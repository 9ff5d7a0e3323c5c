/*
 * Exercises startup and shutdown behaviour against a throwaway data folder. It covers file history
 * and its captions, the close query and its save question, settings saved with the window state,
 * first run and first activation, upgrades of an older data folder, settings reset, recovery of an
 * interrupted two-file save, and the grid font at start. Each test builds an App that talks to a
 * ScriptedHost, which answers questions from a queue and records the texts shown for comparison.
 * Ledgers are written from kBook before FormCreate, FileOpen1Execute or FormShow act on them, and
 * results are checked both in memory and on disk.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "commitchild.h"
#include "common/codec.h"
#include "common/filecommit_messages.h"
#include "common/messages.h"
#include "app/app.h"
#include "ledger/screensettings.h"
#include "ledger/dates_messages.h"
#include "ledger/ledger.h"
#include "ledger/ledgerfile.h"
#include "ledger/ledgerfile_messages.h"
#include "app/startup.h"
#include "app/startup_messages.h"
#include "scripted_host.h"
#include "settings/comfile.h"
#include "settings/datafolder.h"
#include "settings/ledgertypes.h"

namespace {

// Sample ledger with a header line, an opening balance line, one income entry and a totals line.
// On dated rows, the last field repeats the date as eight digits; the reset test checks that this
// field survives date conversion.
const QStringList kBook{
    QStringLiteral("0,年月日,Kｺｰﾄﾞ,科目,メモ,Bｺｰﾄﾞ,Tｺｰﾄﾞ,摘  要,価格,数量,収入金額,支出金額,差引残高,ﾏｰｸ,西暦符号,"),
    QStringLiteral("1,2026.04.01,,,,,,前年度繰越,,,,,10000,NKR,20260401,"),
    QStringLiteral("2,2026.04.05,301,会費収入,,,,会費,,,5000,,15000, ,20260405,"),
    QStringLiteral("2.46,,96,現金出納帳,,,,***** 合   計 *****,,,5000,,15000,NGK,,")};

// Per-test environment. The temporary directory is the data folder, and its ViraDad subfolder is
// where ledgers are kept.
struct Fixture {
  QTemporaryDir dir;
  // Declared before app because app is built with a reference to host, and members are constructed
  // in declaration order.
  ScriptedHost host;
  App app{host};
  Ledger lg;

  Fixture()
  {
    app.dataFolder = dir.path();
    // Note table starts from defaults in the temporary folder, so nothing is read from a real
    // user's data.
    app.notes = DefaultNoteTable(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("ViraDad"));
    // DataDir is set after mkpath so that book() and the code under test write into a folder that
    // already exists.
    app.com.DataDir = dir.path() + QStringLiteral("/ViraDad");
  }
  // Writes kBook under DataDir with the given name and returns the full path, ready for
  // FileOpen1Execute or the history tests.
  QString book(const QString& name)
  {
    const QString p = app.com.DataDir + u'/' + name;
    WriteTextLines(p, kBook);
    return p;
  }
};

} // namespace

// Each *_data slot feeds rows to the slot of the same name without the suffix. The remaining slots
// are single scenarios.
class TestStartup : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void fileHistory_data();
  void fileHistory();
  void historyCaption_data();
  void historyCaption();
  void oldOpenFromHistory();
  void clearHistory_data();
  void clearHistory();
  void closeQuery_data();
  void closeQuery();
  void closeQueryNewSheetCancelledDialog();
  void settingsWithWindowState_data();
  void settingsWithWindowState();
  void commandLineLedgerIsOpened();
  void newEraNotice_data();
  void newEraNotice();
  void firstActivation_data();
  void firstActivation();
  void firstRunCutShortIsRunAgain();
  void olderDataFolderUpgradesTitlesOnce();
  void resetSettingsConvertsAndSavesTheLedger();
  void interruptedCommitIsPutRightAtStart();
  void startGridFont_data();
  void startGridFont();
};

// Table for AddFileHistory over four slots, most recent first. A repeated path moves to the top
// instead of appearing twice; a fifth path pushes the last slot out. A new sheet is listed only
// when the sender is a save-as, and deposit books are never listed.
void TestStartup::fileHistory_data()
{
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QString>("path");
  QTest::addColumn<int>("sender");
  QTest::addColumn<bool>("sinki");
  QTest::addColumn<bool>("deposit");
  QTest::addColumn<QStringList>("after");
  // Sender matters only together with sinki: the new-sheet rows differ only in open versus
  // save-as.
  const int open = int(AddFileHistorySender::FileOpen1);
  const int saveAs = int(AddFileHistorySender::FileSaveAs1);
  QTest::newRow("first") << QStringList{"", "", "", ""} << "/a.csv" << open << false << false
                         << QStringList{"/a.csv", "", "", ""};
  QTest::newRow("again moves to top, no duplicate")
      << QStringList{"/b.csv", "/c.csv", "/a.csv", ""} << "/a.csv" << open << false << false
      << QStringList{"/a.csv", "/b.csv", "/c.csv", ""};
  QTest::newRow("fifth drops the oldest") << QStringList{"/d.csv", "/c.csv", "/b.csv", "/a.csv"} << "/e.csv" << open
                                          << false << false << QStringList{"/e.csv", "/d.csv", "/c.csv", "/b.csv"};
  QTest::newRow("oldest again") << QStringList{"/d.csv", "/c.csv", "/b.csv", "/a.csv"} << "/a.csv" << open << false
                                << false << QStringList{"/a.csv", "/d.csv", "/c.csv", "/b.csv"};
  QTest::newRow("new sheet not listed") << QStringList{"/a.csv", "", "", ""} << "/n.csv" << open << true << false
                                        << QStringList{"/a.csv", "", "", ""};
  QTest::newRow("new sheet saved under a name") << QStringList{"/a.csv", "", "", ""} << "/n.csv" << saveAs << true
                                                << false << QStringList{"/n.csv", "/a.csv", "", ""};
  QTest::newRow("deposit books not listed") << QStringList{"/a.csv", "", "", ""} << "/bank.csv" << open << false
                                            << true << QStringList{"/a.csv", "", "", ""};
}

void TestStartup::fileHistory()
{
  QFETCH(QStringList, before);
  QFETCH(QString, path);
  QFETCH(int, sender);
  QFETCH(bool, sinki);
  QFETCH(bool, deposit);
  QFETCH(QStringList, after);
  Fixture fx;
  // Slots are filled by index because BfileName is a fixed four-entry container, not a list that
  // could grow.
  for (int i = 0; i < 4; ++i) fx.app.com.BfileName[static_cast<size_t>(i)] = before.at(i);
  fx.lg.Sinki = sinki;
  fx.lg.deposit = deposit;
  AddFileHistory(fx.lg, fx.app.com, static_cast<AddFileHistorySender>(sender), path);
  QStringList got;
  for (const QString& s : fx.app.com.BfileName) got.append(s);
  QCOMPARE(got, after);
  // A history menu entry is visible exactly when its slot holds a path, so empty slots stay
  // hidden.
  for (int i = 0; i < 4; ++i) QCOMPARE(FileHistoryVisible(fx.app.com, i), !after.at(i).isEmpty());
}

// FileHistoryCaption keeps the first two directories, inserts "...", and keeps the file name, but
// only when that is strictly shorter. For example, a 22-character path gives a 21-character
// caption and is shortened. A 21-character path would give 21 and stays whole, and
// "/home/a/b/c.csv" (15) would become 16, so it is kept.
void TestStartup::historyCaption_data()
{
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("caption");
  // In this program's own separator; a path the caption would not shorten is shown whole.
  QTest::newRow("long") << "/home/hanako/zozuZU/ViraDad/令和８年度町内会.csv" << "/home/hanako.../令和８年度町内会.csv";
  QTest::newRow("short") << "/d/a.csv" << "/d/a.csv";
  QTest::newRow("not shorter shortened") << "/home/a/b/c.csv" << "/home/a/b/c.csv";
  QTest::newRow("one character shorter") << "/home/hanako/xyz/a.csv" << "/home/hanako.../a.csv";
  QTest::newRow("as long") << "/home/hanako/xy/a.csv" << "/home/hanako/xy/a.csv";
}

void TestStartup::historyCaption()
{
  QFETCH(QString, path);
  QFETCH(QString, caption);
  QCOMPARE(FileHistoryCaption(path), caption);
}

// Opening an entry from history acts like a normal open: the chosen path becomes the sheet and
// moves to the top of the list, ahead of the previously open book.
void TestStartup::oldOpenFromHistory()
{
  Fixture fx;
  const QString a = fx.book(QStringLiteral("a.csv"));
  const QString b = fx.book(QStringLiteral("b.csv"));
  fx.app.com.PathName = a;
  // Opens a first so that b, opened from slot 1, replaces an already open sheet.
  FileOpen1Execute(fx.lg, fx.app, FileOpen1Sender::Form1);
  fx.app.com.BfileName = {a, b, QString(), QString()};
  // Cleared so the test can confirm that opening from history does not turn the startup flag back
  // on.
  fx.app.start.gStart = false;

  OldOpen1Click(fx.lg, fx.app, 1);
  QCOMPARE(fx.host.texts(), QStringList());
  QCOMPARE(fx.lg.tempPathName, b);
  QCOMPARE(fx.app.com.BfileName[0], b);
  QCOMPARE(fx.app.com.BfileName[1], a);
  // No message was shown, so the open went through without any question.
  QCOMPARE(fx.app.start.gStart, false);

  // Inside a deposit book, opening from history is refused with NotInDepositBook. tempPathName
  // still names b, so no other file was opened.
  fx.lg.deposit = true;
  OldOpen1Click(fx.lg, fx.app, 1);
  QCOMPARE(fx.host.texts(), QStringList{CommonMsg::NotInDepositBook});
  QCOMPARE(fx.lg.tempPathName, b);
}

// With an empty first slot, oldFileClearClick reports NoHistory instead of asking. Otherwise it
// asks ClearHistory, and only a yes empties the slots.
void TestStartup::clearHistory_data()
{
  QTest::addColumn<QString>("first");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<bool>("cleared");
  // Slot 1 starts empty in this row, so "cleared" only confirms that nothing was filled in.
  QTest::newRow("empty history") << QString() << int(mrYes) << QStringList{StartupMsg::NoHistory} << true;
  QTest::newRow("いいえ keeps it") << QStringLiteral("/a.csv") << int(mrNo) << QStringList{StartupMsg::ClearHistory}
                                 << false;
  QTest::newRow("はい clears it") << QStringLiteral("/a.csv") << int(mrYes) << QStringList{StartupMsg::ClearHistory}
                                << true;
}

void TestStartup::clearHistory()
{
  QFETCH(QString, first);
  QFETCH(int, answer);
  QFETCH(QStringList, messages);
  QFETCH(bool, cleared);
  Fixture fx;
  // Slot 1 is checked afterwards, so it gets a path whenever the first slot does.
  fx.app.com.BfileName = {first, first.isEmpty() ? QString() : QStringLiteral("/b.csv"), QString(), QString()};
  fx.host.answers.enqueue(answer);
  oldFileClearClick(fx.lg, fx.app);
  QCOMPARE(fx.host.texts(), messages);
  QCOMPARE(fx.app.com.BfileName[1].isEmpty(), cleared);
}

// A close with unsaved changes asks AskSaveChanges. Cancel keeps the window open, no discards the
// edit, and yes writes it. An old 8-field layout forces the question even when SaveOn is false,
// after an OldKvFile notice. Every close that goes ahead ends with PrintNotTested.
void TestStartup::closeQuery_data()
{
  QTest::addColumn<bool>("saveOn");
  QTest::addColumn<int>("fields");   // fileFieldCount
  QTest::addColumn<int>("answer");   // to the save question
  QTest::addColumn<bool>("closes");
  QTest::addColumn<bool>("written"); // the ledger file was saved
  QTest::addColumn<QStringList>("messages");
  const QString ask = CommonMsg::AskSaveChanges;
  const QString print = StartupMsg::PrintNotTested;
  // An answer of 0 queues nothing: no question is expected, so none must be asked.
  QTest::newRow("unchanged") << false << 15 << 0 << true << false << QStringList{print};
  QTest::newRow("キャンセル stays") << true << 15 << int(mrCancel) << false << false << QStringList{ask};
  QTest::newRow("いいえ drops") << true << 15 << int(mrNo) << true << false << QStringList{ask, print};
  QTest::newRow("はい saves") << true << 15 << int(mrYes) << true << true << QStringList{ask, print};
  QTest::newRow("old layout insists") << false << 8 << int(mrYes) << true << true
                                      << QStringList{StartupMsg::OldKvFile, ask, print};
}

void TestStartup::closeQuery()
{
  QFETCH(bool, saveOn);
  QFETCH(int, fields);
  QFETCH(int, answer);
  QFETCH(bool, closes);
  QFETCH(bool, written);
  QFETCH(QStringList, messages);
  Fixture fx;
  const QString a = fx.book(QStringLiteral("a.csv"));
  fx.app.com.PathName = a;
  FileOpen1Execute(fx.lg, fx.app, FileOpen1Sender::Form1);
  // A distinctive edit whose CP932 bytes show up in the file only if the close actually saved.
  fx.lg.cell(colTekiyou, 2) = QStringLiteral("会費・改");
  fx.lg.SaveOn = saveOn;
  fx.lg.fileFieldCount = fields;
  if (answer) fx.host.answers.enqueue(answer);
  QCOMPARE(FormCloseQuery(fx.lg, fx.app), closes);
  QCOMPARE(fx.host.texts(), messages);
  QByteArray bytes;
  // The ledger file is CP932, so the edit is searched for as encoded bytes, not as text.
  ToCp932(QStringLiteral("会費・改"), &bytes);
  QFile f(a);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll().contains(bytes), written);
}

// Answering yes on a never-named sheet leads to a save dialog. An empty file name stands for
// cancelling it, and the close is then refused with the unsaved flag left on.
void TestStartup::closeQueryNewSheetCancelledDialog()
{
  Fixture fx;
  FileNew1Execute(fx.lg, fx.app, FileNew1Sender::Form1);
  fx.lg.SaveOn = true;
  fx.host.answers.enqueue(mrYes);
  fx.host.fileNames.enqueue(QString()); // the save dialog is cancelled
  QCOMPARE(FormCloseQuery(fx.lg, fx.app), false);
  QCOMPARE(fx.lg.SaveOn, true);
}

// SaveComWithWindow stores the kept bounds, with a negative left stored as 0. A maximised window
// stores {0, 0, 790, 580} instead of the given bounds.
void TestStartup::settingsWithWindowState_data()
{
  QTest::addColumn<int>("left");
  QTest::addColumn<bool>("maximized");
  QTest::addColumn<QList<int>>("stored"); // mainLeft, mainTop, mainWidth, mainHeight
  QTest::newRow("normal") << 30 << false << QList<int>{30, 40, 800, 600};
  QTest::newRow("left off screen") << -8 << false << QList<int>{0, 40, 800, 600};
  QTest::newRow("maximised") << -8 << true << QList<int>{0, 0, 790, 580};
}

void TestStartup::settingsWithWindowState()
{
  QFETCH(int, left);
  QFETCH(bool, maximized);
  QFETCH(QList<int>, stored);
  Fixture fx;
  // The fifth field marks the window as maximised.
  KeepWindowBounds(fx.app.com, {left, 40, 800, 600, maximized});
  fx.lg.topRow = 12;
  fx.lg.kouzaBoxText = QStringLiteral("ＡＢＣ銀行普通");
  fx.lg.depositBoxText = QStringLiteral("普通預金");
  fx.app.defo22 = u'0';
  Com::setFlagAt(fx.app.com.ComList, Com::kMdOnly, u'1'); // the open sheet's own form
  Com::setFlagAt(fx.app.com.ShowList, Com::kGuideState, u'1');
  // A stale version number, overwritten on save with kVersionNumber.
  fx.app.com.gVersion = 193;
  SaveComWithWindow(fx.lg, fx.app);
  const Com& c = fx.app.com;
  QCOMPARE((QList<int>{c.mainLeft, c.mainTop, c.mainWidth, c.mainHeight}), stored);
  QCOMPARE(c.StartRow, 12);
  QCOMPARE(c.gVersion, kVersionNumber);
  QCOMPARE(c.useKouzaName, QStringLiteral("ＡＢＣ銀行普通"));
  QCOMPARE(c.DepoKind, QStringLiteral("普通預金"));
  // The guide state is saved as '0' even though it was '1' before the save.
  QCOMPARE(c.guideState(), u'0');
  QCOMPARE(c.mdOnly(), u'1'); // the file got defo22; the sheet in memory keeps its form
}

// A ledger named on the command line beats the remembered PathName. It is opened on FormShow,
// listed first in history, and a .old copy is left beside it.
void TestStartup::commandLineLedgerIsOpened()
{
  Fixture fx;
  const QString remembered = fx.book(QStringLiteral("remembered.csv"));
  // Kept outside the data folder so that the open cannot succeed by falling back to the data
  // folder.
  QTemporaryDir elsewhere;
  const QString given = elsewhere.filePath(QStringLiteral("Given.csv"));
  WriteTextLines(given, kBook);
  fx.app.com.PathName = remembered;
  QVERIFY(FormCreate(fx.lg, fx.app, {given}, QStringLiteral("IPAGothic"), 10));
  // The settings file is new here, so FormCreate read defaults: the command line still wins.
  QCOMPARE(fx.app.com.PathName, given);
  FormShow(fx.lg, fx.app);
  QCOMPARE(fx.lg.tempPathName, given);
  QCOMPARE(fx.app.com.BfileName[0], given);
  QVERIFY(QFileInfo::exists(elsewhere.filePath(QStringLiteral("Given.old"))));
}

// DateMsg::NewEra appears at FormCreate only when the era setting is 平成 and today is on or after 1
// May 2019.
void TestStartup::newEraNotice_data()
{
  QTest::addColumn<QString>("era");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<bool>("shown");
  QTest::newRow("平成 after the change") << QStringLiteral("平成") << QDate(2019, 5, 1) << true;
  QTest::newRow("平成 before") << QStringLiteral("平成") << QDate(2019, 4, 30) << false;
  QTest::newRow("令和") << QStringLiteral("令和") << QDate(2026, 1, 1) << false;
}

void TestStartup::newEraNotice()
{
  QFETCH(QString, era);
  QFETCH(QDate, today);
  QFETCH(bool, shown);
  Fixture fx;
  // The host supplies the date, so the check does not depend on the machine's clock.
  fx.host.setToday(today);
  fx.app.com.jpNengou = era;
  // The settings file exists, so what FormCreate reads is what the test set.
  QVERIFY(WriteComFile(fx.app));
  QVERIFY(FormCreate(fx.lg, fx.app, {}, QStringLiteral("IPAGothic"), 10));
  QCOMPARE(fx.host.texts().contains(DateMsg::NewEra), shown);
}

// FormActivate on a 1280 by 800 screen. Remembered bounds are reused with a negative top raised to
// 0. Unset bounds or a negative left give the default {0, 0, 1280, 760}.
void TestStartup::firstActivation_data()
{
  QTest::addColumn<QList<int>>("main"); // mainLeft, mainTop, mainWidth, mainHeight
  QTest::addColumn<QList<int>>("placed");
  QTest::newRow("remembered") << QList<int>{10, -5, 700, 500} << QList<int>{10, 0, 700, 500};
  QTest::newRow("never stored") << QList<int>{0, 0, 0, 0} << QList<int>{0, 0, 1280, 760};
  QTest::newRow("negative left") << QList<int>{-3, 5, 700, 500} << QList<int>{0, 0, 1280, 760};
}

void TestStartup::firstActivation()
{
  QFETCH(QList<int>, main);
  QFETCH(QList<int>, placed);
  Fixture fx;
  fx.app.com.mainLeft = main.at(0);
  fx.app.com.mainTop = main.at(1);
  fx.app.com.mainWidth = main.at(2);
  fx.app.com.mainHeight = main.at(3);
  // An empty year box makes the first activation show one dialog and fill the box.
  fx.lg.yearBox.clear();
  const WindowPlacement p = FormActivate(fx.lg, fx.app, 1280, 800, 96);
  QCOMPARE((QList<int>{p.left, p.top, p.width, p.height}), placed);
  QCOMPARE(fx.host.shown.size(), 1); // the year box was empty
  QCOMPARE(fx.lg.yearBox, QStringLiteral("29"));
  // First activation clears the startup flag and starts the backup timer.
  QCOMPARE(fx.app.start.gStart, false);
  QCOMPARE(fx.lg.timer.backupTimerOn, true);
  // Only the first activation checks.
  fx.lg.yearBox.clear();
  FormActivate(fx.lg, fx.app, 1280, 800, 96);
  QCOMPARE(fx.host.shown.size(), 1);
}

// A first run that ends after FormCreate leaves no settings file, so the next start is treated as
// a first run again. Only FormActivate writes the settings, and a third start then reads them as a
// normal start.
void TestStartup::firstRunCutShortIsRunAgain()
{
  QTemporaryDir dir;
  const QString data = dir.filePath(QStringLiteral("zozuZU"));
  const QString settings = data + QStringLiteral("/ZedaVad.ini");
  {
    // A first run that stops before its samples are in place (killed at the first-run dialog).
    ScriptedHost host;
    App app(host);
    app.dataFolder = data;
    Ledger lg;
    QVERIFY(FormCreate(lg, app, {}, QStringLiteral("IPAGothic"), 10));
    QVERIFY(app.newSetup);
    QVERIFY(!QFileInfo::exists(settings));
  }
  // The next start is the first run again: dialog, samples, and the settings only at its end.
  ScriptedHost host;
  App app(host);
  app.dataFolder = data;
  Ledger lg;
  QVERIFY(FormCreate(lg, app, {}, QStringLiteral("IPAGothic"), 10));
  QVERIFY(app.newSetup);
  int dialogs = 0;
  // The callback stands in for the first-run dialog. It must run exactly once, and the sample
  // ledger and kamoku3.kmd must be in place afterwards.
  FormShow(lg, app, [&] { ++dialogs; });
  QCOMPARE(dialogs, 1);
  QVERIFY(QFileInfo::exists(data + QStringLiteral("/ViraDad/令和１(年締用).csv")));
  QVERIFY(QFileInfo::exists(data + QStringLiteral("/DuzeDive/kamoku3.kmd")));
  // Samples are written during FormShow, but the settings are still held back at that point.
  QVERIFY(!QFileInfo::exists(settings));
  FormActivate(lg, app, 1280, 800, 96);
  QStringList lines;
  QVERIFY(ReadTextLines(settings, &lines).ok);
  // The settings file has 128 lines; the entry at index 7 holds the version number.
  QCOMPARE(lines.size(), 128);
  QCOMPARE(lines.at(7), QStringLiteral("246"));

  // A later start is a normal one and reads what the first run wrote.
  ScriptedHost host3;
  App third(host3);
  third.dataFolder = data;
  Ledger lg3;
  QVERIFY(FormCreate(lg3, third, {}, QStringLiteral("IPAGothic"), 10));
  QVERIFY(!third.newSetup);
  // These values came from the first run's defaults, so equality shows they were read from the
  // file and not rebuilt.
  QCOMPARE(third.com.PathName, app.com.PathName);
  QCOMPARE(third.com.PapLMergin, app.com.PapLMergin);
  QCOMPARE(third.com.xMove465, app.com.xMove465);
  QCOMPARE(third.com.PrintFormHeight, app.com.PrintFormHeight);
}

// Loading a version-130 data folder upgrades the record files once and reports nothing. Note
// records grow from 25 to 27 lines, and deposit titles grow from 12 to 14 with 価格 and 数量 inserted
// after 摘要. A later start reads the upgraded files as they are.
void TestStartup::olderDataFolderUpgradesTitlesOnce()
{
  Fixture fx;
  // Settings of version 130: the lines added later are not in the file.
  fx.app.com.gVersion = 246;
  QVERIFY(WriteComFile(fx.app));
  const QString settings = ComFilePath(fx.app);
  QStringList com;
  QVERIFY(ReadTextLines(settings, &com).ok);
  // Removes the 9 lines starting at index 110, taking the 128-line file down to 119, and sets
  // index 7 to 130 so that loadedVersion reads 130.
  com.remove(110, 9);
  com[7] = QStringLiteral("130");
  QVERIFY(WriteTextLines(settings, com).ok);
  // Ledger types without price and quantity headings (25 lines a record), deposit-book titles in 12 lines.
  QStringList notes;
  for (int i = 0; i < 50; ++i) {
    notes << QStringLiteral("1") << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0");
    // Each record has four flag lines and 21 titles. After the upgrade, the old title 16 of record
    // 3 becomes zanTxt and the new price heading is 価格.
    for (int t = 0; t < 21; ++t) notes << QStringLiteral("n%1-%2").arg(i).arg(t);
  }
  QVERIFY(WriteTextLines(NoteFilePath(fx.app), notes).ok);
  const QStringList titles{QStringLiteral("No"), QStringLiteral("年月日"), QStringLiteral("Kｺｰﾄﾞ"),
                           QStringLiteral("科目"), QStringLiteral("メモ"), QStringLiteral("Bｺｰﾄﾞ"),
                           QStringLiteral("Tｺｰﾄﾞ"), QStringLiteral("摘要"), QStringLiteral("預入"),
                           QStringLiteral("払戻"), QStringLiteral("残高"), QString()};
  QVERIFY(WriteTextLines(BankItemFilePath(fx.app), titles).ok);

  QVERIFY(FormCreate(fx.lg, fx.app, {}, QStringLiteral("IPAGothic"), 10));
  QCOMPARE(fx.host.texts(), QStringList());
  QCOMPARE(fx.app.loadedVersion, 130);
  const QStringList upgraded{QStringLiteral("No"), QStringLiteral("年月日"), QStringLiteral("Kｺｰﾄﾞ"),
                             QStringLiteral("科目"), QStringLiteral("メモ"), QStringLiteral("Bｺｰﾄﾞ"),
                             QStringLiteral("Tｺｰﾄﾞ"), QStringLiteral("摘要"), QStringLiteral("価格"),
                             QStringLiteral("数量"), QStringLiteral("預入"), QStringLiteral("払戻"),
                             QStringLiteral("残高"), QString()};
  QStringList written;
  QVERIFY(ReadTextLines(BankItemFilePath(fx.app), &written).ok);
  QCOMPARE(written, upgraded);
  QCOMPARE(fx.app.brec.bInkinTxt, QStringLiteral("預入"));
  QCOMPARE(fx.app.brec.bZanTxt, QStringLiteral("残高"));
  QStringList noteLines;
  QVERIFY(ReadTextLines(NoteFilePath(fx.app), &noteLines).ok);
  // 50 records at 27 lines each, which is 1350 lines.
  QCOMPARE(noteLines.size(), 50 * 27);
  QCOMPARE(fx.app.notes[3].zanTxt, QStringLiteral("n3-16"));
  QCOMPARE(fx.app.notes[3].teikaTxt, QStringLiteral("価格"));

  // The next start reads the upgraded files in the current layout.
  FormShow(fx.lg, fx.app);
  ScriptedHost host;
  App next(host);
  next.dataFolder = fx.app.dataFolder;
  Ledger lg;
  QVERIFY(FormCreate(lg, next, {}, QStringLiteral("IPAGothic"), 10));
  QCOMPARE(host.texts(), QStringList());
  QVERIFY(next.brec == fx.app.brec);
  QVERIFY(next.notes == fx.app.notes);
}

// CommandIni resets the settings, and the callback converts and saves the open ledger in the
// default era-date format. Keys the user set, such as pUserName, are kept, and the settings are
// rewritten at full length.
void TestStartup::resetSettingsConvertsAndSavesTheLedger()
{
  // A Western-dated book open under settings that are not the defaults.
  Fixture fx;
  const QString a = fx.book(QStringLiteral("a.csv"));
  fx.app.com.PathName = a;
  // A flag of '0' selects Western dates, so the book opens unconverted and unmodified.
  Com::setFlagAt(fx.app.com.ComList, Com::kUseWareki, u'0');
  fx.app.com.pUserName = QStringLiteral("さくら町内会");
  FileOpen1Execute(fx.lg, fx.app, FileOpen1Sender::Form1);
  QVERIFY(!fx.lg.SaveOn);
  // Clears messages from the open so that only effects of the reset are checked.
  fx.host.shown.clear();

  QVERIFY(CommandIni(fx.app, fx.lg.SaveOn, [&] { IniConvertAndSave(fx.lg, fx.app); }));
  // SaveOn is false again, which shows the converted ledger was written rather than left pending.
  QVERIFY(!fx.lg.SaveOn);
  QCOMPARE(fx.app.com.pUserName, QStringLiteral("さくら町内会"));
  // The default is era dates: the ledger on disk now holds them, its signs untouched.
  QStringList lines;
  QVERIFY(ReadTextLines(a, &lines).ok);
  QVERIFY2(lines.value(1).startsWith(QStringLiteral("1,08.04.01,")), qPrintable(lines.value(1)));
  QVERIFY2(lines.value(2).contains(QStringLiteral(",08.04.05,")), qPrintable(lines.value(2)));
  // The eight-digit date field stays 20260405 while the date column becomes 08.04.05.
  QVERIFY(lines.value(2).contains(QStringLiteral(",20260405,")));
  QStringList settings;
  QVERIFY(ReadTextLines(ComFilePath(fx.app), &settings).ok);
  QCOMPARE(settings.size(), 128);
}

// A save of two ledgers killed after the first was renamed into place is carried to its end when
// the program starts, and the program says so, naming both.
void TestStartup::interruptedCommitIsPutRightAtStart()
{
  // Must hold before a commit can be stopped part-way.
  QVERIFY(ForkSafe());
  Fixture fx;
  const QString cash = fx.book(QStringLiteral("cash.csv"));
  const QString deposit = fx.book(QStringLiteral("deposit.csv"));
  QByteArray book;
  // New contents drop the entry line (index 2), keeping the header, opening balance and totals
  // lines.
  QVERIFY(EncodeTextLines(kBook.mid(0, 2) + kBook.mid(3), &book).ok);
  FileCommit fc(fx.dir.path());
  fc.add(cash, book);
  fc.add(deposit, book);
  // Stops the commit at the third rename. Since the journal's rename counts as the first, cash has
  // been replaced and deposit has not.
  QVERIFY(CommitStoppingAt(fc, FileOps::Op::Rename, 3)); // the journal's own rename is the first
  QStringList lines;
  QVERIFY(ReadTextLines(deposit, &lines).ok);
  QCOMPARE(lines, kBook); // not yet renamed

  QVERIFY(FormCreate(fx.lg, fx.app, {}, QStringLiteral("IPAGothic"), 10));
  // The recovery message lists both paths joined by a carriage return, in the order they were
  // added.
  QCOMPARE(fx.host.texts().first(), FileCommitMsg::Finished.arg(cash + u'\r' + deposit));
  for (const QString& path : {cash, deposit}) {
    QVERIFY(ReadTextLines(path, &lines).ok);
    QCOMPARE(lines, kBook.mid(0, 2) + kBook.mid(3));
  }
  // No journal files remain in the data folder after recovery.
  QCOMPARE(QDir(fx.dir.path()).entryList({QStringLiteral(".penmoor-*")}, QDir::Files | QDir::Hidden), QStringList());
  // Only the two ledgers remain in ViraDad, so no temporary copies were left behind.
  QCOMPARE(QDir(fx.dir.filePath(QStringLiteral("ViraDad"))).entryList(QDir::Files | QDir::Hidden),
           (QStringList{QStringLiteral("cash.csv"), QStringLiteral("deposit.csv")}));
}

// The first-run dialog's choice, then the grid font the window takes at start.
void TestStartup::startGridFont_data()
{
  // The font in the settings before the first run's choice.
  QTest::addColumn<QString>("savedName"); // the settings' font before the first run's choice
  QTest::addColumn<int>("savedSize");
  QTest::addColumn<bool>("sizeChosen");
  QTest::addColumn<QString>("font");      // the grid font at start
  QTest::addColumn<int>("size");
  QTest::addColumn<QString>("keptName");  // the settings after it
  QTest::addColumn<int>("keptSize");
  QTest::addColumn<QString>("printFont");
  // Only IPAGothic counts as installed, because of the predicate given to StartGridFont.
  const QString ipa = QStringLiteral("IPAGothic");
  const QString missing = QStringLiteral("Missing Font");
  const QString program = QStringLiteral("Program Sans");
  // Where no size could be chosen, the dialog's font and size go into the settings.
  QTest::newRow("no size chosen") << QString() << 0 << false << ipa << 11 << ipa << 11 << QString();
  // A size chosen is the program's from now on, in the font the grid shows.
  QTest::newRow("size chosen") << ipa << 9 << true << ipa << 14 << ipa << 14 << ipa;
  // The saved font is missing, so the grid falls back to Program Sans. The chosen size of 14 is
  // kept with that family, and the family is also used for printing.
  QTest::newRow("size chosen, saved font not installed")
      << missing << 9 << true << program << 14 << program << 14 << program;
}

void TestStartup::startGridFont()
{
  QFETCH(QString, savedName);
  QFETCH(int, savedSize);
  QFETCH(bool, sizeChosen);
  QFETCH(QString, font);
  QFETCH(int, size);
  QFETCH(QString, keptName);
  QFETCH(int, keptSize);
  QFETCH(QString, printFont);
  Fixture fx;
  fx.app.com.FoName = savedName;
  fx.app.com.FoSize = savedSize;
  // Cleared so the test can check when the first-run choice fills the print font.
  fx.app.com.prtFoName.clear();
  // Zero leaves nothing set by an install to override the choice.
  fx.app.instFontSize = 0;
  Com::setFlagAt(fx.app.com.ComList, Com::kClosingMode, u'0');
  FirstRunChoice choice;
  choice.yearlyClosing = false;
  choice.fontName = QStringLiteral("IPAGothic");
  choice.fontSize = sizeChosen ? 14 : 11;
  choice.sizeChosen = sizeChosen;
  TakeFirstRunChoice(fx.app, choice);
  // With yearlyClosing false in the choice, the closing mode is stored as '1'.
  QCOMPARE(fx.app.com.closingMode(), QChar(u'1'));
  // {Program Sans, 10} is the window's own font and is used when the saved family is not
  // installed.
  const FontChoice f = StartGridFont(fx.app, {QStringLiteral("Program Sans"), 10},
                                     [](const QString& family) { return family == QStringLiteral("IPAGothic"); });
  QCOMPARE(f.family, font);
  QCOMPARE(f.pointSize, size);
  QCOMPARE(fx.app.com.FoName, keptName);
  QCOMPARE(fx.app.com.FoSize, keptSize);
  QCOMPARE(fx.app.com.prtFoName, printFont);
}

// Runs without a GUI; every dialog and answer comes from ScriptedHost.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
