#pragma once
// Field access to the stored image of a fixed-length record.
//
// Each record layout lists its fields once, in a MapFields(self, io) function
// that names every field with its offset; the field visitors below read the
// fields out of the record image, write them back into it, or lay out the
// blank record. Writing starts from the image the record was read from, so
// the reserved bytes and every field the program did not change keep their
// exact stored bytes. The program's own files (PRODUCT.IDX) store plain
// little-endian integers, Uint32 and Uint64.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/mbf.h"
#include "records/random_file.h"

namespace kumro {

// Text left-justified in width characters: blank-padded, cut when longer.
std::string FixedText(std::string_view value, size_t width);

// The stored image of a record given the bytes present in the file: the bytes
// read, and where the file ended early the rest of the blank record (blank
// text fields, zero numbers).
std::string CompleteImage(std::string_view bytes, const std::string& blank_image);

// Reads fields out of a complete image.
class FieldReader {
 public:
  explicit FieldReader(std::string_view image) : image_(image) {}
  void Text(std::string& field, size_t offset, size_t width) const {
    // A new string rather than assign(): GCC 12 warns falsely on the latter.
    field = std::string(image_.substr(offset, width));
  }
  void Int16(int& field, size_t offset) const { field = Int16FromBytes(At(offset)); }
  void Single(float& field, size_t offset) const { field = MbfToFloat(At(offset)); }
  void Byte(uint8_t& field, size_t offset) const { field = *At(offset); }
  template <size_t N>
  void Bytes(std::array<uint8_t, N>& field, size_t offset) const {
    for (size_t i = 0; i < N; ++i) field[i] = At(offset)[i];
  }
  void Uint32(uint32_t& field, size_t offset) const { field = static_cast<uint32_t>(Little(offset, 4)); }
  void Uint64(uint64_t& field, size_t offset) const { field = Little(offset, 8); }
  void ReservedText(size_t, size_t) const {}

 private:
  const unsigned char* At(size_t offset) const {
    return reinterpret_cast<const unsigned char*>(image_.data()) + offset;
  }
  uint64_t Little(size_t offset, size_t bytes) const {
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(At(offset)[i]) << (8 * i);
    return v;
  }
  std::string_view image_;
};

// Writes fields into an image that holds the record as it was read.
class FieldWriter {
 public:
  explicit FieldWriter(std::string& image) : image_(image) {}
  void Text(const std::string& field, size_t offset, size_t width) {
    image_.replace(offset, width, FixedText(field, width));
  }
  void Int16(const int& field, size_t offset) { Int16ToBytes(field, At(offset)); }
  // A single whose stored bytes already read as the value keeps those bytes
  // (MBF has forms, such as a zero exponent with mantissa bits, that would not
  // come back the same from the float).
  void Single(const float& field, size_t offset) {
    if (MbfToFloat(At(offset)) == field) return;
    FloatToMbf(field, At(offset));
  }
  void Byte(const uint8_t& field, size_t offset) { *At(offset) = field; }
  template <size_t N>
  void Bytes(const std::array<uint8_t, N>& field, size_t offset) {
    for (size_t i = 0; i < N; ++i) At(offset)[i] = field[i];
  }
  void Uint32(const uint32_t& field, size_t offset) { Little(field, offset, 4); }
  void Uint64(const uint64_t& field, size_t offset) { Little(field, offset, 8); }
  void ReservedText(size_t, size_t) {}

 private:
  unsigned char* At(size_t offset) { return reinterpret_cast<unsigned char*>(image_.data()) + offset; }
  void Little(uint64_t v, size_t offset, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) At(offset)[i] = static_cast<unsigned char>(v >> (8 * i));
  }
  std::string& image_;
};

// Lays out the blank record: text fields (reserved ones included) blank,
// everything else zero bytes.
class BlankLayout {
 public:
  explicit BlankLayout(std::string& image) : image_(image) {}
  void Text(const std::string&, size_t offset, size_t width) { ReservedText(offset, width); }
  void ReservedText(size_t offset, size_t width) { image_.replace(offset, width, width, ' '); }
  template <class T>
  void Int16(const T&, size_t) {}
  template <class T>
  void Single(const T&, size_t) {}
  template <class T>
  void Byte(const T&, size_t) {}
  template <class T>
  void Bytes(const T&, size_t) {}
  template <class T>
  void Uint32(const T&, size_t) {}
  template <class T>
  void Uint64(const T&, size_t) {}

 private:
  std::string& image_;
};

// The shared reading and writing of a record type R of a fixed length. R
// derives from FixedRecord<R, length> and provides
//   template <class Self, class Io> static void MapFields(Self& r, Io& io);
template <class R, size_t kRecordLength>
struct FixedRecord {
  static constexpr size_t kLength = kRecordLength;

  // The stored bytes the record was read from; empty for a record made in
  // the program, which is written over the blank record.
  std::string raw;

  static const std::string& BlankImage() {
    static const std::string image = [] {
      std::string bytes(kLength, '\0');
      BlankLayout blank(bytes);
      const R none{};
      R::MapFields(none, blank);
      return bytes;
    }();
    return image;
  }
  // A record from the bytes read from the file (fewer than kLength when the
  // file ended early; none for a record past the end).
  static R FromBytes(std::string_view bytes) {
    R r{};
    r.raw = CompleteImage(bytes, BlankImage());
    FieldReader reader(r.raw);
    R::MapFields(r, reader);
    return r;
  }
  // The blank record with its full-width blank text fields.
  static R Blank() { return FromBytes({}); }
  std::string ToBytes() const {
    std::string image = raw.size() == kLength ? raw : BlankImage();
    FieldWriter writer(image);
    R::MapFields(static_cast<const R&>(*this), writer);
    return image;
  }
  static R Read(const RandomFile& file, long record) { return FromBytes(file.Read(record)); }
  void Write(RandomFile& file, long record) const { file.Write(record, ToBytes()); }
};

}  // namespace kumro
