#include "common/windowplace.h"

#include <algorithm>
#include <limits>

namespace {

// Squared distance between the rectangles (0 when they meet).
qint64 Distance2(const QRect& a, const QRect& b)
{
  const qint64 dx = std::max<qint64>({0, qint64(b.left()) - a.right(), qint64(a.left()) - b.right()});
  const qint64 dy = std::max<qint64>({0, qint64(b.top()) - a.bottom(), qint64(a.top()) - b.bottom()});
  return dx * dx + dy * dy;
}

qint64 Area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

// Within [lo, hi - size], or lo when it does not fit.
int Within(int v, int size, int lo, int hi) { return std::max(lo, std::min(v, hi + 1 - size)); }

} // namespace

QRect OntoScreens(const QRect& frame, const QList<QRect>& screens)
{
  if (screens.isEmpty()) return frame;
  // The screen it is most on; when on none, the nearest.
  const QRect* best = nullptr;
  qint64 bestArea = 0;
  for (const QRect& s : screens) {
    const qint64 a = Area(frame & s);
    if (a > bestArea) {
      bestArea = a;
      best = &s;
    }
  }
  QRect r = frame;
  if (!best) {
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const QRect& s : screens) {
      const qint64 d = Distance2(frame, s);
      if (d < nearest) {
        nearest = d;
        best = &s;
      }
    }
    r.moveLeft(Within(frame.left(), frame.width(), best->left(), best->right()));
    r.moveTop(Within(frame.top(), frame.height(), best->top(), best->bottom()));
    return r;
  }
  if (r.top() < best->top()) r.moveTop(best->top());
  return r;
}
