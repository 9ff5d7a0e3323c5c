// The ledger's cells painted on an image, with the colours given: what the grid shows over its own
// painting.
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "ledger/paint/cellpainter.h"
#include "ledger/screen.h"

namespace {

// Every painting in this file uses this 120×24 rectangle at the origin, and paint() makes its
// image the same size, so the cell covers the whole image and pixel (2, 2) always lies inside it.
const QRect kCell(0, 0, 120, 24);

// Paints one cell on white and tells the colour at its inner corner and whether `ink` appears.
struct Painted {
  // Pixel (2, 2), two pixels in from the cell's top-left corner. The tests compare it with the
  // background they expect: the row tint, the grey of the number cell, or white where the painter
  // filled nothing.
  QRgb corner = 0;
  // Set only by an exact match with ink.rgb(), so a pixel blended with the background does not
  // count.
  bool inked = false;
};

// Accepts any callable that takes a QPainter&, so each test can wrap its own painting call. The
// image is filled white before drawing, so a corner that is still white shows the call painted no
// background there.
template <typename Paint>
Painted paint(const QColor& ink, Paint draw)
{
  QImage img(kCell.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  draw(p);
  // The painter is ended before any pixel is read, so everything it drew is on the image.
  p.end();
  Painted r;
  r.corner = img.pixel(2, 2);
  // Both loops stop at the first matching pixel, so the scan reads at most 120 × 24 = 2880 pixels.
  for (int y = 0; y < img.height() && !r.inked; ++y)
    for (int x = 0; x < img.width() && !r.inked; ++x) r.inked = img.pixel(x, y) == ink.rgb();
  return r;
}

} // namespace

class TestCellPainter : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void ledgerCell_data();
  void ledgerCell();
  void stripCellTakesItsColours();
  void findOfSearchAndReplace_data();
  void findOfSearchAndReplace();
};

void TestCellPainter::ledgerCell_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row");
  QTest::addColumn<bool>("current");
  QTest::addColumn<QColor>("corner");
  QTest::addColumn<bool>("inked"); // the text colour given is used
  // Traced against sRowColor below: with 0x906030 read low byte first, red is 0x30, green 0x60 and
  // blue 0x90, which is this QColor.
  const QColor tint(0x30, 0x60, 0x90); // the settings keep it as 0x906030
  QTest::newRow("even row tinted") << int(colTekiyou) << 2 << false << tint << true;
  QTest::newRow("even row amount") << int(colIncome) << 2 << false << tint << true;
  QTest::newRow("odd row left to the grid") << int(colTekiyou) << 3 << false << QColor(Qt::white) << false;
  QTest::newRow("current cell left to the grid") << int(colTekiyou) << 2 << true << QColor(Qt::white) << false;
  // Row 5 equals the PGLINE that ledgerCell sets, and this colNo cell expects a grey corner of
  // 128, 128, 128 with no blue text.
  QTest::newRow("number of a page's last row") << int(colNo) << 5 << false << QColor(128, 128, 128) << false;
  QTest::newRow("title row untouched") << int(colTekiyou) << 0 << false << QColor(Qt::white) << false;
}

void TestCellPainter::ledgerCell()
{
  QFETCH(int, col);
  QFETCH(int, row);
  QFETCH(bool, current);
  QFETCH(QColor, corner);
  QFETCH(bool, inked);
  Ledger lg;
  // Rows 0 to 7: row 0 is the title row, rows 1 to 7 get the cells filled below, and maxl names
  // row 7.
  lg.sheet.setRowCount(8);
  lg.maxl = 7;
  lg.PGLINE = 5;
  for (int r = 1; r < 8; ++r) {
    lg.cell(colNo, r) = QString::number(r);
    lg.cell(colTekiyou, r) = QStringLiteral("MMMM");
    lg.cell(colIncome, r) = QStringLiteral("1,000");
  }
  Com com;
  // With the kRowColor flag set to '1' and sRowColor given, the "even row" cases expect the tint
  // at the corner.
  Com::setFlagAt(com.ComList, Com::kRowColor, u'1');
  com.sRowColor = 0x906030;
  const QColor text(0, 0, 255);
  const Painted p = paint(text, [&](QPainter& painter) { PaintLedgerCell(painter, lg, com, col, row, kCell, current, text); });
  QCOMPARE(QColor(p.corner), corner);
  QCOMPARE(p.inked, inked);
  // The title row holds no "MMMM", so row 0 is checked through row 1; either way the cell must
  // still hold what was put in before painting.
  QCOMPARE(lg.cell(colTekiyou, row == 0 ? 1 : row), QStringLiteral("MMMM")); // painting changes nothing
}

