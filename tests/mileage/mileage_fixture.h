// A blank document of fiscal year 2021 from January (or another year and
// start), open at month 1, with every service faked, and helpers to fill
// its mileage log.
#pragma once

#include <string>

#include "document/textmoney.h"
#include "support/ledger_fixture.h"

class MileageTest : public fixtures::LedgerTest {
 protected:
  static void open(int64_t year, int64_t startmonth) { fixtures::openblankdocument(year, startmonth); }
  // Day `day` of fiscal month `month`: destination (UTF-8) and distances.
  static void day(int64_t month, int64_t day, const std::string& destination, int64_t b,
                  int64_t c = 0, int64_t m = 0) {
    auto rec = CXM::mydf.mileage((month - 1) * 31 + day - 1);
    rec.setdestination(CXM::domyencoding(destination));
    rec.setmiles_business(b);
    rec.setmiles_charitable(c);
    rec.setmiles_medical(m);
  }
  static void totals(int64_t month, int64_t b, int64_t c, int64_t m, int64_t tb, int64_t tc,
                     int64_t tm) {
    const int64_t i = month - 1;
    CXM::mydf.settotmiles_business(i, b);
    CXM::mydf.settotmiles_charitable(i, c);
    CXM::mydf.settotmiles_medical(i, m);
    CXM::mydf.settotmilestodate_business(i, tb);
    CXM::mydf.settotmilestodate_charitable(i, tc);
    CXM::mydf.settotmilestodate_medical(i, tm);
  }
};
