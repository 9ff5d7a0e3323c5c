#pragma once
// A top-level window's frame put at a place, whether the window is new, hidden or shown.
#include <QPoint>

class QWidget;

// Where its inside stands from its frame's corner; read while it is shown (a hidden window's frame
// is no longer known).
QPoint FrameOffset(const QWidget* w);

// `offset` is FrameOffset read at its last showing; a null one means never shown. A window shown
// before takes its inside's place from it: a plain move() of a hidden one would place its inside
// at the frame's place, below the title bar.
void MoveFrameTo(QWidget* w, const QPoint& frameTopLeft, const QPoint& offset = {});
