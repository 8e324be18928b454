#include "platform/qt/qt_pictures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImageReader>

#include "platform/qt/qt_graphics.h"

namespace platform::qt {
namespace {

// The whole file, read only when it is a regular file of a sane size.  The
// file is opened without blocking, so a pipe put in its place (or a device)
// is turned away by its type instead of hanging the program.
bool readregularfile(const std::string& path, QByteArray& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
            st.st_size <= QtPictureLoader::kMaxFileBytes;
  if (ok) {
    out.resize(qsizetype(st.st_size));
    qsizetype done = 0;
    while (done < out.size()) {
      const ssize_t n = ::read(fd, out.data() + done, size_t(out.size() - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += n;
    }
    out.truncate(done);
  }
  ::close(fd);
  return ok;
}

}  // namespace

std::unique_ptr<Picture> QtPictureLoader::loadPicture(const std::string& path) {
  QByteArray bytes;
  if (!readregularfile(path, bytes) || bytes.isEmpty()) return nullptr;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  // The extension's reader alone first, so that only its plug-in is loaded;
  // Qt otherwise asks, and so loads, every image plug-in in turn.
  const QFileInfo file(QString::fromStdString(path));
  QImageReader reader(&buffer, file.suffix().toLower().toLatin1());
  reader.setAutoDetectImageFormat(false);
  if (!reader.canRead()) {
    // Not what its extension says: every reader may look at the contents.
    buffer.seek(0);
    reader.setFormat(QByteArray());
    reader.setAutoDetectImageFormat(true);
    reader.setDevice(&buffer);
  }
  reader.setAllocationLimit(kAllocationLimitMB);
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) return nullptr;
  QImage image;
  if (!reader.read(&image) || image.isNull()) return nullptr;
  image.setDevicePixelRatio(1.0);
  return std::make_unique<QtPicture>(std::move(image), file.fileName().toStdString());
}

}  // namespace platform::qt
