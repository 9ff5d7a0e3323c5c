#include "common/linebreak.h"

#include <QStringList>
#include <vector>

namespace {

bool mayNotStartLine(QChar c)
{
  return c == u'。' || c == u'、' || c == u'？' || c == u'）' || c == u'」';
}

struct Line {
  QString text;
  bool brokenForWidth = false; // begun because the line before it was full
};

} // namespace

QString BreakLines(const QString& text, int width, const TextMetrics& metrics)
{
  if (metrics.textWidth(text) <= width) return text;

  std::vector<Line> lines(1);
  bool endedByWidth = false;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (text.at(i) == u'\r') {
      lines.push_back({});
      endedByWidth = false;
      continue;
    }
    if (endedByWidth) {
      lines.push_back({QString(), true});
      endedByWidth = false;
    }
    Line& cur = lines.back();
    cur.text += text.at(i);
    // A surrogate pair is one character.
    if (text.at(i).isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) cur.text += text.at(++i);
    if (metrics.textWidth(cur.text) > width) endedByWidth = true;
  }

  for (size_t k = 1; k < lines.size(); ++k) {
    Line& cur = lines[k];
    Line& prev = lines[k - 1];
    if (!cur.brokenForWidth) continue;
    // Pull characters down until the line no longer starts with a closing mark; the line above
    // keeps at least one character.
    while (!cur.text.isEmpty() && mayNotStartLine(cur.text.front()) && prev.text.size() > 1) {
      qsizetype take = 1;
      if (prev.text.size() > 2 && prev.text.back().isLowSurrogate() &&
          prev.text.at(prev.text.size() - 2).isHighSurrogate())
        take = 2;
      cur.text.prepend(prev.text.right(take));
      prev.text.chop(take);
    }
  }

  QStringList out;
  for (const Line& l : lines) out.append(l.text);
  return out.join(u'\r');
}
