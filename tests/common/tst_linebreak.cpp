/*
 * Checks BreakLines, which inserts carriage returns so that each line fits a pixel width measured
 * by a metrics object. It keeps breaks already in the text and moves a break back so no closing
 * mark starts a line. breakLines compares exact output for the rows of one data table.
 * noLineStartsWithClosingMark instead sweeps many widths over a fixed sentence for each mark and
 * checks two properties of every result.
 */
#include <QtTest>

#include "common/linebreak.h"

class TestLineBreak : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void breakLines_data();
  void breakLines();
  void noLineStartsWithClosingMark_data();
  void noLineStartsWithClosingMark();
};

// FixedMetrics(8): half-width 8 pixels, full-width 16. A line ends after the character that first
// makes it wider than the width, so width 48 holds four full-width characters.
void TestLineBreak::breakLines_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("width");
  QTest::addColumn<QString>("result");
  QTest::newRow("fits as it is") << u"あいう"_qs << 48 << u"あいう"_qs;
  QTest::newRow("fits, breaks kept") << u"あ\rい"_qs << 48 << u"あ\rい"_qs;
  QTest::newRow("empty") << QString() << 10 << QString();
  QTest::newRow("width break") << u"あいうえおかきく"_qs << 48 << u"あいうえ\rおかきく"_qs;
  QTest::newRow("half-width") << u"abcdefgh"_qs << 24 << u"abcd\refgh"_qs;
  // By width alone the break would fall after え and 。 would begin the second line, so え moves down
  // with it and the first line keeps three characters.
  QTest::newRow("period pulls the character before it") << u"あいうえ。かき"_qs << 48 << u"あいう\rえ。かき"_qs;
  // Moving one character is not enough here, because 」。 would still open the line. The break goes
  // back past う, leaving あい on the first line.
  QTest::newRow("two marks pull further") << u"あいう」」。"_qs << 48 << u"あい\rう」」。"_qs;
  // A break already in the text stays even though 。 then starts a line. Counting restarts after
  // it, so 。いうえ fills the next line before the inserted break.
  QTest::newRow("explicit break before period kept") << u"あ\r。いうえおか"_qs << 48 << u"あ\r。いうえ\rおか"_qs;
  QTest::newRow("explicit breaks and width") << u"あいうえおか\rき"_qs << 48 << u"あいうえ\rおか\rき"_qs;
  // At zero width each character stands alone, and the period gets a line of its own as well.
  QTest::newRow("zero width: one character a line") << u"あい。"_qs << 0 << u"あ\rい\r。"_qs;
  // The emoji is two UTF-16 units but is placed as one character, so the break comes after the
  // whole pair.
  QTest::newRow("surrogate pair not split") << u"あいう😀え"_qs << 48 << u"あいう😀\rえ"_qs;
}

void TestLineBreak::breakLines()
{
  QFETCH(QString, text);
  QFETCH(int, width);
  QFETCH(QString, result);
  const FixedMetrics m(8);
  QCOMPARE(BreakLines(text, width, m), result);
}

void TestLineBreak::noLineStartsWithClosingMark_data()
{
  QTest::addColumn<QString>("mark");
  for (const QString& m : {u"。"_qs, u"、"_qs, u"？"_qs, u"）"_qs, u"」"_qs}) QTest::newRow(qPrintable(m)) << m;
}

void TestLineBreak::noLineStartsWithClosingMark()
{
  QFETCH(QString, mark);
  const FixedMetrics m(8);
  // The mark stands both inside the text and at its end, so breaks land near it at many widths.
  const QString text = u"データを保存しました"_qs + mark + u"よろしいですか"_qs + mark;
  // Steps of 8, the half-width size, move the break through every position between one full-width
  // character and the whole sentence.
  for (int width = 16; width <= 200; width += 8) {
    const QString out = BreakLines(text, width, m);
    QString joined = out;
    joined.remove(u'\r');
    // Removing the breaks must give back the input, so BreakLines only inserts \r and keeps every
    // character in order.
    QCOMPARE(joined, text);
    for (const QString& line : out.split(u'\r')) QVERIFY2(!line.startsWith(mark), qPrintable(out));
  }
}

QTEST_GUILESS_MAIN(TestLineBreak)
#include "tst_linebreak.moc"
