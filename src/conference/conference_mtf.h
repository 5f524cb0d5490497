// tConferenceMTF: the conference-call order blank, the blank class this module
// registers. Party A pays; the called parties are lettered B, C and onwards.
// Host's user-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "standard/custom_mtf5.h"

namespace roundup {

class tConferenceMTF : public tCustomMTF5 {
 public:
  static constexpr std::int32_t kKindCode = PT_KIND_CONFERENCE;

  tConferenceMTF(HostHandle host_handle, HostHandle session_handle, std::int32_t key_high,
                 std::int32_t key_low);

  const BlankClassRef& ClassRef() const override;

  static std::int32_t ClassGetKindCode() { return kKindCode; }
  static const char* ClassGetKindName();
  static std::string ClassDescribeStored(const char* data, std::int32_t length);
};

// The kind name as the operator reads it (translatable); module-owned text.
const std::string& ConferenceKindName();
void SetConferenceKindName(const std::string& name);

}  // namespace roundup
