/*
 * Exercises reading, writing, use counting and path choice for list files. Each test writes CP932
 * bytes into a fresh temporary directory, then checks what ReadListFile, WriteListFile, LoadList
 * and CountUse return and what they leave on disk. The anonymous helpers turn text into CP932
 * bytes and entries into "no|code|name|third|count" lines, so whole tables compare as string
 * lists. ScriptedHost collects every shown message. init replaces the directory and clears those
 * messages before each slot, so no test sees another's files or messages.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "app/app.h"
#include "lists/listfile.h"
#include "lists/lists_messages.h"
#include "filebytes.h"
#include "scripted_host.h"

namespace {

// Converts test text to the CP932 bytes the list files are stored in; every string passed here has
// a CP932 form.
QByteArray Cp932(const QString& s)
{
  QByteArray b;
  ToCp932(s, &b);
  return b;
}

// Fields go in the order no, code, name, third, count, and ListEntry is brace-initialised from
// exactly these five strings.
ListEntry E(const QString& no, const QString& code, const QString& name, const QString& third, const QString& count)
{
  return {no, code, name, third, count};
}

// Entries as "no|code|name|third|count" lines, for readable tables.
QStringList Show(const QList<ListEntry>& rows)
{
  QStringList out;
  // Joins every field with '|', so an empty field shows as adjacent bars: {1,101,x,1,""} becomes
  // "1|101|x|1|".
  for (const ListEntry& e : rows) out << QStringList(e.begin(), e.end()).join(u'|');
  return out;
}

} // namespace

class TestListFile : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void readLines_data();
  void readLines();
  void shownOnly();
  void writeQuotesAndReadsBack();
  void emptyFieldsWriteNothing();
  void letterCaseOfNameIgnored();
  void missingList_data();
  void missingList();
  void partReadListKeepsEntriesAndFile();
  void countUse_data();
  void countUse();
  void countUseInFilteredListKeepsHiddenEntries();
  void fixShowFlags();
  void listInUse_data();
  void listInUse();

private:
  // Held by pointer so that init can swap in a new directory for every test; resetting the pointer
  // destroys the old QTemporaryDir, which removes its files.
  std::unique_ptr<QTemporaryDir> dir_;
  // Records every message the code under test shows; texts() gives their text in order, and shown
  // keeps the full records.
  ScriptedHost host_;
  QString path(const QString& name) const { return dir_->filePath(name); }
};

void TestListFile::init()
{
  // With a new directory, a name like a.kmd never exists before the test writes it.
  dir_ = std::make_unique<QTemporaryDir>();
  // Messages left over from the previous test would otherwise break the texts() comparisons.
  host_.shown.clear();
}

void TestListFile::readLines_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("rows");
  // Reading replaces the first field with the 1-based position, so 7 and 9 become 1 and 2; an
  // empty count stays empty.
  QTest::newRow("plain entries renumbered")
      << QStringLiteral("7,101,会費収入,1,3\r\n9,102,雑収入,0,\r\n")
      << QStringList{QStringLiteral("1|101|会費収入|1|3"), QStringLiteral("2|102|雑収入|0|")};
  QTest::newRow("quoted half-width space is one field")
      << QStringLiteral("1,001,\"総会 資料\",1,\r\n") << QStringList{QStringLiteral("1|001|総会 資料|1|")};
  // Without quotes the half-width space ends a field, so later fields shift one place right and
  // the trailing empty field falls outside the five kept.
  QTest::newRow("unquoted half-width space splits the field")
      << QStringLiteral("1,001,総会 資料,1,\r\n") << QStringList{QStringLiteral("1|001|総会|資料|1")};
  QTest::newRow("full-width space is ordinary")
      << QStringLiteral("1,001,総会　資料,1,\r\n") << QStringList{QStringLiteral("1|001|総会　資料|1|")};
  // Inside quotes a doubled quote reads as one quote, and the comma stays part of the name.
  QTest::newRow("doubled quotes and comma inside quotes")
      << QStringLiteral("1,002,\"a\"\"b,c\",,\r\n") << QStringList{QStringLiteral("1|002|a\"b,c||")};
  QTest::newRow("two commas give an empty field")
      << QStringLiteral("1,,現金,1,5\r\n") << QStringList{QStringLiteral("1||現金|1|5")};
  QTest::newRow("missing trailing fields are empty")
      << QStringLiteral("1,111\r\n") << QStringList{QStringLiteral("1|111|||")};
  QTest::newRow("extra fields are dropped")
      << QStringLiteral("1,111,現金,1,2,x,y\r\n") << QStringList{QStringLiteral("1|111|現金|1|2")};
  // Lines that are empty or hold only spaces or tabs make no entry and use up no number.
  QTest::newRow("blank lines make no entry")
      << QStringLiteral("\r\n1,1,a,1,\r\n   \r\n\t\r\n\r\n2,2,b,1,\r\n\r\n")
      << QStringList{QStringLiteral("1|1|a|1|"), QStringLiteral("2|2|b|1|")};
  // A bare LF ends a line, a final line with no terminator is still read, and leading blanks are
  // dropped.
  QTest::newRow("bare LF and leading blanks")
      << QStringLiteral("  1,1,a,1,\n\t2,2,b,1,") << QStringList{QStringLiteral("1|1|a|1|"), QStringLiteral("2|2|b|1|")};
  // A quoted, space-padded first field is renumbered like any other.
  QTest::newRow("pick-list row number in quotes")
      << QStringLiteral("\"    3\",3,c,1,\r\n") << QStringList{QStringLiteral("1|3|c|1|")};
  QTest::newRow("entry with empty name kept")
      << QStringLiteral("3,,,1,\r\n") << QStringList{QStringLiteral("1|||1|")};
  // An empty file still reads as ok, with no entries.
  QTest::newRow("empty file") << QString() << QStringList{};
}

void TestListFile::readLines()
{
  QFETCH(QString, text);
  QFETCH(QStringList, rows);
  // The test writes raw bytes, so the decoding under test is done by the reader alone.
  QVERIFY(WriteFileBytes(path(QStringLiteral("a.kmd")), Cp932(text)));
  QList<ListEntry> read;
  const ListReadResult r = ReadListFile(path(QStringLiteral("a.kmd")), &read);
  QVERIFY(r.ok);
  QCOMPARE(Show(read), rows);
}

void TestListFile::shownOnly()
{
  QVERIFY(WriteFileBytes(path(QStringLiteral("a.kmd")), Cp932(QStringLiteral("1,1,a,1,\r\n2,2,b,0,\r\n3,3,c,,\r\n4,4,d,1,\r\n"))));
  QList<ListEntry> read;
  // With the third argument true, entries flagged 0 or left empty are dropped, and numbering
  // counts only kept entries, so d becomes 2.
  QVERIFY(ReadListFile(path(QStringLiteral("a.kmd")), &read, true).ok);
  QCOMPARE(Show(read), (QStringList{QStringLiteral("1|1|a|1|"), QStringLiteral("2|4|d|1|")}));
}

void TestListFile::writeQuotesAndReadsBack()
{
  // Covers a space-padded number, a name that needs quoting, a quote with a comma, and a 1<<20
  // (1048576) character name to check a long field survives the round trip.
  const QList<ListEntry> rows{E(QStringLiteral("    1"), QStringLiteral("1"), QStringLiteral("総会 資料"), QStringLiteral("1"), QString()),
                              E(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("a\"b,c"), QStringLiteral("0"), QStringLiteral("12")),
                              E(QStringLiteral("3"), QString(), QString(1 << 20, u'長'), QStringLiteral("1"), QString())};
  const QString p = path(QStringLiteral("w.tkd"));
  QVERIFY(WriteListFile(p, rows).ok);
  // Only the start is compared because the third line is over a megabyte; fields with a space,
  // quote or comma are quoted, and inner quotes are doubled.
  QVERIFY(ReadFileBytes(p).startsWith(Cp932(QStringLiteral("\"    1\",1,\"総会 資料\",1,\r\n2,2,\"a\"\"b,c\",0,12\r\n"))));
  QList<ListEntry> read;
  QVERIFY(ReadListFile(p, &read).ok);
  QCOMPARE(read.size(), 3);
  for (int i = 0; i < 3; ++i) {
    // The loop starts at field 1 because reading renumbers field 0, so a written "    1" does not
    // come back as written.
    for (int f = 1; f < kListFields; ++f) QCOMPARE(read[i][static_cast<size_t>(f)], rows[i][static_cast<size_t>(f)]);
  }
}

void TestListFile::emptyFieldsWriteNothing()
{
  const QString p = path(QStringLiteral("e.kmd"));
  QVERIFY(WriteListFile(p, {E(QStringLiteral("3"), QString(), QString(), QStringLiteral("1"), QString())}).ok);
  // Empty fields are written as nothing between the commas, not as a pair of quotes.
  QCOMPARE(ReadFileBytes(p), QByteArray("3,,,1,\r\n"));
  // A character with no CP932 form is refused before anything is written.
  const TextFileResult r = WriteListFile(p, {E(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("🍣"), QStringLiteral("1"), QString())});
  QVERIFY(!r.ok);
  // The result marks the cause as an unencodable character, not only as a failure.
  QVERIFY(r.unencodable);
  // The old contents are unchanged, so a refused write leaves the existing file as it was.
  QCOMPARE(ReadFileBytes(p), QByteArray("3,,,1,\r\n"));
}

void TestListFile::letterCaseOfNameIgnored()
{
  // The file is created in lower case and then named with a capital K, which only differs on a
  // case-sensitive file system.
  QVERIFY(WriteFileBytes(path(QStringLiteral("kamoku3.kmd")), "1,1,a,1,\r\n"));
  QList<ListEntry> read;
  QVERIFY(ReadListFile(path(QStringLiteral("Kamoku3.kmd")), &read).ok);
  QCOMPARE(read.size(), 1);
  QVERIFY(WriteListFile(path(QStringLiteral("Kamoku3.kmd")), {E(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("b"), QStringLiteral("1"), QString())}).ok);
  // Writing through the other spelling reuses the existing file, not a second one beside it.
  QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{QStringLiteral("kamoku3.kmd")});
  QCOMPARE(ReadFileBytes(path(QStringLiteral("kamoku3.kmd"))), QByteArray("1,2,b,1,\r\n"));
}

void TestListFile::missingList_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("message");
  const QString p = QStringLiteral("/no/such/x.kmd");
  // Each kind has its own message, with the path inserted and a \r between its two sentences.
  QTest::newRow("subjects") << int(ListKind::Kamoku)
      << QStringLiteral("前回の科目ファイル /no/such/x.kmd が見つかりません。\r＜設定．．．科目リストの作成＞をクリックして下さい。");
  QTest::newRow("descriptions") << int(ListKind::Tekiyou)
      << QStringLiteral("前回の摘要リスト（/no/such/x.kmd）が見つかりません。\r＜設定．．．摘要リストの作成＞をクリックして下さい。");
}

void TestListFile::missingList()
{
  QFETCH(int, kind);
  QFETCH(QString, message);
  LoadedList list;
  list.rows = {E(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("before"), QStringLiteral("1"), QString())};
  list.path = QStringLiteral("/old.kmd");
  // A missing file makes LoadList return false and show exactly one message, and the list keeps
  // the rows and path it had before.
  QVERIFY(!LoadList(list, static_cast<ListKind>(kind), QStringLiteral("/no/such/x.kmd"), host_));
  QCOMPARE(host_.texts(), QStringList{message});
  QCOMPARE(list.rows.size(), 1);
  QCOMPARE(list.path, QStringLiteral("/old.kmd"));
}

void TestListFile::partReadListKeepsEntriesAndFile()
{
  // Two good lines come first, then a line the reader cannot decode, then a good line; reading
  // stops at the bad line, so the fourth entry is never loaded.
  const QByteArray bytes = Cp932(QStringLiteral("1,101,会費,1,5\r\n2,102,寄付,1,\r\n")) + "3,103,\x85\x40\x85,1,\r\n4,104,x,1,\r\n";
  const QString p = path(QStringLiteral("bad.kmd"));
  QVERIFY(WriteFileBytes(p, bytes));
  LoadedList list;
  // A partial read still counts as loaded: LoadList returns true with the entries before the bad
  // line and sets complete to false.
  QVERIFY(LoadList(list, ListKind::Kamoku, p, host_));
  QCOMPARE(Show(list.rows), (QStringList{QStringLiteral("1|101|会費|1|5"), QStringLiteral("2|102|寄付|1|")}));
  QVERIFY(!list.complete);
  QCOMPARE(host_.shown.size(), 1);
  // The single message begins with the read-failed text and a \r, and ends with the note that only
  // part of the list is shown.
  QVERIFY(host_.shown.at(0).text.startsWith(ListsMsg::KamokuReadFailed + u'\r'));
  QVERIFY(host_.shown.at(0).text.endsWith(ListsMsg::ListPartShown));
  // Counting a pick must not cut the file down to what could be read.
  QVERIFY(CountUse(list, 0, host_));
  // 5 plus one pick gives 6 in memory, while the bytes on disk stay identical because the list is
  // not complete.
  QCOMPARE(list.rows[0][lfCount], QStringLiteral("6"));
  QCOMPARE(ReadFileBytes(p), bytes);
}

void TestListFile::countUse_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("file");
  QTest::addColumn<int>("picked");
  QTest::addColumn<QString>("after");
  QTest::addColumn<bool>("overflowMessage");
  // An empty count is taken as 0 and counts up to 1.
  QTest::newRow("empty count")
      << int(ListKind::Kamoku) << QStringLiteral("1,1,a,1,\r\n") << 0 << QStringLiteral("1,1,a,1,1\r\n") << false;
  QTest::newRow("letters count as 0")
      << int(ListKind::Kamoku) << QStringLiteral("1,1,a,1,x\r\n") << 0 << QStringLiteral("1,1,a,1,1\r\n") << false;
  // 2147483000 still counts up normally, but a stored 2147483001 (next row) makes CountUse empty
  // the count of every entry, including the picked one, and show the overflow message.
  QTest::newRow("2147483000 still counts up")
      << int(ListKind::Kamoku) << QStringLiteral("1,1,a,1,2147483000\r\n2,2,b,1,4\r\n") << 0
      << QStringLiteral("1,1,a,1,2147483001\r\n2,2,b,1,4\r\n") << false;
  QTest::newRow("past the limit every count is emptied")
      << int(ListKind::Kamoku) << QStringLiteral("1,1,a,1,2147483001\r\n2,2,b,1,4\r\n") << 0
      << QStringLiteral("1,1,a,1,\r\n2,2,b,1,\r\n") << true;
  // The pick of row 1 (b, code 5, count 7) is credited to the first entry with code 5, which takes
  // the picked count plus one: 7 + 1 = 8.
  QTest::newRow("same code: the first entry counts")
      << int(ListKind::Kamoku) << QStringLiteral("1,5,a,1,1\r\n2,5,b,1,7\r\n") << 1
      << QStringLiteral("1,5,a,1,8\r\n2,5,b,1,7\r\n") << false;
  // Descriptions match by name: picking row 1 (the second 電気料, count 3) sets the first 電気料 to 4,
  // and the shared code 1 on 水道料 is ignored.
  QTest::newRow("descriptions are found by text")
      << int(ListKind::Tekiyou) << QStringLiteral("1,1,電気料,,\r\n2,2,電気料,,3\r\n3,1,水道料,,\r\n") << 1
      << QStringLiteral("1,1,電気料,,4\r\n2,2,電気料,,3\r\n3,1,水道料,,\r\n") << false;
}

void TestListFile::countUse()
{
  QFETCH(int, kind);
  QFETCH(QString, file);
  QFETCH(int, picked);
  QFETCH(QString, after);
  QFETCH(bool, overflowMessage);
  const QString p = path(QStringLiteral("c.kmd"));
  QVERIFY(WriteFileBytes(p, Cp932(file)));
  LoadedList list;
  QVERIFY(LoadList(list, static_cast<ListKind>(kind), p, host_));
  // CountUse writes the list back to the path it was loaded from, which is the file compared next.
  QVERIFY(CountUse(list, picked, host_));
  // Exactly one overflow message is expected in the limit case and none otherwise.
  QCOMPARE(host_.texts(), overflowMessage ? QStringList{ListsMsg::CountOverflow} : QStringList{});
  QCOMPARE(ReadFileBytes(p), Cp932(after));
}

void TestListFile::countUseInFilteredListKeepsHiddenEntries()
{
  const QString p = path(QStringLiteral("f.kmd"));
  // a and c are flagged 0, so the filtered load holds only b, at index 0.
  QVERIFY(WriteFileBytes(p, "1,1,a,0,\r\n2,2,b,1,\r\n3,3,c,0,9\r\n"));
  LoadedList list;
  QVERIFY(LoadList(list, ListKind::Kamoku, p, host_, true));
  QCOMPARE(list.rows.size(), 1);
  // The write still carries the hidden a and c, c's count 9 included, and only b's count changes.
  QVERIFY(CountUse(list, 0, host_));
  QCOMPARE(list.rows[0][lfCount], QStringLiteral("1"));
  QCOMPARE(ReadFileBytes(p), QByteArray("1,1,a,0,\r\n2,2,b,1,1\r\n3,3,c,0,9\r\n"));
}

void TestListFile::fixShowFlags()
{
  // Flags "0", empty, "2" and "1" go in; only the "0" stays as it was, while the empty one and "2"
  // both become "1".
  QList<ListEntry> rows{E({}, {}, {}, QStringLiteral("0"), {}), E({}, {}, {}, QString(), {}), E({}, {}, {}, QStringLiteral("2"), {}),
                        E({}, {}, {}, QStringLiteral("1"), {})};
  FixShowFlags(rows);
  QStringList flags;
  for (const ListEntry& e : rows) flags << e[lfShow];
  QCOMPARE(flags, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
}

void TestListFile::listInUse_data()
{
  QTest::addColumn<QString>("setting");
  QTest::addColumn<QString>("standard");
  QTest::addColumn<QString>("expected");
  // A path in the setting is used as given; without one, the notes entry's list path is used; with
  // neither, a default file under the data folder is used.
  QTest::newRow("setting wins") << QStringLiteral("/l/k.kmd") << QStringLiteral("/t/s.kmd") << QStringLiteral("/l/k.kmd");
  QTest::newRow("ledger type's list") << QString() << QStringLiteral("/t/s.kmd") << QStringLiteral("/t/s.kmd");
  QTest::newRow("default file") << QString() << QString() << QStringLiteral("/data/DuzeDive/Kamoku3.kmd");
}

void TestListFile::listInUse()
{
  QFETCH(QString, setting);
  QFETCH(QString, standard);
  QFETCH(QString, expected);
  App app(host_);
  app.dataFolder = QStringLiteral("/data");
  app.com.KamokuName = setting;
  app.notes[4].useKamoku = standard;
  // The last argument, 4, selects the notes entry that supplies the fallback path.
  QCOMPARE(KamokuListPath(app.com, app.notes, app.dataFolder, 4), expected);
  app.com.TekiyouName = setting;
  app.notes[4].useTekiyou = standard;
  // Descriptions follow the same three steps; their default differs from the subject one only in
  // the file name.
  QCOMPARE(TekiyouListPath(app.com, app.notes, app.dataFolder, 4), QString(expected).replace(QStringLiteral("Kamoku3.kmd"), QStringLiteral("Tekiyou.tkd")));
}

QTEST_GUILESS_MAIN(TestListFile)
#include "tst_listfile.moc"
