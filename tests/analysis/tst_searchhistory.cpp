/*
 * Checks the search and replace history helpers: AddToHistory updates a most-recent-first list in
 * place, and SaveHistory and LoadHistory move a list to and from a per-kind file in the App's data
 * folder. Each test function gets a fresh temporary folder and App from init. ScriptedHost records
 * every message shown. Tests count host_.shown to prove that a failure is reported exactly once
 * and that a success shows nothing.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "analysis/searchhistory.h"
#include "analysis/searchhistory_messages.h"
#include "common/codec.h"
#include "app/app.h"
#include "scripted_host.h"

namespace {

// Returns "語1" to "語n", all distinct, so moves and drops can be seen by position; an n of zero or
// less gives an empty list.
QStringList Numbered(int n)
{
  QStringList l;
  for (int i = 1; i <= n; ++i) l << QStringLiteral("語%1").arg(i);
  return l;
}

} // namespace

class TestSearchHistory : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void init();
  void add_data();
  void add();
  void saveAndLoad_data();
  void saveAndLoad();
  void loadSkipsEmptyLinesAndKeepsThirty();
  void unreadableFileKeepsWhatWasRead();
  void unencodableTextIsReported();

private:
  std::unique_ptr<QTemporaryDir> dir_;
  ScriptedHost host_;
  std::unique_ptr<App> app_;
};

// QtTest runs init before each test function, so every test starts with an empty folder and an App
// with no history file.
void TestSearchHistory::init()
{
  dir_ = std::make_unique<QTemporaryDir>();
  // host_ is a member that outlives each test, unlike dir_ and app_, so its recorded messages must
  // be cleared here or later counts would include earlier tests.
  host_.shown.clear();
  app_ = std::make_unique<App>(host_);
  app_->dataFolder = dir_->path();
}

void TestSearchHistory::add_data()
{
  QTest::addColumn<QStringList>("before");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("after");
  // Worked case: entries 語1 語2 語3 語4 交通費 語6; moving index 4 to 0 gives 交通費 語1 語2 語3 語4 語6, and the
  // list keeps its length of six.
  QStringList fifth = Numbered(6);
  fifth[4] = QStringLiteral("交通費");
  QStringList moved = fifth;
  moved.move(4, 0);
  QTest::newRow("5th entry moves to the front") << fifth << QStringLiteral("交通費") << moved;
  // The old "ABC" is removed and the new spelling "abc" is the one kept at the front.
  QTest::newRow("equal without regard to case")
      << QStringList{QStringLiteral("a"), QStringLiteral("ABC"), QStringLiteral("b")} << QStringLiteral("abc")
      << QStringList{QStringLiteral("abc"), QStringLiteral("a"), QStringLiteral("b")};
  QTest::newRow("full-width letters are other text")
      << QStringList{QStringLiteral("ａｂｃ")} << QStringLiteral("abc") << QStringList{QStringLiteral("abc"), QStringLiteral("ａｂｃ")};
  QTest::newRow("empty text adds nothing") << Numbered(3) << QString() << Numbered(3);
  // Adding to a full list of 30 drops the last entry, 語30, so the length stays 30.
  QStringList full = Numbered(30);
  QStringList afterFull = Numbered(29);
  afterFull.prepend(QStringLiteral("新"));
  QTest::newRow("never more than 30") << full << QStringLiteral("新") << afterFull;
  QTest::newRow("first entry") << QStringList{} << QStringLiteral("x") << QStringList{QStringLiteral("x")};
}

void TestSearchHistory::add()
{
  QFETCH(QStringList, before);
  QFETCH(QString, text);
  QFETCH(QStringList, after);
  AddToHistory(before, text);
  QCOMPARE(before, after);
}

void TestSearchHistory::saveAndLoad_data()
{
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("file");
  QTest::newRow("search") << int(HistoryKind::Search) << QStringLiteral("TSerch.dat");
  QTest::newRow("replace") << int(HistoryKind::Replace) << QStringLiteral("TReplace.dat");
}

void TestSearchHistory::saveAndLoad()
{
  QFETCH(int, kind);
  QFETCH(QString, file);
  const HistoryKind k = static_cast<HistoryKind>(kind);
  // Before any save there is no file, and loading gives an empty list rather than an error.
  QCOMPARE(LoadHistory(*app_, k), QStringList{});
  const QStringList h{QStringLiteral("電気料"), QStringLiteral("a b"), QStringLiteral("\"q\",")};
  QVERIFY(SaveHistory(*app_, k, h));
  QFile f(dir_->filePath(file));
  QVERIFY(f.open(QIODevice::ReadOnly));
  QByteArray expected;
  // Every line ends in CRLF, the last one included, and quotes and commas are written as they
  // stand, without escaping.
  ToCp932(QStringLiteral("電気料\r\na b\r\n\"q\",\r\n"), &expected);
  QCOMPARE(f.readAll(), expected);
  QCOMPARE(LoadHistory(*app_, k), h);
  QCOMPARE(host_.shown.size(), 0);
}

void TestSearchHistory::loadSkipsEmptyLinesAndKeepsThirty()
{
  // Forty-one lines with an empty one at index 2: the empty line is skipped and reading stops
  // after thirty entries, so the result is 語1 to 語30.
  QStringList lines = Numbered(40);
  lines.insert(2, QString());
  QVERIFY(WriteTextLines(HistoryPath(*app_, HistoryKind::Search), lines).ok);
  QCOMPARE(LoadHistory(*app_, HistoryKind::Search), Numbered(30));
}

void TestSearchHistory::unreadableFileKeepsWhatWasRead()
{
  const QString p = HistoryPath(*app_, HistoryKind::Replace);
  QFile f(p);
  QVERIFY(f.open(QIODevice::WriteOnly));
  // The third line holds bytes the test expects reading to fail on; the two lines before them are
  // still returned.
  const QByteArray bytes = QByteArray("one\r\ntwo\r\nth\x85\x40ree\r\n");
  f.write(bytes);
  f.close();
  QCOMPARE(LoadHistory(*app_, HistoryKind::Replace), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
  QCOMPARE(host_.shown.size(), 1);
  QVERIFY(host_.shown.at(0).text.startsWith(SearchHistoryMsg::ReplaceReadError + u'\r'));
  // A failed load leaves the file's bytes as they were.
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), bytes);
}

void TestSearchHistory::unencodableTextIsReported()
{
  QVERIFY(SaveHistory(*app_, HistoryKind::Search, {QStringLiteral("前")}));
  // The emoji cannot be written, so the save returns false, one message is shown and the earlier
  // file with 前 stays readable.
  QVERIFY(!SaveHistory(*app_, HistoryKind::Search, {QStringLiteral("🍣"), QStringLiteral("前")}));
  QCOMPARE(host_.shown.size(), 1);
  QVERIFY(host_.shown.at(0).text.startsWith(SearchHistoryMsg::SearchWriteError + u'\r'));
  QCOMPARE(LoadHistory(*app_, HistoryKind::Search), QStringList{QStringLiteral("前")});
}

QTEST_GUILESS_MAIN(TestSearchHistory)
#include "tst_searchhistory.moc"
