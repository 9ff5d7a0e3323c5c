#include "grid/qt/textline.h"

#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>

namespace {

// Line breaks, tabs and other control characters: the line layout shows them (as blanks, a tab to
// its stop), drawing the glyphs alone does not.
bool NeedsLayout(QChar c)
{
  return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// Where a line of the font's height, centred in `band`, has its base line.
qreal BaseLine(const QRect& band, const QFontMetricsF& fm)
{
  const qreal height = fm.ascent() + fm.descent();
  return band.top() + (band.height() - height) / 2 + fm.ascent();
}

// Shaped texts kept at most: a few screens of a large sheet.
constexpr qsizetype kMaxTexts = 4096;

} // namespace

void DrawTextLine(QPainter& p, int x, int width, const QRect& band, const QString& text, const QFontMetricsF& fm)
{
  for (QChar c : text) {
    if (NeedsLayout(c)) {
      p.drawText(QRect(x, band.top(), width + 1, band.height()),
                 Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
      return;
    }
  }
  p.drawText(QPointF(x, BaseLine(band, fm)), text);
}

TextLines::TextLines(const QFont& font) : font_(font), fm_(font), fmf_(font) {}

void TextLines::setFont(const QFont& font)
{
  font_ = font;
  fm_ = QFontMetrics(font);
  fmf_ = QFontMetricsF(font);
  texts_.clear();
}

TextLines::Shaped& TextLines::find(const QString& text)
{
  auto it = texts_.find(text);
  if (it != texts_.end()) return *it;
  if (texts_.size() >= kMaxTexts) texts_.clear();
  Shaped s;
  s.width = fm_.horizontalAdvance(text);
  s.plain = std::none_of(text.begin(), text.end(), NeedsLayout);
  return *texts_.insert(text, s);
}

int TextLines::width(const QString& text) { return find(text).width; }

void TextLines::draw(QPainter& p, int x, const QRect& band, const QString& text)
{
  const int dpi = p.device() ? p.device()->logicalDpiY() : 0;
  if (dpi != dpi_) {
    // Glyphs are made for a device's resolution.
    dpi_ = dpi;
    for (Shaped& s : texts_) {
      s.shaped = false;
      s.runs.clear();
    }
  }
  Shaped& s = find(text);
  if (!s.plain) {
    DrawTextLine(p, x, s.width, band, text, fmf_);
    return;
  }
  if (!s.shaped) {
    QTextLayout layout(text, font_, p.device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    s.ascent = line.isValid() ? line.ascent() : 0;
    s.runs = layout.glyphRuns();
    s.shaped = true;
  }
  // The runs stand on their line's base line, `ascent` below their origin.
  const QPointF origin(x, BaseLine(band, fmf_) - s.ascent);
  for (const QGlyphRun& run : s.runs) p.drawGlyphRun(origin, run);
}
