// A small document for the search tests (on the base fixture), built in code: a fiscal year 2021
// from January, tax names GST and PST, a few named accounts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/cxm.h"
#include "document/prefs.h"
#include "search/search.h"
#include "support/module_fixture.h"

class SearchTest : public fixtures::ModuleTest {
 protected:
  SearchTest() {
    df.setdfversion(1000);
    df.setfiscalyear(2021);
    df.setfiscalstartmonth(0);
    df.setthetax1name("GST");
    df.setthetax2name("PST");
    df.setcompname("Acme");
    df.setacctnames(5, "Office");
    df.setacctnames(7, "Office");
    df.setacctnames(12, "Rent");
    df.setacctnames(30, "Travel");
    df.setacctnames(68, "Sales");
  }
  // Puts an entry into slot `slot` of fiscal month `month`.
  void put(int64_t month, int64_t slot, int32_t day, int32_t type, const std::string& comment,
           const std::string& pay, int32_t account, int32_t amount, int32_t tax1 = 0, int32_t tax2 = 0) {
    auto e = df.stuff(CXM::getstuffindex(month, slot));
    e.settheday(day);
    e.setthetype(type);
    e.setthecomment(comment);
    e.setchecknum(pay);
    e.settheaccount(account);
    e.settheamount(amount);
    e.setthetax1amount(tax1);
    e.setthetax2amount(tax2);
  }

  // The comments of the found rows, in report order, joined by ",".
  static std::string comments(const CXM::SearchReport& r) {
    std::string s;
    for (int64_t i = 0; i < r.numfound; ++i) s += (i ? "," : "") + r.repentries[size_t(i)].thecomment;
    return s;
  }

  vz::BigDataFork df;
};
