/*
 * Runs two fixed-layout queries for a blank paid from an account: one fetches the group names at
 * construction, the other opens an account by phone number. Each fills a record at set offsets,
 * sends it and reads the answer from the same record. Authorisation drops the previous texts, then
 * stores new ones or decides whether the open state survives the refusal. A group name is found by
 * matching the account record's id against the loaded list.
 */
#include "services/credit_tar_session.h"

#include <algorithm>

#include "frame/host_channel.h"
#include "roundup/plugin_abi.h"
#include "services/tariff_errors.h"

namespace roundup {
namespace {

// Query 301: the account groups.
namespace groups_layout {
// 60 leading bytes and 201 entries of 145 bytes make 60 + 29145 = 29205, so the size, the entry
// count and the entry size must change together.
constexpr std::uint32_t kSize = 29205;
constexpr std::size_t kOne = 48;
constexpr std::size_t kCount = 52;  // in: room; out: entries answered
constexpr std::size_t kFirstOffset = 56;
constexpr std::size_t kFirst = 60;
constexpr std::int32_t kRoom = 200;
// The record has room for one entry more than it offers.
constexpr std::int32_t kEntries = 201;
constexpr std::size_t kEntrySize = 145;
constexpr std::size_t kEntryId = 4;
constexpr std::size_t kEntryName = 8;
constexpr std::size_t kEntryNameChars = 129;
}  // namespace groups_layout

// Query 20: authorise the account of a phone.
namespace authorize_layout {
constexpr std::uint32_t kSize = 927;
constexpr std::size_t kTime = 48;
constexpr std::size_t kMode = 56;
constexpr std::size_t kKind = 60;
constexpr std::size_t kOne = 109;
constexpr std::size_t kAreaSize = 113;
constexpr std::size_t kAreaOffset = 117;
constexpr std::size_t kArea = 133;  // runs to the end of the record
constexpr std::uint32_t kAreaBytes = kSize - kArea;
constexpr std::size_t kNumber = 133;
constexpr std::size_t kNumberChars = 64;
// From here to the place info each text ends four bytes before the next offset, as in 202 + 65 + 4
// = 271.
constexpr std::size_t kHolder = 202;
constexpr std::size_t kHolderChars = 65;
constexpr std::size_t kInfo = 271;
constexpr std::size_t kInfoChars = 101;
constexpr std::size_t kCity = 376;
constexpr std::size_t kCityChars = 129;
constexpr std::size_t kStreet = 509;
constexpr std::size_t kStreetChars = 129;
constexpr std::size_t kHouse = 642;
constexpr std::size_t kHouseChars = 11;
constexpr std::size_t kFlat = 657;
constexpr std::size_t kFlatChars = 11;
constexpr std::size_t kPlaceInfo = 672;
constexpr std::size_t kPlaceInfoChars = 101;
constexpr std::size_t kAccountNumber = 777;
constexpr std::size_t kAccountText = 890;
constexpr std::size_t kAccountTextChars = 33;
}  // namespace authorize_layout

// The same offsets as host authors read them in the public header.
static_assert(groups_layout::kSize == PT_GROUPS_SIZE && groups_layout::kOne == PT_GROUPS_ONE &&
              groups_layout::kCount == PT_GROUPS_COUNT &&
              groups_layout::kFirstOffset == PT_GROUPS_FIRST &&
              groups_layout::kFirst == PT_GROUPS_ENTRIES &&
              groups_layout::kEntrySize == PT_GROUP_ENTRY_SIZE &&
              groups_layout::kEntryId == PT_GROUP_ENTRY_ID &&
              groups_layout::kEntryName == PT_GROUP_ENTRY_NAME);
// An offset that differs from the public header stops the build here; the text lengths are not
// compared and must be kept right by hand.
static_assert(authorize_layout::kSize == PT_AUTHORISE_SIZE &&
              authorize_layout::kTime == PT_AUTHORISE_TIME &&
              authorize_layout::kMode == PT_AUTHORISE_MODE &&
              authorize_layout::kKind == PT_AUTHORISE_KIND &&
              authorize_layout::kOne == PT_AUTHORISE_ONE &&
              authorize_layout::kAreaSize == PT_AUTHORISE_AREA_SIZE &&
              authorize_layout::kAreaOffset == PT_AUTHORISE_AREA_OFFSET &&
              authorize_layout::kNumber == PT_AUTHORISE_NUMBER &&
              authorize_layout::kHolder == PT_AUTHORISE_HOLDER &&
              authorize_layout::kInfo == PT_AUTHORISE_INFO &&
              authorize_layout::kCity == PT_AUTHORISE_CITY &&
              authorize_layout::kStreet == PT_AUTHORISE_STREET &&
              authorize_layout::kHouse == PT_AUTHORISE_HOUSE &&
              authorize_layout::kFlat == PT_AUTHORISE_FLAT &&
              authorize_layout::kPlaceInfo == PT_AUTHORISE_PLACE_INFO &&
              authorize_layout::kAccountNumber == PT_AUTHORISE_ACCOUNT_NUMBER &&
              authorize_layout::kAccountText == PT_AUTHORISE_ACCOUNT_TEXT);

}  // namespace

tCreditBlankTarSession::tCreditBlankTarSession(tRMTBlank& blank) : tBlankTarSession(blank) {
  // This is the only call of LoadGroups, so a tariff key that appears later does not fill the
  // list.
  LoadGroups();
}

void tCreditBlankTarSession::LoadGroups() {
  group_list_.clear();
  const TariffKey key = GetKey();
  if (key.IsNone()) return;
  namespace L = groups_layout;
  TariffQuery q(L::kSize);
  RecordView& r = q.View();
  r.SetI32(L::kOne, 1);
  r.SetI32(L::kCount, L::kRoom);
  r.SetI32(L::kFirstOffset, static_cast<std::int32_t>(L::kFirst));
  // An entry begins with its own size, written for all 201, including the spare one past the 200
  // offered.
  for (std::int32_t i = 0; i < L::kEntries; ++i)
    r.SetI32(L::kFirst + i * L::kEntrySize, static_cast<std::int32_t>(L::kEntrySize));
  if (!q.Send(PT_QUERY_ACCOUNT_GROUPS, key)) return;
  // The field that carried the room now holds the server's count. Clamping keeps the loop inside
  // the record: -3 gives 0 and 500 gives 201, whose last entry starts at 60 + 200 * 145 = 29060
  // and ends at 29205.
  const std::int32_t count = std::clamp(r.I32(L::kCount), 0, L::kEntries);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t entry = L::kFirst + i * L::kEntrySize;
    group_list_.push_back({q.Text(entry + L::kEntryName, L::kEntryNameChars),
                           r.I32(entry + L::kEntryId)});
  }
}

