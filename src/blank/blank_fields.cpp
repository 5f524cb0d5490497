// The field store of a blank: its fields as numbered key/value lines, the form in
// which the host keeps an order, and the transfer of that text in a host buffer.
#include <climits>
#include <string>
#include <string_view>

#include "base/key_value_lease.h"
#include "base/key_value_lines.h"
#include "blank/blank_history.h"
#include "blank/rmt_blank.h"
#include "platform/clock.h"

namespace roundup {
namespace {
namespace key {
// Saving and loading share these names, and stored orders carry them: after a rename, older texts
// would load with the defaults of LoadFieldsFrom.
constexpr std::string_view kBlankCode = "0";
constexpr std::string_view kOrderNumber = "1";
constexpr std::string_view kOrderTime = "2";
constexpr std::string_view kOrderedTime = "3";
constexpr std::string_view kExecTime = "50";
constexpr std::string_view kOldExecTime = "ExecTime";  // read only, never written
constexpr std::string_view kState = "99.-1";
constexpr std::string_view kFirstOperator = "99.-10";
constexpr std::string_view kLastOperator = "99.-11";
constexpr std::string_view kCloseTime = "99.-12";
constexpr std::string_view kOrderedDuration = "14";
}  // namespace key
}  // namespace

std::string tRMTBlank::SaveFields() {
  KeyValueLease fields;
  WriteFields(*fields);
  return fields->Text();
}

// The string form and the buffer form both pass through this pair, so a field added to it reaches
// both.
void tRMTBlank::WriteFields(KeyValueLines& fields) { SaveFieldsTo(fields); }
void tRMTBlank::ReadFields(const KeyValueLines& fields) { LoadFieldsFrom(fields); }

void tRMTBlank::SaveFieldsTo(KeyValueLines& fields) {
  fields.SetInteger(key::kBlankCode, GetBlankCode());
  fields.SetInteger(key::kOrderNumber, GetOrderNumber());
  fields.SetDateTime(key::kOrderTime, GetOrderTime());
  fields.SetDateTime(key::kOrderedTime, GetOrderedTime());
  fields.SetDateTime(key::kExecTime, GetExecTime());
  fields.SetInteger(key::kState, GetState());
  fields.SetInteger(key::kFirstOperator, GetFirstOperator());
  fields.SetInteger(key::kLastOperator, GetLastOperator());
  fields.SetDateTime(key::kCloseTime, GetCloseTime());
  fields.SetInteger(key::kOrderedDuration, GetOrderedDuration());
  // An empty history adds no lines at all, not even its count.
  SaveHistoryFields(fields, *history_);
}

void tRMTBlank::LoadFields(const std::string& text) {
  KeyValueLease fields;
  fields->SetText(text);
  ReadFields(*fields);
}

void tRMTBlank::LoadFieldsFrom(const KeyValueLines& fields) {
  // The clock is read once, so an order lacking both times gets the same moment for both.
  const DateTime now = platform::Now();
  blank_code_ = fields.GetInteger(key::kBlankCode, 0);
  order_number_ = fields.GetInteger(key::kOrderNumber, -1);
  order_time_ = fields.GetDateTime(key::kOrderTime, now);
  ordered_time_ = fields.GetDateTime(key::kOrderedTime, now);
  // A line named "50" wins even when empty; older texts know it as "ExecTime".
  exec_time_ = fields.Has(key::kExecTime) ? fields.GetDateTime(key::kExecTime, 0)
                                          : fields.GetDateTime(key::kOldExecTime, 0);
  state_ = fields.GetInteger(key::kState, blank_state::kInService);
  first_operator_ = fields.GetInteger(key::kFirstOperator, -1);
  last_operator_ = fields.GetInteger(key::kLastOperator, -1);
  close_time_ = fields.GetDateTime(key::kCloseTime, 0);
  ordered_duration_ = fields.GetInteger(key::kOrderedDuration, -1);
  // LoadCompact clears the old entries first, so the history is replaced, not merged.
  LoadHistoryFields(fields, *history_);
}

// On entry length is the room in the buffer, on return the size of the text. A host can call with
// a null buffer to learn the size, then again with enough room. With 120 bytes of text and room
// for 100, length becomes 120, nothing is copied and the answer is false; room for exactly 120 is
// enough. The result code is kOk in either case, so only the return value tells whether the text
// was copied.
bool tRMTBlank::SaveFieldsToBuffer(char* buffer, std::int32_t& length, ResultCode* result) {
  // Built in a lent list and copied straight into the host's buffer.
  KeyValueLease fields;
  WriteFields(*fields);
  const std::size_t size = fields->TextSize();
  // Kept before the next line overwrites length, or the check below would compare the size with
  // itself.
  const std::int32_t room = length;
  length = size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(size);
  SetResultCode(result, rc::kOk);
  // The size is tested again because a capped length would pass with room for INT32_MAX bytes.
  // Negative room fails the last test, since length is by now zero or more.
  if (!buffer || size > INT32_MAX || room < length) return false;
  fields->CopyText(buffer);
  return true;
}

// Null data or a length of zero or less leaves the blank as it was and still returns true.
bool tRMTBlank::LoadFieldsFromBuffer(const char* data, std::int32_t length, ResultCode* result) {
  SetResultCode(result, rc::kOk);
  if (data && length > 0) {
    KeyValueLease fields;
    // The length test above must come first: a negative value would turn into a huge size here.
    // The view is bounded by length, so the data needs no closing zero.
    fields->SetText(std::string_view(data, static_cast<std::size_t>(length)));
    ReadFields(*fields);
  }
  return true;
}

}  // namespace roundup
