// tConferenceMTF: the conference-call order blank, the blank class this module
// registers. Party A pays from the account of the payer phone (CliPhone); the
// called parties are lettered B, C and onwards, each with a tariff record of its
// own. Everything else is the standard blank's. Host's user-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "conference/conf_phones.h"
#include "conference/conference_texts.h"
#include "conference/party_tariffs.h"
#include "standard/custom_mtf5.h"

namespace roundup {

class tCreditBlankTarSession;

class tConferenceMTF : public tCustomMTF5 {
 public:
  static constexpr std::int32_t kKindCode = PT_KIND_CONFERENCE;

  tConferenceMTF(HostHandle host_handle, HostHandle session_handle, std::int32_t key_high,
                 std::int32_t key_low);
  ~tConferenceMTF() override;

  const BlankClassRef& ClassRef() const override;

  // ---- Class operations -----------------------------------------------------
  static std::int32_t ClassGetKindCode() { return kKindCode; }
  static const char* ClassGetKindName();
  static std::string ClassGetMacroList(std::int32_t form_id);
  // The one-line row of a stored conference order; empty for anything unreadable.
  static std::string ClassDescribeStored(const char* data, std::int32_t length);

  // ---- The payer ------------------------------------------------------------
  virtual std::string GetCliPhone() { return cli_phone_; }
  // Sets the payer phone and opens its account for viewing (conference_account.cpp).
  virtual void SetCliPhone(const std::string& phone);
  virtual std::string GetCliPhoneSw() { return cli_phone_sw_; }
  virtual void SetCliPhoneSw(const std::string& value) { cli_phone_sw_ = value; }
  virtual std::uint32_t GetLocPhonesAlerts() { return loc_phones_alerts_; }

  bool GetCliPhoneAlert() const { return cli_phone_alert_; }
  bool GetCliPhoneChanged() const { return cli_phone_changed_; }
  // The window marks a payer typed anew; only loading clears the mark.
  void SetCliPhoneChanged() { cli_phone_changed_ = true; }
  // The window writes the typed payer back without opening the account.
  void StoreCliPhone(const std::string& phone) { cli_phone_ = phone; }
  const std::string& PendingNodes() const { return pending_nodes_; }
  void SetPendingNodes(const std::string& letters) { pending_nodes_ = letters; }

  // True when the phone fails the account test: its second number form is
  // empty, or the directory's phone information code for that form is 1.
  bool FailsAccountTest(const std::string& phone);
  // The credit session, none before creation completed.
  tCreditBlankTarSession* CreditSession() const;

  // ---- Field store (conference_fields.cpp) -----------------------------------
  void WriteFields(KeyValueLines& fields) override;
  void ReadFields(const KeyValueLines& fields) override;

  // ---- Parties ----------------------------------------------------------------
  std::string GetPartyLetters() override;
  std::int32_t GetTalkDuration() override;
  void SetTalkDuration(std::int32_t value) override;
  std::int32_t GetPartyTalkDuration(char letter) override;
  void SetPartyTalkDuration(char letter, std::int32_t value) override;

  std::int32_t GetPartyCount() const { return conf_phones_.Count(); }
  TConfPhoneB GetParty(std::int32_t index) const { return conf_phones_.Party(index); }
  TConfPhoneB GetPartyByLetter(char letter) const;
  std::string GetPartyPhone(char letter) const;
  std::string GetPartyServices(std::int32_t index) const;
  std::string GetPartyNotes(std::int32_t index) const;
  std::string GetAllPartyPhones() const { return conf_phones_.AllPhones(); }
  ConfPhoneList& ConfPhones() { return conf_phones_; }
  const ConfPhoneList& ConfPhones() const { return conf_phones_; }

  // The tariff record of `letter`; none for letters beyond the 32 records.
  PartyTariff* PartyTariffOf(char letter) { return party_tariffs_.Find(letter); }
  PartyTariffs& Tariffs() { return party_tariffs_; }

