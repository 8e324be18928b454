#include "checks/checklayout.h"

#include "checks/checkwords.h"
#include "document/cxm.h"
#include "document/drawing.h"
#include "document/textmoney.h"
#include "print/fitting.h"

namespace checks {

namespace {

// Where the items of a check go: right ends of the date and the amount,
// left ends of the pay-to line, the address lines and the words, and their
// baselines, from the part's origin; and how far left the date may reach
// (the right end of the form's "DATE" beside it, where the part has one).
struct Places {
  double dateX, dateY;
  double payX, payY;
  double addressX, addressY, addressStep;
  double wordsX, wordsY;
  double amountX, amountY;
  double dateLeft;
};

// The check form's "DATE" ends at 390 on the check (480 on the preview).
constexpr Places kCheck{565, 47, 57, 85, 62, 145, 13, 0, 107, 565, 85, 390};
constexpr Places kStub{565, 43, 60, 85, 72, 145, 11, 5, 109, 565, 85, 0};
constexpr Places kPreview{655, 62, 72, 105, 72, 170, 13, 5, 127, 655, 105, 480};

std::string checkfont() { return CXM::domydef(CXM::ps.CheckPrintFontName()); }

// Draws the items at the places `at`, each at g's size or, where it is too
// wide for the room it has on the printed sheet (`on`: between its place
// there and the check's edges), alone at a smaller size that fits it.  The
// preview draws at its own places with the rooms of the printed check, so
// that every item takes the size it takes on paper.
void drawitems(platform::Graphics& g, const CheckData& c, const Places& at, const Places& on,
               double top) {
  using print::Anchor;
  auto item = [&](const std::string& text, double x, double y, double onx, Anchor anchor,
                  double from = 0) {
    print::drawinroom(g, text, x, top + y, anchor,
                      print::roomwithin(kCheckWidth - from, onx - from, anchor));
  };
  item(CXM::asstored(c.date), at.dateX, at.dateY, on.dateX, Anchor::Right, on.dateLeft);
  item(CXM::asstored(c.payee), at.payX, at.payY, on.payX, Anchor::Left);
  if (c.printaddresslines)
    for (size_t i = 0; i < c.address.size(); ++i)
      item(CXM::asstored(c.address[i]), at.addressX, at.addressY + at.addressStep * double(i),
           on.addressX, Anchor::Left);
  item(ConvertAmountStringToWordString(c.amount), at.wordsX, at.wordsY, on.wordsX, Anchor::Left);
  item(CXM::asstored(c.amount), at.amountX, at.amountY, on.amountX, Anchor::Right);
}

// The items of a part at its places, at g's size or, where they would run
// into one another there (the address lines a size too high for their
// step, a long pay-to line into the amount), all at the largest size at
// which they stand clear.
void drawpart(platform::Graphics& g, const CheckData& c, const Places& p, double top) {
  std::vector<print::TextBox> placed;
  print::drawclear(g, g.textSize(), [&](platform::Graphics& m) { drawitems(m, c, p, p, top); },
                   placed);
}

}  // namespace


double checkitemsize(platform::Graphics& g, const CheckData& check) {
  g.setFont(checkfont());
  return print::clearsize(g, CXM::ps.checkprintsize(),
                          [&](platform::Graphics& m) { drawitems(m, check, kCheck, kCheck, 0); },
                          {});
}

void drawcheck(platform::Graphics& g, const CheckData& check) {
  g.setFont(checkfont());
  g.setTextSize(CXM::ps.checkprintsize());
  drawpart(g, check, kCheck, 0);
}

void drawstub(platform::Graphics& g, const CheckData& check, int part, bool inksaver,
              const platform::Picture& demo) {
  const double top = kPartHeight * part;
  if (!inksaver) {
    g.drawPicture(demo, 0, top - 10);
    g.setFont(checkfont());
    g.setTextSize(kStubTextSize);
    drawpart(g, check, kStub, top);
    return;
  }
  g.setFont(checkfont());
  g.setTextSize(kStubTextSize);
  const std::string lines[] = {
      "Date: " + CXM::asstored(check.date),
      "PayTo: " + CXM::asstored(check.payee),
      "Amount: " + CXM::asstored(check.amount),
      "AddressLine#1: " + CXM::asstored(check.address[0]),
      "AddressLine#2: " + CXM::asstored(check.address[1]),
      "AddressLine#3: " + CXM::asstored(check.address[2]),
      "AddressLine#4: " + CXM::asstored(check.address[3]),
  };
  double y = top + 50;
  for (const std::string& line : lines) {
    CXM::drawtextxy(line, 10, y, g);
    y += 12;
  }
}

void drawcheckpage(platform::Graphics& g, const CheckData& check, bool inksaver,
                   const platform::Picture& demo) {
  drawcheck(g, check);
  drawstub(g, check, 1, inksaver, demo);
  drawstub(g, check, 2, inksaver, demo);
}

void drawcheckpreview(platform::Graphics& g, const CheckData& check, const platform::Picture& form) {
  g.drawPicture(form, 0, 0);
  CXM::setblackcolor(g);
  g.drawRect(0, 0, g.width(), g.height());
  g.setTextSize(checkitemsize(g, check));
  drawitems(g, check, kPreview, kCheck, 0);
}

}  // namespace checks
