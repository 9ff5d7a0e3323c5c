#pragma once
// A top-level window's frame put at a place, whether the window is new, hidden or shown.
#include <QPoint>

class QWidget;

// A window created before (hidden, or shown once) takes its frame's place through its native
// window: a plain move() of a hidden one places its inside there, below the title bar.
void MoveFrameTo(QWidget* w, const QPoint& frameTopLeft);
