#pragma once
// JPEG pictures of the program's drawings, written with libjpeg at its
// default settings.

#include <QImage>
#include <QString>

namespace platform::ui {

// Saves the image as a baseline JPEG (quality 75), replacing the file; false
// when the image is empty, cannot be encoded or the file cannot be written.
bool SaveJpegImage(const QImage& image, const QString& path);

}  // namespace platform::ui
