#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "common/codec.h"
#include "app/app.h"
#include "scripted_host.h"
#include "settings/comfile.h"
#include "settings/comfile_messages.h"

namespace {

// A data folder with a ScriptedHost and an App on it.
struct Fixture {
  QTemporaryDir dir;
  ScriptedHost host;
  App app{host};
  Fixture() { app.dataFolder = dir.path(); }
  // The path comes from ComFilePath, so the tests follow the file name the program uses.
  QString path() const { return ComFilePath(app); }
};

QByteArray readBytes(const QString& path)
{
  QFile f(path);
  // The marker makes a comparison with an absent file fail instead of matching empty content.
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  // QVERIFY returns from this helper only, but still marks the test as failed.
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray encodeLines(const QStringList& lines)
{
  QByteArray out;
  for (const QString& l : lines) {
    QByteArray enc;
    // The marker cannot match real file bytes, so a line that cannot be encoded makes the
    // comparisons fail.
    if (!ToCp932(l, &enc)) return QByteArray("<unencodable>");
    // Every line, the last included, ends in CRLF.
    out += enc + "\r\n";
  }
  return out;
}

// A record whose values survive the read-time corrections, so that it reads back unchanged.
Com sampleCom()
{
  Com c;
  c.gVersion = 246;
  c.ymdWd = 80;
  c.StartRow = 12;
  c.dmyCur = 15000;
  // Currency fields hold ten-thousandths: -123456789 is written -1.23456789000000E+0004, that is
  // -12345.6789.
  c.dmyfont = -123456789;
  c.ComList = QStringLiteral("101000000200100000020100100001");
  c.ShowList = QStringLiteral("00001000020000000000000000000");
  c.PathName = QStringLiteral("/home/利用者/zozuZU/ViraDad/令和8年 現金.csv");
  c.DataDir = QStringLiteral("/home/利用者/zozuZU/ViraDad");
  // The leading and trailing blanks check that this line is taken as read, without trimming.
  c.reserved19 = QStringLiteral(" kept as read ");
  c.CodeDir = QStringLiteral("/home/利用者/zozuZU/DuzeDive");
  c.KamokuName = QStringLiteral("/home/利用者/zozuZU/DuzeDive/科目.kmd");
  c.DepoKind = QStringLiteral("定期預金");
  // The empty second entry checks that an empty history line keeps its place.
  c.BfileName = {QStringLiteral("/a/１.csv"), QString(), QStringLiteral("/b.csv"), QStringLiteral("/c.csv")};
  c.CellPixels = 200;
  c.FoName = QStringLiteral("ＭＳ ゴシック");
  c.FoSize = 11;
  c.FoStyle = 3;
  c.FoColor = 255;
  c.pUserName = QStringLiteral("ＮＰＯ法人　青空");
  c.xMoveT = -50;
  c.yMove773 = 50;
  c.prtFoName = QStringLiteral("IPAゴシック");
  c.teikaWd = 70;
  c.sryouWd = 60;
  c.multiMark = 3;
  c.UserColor[15] = QStringLiteral("ColorP=00FF00");
  c.jpNengou = QStringLiteral("令和");
  c.sectWd = 66;
  c.mainLeft = 10;
  c.mainWidth = 1024;
  c.mainHeight = 700;
  c.PapLMergin = -3;
  c.xMove465 = 4;
  c.yMove465 = -4;
  // This value and seirekiWd 95 hold only while jpToday is not raised; the corrections test shows
  // 40 and 90 when it is.
  c.markWd = 44;
  c.seirekiWd = 95;
  // The lowest date the reader keeps; corrections raises 20190430 to this value.
  c.jpToday = 20190501;
  c.PrintFormWidth = 1200;
  return c;
}

// Writes `c` through the program, applies `edit` to its lines and reads the result into a fresh
// record preset with `before`.
struct ReadBack {
  Com com;
  // The return value of ReadComFile; it stays false when the write or the first read fails.
  bool ok = false;
  QStringList messages;
  // True when reading left the file's bytes exactly as the test wrote them.
  bool unchanged = false;
};

ReadBack readEdited(const Com& c, const std::function<void(QStringList&)>& edit, const Com& before = Com{})
{
  Fixture w;
  w.app.com = c;
  ReadBack r;
  // When writing or reading the written file fails, r comes back with ok false.
  if (!WriteComFile(w.app)) return r;
  QStringList lines;
  if (!ReadTextLines(w.path(), &lines).ok) return r;
  lines[7] = QString::number(c.gVersion); // a file of the record's version, whatever the writer says
  edit(lines);
  const QByteArray bytes = encodeLines(lines);
  // The edited lines replace the written file in w's folder, which lives until the end of this
  // function.
  writeBytes(w.path(), bytes);
  // A second Fixture gives the read its own App and host, so no message or field from the write is
  // mixed in.
  Fixture f;
  f.app.dataFolder = w.app.dataFolder;
  // The preset shows which fields the read sets and which it leaves as they were.
  f.app.com = before;
  r.ok = ReadComFile(f.app, QStringLiteral("unused"), 1);
  r.com = f.app.com;
  r.messages = f.host.texts();
  r.unchanged = readBytes(w.path()) == bytes;
  return r;
}

const std::function<void(QStringList&)> kNoEdit = [](QStringList&) {};

} // namespace

class TestComFile : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void missingFileGivesDefaultsWrittenLater();
  void layout_data();
  void layout();
  void writtenFileReadsBackAndWritesByteForByte();
  void versionGates_data();
  void versionGates();
  void corrections();
  void olderVersionCorrections();
  void currencyForm_data();
  void currencyForm();
  void flagsSetInPlace();
  void currencyLineReadsPlainNumber();
  void numberLines_data();
  void numberLines();
  void badInput_data();
  void badInput();
  void cutOffAnywhere();
  void invalidBytesAreAReadError();
  void unwritableCharacterLeavesFileIntact();
  void writeIntoMissingFolderFails();
  void lineBreakInTextKeepsLayout();
  void unreadableFileIsKeptBeforeOverwrite();
};

