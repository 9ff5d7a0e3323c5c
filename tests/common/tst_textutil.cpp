/*
 * Exercises the common text, CSV, date, number, file and system helpers through Qt Test
 * data-driven slots: each `_data` slot builds a table of rows and its partner fetches one row and
 * compares the helper's result with it. The file and folder tests work inside a QTemporaryDir,
 * using writeFile and readFile for byte-exact contents. A ScriptedHost passed to FormatComma and
 * DeleteFolder records the beeps and the texts those calls produce, so the tests can count them.
 * deleteFolderRefusesEmptyAndRoot changes the process's current directory and sets it to the temp
 * path at its end.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <array>

#include "common/codec.h"
#include "common/commatext.h"
#include "common/messages.h"
#include "common/textutil.h"
#include "scripted_host.h"

class TestTextUtil : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void shiftJisHoldable_data();
  void shiftJisHoldable();
  void splitCsv_data();
  void splitCsv();
  void joinCsv_data();
  void joinCsv();
  void ledgerCsvRoundTrip_data();
  void ledgerCsvRoundTrip();
  void ledgerCsvReadsOldLines_data();
  void ledgerCsvReadsOldLines();
  void strRightK_data();
  void strRightK();
  void formatCommaBeepsAfterValue_data();
  void formatCommaBeepsAfterValue();
  void fixers_data();
  void fixers();
  void trimZenSpace_data();
  void trimZenSpace();
  void isDotDigits_data();
  void isDotDigits();
  void westernToEra_data();
  void westernToEra();
  void eraToWestern_data();
  void eraToWestern();
  void daysInMonth_data();
  void daysInMonth();
  void dateOfMonth_data();
  void dateOfMonth();
  void roundHalfAway_data();
  void roundHalfAway();
  void commaTextJoin_data();
  void commaTextJoin();
  void commaTextSplit_data();
  void commaTextSplit();
  void commaTextRoundTrip_data();
  void commaTextRoundTrip();
  void fileDate();
  void copyFolderMergesAndReplaces();
  void copyFolderIntoItselfFails();
  void deleteFolder();
  void deleteFolderRefusesEmptyAndRoot_data();
  void deleteFolderRefusesEmptyAndRoot();
  void copyFilesByExt();
  void folderSize();
  void osName_data();
  void osName();
};

using Fields = QStringList;

// SplitCsv treats every comma as the end of a field, so a trailing comma closes the last field
// rather than opening an empty one: "1,2,3,,," gives five fields, the last two empty, and an empty
// line gives none.
void TestTextUtil::splitCsv_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<Fields>("fields");
  QTest::newRow("quoted field with comma") << u"a,\"b,c\",d,"_qs << Fields{u"a"_qs, u"b,c"_qs, u"d"_qs};
  QTest::newRow("trailing commas") << u"1,2,3,,,"_qs << Fields{u"1"_qs, u"2"_qs, u"3"_qs, QString(), QString()};
  QTest::newRow("trailing comma adds nothing") << u"a,b,"_qs << Fields{u"a"_qs, u"b"_qs};
  QTest::newRow("leading comma") << u",a"_qs << Fields{QString(), u"a"_qs};
  QTest::newRow("empty line") << QString() << Fields{};
  QTest::newRow("blanks kept") << u" a , b "_qs << Fields{u" a "_qs, u" b "_qs};
  QTest::newRow("no trailing comma") << u"x,y"_qs << Fields{u"x"_qs, u"y"_qs};
  // A doubled quote is not read as one escaped quote. The field closes at the first inner quote,
  // giving a, and b" comes out as a field of its own.
  QTest::newRow("doubled quote ends the field") << u"\"a\"\"b\",c,"_qs << Fields{u"a"_qs, u"b\""_qs, u"c"_qs};
  // With no closing quote the field runs to the end of the line, commas included.
  QTest::newRow("unclosed quote takes the rest") << u"a,\"b,c"_qs << Fields{u"a"_qs, u"b,c"_qs};
  // A quote that does not open a field is an ordinary character.
  QTest::newRow("quote inside unquoted field") << u"a\"b,c,"_qs << Fields{u"a\"b"_qs, u"c"_qs};
  QTest::newRow("japanese") << u"令和,現金,"_qs << Fields{u"令和"_qs, u"現金"_qs};
}

void TestTextUtil::splitCsv()
{
  QFETCH(QString, line);
  QFETCH(Fields, fields);
  // The list starts non-empty so the comparison shows that SplitCsv appends to it instead of
  // clearing it.
  QStringList got{u"before"_qs};
  SplitCsv(line, got);
  QCOMPARE(got, Fields{u"before"_qs} + fields);
}

// JoinCsv ends every field with a comma and quotes only fields holding a comma. Quotes and blanks
// are written as they are, and an empty list gives an empty line.
void TestTextUtil::joinCsv_data()
{
  QTest::addColumn<Fields>("fields");
  QTest::addColumn<QString>("line");
  QTest::newRow("last empty field") << Fields{u"x"_qs, QString()} << u"x,,"_qs;
  QTest::newRow("comma quoted") << Fields{u"a"_qs, u"b,c"_qs} << u"a,\"b,c\","_qs;
  QTest::newRow("quote and blank as they are") << Fields{u"a\"b"_qs, u" c"_qs} << u"a\"b, c,"_qs;
  QTest::newRow("empty list") << Fields{} << QString();
}

void TestTextUtil::joinCsv()
{
  QFETCH(Fields, fields);
  QFETCH(QString, line);
  QCOMPARE(JoinCsv(fields), line);
  // The line is read back only for non-empty lists whose last field has text and where no field
  // holds a quote; the other rows check the written line alone.
  if (!fields.isEmpty() && !fields.last().isEmpty() && !fields.join(QString()).contains(u'"')) {
    QStringList back;
    SplitCsv(line, back);
    QCOMPARE(back, fields);
  }
}

// Any fields written in the ledger form read back as the same fields; fields without a leading
// quote or a comma are written as JoinCsv writes them.
void TestTextUtil::ledgerCsvRoundTrip_data()
{
  QTest::addColumn<Fields>("fields");
  QTest::addColumn<QString>("line");
  QTest::newRow("plain") << Fields{u"1"_qs, u"会費"_qs, QString(), u"x"_qs} << u"1,会費,,x,"_qs;
  QTest::newRow("comma as ever") << Fields{u"a,b"_qs, u"c"_qs} << u"\"a,b\",c,"_qs;
  // A field that opens with a quote is written quoted with its quotes doubled: "A becomes """A".
  QTest::newRow("leading quote") << Fields{u"\"A"_qs, u"7"_qs} << u"\"\"\"A\",7,"_qs;
  // Quotes that neither open the field nor share it with a comma are written bare, as JoinCsv
  // writes them.
  QTest::newRow("inner and trailing quotes as they are") << Fields{u"a\"b"_qs, u"c\""_qs} << u"a\"b,c\","_qs;
  QTest::newRow("quotes and comma") << Fields{u"A社,\"B\"店"_qs, u"1"_qs} << u"\"A社,\"\"B\"\"店\",1,"_qs;
  // A field holding only a quote opens with it, so it is quoted and doubled into four quotes.
  QTest::newRow("lone quote last") << Fields{u"x"_qs, u"\""_qs} << u"x,\"\"\"\","_qs;
  // Both rules at once: each field holds a comma and a quote at one end, so both are quoted and
  // their quotes doubled.
  QTest::newRow("quote and comma at the ends") << Fields{u"\","_qs, u",\""_qs} << u"\"\"\",\",\",\"\"\","_qs;
}

void TestTextUtil::ledgerCsvRoundTrip()
{
  QFETCH(Fields, fields);
  QFETCH(QString, line);
  QCOMPARE(JoinLedgerCsv(fields), line);
  QList<QStringView> views;
  QStringList unquoted;
  // The returned flags must all be clear for anything JoinLedgerCsv wrote; any() is set only for
  // lines the reader could not take cleanly.
  QVERIFY(!SplitLedgerCsvViews(line, views, unquoted).any());
  QStringList back;
  for (QStringView v : views) back.append(v.toString());
  QCOMPARE(back, fields);
}

// Lines whose fields hold no quote of their own read as SplitCsv reads them; lines an older
// version wrote with such quotes are read as well as they can be, and flagged.
void TestTextUtil::ledgerCsvReadsOldLines_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<Fields>("fields");
  QTest::addColumn<bool>("fault");
  QTest::newRow("quoted field with comma") << u"a,\"b,c\",d,"_qs << Fields{u"a"_qs, u"b,c"_qs, u"d"_qs} << false;
  QTest::newRow("trailing commas") << u"1,2,3,,,"_qs << Fields{u"1"_qs, u"2"_qs, u"3"_qs, QString(), QString()}
                                   << false;
  // The last field may be quoted without a comma after it and still reads cleanly.
  QTest::newRow("quoted last field without comma") << u"a,\"b,c\""_qs << Fields{u"a"_qs, u"b,c"_qs} << false;
  QTest::newRow("empty line") << QString() << Fields{} << false;
  QTest::newRow("quote inside unquoted field") << u"a\"b,c,"_qs << Fields{u"a\"b"_qs, u"c"_qs} << false;
  // The fields still come out as SplitCsv gives them, but the line is flagged.
  QTest::newRow("unclosed quote takes the rest") << u"a,\"b,c"_qs << Fields{u"a"_qs, u"b,c"_qs} << true;
  // A quoted word followed by more text keeps its quotes in the field, and the line is flagged.
  QTest::newRow("quoted word first, as written before") << u"\"特売\"品,700,"_qs << Fields{u"\"特売\"品"_qs, u"700"_qs}
                                                        << true;
  // Long lines are compared eight characters at a time: commas and quotes at and around the edges.
  QTest::newRow("commas at the lane edges") << u"1234567,9abcdef,,hijklmnopq,r"_qs
                                            << Fields{u"1234567"_qs, u"9abcdef"_qs, QString(), u"hijklmnopq"_qs, u"r"_qs}
                                            << false;
  QTest::newRow("comma on the eighth, ninth and sixteenth") << u"1234567,,abcdefg,h"_qs
                                                          << Fields{u"1234567"_qs, QString(), u"abcdefg"_qs, u"h"_qs}
                                                          << false;
  QTest::newRow("four commas") << u",,,,"_qs << Fields{QString(), QString(), QString(), QString()} << false;
  QTest::newRow("four fields, no comma at the end") << u"a,b,c,d"_qs << Fields{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs}
                                                    << false;
  QTest::newRow("quote after a long plain run") << u"123456789abcdef,\"x,y\","_qs
                                                << Fields{u"123456789abcdef"_qs, u"x,y"_qs} << false;
  // Fifteen fields: below, the one-pass split must refuse this line at room 4 and fill room 15
  // exactly.
  QTest::newRow("long line, trailing comma") << u"2,08.04.02,12,会費,,,,摘要の文,,,12000,,,,20260402,"_qs
                                             << Fields{u"2"_qs, u"08.04.02"_qs, u"12"_qs, u"会費"_qs, QString(),
                                                       QString(), QString(), u"摘要の文"_qs, QString(), QString(),
                                                       u"12000"_qs, QString(), QString(), QString(), u"20260402"_qs}
                                             << false;
  QTest::newRow("quoted field in the second lane") << u"abcdefgh,ij,\"k,l\",m"_qs
                                                   << Fields{u"abcdefgh"_qs, u"ij"_qs, u"k,l"_qs, u"m"_qs} << false;
  QTest::newRow("quoted field in the tail") << u"abcdefghijklmnop,\"q,r\""_qs
                                            << Fields{u"abcdefghijklmnop"_qs, u"q,r"_qs} << false;
  // Ten commas give ten empty fields, more than one eight-character lane holds.
  QTest::newRow("only commas") << u",,,,,,,,,,"_qs << Fields(10) << false;
}

void TestTextUtil::ledgerCsvReadsOldLines()
{
  QFETCH(QString, line);
  QFETCH(Fields, fields);
  QFETCH(bool, fault);
  QList<QStringView> views{u"before"};  // fields are appended to what the list holds
  QStringList unquoted;
  // The flags are set only on rows marked as faults.
  QCOMPARE(SplitLedgerCsvViews(line, views, unquoted).any(), fault);
  QCOMPARE(views.takeFirst(), u"before");
  QStringList back;
  for (QStringView v : views) back.append(v.toString());
  QCOMPARE(back, fields);
  // Unflagged lines must read exactly as SplitCsv reads them; lines holding a doubled quote are
  // left out of this comparison.
  if (!fault && !line.contains(u"\"\""_qs)) {
    QStringList old;
    SplitCsv(line, old);
    QCOMPARE(back, old);
  }
  // The one-pass split of a line without quotes gives the same fields, or leaves the line to the
  // careful way: any quote, or more fields than it has room for.
  for (const qsizetype room : {qsizetype(4), qsizetype(15), qsizetype(30)}) {
    std::array<QStringView, 30> plain;
    // n is the number of fields written into plain, or -1 when the line is refused.
    const qsizetype n = SplitPlainLedgerLine(line, plain.data(), room);
    // Refusal is expected exactly here: "a,b,c,d" fits room 4 with four fields, while ",,,,,,,,,,"
    // with ten fields returns -1 at room 4 but splits at 15 and 30. An empty line gives 0.
    if (line.contains(u'"') || back.size() > room) {
      QCOMPARE(n, qsizetype(-1));
      continue;
    }
    QStringList onePass;
    for (qsizetype i = 0; i < n; ++i) onePass.append(plain.at(size_t(i)).toString());
    QCOMPARE(onePass, back);
  }
}

// StrRightK rounds half away from zero, groups thousands when kflag is 1 and right-aligns to
// width. "0" becomes blank while unreadable text reads as 0, and "-" and empty pass through. When
// the grouped number is wider than width it is returned unpadded and col is set to the third
// argument, 7; with kflag 0 a long number is cut to its rightmost digits instead.
void TestTextUtil::strRightK_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("kflag");
  QTest::addColumn<QString>("result");
  QTest::addColumn<int>("narrow");
  QTest::newRow("too narrow: unpadded, column recorded") << u"1234567"_qs << 5 << 1 << u"1,234,567"_qs << 7;
  QTest::newRow("fits: right-aligned") << u"1234"_qs << 8 << 1 << u"   1,234"_qs << -1;
  QTest::newRow("exact width") << u"1234"_qs << 5 << 1 << u"1,234"_qs << -1;
  QTest::newRow("dash") << u"-"_qs << 5 << 1 << u"-"_qs << -1;
  QTest::newRow("empty") << QString() << 5 << 1 << QString() << -1;
  QTest::newRow("zero is blank") << u"0"_qs << 5 << 1 << QString() << -1;
  // Text that already holds a comma is padded but not regrouped.
  QTest::newRow("has comma: kept") << u"1,2345"_qs << 8 << 1 << u"  1,2345"_qs << -1;
  QTest::newRow("no comma flag: kept") << u"1234"_qs << 6 << 0 << u"  1234"_qs << -1;
  QTest::newRow("no comma flag, long: cut from left") << u"123456"_qs << 3 << 0 << u"456"_qs << -1;
  QTest::newRow("rounded half away") << u"1234.5"_qs << 6 << 1 << u" 1,235"_qs << -1;
  QTest::newRow("negative rounded") << u"-1234.5"_qs << 7 << 1 << u" -1,235"_qs << -1;
  QTest::newRow("not a number reads 0") << u"abc"_qs << 3 << 1 << u"  0"_qs << -1;
  // Any number is wider than zero, so it comes back whole and the column is recorded.
  QTest::newRow("zero width") << u"12"_qs << 0 << 1 << u"12"_qs << 7;
}

void TestTextUtil::strRightK()
{
  QFETCH(QString, text);
  QFETCH(int, width);
  QFETCH(int, kflag);
  QFETCH(QString, result);
  QFETCH(int, narrow);
  // col starts at -1, so rows expecting -1 pass whether StrRightK leaves it alone or writes -1.
  int col = -1;
  QCOMPARE(StrRightK(text, width, 7, kflag, &col), result);
  QCOMPARE(col, narrow);
}

// FormatComma pads and groups like StrRightK but never cuts and writes 0 as 0. It beeps once for a
// value and not for "-" or empty text.
void TestTextUtil::formatCommaBeepsAfterValue_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("kflag");
  QTest::addColumn<QString>("result");
  QTest::addColumn<int>("beeps");
  QTest::newRow("padded") << u"12"_qs << 5 << 0 << u"   12"_qs << 1;
  QTest::newRow("zero is a value") << u"0"_qs << 3 << 0 << u"  0"_qs << 1;
  QTest::newRow("longer than width is not cut") << u"123456"_qs << 3 << 0 << u"123456"_qs << 1;
  QTest::newRow("commas") << u"1234567"_qs << 10 << 1 << u" 1,234,567"_qs << 1;
  QTest::newRow("dash") << u"-"_qs << 5 << 1 << u"-"_qs << 0;
  QTest::newRow("empty") << QString() << 5 << 1 << QString() << 0;
}

void TestTextUtil::formatCommaBeepsAfterValue()
{
  QFETCH(QString, text);
  QFETCH(int, width);
  QFETCH(int, kflag);
  QFETCH(QString, result);
  QFETCH(int, beeps);
  ScriptedHost host;
  QCOMPARE(FormatComma(text, width, kflag, &host), result);
  QCOMPARE(host.beeps, beeps);
  // The same call with a null host is accepted and gives the same text.
  QCOMPARE(FormatComma(text, width, kflag, nullptr), result);
}

// The helpers run here while the table is built; fixers only compares the stored pairs. RightFix
// keeps the rightmost n characters and pads on the left but leaves empty text empty. LeftFix pads
// even empty text. MidFix counts from 1, so start 0 gives nothing and MidFix("abc", 3, 3) is "c"
// padded to three.
void TestTextUtil::fixers_data()
{
  QTest::addColumn<QString>("got");
  QTest::addColumn<QString>("want");
  QTest::newRow("RightFix cut") << RightFix(u"12345"_qs, 3) << u"345"_qs;
  QTest::newRow("RightFix pad") << RightFix(u"5"_qs, 3) << u"  5"_qs;
  QTest::newRow("RightFix empty text") << RightFix(QString(), 3) << QString();
  QTest::newRow("RightFix n 0") << RightFix(u"ab"_qs, 0) << QString();
  QTest::newRow("RightFix same length") << RightFix(u"abc"_qs, 3) << u"abc"_qs;
  QTest::newRow("LeftFix cut") << LeftFix(u"現金出納帳"_qs, 2) << u"現金"_qs;
  QTest::newRow("LeftFix pad") << LeftFix(u"ab"_qs, 4) << u"ab  "_qs;
  QTest::newRow("LeftFix empty text pads") << LeftFix(QString(), 2) << u"  "_qs;
  QTest::newRow("LeftFix negative") << LeftFix(u"ab"_qs, -1) << QString();
  QTest::newRow("MidFix inside") << MidFix(u"abcdef"_qs, 2, 3) << u"bcd"_qs;
  QTest::newRow("MidFix past end pads") << MidFix(u"abc"_qs, 3, 3) << u"c  "_qs;
  QTest::newRow("MidFix from beyond text") << MidFix(u"abc"_qs, 9, 2) << u"  "_qs;
  QTest::newRow("MidFix from 0") << MidFix(u"abc"_qs, 0, 2) << QString();
  QTest::newRow("MidFix n 0") << MidFix(u"abc"_qs, 1, 0) << QString();
  QTest::newRow("RepeatStr") << RepeatStr(u"－"_qs, 3) << u"－－－"_qs;
  QTest::newRow("RepeatStr n 0") << RepeatStr(u"a"_qs, 0) << QString();
  QTest::newRow("RepeatStr empty") << RepeatStr(QString(), 3) << QString();
}

void TestTextUtil::fixers()
{
  QFETCH(QString, got);
  QFETCH(QString, want);
  QCOMPARE(got, want);
}

// TrimZenSpace drops leading full-width and half-width blanks. Each full-width blank left inside
// or at the end becomes two half-width blanks, and text of blanks alone becomes empty.
void TestTextUtil::trimZenSpace_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("result");
  QTest::newRow("leading full-width") << u"　令和"_qs << u"令和"_qs;
  QTest::newRow("inner full-width becomes two blanks") << u"a　b"_qs << u"a  b"_qs;
  QTest::newRow("trailing kept as blanks") << u"a　"_qs << u"a  "_qs;
  QTest::newRow("leading half-width") << u"  x"_qs << u"x"_qs;
  QTest::newRow("empty") << QString() << QString();
  QTest::newRow("only blanks") << u"　 　"_qs << QString();
}

void TestTextUtil::trimZenSpace()
{
  QFETCH(QString, text);
  QFETCH(QString, result);
  QCOMPARE(TrimZenSpace(text), result);
}

// IsDotDigits checks only the first n characters for ASCII digits or dots. n of 0 or text shorter
// than n gives false, and full-width digits fail.
void TestTextUtil::isDotDigits_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("n");
  QTest::addColumn<bool>("result");
  QTest::newRow("date") << u"04.05.06"_qs << 8 << true;
  QTest::newRow("only first n checked") << u"04.05x"_qs << 5 << true;
  QTest::newRow("letter") << u"04.0a"_qs << 5 << false;
  QTest::newRow("full-width digit") << u"０4"_qs << 2 << false;
  QTest::newRow("empty") << QString() << 0 << false;
  QTest::newRow("shorter than n") << u"12"_qs << 3 << false;
}

void TestTextUtil::isDotDigits()
{
  QFETCH(QString, text);
  QFETCH(int, n);
  QFETCH(bool, result);
  QCOMPARE(IsDotDigits(text, n), result);
}

// WesternToEra turns the year into two digits of the era in force on that date: from 20190501 on
// the year minus 2018, so 2019.05.01 gives 01; before it the year minus 1988, so 2019.04.30 gives
// 31. Slashes become dots. An unreadable year counts as 0 and, with no date to compare, takes the
// older rule: -1988.
void TestTextUtil::westernToEra_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("result");
  QTest::newRow("last Heisei day") << u"2019.04.30"_qs << u"31.04.30"_qs;
  QTest::newRow("first Reiwa day") << u"2019.05.01"_qs << u"01.05.01"_qs;
  QTest::newRow("slashes") << u"2026/12/11"_qs << u"08.12.11"_qs;
  QTest::newRow("two-digit year") << u"2030.01.02"_qs << u"12.01.02"_qs;
  QTest::newRow("empty") << QString() << QString();
  QTest::newRow("zero") << u"0"_qs << QString();
  QTest::newRow("not a number uses the older era") << u"abcd.ef.gh"_qs << u"-1988.ef.gh"_qs;
}

void TestTextUtil::westernToEra()
{
  QFETCH(QString, text);
  QFETCH(QString, result);
  QCOMPARE(WesternToEra(text, 2018, 20190501), result);
}

// EraToWestern adds 2018 to the first two digits, so 04 gives 2022, and an unreadable year counts
// as 0. Only the first eight characters are used.
void TestTextUtil::eraToWestern_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("result");
  QTest::newRow("Reiwa") << u"04.05.06"_qs << u"2022.05.06"_qs;
  QTest::newRow("not a number year") << u"xx.05.06"_qs << u"2018.05.06"_qs;
  QTest::newRow("longer text cut after 8") << u"04.05.06.07"_qs << u"2022.05.06"_qs;
  QTest::newRow("empty") << QString() << QString();
}

void TestTextUtil::eraToWestern()
{
  QFETCH(QString, text);
  QFETCH(QString, result);
  QCOMPARE(EraToWestern(text, 2018), result);
}

// DaysInMonth follows the Gregorian leap rules (1900 not leap, 2000 leap) and gives 0 for an
// invalid date.
void TestTextUtil::daysInMonth_data()
{
  QTest::addColumn<QDate>("date");
  QTest::addColumn<int>("days");
  QTest::newRow("January") << QDate(2026, 1, 15) << 31;
  QTest::newRow("April") << QDate(2026, 4, 1) << 30;
  QTest::newRow("February") << QDate(2026, 2, 1) << 28;
  QTest::newRow("leap February") << QDate(2024, 2, 10) << 29;
  QTest::newRow("1900 not leap") << QDate(1900, 2, 1) << 28;
  QTest::newRow("2000 leap") << QDate(2000, 2, 1) << 29;
  QTest::newRow("invalid") << QDate() << 0;
}

void TestTextUtil::daysInMonth()
{
  QFETCH(QDate, date);
  QFETCH(int, days);
  QCOMPARE(DaysInMonth(date), days);
}

// DateOfMonth rolls an out-of-range month or day over. February 2022 has 28 days, so day 31 is
// three days past its end: March 3. Month 0 is December of the year before, and month -12 is
// twelve months earlier again: December 2020. Day 0 is the last day of the month before.
void TestTextUtil::dateOfMonth_data()
{
  QTest::addColumn<int>("year");
  QTest::addColumn<int>("month");
  QTest::addColumn<int>("day");
  QTest::addColumn<QDate>("date");
  QTest::newRow("February 31") << 2022 << 2 << 31 << QDate(2022, 3, 3);
  QTest::newRow("month 13") << 2022 << 13 << 1 << QDate(2023, 1, 1);
  QTest::newRow("month 0") << 2022 << 0 << 1 << QDate(2021, 12, 1);
  QTest::newRow("month -12") << 2022 << -12 << 5 << QDate(2020, 12, 5);
  QTest::newRow("month 25") << 2022 << 25 << 1 << QDate(2024, 1, 1);
  QTest::newRow("day 0") << 2022 << 3 << 0 << QDate(2022, 2, 28);
}

void TestTextUtil::dateOfMonth()
{
  QFETCH(int, year);
  QFETCH(int, month);
  QFETCH(int, day);
  QFETCH(QDate, date);
  QCOMPARE(DateOfMonth(year, month, day), date);
}

// RoundHalfAway rounds halves away from zero, so -2.5 gives -3 and -0.4 gives 0. Values past the
// qint64 range saturate to its maximum, and NaN gives 0.
void TestTextUtil::roundHalfAway_data()
{
  QTest::addColumn<double>("x");
  QTest::addColumn<qint64>("result");
  QTest::newRow("half up") << 2.5 << qint64(3);
  QTest::newRow("below half") << 2.49 << qint64(2);
  QTest::newRow("negative half") << -2.5 << qint64(-3);
  QTest::newRow("negative small") << -0.4 << qint64(0);
  QTest::newRow("huge saturates") << 1e30 << std::numeric_limits<qint64>::max();
  QTest::newRow("nan") << std::nan("") << qint64(0);
}

void TestTextUtil::roundHalfAway()
{
  QFETCH(double, x);
  QFETCH(qint64, result);
  QCOMPARE(RoundHalfAway(x), result);
}

// CommaTextJoin puts commas only between fields. It quotes a field holding a half-width blank, a
// tab, a comma or a quote, and doubles inner quotes. Empty fields are written bare unless one is
// the only field, which becomes "" so the line is not empty. A full-width blank does not cause
// quoting.
void TestTextUtil::commaTextJoin_data()
{
  QTest::addColumn<Fields>("fields");
  QTest::addColumn<QString>("line");
  QTest::newRow("empty fields written as nothing") << Fields{u"3"_qs, QString(), QString(), u"1"_qs, QString()}
                                                    << u"3,,,1,"_qs;
  QTest::newRow("blank quoted") << Fields{u"1"_qs, u"現金 小口"_qs} << u"1,\"現金 小口\""_qs;
  QTest::newRow("padded number quoted") << Fields{u"    1"_qs, u"a"_qs} << u"\"    1\",a"_qs;
  QTest::newRow("quote doubled") << Fields{u"a\"b"_qs} << u"\"a\"\"b\""_qs;
  QTest::newRow("comma quoted") << Fields{u"a,b"_qs, u"c"_qs} << u"\"a,b\",c"_qs;
  QTest::newRow("tab quoted") << Fields{u"a\tb"_qs} << u"\"a\tb\""_qs;
  QTest::newRow("full-width blank not quoted") << Fields{u"a　b"_qs} << u"a　b"_qs;
  QTest::newRow("one empty field") << Fields{QString()} << u"\"\""_qs;
  QTest::newRow("no fields") << Fields{} << QString();
}

void TestTextUtil::commaTextJoin()
{
  QFETCH(Fields, fields);
  QFETCH(QString, line);
  QCOMPARE(CommaTextJoin(fields), line);
}

// CommaTextSplit treats half-width blanks and tabs outside quotes as separators like commas, and
// blanks around a comma add no field. A trailing comma adds one empty field, unlike SplitCsv.
// Inside quotes a doubled quote is one quote, and text after a closing quote starts a new field. A
// line of blanks gives no fields, while "" gives one empty field.
void TestTextUtil::commaTextSplit_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<Fields>("fields");
  QTest::newRow("unquoted blank splits") << u"1,K1,現金 小口,1,"_qs
                                         << Fields{u"1"_qs, u"K1"_qs, u"現金"_qs, u"小口"_qs, u"1"_qs, QString()};
  QTest::newRow("quoted blank kept") << u"1,K1,\"現金 小口\",1"_qs
                                     << Fields{u"1"_qs, u"K1"_qs, u"現金 小口"_qs, u"1"_qs};
  QTest::newRow("comma at end adds one empty") << u"a,"_qs << Fields{u"a"_qs, QString()};
  QTest::newRow("two commas") << u"a,,b"_qs << Fields{u"a"_qs, QString(), u"b"_qs};
  QTest::newRow("leading blanks skipped") << u"  \ta,b"_qs << Fields{u"a"_qs, u"b"_qs};
  QTest::newRow("blanks around comma") << u"a , b"_qs << Fields{u"a"_qs, u"b"_qs};
  QTest::newRow("doubled quote") << u"\"a\"\"b\",c"_qs << Fields{u"a\"b"_qs, u"c"_qs};
  QTest::newRow("unclosed quote runs to end") << u"\"a,b"_qs << Fields{u"a,b"_qs};
  QTest::newRow("text after closing quote") << u"\"ab\"cd,e"_qs << Fields{u"ab"_qs, u"cd"_qs, u"e"_qs};
  QTest::newRow("full-width blank ordinary") << u"a　b,c"_qs << Fields{u"a　b"_qs, u"c"_qs};
  QTest::newRow("empty line") << QString() << Fields{};
  QTest::newRow("only blanks") << u"   "_qs << Fields{};
  QTest::newRow("quoted empty") << u"\"\""_qs << Fields{QString()};
  QTest::newRow("only a comma") << u","_qs << Fields{QString(), QString()};
  QTest::newRow("entry with empties") << u"3,,,1,"_qs << Fields{u"3"_qs, QString(), QString(), u"1"_qs, QString()};
}

void TestTextUtil::commaTextSplit()
{
  QFETCH(QString, line);
  QFETCH(Fields, fields);
  QCOMPARE(CommaTextSplit(line), fields);
}

void TestTextUtil::commaTextRoundTrip_data()
{
  QTest::addColumn<Fields>("fields");
  QTest::newRow("mixed") << Fields{u"    1"_qs, u"K 1"_qs, u"a\"b,c"_qs, QString(), u"現金"_qs};
  QTest::newRow("empties") << Fields{QString(), QString()};
  QTest::newRow("last empty") << Fields{u"a"_qs, QString()};
  QTest::newRow("one empty") << Fields{QString()};
  // Carriage return, NUL and unit separator must survive a join and a split. QChar(0) is appended
  // so the NUL is a character of the field.
  QTest::newRow("control characters") << Fields{u"a\rb"_qs, QString(QChar(0)) + u"x"_qs, u"\x1f"_qs};
  QTest::newRow("trailing blank") << Fields{u"a "_qs, u" b"_qs};
}

void TestTextUtil::commaTextRoundTrip()
{
  QFETCH(Fields, fields);
  QCOMPARE(CommaTextSplit(CommaTextJoin(fields)), fields);
}

namespace {

// A failed check here returns only from writeFile; the calling test records the failure and keeps
// running.
void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  QCOMPARE(f.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
  QFile f(path);
  // The marker makes a missing file fail the comparison with a readable value instead of empty
  // bytes.
  if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
  return f.readAll();
}

} // namespace

void TestTextUtil::fileDate()
{
  QTemporaryDir dir;
  const QString path = dir.filePath(u"a.csv"_qs);
  // A file that does not exist gives a null date.
  QVERIFY(FileDate(path).isNull());
  writeFile(path, "x");
  const QDateTime when(QDate(2025, 3, 4), QTime(5, 6, 7));
  {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
  }
  QCOMPARE(FileDate(path), when);
}

void TestTextUtil::copyFolderMergesAndReplaces()
{
  QTemporaryDir dir;
  const QString from = dir.filePath(u"zozuZU"_qs);
  QVERIFY(QDir().mkpath(from + u"/ViraDad/AutoBak"_qs));
  writeFile(from + u"/ZedaVad.ini"_qs, "new settings");
  writeFile(from + u"/ViraDad/現金.csv"_qs, "new ledger");
  writeFile(from + u"/ViraDad/AutoBak/x.cs~"_qs, "bak");
  const QString media = dir.filePath(u"media"_qs);
  QVERIFY(QDir().mkpath(media + u"/zozuZU/ViraDad"_qs));
  writeFile(media + u"/zozuZU/ViraDad/現金.csv"_qs, "old ledger");
  writeFile(media + u"/zozuZU/only-here.txt"_qs, "stays");

  // The source folder itself is copied into media as media/zozuZU. Files already there are
  // replaced, files only in the target stay, and nested folders are created. 0 means success.
  QCOMPARE(CopyFolder(from, media, true), 0);
  QCOMPARE(readFile(media + u"/zozuZU/ZedaVad.ini"_qs), QByteArray("new settings"));
  QCOMPARE(readFile(media + u"/zozuZU/ViraDad/現金.csv"_qs), QByteArray("new ledger"));
  QCOMPARE(readFile(media + u"/zozuZU/ViraDad/AutoBak/x.cs~"_qs), QByteArray("bak"));
  QCOMPARE(readFile(media + u"/zozuZU/only-here.txt"_qs), QByteArray("stays"));
  // A source that does not exist gives a non-zero result.
  QVERIFY(CopyFolder(dir.filePath(u"missing"_qs), media, false) != 0);
  // The flag passed to CopyFolder also selects the title, backup for true and restore for false.
  QCOMPARE(CopyFolderTitle(true), u"システムバックアップ"_qs);
  QCOMPARE(CopyFolderTitle(false), u"システム復元中"_qs);
}

void TestTextUtil::copyFolderIntoItselfFails()
{
  QTemporaryDir dir;
  const QString from = dir.filePath(u"zozuZU"_qs);
  QVERIFY(QDir().mkpath(from));
  writeFile(from + u"/a.txt"_qs, "a");
  // Copying a folder into itself gives a non-zero result and creates no nested copy.
  QVERIFY(CopyFolder(from, from, true) != 0);
  QVERIFY(!QFileInfo::exists(from + u"/zozuZU/zozuZU"_qs));
}

void TestTextUtil::deleteFolder()
{
  QTemporaryDir dir;
  const QString target = dir.filePath(u"zozuZU"_qs);
  QVERIFY(QDir().mkpath(target + u"/sub"_qs));
  writeFile(target + u"/sub/a.txt"_qs, "a");
  ScriptedHost host;
  // The folder goes with its subfolders and files, and no message is shown.
  DeleteFolder(target, host);
  QVERIFY(!QFileInfo::exists(target));
  QCOMPARE(host.shown.size(), 0);
  // Nothing there is nothing to fail at.
  DeleteFolder(target, host);
  QCOMPARE(host.shown.size(), 0);
  // A plain file is not a folder: reported, kept.
  const QString file = dir.filePath(u"plain.txt"_qs);
  writeFile(file, "keep");
  DeleteFolder(file, host);
  QCOMPARE(host.texts(), QStringList{CommonMsg::FolderDeleteFailed});
  QCOMPARE(readFile(file), QByteArray("keep"));
}

// Empty, blank and root paths, including one that only resolves to root, are refused with
// FolderDeleteFailed.
void TestTextUtil::deleteFolderRefusesEmptyAndRoot_data()
{
  QTest::addColumn<QString>("folder");
  QTest::newRow("empty") << QString();
  QTest::newRow("blank") << u"  "_qs;
  QTest::newRow("root") << u"/"_qs;
  QTest::newRow("root with dots") << u"/tmp/.."_qs;
}

void TestTextUtil::deleteFolderRefusesEmptyAndRoot()
{
  QFETCH(QString, folder);
  QTemporaryDir dir;
  // The current directory holds a marker, so an empty or blank path taken as the current folder
  // would delete it and fail the check below.
  QVERIFY(QDir::setCurrent(dir.path()));
  writeFile(u"marker.txt"_qs, "m");
  ScriptedHost host;
  DeleteFolder(folder, host);
  QCOMPARE(host.texts(), QStringList{CommonMsg::FolderDeleteFailed});
  QVERIFY(QFileInfo::exists(dir.filePath(u"marker.txt"_qs)));
  // The temp path becomes current again so the QTemporaryDir is not the current directory when it
  // is removed.
  QVERIFY(QDir::setCurrent(QDir::tempPath()));
}

void TestTextUtil::copyFilesByExt()
{
  QTemporaryDir dir;
  const QString src = dir.filePath(u"src"_qs);
  const QString dst = dir.filePath(u"dst"_qs);
  QVERIFY(QDir().mkpath(src));
  QVERIFY(QDir().mkpath(dst));
  writeFile(src + u"/Readme.txt"_qs, "new");
  writeFile(src + u"/Other.TXT"_qs, "upper");
  writeFile(src + u"/note.csv"_qs, "csv");
  writeFile(dst + u"/Readme.txt"_qs, "old");
  // The pattern matches case-insensitively, so Other.TXT is copied. An existing Readme.txt is
  // replaced, and note.csv does not match.
  CopyFilesByExt(src + u"/*.txt"_qs, dst + u"/"_qs);
  QCOMPARE(readFile(dst + u"/Readme.txt"_qs), QByteArray("new"));
  QCOMPARE(readFile(dst + u"/Other.TXT"_qs), QByteArray("upper"));
  QVERIFY(!QFileInfo::exists(dst + u"/note.csv"_qs));
  // The folder part of the target is taken; its file part is ignored.
  const QString dst2 = dir.filePath(u"dst2"_qs);
  QVERIFY(QDir().mkpath(dst2));
  CopyFilesByExt(src + u"/*.csv"_qs, dst2 + u"/ignored.name"_qs);
  QCOMPARE(readFile(dst2 + u"/note.csv"_qs), QByteArray("csv"));
}

void TestTextUtil::folderSize()
{
  QTemporaryDir dir;
  const QString root = dir.filePath(u"d"_qs);
  QVERIFY(QDir().mkpath(root + u"/sub/deeper"_qs));
  QVERIFY(QDir().mkpath(root + u"/.hiddenDir"_qs));
  writeFile(root + u"/a.csv"_qs, "12345");
  writeFile(root + u"/noext"_qs, "12");
  writeFile(root + u"/.hidden"_qs, "1");
  writeFile(root + u"/sub/b.csv"_qs, "123");
  writeFile(root + u"/sub/deeper/c.txt"_qs, "1234567");
  writeFile(root + u"/.hiddenDir/d.csv"_qs, "1234");
  // Recursively *.* counts a.csv, noext, .hidden, b.csv and c.txt: 5+2+1+3+7 = 18. Files without a
  // dot match, and the hidden folder's d.csv is not counted.
  QCOMPARE(FolderSize(root, u"*.*"_qs, faAnyFile, true), qint64(5 + 2 + 1 + 3 + 7));
  // Without recursion only the three top-level files count.
  QCOMPARE(FolderSize(root, u"*.*"_qs, faAnyFile, false), qint64(5 + 2 + 1));
  // faArchive leaves out the hidden file, so 5+2.
  QCOMPARE(FolderSize(root, u"*.*"_qs, faArchive, false), qint64(5 + 2));
  QCOMPARE(FolderSize(root, u"*.csv"_qs, faAnyFile, true), qint64(5 + 3));
  // A folder that does not exist gives 0.
  QCOMPARE(FolderSize(dir.filePath(u"none"_qs), u"*.*"_qs, faAnyFile, true), qint64(0));
}

// OsNameFromRelease reads PRETTY_NAME from os-release text and drops its quotes. A missing key or
// empty value gives 不明.
void TestTextUtil::osName_data()
{
  QTest::addColumn<QString>("release");
  QTest::addColumn<QString>("name");
  QTest::newRow("quoted") << u"NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"_qs
                          << u"Debian GNU/Linux 12 (bookworm)"_qs;
  QTest::newRow("unquoted") << u"PRETTY_NAME=Arch\n"_qs << u"Arch"_qs;
  QTest::newRow("missing") << u"NAME=x\n"_qs << u"不明"_qs;
  QTest::newRow("empty value") << u"PRETTY_NAME=\"\"\n"_qs << u"不明"_qs;
}

void TestTextUtil::osName()
{
  QFETCH(QString, release);
  QFETCH(QString, name);
  QCOMPARE(OsNameFromRelease(release), name);
  // These checks do not use the row. IsWindows64 must match a 64-bit pointer size or an
  // architecture name holding "64", and WinVersionCode must be 70 on any system.
  QVERIFY(!OsName().isEmpty());
  QCOMPARE(IsWindows64(), sizeof(void*) == 8 || QSysInfo::currentCpuArchitecture().contains(u"64"_qs));
  QCOMPARE(WinVersionCode(), 70);
}

// Each row pairs a character ToCp932 refuses with the one ShiftJisHoldable puts in its place,
// which CP932 holds.
void TestTextUtil::shiftJisHoldable_data()
{
  QTest::addColumn<QString>("from");
  QTest::addColumn<QString>("to");
  QTest::newRow("wave dash") << QStringLiteral("\u301C") << QStringLiteral("\uFF5E");
  QTest::newRow("minus sign") << QStringLiteral("\u2212") << QStringLiteral("\uFF0D");
  QTest::newRow("double vertical line") << QStringLiteral("\u2016") << QStringLiteral("\u2225");
  QTest::newRow("cent") << QStringLiteral("\u00A2") << QStringLiteral("\uFFE0");
  QTest::newRow("pound") << QStringLiteral("\u00A3") << QStringLiteral("\uFFE1");
  QTest::newRow("not sign") << QStringLiteral("\u00AC") << QStringLiteral("\uFFE2");
  QTest::newRow("yen") << QStringLiteral("\u00A5") << QStringLiteral("\uFFE5");
  QTest::newRow("em dash") << QStringLiteral("\u2014") << QStringLiteral("\u2015");
}

void TestTextUtil::shiftJisHoldable()
{
  QFETCH(QString, from);
  QFETCH(QString, to);
  // The file refuses the character as it comes and holds its equivalent exactly.
  QByteArray bytes;
  QVERIFY(!ToCp932(from, &bytes));
  QVERIFY(ToCp932(to, &bytes));
  QString back;
  QVERIFY(FromCp932(bytes, &back));
  QCOMPARE(back, to);
  // Only these characters change, wherever they stand.
  const QString around = QStringLiteral("会費%1 A\u2603");
  QCOMPARE(ShiftJisHoldable(around.arg(from)), around.arg(to));
  // Text already mapped stays the same, so a second pass changes nothing.
  QCOMPARE(ShiftJisHoldable(around.arg(to)), around.arg(to));
}

QTEST_GUILESS_MAIN(TestTextUtil)
#include "tst_textutil.moc"
