#pragma once
// Where a window's frame goes on the screens there are. Places are frames' places: what is saved
// is where the frame stood, and restoring puts the frame there again.
#include <QList>
#include <QRect>

// `frame` moved so that it can be reached: a frame on no screen goes onto the nearest one, whole
// when it fits; a frame whose top (its title bar) is above the screen it is on comes down to that
// screen's top. A frame on a screen otherwise stays where it is. No screens: unchanged.
QRect OntoScreens(const QRect& frame, const QList<QRect>& screens);
