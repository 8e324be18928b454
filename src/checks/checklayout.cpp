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
// baselines, from the part's origin.
struct Places {
  double dateX, dateY;
  double payX, payY;
  double addressX, addressY, addressStep;
  double wordsX, wordsY;
  double amountX, amountY;
};

constexpr Places kCheck{565, 47, 57, 85, 62, 145, 13, 0, 107, 565, 85};
constexpr Places kStub{565, 43, 60, 85, 72, 145, 11, 5, 109, 565, 85};
constexpr Places kPreview{655, 62, 72, 105, 72, 170, 13, 5, 127, 655, 105};

std::string checkfont() { return CXM::domydef(CXM::ps.CheckPrintFontName()); }

// An item too wide for the page at the check's size is drawn smaller, alone
// (print::drawonpage).
void drawitemsat(platform::Graphics& g, const CheckData& c, const Places& p, double top) {
  using print::Anchor;
  print::drawonpage(g, CXM::asstored(c.date), p.dateX, top + p.dateY, Anchor::Right);
  print::drawonpage(g, CXM::asstored(c.payee), p.payX, top + p.payY, Anchor::Left);
  if (c.printaddresslines)
    for (size_t i = 0; i < c.address.size(); ++i)
      print::drawonpage(g, CXM::asstored(c.address[i]), p.addressX,
                        top + p.addressY + p.addressStep * double(i), Anchor::Left);
  print::drawonpage(g, ConvertAmountStringToWordString(c.amount), p.wordsX, top + p.wordsY,
                    Anchor::Left);
  print::drawonpage(g, CXM::asstored(c.amount), p.amountX, top + p.amountY, Anchor::Right);
}

// The items at g's size, or where they would run into one another there
// (the address lines a size too high for their step, a long pay-to line
// into the amount) all at the largest size at which they stand clear.
void drawitems(platform::Graphics& g, const CheckData& c, const Places& p, double top) {
  std::vector<print::TextBox> placed;
  print::drawclear(g, g.textSize(),
                   [&](platform::Graphics& m) { drawitemsat(m, c, p, top); }, placed);
}

}  // namespace


void drawcheck(platform::Graphics& g, const CheckData& check) {
  g.setFont(checkfont());
  g.setTextSize(CXM::ps.checkprintsize());
  drawitems(g, check, kCheck, 0);
}

void drawstub(platform::Graphics& g, const CheckData& check, int part, bool inksaver,
              const platform::Picture& demo) {
  const double top = kPartHeight * part;
  if (!inksaver) {
    g.drawPicture(demo, 0, top - 10);
    g.setFont(checkfont());
    g.setTextSize(kStubTextSize);
    drawitems(g, check, kStub, top);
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
  g.setFont(checkfont());
  g.setTextSize(CXM::ps.checkprintsize());
  drawitemsat(g, check, kPreview, 0);
}

}  // namespace checks
