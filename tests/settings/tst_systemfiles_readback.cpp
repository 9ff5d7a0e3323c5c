// Every file the program writes for itself reads back to the record it was written from: the
// settings, the ledger types, the deposit-book titles, the bank account list and the lists.
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "settings/bankaccounts.h"
#include "app/app.h"
#include "lists/listfile.h"
#include "scripted_host.h"
#include "settings/comfile.h"
#include "settings/ledgertypes.h"

// Registers the record types with the meta-type system so that QTest data columns can carry them
// by value.
Q_DECLARE_METATYPE(Com)
Q_DECLARE_METATYPE(NoteTable)
Q_DECLARE_METATYPE(BankItemRec)
Q_DECLARE_METATYPE(KouzaTable)

namespace {

// A data folder, one App writing into it, one reading from it.
struct Folder {
  // Each Folder has its own temporary directory, so two Folders never share files.
  QTemporaryDir dir;
  ScriptedHost host;
  // host is declared before both Apps, which take it at construction. Both report through it, so
  // one host.texts() check covers writing and reading.
  App writer{host};
  App reader{host};
  Folder()
  {
    writer.dataFolder = dir.path();
    reader.dataFolder = dir.path();
    // Only the writer's version is set here; the reader's is set by settingsSay.
    writer.com.gVersion = 246;
  }
  // The settings file's version is what the readers of the other files go by.
  void settingsSay(int version) { reader.com.gVersion = version; }
};

// The first line where two writings differ, to say where a record did not come back.
QString FirstDifference(const QStringList& got, const QStringList& want)
{
  for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i) {
    const QString g = i < got.size() ? got.at(i) : QStringLiteral("<none>");
    const QString w = i < want.size() ? want.at(i) : QStringLiteral("<none>");
    if (g != w) return QStringLiteral("line %1: got \"%2\", want \"%3\"").arg(i + 1).arg(g, w);
  }
  // Equal writings mean the records differ only in a field the file does not carry.
  return QStringLiteral("the records differ in a field that is not written");
}

QStringList FileLines(const QString& path)
{
  QStringList l;
  ReadTextLines(path, &l);
  return l;
}

// Texts that a line-ordered file must carry as they are.
const QString kBlanks = QStringLiteral("  ");
const QString kLeadTrail = QStringLiteral(" 前後に空白 ");
const QString kFullWidthBlank = QStringLiteral("　全角　");
const QString kCommaQuote = QStringLiteral("A社,\"B\"店");

// A settings record that the read-time corrections leave alone.
Com SteadyCom()
{
  Com c;
  c.gVersion = 246;
  c.PathName = QStringLiteral("/home/利用者/zozuZU/ViraDad/令和8年 現金.csv");
  c.FoName = QStringLiteral("IPAゴシック");
  c.prtFoName = QStringLiteral("IPAゴシック");
  c.sectWd = -1; // useSect is off
  c.xMove465 = 7;
  c.yMove465 = -7;
  c.xMove32 = 3;
  c.yMove32 = -3;
  c.mainWidth = 900;
  c.PapLMergin = -2;
  return c;
}

} // namespace

class TestSystemFilesReadBack : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void settings_data();
  void settings();
  void ledgerTypes_data();
  void ledgerTypes();
  void depositTitles_data();
  void depositTitles();
  void bankAccounts_data();
  void bankAccounts();
  void lists_data();
  void lists();
};

void TestSystemFilesReadBack::settings_data()
{
  QTest::addColumn<Com>("written");
  QTest::addColumn<Com>("read");

  // What a first run writes: the defaults of a folder without settings.
  {
    Folder f;
    // No settings file exists yet, so the read fills writer.com with defaults for the given
    // arguments; that record is what a first run writes.
    QVERIFY(ReadComFile(f.writer, QStringLiteral("IPAゴシック"), 10));
    Com read = f.writer.com;
    read.sectWd = -1; // the department column is off: its width reads as hidden
    QTest::newRow("new file") << f.writer.com << read;
  }
  const Com steady = SteadyCom();
  QTest::newRow("current record") << steady << steady;
  // Records still carrying the version of the file they were read from are written in the full
  // layout all the same, so the file says the version whose layout it has.
  for (int v : {120, 189, 193, 227}) {
    Com c = steady;
    c.gVersion = v;
    // Each older record must read back as the steady record at version 246.
    QTest::newRow(qPrintable(QStringLiteral("record of version %1").arg(v))) << c << steady;
  }
  Com newer = steady;
  newer.gVersion = 300;
  // A version above 246 reads back unchanged, version included.
  QTest::newRow("record of a newer version") << newer << newer;
  Com texts = steady;
  texts.PathName.clear();
  texts.DataDir = kBlanks;
  texts.reserved19 = kLeadTrail;
  texts.pUserName = kFullWidthBlank;
  texts.pSectionName = kCommaQuote;
  texts.ComList.clear();
  texts.ShowList = QString(30, u'0');
  // The names mix empty, blank-edged and 255-character texts in one list.
  texts.BfileName = {QString(), kLeadTrail, QString(), QString(255, u'長')};
  texts.UserColor[3].clear();
  texts.jpNengou.clear();
  texts.dmyCur = -12345;
  texts.ymdWd = -1;
  texts.PrintFormTop = -30;
  QTest::newRow("empty and blank texts, negative numbers") << texts << texts;
  Com broken = steady;
  broken.pUserName = QStringLiteral("一行目\r\n二行目");
  Com joined = steady;
  joined.pUserName = QStringLiteral("一行目  二行目");
  // Each line-break character becomes one space, so "\r\n" gives two spaces and the text stays on
  // its own line.
  QTest::newRow("line break in a text keeps the layout") << broken << joined;
}

