// tCustomMTF5: the standard long-distance order blank, a talk between a calling
// (local) party A and a called party B in another place. It keeps the order's and
// the talk's data, prices the order through its tariff session and one tariff
// service per party, keeps the services and notes chosen and builds the account
// panel. The conference blank derives from it. Host's user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "blank/rmt_blank.h"
#include "services/directory_queries.h"
#include "services/offered_items.h"
#include "standard/info_values.h"
#include "standard/lookup_caches.h"
#include "standard/tariff_cache.h"

namespace roundup {

class tBlankTarSession;
class tBlankTarService;

// The four lists of special numbers of a called code, in this order.
inline constexpr std::size_t kSpecialListCount = 4;
using SpecialNumberLists = std::array<std::string, kSpecialListCount>;
// Their labels in the dial address list, "(ВРМ", "(СПР", "(ТЕХ", "(НАЧ".
const std::array<std::string, kSpecialListCount>& SpecialNumberLabels();

// The tariff service kind of an operator-assisted order.
inline constexpr std::int32_t kOrderServiceKind = 12;
// A longest talk of this many seconds or more is unlimited.
inline constexpr std::int32_t kUnlimitedSeconds = 2147483645;

class tCustomMTF5 : public tRMTBlank {
 public:
  tCustomMTF5(HostHandle host_handle, HostHandle session_handle, std::int32_t key_high,
              std::int32_t key_low);
  ~tCustomMTF5() override;

  // The creation steps that need the descendant's overrides: the tariff session
  // and the panel's template.
  void CompleteCreation() override;

  // ---- Plain accessors ------------------------------------------------------
  virtual std::int32_t GetCategory() { return category_; }
  virtual void SetCategory(std::int32_t value) { category_ = value; }
  virtual std::string GetDestPlace() { return dest_place_; }
  virtual void SetDestPlace(const std::string& value) { dest_place_ = value; }
  virtual std::string GetDestCode() { return dest_code_; }
  virtual void SetDestCode(const std::string& value) { dest_code_ = value; }
  virtual std::string GetDestPhones() { return dest_phones_; }
  virtual void SetDestPhones(const std::string& text);
  virtual std::string GetDestName() { return dest_name_; }
  virtual void SetDestName(const std::string& value) { dest_name_ = value; }
  virtual std::string GetDestAddress() { return dest_address_; }
  virtual void SetDestAddress(const std::string& value) { dest_address_ = value; }
  virtual std::string GetLocPhones() { return loc_phones_; }
  virtual void SetLocPhones(const std::string& text);
  virtual std::string GetLocName() { return loc_name_; }
  virtual void SetLocName(const std::string& value) { loc_name_ = value; }
  virtual std::string GetServNotes() { return serv_notes_; }
  virtual void SetServNotes(const std::string& list);
  virtual std::string GetServices() { return services_; }
  virtual void SetServices(const std::string& list);
  virtual std::string GetMessage() { return message_; }
  virtual void SetMessage(const std::string& value) { message_ = value; }
  virtual std::string GetNumberA() { return number_a_; }
  virtual void SetNumberA(const std::string& value) { number_a_ = value; }
  virtual std::string GetNumberB() { return number_b_; }
  virtual void SetNumberB(const std::string& value) { number_b_ = value; }
  virtual DateTime GetTalkStart() { return talk_start_; }
  virtual void SetTalkStart(DateTime value) { talk_start_ = value; }
  virtual DateTime GetTalkEnd() { return talk_end_; }
  virtual void SetTalkEnd(DateTime value) { talk_end_ = value; }
  std::int32_t GetTalkDuration() override { return talk_duration_; }
  void SetTalkDuration(std::int32_t value) override { talk_duration_ = value; }
  virtual Money GetOrderSum() { return order_sum_; }
  virtual void SetOrderSum(Money value) { order_sum_ = value; }
  virtual Money GetSumA() { return sum_a_; }
  virtual void SetSumA(Money value) { sum_a_ = value; }
  virtual Money GetSumB() { return sum_b_; }
  virtual void SetSumB(Money value) { sum_b_ = value; }
  virtual std::uint8_t GetAccountBound() { return account_bound_; }
  virtual void SetAccountBound(std::uint8_t value) { account_bound_ = value; }
  virtual std::int32_t GetCurrencyCode() { return currency_code_; }