  // ---- Account (conference_account.cpp) ------------------------------------------
  bool AccountChanged() override;
  bool AuthorizeAccount(bool view_only, std::int32_t* error) override;
  void SetLocPhones(const std::string& text) override;
  void AfterCreate(bool from_stored_data) override;

  // ---- Checks before service (conference_checks.cpp) --------------------------------
  bool CanExecute() override;
  bool CanConnectParty(char letter) override;

  // ---- Texts for the host (conference_texts.cpp, conference_print.cpp) -------------
  std::string GetDefaultTemplate() override;
  void GetMacroValue(std::int32_t form_id, const std::string& macro, std::string& text,
                     TypedValueArea* area, const std::string& format) override;
  std::string DefaultInfoTemplate() override;
  std::string GetInfoMacro(const std::string& name, const std::string& format) override;
  std::string GetPartyText(char letter, std::int32_t kind) override;
  // The row of this blank as DescribeStored gives it for its stored text.
  std::string DescribeRow();

  // ---- Party legs, money and commands ---------------------------------------
  // (conference_legs.cpp, conference_money.cpp, conference_party_edits.cpp,
  // conference_charges.cpp, conference_talk.cpp, conference_commands.cpp)

  // The services text a called party's leg is priced with: the party's notes
  // followed by its services, as one comma list. Empty for 'A' and for letters
  // without a party.
  std::string GetPartyServicesText(char letter) const;

  // A called party's own leg on the payer's account, opened on the call attached
  // under `letter`. False without a tariff record or a call, or when the tariff
  // server refuses the leg.
  bool StartPartyService(char letter);
  // The party's call ended: a running leg is recalculated with `end_code`, one
  // never started is closed and freed.
  void StopPartyService(std::int32_t end_code, char letter);
  // Closes the party's leg and moves its amount into the record's Money; forced
  // adds 501 to the end code.
  void ClosePartyService(std::int32_t seconds, const std::string& services, char letter,
                         bool forced);
  // Closes the leg of every called party that holds one, in letter order.
  void CloseAllPartyServices(bool forced);

  // Party B of the inherited steps is the first called party's record.
  bool StartServiceB() override;
  void StopServiceB(std::int32_t end_code) override;
  void CloseServiceB(std::int32_t seconds, const std::string& services, bool forced) override;
  // The payer's leg as the standard blank closes it; record 'A' then holds SumA.
  void CloseServiceA(std::int32_t seconds, const std::string& services, bool forced) override;

  // ---- Money and time limits (conference_money.cpp) ---------------------------
  void UpdateServices() override;
  // SumA, the payer's running leg and every running party leg; closed party legs
  // are in their records' Money, not here.
  Money GetOrderAmount() override;
  // The seconds the payer's account allows party `letter`'s leg (the payer's own
  // leg for 'A'); 0 for a letter without a tariff record.
  virtual std::int32_t GetPartyMaxDuration(std::int32_t* error, char letter);
  std::int32_t GetMaxDuration(std::int32_t* error = nullptr) override;
  std::int32_t GetPartyMaxTalkDuration(char letter) override;

  // ---- Edits of a party's services and notes (conference_party_edits.cpp) -----
  // The window's cell editors. A change that the party's running leg cannot pay
  // for the time already talked is refused and the leg priced back; a change
  // the tariff server refuses outright is undone.
  void SetPartyServices(std::int32_t index, const std::string& list);
  void SetPartyNotes(std::int32_t index, const std::string& list);

  // ---- Charges at the close of the order (conference_charges.cpp) --------------
  // Every called party's services on its own leg (created when missing) or, for
  // ChargeServicesAlone, as a cost of the services of a party without a leg.
  // Every party is tried; true when all of them are paid for.
  bool ChargeServicesOnB() override;
  bool ChargeServicesAlone() override;

