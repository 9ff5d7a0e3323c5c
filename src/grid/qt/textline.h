#pragma once
// One line of cell text, drawn without the line layout of QPainter::drawText(QRect, flags, …):
// a grid paints several hundred cells at a time, and that layout took most of the paint.
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>

// Draws `text`, `width` pixels wide, from `x`, centred in the rows of `band` as Qt::AlignVCenter |
// Qt::TextSingleLine centres it, in the painter's font, whose metrics are `fm`.
void DrawTextLine(QPainter& p, int x, int width, const QRect& band, const QString& text, const QFontMetricsF& fm);

// The cell texts of one font, each measured and shaped once and then drawn from its glyphs: a grid
// repaints the same texts again and again, and measuring and shaping them was most of each paint.
// A text is its own key, so a changed cell finds its new text, never an old one.
class TextLines {
public:
  explicit TextLines(const QFont& font = QFont());
  void setFont(const QFont& font); // forgets every text
  // The text's width as QFontMetrics::horizontalAdvance gives it.
  int width(const QString& text);
  // As DrawTextLine(p, x, width(text), band, text, …) draws it, in this font (the painter's).
  void draw(QPainter& p, int x, const QRect& band, const QString& text);

private:
  struct Shaped {
    int width = 0;
    bool shaped = false; // the glyphs below are made (at the first draw)
    bool plain = true; // nothing that needs the line layout: drawn from its glyphs
    qreal ascent = 0;
    QList<QGlyphRun> runs;
  };
  Shaped& find(const QString& text);

  QFont font_;
  QFontMetrics fm_;
  QFontMetricsF fmf_;
  int dpi_ = 0; // of the device the glyphs were made for
  QHash<QString, Shaped> texts_;
};