  // ---- Derived getters ------------------------------------------------------
  std::string FindCurrencyName(std::int32_t code) const;
  std::string FindZoneName(std::int32_t id) const;
  virtual std::string GetCurrencyName();
  virtual std::int32_t GetZoneId();
  virtual std::string GetZoneName();
  std::int32_t GetBlankCode() override;
  void SetBlankCode(std::int32_t value) override;
  std::int32_t GetHostFlags() override;

  // ---- Field store ----------------------------------------------------------
  bool SaveToBuffer(char* buffer, std::int32_t& length, ResultCode* result) override;
  bool LoadFromBuffer(const char* data, std::int32_t length, ResultCode* result) override;

  // ---- Durations ------------------------------------------------------------
  void SetOrderedDuration(std::int32_t value) override;
  std::int32_t GetMaxTalkDuration() override;
  // Clears what belongs to one talk (on the copy that duplication makes).
  virtual void ClearTalkData();
  // The currency and input zone lists from the host's directory (blanks with a
  // tariff key only).
  void LoadCurrencyAndZoneLists();

  // ---- Pricing (standard_pricing.cpp) ---------------------------------------
  std::int32_t GetTarState();
  virtual std::string GetTarNumberA();
  virtual std::int32_t GetChannelA();
  virtual std::string GetTarNumberB();
  virtual std::int32_t GetChannelB();
  virtual std::string GetDialNumberA();
  virtual std::string GetDialNumberB();
  std::string TrunkPrefix();
  void TranslateNumber(const std::string& number, std::string& first, std::string& second,
                       std::string& third) override;
  std::int32_t FindPhoneInfo(const std::string& phone) override;
  void SetTarCaller(const std::string& number);
  DateTime GetTarTime();
  Money QueryCost(std::int32_t seconds, const std::string& number, std::int32_t* error,
                  std::int32_t leg_flag, const std::string& services, std::int32_t channel,
                  DateTime time);
  std::int32_t QueryTalkDuration(const std::string& number_b, std::int32_t channel_b,
                                 std::int32_t* error, std::int32_t channel_a,
                                 const std::string& number_a, const std::string& services,
                                 DateTime time);
  std::int32_t QueryLegDuration(const std::string& number, std::int32_t* error,
                                std::int32_t leg_flag, const std::string& services,
                                DateTime time);
  Money GetOrderAmount() override;
  void GetTalkCosts(std::int32_t seconds, Money& cost_b, Money& cost_ab);
  Money GetExpectedSum(std::int32_t seconds);
  Money GetMinuteCostA();
  virtual std::int32_t GetMaxDuration(std::int32_t* error = nullptr);
  std::int32_t GetMaxDurationPlain();
  virtual bool AccountChanged();
  virtual bool AuthorizeAccount(bool view_only, std::int32_t* error);
  virtual bool OpenTarSession(bool for_service);

  // ---- Tariff services of the parties ---------------------------------------
  virtual std::shared_ptr<tBlankTarService> CreateTarService(const std::string& call_number,
                                                             const std::string& dial_number,
                                                             bool party_a, std::int32_t channel,
                                                             const std::string& services);
  virtual bool StartServiceA();
  virtual bool StartServiceB();
  virtual void StopServiceA(std::int32_t end_code);
  virtual void StopServiceB(std::int32_t end_code);
  virtual void CloseServiceA(std::int32_t seconds, const std::string& services, bool forced);
  virtual void CloseServiceB(std::int32_t seconds, const std::string& services, bool forced);
  virtual void UpdateServices();
  virtual bool ChargeServicesOnB();
  virtual bool ChargeServicesAlone();

