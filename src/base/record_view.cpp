/*
 * Reads and writes numbers and text at byte offsets of a block of memory. The accessors pass their
 * offset and length to Require before they touch the bytes, while Contains answers the same kind
 * of question with a bool. Text longer than its field is cut without an error.
 */
#include "base/record_view.h"

#include <cstring>

namespace roundup {

// Negative values are refused before the casts, which would turn them into huge ones. Subtracting
// after the first test cannot wrap: with size 10, offset 8 and length 3 fail as 3 > 2, while
// offset 10 with length 0 passes.
bool RecordView::Contains(std::int64_t offset, std::int64_t length) const {
  if (offset < 0 || length < 0) return false;
  auto o = static_cast<std::uint64_t>(offset);
  auto l = static_cast<std::uint64_t>(length);
  return o <= size_ && l <= size_ - o;
}

void RecordView::ThrowOutside() { throw RecordError("record access outside its size"); }

namespace {
// Copying the bytes allows any offset, aligned or not.
template <typename T>
T LoadAt(const std::uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;  // the module runs on little-endian machines only (x86)
}
template <typename T>
void StoreAt(std::uint8_t* p, T v) {
  std::memcpy(p, &v, sizeof v);
}
}  // namespace

std::uint16_t RecordView::U16(std::size_t o) const { Require(o, 2); return LoadAt<std::uint16_t>(data_ + o); }
std::int64_t RecordView::I64(std::size_t o) const { Require(o, 8); return LoadAt<std::int64_t>(data_ + o); }
double RecordView::F64(std::size_t o) const { Require(o, 8); return LoadAt<double>(data_ + o); }

void RecordView::SetU16(std::size_t o, std::uint16_t v) { Require(o, 2); StoreAt(data_ + o, v); }
void RecordView::SetI64(std::size_t o, std::int64_t v) { Require(o, 8); StoreAt(data_ + o, v); }
void RecordView::SetF64(std::size_t o, double v) { Require(o, 8); StoreAt(data_ + o, v); }

// Ends at the first zero byte, or at the full width when there is none.
std::string RecordView::FixedText(std::size_t o, std::size_t width) const {
  Require(o, width);
  const auto* p = reinterpret_cast<const char*>(data_ + o);
  std::size_t n = 0;
  while (n < width && p[n] != 0) ++n;
  return std::string(p, n);
}

void RecordView::SetFixedText(std::size_t o, std::size_t width, std::string_view text) {
  Require(o, width);
  if (width == 0) return;
  // Clearing the whole field leaves nothing of a longer earlier text and supplies the final zero:
  // "abcd" in width 4 becomes "abc" and a zero.
  std::memset(data_ + o, 0, width);
  std::size_t n = text.size() < width - 1 ? text.size() : width - 1;
  std::memcpy(data_ + o, text.data(), n);
}

std::string RecordView::CountedText(std::size_t o, std::size_t width) const {
  Require(o, width + 1);
  std::size_t n = data_[o];
  // A count byte larger than the field is cut to the width, so the read stays in the range checked
  // above.
  if (n > width) n = width;
  return std::string(reinterpret_cast<const char*>(data_ + o + 1), n);
}

void RecordView::SetCountedText(std::size_t o, std::size_t width, std::string_view text) {
  Require(o, width + 1);
  std::size_t n = text.size() < width ? text.size() : width;
  // The count is a single byte, so a wider field still holds at most 255 characters. Bytes after
  // the text keep their old values.
  if (n > 255) n = 255;
  data_[o] = static_cast<std::uint8_t>(n);
  std::memcpy(data_ + o + 1, text.data(), n);
}

std::string RecordView::ZText(std::size_t o, std::size_t capacity) const {
  return FixedText(o, capacity);
}

void RecordView::SetZText(std::size_t o, std::size_t capacity, std::string_view text) {
  Require(o, capacity);
  if (capacity == 0) return;
  std::size_t n = text.size() < capacity - 1 ? text.size() : capacity - 1;
  std::memcpy(data_ + o, text.data(), n);
  // Only one zero is written, unlike SetFixedText: "abc" in capacity 8 changes 4 bytes and leaves
  // the other 4.
  data_[o + n] = 0;
}

std::string RecordView::Bytes(std::size_t o, std::size_t length) const {
  Require(o, length);
  return std::string(reinterpret_cast<const char*>(data_ + o), length);
}

// Points into the record without copying, so it shows later writes and must not outlive the
// memory; Bytes returns a copy.
std::string_view RecordView::BytesView(std::size_t o, std::size_t length) const {
  Require(o, length);
  return std::string_view(reinterpret_cast<const char*>(data_ + o), length);
}

void RecordView::SetBytes(std::size_t o, std::string_view bytes) {
  Require(o, bytes.size());
  if (!bytes.empty()) std::memcpy(data_ + o, bytes.data(), bytes.size());
}

void RecordView::Fill(std::size_t o, std::size_t length, std::uint8_t value) {
  Require(o, length);
  if (length) std::memset(data_ + o, value, length);
}

// The part shares the bytes of this view: writes through either are seen by both, and its offsets
// start again at zero.
RecordView RecordView::Sub(std::size_t o, std::size_t length) const {
  Require(o, length);
  return RecordView(data_ + o, length);
}

}  // namespace roundup
