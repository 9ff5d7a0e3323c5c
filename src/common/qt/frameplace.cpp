#include "common/qt/frameplace.h"

#include <QWidget>
#include <QWindow>

void MoveFrameTo(QWidget* w, const QPoint& frameTopLeft)
{
  if (QWindow* native = w->windowHandle()) {
    native->setFramePosition(frameTopLeft);
    return;
  }
  w->move(frameTopLeft); // not made yet: Qt takes a window's move() as its frame's
}