  // ---- Commands, checks and macros -----------------------------------------
  // (standard_checks.cpp, standard_commands.cpp, standard_macros.cpp)
  void AfterCreate(bool from_stored_data) override;
  bool CanAttachCall(char letter) override;
  bool CanPostpone() override;
  bool CanExecute() override;
  bool CanDuplicate() override;
  bool CanConnectParty(char letter) override;
  bool IsReadyToConnect() override;
  // The annul checks; `message` starts as the last message and holds the
  // refusal.
  virtual bool CheckAnnul(std::string& message);
  bool Archive(std::int32_t keep_call_a) override;
  bool Annul(std::int32_t keep_call_a) override;
  bool Postpone() override;
  bool Execute() override;
  // Mode 0 keeps this blank, 1 archives it, 2 annuls it; any other mode does
  // nothing.
  tRMTBlank* Duplicate(std::int32_t mode) override;
  // The state changes that close a command; a refused request leaves the blank
  // as it was.
  virtual bool DoArchive(bool keep_call_a);
  virtual bool DoAnnul(bool keep_call_a);
  virtual bool DoPostpone();
  virtual void HangUpCall(tRMTCall* call, std::shared_ptr<tBlankTarService> service);
  virtual void RefreshTariffView();
  void ReportCallA();

  void GetMacroValue(std::int32_t form_id, const std::string& macro, std::string& text,
                     TypedValueArea* area, const std::string& format) override;
  static std::string ClassGetMacroList(std::int32_t form_id);
  // The row of a stored blank in the host's list, read through a temporary blank
  // of `blank_class` (a descendant's ClassDescribeStored passes its own class).
  static std::string DescribeStoredWith(const BlankClassRef& blank_class, const char* data,
                                        std::int32_t length);
  std::string GetKindText(std::int32_t kind) override;
  std::string GetPartyText(char letter, std::int32_t kind) override;
  std::string GetNumberTextB() override;
  std::string GetNumberTextA() override;

  // ---- Services, notes and special numbers (standard_services.cpp) ----------
  virtual std::string GetAllServices();
  virtual std::int32_t GetServiceList(std::vector<std::string>* list);
  virtual std::int32_t GetNoteList(std::vector<std::string>* list);
  virtual bool HasServiceList() { return true; }
  virtual bool HasNoteList() { return true; }
  virtual void RefreshServiceLists();
  std::int32_t GetItemPriority(const std::string& name, std::int32_t& flags) const;
  void FindPriorService(const std::string& list, std::int32_t& priority, std::string& name,
                        std::int32_t& flags) const;
  void LoadSpecialNumbers();

  // ---- Information panel (info_panel.cpp) -----------------------------------
  virtual std::string LoadInfoTemplate();
  virtual std::string DefaultInfoTemplate();
  virtual std::string BuildInfoText();
  virtual std::string GetInfoMacro(const std::string& name, const std::string& format);
  std::string GetInfoText() override;
  void SetInfoText(const std::string& text) override;

  // The order window's commit: its lists as the operator left them, stored
  // without the setters' normalising, pricing and refreshing.
  void StoreWindowLists(const std::string& dest_phones, const std::string& loc_phones,
                        const std::string& serv_notes, const std::string& services);
  // The directory's answer for the called code, typed by the operator: its
  // special-number lists and attribute, fresh.
  void TakeCodeAnswer(const CodeAnswer& answer);

