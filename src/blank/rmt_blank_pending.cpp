// Operations whose routines are still being built elsewhere in the tree; they
// refuse loudly (the dispatcher answers code 2) rather than answer falsely.
#include <stdexcept>

#include "blank/rmt_blank.h"

namespace roundup {

std::string tRMTBlank::SaveFields() { throw std::logic_error("field store not built yet"); }
void tRMTBlank::LoadFields(const std::string&) { throw std::logic_error("field store not built yet"); }
void tRMTBlank::GetMacroValue(std::int32_t, const std::string&, std::string&, TypedValueArea*,
                              const std::string&) {
  throw std::logic_error("macro values not built yet");
}
void tRMTBlank::LogCallAttached(tRMTCall* call) { CallAttached(call); }
void tRMTBlank::LogCallDetached(tRMTCall* call) { CallDetached(call); }

}  // namespace roundup