void TestCellPainter::stripCellTakesItsColours()
{
  const StripColors colors{QColor(200, 210, 220), QColor(10, 120, 10)};
  // Column 7 gets a word and columns 10 and 12 get an amount; each must show the strip's back
  // colour at the corner and its text colour somewhere.
  for (int col : {7, 10, 12}) {
    const Painted p = paint(colors.text, [&](QPainter& painter) {
      PaintStripCell(painter, col, 1, kCell, col == 7 ? QStringLiteral("MMM") : QStringLiteral("1,234"), colors);
    });
    QCOMPARE(QColor(p.corner), colors.back);
    QVERIFY2(p.inked, qPrintable(QString::number(col)));
  }
  // Outside the totals the grid's own painting stands.
  const Painted none = paint(colors.text, [&](QPainter& painter) { PaintStripCell(painter, 3, 1, kCell, QStringLiteral("x"), colors); });
  // Column 3 is not one of the three, and a white corner shows PaintStripCell filled nothing
  // there.
  QCOMPARE(QColor(none.corner), QColor(Qt::white));
}

void TestCellPainter::findOfSearchAndReplace_data()
{
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("found");
  QTest::addColumn<int>("at"); // the found text's position in the cell; -1: no highlight
  QTest::newRow("text at the start") << int(colTekiyou) << 3 << "ab" << 0;
  QTest::newRow("text after two characters") << int(colTekiyou) << 3 << "cd" << 2;
  QTest::newRow("after full-width characters") << int(colTekiyou) << 3 << "会費" << 4;
  QTest::newRow("another row") << int(colTekiyou) << 4 << "ab" << -1;
  QTest::newRow("another column") << int(colKamoku) << 3 << "ab" << -1;
  QTest::newRow("no find") << int(colTekiyou) << 3 << "" << -1;
}

void TestCellPainter::findOfSearchAndReplace()
{
  QFETCH(int, col);
  QFETCH(int, row);
  QFETCH(QString, found);
  QFETCH(int, at);
  Ledger lg;
  lg.sheet.setRowCount(6);
  lg.maxl = 5;
  for (int r = 1; r < 6; ++r) {
    lg.cell(colTekiyou, r) = QStringLiteral("abcd会費ab");
    lg.cell(colKamoku, r) = QStringLiteral("abcd会費ab");
  }
  // shRow, shCol and shSelectStr name the found text together; only row 3 of colTekiyou matches
  // them, so the "another row" and "another column" cases expect no cyan at all.
  lg.shRow = 3;
  lg.shCol = colTekiyou;
  lg.shSelectStr = found;
  const Com com;
  QImage img(kCell.size(), QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  QFont f = p.font();
  // The font is fixed at 12 px on the painter before measuring, so `before` is measured with the
  // font the painter carries into PaintLedgerCell.
  f.setPixelSize(12);
  p.setFont(f);
  // The pixel width of the text that stands before the find. For "ab" at 0 it is 0, so the
  // highlight must start at x = 2; for "cd" at 2 it is the width of "ab".
  const int before = at < 0 ? 0 : p.fontMetrics().horizontalAdvance(QStringLiteral("abcd会費ab").left(at));
  PaintLedgerCell(p, lg, com, col, row, kCell, false, Qt::black);
  p.end();
  int first = -1;
  // Only row y = 2 is scanned, where the letters' ink cannot hide the cyan; the first cyan x is
  // kept, or -1 when there is none.
  for (int x = 0; x < img.width() && first < 0; ++x)
    if (img.pixel(x, 2) == QColor(Qt::cyan).rgb()) first = x; // above the letters
  // Over the found text itself: after the width of what stands before it.
  QCOMPARE(first, at < 0 ? -1 : 2 + before);
  QCOMPARE(lg.cell(colTekiyou, 3), QStringLiteral("abcd会費ab")); // painting changes nothing
}

QTEST_MAIN(TestCellPainter)
#include "tst_cellpainter.moc"
