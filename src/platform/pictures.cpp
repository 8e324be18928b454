/*
 * Keeps the picture loader in use behind a pointer that is never null: installing null puts back
 * the built-in loader, which finds no picture.
 */
#include "platform/pictures.h"

namespace platform {
namespace {

class NullPictureLoader final : public PictureLoader {
 public:
  std::unique_ptr<Picture> loadPicture(const std::string&) override { return nullptr; }
};

NullPictureLoader gNullPictureLoader;
PictureLoader* gPictureLoader = &gNullPictureLoader;

}  // namespace

PictureLoader& pictureLoader() { return *gPictureLoader; }
void install(PictureLoader* loader) { gPictureLoader = loader ? loader : &gNullPictureLoader; }

}  // namespace platform
