#include "grid/qt/textline.h"

void DrawTextLine(QPainter& p, int x, int width, const QRect& band, const QString& text, const QFontMetricsF& fm)
{
  // Line breaks need the layout, which shows them as blanks.
  for (QChar c : text) {
    if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
      p.drawText(QRect(x, band.top(), width + 1, band.height()),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
      return;
    }
  }
  const qreal height = fm.ascent() + fm.descent();
  p.drawText(QPointF(x, band.top() + (band.height() - height) / 2 + fm.ascent()), text);
}
