// The program's style: the desktop's (or the one the user chose), but for
// what it would load at start-up for nothing.
#pragma once

#include <QProxyStyle>

namespace app {

// - The icon of the menu bar's extension button (the arrow shown when the
//   menus do not fit) comes from the style's built-in picture, not from its
//   picture file, which Qt reads by first asking every image plug-in whether
//   it reads PNG, so that the first menu bar would load them all.
// - A heading's section is measured in the heading's own font where Qt hands
//   the bold face of it, which is drawn only in a section highlighted: a
//   heading that highlights none (every list's heading) would load its bold
//   face for nothing.
class ProgramStyle final : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override;
};

}  // namespace app
