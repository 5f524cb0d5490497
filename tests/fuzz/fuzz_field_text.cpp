// Field texts come from the host's store: any bytes must load, and what the module
// writes back must read the same again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/key_value_lines.h"
#include "blank/blank_history.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace roundup;
  std::string_view text(reinterpret_cast<const char*>(data), size);

  KeyValueLines fields(text);
  Require(fields.Count() <= size);
  std::string written = fields.Text();
  Require(KeyValueLines(written).Text() == written);

  (void)fields.GetInteger("99.-1", 2);
  (void)fields.GetDateTime("2", 1.0);
  Require(fields.GetList("H.Count", "H.").size() <= written.size());

  tBlankHistory history;
  LoadHistoryFields(fields, history);
  Require(static_cast<size_t>(history.Count()) <= size);

  // Once loaded, the history survives a store and a reload unchanged.
  tBlankHistory again;
  LoadHistoryFields(SaveHistoryFields(written, history), again);
  Require(again.Count() == history.Count());
  for (int i = 0; i < history.Count(); ++i) {
    DateTime t1 = 0, t2 = 0;
    std::string s1, s2;
    history.GetEntry(i, t1, s1);
    again.GetEntry(i, t2, s2);
    Require(t1 == t2 && s1 == s2);
  }
  (void)RenderHistoryMacro(history);

  fields.Set("H.Count", text.substr(0, 16));
  fields.Set(text.substr(0, 8), text);
  Require(KeyValueLines(fields.Text()).Text() == fields.Text());
  return 0;
}
