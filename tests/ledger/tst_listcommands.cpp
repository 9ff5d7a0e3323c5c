/*
 * Tests the list commands that fill a ledger row's subject and description cells from pick lists,
 * which list a mouse click opens, and how a new description is written into its list file. Most
 * cases either build a LoadedList in memory with Table or write a Cp932 list file into the case's
 * temporary directory and load it. They then call a command on the three-row sheet that init
 * builds, using a ScriptedHost that plays back queued picks and message answers. Results are read
 * back as Codes strings, the texts the host showed and the list file's bytes.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "ledger/listcommands.h"
#include "lists/lists_messages.h"
#include "settings/com.h"
#include "filebytes.h"
#include "scripted_host.h"
#include "sheet_fixture.h"

namespace {

// Encodes fixture text into the byte form the list files are read and written in, so expected file
// contents can be compared byte for byte with ReadFileBytes.
QByteArray Cp932(const QString& s)
{
  QByteArray b;
  ToCp932(s, &b);
  return b;
}

// A loaded table from "code|name|third|count" texts, numbered as the pick list numbers it.
LoadedList Table(ListKind kind, const QStringList& entries)
{
  LoadedList l;
  l.kind = kind;
  l.complete = true;
  int n = 0;
  for (const QString& s : entries) {
    const QStringList f = s.split(u'|');
    // Missing fields come back empty from value(), so "7|電気料||" gives code 7, that name, and an
    // empty third field and count. Row numbers count up from 1 in entry order.
    l.rows.append({PickRowNumber(++n), f.value(0), f.value(1), f.value(2), f.value(3)});
  }
  return l;
}

// Columns 2, 3, 6, 7 of a row.
QString Codes(const Ledger& lg, int row)
{
  // Joins the row's subject code, subject, description code and description with '|'. For example,
  // "102|雑収入||" means a code and name with both description cells empty.
  return QStringList{lg.cell(colKcode, row), lg.cell(colKamoku, row), lg.cell(colTcode, row), lg.cell(colTekiyou, row)}
      .join(u'|');
}

} // namespace

class TestListCommands : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void lookupOnEnter_data();
  void lookupOnEnter();
  void lookupInFrequencyOrder();
  void kamokuList();
  void tekiyouList_data();
  void tekiyouList();
  void pickIntoRow1SetsItsMark();
  void nothingPickedLeavesRow();
  void mouse_data();
  void mouse();
  void kamokuAuto_data();
  void kamokuAuto();
  void kamokuAutoCancelled();
  void kamokuAutoWithAnUnnamedEntry();
  void addTekiyou_data();
  void addTekiyou();
  void addTekiyouKeepsPartReadFile();
  void addTekiyouLoadsListFirst();

private:
  // Recreated in init, so each case writes its .kmd and .tkd files into a directory of its own.
  std::unique_ptr<QTemporaryDir> dir_;
  ScriptedHost host_;
  Com com_;
  Ledger lg_;
  QString path(const QString& name) const { return dir_->filePath(name); }
};

// Qt Test calls init before every test function, so each case gets a new directory, a host with
// nothing queued, default settings and a fresh ledger.
void TestListCommands::init()
{
  dir_ = std::make_unique<QTemporaryDir>();
  host_ = ScriptedHost();
  com_ = Com();
  lg_ = Ledger();
  // Three dated rows, the first with an income of 100. FillSheet adds a grand total row after
  // them, which ColumnTexts includes and nothingPickedLeavesRow reaches through maxl.
  FillSheet(lg_, {RowSpec(QStringLiteral("4.1"), {}, QStringLiteral("100")), RowSpec(QStringLiteral("4.2")),
                  RowSpec(QStringLiteral("4.3"))});
  // The cursor row: lookupOnEnter, the list clicks and AddTekiyou all work on row 2.
  lg_.lno = 2;
}

void TestListCommands::lookupOnEnter_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<QString>("before"); // columns 2, 3, 6, 7
  QTest::addColumn<QString>("after");
  QTest::addColumn<QStringList>("messages");
  // Each row gives the column Enter is pressed in, the four cells before and after, and the
  // messages expected. Against the two-entry tables in lookupOnEnter, "|2||" in the subject column
  // picks list row 2 and writes code 102 with its name. "|3||" is past the two rows and "2a" is
  // not a number, so those cells stay as typed.
  QTest::newRow("subject code found: the name, the code stays") << int(colKcode) << "102|||" << "102|雑収入||" << QStringList{};
  // An unknown code is cleared and NotFound is shown, but the subject typed beside it is kept.
  QTest::newRow("subject code not found: emptied") << int(colKcode) << "999|前||" << "|前||" << QStringList{ListsMsg::NotFound};
  QTest::newRow("empty subject code: nothing") << int(colKcode) << "|前||" << "|前||" << QStringList{};
  QTest::newRow("row number in the subject column") << int(colKamoku) << "|2||" << "102|雑収入||" << QStringList{};
  QTest::newRow("row number past the list: nothing") << int(colKamoku) << "|3||" << "|3||" << QStringList{};
  QTest::newRow("row number 0: nothing") << int(colKamoku) << "|0||" << "|0||" << QStringList{};
  QTest::newRow("not a number: nothing") << int(colKamoku) << "|2a||" << "|2a||" << QStringList{};
  QTest::newRow("description code in its column") << int(colTcode) << "||7|" << "||7|電気料" << QStringList{};
  QTest::newRow("description code from the description column") << int(colTekiyou) << "||8|" << "||8|会費" << QStringList{};
  // An unknown description code empties its own cell too; the description was already empty.
  QTest::newRow("description code not found") << int(colTcode) << "||5|" << "|||" << QStringList{ListsMsg::NotFound};
  // A description already typed stops the lookup, so code 7 does not overwrite it.
  QTest::newRow("description present: no lookup") << int(colTcode) << "||7|手書き" << "||7|手書き" << QStringList{};
  QTest::newRow("other columns: nothing") << int(colMemo) << "102|||" << "102|||" << QStringList{};
}

void TestListCommands::lookupOnEnter()
{
  QFETCH(int, col);
  QFETCH(QString, before);
  QFETCH(QString, after);
  QFETCH(QStringList, messages);
  const LoadedList kamoku = Table(ListKind::Kamoku, {"101|会費収入|1|", "102|雑収入|1|"});
  const LoadedList tekiyou = Table(ListKind::Tekiyou, {"7|電気料||", "8|会費||"});
  // Every data row has exactly four '|'-separated fields, so b[0] to b[3] are in range.
  const QStringList b = before.split(u'|');
  lg_.cell(colKcode, 2) = b[0];
  lg_.cell(colKamoku, 2) = b[1];
  lg_.cell(colTcode, 2) = b[2];
  lg_.cell(colTekiyou, 2) = b[3];
  // Called with the data row's column and row 2, the row the cells were just written to.
  ListLookupOnEnter(lg_, kamoku, tekiyou, com_, host_, col, 2);
  QCOMPARE(Codes(lg_, 2), after);
  QCOMPARE(host_.texts(), messages);
}

void TestListCommands::lookupInFrequencyOrder()
{
  const QString p = path(QStringLiteral("k.kmd"));
  // Two subject entries whose last fields are 1 and 9.
  QVERIFY(WriteFileBytes(p, Cp932(QStringLiteral("1,101,会費,1,1\r\n2,102,寄付,1,9\r\n"))));
  LoadedList kamoku;
  // With the fourth argument true, the test expects the entry whose last field is 9 to be numbered
  // first. So typing 1 in the subject cell gives 102, not 101.
  QVERIFY(LoadPickList(kamoku, ListKind::Kamoku, p, true, host_));
  lg_.cell(colKamoku, 2) = QStringLiteral("1");
  QVERIFY(KamokuNumberEnter(lg_, kamoku, 2));
  QCOMPARE(Codes(lg_, 2), QStringLiteral("102|寄付||"));
  // Filling the row marks the ledger as changed.
  QVERIFY(lg_.SaveOn);
}

void TestListCommands::kamokuList()
{
  const QString p = path(QStringLiteral("k.kmd"));
  QVERIFY(WriteFileBytes(p, Cp932(QStringLiteral("1,101,会費,1,\r\n2,102,寄付,1,\r\n"))));
  LoadedList kamoku;
  // One pick of list row 2 is queued. The table is still empty, so the click has to read p before
  // it can offer that row.
  host_.picks.enqueue(ScriptedHost::pickRow(2));
  QVERIFY(KamokuListClick(lg_, kamoku, com_, p, host_));
  QCOMPARE(Codes(lg_, 2), QStringLiteral("102|寄付||"));
  QVERIFY(lg_.SaveOn);
  // Picking rewrites the file. The number fields come back quoted and padded to five characters,
  // and the picked entry's last field goes from empty to 1 while the other's stays empty.
  QCOMPARE(ReadFileBytes(p), Cp932(QStringLiteral("\"    1\",101,会費,1,\r\n\"    2\",102,寄付,1,1\r\n")));
}

void TestListCommands::tekiyouList_data()
{
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("after");
  // Each entry is the description line after its number: code, text, subject name, count. The
  // subject list loaded in tekiyouList holds 501, two entries sharing a name (601, 602), one with
  // no code, and one with 0 in its fourth field.
  QTest::newRow("description's subject fills code and name") << "7,電気料,水道光熱費," << "501|水道光熱費|7|電気料";
  QTest::newRow("the first subject of that name") << "7,電気料,通信費," << "601|通信費|7|電気料";
  // An entry with an empty code still sets the subject name, leaving the row's X in the code cell.
  QTest::newRow("subject without a code keeps the row's code") << "7,電気料,雑費," << "X|雑費|7|電気料";
  // A subject name the loaded list lacks changes only the description cells, so X and 前 stay.
  QTest::newRow("subject not loaded: only the description") << "7,電気料,交際費," << "X|前|7|電気料";
  QTest::newRow("hidden subject is not loaded") << "7,電気料,隠し," << "X|前|7|電気料";
  QTest::newRow("no subject: only the description") << "7,電気料,," << "X|前|7|電気料";
}

void TestListCommands::tekiyouList()
{
  QFETCH(QString, entry);
  QFETCH(QString, after);
  const QString kp = path(QStringLiteral("k.kmd"));
  QVERIFY(WriteFileBytes(kp, Cp932(QStringLiteral("1,501,水道光熱費,1,\r\n2,601,通信費,1,\r\n3,602,通信費,1,\r\n4,,雑費,1,\r\n5,9,隠し,0,\r\n"))));
  LoadedList kamoku;
  // Loaded with false; the expected values assume file order, so the first of the two same-named
  // entries is 601.
  QVERIFY(LoadPickList(kamoku, ListKind::Kamoku, kp, false, host_));
  const QString tp = path(QStringLiteral("t.tkd"));
  // A single description line numbered 1, which the queued pick of row 1 selects.
  QVERIFY(WriteFileBytes(tp, Cp932(QStringLiteral("1,") + entry + QStringLiteral("\r\n"))));
  LoadedList tekiyou;
  // X and 前 act as markers: any expected value still showing them was left alone by the pick.
  lg_.cell(colKcode, 2) = QStringLiteral("X");
  lg_.cell(colKamoku, 2) = QStringLiteral("前");
  host_.picks.enqueue(ScriptedHost::pickRow(1));
  QVERIFY(TekiyouListClick(lg_, tekiyou, kamoku, com_, tp, host_));
  QCOMPARE(Codes(lg_, 2), after);
  QVERIFY(lg_.SaveOn);
}

void TestListCommands::pickIntoRow1SetsItsMark()
{
  const QString tp = path(QStringLiteral("t.tkd"));
  QVERIFY(WriteFileBytes(tp, Cp932(QStringLiteral("1,1,前年度より繰越,,\r\n"))));
  LoadedList tekiyou, kamoku;
  // The cursor moves to row 1 for this case only; init restores row 2 for the next one.
  lg_.lno = 1;
  host_.picks.enqueue(ScriptedHost::pickRow(1));
  QVERIFY(TekiyouListClick(lg_, tekiyou, kamoku, com_, tp, host_));
  // Picking this description on row 1 also writes NKR into the row's mark, the same mark FillSheet
  // rows use for a carry row.
  QCOMPARE(lg_.cell(colMark, 1), QStringLiteral("NKR"));
}

void TestListCommands::nothingPickedLeavesRow()
{
  const QString p = path(QStringLiteral("k.kmd"));
  const QByteArray bytes = Cp932(QStringLiteral("1,101,会費,1,\r\n"));
  QVERIFY(WriteFileBytes(p, bytes));
  LoadedList kamoku;
  const QStringList before = AllCells(lg_);
  // A cancelled pick: the click returns false and changes nothing.
  host_.picks.enqueue(ScriptedHost::cancelPick());
  QVERIFY(!KamokuListClick(lg_, kamoku, com_, p, host_));
  // The grand total row takes no pick: no list is shown for it.
  lg_.lno = lg_.maxl;
  QVERIFY(!KamokuListClick(lg_, kamoku, com_, p, host_));
  // Only the first click reached the host, so for the total row the list is never requested.
  QCOMPARE(host_.pickRequests.size(), 1);
  QCOMPARE(AllCells(lg_), before);
  QVERIFY(!lg_.SaveOn);
  // Neither call rewrites the file, so the bytes are exactly those written before.
  QCOMPARE(ReadFileBytes(p), bytes);
}

void TestListCommands::mouse_data()
{
  // listShow is the digit stored at Com::kListShow. With 0 a double click opens a list, with 1 a
  // single click on the subject, description or date does, and 2 opens nothing in these rows.
  QTest::addColumn<QString>("listShow");
  QTest::addColumn<int>("col");
  QTest::addColumn<bool>("doubleClick");
  QTest::addColumn<int>("opens");
  // With 0 the code columns open their lists as well; with 1 they open nothing.
  QTest::newRow("0: double click on the subject code") << "0" << int(colKcode) << true << int(ListOpen::Kamoku);
  QTest::newRow("0: double click on the subject") << "0" << int(colKamoku) << true << int(ListOpen::Kamoku);
  QTest::newRow("0: double click on the description code") << "0" << int(colTcode) << true << int(ListOpen::Tekiyou);
  QTest::newRow("0: double click on the description") << "0" << int(colTekiyou) << true << int(ListOpen::Tekiyou);
  QTest::newRow("0: double click on the date") << "0" << int(colDate) << true << int(ListOpen::Calendar);
  QTest::newRow("0: single click opens nothing") << "0" << int(colKamoku) << false << int(ListOpen::None);
  QTest::newRow("1: single click on the subject") << "1" << int(colKamoku) << false << int(ListOpen::Kamoku);
  QTest::newRow("1: single click on the description") << "1" << int(colTekiyou) << false << int(ListOpen::Tekiyou);
  QTest::newRow("1: single click on the date") << "1" << int(colDate) << false << int(ListOpen::Calendar);
  QTest::newRow("1: code columns open nothing") << "1" << int(colKcode) << false << int(ListOpen::None);
  QTest::newRow("1: double click opens nothing") << "1" << int(colKamoku) << true << int(ListOpen::None);
  QTest::newRow("2: nothing") << "2" << int(colKamoku) << true << int(ListOpen::None);
  // The amount column has no list under any setting tried here.
  QTest::newRow("0: amount column") << "0" << int(colIncome) << true << int(ListOpen::None);
}

void TestListCommands::mouse()
{
  QFETCH(QString, listShow);
  QFETCH(int, col);
  QFETCH(bool, doubleClick);
  QFETCH(int, opens);
  // Only the list-show flag differs from default settings; ListForMouse is given com_ and nothing
  // from the ledger.
  Com::setFlagAt(com_.ComList, Com::kListShow, listShow.at(0));
  QCOMPARE(int(ListForMouse(com_, col, doubleClick)), opens);
}

void TestListCommands::kamokuAuto_data()
{
  QTest::addColumn<QStringList>("subjects"); // code|name per row 1..3
  QTest::addColumn<QStringList>("codes");
  // The first list holds rows 1 to 3 as code|name; the second is the whole code column, whose
  // fourth entry is the grand total row. A known name takes its list code (会費 gives 101), while an
  // unknown or empty name keeps the row's code.
  QTest::newRow("codes from the list, unknown and empty kept")
      << QStringList{"|会費", "5|不明", "9|"} << QStringList{"101", "5", "9", ""};
  QTest::newRow("same name twice: the first in the list's order")
      << QStringList{"|通信費", "|通信費", "|"} << QStringList{"601", "601", "", ""};
  // The entry named 隠し has code 9, yet row 1 keeps 1: with 0 in its fourth field it is not loaded,
  // so the name matches nothing.
  QTest::newRow("hidden subject not used") << QStringList{"1|隠し", "|", "|"} << QStringList{"1", "", "", ""};
}

void TestListCommands::kamokuAuto()
{
  QFETCH(QStringList, subjects);
  QFETCH(QStringList, codes);
  const QString p = path(QStringLiteral("k.kmd"));
  // Four entries: two share a name, and the last has 0 in its fourth field.
  QVERIFY(WriteFileBytes(p, Cp932(QStringLiteral("1,101,会費,1,\r\n2,601,通信費,1,\r\n3,602,通信費,1,\r\n4,9,隠し,0,\r\n"))));
  LoadedList kamoku;
  QVERIFY(LoadPickList(kamoku, ListKind::Kamoku, p, false, host_));
  for (int r = 1; r <= 3; ++r) {
    const QStringList f = subjects.at(r - 1).split(u'|');
    lg_.cell(colKcode, r) = f[0];
    lg_.cell(colKamoku, r) = f[1];
  }
  // With no answer queued, the command still asks KamokuAutoAsk once and returns true.
  QVERIFY(KamokuAuto(lg_, kamoku, host_));
  QCOMPARE(host_.texts(), QStringList{ListsMsg::KamokuAutoAsk});
  QCOMPARE(ColumnTexts(lg_, colKcode), codes);
}

void TestListCommands::kamokuAutoCancelled()
{
  const LoadedList kamoku = Table(ListKind::Kamoku, {"101|会費|1|"});
  lg_.cell(colKamoku, 1) = QStringLiteral("会費");
  // Answering the question with mrCancel stops the command before any code is written, and the
  // ledger stays unchanged.
  host_.answers.enqueue(mrCancel);
  QVERIFY(!KamokuAuto(lg_, kamoku, host_));
  QCOMPARE(lg_.cell(colKcode, 1), QString());
  QVERIFY(!lg_.SaveOn);
}

// A list entry without a name matches no row: rows without a subject and the rows the program
// made (carry, totals) keep their empty code.
void TestListCommands::kamokuAutoWithAnUnnamedEntry()
{
  // Replaces the init sheet. Row 1 is a carry row marked NKR, row 2 has no subject, and row 3 has
  // subject 会費 as its last RowSpec field.
  lg_ = Ledger();
  FillSheet(lg_, {RowSpec(QStringLiteral("4.1"), QStringLiteral("前年度繰越"), {}, {}, QStringLiteral("NKR"), {},
                          QStringLiteral("1,000")),
                  RowSpec(QStringLiteral("4.2"), QStringLiteral("手書き"), {}, QStringLiteral("50")),
                  RowSpec(QStringLiteral("4.3"), QStringLiteral("4月分"), QStringLiteral("100"), {}, QStringLiteral(" "),
                          {}, {}, QStringLiteral("会費"))});
  // FillSheet has already put the NGK mark on the grand total row before the command runs.
  QCOMPARE(lg_.cell(colMark, lg_.maxl), QStringLiteral("NGK"));
  const LoadedList kamoku = Table(ListKind::Kamoku, {"77||1|", "101|会費|1|"});
  QVERIFY(KamokuAuto(lg_, kamoku, host_));
  // Only row 3, whose subject matches an entry name, gets a code; entry 77 is given to no row.
  QCOMPARE(ColumnTexts(lg_, colKcode), (QStringList{"", "", "101", ""}));
}

void TestListCommands::addTekiyou_data()
{
  QTest::addColumn<QString>("selected");
  // Answers are queued as ints; the cases with none still reach the file write, so confirming
  // needs no queued answer.
  QTest::addColumn<QStringList>("answers"); // message results in order
  QTest::addColumn<QStringList>("messages");
  QTest::addColumn<QString>("file");
  // With no selection the whole description is added. The new line has an empty number and code,
  // the text quoted because it holds a space, and row 2's subject 通信費. The existing entry comes
  // back quoted and padded.
  QTest::newRow("whole description with the row's subject")
      << QString() << QStringList{} << QStringList{"「電話 代」 を摘要リストに登録します。"}
      << "\"    1\",7,電気料,,3\r\n,,\"電話 代\",通信費,\r\n";
  QTest::newRow("the selected part only")
      << QStringLiteral("電話") << QStringList{} << QStringList{"「電話」 を摘要リストに登録します。"}
      << "\"    1\",7,電気料,,3\r\n,,電話,通信費,\r\n";
  // Text already in the list is not added again, even though the row's subject differs from the
  // entry's empty one, and the file is not rewritten.
  QTest::newRow("already there, whatever its subject")
      << QStringLiteral("電気料") << QStringList{}
      << QStringList{"「電気料」 を摘要リストに登録します。", ListsMsg::TekiyouExists} << "1,7,電気料,,3\r\n";
  // Queuing answer 2 ends the command after the confirm message, leaving the file as written.
  QTest::newRow("cancelled") << QString() << QStringList{"2"} << QStringList{"「電話 代」 を摘要リストに登録します。"}
                             << "1,7,電気料,,3\r\n";
  // The message names the one character the code page cannot hold, and nothing is written.
  QTest::newRow("a character the list cannot hold")
      << QStringLiteral("電話🍣") << QStringList{}
      << QStringList{"「電話🍣」 を摘要リストに登録します。", ListsMsg::ListUnholdable.arg(QStringLiteral("🍣"))} << "1,7,電気料,,3\r\n";
}

void TestListCommands::addTekiyou()
{
  QFETCH(QString, selected);
  QFETCH(QStringList, answers);
  QFETCH(QStringList, messages);
  QFETCH(QString, file);
  const QString p = path(QStringLiteral("t.tkd"));
  QVERIFY(WriteFileBytes(p, Cp932(QStringLiteral("1,7,電気料,,3\r\n"))));
  LoadedList tekiyou;
  // Loaded first so the add can compare against the existing entry.
  QVERIFY(LoadPickList(tekiyou, ListKind::Tekiyou, p, false, host_));
  for (const QString& a : answers) host_.answers.enqueue(a.toInt());
  lg_.cell(colKamoku, 2) = QStringLiteral("通信費");
  lg_.cell(colTekiyou, 2) = QStringLiteral("電話 代");
  // Row 2's cells give the text and subject; a non-empty selected replaces the text.
  AddTekiyou(lg_, tekiyou, p, selected, host_);
  QCOMPARE(host_.texts(), messages);
  QCOMPARE(ReadFileBytes(p), Cp932(file));
}

void TestListCommands::addTekiyouKeepsPartReadFile()
{
  const QString p = path(QStringLiteral("t.tkd"));
  // The second line is appended as raw bytes rather than produced by Cp932. The load below still
  // returns true.
  const QByteArray bytes = Cp932(QStringLiteral("1,7,電気料,,3\r\n")) + "2,8,\x85\x40\x85,,\r\n";
  QVERIFY(WriteFileBytes(p, bytes));
  LoadedList tekiyou;
  QVERIFY(LoadPickList(tekiyou, ListKind::Tekiyou, p, false, host_));
  // Drops the messages from loading, so last() below is the add's own.
  host_.shown.clear();
  lg_.cell(colTekiyou, 2) = QStringLiteral("会費");
  // The add returns true and keeps the entry in the in-memory table, but shows TekiyouNotWritten
  // and leaves every byte of the file, second line included.
  QVERIFY(AddTekiyou(lg_, tekiyou, p, {}, host_));
  QCOMPARE(host_.texts().last(), ListsMsg::TekiyouNotWritten);
  QCOMPARE(tekiyou.rows.last()[lfName], QStringLiteral("会費"));
  QCOMPARE(ReadFileBytes(p), bytes);
}

void TestListCommands::addTekiyouLoadsListFirst()
{
  // A table never shown is read before anything is added, so the file keeps its entries.
  const QString p = path(QStringLiteral("t.tkd"));
  // The table passed below is empty, so the first add must read this file to find 電気料.
  QVERIFY(WriteFileBytes(p, Cp932(QStringLiteral("1,7,電気料,,3\r\n"))));
  LoadedList tekiyou;
  lg_.cell(colTekiyou, 2) = QStringLiteral("電気料");
  // 電気料 is found among the entries read from p, so the add returns false with TekiyouExists.
  QVERIFY(!AddTekiyou(lg_, tekiyou, p, {}, host_));
  QCOMPARE(host_.texts().last(), ListsMsg::TekiyouExists);
  lg_.cell(colTekiyou, 2) = QStringLiteral("会費");
  QVERIFY(AddTekiyou(lg_, tekiyou, p, {}, host_));
  // The rewrite keeps 電気料 with its number quoted and padded, and adds 会費 with an empty subject,
  // because row 2 has none.
  QCOMPARE(ReadFileBytes(p), Cp932(QStringLiteral("\"    1\",7,電気料,,3\r\n,,会費,,\r\n")));
  // No file yet: the entry starts one.
  const QString fresh = path(QStringLiteral("new.tkd"));
  LoadedList none;
  // A path with no file gives an empty table and the add still succeeds.
  QVERIFY(AddTekiyou(lg_, none, fresh, {}, host_));
  // With no earlier entries, the file holds only the new line.
  QCOMPARE(ReadFileBytes(fresh), Cp932(QStringLiteral(",,会費,,\r\n")));
}

// Runs the test object with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestListCommands)
#include "tst_listcommands.moc"
