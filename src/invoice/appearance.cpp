/*
 * Carries the company block's settings between a document and their dialog, and draws the dialog's
 * picture preview and colour swatch. Texts are decoded on the way out and encoded again on the way
 * in, so CompanyInfo stays in UTF-8. A typed picture name makes that same round trip before the
 * lookup, and the picture found, or null, decides what the preview draws.
 */
#include "invoice/appearance.h"

#include <cmath>

#include "document/docfile.h"
#include "document/drawing.h"
#include "document/textmoney.h"
#include "invoice/logo.h"
#include "ledger/book_state.h"

namespace invoice {
namespace {

// The seven line fields in the order of CompanyBlock::lines.
using LineSetter = void (CXM::BigDataFork::*)(std::string_view);
// putcompanyinfo indexes this table by position in lines, so both must keep the same order and
// length.
constexpr LineSetter kLineSetters[7] = {
    &CXM::BigDataFork::setcompnameoninvoice, &CXM::BigDataFork::setaddressline1,
    &CXM::BigDataFork::setaddressline2,      &CXM::BigDataFork::setaddressline3,
    &CXM::BigDataFork::settelephoneline,     &CXM::BigDataFork::setemailline,
    &CXM::BigDataFork::setwebsiteline};

}  // namespace

CompanyInfo companyinfoof(const CXM::BigDataFork& df) {
  CompanyInfo info;
  info.block = companyblockof(df);
  info.logoname = CXM::domydef(df.complogofilename());
  info.usecustompicture = df.usecustompicture();
  return info;
}

void putcompanyinfo(CXM::BigDataFork& df, const CompanyInfo& info) {
  for (size_t i = 0; i < info.block.lines.size(); ++i)
    (df.*kLineSetters[i])(CXM::domyencoding(info.block.lines[i]));
  df.setcomplogofilename(CXM::domyencoding(info.logoname));
  df.setinvoicebackcolorchoice(int32_t(info.block.backchoice));
  df.setinvoicecustomcolor(info.block.customcolor);
  df.setusecustompicture(info.usecustompicture);
}

// The open document takes the new values before the write, and a failed result does not put the
// old ones back here.
CXM::Result savecompanyinfo(const CompanyInfo& info) {
  putcompanyinfo(CXM::mydf, info);
  return CXM::saveeverything();
}

std::string logonameasstored(std::string_view typed) {
  // As its field stores it: on one line, no control byte, 32 bytes.
  std::string stored = vz::bytes::oneline(CXM::domyencoding(typed));
  // Cut while still in Mac Roman, one byte a character: 32 letters "é" fit here, though they take
  // 64 bytes in UTF-8.
  if (stored.size() > kLogoNameWidth) stored.resize(kLogoNameWidth);
  return CXM::domydef(stored);
}

std::unique_ptr<platform::Picture> previewlogo(std::string_view typed) {
  return findlogo(logonameasstored(typed));
}

void drawlogopreview(platform::Graphics& g, const platform::Picture* picture) {
  CXM::setwhitecolor(g);
  g.fillRect(0, 0, kCompanyBlockWidth, kCompanyBlockHeight);
  CXM::setblackcolor(g);
  if (picture) {
    drawcompanyblockpicture(g, 0, 0, *picture);  // frames the block in black
    return;
  }
  g.drawText("(Custom Picture Not Found)", 55, 60);
  CXM::setblackcolor(g);
  g.drawRect(0, 0, kCompanyBlockWidth, kCompanyBlockHeight);
}

void drawcolorswatch(platform::Graphics& g, platform::Color color) {
  // Whole points keep the fill and the frame on the same edges: a width of 20.6 gives 20.
  const double w = std::floor(g.width()), h = std::floor(g.height());
  g.setColor(color);
  g.fillRect(0, 0, w, h);
  CXM::setblackcolor(g);
  g.drawRect(0, 0, w, h);
}

}  // namespace invoice