void TestComFile::missingFileGivesDefaultsWrittenLater()
{
  Fixture f;
  // With no file, the given font name and size go into FoName, FoSize and prtFoName.
  QVERIFY(ReadComFile(f.app, QStringLiteral("Noto Sans CJK JP"), 9));
  QCOMPARE(f.host.shown.size(), 0);
  // Not written while reading: a data folder without it is still a new one.
  QVERIFY(!QFileInfo::exists(f.path()));
  const Com& c = f.app.com;
  QCOMPARE(c.gVersion, 246);
  QCOMPARE(f.app.loadedVersion, 246);
  QCOMPARE(c.ymdWd, 76);
  QCOMPARE(c.ComList, QStringLiteral("11000000000010000002000000000"));
  QCOMPARE(c.ShowList, QStringLiteral("00000000020000000000000000000"));
  QCOMPARE(c.DataDir, f.dir.path() + QStringLiteral("/ViraDad"));
  QCOMPARE(c.CodeDir, f.dir.path() + QStringLiteral("/DuzeDive"));
  QCOMPARE(c.BankDir, f.dir.path() + QStringLiteral("/BankBox"));
  QCOMPARE(c.FoName, QStringLiteral("Noto Sans CJK JP"));
  QCOMPARE(c.FoSize, 9);
  QCOMPARE(c.prtFoName, QStringLiteral("Noto Sans CJK JP"));
  QCOMPARE(c.sectWd, 91); // defaults are not corrected

  // The first write produces the full layout from the defaults.
  QVERIFY(WriteComFile(f.app));
  QStringList lines;
  QVERIFY(ReadTextLines(f.path(), &lines).ok);
  QCOMPARE(lines.size(), kComFileLines);
  QCOMPARE(lines.at(7), QStringLiteral("246"));
  // A currency of 0 is written in the same 23-character form as any other value.
  QCOMPARE(lines.at(12), QStringLiteral(" 0.00000000000000E+0000"));
  QCOMPARE(lines.at(79), QStringLiteral("ColorA=FFFFFF"));
  QCOMPARE(lines.at(94), QStringLiteral("ColorP=FFFFFF"));
}

