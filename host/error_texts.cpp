// The host's wording of tariff errors (request 0x50002): a text for the group
// of the blank's tariff key, else the text for every group; a code that
// carries a class in its top byte is also looked up by its low 24 bits.
#include "host/emulator.h"
#include "host/request_layouts.h"

namespace roundup::host {

bool AnswerErrorText(RequestContext& c) {
  namespace f = rq::error_text;
  c.NeedRecord(1046);
  std::int32_t group = c.rec.I32(f::kGroup.offset);
  std::int32_t code = c.rec.I32(f::kCode.offset);
  auto find = [&](std::int32_t wanted) -> const ErrorText* {
    const ErrorText* any_group = nullptr;
    for (const auto& e : c.model.tariff.error_texts) {
      if (e.code != wanted) continue;
      if (e.group == group) return &e;
      if (e.group == -1 && !any_group) any_group = &e;
    }
    return any_group;
  };
  const ErrorText* found = find(code);
  if (!found) found = find(code & 0x00FFFFFF);
  if (!found) {
    c.note = "no text for error " + std::to_string(code) + " of group " + std::to_string(group);
    return false;
  }
  c.PutText(c.rec, f::kText, found->text);
  c.note = found->text;
  return true;
}

}  // namespace roundup::host
