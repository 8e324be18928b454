// Receipts typed ahead through the desktop itself, as a user types them from
// a shoebox: the real program on a virtual display with a window manager,
// every core kept busy, the keys typed by xdotool (E, the fields, Return, the
// next E at once) at a pace, on an ordinary disk and on one slow to sync.
// Every receipt is booked as typed, in the order typed.  A receipt refused
// in the middle: its box is answered by no key typed before it showed, and
// nothing is booked from those keys.
//
// VAZO_TYPED_RECEIPTS sets how many receipts are typed at each pace (12
// unless set; a user's shoebox is 50).
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/cxm.h"
#include "document/defaults.h"
#include "document/prefs.h"
#include "document/textmoney.h"
#include "program_support.h"
#include "support/locales.h"
#include "support/temp_dir.h"

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using e2e::waitfor;

struct Receipt {
  int day;
  std::string comment;
  int account;
  int64_t cents;

  std::string amount() const {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(cents / 100),
                  static_cast<long long>(cents % 100));
    return text;
  }
  // The keys from E on: the day, the comment, no payment type, the account,
  // the amount, Return (a carriage return: xdotool types a line feed as a
  // key of its own).
  std::string keys() const {
    return "e" + std::to_string(day) + "\t" + comment + "\t\t" + std::to_string(account) + "\t" + amount() + "\r";
  }
  std::string booked() const {
    return std::to_string(day) + " " + comment + " " + std::to_string(account) + " " + std::to_string(cents);
  }
};

// The receipts of a shoebox: days of both one and two digits, comments of
// one length (none the start of another, so the comment's completion never
// turns one into another), accounts of both kinds, amounts of every size.
std::vector<Receipt> shoebox(int count) {
  const int accounts[] = {2, 7, 12, 16, 22, 25, 68, 69};
  std::vector<Receipt> box;
  for (int i = 0; i < count; ++i) {
    char comment[24];
    std::snprintf(comment, sizeof comment, "Receipt %02d", i + 1);
    box.push_back({1 + (i * 11) % 28, comment, accounts[i % 8], 100 + (int64_t(i) * 7919 * 13) % 2500000});
  }
  return box;
}

// xdotool's names of the keys that type `text`.
QStringList keysof(const QString& text) {
  static const std::map<char16_t, const char*> named = {
      {u' ', "space"},           {u'.', "period"},          {u'\t', "Tab"},           {u'\r', "Return"},
      {u'@', "at"},              {u'\u00e4', "adiaeresis"}, {u'\u00f6', "odiaeresis"}, {u'\u00fc', "udiaeresis"},
      {u'\u00c4', "Adiaeresis"}, {u'\u00d6', "Odiaeresis"}, {u'\u00dc', "Udiaeresis"}, {u'\u00df', "ssharp"},
      {u'\u20ac', "EuroSign"}};
  QStringList keys;
  for (const QChar c : text) {
    const auto name = named.find(c.unicode());
    keys << (name != named.end() ? QString::fromLatin1(name->second) : QString(c));
  }
  return keys;
}

// A receipt typed key by key: the keys from the day field's Tab to the
// account field (the comment's keys, chords among them, and any moving
// between fields), what it books (its comment as the user sees it), and
// the chords typed in the amount field before Return.
struct Keyed {
  int day;
  QStringList keys;
  std::string comment;
  int account;
  int64_t cents;
  QStringList atamount = {};

  Receipt receipt() const { return {day, CXM::domyencoding(comment), account, cents}; }
  QStringList allkeys() const {
    const Receipt r = receipt();
    return keysof(QString("e%1").arg(day)) + keys + keysof(QString("%1\t%2").arg(account).arg(r.amount().c_str())) +
           atamount + QStringList{"Return"};
  }
};

// A window manager has named itself on the display's root window, through a
// window of its own that names itself too: the root's word alone may be
// left by a window manager that has gone (the one an earlier test stopped).
bool wmstands() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  // The window `of` names under the check, or None.
  auto named = [&](Window of) {
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    Window w = None;
    if (XGetWindowProperty(d, of, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        count == 1 && format == 32)
      w = *reinterpret_cast<Window*>(data);
    if (data) XFree(data);
    return w;
  };
  // A window that has gone makes an error, not a crash.
  XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Window own = named(DefaultRootWindow(d));
  const bool stands = own != None && named(own) == own;
  XSync(d, False);
  XSetErrorHandler(before);
  XCloseDisplay(d);
  return stands;
}

int receiptcount() {
  const char* n = std::getenv("VAZO_TYPED_RECEIPTS");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 12;
}

std::string tool(const char* name) { return QStandardPaths::findExecutable(name).toStdString(); }