void tCreditBlankTarSession::ClearTexts() {
  auth_number_.clear();
  holder_name_.clear();
  account_info_.clear();
  account_id_.clear();
  install_place_ = {};
}

bool tCreditBlankTarSession::Authorize(const std::string& number, std::int32_t mode,
                                       DateTime time, std::int32_t kind_code,
                                       std::int32_t* status) {
  // Runs before the first early return, so a refusal cannot leave the last account's holder or
  // address behind.
  ClearTexts();
  std::int32_t result = tariff_status::kNoTariffKey;
  // Captures result by reference, so the caller gets the status as it stands after Send, or the
  // no-key code when nothing was sent.
  auto answer = [&](bool ok) {
    if (status) *status = result;
    return ok;
  };
  const TariffKey key = GetKey();
  if (key.IsNone()) {
    SetAccountState(account_state::kNone);
    return answer(false);
  }

  namespace L = authorize_layout;
  TariffQuery q(L::kSize);
  RecordView& r = q.View();
  r.SetF64(L::kTime, time);
  r.SetI32(L::kMode, mode);
  r.SetI32(L::kKind, kind_code);
  r.SetI32(L::kOne, 1);
  r.SetI32(L::kAreaSize, static_cast<std::int32_t>(L::kAreaBytes));
  r.SetI32(L::kAreaOffset, static_cast<std::int32_t>(L::kArea));
  // The account area is laid out like a query record of its own, then the number
  // is written over its start.
  r.Fill(L::kArea, L::kAreaBytes, 0);
  // Must follow the fill, which would wipe it, and precede the number, which shares offset 133.
  r.SetU32(L::kArea, L::kAreaBytes);
  q.SetText(L::kNumber, L::kNumberChars, number);

  if (q.Send(PT_QUERY_AUTHORISE, key, &result)) {
    // Only bit 0 chooses the state: mode 3 gives viewing and mode 2 gives active, while the server
    // receives the whole value.
    SetAccountState((mode & kAuthorizeViewOnly) ? account_state::kViewing
                                                : account_state::kActive);
    auth_number_ = number;
    holder_name_ = q.Text(L::kHolder, L::kHolderChars);
    account_info_ = q.Text(L::kInfo, L::kInfoChars);
    install_place_.City = q.Text(L::kCity, L::kCityChars);
    install_place_.Street = q.Text(L::kStreet, L::kStreetChars);
    install_place_.House = q.Text(L::kHouse, L::kHouseChars);
    install_place_.Flat = q.Text(L::kFlat, L::kFlatChars);
    install_place_.PlaceInfo = q.Text(L::kPlaceInfo, L::kPlaceInfoChars);
    account_id_ = q.Text(L::kAccountText, L::kAccountTextChars);
    // The text form wins; without it the number is printed, so the id is not empty after success,
    // and a zero number gives "0".
    if (account_id_.empty()) account_id_ = std::to_string(r.I32(L::kAccountNumber));
    return answer(true);
  }

  // The server may have closed the account behind the refusal: ask it again.
  const std::uint32_t status_class = tariff_status::ClassOf(result);
  if (status_class == tariff_status::kAccountClass ||
      (status_class == tariff_status::kServerClass && AccountState() != account_state::kNone)) {
    // Passing null keeps the original refusal in result for the caller. When the second read
    // works, this method leaves the account state alone, although the texts are already cleared.
    if (!ReadAccountRecord(nullptr)) SetAccountState(account_state::kNone);
  }
  return answer(false);
}

std::string tCreditBlankTarSession::GetGroupName() {
  std::optional<RecordView> account = GetAccount();
  if (!account) return {};
  const std::int32_t id = account->I32(account_record::kGroupId);
  // The first match wins if an id occurs twice.
  for (const AccountGroup& group : group_list_)
    if (group.id == id) return group.name;
  return {};
}

}  // namespace roundup