  // ---- The talk of all parties (conference_talk.cpp) ----------------------------
  // The inherited talk handlers, on each called party's own leg.
  bool CanContinueTalk() override;
  void RetariffTalk() override;
  void TalkCheckpoint(std::uint8_t flag) override;
  void TalkEnded(std::int32_t kind, std::uint8_t value) override;
  bool IsReadyToConnect() override;
  void FinishCalls(std::int32_t kind, std::uint8_t value) override;

  // ---- Commands (conference_commands.cpp) ----------------------------------------
  bool Archive(std::int32_t keep_call_a) override;
  bool Annul(std::int32_t keep_call_a) override;
  bool Postpone() override;
  bool Execute() override;
  // Asks the connection to delete the switch's conference of this blank; 0
  // without a connection or a conference. The id is cleared only when the host
  // reports the deletion.
  std::int32_t LeaveUserConference();

  // ---- Calls and the switch's conference --------------------------------------
  // (conference_calls.cpp, conference_dial_lists.cpp, conference_switch.cpp,
  // conference_timer.cpp)
  // Party A: the calling phones; any other letter: the numbers of its party's
  // phone field (empty for a letter without a party).
  tRMTDialAddressList* GetDialAddressList(char letter) override;
  void CallAttached(tRMTCall* call) override;
  // Party A as in any order; a called party opens its own leg on the payer's
  // account and answers whether the account allows it any seconds.
  bool CallAnswered(tRMTCall* call) override;
  // Ends the leg of the released call's party only, then lets the line go by
  // the release rule.
  void CallReleased(tRMTCall* call) override;
  // The forced redial of A and each running leg's recalculation once a period.
  void OnTimer() override;
  // Dials A, then B and every call attached under the letters after B.
  void PrepareDial() override;
  // Creates the switch's conference on the first join (the calls wait in
  // PendingNodes until the host reports it), then adds each joining channel.
  // Always false.
  bool CallJoined(tRMTCall* call) override;
  // The host's report of a switch conference: adds the waiting calls, or
  // forgets the conference when it was deleted.
  void UserConferenceInfo(std::int32_t id, const std::vector<std::int32_t>& nodes,
                          std::uint8_t deleted) override;
  // The switch conference this blank created, -2 for none.
  std::int32_t UserConferenceId() const { return conference_state_; }

 protected:
  std::unique_ptr<tBlankTarSession> CreateTarSession() override;

 private:
  // Frees the party services still held when the blank goes (no request).
  void DropPartyServices() noexcept;

  std::string pending_nodes_;
  std::string cli_phone_;
  std::string cli_phone_sw_;
  std::uint32_t loc_phones_alerts_ = 0;
  bool cli_phone_alert_ = false;
  bool cli_phone_changed_ = false;
  ConfPhoneList conf_phones_;
  PartyTariffs party_tariffs_;

  // Changes party `index`'s services (or, with `notes`, its notes) to `list`.
  void ChangePartyList(std::int32_t index, const std::string& list, bool notes);
  // The tariff session's error text, empty without a session.
  std::string SessionErrorText();
  // The channel of the call attached under `letter`, -1 without one.
  std::int32_t PartyChannel(char letter);
  // One party's share of ChargeServicesOnB and ChargeServicesAlone.
  bool ChargePartyOnLeg(char letter);
  bool ChargePartyAlone(char letter);
  // Per tariff record, the services text whose cost ChargeServicesAlone put
  // into the party's money: a later charge on a leg must not take it again.
  std::array<std::string, PartyTariffs::kCount> charged_alone_;

  // Prices the running leg of record `k` again for the party's seconds (not
  // final); false when the leg cannot be priced or the payer's money no longer
  // covers it, and then the party's line is let go while the others talk on.
  bool RepricePartyLeg(std::int32_t k, bool forced);

  // CallAnswered's step for party A's call.
  bool AnswerPayer(tRMTCall& call, DateTime t);
};

}  // namespace roundup
