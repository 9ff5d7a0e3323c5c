/*
 * Tests the list editor's logic without widgets. Each test writes a subject or description list
 * encoded by Cp932 into a temporary DuzeDive folder and opens it with OpenListEditor through a
 * scripted host. It then drives the Editor functions and checks the rows, the messages, the bytes
 * on disk and the settings the editor changes. The scripted host records each message shown and
 * replays queued answers, picks and file names in order, so every test queues them before the call
 * that asks. init gives each test a new folder, host, settings, note table and empty pick tables,
 * so nothing queued carries over between tests.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "common/messages.h"
#include "lists/listeditor.h"
#include "lists/lists_messages.h"
#include "lists/picklist.h"
#include "settings/com.h"
#include "settings/ledgertypes.h"
#include "filebytes.h"
#include "scripted_host.h"

namespace {

// Encodes text as the list files are stored, so expected bytes can be compared with ReadFileBytes.
QByteArray Cp932(const QString& s)
{
  QByteArray b;
  ToCp932(s, &b);
  return b;
}

// Columns 1..3 of each row joined by "|".
QStringList Cells(const ListEditor& ed)
{
  QStringList out;
  for (const ListEntry& e : ed.rows) out << QStringList{e[lfCode], e[lfName], e[lfShow]}.join(u'|');
  return out;
}

} // namespace

class TestListEditor : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void twins_data();
  void twins();
  void openAtRow_data();
  void openAtRow();
  void missingFile();
  void partReadKeepsFile_data();
  void partReadKeepsFile();
  void saveFixesFlagsAndReloadsPickList();
  void newListAsksNameOnce();
  void openChecksKindAndAsksToSave();
  void useList_data();
  void useList();
  void close_data();
  void close();
  void trailingRows_data();
  void trailingRows();
  void wrongSubjectStopsClose();
  void cutWholeRows();
  void pasteWholeRows();
  void pasteWholeRowsNeedsColumn1();
  void undoAlternates();
  void insertRow();
  void enterMoves_data();
  void enterMoves();
  void unholdableRefused();
  void manyEntries();
  void doubleClick_data();
  void doubleClick();

private:
  // Held in a unique_ptr so init can replace the folder before each test. Resetting the pointer
  // destroys the old QTemporaryDir, which removes its folder.
  std::unique_ptr<QTemporaryDir> dir_;
  ScriptedHost host_;
  Com com_;
  NoteTable notes_;
  // The place points at these tables: the kind's own table, plus the subject table that
  // description rows are checked against.
  LoadedList pickKamoku_, pickTekiyou_;
  QString duze() const { return dir_->path() + QStringLiteral("/DuzeDive"); }
  QString path(const QString& name) const { return duze() + u'/' + name; }
  ListEditorPlace place(ListKind kind)
  {
    // The data folder is the temporary folder. The subject table is passed as the last pointer for
    // both kinds.
    return {com_, notes_, 0, dir_->path(), host_, kind == ListKind::Kamoku ? &pickKamoku_ : &pickTekiyou_, &pickKamoku_};
  }
  // An editor opened on a list file of `text`.
  ListEditor opened(ListKind kind, const QString& text)
  {
    const QString p = path(kind == ListKind::Kamoku ? QStringLiteral("Kamoku3.kmd") : QStringLiteral("Tekiyou.tkd"));
    // Writes the text under the kind's standard file name, replacing any earlier file of that
    // name.
    WriteFileBytes(p, Cp932(text));
    ListEditor ed(kind);
    ListEditorPlace pl = place(kind);
    // Opened with an empty row memory, so no remembered position applies.
    OpenListEditor(ed, pl, {});
    return ed;
  }
};

void TestListEditor::init()
{
  dir_ = std::make_unique<QTemporaryDir>();
  QDir().mkpath(duze());
  host_ = ScriptedHost();
  com_ = Com();
  notes_ = DefaultNoteTable(dir_->path());
  pickKamoku_ = LoadedList();
  pickTekiyou_ = LoadedList();
}

void TestListEditor::twins_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("typedCode");
  QTest::addColumn<QString>("storedCode");
  QTest::addColumn<QString>("rowLimit");
  QTest::addColumn<QString>("savedFlags");
  // For subjects, the save turns an empty or unknown display flag into 1 and keeps 0; descriptions
  // are written back unchanged. Subject codes are cut to four characters, description codes are
  // not.
  QTest::newRow("subjects") << int(ListKind::Kamoku) << "科目リストの作成（Kamoku3.kmd）" << "12345" << "1234"
                            << "999行に達しました。これ以上行を増やせません。" << "1,1,a,1,\r\n2,2,b,0,\r\n3,3,c,1,\r\n";
  QTest::newRow("descriptions") << int(ListKind::Tekiyou) << "摘要リストの作成（Tekiyou.tkd）" << "12345" << "12345"
                                << "これ以上行を増やせません。" << "1,1,a,,\r\n2,2,b,0,\r\n3,3,c,x,\r\n";
}

void TestListEditor::twins()
{
  QFETCH(int, kind);
  QFETCH(QString, caption);
  QFETCH(QString, typedCode);
  QFETCH(QString, storedCode);
  QFETCH(QString, rowLimit);
  QFETCH(QString, savedFlags);
  const ListKind k = static_cast<ListKind>(kind);
  ListEditor ed = opened(k, QStringLiteral("1,1,a,,\r\n2,2,b,0,\r\n3,3,c,x,\r\n"));
  QCOMPARE(ed.caption, caption);
  // Saved as they are but for the display flag of subjects.
  ListEditorPlace pl = place(k);
  ed.modified = true;
  QVERIFY(EditorSave(ed, pl));
  // Compares the saved file with the expected flags; see the data rows.
  QCOMPARE(ReadFileBytes(ed.useFileName), Cp932(savedFlags));
  QVERIFY(EditorSetCell(ed, lfCode, 1, typedCode, host_));
  QCOMPARE(ed.rows[0][lfCode], storedCode);
  while (ed.rows.size() < kListEditorMaxRows) ed.rows.append(ListEntry{});
  QVERIFY(!EditorAddRow(ed, host_));
  ed.row = 5;
  QVERIFY(!EditorInsertRow(ed, host_, false));
  // Adding at the end and inserting at row 5 are both refused, each with the kind's limit message,
  // and the row count stays at the limit.
  QCOMPARE(host_.texts(), (QStringList{rowLimit, rowLimit}));
  QCOMPARE(ed.rows.size(), kListEditorMaxRows);
}

void TestListEditor::openAtRow_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("row");
  QTest::newRow("subjects: the row of the last use") << int(ListKind::Kamoku) << 3;
  QTest::newRow("descriptions: row 1") << int(ListKind::Tekiyou) << 1;
}

void TestListEditor::openAtRow()
{
  QFETCH(int, kind);
  QFETCH(int, row);
  const ListKind k = static_cast<ListKind>(kind);
  ListEditor first = opened(k, QStringLiteral("1,1,a,1,\r\n2,2,b,1,\r\n3,3,c,1,\r\n4,4,d,1,\r\n"));
  first.row = 3;
  first.top = 2;
  EditorRowMemory memory;
  ListEditorPlace pl = place(k);
  // Closing stores row and top in the memory. Reopening with it brings back row 3 for subjects,
  // while descriptions open at row 1 whatever was kept.
  QVERIFY(EditorClose(first, pl, memory));
  ListEditor again(k);
  OpenListEditor(again, pl, memory);
  QCOMPARE(again.row, row);
}

void TestListEditor::missingFile()
{
  ListEditor ed(ListKind::Tekiyou);
  ListEditorPlace pl = place(ListKind::Tekiyou);
  OpenListEditor(ed, pl, {});
  // A missing description list shows one message and leaves the editor empty, with no file name,
  // and the file is not created.
  QCOMPARE(host_.texts(), QStringList{ListsMsg::TekiyouEditorMissing});
  QVERIFY(ed.rows.isEmpty());
  QVERIFY(ed.useFileName.isEmpty());
  QVERIFY(!QFileInfo::exists(path(QStringLiteral("Tekiyou.tkd"))));
}

void TestListEditor::partReadKeepsFile_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("rowsShown");
  QByteArray kmd = Cp932(QStringLiteral("1,1,会費,1,\r\n2,2,交通費,1,\r\n"));
  kmd += QByteArray("3,3,\x81\x7F\x82,1,\r\n") + Cp932(QStringLiteral("4,4,雑費,1,\r\n"));
  QTest::newRow("subjects: a byte pair no code page holds on line 3")
      << int(ListKind::Kamoku) << "Kamoku3.kmd" << kmd << 2;
  // The UTF-8 file yields no rows at all, yet it still counts as read in part.
  QTest::newRow("descriptions: UTF-8") << int(ListKind::Tekiyou) << "Tekiyou.tkd"
                                       << QStringLiteral("1,1,会費,,\r\n2,2,交通費,,\r\n").toUtf8() << 0;
}

void TestListEditor::partReadKeepsFile()
{
  QFETCH(int, kind);
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(int, rowsShown);
  const ListKind k = static_cast<ListKind>(kind);
  const QString file = path(name);
  WriteFileBytes(file, bytes);
  ListEditor ed(k);
  ListEditorPlace pl = place(k);
  OpenListEditor(ed, pl, {});
  QCOMPARE(ed.rows.size(), rowsShown);
  QCOMPARE(host_.shown.size(), 1);
  QVERIFY(host_.texts().first().endsWith(ListsMsg::ListPartShown));
  // A row is added so that the copy saved at the end has one row more than was shown.
  QVERIFY(EditorAddRow(ed, host_));
  // 上書き保存 asks for a name; the file read in part is refused under any letter case.
  host_.shown.clear();
  host_.fileNames.enqueue(file);
  host_.fileNames.enqueue(duze() + u'/' + name.toUpper());
  QVERIFY(!EditorSave(ed, pl));
  // With true the save always asks for a name. Each of the two calls uses up one queued name.
  QVERIFY(!EditorSave(ed, pl, true));
  QVERIFY(host_.fileNames.isEmpty());
  const QString refused = ListsMsg::PartFileNotOverwritten.arg(name);
  QCOMPARE(host_.texts(), (QStringList{refused, refused}));
  // Cancelled, and closed answering Yes then cancelling the name: nothing written.
  host_.fileNames.enqueue(QString());
  QVERIFY(!EditorSave(ed, pl));
  EditorRowMemory memory;
  host_.answers.enqueue(mrYes);
  host_.fileNames.enqueue(QString());
  // Yes to the save question and then an empty name: the close fails and the editor stays open.
  QVERIFY(!EditorClose(ed, pl, memory));
  // Nor made the standard list, nor the list in use.
  QVERIFY(!EditorUseList(ed, pl));
  // No call above set either list name in the settings.
  QVERIFY(com_.KamokuName.isEmpty() && com_.TekiyouName.isEmpty());
  QCOMPARE(ReadFileBytes(file), bytes);
  // A new name takes what was shown; the original stays as it was.
  host_.fileNames.enqueue(path(QStringLiteral("copy")));
  QVERIFY(EditorSave(ed, pl));
  QCOMPARE(ed.rows.size(), rowsShown + 1);
  QVERIFY(QFileInfo::exists(ed.useFileName));
  QCOMPARE(ReadFileBytes(file), bytes);
  // Only the original and the copy exist in the folder.
  QCOMPARE(QDir(duze()).entryList(QDir::Files).size(), 2);
}

void TestListEditor::saveFixesFlagsAndReloadsPickList()
{
  ListEditor ed = opened(ListKind::Kamoku, QStringLiteral("1,1,a,0,\r\n"));
  QVERIFY(LoadPickList(pickKamoku_, ListKind::Kamoku, ed.useFileName, false, host_));
  // The pick table leaves out rows whose display flag is 0, so it starts empty.
  QCOMPARE(pickKamoku_.rows.size(), 0);
  // The empty display flag is stored as 1 on save. The save also reloads the subject pick table,
  // which then holds the row.
  QVERIFY(EditorSetCell(ed, lfShow, 1, QString(), host_));
  ListEditorPlace pl = place(ListKind::Kamoku);
  QVERIFY(EditorSave(ed, pl));
  QVERIFY(!ed.modified);
  QCOMPARE(ReadFileBytes(ed.useFileName), QByteArray("1,1,a,1,\r\n"));
  QCOMPARE(pickKamoku_.rows.size(), 1);
  // screenSaveOn stays false after saving under the same name, unlike the named first save in
  // newListAsksNameOnce.
  QVERIFY(!ed.screenSaveOn);
}

void TestListEditor::newListAsksNameOnce()
{
  ListEditor ed = opened(ListKind::Tekiyou, QStringLiteral("1,1,a,,\r\n"));
  ListEditorPlace pl = place(ListKind::Tekiyou);
  // EditorNew starts a 14-row blank list named NewFile.tkd, numbered 1 to 14, with no file
  // written.
  QVERIFY(EditorNew(ed, pl));
  QCOMPARE(ed.caption, QStringLiteral("摘要リストの作成（NewFile.tkd)"));
  QCOMPARE(ed.rows.size(), 14);
  QCOMPARE(ed.rows.at(13)[lfNo], QStringLiteral("14"));
  QVERIFY(ed.isNew);
  QVERIFY(EditorSetCell(ed, lfName, 1, QStringLiteral("会費"), host_));
  // The first save asks for a name, with the default extension; the next one does not.
  host_.fileNames.enqueue(path(QStringLiteral("new")));
  QVERIFY(EditorSave(ed, pl));
  // .tkd is appended to a name given without an extension.
  QCOMPARE(ed.useFileName, path(QStringLiteral("new.tkd")));
  QCOMPARE(com_.TekiyouName, ed.useFileName);
  // The first save also makes the new list the description list in use and its folder the code
  // folder.
  QCOMPARE(com_.CodeDir, duze());
  QVERIFY(ed.screenSaveOn);
  QCOMPARE(ed.caption, QStringLiteral("摘要リストの作成（new.tkd）"));
  // Rows left blank are written too, with only their numbers.
  QVERIFY(ReadFileBytes(ed.useFileName).startsWith(Cp932(QStringLiteral("1,,会費,,\r\n2,,,,\r\n"))));
  QVERIFY(EditorSetCell(ed, lfName, 2, QStringLiteral("寄付"), host_));
  QVERIFY(EditorSave(ed, pl));
  QVERIFY(host_.fileNames.isEmpty());
  QVERIFY(ReadFileBytes(ed.useFileName).startsWith(Cp932(QStringLiteral("1,,会費,,\r\n2,,寄付,,\r\n"))));
  QVERIFY(host_.badFilters.isEmpty());
  // A ledger type without a title still gets a dialog it understands.
  notes_[0].TitleName.clear();
  host_.fileNames.enqueue(path(QStringLiteral("other.tkd")));
  QVERIFY(EditorSave(ed, pl, true));
  QVERIFY(host_.badFilters.isEmpty());
  QCOMPARE(ed.useFileName, path(QStringLiteral("other.tkd")));
  // The original list was never touched.
  QCOMPARE(ReadFileBytes(path(QStringLiteral("Tekiyou.tkd"))), QByteArray("1,1,a,,\r\n"));
}

void TestListEditor::openChecksKindAndAsksToSave()
{
  ListEditor ed = opened(ListKind::Kamoku, QStringLiteral("1,1,a,1,\r\n"));
  ListEditorPlace pl = place(ListKind::Kamoku);
  // The other subject list is plain ASCII, so its bytes need no encoding.
  WriteFileBytes(path(QStringLiteral("other.kmd")), "1,9,z,1,\r\n");
  // Not a subject list: refused after the save question, which is answered No.
  QVERIFY(EditorSetCell(ed, lfName, 1, QStringLiteral("b"), host_));
  // The save question comes before the kind is checked. After No, the .tkd name is refused and the
  // edit stays in the editor.
  host_.fileNames.enqueue(path(QStringLiteral("x.tkd")));
  host_.answers.enqueue(mrNo);
  QVERIFY(!EditorOpen(ed, pl));
  QCOMPARE(host_.texts(), (QStringList{ListsMsg::ListAskSave, QStringLiteral("現金出納帳以外が指定されました。")}));
  QCOMPARE(Cells(ed), QStringList{QStringLiteral("1|b|1")});
  // Yes saves first, then the chosen list is shown and becomes the list in use.
  host_.shown.clear();
  host_.fileNames.enqueue(path(QStringLiteral("other.kmd")));
  host_.answers.enqueue(mrYes);
  // Yes writes the edited row to Kamoku3.kmd, then other.kmd is loaded and set as KamokuName.
  QVERIFY(EditorOpen(ed, pl));
  QCOMPARE(ReadFileBytes(path(QStringLiteral("Kamoku3.kmd"))), QByteArray("1,1,b,1,\r\n"));
  QCOMPARE(Cells(ed), QStringList{QStringLiteral("9|z|1")});
  QCOMPARE(com_.KamokuName, path(QStringLiteral("other.kmd")));
  QCOMPARE(ed.caption, QStringLiteral("科目リストの作成（other.kmd）"));
}

void TestListEditor::useList_data()
{
  QTest::addColumn<bool>("saved");
  QTest::addColumn<bool>("removable");
  QTest::addColumn<int>("answer");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<bool>("made");
  // Each data row gives whether the list was ever saved, whether the host lists the data folder as
  // a removable drive, the answer to the question, the messages expected and whether the list
  // became the standard one.
  QTest::newRow("never saved") << false << false << int(mrOk) << QStringList{ListsMsg::ListNotSaved} << false;
  QTest::newRow("removable drive") << true << true << int(mrOk) << QStringList{ListsMsg::NoRemovableList} << false;
  QTest::newRow("cancelled") << true << false << int(mrCancel) << QStringList{ListsMsg::TekiyouUseAsk} << false;
  QTest::newRow("made the standard list") << true << false << int(mrOk) << QStringList{ListsMsg::TekiyouUseAsk} << true;
}

void TestListEditor::useList()
{
  QFETCH(bool, saved);
  QFETCH(bool, removable);
  QFETCH(int, answer);
  QFETCH(QStringList, messages);
  QFETCH(bool, made);
  ListEditor ed = opened(ListKind::Tekiyou, QStringLiteral("1,1,a,,\r\n"));
  ListEditorPlace pl = place(ListKind::Tekiyou);
  // EditorNew leaves an unsaved list, which cannot be made the list in use.
  if (!saved) EditorNew(ed, pl);
  // The host reports the temporary folder as a removable drive.
  if (removable) host_.drives = {dir_->path()};
  host_.answers.enqueue(answer);
  notes_[0].useTekiyou.clear();
  QCOMPARE(EditorUseList(ed, pl), made);
  QCOMPARE(host_.texts(), messages);
  // Only the never-saved case beeps.
  QCOMPARE(host_.beeps, saved ? 0 : 1);
  QCOMPARE(notes_[0].useTekiyou, made ? ed.useFileName : QString());
  QCOMPARE(com_.TekiyouName, made ? ed.useFileName : QString());
  QCOMPARE(ed.screenSaveOn, made);
  NoteTable reread = DefaultNoteTable(QStringLiteral("/elsewhere"));
  // A note table read back from the data folder succeeds only where the list was made, and then it
  // names the same file, so the choice was stored on disk.
  QCOMPARE(RereadNoteTable(reread, dir_->path(), host_), made);
  if (made) QCOMPARE(reread[0].useTekiyou, ed.useFileName);
}

void TestListEditor::close_data()
{
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("closes");
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("written");
  // Codes 10 and 20 each appear twice, in rows 1 and 2 and in rows 3 and 4.
  const QString dup = QStringLiteral("1,10,a,1,\r\n2,10,b,1,\r\n3,20,c,1,\r\n4,20,d,1,\r\n");
  QTest::newRow("two duplicate pairs: two messages, stays open")
      << dup << int(mrYes) << false
      << QStringList{ListsMsg::ListAskSave, QStringLiteral("1行と2行のコードが重複しています。"), QStringLiteral("3行と4行のコードが重複しています。")}
      << dup;
  QTest::newRow("three of one code: a message per row that has a later one")
      << QStringLiteral("1,10,a,1,\r\n2,10,b,1,\r\n3,10,c,1,\r\n") << int(mrYes) << false
      << QStringList{ListsMsg::ListAskSave, QStringLiteral("1行と2行のコードが重複しています。"), QStringLiteral("2行と3行のコードが重複しています。")}
      << QStringLiteral("1,10,a,1,\r\n2,10,b,1,\r\n3,10,c,1,\r\n");
  // Empty codes are not compared, and the save writes row 2's empty flag as 1.
  QTest::newRow("empty codes are no duplicates: saved")
      << QStringLiteral("1,,a,1,\r\n2,,b,,\r\n") << int(mrYes) << true << QStringList{ListsMsg::ListAskSave}
      << QStringLiteral("1,,a,1,\r\n2,,b,1,\r\n");
  QTest::newRow("No closes without saving") << dup << int(mrNo) << true << QStringList{ListsMsg::ListAskSave} << dup;
  QTest::newRow("Cancel stays open") << dup << int(mrCancel) << false << QStringList{ListsMsg::ListAskSave} << dup;
}

void TestListEditor::close()
{
  QFETCH(QString, file);
  QFETCH(int, answer);
  QFETCH(bool, closes);
  QFETCH(QStringList, messages);
  QFETCH(QString, written);
  ListEditor ed = opened(ListKind::Kamoku, file);
  ed.modified = true;
  host_.answers.enqueue(answer);
  ListEditorPlace pl = place(ListKind::Kamoku);
  EditorRowMemory memory;
  // Duplicate codes make EditorClose fail even after Yes, and the file keeps its bytes.
  QCOMPARE(EditorClose(ed, pl, memory), closes);
  QCOMPARE(host_.texts(), messages);
  QCOMPARE(ReadFileBytes(path(QStringLiteral("Kamoku3.kmd"))), Cp932(written));
  // An unchanged list closes without a question.
  host_.shown.clear();
  ed.modified = false;
  QVERIFY(EditorClose(ed, pl, memory));
  QVERIFY(host_.shown.isEmpty());
}

void TestListEditor::trailingRows_data()
{
  // rows is how many rows the list is grown to with blank rows before closing with No; kept is how
  // many rows remain after the close.
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("kept");
  QTest::newRow("19 rows keep their empty end") << 19 << 19;
  QTest::newRow("20 rows lose it") << 20 << 2;
}

void TestListEditor::trailingRows()
{
  QFETCH(int, rows);
  QFETCH(int, kept);
  ListEditor ed = opened(ListKind::Kamoku, QStringLiteral("1,1,a,1,\r\n2,2,b,1,\r\n"));
  while (ed.rows.size() < rows) EditorAddRow(ed, host_);
  host_.answers.enqueue(mrNo);
  ListEditorPlace pl = place(ListKind::Kamoku);
  EditorRowMemory memory;
  QVERIFY(EditorClose(ed, pl, memory));
  // Below 20 rows the blank tail stays. At 20, the trailing empty rows are dropped down to the 2
  // data rows.
  QCOMPARE(ed.rows.size(), kept);
}

void TestListEditor::wrongSubjectStopsClose()
{
  // 寄付 has display flag 0, so the loaded pick table lacks it and description row 3's subject is
  // not found.
  WriteFileBytes(path(QStringLiteral("Kamoku3.kmd")), Cp932(QStringLiteral("1,1,会費,1,\r\n2,2,寄付,0,\r\n")));
  QVERIFY(LoadPickList(pickKamoku_, ListKind::Kamoku, path(QStringLiteral("Kamoku3.kmd")), false, host_));
  ListEditor ed = opened(ListKind::Tekiyou, QStringLiteral("1,1,年会費,会費,\r\n2,2,雑,,\r\n3,3,寄付金,寄付,\r\n"));
  ListEditorPlace pl = place(ListKind::Tekiyou);
  EditorRowMemory memory;
  // Unchanged: not checked.
  QVERIFY(EditorClose(ed, pl, memory));
  ed.modified = true;
  // Once modified, the close checks each description's subject before asking anything. It stops at
  // row 3 and puts the cursor in its subject column, 3.
  QVERIFY(!EditorClose(ed, pl, memory));
  QCOMPARE(host_.texts(), QStringList{ListsMsg::WrongKamokuName.arg(3)});
  QVERIFY(host_.texts().first().startsWith(QStringLiteral("3 行目の［科目名］が間違っています。\r\r")));
  QCOMPARE(ed.row, 3);
  QCOMPARE(ed.col, 3);
  // A subject picked from the subject pick list mends it.
  WriteFileBytes(path(QStringLiteral("Kamoku3.kmd")), Cp932(QStringLiteral("1,1,会費,1,\r\n2,2,寄付,1,\r\n")));
  host_.picks.enqueue(ScriptedHost::pickRow(2));
  QVERIFY(EditorPickSubject(ed, pl));
  QCOMPARE(ed.rows[2][lfKamoku], QStringLiteral("寄付"));
  host_.answers.enqueue(mrNo);
  // The check passes now, and the save question is answered No.
  QVERIFY(EditorClose(ed, pl, memory));
}

void TestListEditor::cutWholeRows()
{
  ListEditor ed = opened(ListKind::Kamoku, QStringLiteral("1,1,a,1,\r\n2,2,b,1,\r\n3,3,c,1,\r\n4,4,d,1,\r\n5,5,e,1,\r\n6,6,f,1,\r\n"));
  // Rectangles are left, top, right, bottom. Only column 2 of rows 3 to 5 is selected, yet those
  // whole rows go and the rest are renumbered.
  QVERIFY(EditorCut(ed, {2, 3, 2, 5}, host_));
  QCOMPARE(Cells(ed), (QStringList{"1|a|1", "2|b|1", "6|f|1"}));
  // The former row 6 is now numbered 3.
  QCOMPARE(ed.rows.at(2)[lfNo], QStringLiteral("3"));
  // What goes is what the clipboard holds: the whole rows, pasted back as rows.
  QCOMPARE(host_.clipboard, QStringLiteral("3\tc\t1\t\r\n4\td\t1\t\r\n5\te\t1\t\r\n"));
  QVERIFY(ed.copiedWholeRows);
  QVERIFY(ed.modified);
  // A single data row is never cut.
  ListEditor one = opened(ListKind::Kamoku, QStringLiteral("1,1,a,1,\r\n"));
  // Cutting the only data row is refused.
  QVERIFY(!EditorCut(one, {1, 1, 3, 1}, host_));
  QCOMPARE(one.rows.size(), 1);
}

void TestListEditor::pasteWholeRows()
{
  ListEditor other = opened(ListKind::Kamoku, QStringLiteral("1,71,x,1,\r\n2,72,y,0,\r\n"));
  EditorCopy(other, {1, 1, 3, 2}, host_, true);
  // The copied rows hold code, name and flag without the count field.
  QCOMPARE(host_.clipboard, QStringLiteral("71\tx\t1\r\n72\ty\t0\r\n"));
  ListEditor ed = opened(ListKind::Kamoku, QStringLiteral("1,1,a,1,\r\n2,2,b,1,\r\n3,3,c,1,\r\n4,4,d,1,\r\n5,5,e,1,\r\n"));
  // The whole-row mark is kept in the editor, not on the clipboard, so it is carried over by hand.
  ed.copiedWholeRows = other.copiedWholeRows;
  // A paste in column 1 of row 4 inserts the rows before row 4 and renumbers the ones after.
  QVERIFY(EditorPaste(ed, {1, 4, 1, 4}, host_));
  QCOMPARE(Cells(ed), (QStringList{"1|a|1", "2|b|1", "3|c|1", "71|x|1", "72|y|0", "4|d|1", "5|e|1"}));
  QCOMPARE(ed.rows.at(6)[lfNo], QStringLiteral("7"));
  // Cells, not whole rows: written over, a last line without its end left out.
  ed.copiedWholeRows = false;
  host_.clipboard = QStringLiteral("p\tq\r\nr");
  // p and q overwrite columns 2 and 3 of row 1. The last line r has no CRLF and is dropped, so row
  // 2 is untouched.
  QVERIFY(EditorPaste(ed, {2, 1, 2, 1}, host_));
  QCOMPARE(Cells(ed).first(), QStringLiteral("1|p|q"));
  QCOMPARE(Cells(ed).at(1), QStringLiteral("2|b|1"));
}

void TestListEditor::pasteWholeRowsNeedsColumn1()
{
  ListEditor ed = opened(ListKind::Tekiyou, QStringLiteral("1,1,a,,\r\n2,2,b,,\r\n"));
  EditorCopy(ed, {1, 1, 3, 1}, host_, false);
  // A full copied row can be pasted only from column 1. Column 2 is refused with a message and
  // nothing changes.
  QVERIFY(!EditorPaste(ed, {2, 2, 2, 2}, host_));
  QCOMPARE(host_.texts(), QStringList{ListsMsg::PasteWholeRows});
  QCOMPARE(Cells(ed), (QStringList{"1|a|", "2|b|"}));
}

void TestListEditor::undoAlternates()
{
  ListEditor ed = opened(ListKind::Kamoku, QStringLiteral("1,1,a,1,\r\n"));
  // Nothing can be undone right after opening.
  QVERIFY(!EditorUndo(ed));
  QVERIFY(EditorAddRow(ed, host_));
  QCOMPARE(ed.rows.size(), 2);
  // Undo swaps with one snapshot, so a second undo brings the added row back, and so on in turn.
  QVERIFY(EditorUndo(ed));
  QCOMPARE(ed.rows.size(), 1);
  QVERIFY(EditorUndo(ed));
  QCOMPARE(ed.rows.size(), 2);
  QVERIFY(EditorUndo(ed));
  QCOMPARE(ed.rows.size(), 1);
}

void TestListEditor::insertRow()
{
  ListEditor ed = opened(ListKind::Kamoku, QStringLiteral("1,1,a,1,\r\n2,2,b,1,\r\n"));
  ed.row = 2;
  // Inserting at row 2 puts a blank row before it and renumbers the rows after it.
  QVERIFY(EditorInsertRow(ed, host_, true));
  QCOMPARE(Cells(ed), (QStringList{"1|a|1", "||", "2|b|1"}));
  QCOMPARE(ed.rows.at(2)[lfNo], QStringLiteral("3"));
  // From the pop-up the snapshot before it is taken: undo takes the row out again.
  QVERIFY(EditorUndo(ed));
  QCOMPARE(Cells(ed), (QStringList{"1|a|1", "2|b|1"}));
  // A grid with only its title row takes no inserted row.
  ListEditor empty(ListKind::Kamoku);
  QVERIFY(!EditorInsertRow(empty, host_, false));
}

void TestListEditor::enterMoves_data()
{
  QTest::addColumn<int>("mode");
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("toCol");
  QTest::addColumn<int>("toRow");
  QTest::addColumn<int>("rows");
  // Right moves through columns 1 to 3 and then to column 1 of the next row, and Down keeps the
  // column. From the last row either mode adds a row, while Stay leaves the cursor where it is.
  QTest::newRow("right: code to name") << int(EditorEnterMode::Right) << 1 << 1 << 2 << 1 << 2;
  QTest::newRow("right: name to third") << int(EditorEnterMode::Right) << 2 << 1 << 3 << 1 << 2;
  QTest::newRow("right: third to next row") << int(EditorEnterMode::Right) << 3 << 1 << 1 << 2 << 2;
  QTest::newRow("right: last row adds one") << int(EditorEnterMode::Right) << 3 << 2 << 1 << 3 << 3;
  QTest::newRow("down: next row") << int(EditorEnterMode::Down) << 2 << 1 << 2 << 2 << 2;
  QTest::newRow("down: last row adds one") << int(EditorEnterMode::Down) << 2 << 2 << 2 << 3 << 3;
  QTest::newRow("stay") << int(EditorEnterMode::Stay) << 2 << 2 << 2 << 2 << 2;
}

void TestListEditor::enterMoves()
{
  QFETCH(int, mode);
  QFETCH(int, col);
  QFETCH(int, row);
  QFETCH(int, toCol);
  QFETCH(int, toRow);
  QFETCH(int, rows);
  ListEditor ed = opened(ListKind::Kamoku, QStringLiteral("1,1,a,1,\r\n2,2,b,1,\r\n"));
  ed.enterMode = static_cast<EditorEnterMode>(mode);
  EditorEnter(ed, col, row);
  QCOMPARE(ed.col, toCol);
  QCOMPARE(ed.row, toRow);
  QCOMPARE(ed.rows.size(), rows);
}

void TestListEditor::unholdableRefused()
{
  ListEditor ed = opened(ListKind::Tekiyou, QStringLiteral("1,1,a,,\r\n"));
  const QByteArray before = ReadFileBytes(ed.useFileName);
  QVERIFY(!EditorSetCell(ed, lfName, 1, QStringLiteral("寿司🍣"), host_));
  QVERIFY(!EditorSetCell(ed, lfName, 1, QStringLiteral("Ωx한"), host_));
  // The emoji and the Hangul syllable cannot be held in the list file. Each message names that
  // character, and the cell keeps a.
  QCOMPARE(host_.texts(), (QStringList{ListsMsg::ListUnholdable.arg(QStringLiteral("🍣")), ListsMsg::ListUnholdable.arg(QStringLiteral("한"))}));
  QCOMPARE(ed.rows[0][lfName], QStringLiteral("a"));
  QVERIFY(!ed.modified);
  // Look-alikes the file holds are taken in their held form.
  QVERIFY(EditorSetCell(ed, lfName, 1, QStringLiteral("1〜2"), host_));
  // The wave dash is stored as the fullwidth tilde, the form the file holds.
  QCOMPARE(ed.rows[0][lfName], QStringLiteral("1～2"));
  host_.clipboard = QStringLiteral("x🍣\r\n");
  // A paste holding a character that cannot be held is refused as a whole.
  QVERIFY(!EditorPaste(ed, {2, 1, 2, 1}, host_));
  QCOMPARE(ed.rows[0][lfName], QStringLiteral("1～2"));
  // No call here writes, so the file's bytes are unchanged.
  QCOMPARE(ReadFileBytes(ed.useFileName), before);
}

void TestListEditor::manyEntries()
{
  QString text;
  // 10000 rows, each with its count field set to its own number.
  for (int i = 1; i <= 10000; ++i) text += QStringLiteral("%1,%1,名前%1,1,%1\r\n").arg(i);
  ListEditor ed = opened(ListKind::Kamoku, text);
  QCOMPARE(ed.rows.size(), 10000);
  // At 10000 rows adding is refused with the subject limit message.
  QVERIFY(!EditorAddRow(ed, host_));
  QCOMPARE(host_.texts(), QStringList{ListsMsg::KamokuRowLimit});
  const QByteArray bytes = ReadFileBytes(ed.useFileName);
  // Closing unchanged writes nothing; the whole list is kept by a save.
  ListEditorPlace pl = place(ListKind::Kamoku);
  EditorRowMemory memory;
  QVERIFY(EditorClose(ed, pl, memory));
  QCOMPARE(ReadFileBytes(ed.useFileName), bytes);
  QVERIFY(EditorSave(ed, pl));
  // The save writes every row back with the same bytes.
  QCOMPARE(ReadFileBytes(ed.useFileName), bytes);
}

void TestListEditor::doubleClick_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("listShow");
  QTest::addColumn<int>("col");
  QTest::addColumn<bool>("picks");
  // picks tells whether a double click opens the subject pick. It does only in the descriptions'
  // column 3 with the list-show flag 0.
  QTest::newRow("descriptions, column 3") << int(ListKind::Tekiyou) << "0" << 3 << true;
  QTest::newRow("descriptions, column 2") << int(ListKind::Tekiyou) << "0" << 2 << false;
  QTest::newRow("descriptions, single-click setting") << int(ListKind::Tekiyou) << "1" << 3 << false;
  QTest::newRow("subjects: the display flag") << int(ListKind::Kamoku) << "0" << 3 << false;
}

void TestListEditor::doubleClick()
{
  QFETCH(int, kind);
  QFETCH(QString, listShow);
  QFETCH(int, col);
  QFETCH(bool, picks);
  Com::setFlagAt(com_.ComList, Com::kListShow, listShow.at(0));
  // A fresh editor of the kind is enough, since only the kind, the settings and the column are
  // passed.
  QCOMPARE(EditorDoubleClickPicks(ListEditor(static_cast<ListKind>(kind)), com_, col), picks);
}

QTEST_GUILESS_MAIN(TestListEditor)
#include "tst_listeditor.moc"
