/*
 * Tests the pick list: loading a list file for display, ordering rows by use count, showing the
 * table, and crediting and saving the picked entry. Each test queues answers in host_.picks (pick
 * a row, cancel, or toggle the by-use order) before calling PickKamoku or PickTekiyou. These take
 * the answers in order and record every table shown in host_.pickRequests. init resets the
 * temporary directory, the host and the Com settings, so queued answers and order flags never
 * carry over between tests. Files are compared as raw bytes to show when the pick code rewrote a
 * file and when it left it alone.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "lists/lists_messages.h"
#include "lists/picklist.h"
#include "settings/com.h"
#include "filebytes.h"
#include "scripted_host.h"

namespace {

QByteArray Cp932(const QString& s)
{
  QByteArray b;
  ToCp932(s, &b);
  return b;
}

// Codes of the table in its order.
QStringList Codes(const QList<ListEntry>& rows)
{
  QStringList out;
  for (const ListEntry& e : rows) out << e[lfCode];
  return out;
}

} // namespace

class TestPickList : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void order_data();
  void order();
  void loadLeavesOutHiddenSubjects();
  void requestShowsColumns_data();
  void requestShowsColumns();
  void pick_data();
  void pick();
  void toggleOrderIsKept();
  void cancelWritesNothing();
  void missingListShowsNothing();
  void boundsKept_data();
  void boundsKept();
  void unreadableTailIsNotCutOff();
  void badFiles_data();
  void badFiles();

private:
  std::unique_ptr<QTemporaryDir> dir_;
  ScriptedHost host_;
  // Settings that the pick functions read and update: the by-use order flags and the saved window
  // bounds for each kind.
  Com com_;
  QString path(const QString& name) const { return dir_->filePath(name); }
};

void TestPickList::init()
{
  dir_ = std::make_unique<QTemporaryDir>();
  // Replacing the whole host drops the answers, requests and messages left by the previous test.
  host_ = ScriptedHost();
  com_ = Com();
}

void TestPickList::order_data()
{
  QTest::addColumn<QString>("file");
  QTest::addColumn<bool>("byUse");
  QTest::addColumn<QStringList>("codes");
  // Counts 3, 10 and 2 sort to b, a, c.
  QTest::newRow("highest count first")
      << QStringLiteral("1,a,A,1,3\r\n2,b,B,1,10\r\n3,c,C,1,2\r\n") << true << QStringList{"b", "a", "c"};
  // Equal counts stay in file order: the two 7s give b then e, and the three 5s give a, c, d.
  QTest::newRow("equal counts keep file order")
      << QStringLiteral("1,a,A,1,5\r\n2,b,B,1,7\r\n3,c,C,1,5\r\n4,d,D,1,5\r\n5,e,E,1,7\r\n") << true
      << QStringList{"b", "e", "a", "c", "d"};
  // Empty, letters and 0 all sort as 0 after c's 1, and keep file order among themselves: a, b, d.
  QTest::newRow("empty and letters count 0, in file order")
      << QStringLiteral("1,a,A,1,\r\n2,b,B,1,x\r\n3,c,C,1,1\r\n4,d,D,1,0\r\n") << true << QStringList{"c", "a", "b", "d"};
  {
    // Enough rows for the sort to leave its small-range insertion pass.
    QString file;
    QStringList twos, ones;
    for (int i = 1; i <= 60; ++i) {
      // Rows whose number divides by 3 get count 2 and the rest get 1, so c3, c6, … c60 must come
      // first, then c1, c2, c4, … each in file order.
      file += QStringLiteral("%1,c%1,N,1,%2\r\n").arg(i).arg(i % 3 ? 1 : 2);
      (i % 3 ? ones : twos) << QStringLiteral("c%1").arg(i);
    }
    QTest::newRow("sixty rows, two counts: each run in file order") << file << true << twos + ones;
  }
  // With byUse false the file order stands even though the counts differ.
  QTest::newRow("unchecked: file order")
      << QStringLiteral("1,a,A,1,3\r\n2,b,B,1,10\r\n3,c,C,1,2\r\n") << false << QStringList{"a", "b", "c"};
}

void TestPickList::order()
{
  QFETCH(QString, file);
  QFETCH(bool, byUse);
  QFETCH(QStringList, codes);
  QVERIFY(WriteFileBytes(path(QStringLiteral("k.kmd")), Cp932(file)));
  LoadedList list;
  QVERIFY(LoadPickList(list, ListKind::Kamoku, path(QStringLiteral("k.kmd")), byUse, host_));
  QCOMPARE(Codes(list.rows), codes);
  // Unchecking the box again brings back the file order.
  OrderPickRows(list.rows, false);
  QCOMPARE(Codes(list.rows).size(), codes.size());
  // Going back to file order renumbers the first field as a five-wide right-aligned number, so the
  // first reads "    1" and the last its position padded to five.
  QCOMPARE(list.rows.first()[lfNo], QStringLiteral("    1"));
  QCOMPARE(list.rows.last()[lfNo], QStringLiteral("%1").arg(codes.size(), 5));
}

void TestPickList::loadLeavesOutHiddenSubjects()
{
  const QString p = path(QStringLiteral("k.kmd"));
  // Flags 1, 0, empty, 1: only a and d are offered, numbered 1 and 2 in the table.
  QVERIFY(WriteFileBytes(p, "1,1,a,1,\r\n2,2,b,0,\r\n3,3,c,,\r\n4,4,d,1,\r\n"));
  LoadedList subjects;
  QVERIFY(LoadPickList(subjects, ListKind::Kamoku, p, false, host_));
  QCOMPARE(Codes(subjects.rows), (QStringList{"1", "4"}));
  // leftOut records that hidden entries were dropped from the table.
  QVERIFY(subjects.leftOut);
  QCOMPARE(subjects.rows.at(1)[lfNo], QStringLiteral("    2"));
  // Code 2 belongs to a hidden entry, so it is not in the loaded rows and the search gives -1.
  QCOMPARE(FindListCode(subjects, QStringLiteral("2")), -1);
  // Descriptions have no display flag.
  LoadedList descriptions;
  // Loading the same file as descriptions ignores the flag field and keeps all four rows.
  QVERIFY(LoadPickList(descriptions, ListKind::Tekiyou, p, false, host_));
  QCOMPARE(descriptions.rows.size(), 4);
  QVERIFY(!descriptions.leftOut);
}

void TestPickList::requestShowsColumns_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QStringList>("titles");
  QTest::addColumn<QStringList>("firstRow");
  // Subjects show three columns and descriptions four, with the fourth field last; the caption
  // puts the file name after the kind's label.
  QTest::newRow("subjects") << int(ListKind::Kamoku) << QStringLiteral("科目リスト（Kamoku3.kmd）")
                            << QStringList{"No", "Kｺｰﾄﾞ", "科目名"} << QStringList{"    1", "101", "会費収入"};
  QTest::newRow("descriptions") << int(ListKind::Tekiyou) << QStringLiteral("摘要リスト（Kamoku3.kmd）")
                                << QStringList{"No", "ｺｰﾄﾞ", "摘　要", "科目名"} << QStringList{"    1", "101", "会費収入", "1"};
}

void TestPickList::requestShowsColumns()
{
  QFETCH(int, kind);
  QFETCH(QString, caption);
  QFETCH(QStringList, titles);
  QFETCH(QStringList, firstRow);
  const QString p = path(QStringLiteral("Kamoku3.kmd"));
  // Two entries give the status text "Max:2".
  QVERIFY(WriteFileBytes(p, Cp932(QStringLiteral("1,101,会費収入,1,9\r\n2,102,雑収入,1,\r\n"))));
  LoadedList list;
  const PickedItem item = static_cast<ListKind>(kind) == ListKind::Kamoku ? PickKamoku(list, com_, p, host_)
                                                                         : PickTekiyou(list, com_, p, host_);
  // With no answer queued nothing is picked, but one request is still made.
  QVERIFY(!item.picked());
  QCOMPARE(host_.pickRequests.size(), 1);
  const PickListRequest& r = host_.pickRequests.first();
  QCOMPARE(r.caption, caption);
  QCOMPARE(r.titles, titles);
  QCOMPARE(r.rows.first(), firstRow);
  QCOMPARE(r.status, QStringLiteral("Max:2"));
  // current is 1-based, so a fresh list starts on the first row.
  QCOMPARE(r.current, 1);
}

void TestPickList::pick_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("byUse");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("code");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("written");
  QTest::addColumn<QStringList>("messages");
  // Row numbers are 1-based: row 2 is 寄付, its 4 becomes 5, and every number is written back quoted
  // and padded to five.
  QTest::newRow("count + 1, the whole table written with its row numbers")
      << int(ListKind::Kamoku) << false << QStringLiteral("1,101,会費,1,\r\n2,102,寄付,1,4\r\n") << 2 << "102" << "寄付"
      << QStringLiteral("\"    1\",101,会費,1,\r\n\"    2\",102,寄付,1,5\r\n") << QStringList{};
  // By use the table reads 寄付(4), 会費(1), 雑(empty), so row 2 is 会費, which goes to 2, while the file
  // keeps its own order.
  QTest::newRow("in frequency order the n-th shown row, written in file order")
      << int(ListKind::Kamoku) << true << QStringLiteral("1,101,会費,1,1\r\n2,102,寄付,1,4\r\n3,103,雑,1,\r\n") << 2 << "101"
      << "会費" << QStringLiteral("\"    1\",101,会費,1,2\r\n\"    2\",102,寄付,1,4\r\n\"    3\",103,雑,1,\r\n")
      << QStringList{};
  // Hidden entries are not shown, so row 1 is 寄付, yet all three lines are written back with 会費's 7
  // untouched.
  QTest::newRow("hidden subjects stay in the file with their counts")
      << int(ListKind::Kamoku) << false << QStringLiteral("1,101,会費,0,7\r\n2,102,寄付,1,\r\n3,103,雑,0,\r\n") << 1 << "102"
      << "寄付" << QStringLiteral("\"    1\",101,会費,0,7\r\n\"    2\",102,寄付,1,1\r\n\"    3\",103,雑,0,\r\n") << QStringList{};
  QTest::newRow("same code twice: the first one counts, from the picked count")
      << int(ListKind::Kamoku) << false << QStringLiteral("1,5,a,1,1\r\n2,5,b,1,7\r\n") << 2 << "5" << "b"
      << QStringLiteral("\"    1\",5,a,1,8\r\n\"    2\",5,b,1,7\r\n") << QStringList{};
  QTest::newRow("past the limit every count is emptied")
      << int(ListKind::Kamoku) << false << QStringLiteral("1,1,a,1,2147483001\r\n2,2,b,1,4\r\n") << 1 << "1" << "a"
      << QStringLiteral("\"    1\",1,a,1,\r\n\"    2\",2,b,1,\r\n") << QStringList{ListsMsg::CountOverflow};
  QTest::newRow("2147483000 goes to 2147483001")
      << int(ListKind::Kamoku) << false << QStringLiteral("1,1,a,1,2147483000\r\n") << 1 << "1" << "a"
      << QStringLiteral("\"    1\",1,a,1,2147483001\r\n") << QStringList{};
  // By use the table reads 会費(5), 電気料 code 2 (3), 電気料 code 1 (empty); row 2 gives code 2, and the
  // first 電気料 in the file gets 3 + 1 = 4.
  QTest::newRow("descriptions found again by text")
      << int(ListKind::Tekiyou) << true << QStringLiteral("1,1,電気料,水道光熱費,\r\n2,2,電気料,,3\r\n3,9,会費,,5\r\n") << 2 << "2"
      << "電気料" << QStringLiteral("\"    1\",1,電気料,水道光熱費,4\r\n\"    2\",2,電気料,,3\r\n\"    3\",9,会費,,5\r\n")
      << QStringList{};
}

void TestPickList::pick()
{
  QFETCH(int, kind);
  QFETCH(bool, byUse);
  QFETCH(QString, file);
  QFETCH(int, row);
  QFETCH(QString, code);
  QFETCH(QString, name);
  QFETCH(QString, written);
  QFETCH(QStringList, messages);
  const QString p = path(QStringLiteral("l.kmd"));
  QVERIFY(WriteFileBytes(p, Cp932(file)));
  // Both flags are set so that the same byUse holds whichever kind the row tests.
  Com::setFlagAt(com_.ComList, Com::kKmkByUse, byUse ? u'1' : u'0');
  Com::setFlagAt(com_.ShowList, Com::kTekByUse, byUse ? u'1' : u'0');
  host_.picks.enqueue(ScriptedHost::pickRow(row));
  LoadedList list;
  const PickedItem item = static_cast<ListKind>(kind) == ListKind::Kamoku ? PickKamoku(list, com_, p, host_)
                                                                         : PickTekiyou(list, com_, p, host_);
  QCOMPARE(item.code, code);
  QCOMPARE(item.name, name);
  QCOMPARE(host_.texts(), messages);
  QCOMPARE(ReadFileBytes(p), Cp932(written));
  // The picked entry is current for the next show.
  QCOMPARE(list.rows.at(list.current - 1)[static_cast<ListKind>(kind) == ListKind::Kamoku ? lfCode : lfName],
           static_cast<ListKind>(kind) == ListKind::Kamoku ? code : name);
}

void TestPickList::toggleOrderIsKept()
{
  const QString p = path(QStringLiteral("t.tkd"));
  // No by-use flag is set after init, so the first table is in file order with a on top.
  QVERIFY(WriteFileBytes(p, "1,a,A,,1\r\n2,b,B,,9\r\n"));
  // The first answer flips the order and asks again; the second picks row 1 of the re-sorted
  // table, which is b with count 9.
  host_.picks << ScriptedHost::toggleOrder() << ScriptedHost::pickRow(1);
  LoadedList list;
  const PickedItem item = PickTekiyou(list, com_, p, host_);
  // Only the description flag changes; the subject flag stays '0'.
  QCOMPARE(com_.tekByUse(), u'1');
  QCOMPARE(com_.kmkByUse(), u'0');
  QCOMPARE(host_.pickRequests.size(), 2);
  QVERIFY(!host_.pickRequests.at(0).byUse);
  QVERIFY(host_.pickRequests.at(1).byUse);
  // Field 1 of a shown row is the code column.
  QCOMPARE(host_.pickRequests.at(1).rows.first().at(1), QStringLiteral("b"));
  QCOMPARE(item.code, QStringLiteral("b"));
  // Unchecked again: file order, and the setting follows.
  host_.picks << ScriptedHost::toggleOrder() << ScriptedHost::cancelPick();
  // The flag saved by the first call makes this table start in by-use order, and the toggle turns
  // it back.
  PickTekiyou(list, com_, p, host_);
  QCOMPARE(com_.tekByUse(), u'0');
  QCOMPARE(host_.pickRequests.last().rows.first().at(1), QStringLiteral("a"));
}

void TestPickList::cancelWritesNothing()
{
  const QString p = path(QStringLiteral("k.kmd"));
  // The numbers 7 and 8 and the blank line would all change if the file were rewritten, so equal
  // bytes show that nothing was written.
  const QByteArray bytes("7,1,a,1,3\r\n\r\n8,2,b,1,\r\n");
  QVERIFY(WriteFileBytes(p, bytes));
  host_.picks.enqueue(ScriptedHost::cancelPick());
  LoadedList list;
  // A current row set before the call is passed to the request unchanged.
  list.current = 2;
  QVERIFY(!PickKamoku(list, com_, p, host_).picked());
  QCOMPARE(host_.pickRequests.first().current, 2);
  QCOMPARE(ReadFileBytes(p), bytes);
}

void TestPickList::missingListShowsNothing()
{
  LoadedList list;
  // Rows from an earlier load must survive a failed one.
  list.rows = {ListEntry{"    1", "1", "before", "1", ""}};
  QVERIFY(!PickKamoku(list, com_, path(QStringLiteral("none.kmd")), host_).picked());
  // No table is requested; the only message is the missing-file text with the path.
  QVERIFY(host_.pickRequests.isEmpty());
  QCOMPARE(host_.texts(), QStringList{ListsMsg::KamokuMissing.arg(path(QStringLiteral("none.kmd")))});
  QCOMPARE(list.rows.size(), 1);
}

void TestPickList::boundsKept_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("width");
  QTest::addColumn<bool>("saveOn");
  // saveOn is expected for a subject window moved sideways or resized, but for a description
  // window only when it is resized.
  QTest::newRow("subjects moved sideways") << int(ListKind::Kamoku) << 300 << 268 << true;
  QTest::newRow("subjects resized") << int(ListKind::Kamoku) << 0 << 300 << true;
  QTest::newRow("subjects as they were") << int(ListKind::Kamoku) << 0 << 268 << false;
  QTest::newRow("descriptions moved") << int(ListKind::Tekiyou) << 300 << 268 << false;
  QTest::newRow("descriptions resized") << int(ListKind::Tekiyou) << 0 << 400 << true;
}

void TestPickList::boundsKept()
{
  QFETCH(int, kind);
  QFETCH(int, left);
  QFETCH(int, width);
  QFETCH(bool, saveOn);
  const QString p = path(QStringLiteral("k.kmd"));
  QVERIFY(WriteFileBytes(p, "1,1,a,1,\r\n"));
  // Only the description size is preset; every answer reports a top of 5 and a height of 487.
  com_.tekWidth = 268;
  com_.tekHeight = 487;
  PickListAnswer a = ScriptedHost::cancelPick();
  a.winLeft = left;
  a.winTop = 5;
  a.winWidth = width;
  a.winHeight = 487;
  host_.picks.enqueue(a);
  LoadedList list;
  const bool kamoku = static_cast<ListKind>(kind) == ListKind::Kamoku;
  const PickedItem item = kamoku ? PickKamoku(list, com_, p, host_) : PickTekiyou(list, com_, p, host_);
  QCOMPARE(item.saveOn, saveOn);
  // Whatever saveOn says, the answered bounds are stored in com_ under the kind that was shown.
  QCOMPARE(kamoku ? com_.kmkLeft : com_.tekLeft, left);
  QCOMPARE(kamoku ? com_.kmkWidth : com_.tekWidth, width);
  QCOMPARE(kamoku ? com_.kmkTop : com_.tekTop, 5);
}

void TestPickList::unreadableTailIsNotCutOff()
{
  // The hidden second entry and the undecodable third line must both survive the pick byte for
  // byte.
  const QByteArray bytes = Cp932(QStringLiteral("1,101,会費,1,5\r\n2,102,寄付,0,\r\n")) + "3,103,\x85\x40\x85,1,\r\n";
  const QString p = path(QStringLiteral("bad.kmd"));
  QVERIFY(WriteFileBytes(p, bytes));
  host_.picks.enqueue(ScriptedHost::pickRow(1));
  LoadedList list;
  const PickedItem item = PickKamoku(list, com_, p, host_);
  // Row 1 is 会費 because 寄付 is hidden.
  QCOMPARE(item.name, QStringLiteral("会費"));
  QCOMPARE(host_.shown.size(), 1);
  QVERIFY(host_.shown.first().text.startsWith(ListsMsg::KamokuReadFailed));
  QCOMPARE(ReadFileBytes(p), bytes);
}

void TestPickList::badFiles_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("rows");
  QTest::addColumn<bool>("readFault"); // the part-read message is shown and the file is never written
  QTest::addColumn<QStringList>("first"); // code, name, count of the first row
  QTest::newRow("empty file") << QByteArray() << 0 << false << QStringList{};
  QTest::newRow("only blank lines") << QByteArray("\r\n  \r\n\t\n") << 0 << false << QStringList{};
  // The cut-off second line has no flag, so it is not offered, and this counts as no read fault.
  QTest::newRow("cut off in the last line") << QByteArray("1,1,a,1,2\r\n2,2,b") << 1 << false << QStringList{"1", "a", "2"};
  QTest::newRow("too many fields") << QByteArray("1,1,a,1,2,x,y,z\r\n") << 1 << false << QStringList{"1", "a", "2"};
  // The first line has no flag and is left out; the second has four fields, so its count is empty.
  QTest::newRow("too few fields: no flag, not offered") << QByteArray("1,1,a\r\n2,2,b,1\r\n") << 1 << false
                                                     << QStringList{"2", "b", ""};
  // Codes and counts are kept as the text in the file, letters included.
  QTest::newRow("letters for codes and counts") << QByteArray("1,x1,a,1,many\r\n") << 1 << false << QStringList{"x1", "a", "many"};
  // Refused whole rather than shown garbled.
  QTest::newRow("UTF-8 text") << QByteArray("1,1,\xe4\xbc\x9a\xe8\xb2\xbb,1,\r\n") << 0 << true << QStringList{};
  // Reading stops at the second line, so only the first is offered; the third good line is missing
  // from the table but stays in the file.
  QTest::newRow("a byte that is not CP932 midway") << QByteArray("1,1,a,1,\r\n2,2,\x85\x40,1,\r\n3,3,c,1,\r\n") << 1 << true
                                                   << QStringList{"1", "a", ""};
  QByteArray many;
  // Ten thousand ASCII lines, each repeating its number in the number, code and count fields.
  for (int i = 1; i <= 10000; ++i) many += QStringLiteral("%1,%1,n%1,1,%1\r\n").arg(i).toLatin1();
  QTest::newRow("10 000 entries") << many << 10000 << false << QStringList{"1", "n1", "1"};
}

void TestPickList::badFiles()
{
  QFETCH(QByteArray, bytes);
  QFETCH(int, rows);
  QFETCH(bool, readFault);
  QFETCH(QStringList, first);
  const QString p = path(QStringLiteral("k.kmd"));
  QVERIFY(WriteFileBytes(p, bytes));
  // Shown and left with Esc: nothing is written.
  host_.picks.enqueue(ScriptedHost::cancelPick());
  LoadedList list;
  // The Esc answer ends with nothing picked, after one request whose status counts the offered
  // rows.
  QVERIFY(!PickKamoku(list, com_, p, host_).picked());
  QCOMPARE(host_.pickRequests.size(), 1);
  QCOMPARE(host_.pickRequests.first().status, QStringLiteral("Max:%1").arg(rows));
  QCOMPARE(host_.shown.size(), readFault ? 1 : 0);
  if (readFault) QVERIFY(host_.shown.first().text.startsWith(ListsMsg::KamokuReadFailed + u'\r'));
  QCOMPARE(ReadFileBytes(p), bytes);
  // With no rows there is nothing to pick, so the test stops here.
  if (rows == 0) return;
  if (!first.isEmpty())
    QCOMPARE((QStringList{list.rows.first()[lfCode], list.rows.first()[lfName], list.rows.first()[lfCount]}), first);
  // A pick counts; a file read only in part is still never written.
  host_.picks.enqueue(ScriptedHost::pickRow(1));
  const QString code = list.rows.first()[lfCode];
  // Picking row 1 returns its code; a fully read file is then written back with padded, quoted
  // numbers and a new count, while a partly read one keeps its bytes.
  QCOMPARE(PickKamoku(list, com_, p, host_).code, code);
  if (readFault) QCOMPARE(ReadFileBytes(p), bytes);
  else QVERIFY(ReadFileBytes(p) != bytes);
}

QTEST_GUILESS_MAIN(TestPickList)
#include "tst_picklist.moc"