void TestComFile::layout_data()
{
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("text");
  QTest::newRow("1 ymdWd") << 1 << QStringLiteral("80");
  QTest::newRow("7 StartRow") << 7 << QStringLiteral("12");
  QTest::newRow("8 gVersion") << 8 << QStringLiteral("246");
  QTest::newRow("13 dmyCur") << 13 << QStringLiteral(" 1.50000000000000E+0000");
  QTest::newRow("14 ComList") << 14 << QStringLiteral("101000000200100000020100100001");
  QTest::newRow("16 PathName") << 16 << QStringLiteral("/home/利用者/zozuZU/ViraDad/令和8年 現金.csv");
  QTest::newRow("19 reserved") << 19 << QStringLiteral(" kept as read ");
  QTest::newRow("24 DepoKind") << 24 << QStringLiteral("定期預金");
  QTest::newRow("25 history 0") << 25 << QStringLiteral("/a/１.csv");
  QTest::newRow("26 history 1") << 26 << QString();
  QTest::newRow("28 history 3") << 28 << QStringLiteral("/c.csv");
  QTest::newRow("29 CellPixels") << 29 << QStringLiteral("200");
  QTest::newRow("30 FoName") << 30 << QStringLiteral("ＭＳ ゴシック");
  QTest::newRow("32 FoStyle") << 32 << QStringLiteral("3");
  QTest::newRow("35 dmyfont") << 35 << QStringLiteral("-1.23456789000000E+0004");
  QTest::newRow("39 pUserName") << 39 << QStringLiteral("ＮＰＯ法人　青空");
  QTest::newRow("43 xMoveT") << 43 << QStringLiteral("-50");
  QTest::newRow("49 ynkKamoku") << 49 << QStringLiteral("現金");
  QTest::newRow("56 ToolBar2Row") << 56 << QStringLiteral("1");
  QTest::newRow("57 hintTime") << 57 << QStringLiteral("15");
  QTest::newRow("64 prtFoName") << 64 << QStringLiteral("IPAゴシック");
  QTest::newRow("67 yMove773") << 67 << QStringLiteral("50");
  QTest::newRow("75 teikaWd") << 75 << QStringLiteral("70");
  QTest::newRow("77 multiMark") << 77 << QStringLiteral("3");
  QTest::newRow("80 UserColor A") << 80 << QStringLiteral("ColorA=FFFFFF");
  QTest::newRow("95 UserColor P") << 95 << QStringLiteral("ColorP=00FF00");
  QTest::newRow("97 TitleColor") << 97 << QStringLiteral("16309983");
  QTest::newRow("100 jpNengou") << 100 << QStringLiteral("令和");
  QTest::newRow("104 kmkWidth") << 104 << QStringLiteral("268");
  QTest::newRow("110 sectWd") << 110 << QStringLiteral("66");
  QTest::newRow("111 mainLeft") << 111 << QStringLiteral("10");
  QTest::newRow("115 PapLMergin") << 115 << QStringLiteral("-3");
  QTest::newRow("119 yMove465") << 119 << QStringLiteral("-4");
  QTest::newRow("120 markWd") << 120 << QStringLiteral("44");
  QTest::newRow("122 jpToday") << 122 << QStringLiteral("20190501");
  QTest::newRow("127 PrintFormWidth") << 127 << QStringLiteral("1200");
  QTest::newRow("128 PrintFormHeight") << 128 << QStringLiteral("800");
}

void TestComFile::layout()
{
  QFETCH(int, line);
  QFETCH(QString, text);
  Fixture f;
  f.app.com = sampleCom();
  QVERIFY(WriteComFile(f.app));
  QStringList lines;
  QVERIFY(ReadTextLines(f.path(), &lines).ok);
  QCOMPARE(lines.size(), kComFileLines);
  // The row numbers are 1-based and the list is 0-based.
  QCOMPARE(lines.at(line - 1), text);
  // The file ends with the last line and its CRLF.
  QVERIFY(readBytes(f.path()).endsWith("800\r\n"));
}

