// Reading, checking and writing a whole document, and making a new one.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

#include "document/cxm.h"
#include "document/defaults.h"
#include "document/docfile.h"
#include "document/prefs.h"
#include "document/tables.h"
#include "ledger/book_state.h"
#include "ledger/leaving.h"
#include "platform/known_file.h"
#include "platform/safe_file.h"
#include "platform/safety_copy.h"
#include "support/fakes.h"
#include "support/module_setup.h"
#include "support/temp_dir.h"

namespace {

void setUpModule() {
  fixtures::startmodule();
  CXM::initadf(CXM::mydf);
}

// What the safe write and the read are measured against.
void BM_Copy1600000Bytes(benchmark::State& state) {
  auto a = std::make_unique<vz::BigDataFork>();
  auto b = std::make_unique<vz::BigDataFork>();
  for (auto _ : state) {
    std::memcpy(b->wbytes(), a->cbytes(), CXM::kDocFileSize);
    benchmark::DoNotOptimize(b->wbytes());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(CXM::kDocFileSize));
}
BENCHMARK(BM_Copy1600000Bytes);

// The fingerprint of a whole document: at once, piece by piece as a file is
// read (64 KiB at a time), and as the safety copies take it (a hash per block).
void BM_Fingerprint1600000Bytes(benchmark::State& state) {
  std::string bytes(CXM::kDocFileSize, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 131 + (i >> 9));
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: benchmark::DoNotOptimize(platform::fingerprintOf(bytes)); break;
      case 1: {
        platform::Fingerprinter print;
        for (size_t at = 0; at < bytes.size(); at += 65536) print.add(std::string_view(bytes).substr(at, 65536));
        benchmark::DoNotOptimize(print.value());
        break;
      }
      default: benchmark::DoNotOptimize(platform::blockHashesOf(bytes)); break;
    }
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(CXM::kDocFileSize));
}
BENCHMARK(BM_Fingerprint1600000Bytes)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"parts"})->Unit(benchmark::kMicrosecond);

void BM_InitAdf(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  setUpModule();
  auto df = std::make_unique<vz::BigDataFork>();
  for (auto _ : state) {
    CXM::initadf(*df);
    benchmark::DoNotOptimize(df->cbytes());
  }
}
BENCHMARK(BM_InitAdf)->Unit(benchmark::kMicrosecond);

void BM_ReadDocFile(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  fakes::TempDir dir;
  setUpModule();
  CXM::thedocfolderitem = dir.file("Books.cx10");
  (void)CXM::saveeverything();
  auto df = std::make_unique<vz::BigDataFork>();
  for (auto _ : state) {
    if (!CXM::readdocfile(*df)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(df->cbytes());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(CXM::kDocFileSize));
}
BENCHMARK(BM_ReadDocFile)->Unit(benchmark::kMicrosecond);

// saveeverything: the safe write with its fsync.
void BM_SaveEverything(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  fakes::TempDir dir;
  setUpModule();
  CXM::thedocfolderitem = dir.file("Books.cx10");
  for (auto _ : state)
    if (CXM::saveeverything() != CXM::Result::Done) state.SkipWithError("save failed");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(CXM::kDocFileSize));
}
BENCHMARK(BM_SaveEverything)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Coming back to the front: the document's file held against the one last
// written.  Unchanged, its identity and times prove it (a stat); touched
// (its times moved, its bytes the same), it is read whole and fingerprinted.
void BM_CheckFileAtTheFront(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  fakes::TempDir dir;
  setUpModule();
  CXM::thedocfolderitem = dir.file("Books.cx10");
  CXM::docflag = 1;
  if (CXM::saveeverything() != CXM::Result::Done) state.SkipWithError("save failed");
  if (state.range(0) == 1) {
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, CXM::thedocfolderitem->c_str(), times, 0);
  }
  for (auto _ : state)
    if (CXM::checkfileatthefront() != CXM::Result::Done) state.SkipWithError("asked");
  CXM::resetbook();
}
BENCHMARK(BM_CheckFileAtTheFront)->Arg(0)->Arg(1)->ArgNames({"touched"})->Unit(benchmark::kMicrosecond);

// One open and one save, as File > Open then a confirmed change.
void BM_ReadCheckWrite(benchmark::State& state) {
  fakes::FakePlatform fake(fakes::FakePlatform::Views::Null);
  fakes::TempDir dir;
  setUpModule();
  CXM::thedocfolderitem = dir.file("Books.cx10");
  (void)CXM::saveeverything();
  for (auto _ : state) {
    if (!CXM::readdocfile(CXM::mydf)) state.SkipWithError("read failed");
    if (CXM::saveeverything() != CXM::Result::Done) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_ReadCheckWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
