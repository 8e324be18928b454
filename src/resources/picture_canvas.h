// A canvas that never takes the focus and paints no background of its own:
// its owner's paint handler draws into it through Graphics.  Used by the
// help and about windows for their pictures.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/graphics.h"

namespace res {

class PictureCanvas final : public QWidget {
 public:
  using Paint = std::function<void(platform::Graphics& g)>;
  PictureCanvas(QWidget* parent, Paint paint);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Paint paint_;
};

}  // namespace res
