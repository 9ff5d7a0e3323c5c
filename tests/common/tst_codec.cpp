#include <QTemporaryDir>
#include <QtTest>

#include "common/amount.h"
#include "common/codec.h"

class TestCodec : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void roundTrip_data();
  void roundTrip();
  void invalidBytesAreReported();
  void unencodableCharacterWritesNothing();
  void amountParse_data();
  void amountParse();
};

void TestCodec::roundTrip_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("ascii") << QByteArray("abc,123") << QStringLiteral("abc,123");
  QTest::newRow("kanji") << QByteArray("\x8c\xbb\x8b\xe0") << QStringLiteral("現金");
  QTest::newRow("half-width kana") << QByteArray("\xcf\xb0\xb8") << QStringLiteral("ﾏｰｸ");
  QTest::newRow("wave dash as Windows maps it") << QByteArray("\x81\x60") << QStringLiteral("～");
  QTest::newRow("full-width minus") << QByteArray("\x81\x7c") << QStringLiteral("－");
  QTest::newRow("NEC circled one") << QByteArray("\x87\x40") << QStringLiteral("①");
}

void TestCodec::roundTrip()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  QString decoded;
  QVERIFY(FromCp932(bytes, &decoded));
  QCOMPARE(decoded, text);
  QByteArray encoded;
  QVERIFY(ToCp932(text, &encoded));
  QCOMPARE(encoded, bytes);
}

void TestCodec::invalidBytesAreReported()
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bad.csv"));
  const QByteArray content("ok line\r\n\x8c\xbb\r\nbroken \x85\x40 here\r\n");
  {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  QStringList lines;
  const TextFileResult r = ReadTextLines(path, &lines);
  QVERIFY(!r.ok);
  QVERIFY(!r.error.isEmpty());
  QCOMPARE(lines, QStringList({QStringLiteral("ok line"), QStringLiteral("現")}));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), content);
}

void TestCodec::unencodableCharacterWritesNothing()
{
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("x.txt"));
  QVERIFY(WriteTextLines(path, {QStringLiteral("前")}).ok);
  const TextFileResult r = WriteTextLines(path, {QStringLiteral("a"), QStringLiteral("emoji 😀")});
  QVERIFY(!r.ok);
  QVERIFY(r.error.contains(QStringLiteral("2 行目")));
  QStringList lines;
  QVERIFY(ReadTextLines(path, &lines).ok);
  QCOMPARE(lines, QStringList{QStringLiteral("前")});
}

void TestCodec::amountParse_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("raw");
  QTest::addColumn<bool>("isNumber");
  QTest::newRow("plain") << QStringLiteral("1234") << qint64(12340000) << true;
  QTest::newRow("grouped negative") << QStringLiteral(" -1,234,567") << qint64(-12345670000) << true;
  QTest::newRow("decimals") << QStringLiteral("12.5") << qint64(125000) << true;
  QTest::newRow("fifth decimal rounds up") << QStringLiteral("0.00005") << qint64(1) << true;
  QTest::newRow("fifth decimal rounds down") << QStringLiteral("0.00004") << qint64(0) << true;
  QTest::newRow("negative rounds away") << QStringLiteral("-0.00005") << qint64(-1) << true;
  QTest::newRow("letters") << QStringLiteral("abc") << qint64(0) << false;
  QTest::newRow("empty") << QString() << qint64(0) << false;
  QTest::newRow("exponent") << QStringLiteral("1.5E3") << qint64(15000000) << true;
  QTest::newRow("too large") << QStringLiteral("99999999999999999") << qint64(0) << false;
}

void TestCodec::amountParse()
{
  QFETCH(QString, text);
  QFETCH(qint64, raw);
  QFETCH(bool, isNumber);
  bool ok = false;
  const Amount a = Amount::parse(text, &ok);
  QCOMPARE(a.raw(), raw);
  QCOMPARE(ok, isNumber);
}

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
