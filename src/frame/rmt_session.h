// Proxy of the operator's session in the host. Created lazily by the registry;
// tells the host when it is destroyed (quietly failing once the host callback is
// gone). Host's user-interface thread only.
#pragma once

#include <cstdint>

#include "frame/internal_class.h"

namespace roundup {

class tRMTCall;

class tRMTSession : public tInternalClass {
 public:
  explicit tRMTSession(HostHandle host_handle) : tInternalClass(host_handle) {}
  ~tRMTSession() override;

  // 0x10006: report a call to the session.
  virtual bool ReportCall(tRMTCall* call);

  tRMTCall* GetCall();          // 0x10005, none on failure
  tRMTCall* GetSelectedCall();  // 0x1001F, none on failure
  bool Lock();                  // 0x10007
  bool Unlock();                // 0x10008
  bool ReturnToQueue();         // 0x1000B
  bool AttachCall(char letter, tRMTCall* call);  // 0x1000C
  bool NotifyDuplicated();      // 0x1000F

 private:
  tRMTCall* AskCall(std::uint32_t request);
};

}  // namespace roundup
