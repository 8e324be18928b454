/*
 * Overrides two answers of the base style, the extension button's icon and a header section's
 * size, and leaves other cases to QProxyStyle.
 */
#include "app/program_style.h"

#include <QHeaderView>
#include <QIcon>
#include <QStyleOptionHeader>

namespace app {

QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton) return QIcon(baseStyle()->standardPixmap(icon, option, widget));
  return QProxyStyle::standardIcon(icon, option, widget);
}

namespace {

// The size of a heading's section measured as `heading` draws it.
template <class Option>
QSize inownfont(const QProxyStyle& style, const Option& given, const QSize& size, const QHeaderView* heading) {
  // The caller's option is const, so the metrics are swapped in a copy.
  Option plain = given;
  plain.fontMetrics = heading->fontMetrics();
  // The qualified call bypasses the override below, which would come back here without end.
  return style.QProxyStyle::sizeFromContents(QStyle::CT_HeaderSection, &plain, size, heading);
}

}  // namespace

QSize ProgramStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                     const QWidget* widget) const {
  const auto* heading = type == CT_HeaderSection ? qobject_cast<const QHeaderView*>(widget) : nullptr;
  if (heading && !heading->highlightSections()) {
    // The newer type is tried first: a V2 option also passes the plain cast, and copying it as
    // that would slice off its added fields.
    if (const auto* given = qstyleoption_cast<const QStyleOptionHeaderV2*>(option))
      return inownfont(*this, *given, size, heading);
    if (const auto* given = qstyleoption_cast<const QStyleOptionHeader*>(option))
      return inownfont(*this, *given, size, heading);
  }
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

}  // namespace app
