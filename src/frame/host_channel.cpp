#include "frame/host_channel.h"

#include <cstring>
#include <vector>

#include "base/record_view.h"
#include "frame/object_hold.h"
#include "frame/plugin_descriptor.h"
#include "frame/request_memo.h"
#include "roundup/plugin_abi.h"

namespace roundup {

bool CallHost(HostHandle handle, std::uint32_t request, void* record, ResultCode* result) {
  // The host may write its code unconditionally: callers that want none get a scratch one.
  ResultCode unused = rc::kHostUnreachable;
  if (!result) result = &unused;
  SetResultCode(result, rc::kHostUnreachable);
  ::HostCallback callback = Plugin().HostCallback;
  if (!callback) return false;
  // A question already answered in this message is not put again; anything
  // else may change what the host answers, so its answers are forgotten.
  std::uint8_t sent[kLargestKept];
  std::uint32_t size = 0;
  if (!IsPureQuestion(request)) {
    ForgetAnswersChangedBy(request, record);
  } else if (record && InsideMessage()) {
    bool answer = false;
    if (ReplayHostAnswer(handle, request, record, result, answer)) return answer;
    std::memcpy(&size, record, sizeof size);
    if (size > sizeof sent) size = 0;
    else std::memcpy(sent, record, size);
  }
  CountHostRequest();
  const std::uint64_t generation = HostAnswerGeneration();
  bool answer;
  try {
    answer = (callback(RegisteredKindCode(), handle, request, record, result) & 0xFF) != 0;
  } catch (...) {
    SetResultCode(result, rc::kException);
    return false;
  }
  if (size >= kRecordHeaderSize)
    KeepHostAnswer(handle, request, sent, record, size, answer, *result, generation);
  return answer;
}

void ClearQuery(void* query_record, std::uint32_t size) {
  if (!query_record) return;
  std::memset(query_record, 0, size);
  if (size >= 4) std::memcpy(query_record, &size, sizeof size);
}

std::int32_t CheckQuery(const void* query_record, std::uint32_t minimum, std::int32_t* status) {
  auto set_status = [status](std::int32_t v) {
    if (status) *status = v;
  };
  if (query_record) {
    std::uint32_t size;
    std::memcpy(&size, query_record, sizeof size);
    if (size >= minimum) {
      set_status(0);
      return 0;
    }
  }
  set_status(4);
  return 1;
}

namespace {
// Envelope of request 0x50001: header, the query's size at 9, the query at 13,
// one spare byte at the end.
constexpr std::size_t kEnvelopeQuerySize = 9;
constexpr std::size_t kEnvelopeQuery = 13;
constexpr std::size_t kEnvelopeExtra = 14;
static_assert(kEnvelopeQuerySize == PT_ENVELOPE_QUERY_SIZE && kEnvelopeQuery == PT_ENVELOPE_QUERY &&
              kEnvelopeExtra == PT_ENVELOPE_OVERHEAD);
}  // namespace

std::int32_t HostQuery(std::int32_t code, void* query_record, std::int32_t limit,
                       std::int32_t key_low, std::int32_t key_high, std::int32_t* status) {
  std::int32_t checked = CheckQuery(query_record, query::kHeaderSize, status);
  if (checked != 0) return checked;

  RecordView q = RecordView::FromHeader(query_record);
  q.SetI32(query::kCode, code);
  q.SetI32(query::kLimit, limit);
  q.SetI32(query::kKeyLow, key_low);
  q.SetI32(query::kKeyHigh, key_high);
  q.SetI32(query::kStatus, 1);
  q.SetI32(query::kResult, 3);

  const std::size_t query_size = q.size();
  std::vector<std::uint8_t> envelope(query_size + kEnvelopeExtra, 0);
  RecordView e(envelope.data(), envelope.size());
  InitRecord(envelope.data(), static_cast<std::uint32_t>(envelope.size()));
  e.SetU32(kEnvelopeQuerySize, static_cast<std::uint32_t>(query_size));
  e.SetBytes(kEnvelopeQuery, q.BytesView(0, query_size));

  if (!CallHost(0, PT_REQ_QUERY, envelope.data(), nullptr)) {
    if (status) *status = 1;
    return 3;
  }
  // The host states how much it wrote back; never copy more than the query
  // record holds, whatever it says.
  std::uint32_t stated = e.U32(kEnvelopeQuerySize);
  std::size_t copy = stated < query_size ? stated : query_size;
  q.SetBytes(0, e.BytesView(kEnvelopeQuery, copy));
  // The host's answer must not change the record's own size field.
  q.SetU32(query::kSize, static_cast<std::uint32_t>(query_size));
  if (status) *status = q.I32(query::kStatus);
  return q.I32(query::kResult);
}

namespace {
// Request 0x50002: tariff group at 9, error code at 13, text area of 1025 bytes
// at 17, a 32-bit zero at 1042 that bounds the text.
constexpr std::uint32_t kErrorTextSize = 1046;
constexpr std::size_t kErrorGroup = 9;
constexpr std::size_t kErrorCode = 13;
constexpr std::size_t kErrorText = 17;
constexpr std::size_t kErrorTextCapacity = 1025;
static_assert(kErrorTextSize == PT_ERROR_TEXT_SIZE && kErrorGroup == PT_ERROR_TEXT_GROUP &&
              kErrorCode == PT_ERROR_TEXT_CODE && kErrorText == PT_ERROR_TEXT_TEXT &&
              kErrorText + kErrorTextCapacity == PT_ERROR_TEXT_GUARD);

// Request 0x50002 itself; empty when the host does not answer.
std::string AskErrorText(std::int32_t tariff_group, std::int32_t error_code);

// The texts the host gave in this message: the same error is explained again
// while one operation prices its legs. Kept only while the host's kept answers
// are (frame/request_memo.h): until a request acts or the host re-enters.
struct KeptErrorText {
  std::int32_t group;
  std::int32_t code;
  std::uint64_t generation;
  std::string text;
};
constexpr std::size_t kMostErrorTexts = 16;

std::vector<KeptErrorText>& ErrorTexts() {
  static std::vector<KeptErrorText> texts;
  return texts;
}

}  // namespace

void ForgetHostErrorTexts() { ErrorTexts().clear(); }

std::string GetHostErrorText(std::int32_t tariff_group, std::int32_t error_code) {
  if (!InsideMessage()) return AskErrorText(tariff_group, error_code);
  auto& kept = ErrorTexts();
  const std::uint64_t generation = HostAnswerGeneration();
  std::erase_if(kept, [generation](const KeptErrorText& k) { return k.generation != generation; });
  for (const KeptErrorText& k : kept)
    if (k.group == tariff_group && k.code == error_code) return k.text;
  std::string text = AskErrorText(tariff_group, error_code);
  // Kept only when nothing was forgotten while the host answered.
  if (!text.empty() && kept.size() < kMostErrorTexts && HostAnswerGeneration() == generation)
    kept.push_back(KeptErrorText{tariff_group, error_code, generation, text});
  return text;
}

namespace {

std::string AskErrorText(std::int32_t tariff_group, std::int32_t error_code) {
  std::vector<std::uint8_t> record(kErrorTextSize, 0);
  RecordView r(record.data(), record.size());
  InitRecord(record.data(), kErrorTextSize);
  r.SetI32(kErrorGroup, tariff_group);
  r.SetI32(kErrorCode, error_code);
  if (!CallHost(0, PT_REQ_ERROR_TEXT, record.data(), nullptr)) return {};
  return r.ZText(kErrorText, kErrorTextCapacity);
}

}  // namespace

}  // namespace roundup
