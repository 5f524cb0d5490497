// Keeping the objects the host can name alive while the module works on them.
// The host may answer any request by sending messages that release objects,
// so whatever calls the host and then goes on working on an object holds it:
//
//   tObjectHold hold(&blank);
//   blank.Print();                      // the host may release the blank here
//   if (!hold.Alive()) return;          // released: finish without it
//
// Releasing takes the object's handle out of the registry at once, but the
// object itself is destroyed only when no hold is left on it and no message is
// running (the outermost PT_ProcessMessage has returned), or at PT_Finalize.
// Raw pointers to objects are therefore good until the current message ends;
// a window event, which may run outside any message, holds what it works on.
// Host's user-interface thread only.
#pragma once

#include <cstddef>

#include "frame/internal_class.h"
#include "frame/request_memo.h"

namespace roundup {

// Destroys every released object that is no longer held, unless a message is
// running. Safe to call from anywhere, also while objects are being destroyed.
void CollectReleased();

class tObjectHold {
 public:
  // A null object is allowed and holds nothing.
  explicit tObjectHold(tInternalClass* object) : object_(object) {
    if (object_) ++object_->use_count_;
  }
  ~tObjectHold() {
    if (object_ && --object_->use_count_ == 0 && object_->released_) CollectReleased();
  }
  tObjectHold(const tObjectHold&) = delete;
  tObjectHold& operator=(const tObjectHold&) = delete;

  // The object is still registered: nobody released it since the hold was taken.
  bool Alive() const { return object_ && !object_->IsReleased(); }

 private:
  tInternalClass* object_;
};

// Marks a message being served (PT_ProcessMessage). Objects released inside it
// are destroyed when the outermost scope ends, unless something still holds them.
namespace object_hold_detail {
extern int g_message_depth;
extern std::size_t g_pending_count;  // released objects waiting to be destroyed
}  // namespace object_hold_detail

// The host's answers kept for the message are forgotten when any message
// begins or ends: a message nested in a request may have changed them.
class tMessageScope {
 public:
  tMessageScope() {
    ++object_hold_detail::g_message_depth;
    ForgetHostAnswers();
  }
  ~tMessageScope() {
    ForgetHostAnswers();
    if (--object_hold_detail::g_message_depth == 0 && object_hold_detail::g_pending_count > 0)
      CollectReleased();
  }
  tMessageScope(const tMessageScope&) = delete;
  tMessageScope& operator=(const tMessageScope&) = delete;
};

// True while a host message is being served (nested ones included).
inline bool InsideMessage() { return object_hold_detail::g_message_depth > 0; }

// Takes a released object over until it can be destroyed: at once when nothing
// holds it and no message is running, otherwise later (CollectReleased).
void DestroyWhenUnused(tInternalClass* object);


// Released objects still waiting for their holds or for the message to end.
int PendingReleasedCount();

}  // namespace roundup