  // ---- State for the window, the descendants and tests ----------------------
  tBlankTarSession* TarSession() const { return tar_session_.get(); }
  tBlankTarService* ServiceA() const { return service_a_.get(); }
  tBlankTarService* ServiceB() const { return service_b_.get(); }
  const OfferedItemList* OfferedItems() const { return offered_items_.get(); }
  const std::string& AddedDestPhones() const { return added_dest_phones_; }
  const std::string& AddedLocPhones() const { return added_loc_phones_; }
  const std::string& PriorService() const { return prior_service_; }
  std::int32_t PriorServValue() const { return prior_serv_value_; }
  std::int32_t ServFlagsValue() const { return serv_flags_value_; }
  const SpecialNumberLists& SpecialNumbers() const { return special_numbers_; }
  void SetSpecialNumbers(const SpecialNumberLists& lists) { special_numbers_ = lists; }
  bool SpecialNumbersStale() const { return special_numbers_stale_; }
  void MarkSpecialNumbersStale() { special_numbers_stale_ = true; }
  std::int32_t CodeAttribute() const { return code_attribute_; }
  void SetCodeAttribute(std::int32_t value) { code_attribute_ = value; }
  DateTime DialTime() const { return dial_time_; }
  void SetDialTime(DateTime value) { dial_time_ = value; }
  std::int32_t TarServiceKind() const { return tar_service_kind_; }
  const std::string& InfoTemplate() const { return info_template_; }
  // The panel text as built or as loaded from an older store (not the base's
  // information text, which is what the window shows).
  const std::string& StoredInfoText() const { return stored_info_text_; }
  const InfoValueList& InfoValues() const { return info_values_; }
  bool HasTariffCache() const { return tariff_cache_ != nullptr; }
  void ClearTariffCache() { if (tariff_cache_) tariff_cache_->Clear(); }
  const PhoneInfoCache* PhoneInfos() const { return phone_info_cache_.get(); }
  bool HasCurrencyList() const { return currencies_ != nullptr; }

  // ---- Calls and the talk ---------------------------------------------------
  // (standard_dial_lists.cpp, standard_calls.cpp, standard_talk.cpp)
  tRMTDialAddressList* GetDialAddressList(char letter) override;
  void OnTimer() override;
  void CallAttached(tRMTCall* call) override;
  void CallDetached(tRMTCall* call) override;
  void CallStateChanged(tRMTCall* call, std::int32_t value) override;
  void CallTariffChanged(tRMTCall* call) override;
  void CallReleased(tRMTCall* call) override;
  bool CallAnswered(tRMTCall* call) override;
  void PrepareDial() override;
  bool CheckTimeLimit() override;
  void ResetDial() override;
  void ResyncTariff() override;
  bool CanContinueTalk() override;
  void RetariffTalk() override;
  void TalkCheckpoint(std::uint8_t flag) override;
  void TalkEnded(std::int32_t kind, std::uint8_t value) override;
  void CallInfoChanged(tRMTCall* call) override;
  // Kind 1: both calls are given state 4; kind 3 (the talk reached its limit):
  // call A state 9 and call B's line released unless B is incoming.
  virtual void FinishCalls(std::int32_t kind, std::uint8_t value);
  bool ForcedDialA() const { return forced_dial_a_; }
  void SetForcedDialA(bool value) { forced_dial_a_ = value; }
  bool ForcedDialB() const { return forced_dial_b_; }
  std::int32_t EndCodeA() const { return end_code_a_; }
  std::int32_t EndCodeB() const { return end_code_b_; }
  DateTime TalkStartCandidate() const { return talk_start_candidate_; }

 protected:
  // The standard keys on top of the base's, on a list a descendant goes on with.
  void SaveFieldsTo(KeyValueLines& fields);
  void LoadFieldsFrom(const KeyValueLines& fields);
  void WriteFields(KeyValueLines& fields) override;
  void ReadFields(const KeyValueLines& fields) override;

