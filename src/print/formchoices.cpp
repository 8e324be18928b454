/*
 * Ties a dialog row number to what is shown for that form and to the job that prints it. The row
 * indexes a table for its caption, preview, description and document requirement, and the same
 * number selects the print call in a switch, so the table's order and the case numbers must change
 * together. The print call does not ask whether a document is open; that answer comes from the
 * separate check.
 */
#include "print/formchoices.h"

#include "print/forms.h"

namespace CXM {
namespace {

// The rows marked true are those whose pages read mydf: the account list and the year books. The
// single transaction and mileage forms print with month 0 and take nothing from it.
const FormChoice kChoices[kFormChoiceCount] = {
    {"Transactions Entry Form (Portrait)", "formdemo_transaction", "cxf_transaction", false},
    {"Transactions Entry Form (Landscape)", "formdemo_transaction_land", "cxf_transaction_land",
     false},
    {"Custom Account List Cheat Sheet (Portrait)", "formdemo_accountlist", "cxf_accountlist",
     true},
    {"Custom Account List Cheat Sheet (Landscape)", "formdemo_accountlist_land",
     "cxf_accountlist_land", true},
    {"Interim Mileage Entry Form (Portrait)", "formdemo_mileage", "cxf_mileage", false},
    {"Interim Mileage Entry Form (Landscape)", "formdemo_mileage_land", "cxf_mileage_land", false},
    {"VivuRoro - Accounts Sheet and Transaction Forms (14 Portrait)", "formdemo_gray_yearbook",
     "cxf_yearbook_portrait_nomileage", true},
    {"VivuRoro - Accounts Sheet, Transaction and Mileage Forms (26 Portrait)",
     "formdemo_gray_yearbook", "cxf_yearbook_portrait_mileage", true},
    {"VivuRoro - Accounts Sheet and Transaction Forms (14 Landscape)", "formdemo_gray_yearbook",
     "cxf_yearbook_land_nomileage", true},
    {"VivuRoro - Accounts Sheet, Transaction and Mileage Forms (26 Landscape)",
     "formdemo_gray_yearbook", "cxf_yearbook_land_mileage", true},
};

}  // namespace

const FormChoice* formchoice(int64_t row) {
  return row >= 0 && row < kFormChoiceCount ? &kChoices[row] : nullptr;
}

bool isformprintable(int64_t row, bool docopen) {
  const FormChoice* c = formchoice(row);
  // An unknown row gives false even with a document open, because the null pointer is tested
  // first.
  return c && (docopen || !c->docneeded);
}

void printformchoice(int64_t row) {
  switch (row) {
    case 0: printthetransactionform(false); break;
    case 1: printthetransactionform(true); break;
    case 2: printtheaccountlistform(false); break;
    case 3: printtheaccountlistform(true); break;
    case 4: printthemileageentryform(false); break;
    case 5: printthemileageentryform(true); break;
    case 6: printthefullyearforms(false, false); break;
    case 7: printthefullyearforms(false, true); break;
    case 8: printthefullyearforms(true, false); break;
    case 9: printthefullyearforms(true, true); break;
    default: break;
  }
}

void drawformpreview(platform::Graphics& g, const platform::Picture& backdrop,
                     const platform::Picture& picture, double width, double height) {
  g.drawPicturePart(backdrop, 0, 0, 0, 0, width, height);
  // Only the height decides: a 240 x 100 picture on a 200 x 300 canvas goes to x = -20, y = 100.
  if (picture.height() < height)
    g.drawPicture(picture, (width - picture.width()) / 2.0, (height - picture.height()) / 2.0);
  else
    g.drawPicturePart(picture, 0, 0, 0, 0, width, height);
  g.drawRect(0, 0, width, height);
}

}  // namespace CXM
