#include "platform/ui/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QFile>

#include <jpeglib.h>

#include "platform/os/paths.h"

namespace platform::ui {

namespace {

struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};

// libjpeg's default handler ends the process; an encoding error fails the save instead.
[[noreturn]] void JumpOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

struct EncodedBuffer {
  unsigned char* data = nullptr;
  unsigned long size = 0;
  ~EncodedBuffer() { std::free(data); }
};

// Encodes the RGB rows; false on an encoder error. Kept free of C++ objects
// with destructors, as the error path leaves it by a long jump.
bool Encode(const QImage& rgb, EncodedBuffer& out) {
  jpeg_compress_struct info;
  ErrorJump error;
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JumpOnError;
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &out.data, &out.size);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

bool SaveJpegImage(const QImage& image, const QString& path) {
  if (image.isNull()) return false;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  EncodedBuffer encoded;
  if (!Encode(rgb, encoded)) return false;
  QFile file(QString::fromStdString(platform::os::NativePath(path.toStdString())));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return file.write(reinterpret_cast<const char*>(encoded.data), static_cast<qint64>(encoded.size)) ==
         static_cast<qint64>(encoded.size);
}

}  // namespace platform::ui
