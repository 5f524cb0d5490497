// A query record owned by the module, sent to the tariff server inside request
// 0x50001 with a blank's tariff key, and the tariff key itself. The record is
// zero-filled with its size written; every field goes through its RecordView.
// Used by the tariff session, services and the credit session.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/record_view.h"

namespace roundup {

class tRMTBlank;

// The pair of halves the host gives each blank; (-1, -1) means no key.
struct TariffKey {
  std::int32_t low = -1;
  std::int32_t high = -1;

  bool IsNone() const { return low == -1 && high == -1; }
  // The low 4 bits of the high half; 15 stands for "no group" and reads as -1.
  std::int32_t Group() const {
    std::int32_t group = high & 0x0F;
    return group == 15 ? -1 : group;
  }
};

// The blank's key (GetTarKey); asks the host when the blank holds none.
TariffKey KeyOf(tRMTBlank& blank);

class TariffQuery {
 public:
  explicit TariffQuery(std::uint32_t size);
  // The view points into the record's own bytes: a copy or a move would leave
  // it pointing into the other query.
  TariffQuery(const TariffQuery&) = delete;
  TariffQuery& operator=(const TariffQuery&) = delete;

  RecordView& View() { return view_; }
  // Text fields hold at most `chars` characters and a zero.
  void SetText(std::size_t offset, std::size_t chars, std::string_view text) {
    view_.SetFixedText(offset, chars + 1, text);
  }
  // Answered texts end at the first zero or after `chars` characters, whichever
  // comes first, so an unterminated answer stays inside its field.
  std::string Text(std::size_t offset, std::size_t chars) const {
    return view_.FixedText(offset, chars);
  }
  void* data() { return bytes_.data(); }

  // HostQuery with the unlimited limit; true when the server answered result 0.
  // The status (the host's, or 1 when it did not answer) goes to `status`.
  bool Send(std::int32_t code, const TariffKey& key, std::int32_t* status = nullptr);

 private:
  std::vector<std::uint8_t> bytes_;
  RecordView view_;
};

}  // namespace roundup
