#pragma once
// One line of cell text, drawn without the line layout of QPainter::drawText(QRect, flags, …):
// a grid paints several hundred cells at a time, and that layout took most of the paint.
#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QString>

// Draws `text`, `width` pixels wide, from `x`, centred in the rows of `band` as Qt::AlignVCenter |
// Qt::TextSingleLine centres it, in the painter's font, whose metrics are `fm`.
void DrawTextLine(QPainter& p, int x, int width, const QRect& band, const QString& text, const QFontMetricsF& fm);
