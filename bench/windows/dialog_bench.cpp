// The dialogs a user opens many times a day from the main window, each
// opened over the real main window showing a month of 1,000 entries (on the
// offscreen platform), painted, and closed again; beside each its floor: a
// bare QDialog of the same controls with the same values (bare_dialog.h),
// opened over the bare window of the same lines.  The round's work, the
// program's and its floor's, runs in bench::counted (filled_month.h).
//   the entry dialog        BM_OpenEntryDialog     / BM_BareOpenEntryDialog
//   Modify Selected Item    BM_OpenModifyDialog    / BM_BareOpenModifyDialog
//   the split entry dialog  BM_OpenSplitDialog     / BM_BareOpenSplitDialog
//   the Accounts dialog     BM_OpenAccountsDialog  / BM_BareOpenAccountsDialog
//   the Mileage Entry dialog BM_OpenMileageDialog  / BM_BareOpenMileageDialog
//   Find...                 BM_OpenFindDialog      / BM_BareOpenFindDialog
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "bare_dialog.h"
#include "side_by_side.h"
#include "windows/accounts/accountswindow.h"
#include "windows/entry/entersplitwindow.h"
#include "windows/entry/enterwindow.h"
#include "windows/mileage/mileage_dialog.h"
#include "windows/monthly/find_window.h"

namespace {

constexpr int64_t kRows = 1000;
// The row Modify Selected Item opens on.
constexpr int kSelected = 379;

using Make = std::function<std::unique_ptr<QDialog>(QWidget* parent)>;

// Opened as the program opens a dialog: modal over the whole program.
// `whileopen` looks at the windows while the dialog stands (untimed rounds).
void openandclose(const Make& make, QWidget* parent, const std::function<void()>& whileopen = {}) {
  auto dialog = make(parent);
  dialog->setWindowModality(Qt::ApplicationModal);
  dialog->show();
  QApplication::processEvents();
  if (whileopen) whileopen();
  dialog->close();
  dialog.reset();
  QApplication::processEvents();
}

void programopens(benchmark::State& state, const Make& make, bool selected = false) {
  bench::Shown shown(kRows);
  if (selected) {
    shown.window->setSelectedRow(kSelected);
    QApplication::processEvents();
  }
  // Qt's first-time work (fonts, styles), not counted; the program's guard
  // sets the main window's content off behind the dialog, as it does for a user.
  bool held = false;
  openandclose(make, shown.window.get(), [&] { held = !shown.window->centralWidget()->isEnabled(); });
  if (!held) state.SkipWithError("the guard did not hold the main window behind the dialog");
  for (auto _ : state) bench::counted([&] { openandclose(make, shown.window.get()); });
}

void bareopens(benchmark::State& state, const Make& make, bool selected = false) {
  bench::BareDialog recipe;
  std::vector<QString> lines;
  {
    bench::Shown shown(kRows);
    if (selected) shown.window->setSelectedRow(kSelected);
    auto dialog = make(shown.window.get());
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    QApplication::processEvents();
    recipe = bench::copyof(*dialog);
    dialog->close();
    dialog.reset();
    lines = bench::Shown::lines(1);
  }
  fakes::FakePlatform platform;
  fixtures::openblankdocument(2021, 0);
  bench::Bare bare(lines);
  if (selected) bare.tree->setCurrentItem(bare.tree->topLevelItem(kSelected));
  QApplication::processEvents();
  const Make barely = [&](QWidget* parent) { return recipe.make(parent); };
  // The bare window behind stays as it is: no guard of the program acts here.
  bool untouched = false;
  openandclose(barely, &bare.window, [&] { untouched = bare.tree->isEnabled() && bare.strip->isEnabled(); });
  if (!untouched) state.SkipWithError("the bare window was set off behind the dialog");
  for (auto _ : state) bench::counted([&] { openandclose(barely, &bare.window); });
  fixtures::resetstate();
}

template <class W, class... Values>
Make dialogof(Values... values) {
  return [=](QWidget* parent) -> std::unique_ptr<QDialog> { return std::make_unique<W>(values..., parent); };
}

void BM_OpenEntryDialog(benchmark::State& state) { programopens(state, dialogof<EnterWindow>(false)); }
void BM_BareOpenEntryDialog(benchmark::State& state) { bareopens(state, dialogof<EnterWindow>(false)); }
void BM_OpenModifyDialog(benchmark::State& state) { programopens(state, dialogof<EnterWindow>(true), true); }
void BM_BareOpenModifyDialog(benchmark::State& state) { bareopens(state, dialogof<EnterWindow>(true), true); }
void BM_OpenSplitDialog(benchmark::State& state) { programopens(state, dialogof<EnterSplitWindow>()); }
void BM_BareOpenSplitDialog(benchmark::State& state) { bareopens(state, dialogof<EnterSplitWindow>()); }
void BM_OpenAccountsDialog(benchmark::State& state) { programopens(state, dialogof<AccountsWindow>()); }
void BM_BareOpenAccountsDialog(benchmark::State& state) { bareopens(state, dialogof<AccountsWindow>()); }
void BM_OpenMileageDialog(benchmark::State& state) { programopens(state, dialogof<MileageDialog>()); }
void BM_BareOpenMileageDialog(benchmark::State& state) { bareopens(state, dialogof<MileageDialog>()); }
void BM_OpenFindDialog(benchmark::State& state) { programopens(state, dialogof<FindWindow>()); }
void BM_BareOpenFindDialog(benchmark::State& state) { bareopens(state, dialogof<FindWindow>()); }

BENCHMARK(BM_OpenEntryDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenEntryDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenModifyDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenModifyDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSplitDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenSplitDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAccountsDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenAccountsDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenMileageDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenMileageDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFindDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenFindDialog)->Unit(benchmark::kMillisecond);

}  // namespace
