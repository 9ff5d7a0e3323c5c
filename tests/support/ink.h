#pragma once
// What a widget drew into one cell: the box of the pixels unlike the cell's background, to tell a
// number drawn whole from one cut at an edge.
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QScreen>
#include <QWidget>

// Draws `paint` into an image of `size`.
template <typename Paint>
QImage Rendered(QSize size, Paint paint)
{
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  QPainter p(&img);
  paint(p, img.rect());
  p.end();
  return img;
}

// The ink box within `cell` (cell coordinates); empty when the cell shows nothing.
inline QRect InkBox(const QImage& img, const QRect& cell)
{
  const QImage c = img.copy(cell);
  QHash<QRgb, int> count;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) ++count[c.pixel(x, y)];
  QRgb bg = 0;
  int most = -1;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      bg = it.key();
    }
  QRect box;
  // The outermost pixel ring is left out: fills and grid lines of neighbours may touch it.
  for (int y = 1; y < c.height() - 1; ++y)
    for (int x = 1; x < c.width() - 1; ++x)
      if (qAbs(qGray(c.pixel(x, y)) - qGray(bg)) > 80) box |= QRect(x, y, 1, 1);
  return box;
}

// `text` drawn alone in `font`, and its ink box as InkBox measures a cell.
inline QImage DrawnAlone(const QFont& font, const QString& text, const QColor& pen, const QColor& background,
                         QRect* ink)
{
  const QFontMetrics fm(font);
  const QSize size(fm.horizontalAdvance(text) + 20, fm.height() + 10);
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(background);
  QPainter p(&img);
  p.setFont(font);
  p.setPen(pen);
  p.drawText(QRect(10, 5, size.width() - 20, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
  p.end();
  *ink = InkBox(img, img.rect());
  return img;
}

// The ink width of `text` drawn alone in `font`, measured as InkBox measures a cell.
inline int InkWidth(const QFont& font, const QString& text, const QColor& pen = Qt::black,
                    const QColor& background = Qt::white)
{
  QRect ink;
  DrawnAlone(font, text, pen, background, &ink);
  return ink.width();
}

// What the window system was last given of `w`: its part of its window's back buffer (the
// offscreen platform keeps it), not a new rendering as QWidget::grab() makes.
inline QImage OnScreen(QWidget* w)
{
  QWidget* top = w->window();
  const QImage all = top->screen()->grabWindow(top->winId()).toImage();
  return all.copy(QRect(w->mapTo(top, QPoint(0, 0)), w->size())).convertToFormat(QImage::Format_RGB32);
}

// The regions a widget was asked to paint, while it is installed as the widget's event filter.
struct PaintLog : QObject {
  QRegion painted;
  bool eventFilter(QObject*, QEvent* e) override
  {
    if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};
