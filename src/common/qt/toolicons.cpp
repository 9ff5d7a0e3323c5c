/*
 * Draws the tool bar pictures as vector paths. ToolIcon finds a name in kPics and hands its Pic to
 * a ToolIconEngine. The engine's paint centres a square and scales the painter so the 24 × 24 grid
 * fills it, then Draw traces the shapes through Pen. Pen turns every colour grey when the icon is
 * drawn Disabled. The engine keeps each pixmap it renders, keyed by size, mode, state and scale.
 * ToolStyle swaps its pictures in for the tool bar extension buttons and leaves every other
 * standard icon to the base style.
 */
#include "common/qt/toolicons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>

namespace {

enum class Pic { New, Open, Save, Cut, Copy, Paste, Undo, Home, Top, Bottom, More, MoreDown };

struct Named {
  const char* name;
  Pic pic;
};
// The names ToolIcon accepts, scanned in order, each mapped to one picture that Draw knows.
constexpr std::array<Named, 12> kPics{{{"new", Pic::New}, {"open", Pic::Open}, {"save", Pic::Save},
                                       {"cut", Pic::Cut}, {"copy", Pic::Copy}, {"paste", Pic::Paste},
                                       {"undo", Pic::Undo}, {"home", Pic::Home}, {"top", Pic::Top},
                                       {"bottom", Pic::Bottom}, {"more", Pic::More}, {"more-down", Pic::MoreDown}}};

// Draws on a 24 × 24 grid scaled to the target.
class Pen {
public:
  Pen(QPainter& p, bool disabled) : p_(p), disabled_(disabled) {}