void TestComFile::writtenFileReadsBackAndWritesByteForByte()
{
  Fixture a;
  a.app.com = sampleCom();
  QVERIFY(WriteComFile(a.app));
  const QByteArray first = readBytes(a.path());

  Fixture b;
  b.app.dataFolder = a.app.dataFolder;
  // The file exists, so the empty font name and size 0 are passed in.
  QVERIFY(ReadComFile(b.app, QString(), 0));
  QCOMPARE(b.host.shown.size(), 0);
  QCOMPARE(readBytes(a.path()), first); // reading leaves the file alone
  QCOMPARE(b.app.com.PathName, a.app.com.PathName);
  QCOMPARE(b.app.com.dmyCur, std::int64_t(15000));
  QCOMPARE(b.app.com.dmyfont, std::int64_t(-123456789));
  QCOMPARE(b.app.com.CellPixels, std::uint8_t(200));
  QCOMPARE(b.app.com.BfileName, a.app.com.BfileName);
  QCOMPARE(b.app.com.UserColor, a.app.com.UserColor);
  QCOMPARE(b.app.com.reserved19, QStringLiteral(" kept as read "));
  QCOMPARE(b.app.loadedVersion, 246);
  QVERIFY(WriteComFile(b.app));
  // Writing what was read gives the first file's bytes again.
  QCOMPARE(readBytes(a.path()), first);
}

void TestComFile::versionGates_data()
{
  QTest::addColumn<int>("version");
  QTest::addColumn<int>("firstMissing"); // 1-based, 0 = none
  QTest::addColumn<int>("lastMissing");
  QTest::addColumn<int>("mainWidth");
  QTest::addColumn<int>("papL");
  QTest::addColumn<int>("xMove465");
  QTest::newRow("189: no 111-119") << 189 << 111 << 119 << 0 << 12 << -9;
  QTest::newRow("190: no 115-119") << 190 << 115 << 119 << 1024 << 12 << -9;
  QTest::newRow("192: no 115-119") << 192 << 115 << 119 << 1024 << 12 << -9;
  QTest::newRow("193: no 118-119") << 193 << 118 << 119 << 1024 << -3 << -9;
  QTest::newRow("227: no 118-119") << 227 << 118 << 119 << 1024 << -3 << -9;
  QTest::newRow("228: all lines") << 228 << 0 << 0 << 1024 << -3 << 4;
}

void TestComFile::versionGates()
{
  QFETCH(int, version);
  QFETCH(int, firstMissing);
  QFETCH(int, lastMissing);
  QFETCH(int, mainWidth);
  QFETCH(int, papL);
  QFETCH(int, xMove465);
  Com c = sampleCom();
  c.gVersion = version;
  Com before;
  before.xMove465 = -9;
  const ReadBack r = readEdited(c, [&](QStringList& lines) {
    if (firstMissing > 0) lines.remove(firstMissing - 1, lastMissing - firstMissing + 1);
  }, before);
  QVERIFY(r.ok);
  QCOMPARE(r.messages, QStringList());
  QCOMPARE(r.com.gVersion, version);
  QCOMPARE(r.com.mainWidth, mainWidth);
  QCOMPARE(r.com.PapLMergin, papL);
  QCOMPARE(r.com.xMove465, xMove465);
  // Whatever was left out, the lines after the gap land in their own fields.
  QCOMPARE(r.com.markWd, 44);
  QCOMPARE(r.com.PrintFormWidth, 1200);
}

