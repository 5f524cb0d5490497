// The simulated exchange behind the emulator: the operator and the sessions,
// the calls and connections of the switch, the blanks the host knows, the
// directory, host parameters and the tariff server's data. Plain data, filled
// from an exchange description file and changed by the module's requests and
// by scenario events. Texts are UTF-8 here; the wire carries Windows-1251.
// Host emulator and its tests only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "host/tariff_model.h"

namespace roundup::host {

using Handle = std::uint32_t;

// Call states and phases as this exchange reports them. The module knows 0 and
// 11 as the ends of a call and phase 0 as a call no longer in a talk.
inline constexpr std::int32_t kCallStateIdle = 0;
inline constexpr std::int32_t kCallStateRinging = 3;
inline constexpr std::int32_t kCallStateTalk = 5;
inline constexpr std::int32_t kCallStateReleased = 11;
inline constexpr std::int32_t kCallStateCleared = 12;
inline constexpr std::uint8_t kCallPhaseTalk = 2;

// What call request 0x20025 answers: the call's value, an integer the module
// does not use, and when the call's talk began and ended (0: not yet).
struct TariffCounters {
  std::int32_t unused = 0;
  std::int32_t value = 0;
  DateTime start = 0;
  DateTime end = 0;
};

struct Call {
  Handle handle = 0;
  char party = ' ';
  std::int32_t state = 0;
  std::uint8_t phase = 0;
  std::uint8_t report_indicator = 0;
  std::int32_t channel = -1;
  bool incoming = false;
  std::string number;
  std::string caller_number;  // calling-line number
  std::string text;
  std::string info;
  std::int32_t value_a = -1;   // 0x20023
  std::int32_t value_c = -1;   // 0x2000B
  std::int32_t value_0f = -1;  // 0x2000F
  std::int32_t value_10 = -1;  // 0x20010
  DateTime time = 0;           // 0x2000C; 0 answers the emulator's clock
  std::int32_t autodial = -1;
  std::optional<std::vector<std::uint8_t>> dial_address;  // 401 bytes
  TariffCounters counters;
  // What the module told the call.
  std::vector<std::int32_t> commands;  // 0x20018 values
  std::vector<std::int32_t> dials;     // 0x2001D values
  bool hung_up = false;
  bool line_released = false;
  int line_releases = 0;  // 0x2001F received
};

struct UserConference {
  std::int32_t id = 0;
  std::int32_t base_channel = -1;
  std::vector<std::int32_t> channels;
  bool deleted = false;
};

struct Connection {
  Handle handle = 0;
  std::int32_t state = 0;
  bool ended = false;
  std::vector<std::int32_t> time_warnings;  // 0x40008 flags received
  std::vector<UserConference> conferences;
  std::int32_t next_conference_id = 1;
};

struct Session {
  Handle handle = 0;
  Handle call = 0;           // 0x10005
  Handle selected_call = 0;  // 0x1001F
  int lock_depth = 0;
  int locks = 0;
  bool forgotten = false;
  int requeued = 0;
  int duplicated = 0;
  std::vector<Handle> reported_calls;
  std::vector<std::pair<char, Handle>> attach_requests;
};

struct PrintedMacro {
  std::string name;
  std::string value;  // readable form of the typed value; empty when none
};

struct PrintJob {
  Handle blank = 0;  // the module's handle of the blank
  std::int32_t form_id = 0;
  std::vector<PrintedMacro> macros;
  bool form_only = false;  // request 11
};

// A blank as the host keeps it: the host's half of an order.
struct HostBlank {
  Handle host_handle = 0;
  Handle module_handle = 0;
  Handle session = 0;
  std::int32_t order_number = -1;
  DateTime order_time = 0;  // 0 answers the emulator's clock
  std::int32_t key_low = -1;
  std::int32_t key_high = -1;
  // What request 0x3001A answers when set; otherwise the status of the last
  // tariff query that carried the blank's tariff key (0 before any).
  std::optional<std::int32_t> tariff_error;
  std::int32_t zone = -1;
  std::string number_a;
  DateTime host_time = 0;  // 0 answers the emulator's clock
  std::map<char, Handle> calls;
  Handle connection = 0;
  // The module handle a duplicate request answers; 0: the host copies the
  // blank (its field text becomes a new blank of the same session).
  Handle duplicate_answer = 0;
  // The host's own state of the order, set by archive (5), annul (6) and
  // postpone (1); -1 while it is open.
  std::int32_t state = -1;
  // The host lets go of the blank (object message 1) once the message in which
  // it was archived, annulled or postponed has returned.
  bool release_when_closed = false;
  std::string stored_text;      // Windows-1251 field text to create the blank from
  // What the module asked of the host for this blank.
  std::vector<std::string> messages;  // shown, UTF-8
  int archive_requests = 0;
  int annul_requests = 0;
  int postpone_requests = 0;
  int execute_requests = 0;
  int duplicate_requests = 0;
  // The talk the host runs on the blank's connection.
  bool talking = false;
  std::int32_t talk_seconds = 0;
  // A blank with called parties beyond B (its party letters say so) is timed
  // party by party: each talking party's seconds and limit are its own.
  bool per_party = false;
  // The parties the host released at their limit, with the talk second.
  std::vector<std::pair<char, std::int32_t>> released_at_limit;
};

struct DiallingCode {
  std::string code;
  std::vector<std::string> places;
  std::array<std::string, 4> special{};
  std::int32_t attribute = 0;  // entry +502
  std::int32_t value = 0;      // entry +498
};

struct Subscriber {
  std::string name;
  std::string phones;
  std::string street;
  std::string house;
  std::string flat;
};

struct PhoneInfo {
  std::string phone;
  std::int32_t value = 0;
  std::string text;
};

// How numbers beginning with a prefix are rewritten (query 25), per zone; a
// zone of -1 serves every zone.
struct NumberFormRule {
  std::int32_t zone = -1;
  std::string prefix;
  std::string first;
  std::string second;
  std::string third;
};

struct NamedCode {
  std::int32_t code = 0;
  std::string name;
};

struct ChannelAttribute {
  std::int32_t channel = 0;
  std::int32_t attribute = 0;
  std::string text;
};

struct Directory {
  std::vector<DiallingCode> codes;
  std::vector<Subscriber> subscribers;
  std::vector<PhoneInfo> phones;
  std::vector<NumberFormRule> number_forms;
  std::vector<NamedCode> currencies;
  std::vector<NamedCode> zones;
  std::vector<ChannelAttribute> channel_attributes;
  std::map<std::string, std::int32_t> number_checks;  // request 12
  std::int32_t number_check_default = 0;
};

struct KeyRule {
  std::uint16_t key = 0;
  std::int32_t shift = -1;  // -1: any shift state
  bool handled = true;
  std::optional<std::uint16_t> replacement;
};

struct ExchangeModel {
  std::string name;
  DateTime clock_start = 0;  // 0: the real time when the emulator starts
  std::int32_t operator_id = -1;
  std::string operator_name;
  Handle current_session = 0;
  std::map<Handle, Session> sessions;
  std::map<Handle, Call> calls;
  std::map<Handle, Connection> connections;
  std::map<Handle, HostBlank> blanks;  // by host handle
  Directory directory;
  std::map<std::int32_t, std::int32_t> integer_parameters;
  std::map<std::int32_t, std::string> text_parameters;
  std::vector<KeyRule> keys;
  std::int32_t activation_veto = 0;
  TariffModel tariff;
  // What the module did at the module level.
  int window_shown = 0;
  int window_hidden = 0;
  std::vector<PrintJob> prints;
  std::int32_t next_order_number = 1;
  // The channel the switch gives the next call it dials without one.
  std::int32_t next_channel = 40;

  Session* FindSession(Handle h);
  Call* FindCall(Handle h);
  Connection* FindConnection(Handle h);
  HostBlank* FindBlank(Handle host_handle);
  HostBlank* FindBlankByModuleHandle(Handle module_handle);
  // The blank that has the call attached as one of its parties.
  HostBlank* FindBlankOfCall(Handle call);
  // A handle not yet used by any object of the model.
  Handle NewHandle() const;
};

}  // namespace roundup::host
