// A conference order on the emulated workstation for the request figures: the
// emulator with its default exchange, blank 1001 created from a stored text,
// the calls of its parties in the switch, and counts of what the module asked
// the host between two points. Benchmarks only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/emulator.h"

namespace roundup::bench {

// Requests since a mark: how many, and how many of them repeat a question
// already asked in the same span (same request about the same object, same
// record as sent).
struct RequestSpan {
  std::size_t total = 0;
  std::size_t repeated = 0;
};

class EmulatedOrder {
 public:
  // Starts the emulator; blank 1001 gets `stored_text` (none: a new order).
  explicit EmulatedOrder(const std::string& stored_text = {});
  ~EmulatedOrder();
  EmulatedOrder(const EmulatedOrder&) = delete;
  EmulatedOrder& operator=(const EmulatedOrder&) = delete;

  host::Emulator& emu() { return *emu_; }
  bool ok() const { return ok_; }
  host::Handle blank() const { return blank_; }

  // Object message 2 for blank 1001.
  bool Create();
  // A call of the switch for party `letter` (an outgoing one for a called party).
  host::Handle AddCall(char letter);
  // After Create: the payer and `parties` called parties attached, answered and
  // joined, the talk started, and money on every account for far longer than
  // any benchmark talks. False when the talk did not start.
  bool StartConferenceTalk(int parties);
  // What the host tells the blank before the timer message of talk second
  // `seconds`: its clock moves on, then the talk's and every party's seconds.
  void HostSecond(std::int32_t seconds);

  void Mark() { mark_ = emu_->requests().size(); }
  RequestSpan SinceMark() const;

 private:
  std::unique_ptr<host::Emulator> emu_;
  bool ok_ = false;
  host::Handle blank_ = 0;
  std::size_t mark_ = 0;
  std::string talking_letters_;
};

}  // namespace roundup::bench
