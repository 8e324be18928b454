/*
 * Checks the drawing helpers by the calls they make: each test draws on its own recording fake and
 * compares the whole list in order, so an extra, missing or reordered call fails.
 */
#include <gtest/gtest.h>

#include "document/drawing.h"
#include "support/graphics_fake.h"

using namespace CXM;

TEST(Drawing, ColourSetters) {
  fakes::RecordingGraphics g;
  for (auto set : {setblackcolor, setredcolor, setgreencolor, setbluecolor, setgraycolor, setcyancolor,
                   setwhitecolor})
    set(g);
  EXPECT_EQ(g.calls, (std::vector<std::string>{"color 000000", "color FF0000", "color 00FF00",
                                               "color 0000FF", "color CCCCCC", "color 99FFFF",
                                               "color FFFFFF"}));
}

TEST(Drawing, RectanglesTextAndPictures) {
  fakes::RecordingGraphics g;
  // The last two numbers are the far corner, not a size: 10,20 to 30,25 is recorded as 20 wide and
  // 5 high.
  myfillrect(g, 10, 20, 30, 25);
  mydrawrect(g, 5, 5, 5, 5);
  g.setTextSize(10);  // 6 points a character
  // Half the spare width goes in front: 24 of 40 are used, so x is 100 + 8; the next text, 90 wide
  // in 30, starts at -30.
  centerdrawtextxy("abcd", 100, 50, 40, g);
  centerdrawtextxy("too wide for it", 0, 9, 30, g);
  fakes::FakePicture pic("diskimage", 20, 10);
  // Centred both ways: (30 - 20) / 2 = 5 and (32 - 10) / 2 = 11; a rectangle smaller than the
  // picture gives negative offsets.
  centerdrawpictinrect(g, pic, 30, 32);
  centerdrawpictinrect(g, pic, 10, 4);
  EXPECT_EQ(g.calls, (std::vector<std::string>{
                         "fillRect 10,20,20,5", "drawRect 5,5,0,0", "size 10", "text 108,50|abcd",
                         "text -30,9|too wide for it", "picture diskimage 5,11",
                         "picture diskimage -5,-3"}));
}

TEST(Drawing, TextLeftOrRightAlignedOnTheBaselineAndNothingForEmpty) {
  fakes::RecordingGraphics g;  // size 12: 7.2 points a character
  drawtextxy("ab", 10, 20, g);
  // Three characters take 21.6, so the text starts at 100 - 21.6 = 78.4.
  rightdrawtextxy("ab ", 100, 30, g);  // the trailing blank counts
  rightdrawtextxy("123456", 10, 40, g);  // wider than x: starts left of the origin
  rightdrawtextxy("", 100, 40, g);
  drawtextxy("", 100, 40, g);
  // Five calls, three entries: an empty text must not reach the graphics at all.
  EXPECT_EQ(g.calls, (std::vector<std::string>{"text 10,20|ab", "text 78.4,30|ab ", "text -33.2,40|123456"}));
}
