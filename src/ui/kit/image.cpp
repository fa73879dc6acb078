#include "image.h"

TImage::TImage(const QPixmap& picture, QWidget* parent) : TClickLabel(parent) {
    setPixmap(picture);
}
