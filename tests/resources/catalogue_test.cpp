// Every picture, sound and text the windows ask for is compiled into the
// program, and every picture fits the canvas that shows it.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QtEndian>

#include "resources/resources.h"

namespace {

struct Fit {
  const char* name;
  int w, h;    // the area it is drawn into
  bool whole;  // true: must fit inside; false: must cover it
};

// Header pictures are drawn centred at their own size and must show whole;
// backgrounds must cover their canvas.
const Fit kFits[] = {
    {"zor_a", 48, 40, true},          {"zor_b", 55, 46, true},
    {"zor_c", 45, 40, true},          {"zor_cac", 84, 53, true},
    {"zor_cap", 79, 70, true},        {"zor_cmc", 85, 62, true},
    {"zor_cp", 70, 70, true},         {"zor_f", 45, 45, true},
    {"zor_ici", 66, 46, true},        {"zor_ip", 51, 47, true},
    {"zor_is", 71, 48, true},         {"zor_me", 63, 52, true},
    {"zor_ms", 63, 50, true},         {"zor_nd", 63, 52, true},
    {"zor_p", 49, 46, true},          {"zor_s", 52, 40, true},
    {"cxphelpwindow", 256, 109, true}, {"cxppreferenceswindow", 614, 64, true},
    {"cxpnameinabout", 356, 107, true}, {"book128aa", 107, 107, true},
    {"diskimage", 30, 32, true},      {"lockedpicbit", 30, 32, true},
    {"xedoutdiskpic", 30, 32, true},
    // Form previews are shown whole and centred only under 500 points high.
    {"formdemo_transaction", 387, 499, true}, {"formdemo_transaction_land", 387, 499, true},
    {"formdemo_accountlist", 387, 499, true}, {"formdemo_accountlist_land", 387, 499, true},
    {"formdemo_mileage", 387, 499, true},     {"formdemo_mileage_land", 387, 499, true},
    {"formdemo_gray_yearbook", 387, 499, true},
    {"formdemo_gray", 387, 500, false},       {"checkpic", 676, 258, false},
    // A printed check stub is 252 points high, the picture starts 10 above it;
    // its width fits the printable width of Letter and A4 (575 points inside
    // the print job's default margins).
    {"checkdemo", 575, 262, true},
};

}  // namespace

TEST(Catalogue, EveryPictureLoadsAndFitsItsCanvas) {
  ASSERT_EQ(res::pictureItems().size(), 34u);
  for (const res::Item& item : res::pictureItems()) {
    SCOPED_TRACE(std::string(item.name));
    const platform::qt::QtPicture& pic = res::picture(item.name);
    ASSERT_FALSE(pic.image().isNull());
    EXPECT_EQ(&res::picture(item.name), &pic);  // held, not read again
  }
  for (const Fit& fit : kFits) {
    SCOPED_TRACE(fit.name);
    const auto& pic = res::picture(fit.name);  // its size on the screen, at any scale
    const QSize size(int(pic.width()), int(pic.height()));
    if (fit.whole) {
      EXPECT_LE(size.width(), fit.w);
      EXPECT_LE(size.height(), fit.h);
    } else {
      EXPECT_GE(size.width(), fit.w);
      EXPECT_GE(size.height(), fit.h);
    }
  }
}

TEST(Catalogue, EveryPictureHasATwinAtTwiceItsSizeForHiDpiScreens) {
  EXPECT_EQ(res::doublesizefile("zor_a.png"), "zor_a@2x.png");
  EXPECT_EQ(res::doublesizefile("book128aa"), "book128aa@2x");
  for (const res::Item& item : res::pictureItems()) {
    SCOPED_TRACE(std::string(item.name));
    const QString folder = QStringLiteral(":/Resources/files/");
    const QImage one(folder + QString::fromUtf8(item.file.data(), qsizetype(item.file.size())));
    const std::string twinfile = res::doublesizefile(item.file);
    const QImage two(folder + QString::fromStdString(twinfile));
    ASSERT_FALSE(two.isNull());
    EXPECT_EQ(two.size(), one.size() * 2);
  }
}

TEST(Catalogue, EverySoundIsAShortPcmWave) {
  // The names the program plays them by.
  const std::vector<std::string_view> names = {"LowerSound", "UpperSound", "missletter2",
                                               "ScoreClick", "deletesound"};
  ASSERT_EQ(res::soundItems().size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    const res::Item& item = res::soundItems()[i];
    SCOPED_TRACE(std::string(item.name));
    EXPECT_EQ(item.name, names[i]);
    QFile f(res::folder() + QLatin1Char('/') + QString::fromUtf8(item.file.data(), item.file.size()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_GE(b.size(), 44);
    EXPECT_EQ(b.left(4), "RIFF");
    EXPECT_EQ(b.mid(8, 4), "WAVE");
    EXPECT_EQ(b.mid(12, 4), "fmt ");
    const auto* d = reinterpret_cast<const uchar*>(b.constData());
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 20), 1);  // PCM
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 22), 1);  // mono
    EXPECT_EQ(qFromLittleEndian<quint16>(d + 34), 16);
    const quint32 rate = qFromLittleEndian<quint32>(d + 24);
    const quint32 data = qFromLittleEndian<quint32>(d + 40);
    EXPECT_EQ(b.mid(36, 4), "data");
    EXPECT_GT(data, 0u);
    EXPECT_LT(double(data) / 2 / rate, 1.0);  // an effect, not a tune
  }
}

TEST(Catalogue, EveryTextIsThereAndWritten) {
  ASSERT_EQ(res::helpItems().size(), 35u);
  ASSERT_EQ(res::formItems().size(), 10u);
  for (const auto* items : {&res::helpItems(), &res::formItems()}) {
    for (const res::Item& item : *items) {
      SCOPED_TRACE(std::string(item.name));
      const QString t = res::text(item.name);
      EXPECT_GT(t.size(), 200);
      EXPECT_FALSE(t.contains(QChar::ReplacementCharacter));  // valid UTF-8
      EXPECT_FALSE(t.contains(QLatin1Char('\r')));
      // Linux keys: no Command or Option key in the texts.
      for (const char* mac : {"Cmd", "Command key", "Command-", "Option key", "Option-"})
        EXPECT_FALSE(t.contains(QLatin1String(mac))) << mac;
    }
  }
}