void TestComFile::corrections()
{
  Com c = sampleCom();
  // Values below some floor are raised: 3 reads back as 15, while 5 is kept.
  c.hintTime = 3;
  ReadBack r = readEdited(c, kNoEdit);
  QCOMPARE(r.com.hintTime, 15);

  c = sampleCom();
  c.hintTime = 5;
  QCOMPARE(readEdited(c, kNoEdit).com.hintTime, 5);

  c = sampleCom();
  // A form with left 7, width 50 and height 3 reads back as left 50, top 50, width 980 and height
  // 800.
  c.PrintFormLeft = 7;
  c.PrintFormWidth = 50;
  c.PrintFormHeight = 3;
  r = readEdited(c, kNoEdit);
  QCOMPARE(QList<int>({r.com.PrintFormLeft, r.com.PrintFormTop, r.com.PrintFormWidth, r.com.PrintFormHeight}),
           QList<int>({50, 50, 980, 800}));

  c = sampleCom();
  // With kUseCalc '0', teikaWd and sryouWd read as -1; with '1' they are kept, 70 for teikaWd.
  Com::setFlagAt(c.ComList, Com::kUseCalc, u'0');
  r = readEdited(c, kNoEdit);
  QCOMPARE(r.com.teikaWd, -1);
  QCOMPARE(r.com.sryouWd, -1);
  Com::setFlagAt(c.ComList, Com::kUseCalc, u'1');
  r = readEdited(c, kNoEdit);
  QCOMPARE(r.com.teikaWd, 70);

  c = sampleCom();
  // With kUseSect '0' in ShowList, sectWd reads as -1.
  Com::setFlagAt(c.ShowList, Com::kUseSect, u'0');
  QCOMPARE(readEdited(c, kNoEdit).com.sectWd, -1);

  c = sampleCom();
  c.jpToday = 20190430;
  r = readEdited(c, kNoEdit);
  QCOMPARE(r.com.jpToday, 20190501);
  QCOMPARE(r.com.markWd, 40);
  QCOMPARE(r.com.seirekiWd, 90);

  c = sampleCom();
  // An empty print font name is replaced with FoName from the same file.
  c.prtFoName.clear();
  QCOMPARE(readEdited(c, kNoEdit).com.prtFoName, QStringLiteral("ＭＳ ゴシック"));
}

void TestComFile::olderVersionCorrections()
{
  Com c = sampleCom();
  c.gVersion = 120;
  c.BoxLineWidth = 5;
  c.iLineWidth = 3;
  c.TitleColor = 1;
  c.jpNengou = QStringLiteral("平成");
  c.jpSeireki = 1988;
  Com::setFlagAt(c.ComList, Com::kA4LastRow, u'2');
  const ReadBack r = readEdited(c, [](QStringList& lines) { lines.remove(110, 9); });
  QVERIFY(r.ok);
  // The flag '2' in kA4LastRow reads back as '1'.
  QCOMPARE(Com::flagAt(r.com.ComList, Com::kA4LastRow), QChar(u'1'));
  QCOMPARE(r.com.BoxLineWidth, 2);
  QCOMPARE(r.com.iLineWidth, 1);
  QCOMPARE(r.com.TitleColor, 16309983);
  QCOMPARE(r.com.UserColor[15], QStringLiteral("ColorP=FFFFFF"));
  QCOMPARE(r.com.jpNengou, QStringLiteral("令和"));
  QCOMPARE(r.com.jpSeireki, 2018);
  QCOMPARE(r.com.mainWidth, 0);
  QCOMPARE(r.com.PapLMergin, 12);
}

void TestComFile::currencyForm_data()
{
  QTest::addColumn<qint64>("raw");
  QTest::addColumn<QString>("text");
  // Raw values are ten-thousandths. The form is a sign or blank, a 15-digit mantissa, E, a sign
  // and a four-digit exponent. For example, 1 is 0.0001, written 1.00000000000000E-0004.
  QTest::newRow("zero") << qint64(0) << QStringLiteral(" 0.00000000000000E+0000");
  QTest::newRow("1.5") << qint64(15000) << QStringLiteral(" 1.50000000000000E+0000");
  QTest::newRow("negative") << qint64(-15000) << QStringLiteral("-1.50000000000000E+0000");
  QTest::newRow("four decimals") << qint64(123456789) << QStringLiteral(" 1.23456789000000E+0004");
  QTest::newRow("smallest") << qint64(1) << QStringLiteral(" 1.00000000000000E-0004");
  // 12345678901230000 ten-thousandths are 1234567890123, written as 1.23456789012300E+0012.
  QTest::newRow("large") << qint64(12345678901230000) << QStringLiteral(" 1.23456789012300E+0012");
}