  // Disabled colours become a grey from 150 to 235 with alpha kept: kInk (80,80,80) has gray 80
  // and becomes 150 + 26 = 176.
  QColor c(QColor k) const
  {
    if (!disabled_) return k;
    const int g = 150 + qGray(k.rgb()) / 3; // a lighter grey keeps the shapes apart
    return QColor(g, g, g, k.alpha());
  }
  void shape(const QPainterPath& path, QColor fill, QColor line, qreal width = 1.2)
  {
    // An invalid colour such as kNone means no outline here, or no fill on the next line.
    p_.setPen(line.isValid() ? QPen(c(line), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    p_.setBrush(fill.isValid() ? QBrush(c(fill)) : QBrush(Qt::NoBrush));
    p_.drawPath(path);
  }
  void rect(qreal x1, qreal y1, qreal x2, qreal y2, QColor fill, QColor line, qreal width = 1.2, qreal radius = 0)
  {
    QPainterPath path;
    // Takes corners rather than a width, so (7,3)-(16,9) becomes a 9 × 6 box.
    path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), radius, radius);
    shape(path, fill, line, width);
  }
  void poly(std::initializer_list<QPointF> pts, QColor fill, QColor line, qreal width = 1.2)
  {
    QPainterPath path;
    bool first = true;
    for (const QPointF& q : pts) {
      if (first) path.moveTo(q);
      else path.lineTo(q);
      first = false;
    }
    // Closing joins the last point back to the first, so callers list each corner once.
    path.closeSubpath();
    shape(path, fill, line, width);
  }
  void line(qreal x1, qreal y1, qreal x2, qreal y2, QColor k, qreal width)
  {
    p_.setPen(QPen(c(k), width, Qt::SolidLine, Qt::RoundCap));
    p_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  }

private:
  QPainter& p_;
  bool disabled_;
};

const QColor kInk(80, 80, 80);
const QColor kPaper(255, 255, 255);
const QColor kText(150, 150, 150);
const QColor kGreen(46, 139, 87);
const QColor kBlue(47, 111, 192);
const QColor kNone;

void Lines(Pen& d, qreal x1, qreal x2, std::initializer_list<qreal> ys)
{
  // Thin horizontal rules standing for lines of text, all in kText.
  for (qreal y : ys) d.line(x1, y, x2, y, kText, 1.0);
}

void Draw(QPainter& p, Pic pic, bool disabled)
{
  // Coordinates are on the 24 × 24 grid; ToolIconEngine::paint has already scaled the painter to
  // the target.
  Pen d(p, disabled);
  switch (pic) {
  case Pic::New:
    d.poly({{5, 2}, {14, 2}, {19, 7}, {19, 22}, {5, 22}}, kPaper, kInk);
    // The folded corner: a grey triangle laid over the page's cut corner.
    d.poly({{14, 2}, {14, 7}, {19, 7}}, QColor(225, 225, 225), kInk);
    break;
  case Pic::Open:
    d.poly({{2, 5}, {9, 5}, {11, 7}, {19, 7}, {19, 20}, {2, 20}}, QColor(214, 160, 58), QColor(138, 100, 32));
    d.poly({{2, 20}, {5.5, 11}, {22.5, 11}, {19, 20}}, QColor(242, 196, 90), QColor(138, 100, 32));
    break;
  case Pic::Save:
    d.poly({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}, QColor(61, 111, 182), QColor(31, 63, 115));
    d.rect(6.5, 12.5, 17.5, 21, kPaper, QColor(31, 63, 115), 1.0);
    d.rect(7, 3, 16, 9, QColor(201, 211, 224), QColor(31, 63, 115), 1.0);
    d.rect(12.5, 4.5, 14.5, 7.5, QColor(31, 63, 115), kNone);
    Lines(d, 8.5, 15.5, {15.5, 18});
    break;
  case Pic::Cut: {
    d.line(8.5, 14.5, 16.5, 2.5, kInk, 1.8);
    d.line(15.5, 14.5, 7.5, 2.5, kInk, 1.8);
    QPainterPath rings;
    rings.addEllipse(QPointF(7, 18), 3.2, 3.2);
    rings.addEllipse(QPointF(17, 18), 3.2, 3.2);
    d.shape(rings, kNone, QColor(192, 57, 43), 2.0);
    break;
  }
  case Pic::Copy:
    d.rect(3, 2, 14, 16, kPaper, kInk);
    Lines(d, 5.5, 11.5, {5.5, 8.5, 11.5});
    d.rect(9, 8, 20, 22, kPaper, kInk);
    Lines(d, 11.5, 17.5, {11.5, 14.5, 17.5});
    break;
  case Pic::Paste:
    d.rect(4, 4, 20, 22.5, QColor(200, 149, 90), QColor(122, 85, 48), 1.2, 1.5);
    d.rect(7, 8, 17, 20.5, kPaper, kInk, 1.0);
    Lines(d, 9, 15, {11.5, 14.5, 17.5});
    d.rect(8.5, 2, 15.5, 6, QColor(154, 160, 166), kInk, 1.0, 1.0);
    break;
  case Pic::Undo: {
    QPainterPath arc;
    arc.moveTo(19.5, 19);
    arc.cubicTo(20.5, 12, 16, 9, 9, 9);
    d.shape(arc, kNone, kBlue, 2.6);
    // The arrowhead's base at x = 9.5 spans y 3.5 to 14.5, centred on the arc's end at (9, 9), and
    // its tip points left to (2.5, 9).
    d.poly({{2.5, 9}, {9.5, 3.5}, {9.5, 14.5}}, kBlue, kBlue, 1.0);
    break;
  }
  case Pic::Home:
    d.rect(5.5, 11, 18.5, 21.5, QColor(243, 243, 243), kInk);
    d.rect(10, 14.5, 14, 21.5, QColor(138, 100, 32), kNone);
    d.poly({{2, 12}, {12, 3}, {22, 12}}, QColor(192, 57, 43), QColor(130, 35, 25));
    break;
  case Pic::Top:
    d.rect(4, 2.5, 20, 5, kGreen, kNone);
    // The arrow's tip at y = 7 stops just under the bar, which ends at y = 5.
    d.poly({{12, 7}, {4, 15}, {9.5, 15}, {9.5, 21.5}, {14.5, 21.5}, {14.5, 15}, {20, 15}}, kGreen, kGreen, 1.0);
    break;
  case Pic::Bottom:
    d.rect(4, 19, 20, 21.5, kGreen, kNone);
    d.poly({{12, 17}, {4, 9}, {9.5, 9}, {9.5, 2.5}, {14.5, 2.5}, {14.5, 9}, {20, 9}}, kGreen, kGreen, 1.0);
    break;
  case Pic::More: // the tool bar's and menu bar's button for what does not fit: »
    d.line(6, 6, 12, 12, kInk, 2.0);
    d.line(12, 12, 6, 18, kInk, 2.0);
    d.line(12, 6, 18, 12, kInk, 2.0);
    d.line(18, 12, 12, 18, kInk, 2.0);
    break;
  case Pic::MoreDown:
    d.line(6, 6, 12, 12, kInk, 2.0);
    d.line(12, 12, 18, 6, kInk, 2.0);
    d.line(6, 12, 12, 18, kInk, 2.0);
    d.line(12, 18, 18, 12, kInk, 2.0);
    break;
  }
}

class ToolIconEngine : public QIconEngine {
public:
  explicit ToolIconEngine(Pic pic) : pic_(pic) {}

  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State) override
  {
    // The picture stays square and centred: a 32 × 24 rectangle gives side 24, shifted 4 to the
    // right.
    const qreal side = std::min(rect.width(), rect.height());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->translate(rect.x() + (rect.width() - side) / 2.0, rect.y() + (rect.height() - side) / 2.0);
    p->scale(side / 24.0, side / 24.0);
    // Only the Disabled mode greys; Active and Selected draw like Normal.
    Draw(*p, pic_, mode == QIcon::Disabled);
    p->restore();
  }
  // A vector picture fills any requested size exactly.
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
  {
    return scaledPixmap(size, mode, state, 1.0);
  }
  // `size` is in device pixels already. Each picture is drawn once per size and look: a tool button
  // asks for it again at every repaint, and a key that enables or disables 切り取り repaints two.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
  {
    // A linear search. The list only grows, by one entry for each new size, mode, state and scale
    // this engine meets.
    for (const Drawn& d : drawn_)
      if (d.size == size && d.mode == mode && d.state == state && d.scale == scale) return d.pixmap;
    QPixmap pm(size);
    // With the ratio set, paint gets the logical rectangle. For example, 48 × 48 device pixels at
    // scale 2 give a 24 × 24 rectangle, which the painter doubles back to 48.
    pm.setDevicePixelRatio(scale);
    // Transparent, so only the shapes cover what lies beneath.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    paint(&p, QRect(QPoint(0, 0), (QSizeF(size) / scale).toSize()), mode, state);
    // The painter must end before the pixmap is stored and returned.
    p.end();
    drawn_.append(Drawn{size, mode, state, scale, pm});
    return pm;
  }
  // A clone keeps the picture but starts with an empty cache.
  QIconEngine* clone() const override { return new ToolIconEngine(pic_); }
  QString key() const override { return QStringLiteral("penmoor-tool"); }

private:
  struct Drawn {
    QSize size;
    QIcon::Mode mode;
    QIcon::State state;
    qreal scale;
    QPixmap pixmap;
  };
  Pic pic_;
  QList<Drawn> drawn_;
};

} // namespace

QIcon ToolIcon(const QString& name)
{
  // Each call makes its own engine, so icons made separately share no cache; QIcon takes ownership
  // of the engine.
  for (const Named& n : kPics)
    if (name == QLatin1String(n.name)) return QIcon(new ToolIconEngine(n.pic));
  return {};
}

QIcon ToolStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
  // Made by every menu bar and tool bar as it is built; the desktop's would be looked up in the
  // icon theme and read by the image plug-ins, about 2 ms of the start.
  if (icon == SP_ToolBarHorizontalExtensionButton) return ToolIcon(QStringLiteral("more"));
  if (icon == SP_ToolBarVerticalExtensionButton) return ToolIcon(QStringLiteral("more-down"));
  // Every other standard icon comes from the wrapped style.
  return QProxyStyle::standardIcon(icon, option, widget);
}
