// Byte-level access to the packed little-endian records that cross the plug-in
// interface, as the host side reads and writes them. Every access is checked
// against the limit the view was given; an access outside it throws
// RecordRangeError. Written independently of the module's own record code, so
// that the emulator is a second reading of every layout. Host emulator only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace roundup::host {

class RecordRangeError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class RecordBytes {
 public:
  RecordBytes() = default;
  RecordBytes(void* data, std::size_t limit)
      : data_(static_cast<std::uint8_t*>(data)), limit_(data ? limit : 0) {}

  // A view limited by the size field at offset 0 of a record the caller knows
  // to hold at least 4 readable bytes.
  static RecordBytes OfRecord(void* record);

  std::uint8_t* data() const { return data_; }
  std::size_t limit() const { return limit_; }
  bool Fits(std::size_t offset, std::size_t width) const {
    return offset <= limit_ && width <= limit_ - offset;
  }

  std::uint8_t U8(std::size_t offset) const;
  std::uint16_t U16(std::size_t offset) const;
  std::int32_t I32(std::size_t offset) const;
  std::uint32_t U32(std::size_t offset) const;
  std::int64_t I64(std::size_t offset) const;
  double F64(std::size_t offset) const;

  void PutU8(std::size_t offset, std::uint8_t value);
  void PutU16(std::size_t offset, std::uint16_t value);
  void PutI32(std::size_t offset, std::int32_t value);
  void PutU32(std::size_t offset, std::uint32_t value);
  void PutI64(std::size_t offset, std::int64_t value);
  void PutF64(std::size_t offset, double value);

  // Zero-terminated text in an area of `width` bytes: read up to the first
  // zero or the area's end, whichever comes first.
  std::string Text(std::size_t offset, std::size_t width) const;
  // Writes at most `chars` characters and then a zero byte (chars + 1 bytes).
  void PutText(std::size_t offset, std::size_t chars, std::string_view text);
  // Writes exactly min(text, width) bytes and no terminator: the form of a host
  // that fills a text area to its brim.
  void PutUnterminated(std::size_t offset, std::size_t width, std::string_view text);

  // Counted text: one length byte, then up to `chars` characters.
  std::string Counted(std::size_t offset, std::size_t chars) const;
  void PutCounted(std::size_t offset, std::size_t chars, std::string_view text);

  std::vector<std::uint8_t> Copy(std::size_t offset, std::size_t width) const;
  void PutBytes(std::size_t offset, const void* bytes, std::size_t width);
  void Fill(std::size_t offset, std::size_t width, std::uint8_t value);

 private:
  void Need(std::size_t offset, std::size_t width) const;

  std::uint8_t* data_ = nullptr;
  std::size_t limit_ = 0;
};

// A record the host owns: a zero-filled buffer whose size field is set. Used to
// build every message the emulator sends to the module.
class Record {
 public:
  explicit Record(std::size_t size);
  Record(const Record&) = default;
  Record& operator=(const Record&) = default;

  void* data() { return bytes_.data(); }
  std::size_t size() const { return bytes_.size(); }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  RecordBytes view() { return RecordBytes(bytes_.data(), bytes_.size()); }

  // Header fields as the module left them.
  std::int32_t result() const;
  bool success() const;

  // Shorthands for the payload.
  std::int32_t I32(std::size_t offset) { return view().I32(offset); }
  Record& SetI32(std::size_t offset, std::int32_t value) {
    view().PutI32(offset, value);
    return *this;
  }
  // Changes only the size field (for records that lie about their size).
  Record& SetStatedSize(std::uint32_t size);

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace roundup::host
