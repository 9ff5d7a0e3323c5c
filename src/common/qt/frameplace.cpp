#include "common/qt/frameplace.h"

#include <QWidget>
#include <QWindow>

QPoint FrameOffset(const QWidget* w) { return w->geometry().topLeft() - w->frameGeometry().topLeft(); }

void MoveFrameTo(QWidget* w, const QPoint& frameTopLeft, const QPoint& offset)
{
  if (!offset.isNull()) {
    w->setGeometry(QRect(frameTopLeft + offset, w->size()));
    return;
  }
  if (QWindow* native = w->windowHandle()) {
    native->setFramePosition(frameTopLeft); // made but never shown: its native window knows frames
    return;
  }
  w->move(frameTopLeft); // not made yet: Qt takes a window's move() as its frame's
}