void TestComFile::currencyForm()
{
  QFETCH(qint64, raw);
  QFETCH(QString, text);
  QCOMPARE(FormatComCurrency(raw), text);
  QCOMPARE(text.size(), 23);
  Com c = sampleCom();
  c.dmyCur = raw;
  // Each value also survives the trip through the file.
  QCOMPARE(readEdited(c, kNoEdit).com.dmyCur, std::int64_t(raw));
}

void TestComFile::currencyLineReadsPlainNumber()
{
  Fixture f;
  const ReadBack r = readEdited(sampleCom(), [](QStringList& l) { l[12] = QStringLiteral("1.5"); });
  QVERIFY(r.ok);
  QCOMPARE(r.com.dmyCur, std::int64_t(15000));
  f.app.com = r.com;
  QVERIFY(WriteComFile(f.app));
  QStringList lines;
  QVERIFY(ReadTextLines(f.path(), &lines).ok);
  // The next write puts the value back in the full exponent form.
  QCOMPARE(lines.at(12), QStringLiteral(" 1.50000000000000E+0000"));
}

void TestComFile::numberLines_data()
{
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("value");
  QTest::newRow("leading blanks") << 1 << QStringLiteral("   77") << 77;
  QTest::newRow("rest after a blank ignored") << 1 << QStringLiteral("12 abc") << 12;
  QTest::newRow("tab ends the number") << 1 << QStringLiteral("13\tx") << 13;
  QTest::newRow("negative") << 1 << QStringLiteral("-1") << -1;
  QTest::newRow("plus sign") << 1 << QStringLiteral("+5") << 5;
  QTest::newRow("byte keeps low 8 bits") << 29 << QStringLiteral("300") << 44;
  QTest::newRow("byte of -1") << 29 << QStringLiteral("-1") << 255;
}

void TestComFile::numberLines()
{
  QFETCH(int, line);
  QFETCH(QString, text);
  QFETCH(int, value);
  const ReadBack r = readEdited(sampleCom(), [&](QStringList& l) { l[line - 1] = text; });
  QVERIFY(r.ok);
  QCOMPARE(r.messages, QStringList());
  QCOMPARE(line == 29 ? int(r.com.CellPixels) : r.com.ymdWd, value);
  // A later line still lands in its own field, so the edit shifted nothing.
  QCOMPARE(r.com.PrintFormWidth, 1200);
}

void TestComFile::badInput_data()
{
  QTest::addColumn<int>("line");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("readError");
  QTest::addColumn<int>("tekiyouWd");     // line 3
  QTest::addColumn<int>("hcodeWd");       // line 62
  QTest::addColumn<QString>("pathName");  // line 16
  QTest::addColumn<QString>("comList");   // line 14
  QTest::addColumn<QString>("history0");  // line 25
  const QString path = sampleCom().PathName;
  const QString flags = sampleCom().ComList;
  const QString hist = sampleCom().BfileName[0];
  const QString longDigits(10000, u'7');
  const QString longText(10000, u'経');
  // The record is preset with tekiyouWd -7, hcodeWd -8: a read error leaves later fields as they were.
  QTest::newRow("letters in first integer line") << 1 << QStringLiteral("abc") << true << -7 << -8 << QString() << QString() << QString();
  QTest::newRow("letters in line 57") << 57 << QStringLiteral("x15") << true << 210 << -8 << path << flags << hist;
  QTest::newRow("number with letters glued") << 3 << QStringLiteral("12abc") << true << -7 << -8 << QString() << QString() << QString();
  QTest::newRow("number beyond 32 bits") << 62 << QStringLiteral("99999999999") << true << 210 << -8 << path << flags << hist;
  QTest::newRow("currency not a number") << 13 << QStringLiteral("1,5") << true << 210 << -8 << QString() << QString() << QString();
  QTest::newRow("currency inf") << 13 << QStringLiteral("inf") << true << 210 << -8 << QString() << QString() << QString();
  QTest::newRow("10000 digits in an integer line") << 62 << longDigits << true << 210 << -8 << path << flags << hist;
  // A long text line is kept whole, a flag line is cut to 30 characters and a history entry to
  // 255.
  QTest::newRow("10000 characters in a text line") << 16 << longText << false << 210 << 91 << longText << flags << hist;
  QTest::newRow("10000 characters in a flag line") << 14 << longText << false << 210 << 91 << path << longText.left(30) << hist;
  QTest::newRow("10000 characters in history") << 25 << longText << false << 210 << 91 << path << flags << longText.left(255);
  // The text adds an empty line before 210. The reader skips it, and every later field reads as in
  // the other rows that have no error.
  QTest::newRow("empty line before an integer is skipped") << 3 << QStringLiteral("\r\n210") << false << 210 << 91 << path << flags << hist;
}

