// Proxy of one of the host's connections (the switching that joins a blank's
// parties, and the user conferences of the switch). Created lazily by the
// registry. Host's user-interface thread only.
#pragma once

#include <cstdint>

#include "frame/internal_class.h"

namespace roundup {

class tRMTConn : public tInternalClass {
 public:
  explicit tRMTConn(HostHandle host_handle) : tInternalClass(host_handle) {}

  std::int32_t GetState();                        // 0x40002, -1
  bool SendTimeWarning(bool warning);             // 0x40008
  bool End();                                     // 0x4000E
  // 0x40010: creates (or renews) a user conference; on success the host's new
  // id replaces `conference_id`, otherwise it stays as it was.
  bool CreateConference(std::int32_t& conference_id, std::int32_t base_channel);
  bool DeleteConference(std::int32_t conference_id);  // 0x40011
  bool AddChannel(std::int32_t conference_id, std::int32_t channel);  // 0x40012, one channel
};

}  // namespace roundup
