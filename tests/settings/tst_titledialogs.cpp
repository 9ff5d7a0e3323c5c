/*
 * QtTest suite for the ledger-type title dialog and the column-title dialog, run against a fresh
 * temporary data folder with a ScriptedHost. The tests open a dialog from the in-memory note table
 * or bank item record, edit its fields, store them or switch sides, and end with Ok or Cancel.
 * Each test then checks the result, the messages and beeps the host recorded, and the files as
 * they are reread from the folder. Several tests compare raw file bytes to prove that a refused or
 * cancelled dialog wrote nothing.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "settings/com.h"
#include "settings/ledgertypes.h"
#include "settings/ledgertypes_messages.h"
#include "settings/titledialogs.h"
#include "filebytes.h"
#include "scripted_host.h"

class TestTitleDialogs : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void fieldStates_data();
  void fieldStates();
  void fieldsShowListFolder();
  void ok_data();
  void ok();
  void emptiedNameKeepsOtherFields();
  void listFiles_data();
  void listFiles();
  void cancelDropsEdits();
  void koumoku();
  void koumokuCancelKeepsDepositSide();
  void koumokuWriteFails();

private:
  // Replaced in init, so each test gets its own empty folder and the previous one is removed with
  // its QTemporaryDir.
  std::unique_ptr<QTemporaryDir> dir_;
  // Reset in init so the queued answers, recorded messages and beep count start empty for every
  // test.
  ScriptedHost host_;
  NoteTable notes_;
  QString folder() const { return dir_->path(); }
  // The types as the file holds them now.
  NoteTable fileNotes()
  {
    // RereadNoteTable reads into `t` from folder(), so the defaults only fill `t` before the read.
    NoteTable t = DefaultNoteTable(QStringLiteral("/none"));
    RereadNoteTable(t, folder(), host_);
    return t;
  }
};

void TestTitleDialogs::init()
{
  dir_ = std::make_unique<QTemporaryDir>();
  host_ = ScriptedHost();
  notes_ = DefaultNoteTable(folder());
  // Only the first type is marked in use, which is why ok() expects useNameFlg to be 1 at
  // `current` alone.
  for (NoteRec& n : notes_) n.useNameFlg = 0;
  notes_[0].useNameFlg = 1;
  QVERIFY(WriteNoteTable(notes_, folder(), host_));
  // Both list files exist so that the "both exist" row of listFiles is accepted; their content is
  // kept minimal.
  WriteFileBytes(folder() + QStringLiteral("/DuzeDive/Kamoku3.kmd"), "1,1,a,1,\r\n");
  WriteFileBytes(folder() + QStringLiteral("/DuzeDive/Tekiyou.tkd"), "1,1,a,,\r\n");
}

void TestTitleDialogs::fieldStates_data()
{
  QTest::addColumn<QString>("paper");
  QTest::addColumn<QString>("memo"); // useMemo, useSect, useCalc
  QTest::addColumn<QString>("expected"); // hcode enabled/label, bcode enabled/label, price enabled
  QTest::newRow("A4, nothing in use") << "A4" << "000" << "0補助ｺｰﾄﾞ|0部門ｺｰﾄﾞ|0";
  QTest::newRow("A4, memo and department in use") << "A4" << "111" << "1補助欄|1部門欄|1";
  // A4YC and JDL577 enable both code fields even though the memo and department flags are off.
  QTest::newRow("A4YC keeps both") << "A4YC" << "000" << "1補助ｺｰﾄﾞ|1部門ｺｰﾄﾞ|0";
  QTest::newRow("JDL577 keeps both") << "JDL577" << "001" << "1補助ｺｰﾄﾞ|1部門ｺｰﾄﾞ|1";
  QTest::newRow("JDL461, memo only") << "JDL461" << "100" << "1補助欄|0部門ｺｰﾄﾞ|0";
}

void TestTitleDialogs::fieldStates()
{
  QFETCH(QString, paper);
  QFETCH(QString, memo);
  QFETCH(QString, expected);
  Com com;
  com.PaperName = paper;
  Com::setFlagAt(com.ComList, Com::kUseMemo, memo.at(0));
  // The department flag lives in ShowList, while the memo and calc flags live in ComList.
  Com::setFlagAt(com.ShowList, Com::kUseSect, memo.at(1));
  Com::setFlagAt(com.ComList, Com::kUseCalc, memo.at(2));
  const TitleFieldStates s = TitleFieldStatesFor(com);
  const QString got = QStringLiteral("%1%2|%3%4|%5")
                          .arg(int(s.hcodeEnabled)).arg(s.hcodeLabel).arg(int(s.bcodeEnabled)).arg(s.bcodeLabel)
                          .arg(int(s.priceQtyEnabled));
  QCOMPARE(got, expected);
}

void TestTitleDialogs::fieldsShowListFolder()
{
  notes_[3].useKamoku.clear();
  const TitleDialog d = OpenTitleDialog(notes_, 0, QStringLiteral("/lists"));
  QCOMPARE(d.cursor, 0);
  QCOMPARE(TitleDialogFields(d, 3).useKamoku, QStringLiteral("/lists/"));
  QCOMPARE(TitleDialogFields(d, 3).useTekiyou, notes_[3].useTekiyou);
  QCOMPARE(TitleDialogFields(d, 1).name, QStringLiteral("子ども会会計帳"));
  QCOMPARE(TitleDialogFields(d, 1).titles[10], QStringLiteral("収 入"));
}

void TestTitleDialogs::ok_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("closed");
  QTest::addColumn<int>("current");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<int>("beeps");
  // Row 0 is already in use, so no question is asked and the in-use mark stays on 0.
  QTest::newRow("same type: no question") << 0 << int(mrYes) << true << 0 << QStringList{} << 0;
  QTest::newRow("another type, Yes") << 2 << int(mrYes) << true << 2 << QStringList{LedgerTypesMsg::AskChangeLedgerType} << 0;
  QTest::newRow("another type, No: the old one stays") << 2 << int(mrNo) << true << 0 << QStringList{LedgerTypesMsg::AskChangeLedgerType} << 0;
  // Row 7 holds an empty type. After Yes it is refused with a second message and one beep, the
  // dialog stays open and 0 stays in use.
  QTest::newRow("empty type, Yes: refused")
      << 7 << int(mrYes) << false << 0 << QStringList{LedgerTypesMsg::AskChangeLedgerType, LedgerTypesMsg::EmptyLedgerTypeName} << 1;
}

void TestTitleDialogs::ok()
{
  QFETCH(int, row);
  QFETCH(int, answer);
  QFETCH(bool, closed);
  QFETCH(int, current);
  QFETCH(QStringList, messages);
  QFETCH(int, beeps);
  TitleDialog d = OpenTitleDialog(notes_, 0, folder());
  // An edit of the first type, then the cursor moves on.
  LedgerTypeFields f = TitleDialogFields(d, 0);
  f.titles[0] = QStringLiteral("番号");
  StoreTitleDialogRow(d, f);
  d.cursor = row;
  host_.answers.enqueue(answer);
  const TitleDialogResult r = TitleDialogOk(d, TitleDialogFields(d, row), notes_, folder(), host_);
  QCOMPARE(r.closed, closed);
  QCOMPARE(r.current, current);
  // changed is expected only when the in-use type moved off row 0.
  QCOMPARE(r.changed, current != 0);
  QCOMPARE(host_.texts(), messages);
  QCOMPARE(host_.beeps, beeps);
  // The edit is in the file whatever the answer.
  const NoteTable file = fileNotes();
  QCOMPARE(file[0].NoTxt, QStringLiteral("番号"));
  for (int i = 0; i < kNoteCount; ++i) QCOMPARE(file[static_cast<size_t>(i)].useNameFlg, i == current ? 1 : 0);
  // Once the dialog closes, notes_ must match the reread file field for field.
  if (closed) QCOMPARE(notes_, file);
}

void TestTitleDialogs::emptiedNameKeepsOtherFields()
{
  TitleDialog d = OpenTitleDialog(notes_, 0, folder());
  d.cursor = 1;
  LedgerTypeFields f = TitleDialogFields(d, 1);
  f.name.clear();
  f.titles[10] = QStringLiteral("変えた");
  StoreTitleDialogRow(d, f);
  d.cursor = 0;
  QVERIFY(TitleDialogOk(d, TitleDialogFields(d, 0), notes_, folder(), host_).closed);
  const NoteTable file = fileNotes();
  QCOMPARE(file[1].TitleName, QString());
  QCOMPARE(file[1].inkinTxt, QStringLiteral("収 入"));
}

void TestTitleDialogs::listFiles_data()
{
  QTest::addColumn<QString>("kamoku");
  QTest::addColumn<QString>("tekiyou");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("storedKamoku");
  const QString k = QStringLiteral("%1/DuzeDive/Kamoku3.kmd");
  const QString t = QStringLiteral("%1/DuzeDive/Tekiyou.tkd");
  QTest::newRow("both exist") << k << t << QString() << k;
  // A missing list file is refused with its own message and a beep, and the note file keeps its
  // old bytes.
  QTest::newRow("subject list deleted") << QStringLiteral("%1/DuzeDive/gone.kmd") << t << LedgerTypesMsg::NoKamokuListFile << QString();
  QTest::newRow("description list deleted") << k << QStringLiteral("%1/gone.tkd") << LedgerTypesMsg::NoTekiyouListFile << QString();
  // The samples install their lists in lower case; the ledger types name them in mixed case.
  QTest::newRow("the list in another letter case") << QStringLiteral("%1/DuzeDive/KAMOKU3.KMD") << t << QString()
                                                   << QStringLiteral("%1/DuzeDive/KAMOKU3.KMD");
  // A path naming only a folder is accepted but stored as an empty string.
  QTest::newRow("a folder only: stored empty") << QStringLiteral("%1/DuzeDive/") << t << QString() << QString();
}

void TestTitleDialogs::listFiles()
{
  QFETCH(QString, kamoku);
  QFETCH(QString, tekiyou);
  QFETCH(QString, message);
  QFETCH(QString, storedKamoku);
  TitleDialog d = OpenTitleDialog(notes_, 0, folder());
  // The edited fields go straight to TitleDialogOk without StoreTitleDialogRow.
  LedgerTypeFields f = TitleDialogFields(d, 0);
  f.useKamoku = kamoku.arg(folder());
  f.useTekiyou = tekiyou.arg(folder());
  // Taken before Ok so that a refused dialog can be shown to have left the note file untouched.
  const QByteArray before = ReadFileBytes(NoteFilePath(folder()));
  const TitleDialogResult r = TitleDialogOk(d, f, notes_, folder(), host_);
  QCOMPARE(r.closed, message.isEmpty());
  QCOMPARE(host_.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
  QCOMPARE(host_.beeps, message.isEmpty() ? 0 : 1);
  if (!message.isEmpty()) {
    QCOMPARE(ReadFileBytes(NoteFilePath(folder())), before);
    return;
  }
  QCOMPARE(fileNotes()[0].useKamoku, storedKamoku.arg(folder()));
}

void TestTitleDialogs::cancelDropsEdits()
{
  notes_[0].TitleName = QStringLiteral("編集中");
  // Cancel rereads the table from the file, so the unsaved in-memory name gives way to the stored
  // 現金出納帳.
  TitleDialogCancel(notes_, folder(), host_);
  QCOMPARE(notes_[0].TitleName, QStringLiteral("現金出納帳"));
}

void TestTitleDialogs::koumoku()
{
  BankItemRec brec;
  brec.bNoTxt = QStringLiteral("memory only");
  BankItemRec onFile;
  onFile.bInkinTxt = QStringLiteral("入金");
  QVERIFY(WriteBankItemRec(onFile, folder(), host_));
  const QStringList cash{QStringLiteral("  No"), QStringLiteral(" 年月日"), QStringLiteral("Kｺｰﾄﾞ")};
  // Opening reloads brec from the file, replacing "memory only"; the cash titles are shown
  // trimmed, so " 年月日" becomes "年月日".
  KoumokuDialog d = OpenKoumokuDialog(cash, brec, false, folder(), host_);
  QCOMPARE(brec, onFile);
  QCOMPARE(KoumokuFields(d)[1], QStringLiteral("年月日"));
  QCOMPARE(KoumokuLabels(false)[10], QStringLiteral("収入金額"));
  QCOMPARE(KoumokuLabels(true)[10], QStringLiteral("預入れ金額"));
  QCOMPARE(KoumokuLabels(true)[11], QStringLiteral("払戻し金額"));
  ColumnTitles shown = KoumokuFields(d);
  shown[0] = QStringLiteral("番");
  // Switching to the deposit side keeps the cash edit 番 and shows the deposit titles, where field
  // 10 is the stored 入金.
  KoumokuSwitch(d, shown, true);
  QCOMPARE(KoumokuFields(d)[10], QStringLiteral("入金"));
  ColumnTitles dep = KoumokuFields(d);
  dep[11] = QStringLiteral("出金");
  KoumokuSwitch(d, dep, false);
  QCOMPARE(KoumokuFields(d)[0], QStringLiteral("番"));
  // Ok writes both sides into brec and the file, and d.cash then holds the edited cash titles.
  QVERIFY(KoumokuOk(d, KoumokuFields(d), brec, folder(), host_));
  QCOMPARE(brec.bOutkinTxt, QStringLiteral("出金"));
  BankItemRec reread;
  QVERIFY(RereadBankItemRec(reread, folder(), host_));
  QCOMPARE(reread, brec);
  QCOMPARE(d.cash[0], QStringLiteral("番"));
}

void TestTitleDialogs::koumokuCancelKeepsDepositSide()
{
  BankItemRec brec;
  QVERIFY(WriteBankItemRec(brec, folder(), host_));
  const QByteArray before = ReadFileBytes(BankItemFilePath(folder()));
  KoumokuDialog d = OpenKoumokuDialog({}, brec, true, folder(), host_);
  ColumnTitles dep = KoumokuFields(d);
  dep[7] = QStringLiteral("内容");
  // The deposit edit is kept by switching away, so Cancel still copies it into brec but leaves the
  // file's bytes unchanged.
  KoumokuSwitch(d, dep, false);
  KoumokuCancel(d, brec);
  QCOMPARE(brec.bTekiyouTxt, QStringLiteral("内容"));
  QCOMPARE(ReadFileBytes(BankItemFilePath(folder())), before);
  // Edits on the side still shown are dropped.
  BankItemRec brec2;
  KoumokuDialog d2 = OpenKoumokuDialog({}, brec2, true, folder(), host_);
  KoumokuCancel(d2, brec2);
  QCOMPARE(brec2.bTekiyouTxt, BankItemRec().bTekiyouTxt);
}

void TestTitleDialogs::koumokuWriteFails()
{
  BankItemRec brec;
  QVERIFY(WriteBankItemRec(brec, folder(), host_));
  const QByteArray before = ReadFileBytes(BankItemFilePath(folder()));
  KoumokuDialog d = OpenKoumokuDialog({}, brec, true, folder(), host_);
  ColumnTitles dep = KoumokuFields(d);
  dep[7] = QStringLiteral("한");
  // Ok returns false, shows exactly one message starting with BankItemWriteError and leaves the
  // file's bytes as they were.
  QVERIFY(!KoumokuOk(d, dep, brec, folder(), host_));
  QCOMPARE(host_.shown.size(), 1);
  QVERIFY(host_.shown.first().text.startsWith(LedgerTypesMsg::BankItemWriteError));
  QCOMPARE(ReadFileBytes(BankItemFilePath(folder())), before);
}

// Runs the suite under a core application, without a GUI; the moc include is needed because the
// class with Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestTitleDialogs)
#include "tst_titledialogs.moc"
