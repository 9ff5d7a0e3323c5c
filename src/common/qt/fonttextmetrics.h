/*
 * Measures text with a QFontMetrics kept beside its font; setFont replaces both together so they
 * always agree. Height is the font's line height whatever the text.
 */
#pragma once
// TextMetrics measured with a real font.
#include <QFont>
#include <QFontMetrics>

#include "common/host.h"

class FontTextMetrics : public TextMetrics {
public:
  explicit FontTextMetrics(const QFont& font = QFont()) : font_(font), fm_(font) {}
  void setFont(const QFont& font) { font_ = font; fm_ = QFontMetrics(font); }
  const QFont& font() const { return font_; }
  int textWidth(const QString& text) const override { return fm_.horizontalAdvance(text); }
  int textHeight(const QString&) const override { return fm_.height(); }

private:
  QFont font_;
  QFontMetrics fm_;
};
