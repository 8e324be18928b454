// The invoice company info: the eleven values of the document that set up
// the company block of printed invoices (seven lines, background choice,
// custom colour, the custom picture's name and whether it is used), loaded
// for the company info dialog and saved back from it, and the dialog's
// picture preview.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "document/cxm.h"
#include "document/result.h"
#include "invoice/companyblock.h"
#include "platform/graphics.h"

namespace invoice {

inline constexpr size_t kCompanyLineWidth = 47;  // characters of each of the seven lines
inline constexpr size_t kLogoNameWidth = 32;     // characters of the picture name

// The background rows of the dialog, by choice number.
inline constexpr const char* kBackColorRows[] = {"Light Gray", "Light Blue", "Custom Color"};

// Everything the company info dialog edits.  Texts are UTF-8.
struct CompanyInfo {
  CompanyBlock block;      // the seven lines, background choice and custom colour
  std::string logoname;    // the custom picture's name, without ".jpg"
  bool usecustompicture = false;
};

// The values as the document holds them (texts read through domydef).
CompanyInfo companyinfoof(const CXM::BigDataFork& df);

// Writes the eleven values into df (texts through domyencoding, the choice
// as a 32-bit integer, the custom colour whatever the choice).
void putcompanyinfo(CXM::BigDataFork& df, const CompanyInfo& info);

// Puts the values into the open document and saves it; saveeverything's
// result.
CXM::Result savecompanyinfo(const CompanyInfo& info);

// A picture name as it reads back once stored: through Mac Roman (a
// character with no Mac Roman form becomes '?') and cut to its field.
std::string logonameasstored(std::string_view typed);

// The picture that a typed name finds (findlogo), looked up by the
// name as it will be stored, so the preview finds a picture exactly when the
// printout will; nullptr when none.
std::unique_ptr<platform::Picture> previewlogo(std::string_view typed);

// The picture preview on g (the block's size, 270 x 125): white, the
// picture placed as the printed block places it, or "(Custom Picture Not
// Found)" at (55, 60) in g's own font when `picture` is null; then framed in
// black.
void drawlogopreview(platform::Graphics& g, const platform::Picture* picture);

// The custom colour swatch: the whole of g in `color`, framed in black.
void drawcolorswatch(platform::Graphics& g, platform::Color color);

}  // namespace invoice
