// The paths a large file takes through the codec and the amount rules: runs of ASCII decoded and
// line ends found several characters at a time, lines encoded straight into one buffer, plain
// amounts read and rounded without the general parser. Each must give what the plain rules give.
#include <QRandomGenerator>
#include <QtTest>

#include "common/amount.h"
#include "common/codec.h"

namespace {

// A piece of text with its CP932 bytes.
struct Piece {
  QByteArray bytes;
  QString text;
};

const QList<Piece>& Pieces()
{
  static const QList<Piece> pieces{
      {QByteArray("a"), QStringLiteral("a")},
      {QByteArray("1,2"), QStringLiteral("1,2")},
      {QByteArray("\x8c\xbb"), QStringLiteral("現")},
      {QByteArray("\xcf"), QStringLiteral("ﾏ")},
      {QByteArray("\x81\x60"), QStringLiteral("～")},
      {QByteArray("\r\n"), QStringLiteral("\r\n")},
      {QByteArray("\r"), QStringLiteral("\r")},
      {QByteArray("\n"), QStringLiteral("\n")},
      {QByteArray("\t"), QStringLiteral("\t")},         // below 14, not a line end
      {QByteArray("\x0e\x0f"), QStringLiteral("\x0e\x0f")}, // just above the line ends
      {QByteArray(" "), QStringLiteral(" ")},
      {QByteArray("\x7f"), QStringLiteral("\x7f")},
  };
  return pieces;
}

// Texts of every length and mix, so that each fast path meets its ends at every alignment.
QList<Piece> MixedTexts()
{
  QRandomGenerator rng(9);
  QList<Piece> out;
  for (int i = 0; i < 600; ++i) {
    Piece t;
    const int n = rng.bounded(40);
    for (int k = 0; k < n; ++k) {
      // Mostly single ASCII letters, so that long runs occur too.
      const Piece& p = rng.bounded(3) == 0 ? Pieces().at(rng.bounded(Pieces().size())) : Pieces().at(0);
      t.bytes += p.bytes;
      t.text += p.text;
    }
    out.append(t);
  }
  return out;
}

// Lines as the rules say: CR LF, a lone CR or a lone LF end one; text after the last is a line too.
QStringList LinesOf(const QString& text, bool* missing)
{
  QStringList lines;
  QString cur;
  qsizetype i = 0;
  bool open = false;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(cur);
      cur.clear();
      open = false;
      if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
    } else {
      cur += c;
      open = true;
    }
  }
  if (open) lines.append(cur);
  *missing = open;
  return lines;
}

} // namespace

class TestBulkText : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void decodeAndSplitMixedTexts();
  void lineEncodingMatchesWholeText_data();
  void lineEncodingMatchesWholeText();
  void mixedLinesEncodeAsWholeText();
  void plainAmounts_data();
  void plainAmounts();
  void groupedTextRounding_data();
  void groupedTextRounding();
};

void TestBulkText::decodeAndSplitMixedTexts()
{
  for (const Piece& t : MixedTexts()) {
    QString decoded;
    QVERIFY(FromCp932(t.bytes, &decoded));
    QCOMPARE(decoded, t.text);
    bool missing = false;
    bool expectedMissing = false;
    const QStringList expected = LinesOf(t.text, &expectedMissing);
    QCOMPARE(SplitLines(decoded, &missing), expected);
    QCOMPARE(missing, expectedMissing);
  }
}

void TestBulkText::lineEncodingMatchesWholeText_data()
{
  QTest::addColumn<QString>("line");
  QTest::addColumn<bool>("encodable");
  QTest::newRow("empty") << QString() << true;
  QTest::newRow("ascii") << QStringLiteral("1,2023.04.08,401,,") << true;
  QTest::newRow("kanji and kana") << QStringLiteral("2,会費収入,ﾏｰｸ,～,①,") << true;
  QTest::newRow("backslash and tilde") << QStringLiteral("\\~") << true;
  QTest::newRow("full-width not sign") << QString(QChar(0xFFE2)) << true;
  // U+00AC has bytes, but they read back as U+FFE2: refused, as the whole-text path refuses it.
  QTest::newRow("not sign without a round trip") << (QString(QChar(0xFFE2)) + QChar(0x00AC)) << false;
  QTest::newRow("user-defined area") << QString(QChar(0xE000)) << true;
  QTest::newRow("emoji after text") << QStringLiteral("3,会費😀,") << false;
  QTest::newRow("lone surrogate") << (QStringLiteral("前") + QChar(0xDC00)) << false;
}

// Twice: the first time the characters are asked of iconv, the second time the table answers.
void TestBulkText::lineEncodingMatchesWholeText()
{
  QFETCH(QString, line);
  QFETCH(bool, encodable);
  for (int pass = 0; pass < 2; ++pass) {
    QByteArray whole;
    QCOMPARE(ToCp932(line, &whole), encodable);
    QByteArray out("kept,");
    QCOMPARE(AppendCp932Line(line, &out), encodable);
    QCOMPARE(out, encodable ? QByteArray("kept,") + whole + "\r\n" : QByteArray("kept,"));
  }
}

