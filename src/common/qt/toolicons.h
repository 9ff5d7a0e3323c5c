#pragma once
// The tool bar's pictures, drawn as vectors: sharp at every size and scale, and made without
// looking up an icon theme (which cost the first screen about 12 ms).
#include <QIcon>
#include <QString>

// The icon named `name` ("new", "open", "save", "cut", "copy", "paste", "undo", "home", "top",
// "bottom"); a null icon for any other name.
QIcon ToolIcon(const QString& name);
