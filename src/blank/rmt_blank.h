// tRMTBlank: the base of every order blank, the object that stands for one order
// form the host has opened. It answers the host's blank messages through a fixed
// table of virtual operations (hooks with neutral base behaviour that the
// descendants override), asks the host for the order's data through requests,
// and is shown in the module's order window. Host's user-interface thread only.
//
// Lifetime: the registry owns host blanks. Releasing one calls BeforeDestroy
// (virtual, the blank still whole: it hides the window) and then the destructor,
// but only once nothing holds the blank (frame/object_hold.h). Descendants undo
// their own window and services in their destructors or in an override of
// BeforeDestroy that calls this one; they never rely on virtual calls from this
// destructor, which only detaches the window without asking the blank anything.
// An operation that sends a request and then goes on working on the blank holds
// it (tObjectHold) and may find it released afterwards (IsReleased).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "frame/blank_class.h"
#include "frame/internal_class.h"
#include "frame/message_record.h"

namespace roundup {

class KeyValueLines;

class tOrderWindow;
class tRMTCall;
class tRMTConn;
class tRMTSession;
class tRMTDialAddressList;
class tBlankHistory;

// Money: value times 10000.
using Money = std::int64_t;

// Blank states.
namespace blank_state {
inline constexpr std::int32_t kNew = -1;
inline constexpr std::int32_t kPostponed = 1;
inline constexpr std::int32_t kInService = 2;
inline constexpr std::int32_t kArchived = 5;
inline constexpr std::int32_t kAnnulled = 6;
}  // namespace blank_state

// The typed value area of a macro value answer (object message 3): kind byte,
// capacity/written count, data. Null when the caller wants text only.
struct TypedValueArea {
  std::uint8_t* data = nullptr;  // first byte of the area
  std::size_t length = 0;        // bytes of the area inside the record
};

class tRMTBlank : public tInternalClass {
 public:
  // Virtual constructor arguments: host handle, session handle, high and low half
  // of the tariff key.
  tRMTBlank(HostHandle host_handle, HostHandle session_handle, std::int32_t key_high,
            std::int32_t key_low);
  ~tRMTBlank() override;
  void BeforeDestroy() override;

  // ---- Non-virtual operations --------------------------------------------------
  // (low, high); asked of the host once the stored key is (-1, -1).
  void GetTarKey(std::int32_t& low, std::int32_t& high);
  void ClearStoredTarKey() { tar_key_low_ = tar_key_high_ = -1; }
  void LockSession();
  void UnlockSession();
  void LogCallAttached(tRMTCall* call);
  void LogCallDetached(tRMTCall* call);

  // The registry's handle of this blank (0 while unregistered); sent in print requests.
  HostHandle GetModuleHandle() const { return module_handle_; }
  void SetModuleHandle(HostHandle handle) { module_handle_ = handle; }
  // The class reference of this blank's dynamic class.
  virtual const BlankClassRef& ClassRef() const = 0;

  // The second step of creation, run right after construction by whoever creates
  // a blank (the registered class, previews, descriptions): the creation work
  // that needs the descendants' overrides, which a constructor cannot reach.
  virtual void CompleteCreation() {}