// Runs a desktop tool to its end; its output.
std::string run(const std::string& program, const QStringList& args, int ms = 60000) {
  QProcess p;
  p.start(QString::fromStdString(program), args);
  if (!p.waitForFinished(ms)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return p.readAllStandardOutput().trimmed().toStdString();
}

// The entries of the document on disk, month by month, as "day comment
// account cents" (with "month/" in front where `months` is asked for).
std::vector<std::string> booked(const std::string& file, bool months = false) {
  vz::BigDataFork df;
  const std::string bytes = fakes::TempDir::read(file);
  if (bytes.empty()) return {};
  df.setStringValue(bytes);
  std::vector<std::string> entries;
  for (int64_t month = 1; month <= 12; ++month)
    for (int64_t i = 0; i < CXM::kMonthCapacity; ++i) {
      const auto e = std::as_const(df).stuff(CXM::getstuffindex(month, i));
      if (e.thetype() == 0) continue;
      entries.push_back((months ? std::to_string(month) + "/" : std::string()) + std::to_string(e.theday()) + " " +
                        e.thecomment() + " " + std::to_string(e.theaccount()) + " " + std::to_string(e.theamount()));
    }
  return entries;
}

// A busy desktop: a window manager, and every core kept busy at the lowest
// priority.
class TypedAhead : public ::testing::Test {
 protected:
  const char* program = std::getenv("VAZO_PROGRAM");
  const char* slowsync = std::getenv("VAZO_SLOW_SYNC");
  std::string xdotool = tool("xdotool");
  QProcess wm;
  std::vector<std::unique_ptr<QProcess>> busy;

  void SetUp() override {
    if (!program || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs the program and a display";
    const std::string openbox = tool("openbox");
    if (xdotool.empty() || openbox.empty()) GTEST_SKIP() << "needs xdotool and openbox (make deps installs them)";
    // --replace: one an earlier test stopped may not have quite gone.
    wm.start(QString::fromStdString(openbox), {"--sm-disable", "--replace"});
    ASSERT_TRUE(wm.waitForStarted());
    // The window manager stands once it names itself on the root window.
    ASSERT_TRUE(waitfor(wmstands)) << "the window manager did not start";
    for (int i = 0, n = QThread::idealThreadCount(); i < n; ++i) {
      auto p = std::make_unique<QProcess>();
      p->start("nice", {"-n", "19", "sh", "-c", "while :; do :; done"});
      busy.push_back(std::move(p));
    }
  }
  void TearDown() override {
    for (auto& p : busy) {
      p->kill();
      p->waitForFinished();
    }
    if (wm.state() != QProcess::NotRunning) {
      wm.terminate();
      if (!wm.waitForFinished(5000)) wm.kill();
    }
  }

  // The program started on a new document in `dir`, its main window active:
  // the id of that window.
  // Under `locale` where one is named (LOCPATH, where the test had to make
  // it, comes with the test's own environment).
  std::string start(QProcess& run_, const fakes::TempDir& dir, const std::string& document, bool slow,
                    const char* locale = nullptr) {
    // No help window at the start: the keys are typed into the main window.
    CXM::inittheprefs();
    CXM::ps.setshowhelpatstart(false);
    QProcessEnvironment env = e2e::programenvironment(dir);
    dir.write("home/.config/RurozozizIvu10Dirud", CXM::ps.StringValue());
    if (slow) {
      env.insert("LD_PRELOAD", QString::fromUtf8(slowsync));
      env.insert("ASAN_OPTIONS", "detect_leaks=0:verify_asan_link_order=0");
    }
    if (locale) {
      env.insert("LANG", locale);
      env.insert("LC_ALL", locale);
    }
    run_.setProcessEnvironment(env);
    // Its words go to the test's own output, read by nobody while the test
    // waits: a pipe left unread would stop the program once full.
    run_.setProcessChannelMode(QProcess::ForwardedChannels);
    run_.start(QString::fromUtf8(program), {QString::fromStdString(document)});
    if (!run_.waitForStarted()) return {};
    const std::string main = shown("\\(Books.cx10\\)");
    if (main.empty()) {
      // What stands instead, for the failure's report.
      const std::string ids = run(xdotool, {"search", "--onlyvisible", "--name", "."}, 10000);
      std::string names;
      for (const QString& id : QString::fromStdString(ids).split('\n', Qt::SkipEmptyParts))
        names += " \"" + run(xdotool, {"getwindowname", id}, 10000) + "\"";
      ADD_FAILURE() << "windows shown:" << names << "; the program "
                    << (run_.state() == QProcess::Running ? "runs" : "has ended");
      return {};
    }
    run(xdotool, {"windowactivate", "--sync", QString::fromStdString(main)}, 30000);
    return main;
  }

  // The id of the one window shown whose title matches `title` (a regular
  // expression), once there is one: a bound only a hung start reaches, as a
  // start on a machine this busy may take its time.  (xdotool's own waiting gives up on a
  // window that goes while it looks.)
  std::string shown(const char* title) const {
    std::string id;
    waitfor([&] {
      id = run(xdotool, {"search", "--onlyvisible", "--name", title}, 10000);
      return !id.empty() && id.find('\n') == std::string::npos;
    }, 120000);
    return id.find('\n') == std::string::npos ? id : std::string();
  }

  static void stop(QProcess& run_) {
    run_.kill();
    run_.waitForFinished(20000);
  }

  // Types `receipts` at `delay` ms a key into a fresh program (under
  // `locale` where one is named): what it booked.
  std::vector<std::string> typeinto(const std::vector<Receipt>& receipts, int delay, bool slow,
                                    const char* locale = nullptr) {
    std::string keys;
    for (const Receipt& r : receipts) keys += r.keys();
    return bookedafter({"type", "--delay", QString::number(delay), "--", QString::fromStdString(keys)},
                       receipts.size(), slow, locale);
  }

  // Runs xdotool with `args` in a fresh program (under `locale` where one
  // is named): what it booked (each entry with its month where `months` is
  // asked for), once `count` entries are, or nothing more is for a while.
  std::vector<std::string> bookedafter(const QStringList& args, size_t count, bool slow,
                                       const char* locale = nullptr, bool months = false) {
    fakes::TempDir dir;
    const std::string document = e2e::writedocument(dir, "Books.cx10", "Shoebox Company");
    QProcess running;
    if (start(running, dir, document, slow, locale).empty()) {
      stop(running);
      ADD_FAILURE() << "the main window did not come";
      return {};
    }
    run(xdotool, args, 600000);
    // Until all are booked, or nothing more is for a while.
    std::vector<std::string> got;
    size_t last = 0;
    int still = 0;
    while (true) {
      got = booked(document, months);
      if (got.size() >= count) break;
      still = got.size() == last ? still + 1 : 0;
      last = got.size();
      if (still > 60) break;  // 15 s with nothing more booked
      QThread::msleep(250);
    }
    stop(running);
    return got;
  }
};

TEST_F(TypedAhead, EveryReceiptTypedAheadIsBookedAsTypedInOrder) {
  const std::vector<Receipt> receipts = shoebox(receiptcount());
  std::vector<std::string> meant;
  for (const Receipt& r : receipts) meant.push_back(r.booked());
  for (bool slow : {false, true}) {
    if (slow && !slowsync) continue;
    for (int delay : {0, 30, 60}) {
      SCOPED_TRACE(std::string(slow ? "a disk slow to sync, " : "an ordinary disk, ") + std::to_string(delay) +
                   " ms a key");
      EXPECT_EQ(typeinto(receipts, delay, slow), meant);
    }
  }
  if (!slowsync) ADD_FAILURE() << "no slow disk to type on (VAZO_SLOW_SYNC)";
}

// A user whose desktop speaks German, where the comma is the decimal mark,
// types the amounts as the books write them ("23349.64"): each is booked as
// typed, none cut at its point.
TEST_F(TypedAhead, ReceiptsTypedAheadUnderAGermanDesktopAreBookedAsTyped) {
  const fixtures::InLocale german("de_DE.UTF-8");
  if (!german.ok()) GTEST_SKIP() << german.why();
  const std::vector<Receipt> receipts = shoebox(receiptcount());
  std::vector<std::string> meant;
  for (const Receipt& r : receipts) meant.push_back(r.booked());
  EXPECT_EQ(typeinto(receipts, 30, false, "de_DE.UTF-8"), meant);
}

// Receipts typed ahead under another keyboard layout, and with chords, are
// booked as the same keys typed at leisure would book them: the keys typed
// for an entry dialog before it showed, and those typed during a save, each
// come out as the character its layout gives it, and each chord acts in the
// dialog's field.
TEST_F(TypedAhead, KeysOfAnotherLayoutAndChordsTypedAheadAreBookedAsTyped) {
  const std::string setxkbmap = tool("setxkbmap");
  if (setxkbmap.empty()) GTEST_SKIP() << "needs setxkbmap (make deps installs it)";
  struct Case {
    const char* what;
    const char* layout;
    std::vector<Keyed> receipts;
  };
  const std::vector<Case> cases = {
      {"German keys: z and y, umlauts, AltGr's, dead keys",
       "de",
       {{3, keysof("\tZug Yak \u00f6\u00e4\u00fc\u00df\t\t"), "Zug Yak \u00f6\u00e4\u00fc\u00df", 2, 1234},
        {14, keysof("\t\u00d6l \u00dcbel \u00c4rger Ma\u00df\t\t"), "\u00d6l \u00dcbel \u00c4rger Ma\u00df", 7,
         250075},
        {25, keysof("\tB\u00fcro \u20ac 12 @ yz\t\t"), "B\u00fcro \u20ac 12 @ yz", 68, 9},
        {6, keysof("\tCaf") + QStringList{"dead_acute", "e", "space", "dead_circumflex", "a"} + keysof("\t\t"),
         "Caf\u00e9 \u00e2", 16, 4200},
        // An accent as the first key of a field typed ahead of its dialog.
        {9, keysof("\t") + QStringList{"dead_grave", "a"} + keysof(" la Cr") + QStringList{"dead_grave", "e"} +
                keysof("me\t\t"),
         "\u00e0 la Cr\u00e8me", 22, 315}}},
      {"the second layout of two",
       "us,de",
       {{5, keysof("\t\u00d6l Ma\u00df \u20ac yz\t\t"), "\u00d6l Ma\u00df \u20ac yz", 16, 1999},
        {16, keysof("\t\u00e4\u00fc \u00c4\u00dc zy\t\t"), "\u00e4\u00fc \u00c4\u00dc zy", 25, 42}}},
      // Ctrl+2 and Ctrl+T are the amount field's tax keys, and in the main
      // window February and a command; Alt+E types an "e" in a field, and
      // in the main window opens the Edit menu.
      {"chords",
       "us",
       {{4, keysof("\tWrong") + QStringList{"ctrl+a"} + keysof("Apples\t\t"), "Apples", 12, 4711, {"ctrl+2", "ctrl+t"}},
        {15, keysof("\tBread") + QStringList{"ctrl+a", "ctrl+c", "End", "ctrl+v"} + keysof("\t\t"), "BreadBread", 22,
         100},
        {26, keysof("\t\t") + QStringList{"shift+Tab"} + keysof("Cid") + QStringList{"alt+e"} + keysof("r\t\t"),
         "Cider", 69, 99999},
        {7, keysof("\tX") + QStringList{"ctrl+a"} + keysof("Dates\t\t"), "Dates", 2, 5, {"ctrl+2", "ctrl+t"}}}},
  };
  for (const Case& c : cases) {
    run(setxkbmap, {c.layout});
    QStringList args = {"key", "--delay", "0"};
    for (const Keyed& k : c.receipts) args += k.allkeys();
    for (bool slow : {false, true}) {
      if (slow && !slowsync) continue;
      SCOPED_TRACE(std::string(c.what) + (slow ? ", a disk slow to sync" : ", an ordinary disk"));
      const std::vector<std::string> got = bookedafter(args, c.receipts.size(), slow, nullptr, true);
      // All in the month the program opened on, where the first went.
      const std::string month = got.empty() ? std::string() : got[0].substr(0, got[0].find('/') + 1);
      std::vector<std::string> meant;
      for (const Keyed& k : c.receipts) meant.push_back(month + k.receipt().booked());
      EXPECT_EQ(got, meant);
    }
  }
  run(setxkbmap, {"us"});
}

// Receipt 5's day is refused in a box; receipt 6 is typed on at once, before
// the box shows.  The box stands until a key typed once it showed answers it
// (Return), receipt 5 then takes the day typed for it and is booked with its
// own fields; nothing of receipt 6 is booked, and the receipt typed after
// the box went comes next.
TEST_F(TypedAhead, KeysTypedBeforeARefusalsBoxShowedAnswerItNotAndBookNothing) {
  std::vector<Receipt> receipts = shoebox(7);
  receipts[4].day = 45;  // January has no day 45
  fakes::TempDir dir;
  const std::string document = e2e::writedocument(dir, "Books.cx10", "Shoebox Company");
  QProcess running;
  ASSERT_FALSE(start(running, dir, document, false).empty()) << "the main window did not come";
  std::string keys;
  for (size_t i = 0; i < 6; ++i) keys += receipts[i].keys();
  run(xdotool, {"type", "--delay", "0", "--", QString::fromStdString(keys)});
  const std::string box = shown("^Vazoduzaz Ave$");
  ASSERT_FALSE(box.empty()) << "no box refused receipt 5";
  std::vector<std::string> meant;
  for (size_t i = 0; i < 4; ++i) meant.push_back(receipts[i].booked());
  ASSERT_TRUE(waitfor([&] { return booked(document).size() >= 4; }, 60000)) << testing::PrintToString(booked(document));
  run(xdotool, {"windowactivate", "--sync", QString::fromStdString(box)}, 30000);
  // Answered, the box gives the keyboard back to receipt 5's day.
  run(xdotool, {"key", "Return"});
  receipts[4].day = 5;
  meant.push_back(receipts[4].booked());
  meant.push_back(receipts[6].booked());
  run(xdotool, {"type", "--delay", "30", "--", QString::fromStdString("5\r" + receipts[6].keys())});
  EXPECT_TRUE(waitfor([&] { return booked(document).size() >= meant.size(); }, 60000));
  EXPECT_EQ(booked(document), meant);
  stop(running);
}

}  // namespace
