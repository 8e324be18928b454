// A document filled to the brim for benchmarks and stress tests: every month
// holds 1,000 entries of varied days, accounts, amounts, comments and payment
// types, and every day of the mileage log a distance.
#pragma once

#include <cstdint>
#include <string>

#include "document/cxm.h"

namespace fixtures {

inline void fillfulldocument(vz::BigDataFork& df) {
  static const int64_t kAccounts[] = {1, 4, 7, 14, 16, 19, 22, 26, 54, 68, 69, 70, 81};
  static const char* kWords[] = {"Rent", "paper", "Toner", "coffee", "Sales", "stamps", "Phone", "fuel"};
  static const char* kPayments[] = {"VISA", "Cash", "Chk#", "AMEX", "", "Online"};
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int64_t m = 1; m <= 12; ++m) {
    for (int64_t i = 0; i < 1000; ++i) {
      auto e = df.stuff(CXM::getstuffindex(m, i));
      const int64_t account = kAccounts[next() % 13];
      e.settheday(1 + next() % 28);
      e.setthetype(account >= 68 ? 2 : 1);
      e.setthecomment(std::string(kWords[next() % 8]) + " " + std::to_string(next() % 500));
      e.setchecknum(kPayments[next() % 6]);
      e.settheaccount(account);
      e.settheamount(int64_t(next() % 20000) - 2000);
      e.setthetax1amount(next() % 500);
      e.setthetax2amount(next() % 300);
      e.setthecheckmark(next() % 4 == 0);
    }
    df.setmileagebusinessrate(m - 1, 0.655);
    for (int64_t d = 0; d < 31; ++d) df.mileage((m - 1) * 31 + d).setmiles_business(next() % 80);
  }
}

}  // namespace fixtures
