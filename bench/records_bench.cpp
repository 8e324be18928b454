/*
 * Times copying a whole document record into another through StringValue and setStringValue.
 */
#include <benchmark/benchmark.h>

#include "document/records.h"

static void BM_WholeRecordCopy(benchmark::State& state) {
  vz::BigDataFork a, b;
  for (auto _ : state) {
    b.setStringValue(a.StringValue());
    benchmark::DoNotOptimize(b.cbytes());
  }
}
BENCHMARK(BM_WholeRecordCopy);
