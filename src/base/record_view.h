// Bounds-checked view of a packed little-endian message record. Every read and
// write is checked against the view's limit (the size stated in the record's
// header, or the size of a buffer the module owns); an access outside it throws
// RecordError, which the boundary turns into a result code. Code never casts a
// struct onto a record. Used by the frame, the blanks and the services.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace roundup {

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RecordView {
 public:
  // A view of `size` bytes at `data`. A null pointer gives an empty view.
  // The constructor and the integer accessors are inline: every message reads
  // and writes its record through them.
  RecordView(void* data, std::size_t size)
      : data_(static_cast<std::uint8_t*>(data)), size_(data ? size : 0) {}

  // A view limited by the record's own size field (offset 0, unsigned 32-bit).
  // The header itself (9 bytes) must be readable: the caller has checked it.
  static RecordView FromHeader(void* record) {
    if (!record) return RecordView(nullptr, 0);
    std::uint32_t size;
    std::memcpy(&size, record, 4);
    return RecordView(record, size);
  }

  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

  // True when [offset, offset + length) lies wholly inside the view; negative
  // values or overflow never fit.
  bool Contains(std::int64_t offset, std::int64_t length) const;

  std::uint8_t U8(std::size_t o) const { Require(o, 1); return data_[o]; }
  std::int32_t I32(std::size_t o) const { return Load<std::int32_t>(o); }
  std::uint32_t U32(std::size_t o) const { return Load<std::uint32_t>(o); }
  std::uint16_t U16(std::size_t offset) const;
  std::int64_t I64(std::size_t offset) const;
  double F64(std::size_t offset) const;

  void SetU8(std::size_t o, std::uint8_t v) { Require(o, 1); data_[o] = v; }
  void SetI32(std::size_t o, std::int32_t v) { Store(o, v); }
  void SetU32(std::size_t o, std::uint32_t v) { Store(o, v); }
  void SetU16(std::size_t offset, std::uint16_t value);
  void SetI64(std::size_t offset, std::int64_t value);
  void SetF64(std::size_t offset, double value);

  // Fixed character array of `width` bytes: text up to the first zero or `width`.
  std::string FixedText(std::size_t offset, std::size_t width) const;
  // Writes at most width - 1 characters and a zero; the rest of the array is zeroed.
  void SetFixedText(std::size_t offset, std::size_t width, std::string_view text);

  // Counted text: one length byte, then `width` characters (width + 1 bytes).
  std::string CountedText(std::size_t offset, std::size_t width) const;
  // Cuts the text to `width` characters.
  void SetCountedText(std::size_t offset, std::size_t width, std::string_view text);

  // Zero-terminated text inside `capacity` bytes; stops at `capacity` when no zero.
  std::string ZText(std::size_t offset, std::size_t capacity) const;
  // Copies at most capacity - 1 characters and a zero.
  void SetZText(std::size_t offset, std::size_t capacity, std::string_view text);

  std::string Bytes(std::size_t offset, std::size_t length) const;
  // The same bytes without a copy of them: good while the record is.
  std::string_view BytesView(std::size_t offset, std::size_t length) const;
  void SetBytes(std::size_t offset, std::string_view bytes);
  void Fill(std::size_t offset, std::size_t length, std::uint8_t value);

  // A view of [offset, offset + length) of this one.
  RecordView Sub(std::size_t offset, std::size_t length) const;

 private:
  void Require(std::size_t offset, std::size_t length) const {
    if (offset > size_ || length > size_ - offset) ThrowOutside();
  }
  [[noreturn]] static void ThrowOutside();
  // Little-endian machines only (x86), as the host.
  template <typename T>
  T Load(std::size_t o) const {
    Require(o, sizeof(T));
    T v;
    std::memcpy(&v, data_ + o, sizeof v);
    return v;
  }
  template <typename T>
  void Store(std::size_t o, T v) {
    Require(o, sizeof(T));
    std::memcpy(data_ + o, &v, sizeof v);
  }

  std::uint8_t* data_;
  std::size_t size_;
};

// Record header offsets (every record begins with them).
inline constexpr std::size_t kRecSize = 0;
inline constexpr std::size_t kRecResult = 4;
inline constexpr std::size_t kRecSuccess = 8;
inline constexpr std::size_t kRecPayload = 9;

}  // namespace roundup
