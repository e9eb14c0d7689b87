/*
 * Brings text and record images to a fixed size, cutting what is too long and filling what is
 * short.
 */
#include "records/record_fields.h"

namespace kumro {

std::string FixedText(std::string_view value, size_t width) {
  std::string text(value.substr(0, width));
  text.resize(width, ' ');
  return text;
}

std::string CompleteImage(std::string_view bytes, const std::string& blank_image) {
  std::string image(bytes.substr(0, blank_image.size()));
  // With 60 of 68 bytes present, blank bytes 60 to 67 follow.
  image.append(blank_image, image.size());
  return image;
}

}  // namespace kumro