void TestComFile::badInput()
{
  QFETCH(int, line);
  QFETCH(QString, text);
  QFETCH(bool, readError);
  QFETCH(int, tekiyouWd);
  QFETCH(int, hcodeWd);
  QFETCH(QString, pathName);
  QFETCH(QString, comList);
  QFETCH(QString, history0);
  Com before;
  before.tekiyouWd = -7;
  before.hcodeWd = -8;
  before.PathName.clear();
  before.ComList.clear();
  before.BfileName[0].clear();
  const ReadBack r = readEdited(sampleCom(), [&](QStringList& l) { l[line - 1] = text; }, before);
  // Reading never rewrites the file, not even one it rejects.
  QVERIFY(r.unchanged);
  QCOMPARE(r.ok, !readError);
  // A read error shows exactly one OpenError message.
  QCOMPARE(r.messages, readError ? QStringList{ComFileMsg::OpenError} : QStringList{});
  QCOMPARE(r.com.tekiyouWd, tekiyouWd);
  QCOMPARE(r.com.hcodeWd, hcodeWd);
  QCOMPARE(r.com.PathName, pathName);
  QCOMPARE(r.com.ComList, comList);
  QCOMPARE(r.com.BfileName[0], history0);
}

void TestComFile::cutOffAnywhere()
{
  // A file that simply ends reads the rest as 0 and empty, then corrects as usual.
  for (int keep = 0; keep < kComFileLines; ++keep) {
    const ReadBack r = readEdited(sampleCom(), [&](QStringList& l) { l = l.mid(0, keep); });
    // The message names the number of lines kept when a check fails.
    QVERIFY2(r.unchanged, qPrintable(QString::number(keep)));
    QVERIFY(r.ok);
    QCOMPARE(r.messages, QStringList());
    QCOMPARE(r.com.ymdWd, keep >= 1 ? 80 : 0);
    QCOMPARE(r.com.PathName, keep >= 16 ? sampleCom().PathName : QString());
    QCOMPARE(r.com.hintTime, 15);
    QCOMPARE(r.com.PrintFormWidth, keep >= 127 ? 1200 : 980);
    QCOMPARE(r.com.jpToday, 20190501);
  }
}

void TestComFile::invalidBytesAreAReadError()
{
  Fixture f;
  f.app.com = sampleCom();
  QVERIFY(WriteComFile(f.app));
  QStringList lines;
  QVERIFY(ReadTextLines(f.path(), &lines).ok);
  QByteArray bytes = encodeLines(lines.mid(0, 20));
  bytes += "bad \x85\x40 byte\r\n";
  bytes += encodeLines(lines.mid(21));
  writeBytes(f.path(), bytes);

  Fixture g;
  g.app.dataFolder = f.app.dataFolder;
  // The presets show what the read set before the fault and what it left alone.
  g.app.com.kamokuWd = -5;
  g.app.com.hcodeWd = -6;
  g.app.com.KamokuName = QStringLiteral("preset");
  QVERIFY(!ReadComFile(g.app, QString(), 0));
  QCOMPARE(g.host.texts(), QStringList{ComFileMsg::OpenError});
  QCOMPARE(readBytes(f.path()), bytes);
  QCOMPARE(g.app.com.kamokuWd, 91);   // line 2, before the fault
  QCOMPARE(g.app.com.CodeDir, sampleCom().CodeDir); // line 20, before the fault
  QCOMPARE(g.app.com.KamokuName, QStringLiteral("preset")); // line 21 is broken: not guessed at
  QCOMPARE(g.app.com.hcodeWd, -6);
}

