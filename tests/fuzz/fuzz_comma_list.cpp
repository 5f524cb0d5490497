// Comma lists come from stored blanks, the host and the language file: any text must
// read, and written lists must read back as the same items.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/comma_list.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace roundup;
  std::string_view text(reinterpret_cast<const char*>(data), size);

  std::vector<std::string> items = ReadCommaList(text);
  Require(items.size() <= size + 1);
  std::string written = WriteCommaList(items);
  Require(ReadCommaList(written) == items);
  Require(NormalizeCommaList(written) == written);

  Require(CommaExcept(text, text).empty());
  Require(CommaItem(text, -1).empty());
  std::string first = CommaItem(text, 0);
  int index = CommaIndexOf(text, first);
  Require(index == -1 || CommaItem(text, index).size() <= size);
  (void)CommaItem(text, static_cast<int>(size % 7));
  return 0;
}
