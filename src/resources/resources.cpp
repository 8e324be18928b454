#include "resources/resources.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QUrl>
#include <array>
#include <optional>

// Resources compiled into a static library are registered only when asked.
static void vazoInitResources() { Q_INIT_RESOURCE(vazo_resources); }

namespace res {
namespace {

constexpr int kPictureCount = 0
#define VZ_COUNT_PICTURE(name, file) +1
    VZ_PICTURE_ITEMS(VZ_COUNT_PICTURE)
#undef VZ_COUNT_PICTURE
    ;
constexpr int kTextCount = 0
#define VZ_COUNT_TEXT(name) +1
    VZ_HELP_ITEMS(VZ_COUNT_TEXT) VZ_FORM_ITEMS(VZ_COUNT_TEXT)
#undef VZ_COUNT_TEXT
    ;
constexpr int kSoundCount = 0
#define VZ_COUNT_SOUND(name) +1
    VZ_SOUND_ITEMS(VZ_COUNT_SOUND)
#undef VZ_COUNT_SOUND
    ;

struct PictureState {
  // Set by the first read that succeeds; never replaced after that.
  std::optional<platform::qt::QtPicture> pic;
  // What the accessor gives until then: no image, no size.
  std::optional<platform::qt::QtPicture> none;
};

struct SoundState {
  bool loaded = false;  // set by the first call, whatever it finds
  QUrl source;
};

struct TextState {
  bool loaded = false;  // set by the first call, whatever it finds
  QString permaText;
};

struct State {
  QString folder = QStringLiteral(":/Resources/files");
  std::array<PictureState, kPictureCount> pictures;
  std::array<SoundState, kSoundCount> sounds;
  std::array<TextState, kTextCount> texts;
};

State& state() {
  static bool registered = (vazoInitResources(), true);
  (void)registered;
  static State* s = new State;  // lives until the process ends
  return *s;
}

QString pathOf(std::string_view file) {
  return state().folder + QLatin1Char('/') + QString::fromUtf8(file.data(), qsizetype(file.size()));
}

// A picture's format, by its file's extension; the two books, which have
// none, are PNG.
QByteArray formatOf(std::string_view file) {
  const size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) return QByteArrayLiteral("png");
  return QByteArray(file.data() + dot + 1, qsizetype(file.size() - dot - 1)).toLower();
}

// Only the reader of the picture's own format is asked: PNG's is Qt's own,
// and another format's plug-in is loaded when a picture of that format is
// first read.  Qt otherwise asks, and so loads, every image plug-in.
bool readpicture(const QString& path, const QByteArray& format, QImage& image) {
  QImageReader reader(path, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read(&image);
}

std::vector<Item> makeSounds() {
  std::vector<Item> items;
#define VZ_SOUND_ITEM(name) items.push_back({#name, #name ".wav"});
  VZ_SOUND_ITEMS(VZ_SOUND_ITEM)
#undef VZ_SOUND_ITEM
  return items;
}

}  // namespace

std::string doublesizefile(std::string_view file) {
  std::string twin(file);
  const size_t dot = twin.rfind('.');
  twin.insert(dot == std::string::npos ? twin.size() : dot, "@2x");
  return twin;
}

namespace {

// Text files are UTF-8; whatever line ends they were saved with, the text
// has LF.
QString decodeText(const QByteArray& bytes) {
  QString s = QString::fromUtf8(bytes);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

}  // namespace

const std::vector<Item>& pictureItems() {
  static const std::vector<Item> items = {
#define VZ_PICTURE_ITEM(name, file) {#name, file},
      VZ_PICTURE_ITEMS(VZ_PICTURE_ITEM)
#undef VZ_PICTURE_ITEM
  };
  return items;
}

const std::vector<Item>& soundItems() {
  static const std::vector<Item> items = makeSounds();
  return items;
}

const std::vector<Item>& helpItems() {
  static const std::vector<Item> items = {
#define VZ_TEXT_ITEM(name) {#name, #name ".txt"},
      VZ_HELP_ITEMS(VZ_TEXT_ITEM)};
  return items;
}

const std::vector<Item>& formItems() {
  static const std::vector<Item> items = {VZ_FORM_ITEMS(VZ_TEXT_ITEM)};
#undef VZ_TEXT_ITEM
  return items;
}

// --- pictures ---------------------------------------------------------------

PictureRef picture(Picture item) {
  PictureState& st = state().pictures[size_t(item)];
  if (st.pic) return *st.pic;
  const Item& it = pictureItems()[size_t(item)];
  QImage image;
  // On a HiDPI screen the twin drawn at twice the size, at the same size on
  // the screen; else, or when it is missing, the picture itself.
  const bool hidpi = qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
  const QByteArray format = formatOf(it.file);
  if (hidpi && readpicture(pathOf(doublesizefile(it.file)), format, image)) {
    image.setDevicePixelRatio(2.0);
    return st.pic.emplace(std::move(image), std::string(it.name));
  }
  if (readpicture(pathOf(it.file), format, image))
    return st.pic.emplace(std::move(image), std::string(it.name));
  if (!st.none) st.none.emplace(QImage(), std::string(it.name));
  return *st.none;
}

PictureRef picture(std::string_view name) {
  const auto& items = pictureItems();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return picture(Picture(i));
  static const platform::qt::QtPicture* none = new platform::qt::QtPicture(QImage(), std::string());
  return *none;
}

// --- sounds -----------------------------------------------------------------

QUrl sound(Sound item) {
  size_t i = size_t(item);
  SoundState& st = state().sounds[i];
  if (st.loaded) return st.source;
  st.loaded = true;
  QString path = pathOf(soundItems()[i].file);
  if (!QFile::exists(path)) return st.source;
  st.source = path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                : QUrl::fromLocalFile(path);
  return st.source;
}

QUrl sound(std::string_view name) {
  const auto& items = soundItems();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return sound(Sound(i));
  return QUrl();
}

// --- texts ------------------------------------------------------------------

QString text(Text item) {
  size_t i = size_t(item);
  TextState& st = state().texts[i];
  if (st.loaded) return st.permaText;
  st.loaded = true;
  size_t nhelp = helpItems().size();
  const Item& it = i < nhelp ? helpItems()[i] : formItems()[i - nhelp];
  QFile f(pathOf(it.file));
  if (!f.open(QIODevice::ReadOnly)) return st.permaText;
  QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return st.permaText;
  st.permaText = decodeText(bytes);
  return st.permaText;
}

QString text(std::string_view name) {
  const auto& help = helpItems();
  for (size_t i = 0; i < help.size(); ++i)
    if (help[i].name == name) return text(Text(i));
  const auto& forms = formItems();
  for (size_t i = 0; i < forms.size(); ++i)
    if (forms[i].name == name) return text(Text(help.size() + i));
  return QString();
}

// --- for tests --------------------------------------------------------------

QString folder() { return state().folder; }

void setFolder(const QString& f) { state().folder = f; }

void forgetAll() {
  State& s = state();
  for (auto& p : s.pictures) {
    p.pic.reset();
    p.none.reset();
  }
  for (auto& snd : s.sounds) snd = SoundState{};
  for (auto& t : s.texts) t = TextState{};
}

}  // namespace res
