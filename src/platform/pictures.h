// Pictures read from files (the custom company picture beside the program).
// The Qt implementation is platform/qt/qt_pictures.h, the test fake
// tests/support/picture_fakes.h.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics.h"

namespace platform {

class PictureLoader {
 public:
  virtual ~PictureLoader() = default;
  // Decodes the picture file at `path`, one pixel to one point.  Nothing when
  // the path is not a regular file (a folder, a pipe or a device is never
  // opened for reading), when the file is too large, when decoding would
  // need more memory than a picture of the program may take, or when the
  // file does not read as a picture.
  virtual std::unique_ptr<Picture> loadPicture(const std::string& path) = 0;
};

// Until a desktop installs its own, no file reads as a picture.
PictureLoader& pictureLoader();
void install(PictureLoader* loader);

}  // namespace platform
