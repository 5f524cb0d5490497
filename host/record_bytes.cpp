/*
 * Moves numbers, text and raw bytes between typed values and a record's memory at byte offsets.
 * RecordBytes is a view that owns nothing: its readers and writers pass offset and width to Need
 * before touching memory, so a refused write leaves the buffer as it was. Record owns its buffer
 * and writes the size field through such a view, while its header getters test the buffer's length
 * and return a default when it is too short.
 */
#include "host/record_bytes.h"

#include <algorithm>
#include <cstring>

namespace roundup::host {

RecordBytes RecordBytes::OfRecord(void* record) {
  // A null record keeps size 0. Otherwise the stated size becomes the limit unchanged, so that
  // many bytes must really lie behind the pointer.
  std::uint32_t size = 0;
  if (record) std::memcpy(&size, record, 4);
  return RecordBytes(record, size);
}

void RecordBytes::Need(std::size_t offset, std::size_t width) const {
  // With a limit of 12, offset 9 and width 4 fail because only 3 bytes remain; the message reads
  // 9..13, its end exclusive.
  if (!Fits(offset, width))
    throw RecordRangeError("bytes " + std::to_string(offset) + ".." +
                           std::to_string(offset + width) + " lie outside a record of " +
                           std::to_string(limit_) + " bytes");
}

namespace {
template <typename T>
T Load(const std::uint8_t* p) {
  T value{};
  std::uint8_t tmp[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i) tmp[i] = p[i];  // little-endian host
  std::memcpy(&value, tmp, sizeof(T));
  return value;
}
template <typename T>
void Store(std::uint8_t* p, T value) {
  // Copying bytes lets a value sit at an unaligned offset such as 9.
  std::memcpy(p, &value, sizeof(T));
}
}  // namespace

std::uint8_t RecordBytes::U8(std::size_t offset) const {
  Need(offset, 1);
  return data_[offset];
}
std::uint16_t RecordBytes::U16(std::size_t offset) const {
  Need(offset, 2);
  return Load<std::uint16_t>(data_ + offset);
}
std::int32_t RecordBytes::I32(std::size_t offset) const {
  Need(offset, 4);
  return Load<std::int32_t>(data_ + offset);
}
std::uint32_t RecordBytes::U32(std::size_t offset) const {
  Need(offset, 4);
  return Load<std::uint32_t>(data_ + offset);
}
std::int64_t RecordBytes::I64(std::size_t offset) const {
  Need(offset, 8);
  return Load<std::int64_t>(data_ + offset);
}
double RecordBytes::F64(std::size_t offset) const {
  Need(offset, 8);
  return Load<double>(data_ + offset);
}

void RecordBytes::PutU8(std::size_t offset, std::uint8_t value) {
  Need(offset, 1);
  data_[offset] = value;
}
void RecordBytes::PutU16(std::size_t offset, std::uint16_t value) {
  Need(offset, 2);
  Store(data_ + offset, value);
}
void RecordBytes::PutI32(std::size_t offset, std::int32_t value) {
  Need(offset, 4);
  Store(data_ + offset, value);
}
void RecordBytes::PutU32(std::size_t offset, std::uint32_t value) {
  Need(offset, 4);
  Store(data_ + offset, value);
}
void RecordBytes::PutI64(std::size_t offset, std::int64_t value) {
  Need(offset, 8);
  Store(data_ + offset, value);
}
void RecordBytes::PutF64(std::size_t offset, double value) {
  Need(offset, 8);
  Store(data_ + offset, value);
}

std::string RecordBytes::Text(std::size_t offset, std::size_t width) const {
  Need(offset, width);
  const char* p = reinterpret_cast<const char*>(data_ + offset);
  std::size_t n = 0;
  while (n < width && p[n] != 0) ++n;
  return std::string(p, n);
}

void RecordBytes::PutText(std::size_t offset, std::size_t chars, std::string_view text) {
  std::size_t n = std::min(chars, text.size());
  // Only the bytes written must fit: "abc" with chars 10 needs 4 bytes, not 11. Whatever follows
  // the zero keeps its old content.
  Need(offset, n + 1);
  std::memcpy(data_ + offset, text.data(), n);
  data_[offset + n] = 0;
}

void RecordBytes::PutUnterminated(std::size_t offset, std::size_t width, std::string_view text) {
  std::size_t n = std::min(width, text.size());
  Need(offset, n);
  std::memcpy(data_ + offset, text.data(), n);
}

std::string RecordBytes::Counted(std::size_t offset, std::size_t chars) const {
  Need(offset, chars + 1);
  // A length byte larger than the area is cut to it: 9 with chars 5 yields 5 characters.
  std::size_t n = std::min<std::size_t>(data_[offset], chars);
  return std::string(reinterpret_cast<const char*>(data_ + offset + 1), n);
}

void RecordBytes::PutCounted(std::size_t offset, std::size_t chars, std::string_view text) {
  // Unlike PutText, the whole slot must fit even when the text is short.
  Need(offset, chars + 1);
  // The length has one byte; without the cap at 255, a length of 300 would be stored as 44.
  std::size_t n = std::min({chars, text.size(), std::size_t{255}});
  data_[offset] = static_cast<std::uint8_t>(n);
  std::memcpy(data_ + offset + 1, text.data(), n);
}

std::vector<std::uint8_t> RecordBytes::Copy(std::size_t offset, std::size_t width) const {
  Need(offset, width);
  return std::vector<std::uint8_t>(data_ + offset, data_ + offset + width);
}

void RecordBytes::PutBytes(std::size_t offset, const void* bytes, std::size_t width) {
  Need(offset, width);
  // A zero width skips memcpy, which must not be given a null source even for no bytes.
  if (width) std::memcpy(data_ + offset, bytes, width);
}

void RecordBytes::Fill(std::size_t offset, std::size_t width, std::uint8_t value) {
  Need(offset, width);
  std::memset(data_ + offset, value, width);
}

// The buffer has at least 4 bytes so the size field fits, yet the field states the requested size:
// Record(2) holds 4 bytes and states 2.
Record::Record(std::size_t size) : bytes_(std::max<std::size_t>(size, 4), 0) {
  view().PutU32(0, static_cast<std::uint32_t>(size));
}

std::int32_t Record::result() const {
  return bytes_.size() >= 8 ? Load<std::int32_t>(bytes_.data() + 4) : 0;
}

bool Record::success() const { return bytes_.size() >= 9 && bytes_[8] != 0; }

// The view's limit comes from the buffer, so every byte stays reachable whatever size is stated.
Record& Record::SetStatedSize(std::uint32_t size) {
  view().PutU32(0, size);
  return *this;
}

}  // namespace roundup::host