  // ---- Virtual operations, in slot order ----------------------------------------
  virtual std::string SaveFields();
  virtual void LoadFields(const std::string& text);
  virtual void SetWindow(tOrderWindow* window);
  virtual bool IsWindowFilling();
  virtual std::string GetInfoText();
  virtual void SetInfoText(const std::string& text);
  virtual std::int32_t GetTarGroup();
  virtual std::int32_t GetTarErrorCode();
  virtual std::int32_t GetHostZoneId();
  virtual std::string GetHostNumberA();
  virtual tRMTSession* GetSession();
  virtual std::int32_t GetOrderNumber();
  virtual DateTime GetOrderTime();
  virtual DateTime GetOrderedTime();
  virtual void SetOrderedTime(DateTime value);
  virtual DateTime GetExecTime();
  virtual void SetExecTime(DateTime value);
  virtual std::int32_t GetBlankCode();
  virtual void SetBlankCode(std::int32_t value);
  virtual std::int32_t GetOrderedDuration();
  virtual void SetOrderedDuration(std::int32_t value);
  virtual std::int32_t GetState();
  virtual void SetState(std::int32_t value);
  virtual std::int32_t GetFirstOperator();
  virtual std::int32_t GetLastOperator();
  virtual DateTime GetCloseTime();
  virtual DateTime GetHostTime();
  virtual std::int32_t GetCurrentOperator();
  virtual tRMTCall* GetSessionCall();
  virtual tRMTCall* GetCall(char letter);
  virtual tRMTConn* GetConnection();
  virtual bool IsShownInWindow();
  virtual std::string GetPartyLetters();
  virtual std::int32_t GetTalkDuration();
  virtual void SetTalkDuration(std::int32_t value);
  virtual std::int32_t GetPartyTalkDuration(char letter);
  virtual void SetPartyTalkDuration(char letter, std::int32_t value);
  virtual std::int32_t GetMaxTalkDuration();
  virtual std::int32_t GetPartyMaxTalkDuration(char letter);
  virtual std::int32_t GetHostValue1();
  virtual void SetHostValue1(std::int32_t value);
  virtual std::int32_t GetHostValue2();
  virtual void SetHostValue2(std::int32_t value);
  virtual std::string GetNumberTextB();
  virtual std::string GetNumberTextA();
  virtual Money GetOrderAmount();
  virtual tRMTDialAddressList* GetDialAddressList(char letter);
  virtual std::string GetKindText(std::int32_t kind);
  virtual std::int32_t GetHostFlags();
  virtual std::int32_t GetConferenceState();
  virtual std::string GetPartyText(char letter, std::int32_t kind);
  // Copies the field text into `buffer` when `length` (in: room) allows; always
  // writes the text's length back.
  virtual bool SaveToBuffer(char* buffer, std::int32_t& length, ResultCode* result);
  virtual bool LoadFromBuffer(const char* data, std::int32_t length, ResultCode* result);
  // Property records of messages 0x30002 / 0x30003 (the whole message record).
  virtual bool GetProperty(void* record, ResultCode* result);
  virtual bool SetProperty(void* record, ResultCode* result);
  virtual std::string GetDefaultTemplate();
  // Value of one print-template macro: the text form into `text`, the typed form
  // into `area` when one is given.
  virtual void GetMacroValue(std::int32_t form_id, const std::string& macro, std::string& text,
                             TypedValueArea* area, const std::string& format);
  virtual void RefreshWindow();
  virtual void AfterCreate(bool from_stored_data);
  virtual void OnTimer();
  virtual void RefreshWindowState();
  virtual void CallAttached(tRMTCall* call);
  virtual void CallDetached(tRMTCall* call);
  virtual void CallStateChanged(tRMTCall* call, std::int32_t value);
  virtual void CallTariffChanged(tRMTCall* call);
  virtual void CallReleased(tRMTCall* call);
  virtual std::int32_t GetCallCode(tRMTCall* call);
  virtual bool CallAnswered(tRMTCall* call);
  virtual bool BeforeTalk();
  virtual void PrepareDial();
  virtual bool CheckTimeLimit();
  virtual void ResetDial();
  virtual void ResyncTariff();
  virtual bool CanContinueTalk();
  virtual void RetariffTalk();
  virtual void TalkCheckpoint(std::uint8_t value);
  virtual void TalkEnded(std::int32_t kind, std::uint8_t value);
  virtual void OnHostNotice(std::int32_t value);
  virtual void CallInfoChanged(tRMTCall* call);
  virtual void UserConferenceInfo(std::int32_t value, const std::vector<std::int32_t>& values,
                                  std::uint8_t flag);
  virtual bool CallJoined(tRMTCall* call);
  virtual void ShowMessage(const std::string& text);
  virtual void ShowInWindow(std::int32_t mode);
  virtual void HideWindow();
  virtual void CommitWindowEdits();
  virtual void Print();
  virtual void PrintForm(std::int32_t value);
  virtual bool CanAttachCall(char letter);
  virtual bool CanArchive();
  virtual bool CanAnnul();
  virtual bool CanPostpone();
  virtual bool CanExecute();
  virtual bool CanDuplicate();
  virtual bool Archive(std::int32_t flag);
  virtual bool Annul(std::int32_t flag);
  virtual bool Postpone();
  virtual bool Execute();
  virtual tRMTBlank* Duplicate(std::int32_t kind);
  virtual bool CanConnectParty(char letter);
  virtual bool HasCall(char letter);
  virtual bool IsReadyToConnect();
  // Three outputs, in order.
  virtual void TranslateNumber(const std::string& number, std::string& out1, std::string& out2,
                               std::string& out3);
  virtual std::int32_t FindPhoneInfo(const std::string& text);
  virtual void ShowLastMessage();