void TestBulkText::mixedLinesEncodeAsWholeText()
{
  QByteArray streamed;
  QStringList lines;
  for (const Piece& t : MixedTexts()) {
    bool missing = false;
    const QStringList ls = LinesOf(t.text, &missing);
    for (const QString& l : ls) {
      QVERIFY(AppendCp932Line(l, &streamed));
      lines.append(l);
    }
  }
  QByteArray all;
  QVERIFY(EncodeTextLines(lines, &all).ok);
  QCOMPARE(streamed, all);
}

void TestBulkText::plainAmounts_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("raw");
  QTest::addColumn<bool>("isNumber");
  QTest::newRow("zero") << QStringLiteral("0") << qint64(0) << true;
  QTest::newRow("minus zero") << QStringLiteral("-0") << qint64(0) << true;
  QTest::newRow("grouped") << QStringLiteral("30,742,686") << qint64(307426860000) << true;
  QTest::newRow("commas anywhere") << QStringLiteral("1,,2,3,") << qint64(1230000) << true;
  QTest::newRow("comma before the sign") << QStringLiteral(",-5") << qint64(-50000) << true;
  QTest::newRow("plus sign") << QStringLiteral("+5") << qint64(50000) << true;
  QTest::newRow("leading blanks") << QStringLiteral("  7") << qint64(70000) << true;
  QTest::newRow("sign alone") << QStringLiteral("-") << qint64(0) << false;
  QTest::newRow("comma alone") << QStringLiteral(",") << qint64(0) << false;
  QTest::newRow("two signs") << QStringLiteral("--5") << qint64(0) << false;
  QTest::newRow("sign after") << QStringLiteral("5-") << qint64(0) << false;
  QTest::newRow("fourteen digits") << QStringLiteral("-99,999,999,999,999") << qint64(-999999999999990000) << true;
  QTest::newRow("fifteen digits") << QStringLiteral("922337203685477") << qint64(9223372036854770000) << true;
  QTest::newRow("fifteen digits too large") << QStringLiteral("922337203685478") << qint64(0) << false;
  QTest::newRow("leading zeros") << QStringLiteral("000000000000000012") << qint64(120000) << true;
}

void TestBulkText::plainAmounts()
{
  QFETCH(QString, text);
  QFETCH(qint64, raw);
  QFETCH(bool, isNumber);
  bool ok = !isNumber;
  bool overflow = true;
  QCOMPARE(Amount::parse(text, &ok, &overflow).raw(), raw);
  QCOMPARE(ok, isNumber);
  QCOMPARE(Amount::tryParse(text).has_value(), isNumber);
  QCOMPARE(overflow, text == QStringLiteral("922337203685478"));
}

// Each number of decimals rounds half away from zero, and a value that rounds to nothing has no sign.
void TestBulkText::groupedTextRounding_data()
{
  QTest::addColumn<qint64>("raw");
  QTest::addColumn<QStringList>("texts"); // for 0 to 4 decimals
  QTest::newRow("1.2345") << qint64(12345)
                          << QStringList{QStringLiteral("1"), QStringLiteral("1.2"), QStringLiteral("1.23"),
                                         QStringLiteral("1.235"), QStringLiteral("1.2345")};
  QTest::newRow("-1.2345") << qint64(-12345)
                           << QStringList{QStringLiteral("-1"), QStringLiteral("-1.2"), QStringLiteral("-1.23"),
                                          QStringLiteral("-1.235"), QStringLiteral("-1.2345")};
  QTest::newRow("half") << qint64(5000)
                        << QStringList{QStringLiteral("1"), QStringLiteral("0.5"), QStringLiteral("0.50"),
                                       QStringLiteral("0.500"), QStringLiteral("0.5000")};
  QTest::newRow("just under minus half") << qint64(-4999)
                                         << QStringList{QStringLiteral("0"), QStringLiteral("-0.5"),
                                                        QStringLiteral("-0.50"), QStringLiteral("-0.500"),
                                                        QStringLiteral("-0.4999")};
  QTest::newRow("0.0015") << qint64(15)
                          << QStringList{QStringLiteral("0"), QStringLiteral("0.0"), QStringLiteral("0.00"),
                                         QStringLiteral("0.002"), QStringLiteral("0.0015")};
  QTest::newRow("smallest") << std::numeric_limits<qint64>::min()
                            << QStringList{QStringLiteral("-922,337,203,685,478"),
                                           QStringLiteral("-922,337,203,685,477.6"),
                                           QStringLiteral("-922,337,203,685,477.58"),
                                           QStringLiteral("-922,337,203,685,477.581"),
                                           QStringLiteral("-922,337,203,685,477.5808")};
}

void TestBulkText::groupedTextRounding()
{
  QFETCH(qint64, raw);
  QFETCH(QStringList, texts);
  const Amount a = Amount::fromRaw(raw);
  for (int d = 0; d <= 4; ++d) {
    Amount::TextBuffer buf;
    QCOMPARE(a.groupedText(d, buf).toString(), texts.at(d));
    QCOMPARE(a.toGroupedText(d), texts.at(d));
  }
}

QTEST_GUILESS_MAIN(TestBulkText)
#include "tst_bulktext.moc"
