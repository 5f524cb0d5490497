#include "frame/request_memo.h"

#include <cstring>
#include <vector>

#include "frame/object_hold.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace request_memo_detail {
std::size_t g_kept = 0;
std::uint64_t g_generation = 0;
std::uint64_t g_requests = 0;
}  // namespace request_memo_detail

using request_memo_detail::g_generation;
using request_memo_detail::g_kept;

namespace {

// One operation asks a handful of questions; a message asking more than this
// keeps the first ones only.
constexpr std::size_t kMostKept = 64;

struct KeptAnswer {
  HostHandle handle;
  std::uint32_t request;
  bool answer;
  ResultCode result;
  std::vector<std::uint8_t> sent;   // the whole record as it went to the host
  std::vector<std::uint8_t> after;  // the record as the host left it
};

std::vector<KeptAnswer>& Kept() {
  static std::vector<KeptAnswer> kept;
  return kept;
}

std::uint32_t SizeOf(const void* record) {
  std::uint32_t size;
  std::memcpy(&size, record, sizeof size);
  return size;
}

}  // namespace

void request_memo_detail::ForgetAll() {
  Kept().clear();
  g_kept = 0;
}

bool IsPureQuestion(std::uint32_t request) {
  switch (request) {
    case PT_REQ_CURRENT_SESSION:
    case PT_REQ_CHANNEL_ATTRIBUTE:
    case PT_REQ_PARAMETER:
    case PT_REQ_SESSION_CALL:
    case PT_REQ_SESSION_SELECTED:
    case PT_REQ_CALL_STATE:
    case PT_REQ_CALL_PHASE:
    case PT_REQ_CALL_INDICATOR:
    case PT_REQ_CALL_PARTY:
    case PT_REQ_CALL_VALUE_C:
    case PT_REQ_CALL_TIME:
    case PT_REQ_CALL_CHANNEL:
    case PT_REQ_CALL_NUMBER:
    case PT_REQ_CALL_VALUE_F:
    case PT_REQ_CALL_AUTODIAL:
    case PT_REQ_CALL_DIAL_ADDRESS:
    case PT_REQ_CALL_INCOMING:
    case PT_REQ_CALL_TEXT:
    case PT_REQ_CALL_VALUE_A:
    case PT_REQ_CALL_CLI:
    case PT_REQ_CALL_INFO_TEXT:
    case PT_REQ_BLANK_ORDER_NUMBER:
    case PT_REQ_BLANK_ORDER_TIME:
    case PT_REQ_BLANK_CALL:
    case PT_REQ_BLANK_CONNECTION:
    case PT_REQ_BLANK_TARIFF_ERROR:
    case PT_REQ_BLANK_ZONE:
    case PT_REQ_BLANK_NUMBER_A:
    case PT_REQ_BLANK_TARIFF_KEY:
    case PT_REQ_CONN_STATE:
    case PT_REQ_ERROR_TEXT:
      return true;
    default:
      return false;
  }
}

namespace {

// The answers a request changes when it changes only some: a tariff query the
// status of the last tariff query of its key's blanks and (for a calling
// party) their input zone; a call reported to its session the session's calls.
bool Changes(std::uint32_t request, std::uint32_t answer_to) {
  switch (request) {
    case PT_REQ_QUERY:
      return answer_to == PT_REQ_BLANK_TARIFF_ERROR || answer_to == PT_REQ_BLANK_ZONE;
    case PT_REQ_SESSION_REPORT_CALL:
      return answer_to == PT_REQ_SESSION_CALL || answer_to == PT_REQ_SESSION_SELECTED ||
             answer_to == PT_REQ_CURRENT_SESSION;
    default:
      return true;
  }
}

// The query code of a 0x50001 envelope; -1 when the envelope holds none.
std::int32_t EnvelopeQueryCode(const void* envelope) {
  constexpr std::size_t kCodeAt = PT_ENVELOPE_QUERY + PT_QRY_CODE;
  if (!envelope || SizeOf(envelope) < kCodeAt + 4) return -1;
  std::int32_t code;
  std::memcpy(&code, static_cast<const std::uint8_t*>(envelope) + kCodeAt, sizeof code);
  return code;
}

// Questions about the telephone network: they leave every blank's tariff
// state (its last tariff error, its input zone) as it was.
bool IsDirectoryQuery(std::int32_t code) {
  switch (code) {
    case PT_QUERY_TRANSLATE_NUMBER:
    case PT_QUERY_CODES_AND_PLACES:
    case PT_QUERY_CURRENCIES:
    case PT_QUERY_PHONE_INFO:
    case PT_QUERY_ZONES:
    case PT_QUERY_SUBSCRIBERS:
      return true;
    default:
      return false;
  }
}

}  // namespace

void ForgetAnswersChangedBy(std::uint32_t request, const void* record) {
  if (request != PT_REQ_QUERY && request != PT_REQ_SESSION_REPORT_CALL) {
    ForgetHostAnswers();
    return;
  }
  // Only the answers it changes go; the others, and the generation, stay.
  if (g_kept == 0 || (request == PT_REQ_QUERY && IsDirectoryQuery(EnvelopeQueryCode(record))))
    return;
  std::erase_if(Kept(), [request](const KeptAnswer& k) { return Changes(request, k.request); });
  g_kept = Kept().size();
}

bool ReplayHostAnswer(HostHandle handle, std::uint32_t request, void* record, ResultCode* result,
                      bool& answer) {
  if (g_kept == 0 || !record) return false;
  const std::uint32_t size = SizeOf(record);
  for (const KeptAnswer& k : Kept()) {
    if (k.handle != handle || k.request != request || k.sent.size() != size ||
        std::memcmp(k.sent.data(), record, size) != 0)
      continue;
    std::memcpy(record, k.after.data(), size);
    SetResultCode(result, k.result);
    answer = k.answer;
    return true;
  }
  return false;
}

void KeepHostAnswer(HostHandle handle, std::uint32_t request, const std::uint8_t* sent,
                    const void* record, std::uint32_t size, bool answer, ResultCode result,
                    std::uint64_t generation) {
  if (generation != g_generation || !InsideMessage() || g_kept >= kMostKept) return;
  // The host must not have changed the record's size: its answer would not replay.
  if (size > kLargestKept || SizeOf(record) != size) return;
  const auto* after = static_cast<const std::uint8_t*>(record);
  Kept().push_back(KeptAnswer{handle, request, answer, result,
                              std::vector<std::uint8_t>(sent, sent + size),
                              std::vector<std::uint8_t>(after, after + size)});
  g_kept = Kept().size();
}

}  // namespace roundup