void TestSystemFilesReadBack::settings()
{
  QFETCH(Com, written);
  QFETCH(Com, read);
  Folder f;
  f.writer.com = written;
  QVERIFY(WriteComFile(f.writer));
  // The empty font name and 0 passed here differ from every written record, so a match shows the
  // values came from the file.
  QVERIFY(ReadComFile(f.reader, QString(), 0));
  QCOMPARE(f.host.texts(), QStringList());
  // The version is compared first, on its own, so a version mismatch reports both numbers plainly.
  QCOMPARE(f.reader.com.gVersion, read.gVersion);
  if (!(f.reader.com == read)) {
    // Say which line: both records written side by side.
    Folder got, want;
    got.writer.com = f.reader.com;
    want.writer.com = read;
    QVERIFY(WriteComFile(got.writer) && WriteComFile(want.writer));
    QFAIL(qPrintable(FirstDifference(FileLines(ComFilePath(got.writer)), FileLines(ComFilePath(want.writer)))));
  }
}

void TestSystemFilesReadBack::ledgerTypes_data()
{
  QTest::addColumn<NoteTable>("written");
  QTest::addColumn<NoteTable>("read");
  const NoteTable defaults = DefaultNoteTable(QStringLiteral("/home/利用者/zozuZU"));
  QTest::newRow("new file") << defaults << defaults;

  NoteTable odd = defaults;
  // useNameFlg 0 in slot 0 and -5 in slot 1 cover zero and negative integer lines.
  odd[0].useNameFlg = 0;
  odd[1].dmyNote3 = -5;
  odd[2].TitleName = kBlanks;
  odd[3].nCode = kLeadTrail;
  odd[4].tekiyouTxt = kFullWidthBlank;
  odd[5].kamokuTxt = kCommaQuote;
  // Slot 6 becomes a default record with three more of its texts emptied.
  odd[6] = NoteRec{};
  odd[6].NoTxt.clear();
  odd[6].nDepoCode.clear();
  odd[6].nKouzaZan.clear();
  odd[49].ndmystr.clear(); // the file ends in an empty line
  odd[49].nHojyoCode.clear();
  QTest::newRow("empty and blank texts, negative numbers") << odd << odd;

  NoteTable broken = defaults;
  broken[8].TitleName = QStringLiteral("会計\r\n帳簿");
  NoteTable joined = defaults;
  joined[8].TitleName = QStringLiteral("会計  帳簿");
  QTest::newRow("line break in a text keeps the layout") << broken << joined;
}

void TestSystemFilesReadBack::ledgerTypes()
{
  QFETCH(NoteTable, written);
  QFETCH(NoteTable, read);
  Folder f;
  f.writer.notes = written;
  QVERIFY(WriteNoteFile(f.writer));
  // The reader is set to 246 so that it expects the full layout the writer produces.
  f.settingsSay(246);
  QVERIFY(ReadNoteFile(f.reader));
  QCOMPARE(f.host.texts(), QStringList());
  for (int i = 0; i < kNoteCount; ++i) {
    const NoteRec& g = f.reader.notes[static_cast<size_t>(i)];
    const NoteRec& w = read[static_cast<size_t>(i)];
    // Comparing slot by slot names the first failing slot and its title.
    QVERIFY2(g == w, qPrintable(QStringLiteral("slot %1, title \"%2\"").arg(i).arg(g.TitleName)));
  }
}

