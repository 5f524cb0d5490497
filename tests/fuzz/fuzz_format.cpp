// Formats reach the module from the host's print templates: any format must give a
// text, reading only the arguments it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_format.h"
#include "base/format.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace roundup;
  std::string_view format(reinterpret_cast<const char*>(data), size);

  const FormatArg args[] = {3725, int64_t{-1} << 40, -1234.5678, FormatArg::Money(-12345),
                            "text", 1e300};
  std::string result = Format(format, args);
  std::optional<std::string> strict = TryFormat(format, args);
  Require(!strict || *strict == result);
  // Fields are bounded, so the result is too.
  Require(result.size() <= size * (kMaxFormatField + 400) + 1);

  (void)FormatDateTime(format, 38633.60420138889);
  (void)FormatFloat(format, -1234567.125);
  return 0;
}
