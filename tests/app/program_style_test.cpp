#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyleFactory>
#include <QStyleOptionHeader>
#include <QTableWidget>
#include <QTreeWidget>
#include <memory>

#include "app/program_style.h"

namespace {

// A heading that never highlights a section (a list's) is measured in its
// own face, as it is drawn; one that does (a table's, whose selected rows
// show their section bold) keeps Qt's bold measure.
TEST(ProgramStyle, AHeadingIsMeasuredInTheFaceItIsDrawnIn) {
  app::ProgramStyle style(QStyleFactory::create("Fusion"));
  QFont font("Liberation Sans");
  font.setPixelSize(24);
  QFont bold = font;
  bold.setBold(true);
  const QString text = "Date  Description of the entry  Amount";
  ASSERT_NE(QFontMetrics(font).horizontalAdvance(text), QFontMetrics(bold).horizontalAdvance(text))
      << "no face whose bold is wider";
  QStyleOptionHeaderV2 option;
  option.text = text;
  option.fontMetrics = QFontMetrics(bold);  // as Qt hands it
  QStyleOptionHeaderV2 plain = option;
  plain.fontMetrics = QFontMetrics(font);

  QTreeWidget list;
  list.header()->setFont(font);
  ASSERT_FALSE(list.header()->highlightSections());
  EXPECT_EQ(style.sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), list.header()),
            style.baseStyle()->sizeFromContents(QStyle::CT_HeaderSection, &plain, QSize(), list.header()));

  QTableWidget table;
  table.horizontalHeader()->setFont(font);
  ASSERT_TRUE(table.horizontalHeader()->highlightSections());
  EXPECT_EQ(style.sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), table.horizontalHeader()),
            style.baseStyle()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), table.horizontalHeader()));
}

}  // namespace