  // The blank's tariff session; the conference makes its credit session.
  virtual std::unique_ptr<tBlankTarSession> CreateTarSession();
  // With the tariff key the constructor was given.
  bool CreatedWithTariffKey() const { return created_with_key_; }
  // For descendants that run the talk's legs themselves.
  void SetEndCodeA(std::int32_t value) { end_code_a_ = value; }
  void SetTalkStartCandidate(DateTime value) { talk_start_candidate_ = value; }
  // The A-leg held, for work that may let the host close it meanwhile.
  std::shared_ptr<tBlankTarService> ServiceAShared() const { return service_a_; }

 private:
  // Whether call `letter` is attached, not incoming, and dialled to a number
  // that is not a special one; its number then.
  bool OutgoingCallNumber(char letter, std::string& number);
  // Runs `service`'s close and adds its amount to `sum`.
  void CloseService(std::shared_ptr<tBlankTarService>& slot, std::int32_t end_code,
                    std::int32_t seconds, std::string services, bool forced, Money& sum);
  void StopService(std::shared_ptr<tBlankTarService>& slot, std::int32_t& end_code_slot,
                   std::int32_t end_code, const std::string& services);
  // Closes with `state` and `history_line`, or restores what it changed when
  // `request` (the base's command) is refused.
  bool CloseAs(std::int32_t state, const std::string& history_line,
               const std::function<bool()>& request);
  // The text of a tariff question that failed with `status`.
  std::string TariffFailureText(std::int32_t status);
  // Changes one of the two chosen lists (services or notes), priced.
  void ChangeChosenList(std::string& chosen, const std::string& new_list, bool notes);
  // Frees the services still held when the blank goes (no request).
  void DropHeldServices() noexcept;

  bool created_with_key_;

  // Order data.
  std::int32_t category_ = -1;
  std::string dest_place_;
  std::string dest_code_;
  std::string dest_phones_;
  std::string dest_name_;
  std::string dest_address_;
  std::string loc_phones_;
  std::string loc_name_;
  std::string serv_notes_;
  std::string services_;
  std::string message_;
  std::uint8_t account_bound_ = 0;

  // Talk data.
  std::string number_a_;
  std::string number_b_;
  DateTime talk_start_ = 0;
  DateTime talk_end_ = 0;
  std::int32_t talk_duration_ = 0;
  Money order_sum_ = 0;
  Money sum_a_ = 0;
  Money sum_b_ = 0;
  bool forced_dial_a_ = false;
  bool forced_dial_b_ = false;

  // Called-code data.
  bool special_numbers_stale_ = true;
  SpecialNumberLists special_numbers_;
  std::int32_t code_attribute_ = 0;

  // Pricing objects and caches. Lists that only a blank with a tariff key has
  // are null without one.
  std::unique_ptr<tBlankTarSession> tar_session_;
  std::unique_ptr<OfferedItemList> offered_items_;
  std::unique_ptr<NumberCache> number_cache_;
  std::unique_ptr<PhoneInfoCache> phone_info_cache_;
  std::unique_ptr<TariffCache> tariff_cache_;
  // Shared so that an operation working on a service keeps it alive while a
  // nested host message closes it.
  std::shared_ptr<tBlankTarService> service_a_;
  std::int32_t end_code_a_ = 0;
  std::shared_ptr<tBlankTarService> service_b_;
  std::int32_t end_code_b_ = 0;
  DateTime dial_time_ = 0;
  std::unique_ptr<NamedCodeList> currencies_;
  std::int32_t currency_code_ = -1;
  std::string currency_name_;
  std::unique_ptr<NamedCodeList> zones_;
  std::int32_t zone_id_ = -1;
  std::string zone_name_;
  std::string added_dest_phones_;
  std::string added_loc_phones_;
  std::string stored_info_text_;
  std::int32_t tar_service_kind_ = kOrderServiceKind;
  DateTime talk_start_candidate_ = 0;
  std::string info_template_;
  std::string prior_service_;
  std::int32_t prior_serv_value_ = 0;
  std::int32_t serv_flags_value_ = 0;
  InfoValueList info_values_;
};

}  // namespace roundup