void TestSystemFilesReadBack::depositTitles_data()
{
  QTest::addColumn<BankItemRec>("written");
  QTest::addColumn<BankItemRec>("read");
  QTest::newRow("new file") << BankItemRec{} << BankItemRec{};
  BankItemRec empty;
  empty.bNoTxt.clear();
  empty.bYmdTxt.clear();
  empty.bKcodeTxt.clear();
  empty.bKamokuTxt.clear();
  empty.bHcodeTxt.clear();
  empty.bBcodeTxt.clear();
  empty.bTcodeTxt.clear();
  empty.bTekiyouTxt.clear();
  empty.bTeikaTxt.clear();
  empty.bSryouTxt.clear();
  empty.bInkinTxt.clear();
  empty.bOutkinTxt.clear();
  empty.bZanTxt.clear();
  // All 13 headings are emptied, so the read must keep every field empty rather than put back
  // defaults.
  QTest::newRow("every title empty") << empty << empty;
  BankItemRec odd;
  odd.bNoTxt = kBlanks;
  odd.bTekiyouTxt = kLeadTrail;
  odd.bZanTxt = kFullWidthBlank;
  odd.bDmyTxt = kCommaQuote;
  QTest::newRow("blank texts") << odd << odd;
  BankItemRec broken;
  broken.bInkinTxt = QStringLiteral("預入\n金額");
  BankItemRec joined;
  // A single "\n" becomes a single space.
  joined.bInkinTxt = QStringLiteral("預入 金額");
  QTest::newRow("line break in a text keeps the layout") << broken << joined;
}

void TestSystemFilesReadBack::depositTitles()
{
  QFETCH(BankItemRec, written);
  QFETCH(BankItemRec, read);
  Folder f;
  f.writer.brec = written;
  QVERIFY(WriteBankItemFile(f.writer));
  f.settingsSay(246);
  QVERIFY(ReadBankItemFile(f.reader));
  QCOMPARE(f.host.texts(), QStringList());
  // headings() covers 13 fields; bDmyTxt, the last line, is compared on its own.
  QCOMPARE(f.reader.brec.headings(), read.headings());
  QCOMPARE(f.reader.brec.bDmyTxt, read.bDmyTxt);
}

void TestSystemFilesReadBack::bankAccounts_data()
{
  QTest::addColumn<int>("settingsVersion"); // of the settings in memory while writing
  QTest::addColumn<KouzaTable>("written");
  QTest::addColumn<KouzaTable>("read");
  // Line 7 holds the version of the writing program, not the record's own.
  auto withVersion = [](KouzaTable t, int v) {
    // Every slot, used or not, gets the expected version.
    for (KouzaRec& k : t) k.yVersion = v;
    return t;
  };
  KouzaTable samples;
  const std::array<KouzaRec, 3> s = SampleKouza();
  // The three sample accounts fill slots 0 to 2; the other slots keep default records.
  std::copy(s.begin(), s.end(), samples.begin());
  // A "1" followed by 28 zeros gives 29 flags, under the 30 kept in the "flags past 30" row.
  for (KouzaRec& k : samples) k.yKouzaList = QStringLiteral("1") + QString(28, u'0');
  QTest::newRow("new file") << 246 << samples << withVersion(samples, 246);

  KouzaTable odd = samples;
  odd[3].yCode = kBlanks;
  odd[3].yKouzaName = kLeadTrail;
  odd[4].yDepoKind = kFullWidthBlank;
  odd[4].dmystr = kCommaQuote;
  // A negative balance with a fraction must come back as the same text.
  odd[5].yKouzaZan = QStringLiteral("-1200.5");
  odd[5].yKouzaList = QString(30, u'0');
  odd[6].yKouzaList.clear();
  odd[49].yKouzaList.clear(); // the file ends in an empty line
  QTest::newRow("empty and blank texts") << 246 << odd << withVersion(odd, 246);
  // The ninth line is always written, so the file must not say a version that lacks it.
  QTest::newRow("written while the settings say 189") << 189 << samples << withVersion(samples, 246);
  // At 193 the settings version is written as it is and read back.
  QTest::newRow("written while the settings say 193") << 193 << samples << withVersion(samples, 193);
  KouzaTable longFlags = samples;
  longFlags[0].yKouzaList = QString(40, u'1');
  KouzaTable cut = samples;
  cut[0].yKouzaList = QString(30, u'1');
  // Forty flags are written and read back as their first 30.
  QTest::newRow("flags past 30 characters") << 246 << longFlags << withVersion(cut, 246);
  KouzaTable broken = samples;
  broken[1].yKouzaName = QStringLiteral("つばめ\r銀行");
  KouzaTable joined = samples;
  joined[1].yKouzaName = QStringLiteral("つばめ 銀行");
  QTest::newRow("line break in a text keeps the layout") << 246 << broken << withVersion(joined, 246);
}

