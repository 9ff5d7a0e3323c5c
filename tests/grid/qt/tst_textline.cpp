// The grid's quick text line, and its kept shaped texts, draw exactly what the laid-out text of
// drawText(QRect, …) draws.
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "grid/qt/textline.h"

// Each row draws one text into two identical white images, once through Qt's laid-out drawText and
// once through the grid's drawing path, and demands pixel-equal results.
class TestTextLine : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void sameAsTheLaidOutText_data()
  {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("band");
    QTest::addColumn<QString>("text");
    // The texts cover grouped numbers, CJK, half-width katakana, curly quotes, an embedded
    // newline, a lone carriage return, a tab, leading spaces and a character outside the Basic
    // Multilingual Plane (a surrogate pair).
    const QStringList texts = {QStringLiteral("1,520,380"), QStringLiteral("-12,345.50"), QStringLiteral("消耗品費"),
                               QStringLiteral("文具・消耗品"), QStringLiteral("Kｺｰﾄﾞ"), QStringLiteral("08.04.01"),
                               QStringLiteral("A社 “B”店"), QStringLiteral("改行\nあり"), QStringLiteral("\r"),
                               QStringLiteral("タブ\tあり"), QStringLiteral("  前の空白"), QStringLiteral("𠮷野家")};
    // An empty family keeps the application's default font. That gives 3 families × 2 sizes × 3
    // band heights × 12 texts = 216 rows.
    for (const QString& family : {QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"), QString()})
      for (int points : {9, 12})
        for (int band : {18, 21, 30})
          for (const QString& t : texts)
            QTest::addRow("%s %dpt band %d: %s", qPrintable(family.isEmpty() ? QStringLiteral("default") : family),
                          points, band, qPrintable(t))
                << family << points << band << t;
  }
  void sameAsTheLaidOutText()
  {
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(int, band);
    QFETCH(QString, text);
    QFont font = QApplication::font();
    if (!family.isEmpty()) {
      // A missing family is skipped rather than left to font fallback, so a pass always means the
      // named font was drawn.
      if (!QFontDatabase::families().contains(family)) QSKIP("font not installed");
      font.setFamily(family);
    }
    font.setPointSize(points);
    const QFontMetricsF fm(font);
    // The integer QFontMetrics width is what both drawing paths get as the text's extent. The
    // float metrics fm are passed only to DrawTextLine.
    const int width = QFontMetrics(font).horizontalAdvance(text); // as the grid measures a cell
    const QRect cell(7, 3, 160, band);
    // A fresh image per call, with the same font and pen, means only the draw callback differs
    // between the compared images. The cell spans x 7 to 167, inside the 180-pixel width.
    auto render = [&](auto draw) {
      QImage img(180, band + 10, QImage::Format_RGB32);
      img.fill(Qt::white);
      QPainter p(&img);
      p.setFont(font);
      p.setPen(Qt::black);
      draw(p);
      return img;
    };
    const QImage laidOut = render([&](QPainter& p) {
      // The reference rectangle starts 2 pixels inside the cell, is width+1 wide and as tall as
      // the cell, with left, vertically centred, single-line layout.
      p.drawText(QRect(cell.left() + 2, cell.top(), width + 1, cell.height()),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    });
    const QImage quick = render([&](QPainter& p) { DrawTextLine(p, cell.left() + 2, width, cell, text, fm); });
    // QImage equality compares every pixel, so a one-pixel shift in any glyph fails the row.
    QCOMPARE(quick, laidOut);
    // Kept: measured as the grid measures, drawn alike the first time and from the kept glyphs after,
    // and after another font was used, in this one again.
    TextLines lines(font);
    QCOMPARE(lines.width(text), width);
    // The first pass shapes and keeps the text; the second must draw the same pixels from what was
    // kept.
    for (int time = 0; time < 2; ++time)
      QCOMPARE(render([&](QPainter& p) { lines.draw(p, cell.left() + 2, cell, text); }), laidOut);
    QFont other = font;
    other.setPointSize(points + 5);
    lines.setFont(other);
    // The image is thrown away; this draw only makes lines shape and keep glyphs in the other font
    // between the checks.
    render([&](QPainter& p) {
      p.setFont(other);
      lines.draw(p, cell.left() + 2, cell, text);
    });
    lines.setFont(font);
    QCOMPARE(lines.width(text), width);
    QCOMPARE(render([&](QPainter& p) { lines.draw(p, cell.left() + 2, cell, text); }), laidOut);
  }
};

QTEST_MAIN(TestTextLine)
#include "tst_textline.moc"
