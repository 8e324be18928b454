/*
 * Takes the company texts and background choice from the document and draws them, or a picture, in
 * a frame of fixed size. drawcompanyblock picks the variant by whether a picture is given. Each
 * variant paints its fill or picture first and the frame after it, so that the frame is not
 * covered. Only the text variant adds boxes to `placed`, the list that lets texts drawn later keep
 * clear of its lines.
 */
#include "invoice/companyblock.h"

#include <algorithm>

#include "document/drawing.h"
#include "document/textmoney.h"
#include "print/fitting.h"

namespace invoice {

CompanyBlock companyblockof(const CXM::BigDataFork& df) {
  CompanyBlock b;
  // The order matters: entry i is drawn at kCompanyLineBaselines[i], so the telephone line, entry
  // 4, lands at 85.
  b.lines = {CXM::domydef(df.compnameoninvoice()), CXM::domydef(df.addressline1()),
             CXM::domydef(df.addressline2()),      CXM::domydef(df.addressline3()),
             CXM::domydef(df.telephoneline()),     CXM::domydef(df.emailline()),
             CXM::domydef(df.websiteline())};
  b.backchoice = df.invoicebackcolorchoice();
  b.customcolor = df.invoicecustomcolor();
  return b;
}

platform::Color companyblockbackground(int64_t backchoice, platform::Color customcolor) {
  if (backchoice == 0) return 0xCCCCCC;
  if (backchoice == 1) return 0x99FFFF;
  return customcolor;
}

void drawcompanyblocktext(platform::Graphics& g, double left, double top, const CompanyBlock& block,
                          std::vector<print::TextBox>& placed) {
  g.setColor(companyblockbackground(block.backchoice, block.customcolor));
  g.fillRect(left, top, kCompanyBlockWidth, kCompanyBlockHeight);
  CXM::setblackcolor(g);
  g.drawRect(left, top, kCompanyBlockWidth, kCompanyBlockHeight);
  g.setFont("System");
  g.setTextSize(kCompanyLineSize);
  // A line keeps inside the frame, and to the page where the block is cut.
  const double middle = left + kCompanyBlockWidth / 2;
  // With a pen 1 wide the frame leaves 270 - 2 = 268, unless the page allows less.
  const double room = std::min(kCompanyBlockWidth - 2 * g.penSize(),
                               print::roomonpage(g, middle, print::Anchor::Centre));
  print::drawclear(g, kCompanyLineSize, [&](platform::Graphics& m) {
    for (size_t i = 0; i < block.lines.size(); ++i) {
      if (block.lines[i].empty()) continue;
      // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With
      // `left` at -200, middle is -65 and the text is centred on 0.
      print::drawinroom(m, block.lines[i], std::clamp(middle, 0.0, std::max(g.width(), 0.0)),
                        top + kCompanyLineBaselines[i], print::Anchor::Centre, room);
    }
  }, placed);
}

void drawcompanyblocktext(platform::Graphics& g, double left, double top, const CompanyBlock& block) {
  std::vector<print::TextBox> placed;
  drawcompanyblocktext(g, left, top, block, placed);
}

void drawcompanyblockpicture(platform::Graphics& g, double left, double top,
                             const platform::Picture& picture) {
  const double w = picture.width(), h = picture.height();
  // One side too large is enough: a 300 x 50 picture starts at the top-left corner, while a 200 x
  // 100 one is centred at offsets 35 and 12.5.
  if (w > kCompanyBlockWidth || h > kCompanyBlockHeight)
    g.drawPicturePart(picture, left, top, 0, 0, kCompanyBlockWidth, kCompanyBlockHeight);
  else
    g.drawPicture(picture, left + (kCompanyBlockWidth - w) / 2.0, top + (kCompanyBlockHeight - h) / 2.0);
  CXM::setblackcolor(g);
  g.drawRect(left, top, kCompanyBlockWidth, kCompanyBlockHeight);
}

void drawcompanyblock(platform::Graphics& g, double left, double top, const CompanyBlock& block,
                      const platform::Picture* logo, std::vector<print::TextBox>& placed) {
  if (logo)
    drawcompanyblockpicture(g, left, top, *logo);
  else
    drawcompanyblocktext(g, left, top, block, placed);
}

}  // namespace invoice
