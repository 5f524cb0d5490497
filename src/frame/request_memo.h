// The host's answers to pure questions (a call's number, the blank's call of a
// letter, a host parameter, ...), kept for the rest of the host message that
// asked them, so that one operation puts each question to the host once.
// An answer is kept only while nothing can have changed it: every request that
// is not such a question (one that acts, anything unknown) forgets them all,
// and so does every message the host sends the module, nested ones included
// (re-entry from inside a request), and the end of every message. Outside a
// message nothing is kept. A refusal is kept as an answer (the host would
// refuse again); a request that raised is never kept. A tariff
// query forgets only the host's status of the last tariff query and the
// blanks' input zones: the tariff server keeps no calls, blanks or host
// parameters. A directory query forgets nothing. Used by CallHost and the
// message scope only; host's user-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/internal_class.h"
#include "frame/message_record.h"

namespace roundup {

namespace request_memo_detail {
extern std::size_t g_kept;          // answers kept now
extern std::uint64_t g_generation;  // changes whenever the kept answers are forgotten
extern std::uint64_t g_requests;    // requests put to the host since start-up
void ForgetAll();
}  // namespace request_memo_detail

// Forgets every kept answer: the host may have changed anything.
inline void ForgetHostAnswers() {
  ++request_memo_detail::g_generation;
  if (request_memo_detail::g_kept > 0) request_memo_detail::ForgetAll();
}

// After a request that is no pure question: forgets the answers it may have
// changed (all of them, unless the request is known to change only some; a
// directory query in `record`, its envelope, changes none).
void ForgetAnswersChangedBy(std::uint32_t request, const void* record);

// Counts a request put to the host (kept answers replayed are not counted).
inline void CountHostRequest() { ++request_memo_detail::g_requests; }
inline std::uint64_t HostRequestCount() { return request_memo_detail::g_requests; }

// True for requests that only ask and whose answer stays while the host's
// objects stay as they are (the host's clock and counters excluded).
bool IsPureQuestion(std::uint32_t request);

// Replays a kept answer to the same request with the same handle and the same
// record as sent: the record as the host left it, its result code, its answer.
// False when none is kept. Records larger than `kLargestKept` are never kept.
inline constexpr std::size_t kLargestKept = 1024;
bool ReplayHostAnswer(HostHandle handle, std::uint32_t request, void* record, ResultCode* result,
                      bool& answer);

// Keeps the host's answer (true: served, false: refused). `sent` is the record
// as it went to the host (`size` bytes), `record` as the host left it;
// `generation` is ForgetHostAnswers' count when the request was sent: when
// anything was forgotten since (the host re-entered the module while
// answering), the answer is not kept.
void KeepHostAnswer(HostHandle handle, std::uint32_t request, const std::uint8_t* sent,
                    const void* record, std::uint32_t size, bool answer, ResultCode result,
                    std::uint64_t generation);

inline std::uint64_t HostAnswerGeneration() { return request_memo_detail::g_generation; }

}  // namespace roundup