void TestComFile::unwritableCharacterLeavesFileIntact()
{
  Fixture f;
  f.app.com = sampleCom();
  QVERIFY(WriteComFile(f.app));
  const QByteArray before = readBytes(f.path());
  // The name has a character that CP932 cannot encode, and ymdWd changes too, so a partial write
  // would show.
  f.app.com.pUserName = QStringLiteral("顔😀");
  f.app.com.ymdWd = 99;
  QVERIFY(!WriteComFile(f.app));
  QCOMPARE(f.host.texts(), QStringList{ComFileMsg::WriteError});
  QCOMPARE(readBytes(f.path()), before);
  QCOMPARE(f.app.com.pUserName, QStringLiteral("顔😀")); // the record is left as it was
}

void TestComFile::writeIntoMissingFolderFails()
{
  Fixture f;
  f.app.dataFolder = f.dir.filePath(QStringLiteral("no/such/folder"));
  // The folder is missing, so the read gives defaults without error; the write into it fails.
  QVERIFY(ReadComFile(f.app, QStringLiteral("font"), 9));
  QVERIFY(!WriteComFile(f.app));
  QCOMPARE(f.host.texts(), QStringList{ComFileMsg::WriteError});
  QCOMPARE(f.app.com.FoName, QStringLiteral("font"));
}

void TestComFile::lineBreakInTextKeepsLayout()
{
  Com c = sampleCom();
  c.pUserName = QStringLiteral("一行目\r\n二行目");
  const ReadBack r = readEdited(c, kNoEdit);
  QVERIFY(r.ok);
  // The CRLF in the name is written as two blanks, so the text stays on one line.
  QCOMPARE(r.com.pUserName, QStringLiteral("一行目  二行目"));
  // A later line still reads right, so the line count held.
  QCOMPARE(r.com.PrintFormWidth, 1200);
}

void TestComFile::unreadableFileIsKeptBeforeOverwrite()
{
  Fixture f;
  f.app.com = sampleCom();
  QVERIFY(WriteComFile(f.app));
  QStringList lines;
  QVERIFY(ReadTextLines(f.path(), &lines).ok);
  // A first line of letters makes the read fail.
  lines[0] = QStringLiteral("abc");
  const QByteArray bad = encodeLines(lines);
  writeBytes(f.path(), bad);

  Fixture g;
  g.app.dataFolder = f.app.dataFolder;
  QVERIFY(!ReadComFile(g.app, QString(), 0));
  // The write after a failed read copies the unreadable file to a .bad file before it writes a new
  // one.
  QVERIFY(WriteComFile(g.app));
  QCOMPARE(readBytes(f.path() + QStringLiteral(".bad")), bad);
  QVERIFY(readBytes(f.path()) != bad);
  // The newly written file reads without error.
  QVERIFY(ReadComFile(g.app, QString(), 0));
}

void TestComFile::flagsSetInPlace()
{
  QString list = QString::fromLatin1("0101"); // on the heap, counted
  const QString copy = list;
  Com::setFlagAt(list, 2, u'1'); // already so: the list stays shared with its copy
  QVERIFY(list.isSharedWith(copy));
  // Positions are 1-based: setting position 2 to '0' turns 0101 into 0001 and leaves the copy as
  // it was.
  Com::setFlagAt(list, 2, u'0');
  QCOMPARE(list, QStringLiteral("0001"));
  QCOMPARE(copy, QStringLiteral("0101"));
  Com::setFlagAt(list, 7, u'1'); // past the end: padded with zeros
  QCOMPARE(list, QStringLiteral("0001001"));
  Com::setFlagAt(list, 0, u'1'); // no position 0
  QCOMPARE(list, QStringLiteral("0001001"));
}

QTEST_GUILESS_MAIN(TestComFile)
#include "tst_comfile.moc"
