// roundup-host --timeline FILE: what happened to each party over the host's
// time, drawn as one lane per party (attached, answered, joined to the
// switch's conference, released, and the money charged on its leg) and a lane
// for the payer's balance. It is built from samples of the exchange as the
// emulator sees it, taken after every step and every second of a tick.
// Used by roundup-host and its tests; host emulator only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "host/emulator.h"
#include "host/vector_picture.h"

namespace roundup::host {

class Timeline {
 public:
  explicit Timeline(Emulator& emulator) : emu_(emulator) {}

  // Takes the state of every party now; kept only when something changed.
  void Sample();

  // Whether FILE can be written: ends in .svg or .png (where the build draws
  // PNG), in a folder that exists.
  static bool CanWrite(const std::string& path, std::string* error);
  bool Write(const std::string& path, std::string* error) const;
  std::string Svg() const;

  struct Party {
    bool attached = false;
    bool answered = false;
    bool joined = false;
    bool released = false;
    std::int64_t money = 0;  // times 10000
    bool operator==(const Party&) const = default;
  };
  struct Moment {
    DateTime time = 0;
    std::map<char, Party> parties;
    std::optional<std::int64_t> balance;  // the payer's account, times 10000
  };
  const std::vector<Moment>& moments() const { return moments_; }

 private:
  VectorPicture Picture() const;
  Emulator& emu_;
  std::map<std::uint32_t, char> letters_;  // call handle -> the party it was attached as
  std::vector<Moment> moments_;
  DateTime last_time_ = 0;
};

}  // namespace roundup::host
