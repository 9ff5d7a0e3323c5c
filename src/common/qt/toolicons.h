#pragma once
// The tool bar's pictures, drawn as vectors: sharp at every size and scale, and made without
// looking up an icon theme (which cost the first screen about 12 ms).
#include <QIcon>
#include <QProxyStyle>
#include <QString>

// The icon named `name` ("new", "open", "save", "cut", "copy", "paste", "undo", "home", "top",
// "bottom", "more", "more-down"); a null icon for any other name.
QIcon ToolIcon(const QString& name);

// The desktop's style, with the tool bars' own pictures for their overflow buttons.
class ToolStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};