void TestSystemFilesReadBack::bankAccounts()
{
  QFETCH(int, settingsVersion);
  QFETCH(KouzaTable, written);
  QFETCH(KouzaTable, read);
  Folder f;
  f.writer.com.gVersion = settingsVersion;
  f.writer.kouza = written;
  QVERIFY(WriteKouzaFile(f.writer));
  f.settingsSay(246);
  QVERIFY(ReadKouzaFile(f.reader));
  QCOMPARE(f.host.texts(), QStringList());
  for (int i = 0; i < kKouzaCount; ++i) {
    const KouzaRec& g = f.reader.kouza[static_cast<size_t>(i)];
    const KouzaRec& w = read[static_cast<size_t>(i)];
    QVERIFY2(g == w, qPrintable(QStringLiteral("slot %1: \"%2\" version %3 flags \"%4\"")
                                    .arg(i)
                                    .arg(g.yKouzaName)
                                    .arg(g.yVersion)
                                    .arg(g.yKouzaList)));
  }
}

void TestSystemFilesReadBack::lists_data()
{
  QTest::addColumn<QList<ListEntry>>("written");
  QTest::addColumn<QList<ListEntry>>("read");
  auto rows = [](QList<ListEntry> l) {
    // Numbers the entries from 1 in lfNo, so the three rows of "empty entries" get "1", "2" and
    // "3".
    for (qsizetype i = 0; i < l.size(); ++i) l[i][lfNo] = QString::number(i + 1);
    return l;
  };
  const QList<ListEntry> plain = rows({{QString(), QStringLiteral("111"), QStringLiteral("現金"), QStringLiteral("1"), QStringLiteral("12")},
                                       {QString(), QStringLiteral("401"), QStringLiteral("会費収入"), QStringLiteral("0"), QString()}});
  QTest::newRow("plain entries") << plain << plain;
  // Quotes at the start, middle and end, a lone quote, and a comma next to quotes must all come
  // back unchanged.
  const QList<ListEntry> quotes = rows({
      {QString(), QStringLiteral("1"), QStringLiteral("\"A"), QStringLiteral("1"), QString()},
      {QString(), QStringLiteral("2"), QStringLiteral("\"特売\"品"), QStringLiteral("1"), QString()},
      {QString(), QStringLiteral("3"), kCommaQuote, QStringLiteral("1"), QString()},
      {QString(), QStringLiteral("4"), QStringLiteral("\""), QStringLiteral("1"), QString()},
      {QString(), QStringLiteral("5"), QStringLiteral("終わりに\""), QStringLiteral("1"), QString()},
  });
  QTest::newRow("quotes and commas") << quotes << quotes;
  const QList<ListEntry> blanks = rows({
      {QString(), kBlanks, kLeadTrail, kFullWidthBlank, QString()},
      {QString(), QStringLiteral("a\tb"), QStringLiteral("半角 空白"), QString(), QString()},
  });
  QTest::newRow("blanks and tabs") << blanks << blanks;
  // The {} rows have every field empty except the number that rows() sets.
  const QList<ListEntry> empty = rows({{}, {QString(), QString(), QStringLiteral("中"), QString(), QString()}, {}});
  QTest::newRow("empty entries") << empty << empty;
  const QList<ListEntry> broken = rows({{QString(), QStringLiteral("1"), QStringLiteral("一\r\n二"), QStringLiteral("1"), QString()},
                                        {QString(), QStringLiteral("2"), QStringLiteral("次"), QStringLiteral("1"), QString()}});
  const QList<ListEntry> joined = rows({{QString(), QStringLiteral("1"), QStringLiteral("一  二"), QStringLiteral("1"), QString()},
                                        {QString(), QStringLiteral("2"), QStringLiteral("次"), QStringLiteral("1"), QString()}});
  // "\r\n" inside a field becomes two spaces, and the next entry still reads as its own row.
  QTest::newRow("line break in a text keeps the layout") << broken << joined;
}

void TestSystemFilesReadBack::lists()
{
  QFETCH(QList<ListEntry>, written);
  QFETCH(QList<ListEntry>, read);
  QTemporaryDir dir;
  // A non-ASCII file name with the list extension.
  const QString path = dir.filePath(QStringLiteral("科目.kmd"));
  QVERIFY(WriteListFile(path, written).ok);
  QList<ListEntry> got;
  const ListReadResult r = ReadListFile(path, &got);
  QVERIFY(r.ok);
  // Counts are compared first, then each entry as a QStringList so that a failure prints the
  // fields.
  QCOMPARE(got.size(), read.size());
  for (qsizetype i = 0; i < got.size(); ++i) {
    const QStringList g(got.at(i).begin(), got.at(i).end());
    const QStringList w(read.at(i).begin(), read.at(i).end());
    QCOMPARE(g, w);
  }
}

QTEST_GUILESS_MAIN(TestSystemFilesReadBack)
#include "tst_systemfiles_readback.moc"
