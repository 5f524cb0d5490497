// A key/value list lent for building or reading one field text and given back
// cleared, keeping the room the texts before it needed: saving or loading a
// large order then takes no memory from the system each time. A use nested in
// another (a host message served while a text is built) gets a list of its
// own. Used by the blanks' field stores; host's user-interface thread only.
#pragma once

#include <memory>

#include "base/key_value_lines.h"

namespace roundup {

class KeyValueLease {
 public:
  KeyValueLease();
  ~KeyValueLease();
  KeyValueLease(const KeyValueLease&) = delete;
  KeyValueLease& operator=(const KeyValueLease&) = delete;

  KeyValueLines& operator*() { return *lines_; }
  KeyValueLines* operator->() { return lines_.get(); }

 private:
  std::unique_ptr<KeyValueLines> lines_;
};

}  // namespace roundup
