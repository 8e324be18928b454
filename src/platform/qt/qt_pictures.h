// Picture files decoded with Qt's image readers (JPEG, PNG, GIF and what
// else the installed plug-ins read), with limits on the file's size and on
// the memory a decoded picture may take.
#pragma once

#include <cstdint>

#include "platform/pictures.h"

namespace platform::qt {

class QtPictureLoader final : public PictureLoader {
 public:
  // A file larger than this is not read at all.
  static constexpr int64_t kMaxFileBytes = 32 * 1024 * 1024;
  // Decoding stops when the picture would need more than this (Qt's
  // allocation limit, in megabytes) ...
  static constexpr int kAllocationLimitMB = 64;
  // ... or when it is wider or higher than this many pixels.
  static constexpr int kMaxSide = 8000;

  std::unique_ptr<Picture> loadPicture(const std::string& path) override;
};

}  // namespace platform::qt
