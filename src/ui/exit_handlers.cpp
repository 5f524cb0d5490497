/*
 * Keeps at most one handler per control, keyed by the control's address, for the window to look up
 * when a field is left.
 */
#include "ui/exit_handlers.h"

namespace roundup {

bool tExitHandlers::Register(const kit::WinControl& control, ExitHandler handler) {
  if (!handler) return false;
  holders_.insert_or_assign(&control, tExitProcHolder(std::move(handler)));
  return true;
}

const tExitProcHolder* tExitHandlers::Find(const kit::WinControl& control) const {
  auto it = holders_.find(&control);
  return it == holders_.end() ? nullptr : &it->second;
}

}  // namespace roundup