  // ---- Class operations (called on the registered class without an instance) ---
  // One print form per class: 1000 + 100 x kind code.
  static std::int32_t PrintFormId(std::int32_t kind_code) { return 1000 + 100 * kind_code; }
  static bool ClassGetPrintForms(std::int32_t* ids, std::int32_t& count, std::int32_t kind_code);
  static std::string ClassGetMacroList(std::int32_t form_id);
  static std::int32_t ClassGetClassValue() { return -1; }
  // ClassGetKindCode, ClassGetKindName and ClassDescribeStored are abstract: every
  // registered descendant declares them.

  // ---- Plain accessors for the window and the descendants ---------------------------
  HostHandle GetSessionHandle() const { return session_handle_; }
  bool IsReadOnly() const { return read_only_; }
  void SetReadOnly(bool value) { read_only_ = value; }
  tOrderWindow* GetWindow() const { return window_; }
  std::int32_t GetShowCount() const { return show_count_; }
  void IncrementShowCount() { ++show_count_; }
  const std::string& GetLastMessage() const { return last_message_; }
  tBlankHistory& History() { return *history_; }
  const tBlankHistory& History() const { return *history_; }
  void SetLastMessage(const std::string& text) { last_message_ = text; }

 protected:
  // Fields written directly by LoadFields (without the virtual setters).
  HostHandle session_handle_;
  bool read_only_ = false;
  tOrderWindow* window_ = nullptr;
  std::int32_t show_count_ = 0;
  std::string info_text_;
  std::map<char, std::unique_ptr<tRMTDialAddressList>> dial_lists_;
  std::int32_t tar_key_low_;
  std::int32_t tar_key_high_;
  std::int32_t host_value1_ = 0;
  std::int32_t host_value2_ = 0;
  std::string last_message_;
  DateTime ordered_time_;
  DateTime exec_time_ = 0;
  std::int32_t blank_code_ = 0;
  std::int32_t state_ = blank_state::kNew;
  std::int32_t order_number_ = -1;
  DateTime order_time_;
  std::int32_t first_operator_ = -1;
  std::int32_t last_operator_ = -1;
  DateTime close_time_ = 0;
  DateTime host_time_ = 0;
  std::int32_t ordered_duration_ = -1;
  std::int32_t conference_state_ = -2;
  std::unique_ptr<tBlankHistory> history_;

  // The field store of a blank whose orders the host keeps: SaveToBuffer copies the
  // bytes of SaveFields (no terminator) when the room allows and always reports
  // their number; LoadFromBuffer reads a non-empty block as a field text.
  bool SaveFieldsToBuffer(char* buffer, std::int32_t& length, ResultCode* result);
  bool LoadFieldsFromBuffer(const char* data, std::int32_t length, ResultCode* result);
  // SaveFields and LoadFields on a key/value list that a descendant goes on to fill
  // or read, so that a field text is built and read once however deep the class.
  void SaveFieldsTo(KeyValueLines& fields);
  void LoadFieldsFrom(const KeyValueLines& fields);
  // What SaveFields writes and LoadFields reads, on a list they lend: a descendant
  // with fields of its own overrides these (calling its base's SaveFieldsTo and
  // LoadFieldsFrom) rather than SaveFields and LoadFields.
  virtual void WriteFields(KeyValueLines& fields);
  virtual void ReadFields(const KeyValueLines& fields);

 private:
  // Without any virtual call: the window that still holds this blank, visible or
  // not, lets go of it.
  void DetachFromWindow();

  HostHandle module_handle_ = 0;
};

// Writes `text` into the typed value area as a text value (kind 1), cut to the
// area's room; nothing without an area.
void WriteTypedText(TypedValueArea* area, const std::string& text);

// A macro's formatted text for the print engine: asks the blank with the format and
// no typed area; copies the text and its zero into `text` when it is strictly shorter
// than the in-length; always writes the text's length there.
void GetMacroText(std::int32_t form_id, tRMTBlank* blank, const std::string& macro,
                  std::int32_t* length, char* text, const std::string& format);

// The STATUS text of a state ("" for states without one).
std::string StateText(std::int32_t state);

}  // namespace roundup
