/*
 * Tries every step's arguments before a scenario is played, so that a bad line is reported with
 * its number instead of stopping the play halfway. CheckScenarioSteps walks the steps in order,
 * looks up a checker by the step's verb and hands it a CheckContext; the checker throws BadStep at
 * the first thing wrong, and that becomes one error line. The set of blank names is shared by all
 * steps and grows as "create ... as" steps pass, so the order of the steps matters. Message fields
 * are checked by building the record with the player's own BuildMessageRecord and dropping the
 * result. The ranges and field tables for "set", "fault", "on" and "expect" repeat what
 * ScenarioPlayer accepts and have to change together with it.
 */
#include "host/scenario_check.h"

#include <algorithm>

#include <climits>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "host/scenario_player.h"
#include "host/typed_value.h"
#include "host/wire_format.h"

namespace roundup::host {
namespace {

// 604800 seconds, the most that one "tick" or "wait" may pass; ScenarioPlayer::Step tests the same
// bound when it plays them.
constexpr std::int64_t kWeekSeconds = 86400 * 7;

// Thrown by a checker with what is wrong with the step.
class BadStep : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a checker works with: the step and the names known at that point. The context is passed as
// const, yet names is a reference, so the "create" checker can still add to the set that later
// steps see. It holds references and must not outlive the call.
struct CheckContext {
  const ScenarioStep& step;
  std::set<std::string>& names;  // blanks named so far

  const std::vector<std::string>& args() const { return step.args; }

  // Bounds and value are 64 bits wide, so INT32_MIN and UINT32_MAX both fit and a value too large
  // is refused rather than cut: "4294967296" as a handle gives an error, not handle 0. Returns the
  // number for callers that go on to use it.
  std::int64_t Number(const std::string& word, std::int64_t lo, std::int64_t hi,
                      const std::string& what) const {
    auto n = ParseNumber(word);
    if (!n) throw BadStep(what + " \"" + word + "\" is not a number");
    if (*n < lo || *n > hi)
      throw BadStep(what + " " + word + " is out of range " + std::to_string(lo) + ".." +
                    std::to_string(hi));
    return *n;
  }
  // Accepts a word as the object a step acts on. Names come first, so a blank whose name looks
  // like a number passes without a range check. "window" and "this" count just for the steps
  // inside "on", where request_words is true.
  void Target(const std::string& word, bool request_words = false) const {
    if (names.count(word)) return;
    if (request_words && (word == "window" || word == "this")) return;
    // Tested here before Number does it again, so that a misspelt name gets a message about names
    // and not one about numbers.
    if (!ParseNumber(word))
      throw BadStep("\"" + word + "\" is neither a blank named by an earlier \"create ... as\" nor a handle");
    Number(word, 0, UINT32_MAX, "handle");
  }
  // Starts at 1, unlike Target, which lets handle 0 through: the player refuses a call handle of 0
  // as well.
  void Call(const std::string& word) const { Number(word, 1, UINT32_MAX, "call handle"); }
  // The fields of a message as "send" builds them, tried on a dummy handle.
  void MessageFields(std::uint32_t number, std::vector<std::string> words) const {
    // Real handles exist only once "create" is played, so each known name stands for 1 here. That
    // is enough for the builder to accept the name as the value of a numeric field.
    std::map<std::string, std::uint32_t> dummy;
    for (const auto& n : names) dummy[n] = 1;
    bool no_record = false;
    std::string error;
    try {
      // An empty result has two meanings: a refused word, with error set, or a message sent
      // without a record, with error empty. Only the first is an error.
      if (!BuildMessageRecord(number, words, dummy, &no_record, &error) && !error.empty())
        throw BadStep(error);
    } catch (const BadStep&) {
      throw;
    } catch (const std::exception& e) {
      // The builder throws an exception type private to the player's source, so it is caught by
      // its base class and turned into BadStep. CheckScenarioSteps catches nothing but BadStep;
      // without this a value out of range would end the whole check.
      throw BadStep(e.what());
    }
  }
  // The usage text is the complete error message, so it should name the allowed words itself.
  void OneOf(const std::string& word, std::initializer_list<const char*> allowed,
             const std::string& usage) const {
    for (const char* a : allowed)
      if (word == a) return;
    throw BadStep(usage);
  }
};

using Checker = std::function<void(const CheckContext&)>;

// Shared by "send", with at = 0, and by "on ... send", with at on the target. The target is at
// a[at], the message number at a[at + 1], and all later words are fields. The caller must make
// sure that the first two exist.
void CheckSend(const CheckContext& c, std::size_t at, bool request_words) {
  const auto& a = c.args();
  c.Target(a[at], request_words);
  auto number = static_cast<std::uint32_t>(c.Number(a[at + 1], 0, UINT32_MAX, "message number"));
  c.MessageFields(number, std::vector<std::string>(a.begin() + static_cast<std::ptrdiff_t>(at) + 2, a.end()));
}

// Fields of "set KIND HANDLE FIELD VALUE ...": a number's range or any text.
struct SetField {
  std::int64_t lo = 0;
  std::int64_t hi = -1;  // below lo: a text
};
constexpr SetField kText{};
constexpr SetField kInt{INT32_MIN, INT32_MAX};
// The phase is stored in a single byte by SetModel, so 256 must be stopped here.
constexpr SetField kByteField{0, 0xFF};
constexpr SetField kHandleField{0, UINT32_MAX};

// Fields that "set" knows, by kind of object. SetModel has its own chain of comparisons for the
// same names: a field added here alone passes the check and then aborts the play. The table is
// built on first use.
const std::map<std::string, std::map<std::string, SetField>>& SetFields() {
  static const std::map<std::string, std::map<std::string, SetField>> fields = {
      {"call",
       {{"state", kInt}, {"phase", kByteField}, {"channel", kInt}, {"incoming", kInt},
        {"number", kText}, {"caller_number", kText}, {"text", kText}, {"info", kText},
        {"autodial", kInt}, {"party", kText}}},
      {"blank",
       {{"tariff_error", kInt}, {"zone", kInt}, {"number_a", kText}, {"connection", kHandleField},
        {"order_number", kInt}, {"duplicate", kHandleField}, {"stored_text", kText},
        {"release_when_closed", kInt}}},
      {"connection", {{"state", kInt}}},
      {"session", {{"call", kHandleField}, {"selected_call", kHandleField}}},
  };
  return fields;
}

// "param", "channel" and "text-param" have shapes of their own and return early. The other kinds
// take a handle and then pairs: in "set call 7 state 2 number 100" the index i visits "state" at 2
// and "number" at 4, and ends at 6.
void CheckSet(const CheckContext& c) {
  const auto& a = c.args();
  if (a[0] == "param") {
    if (a.size() != 3) throw BadStep("set param ID VALUE");
    c.Number(a[1], INT32_MIN, INT32_MAX, "parameter id");
    c.Number(a[2], INT32_MIN, INT32_MAX, "parameter value");
    return;
  }
  if (a[0] == "channel") {
    // set channel N kind|direction TEXT ...
    if (a.size() < 4 || a.size() % 2 != 0) throw BadStep("set channel N kind|direction TEXT ...");
    // The count was tested as even and at least 4: the word "channel", its number, and one or more
    // pairs. The loop below can therefore read the words two by two.
    c.Number(a[1], INT32_MIN, INT32_MAX, "channel");
    for (std::size_t i = 2; i < a.size(); i += 2)
      c.OneOf(a[i], {"kind", "direction"}, "a channel has a kind and a direction");
    return;
  }
  if (a[0] == "text-param") {
    if (a.size() != 3) throw BadStep("set text-param ID TEXT");
    c.Number(a[1], INT32_MIN, INT32_MAX, "parameter id");
    return;
  }
  auto kind = SetFields().find(a[0]);
  if (kind == SetFields().end())
    throw BadStep("set call|blank|connection|session|param|text-param ...");
  c.Number(a[1], 1, UINT32_MAX, a[0] + " handle");
  std::size_t i = 2;
  while (i < a.size()) {
    const std::string& name = a[i];
    // "field" is followed by a key and a value, so it takes three words where other fields take
    // two. It has to be caught before the lookup, because the table has no such entry.
    if (a[0] == "blank" && name == "field") {
      // set blank HOST field KEY VALUE: one key of the stored text
      if (i + 2 >= a.size()) throw BadStep("set blank HOST-HANDLE field KEY VALUE");
      std::string error;
      // Called for its verdict alone; the converted value is dropped and worked out again when the
      // step is played.
      if (!StoredFieldValue(a[i + 2], &error)) throw BadStep("field " + a[i + 1] + ": " + error);
      i += 3;
      continue;
    }
    auto field = kind->second.find(name);
    if (field == kind->second.end()) throw BadStep("a " + a[0] + " has no field \"" + name + "\"");
    if (i + 1 >= a.size()) throw BadStep("set " + a[0] + " HANDLE FIELD VALUE ...: " + name + " has no value");
    const std::string& value = a[i + 1];
    // "last" is the one word allowed in place of a number: the player then clears the set tariff
    // error instead of storing one.
    const bool last_status = a[0] == "blank" && name == "tariff_error" && value == "last";
    if (field->second.hi >= field->second.lo && !last_status)
      c.Number(value, field->second.lo, field->second.hi, name);
    i += 2;
  }
}

void CheckFault(const CheckContext& c) {
  const auto& a = c.args();
  if (a[0] == "clear") {
    if (a.size() != 1) throw BadStep("fault clear takes nothing more");
    return;
  }
  if (a[0] == "unterminated-texts" || a[0] == "excess-entries" || a[0] == "oversized-copy-back") {
    if (a.size() != 2) throw BadStep("fault " + a[0] + " on|off");
    c.OneOf(a[1], {"on", "off"}, "fault " + a[0] + " on|off");
    return;
  }
  c.OneOf(a[0], {"request", "query"}, "fault request|query NUMBER refuse|raise|fail ...");
  if (a.size() < 3) throw BadStep("fault request|query NUMBER refuse|raise|fail ...");
  // Request numbers are unsigned and query codes signed, so the two forms need different ranges.
  if (a[0] == "request") c.Number(a[1], 0, UINT32_MAX, "request number");
  else c.Number(a[1], INT32_MIN, INT32_MAX, "query code");
  c.OneOf(a[2], {"refuse", "raise", "fail"}, "a fault is refuse, raise or fail");
  // Index of the optional count of times. It moves from 3 to 4 for "fail", whose status comes
  // first: in "fault query 5 fail 2 3" the status is 2 and the count 3.
  std::size_t times_at = 3;
  if (a[2] == "fail") {
    if (a[0] != "query") throw BadStep("fail is for queries");
    if (a.size() < 4) throw BadStep("fault query CODE fail STATUS [TIMES]");
    c.Number(a[3], INT32_MIN, INT32_MAX, "status");
    times_at = 4;
  }
  if (a.size() > times_at + 1) throw BadStep("fault " + a[0] + " takes at most one count of times");
  if (a.size() == times_at + 1) c.Number(a[times_at], 1, INT32_MAX, "times");
}

// Walks the words with the index at, which steps over the optional occurrence. For "on request 9 2
// send this 12" it goes from 2 to 3, where "send" stands, and CheckSend starts at 4, the target.
void CheckOn(const CheckContext& c) {
  const auto& a = c.args();
  const char* usage = "on request|query NUMBER [NTH|every] send TARGET MESSAGE [FIELD=VALUE ...] | "
                      "release TARGET";
  if (a[0] == "clear") {
    if (a.size() != 1) throw BadStep("on clear takes nothing more");
    return;
  }
  c.OneOf(a[0], {"request", "query"}, usage);
  if (a.size() < 4) throw BadStep(usage);
  if (a[0] == "request") c.Number(a[1], 0, UINT32_MAX, "request number");
  else c.Number(a[1], INT32_MIN, INT32_MAX, "query code");
  std::size_t at = 2;
  // A word that is neither "every" nor a number is left in place and read as the action. Without
  // an occurrence the player takes the first one.
  if (a[at] == "every") ++at;
  else if (ParseNumber(a[at])) c.Number(a[at++], 1, 1000000, "occurrence");
  // The action and its target must both be there before either is read; "send" needs a message
  // number as well, tested below.
  if (at + 1 >= a.size()) throw BadStep(usage);
  if (a[at] == "release") {
    if (at + 2 != a.size()) throw BadStep("on ... release TARGET takes nothing more");
    c.Target(a[at + 1], true);
  } else if (a[at] == "send") {
    if (at + 2 >= a.size()) throw BadStep(usage);
    CheckSend(c, at + 1, true);
  } else {
    throw BadStep(usage);
  }
}

// The expectation words: the fewest words after the first, the most (-1: any),
// and what the words must be.
struct ExpectWord {
  // The counts leave out the expectation word itself, while args() includes it, so with min 3 a
  // check may read up to args()[3]. CheckExpect tests the counts before it calls check.
  std::size_t min;
  int max;
  std::function<void(const CheckContext&)> check;
};

// The table of expectations, built once. The helpers at the top make the checks that several
// entries share.
const std::map<std::string, ExpectWord>& ExpectWords() {
  auto number = [](std::int64_t lo, std::int64_t hi, const char* what) {
    // Captures by copy, because the check stays in the static table long after this function and
    // its parameters are gone.
    return [=](const CheckContext& c) { c.Number(c.args()[1], lo, hi, what); };
  };
  auto none = [](const CheckContext&) {};
  // expect call|connection|blank HANDLE FIELD VALUE: the switch's view of an object.
  auto switch_field = [](std::vector<std::string> fields) {
    // The list of fields is copied into the check for the same reason. The value itself is not
    // looked at, only the handle and the field name.
    return [fields](const CheckContext& c) {
      c.Number(c.args()[1], 1, UINT32_MAX, c.args()[0] + " handle");
      if (std::find(fields.begin(), fields.end(), c.args()[2]) == fields.end())
        throw BadStep("a " + c.args()[0] + " has no field \"" + c.args()[2] + "\" to expect");
    };
  };
  static const std::map<std::string, ExpectWord> words = {
      {"started", {0, 0, none}},
      {"refused-start", {0, 0, none}},
      {"kind-code", {1, 1, number(INT32_MIN, INT32_MAX, "kind code")}},
      {"kind-name", {1, 1, none}},
      {"answer", {1, 1,
                  [](const CheckContext& c) {
                    c.OneOf(c.args()[1], {"true", "false"}, "expect answer true|false");
                  }}},
      {"result", {1, 1, number(INT32_MIN, INT32_MAX, "result code")}},
      {"field", {3, -1,
                 [](const CheckContext& c) {
                   // Only the operator can be judged here. Which fields exist depends on the
                   // answer that is last when the expectation is played.
                   c.OneOf(c.args()[2], {"=", "!=", "contains"}, "expect field NAME =|!=|contains VALUE");
                 }}},
      {"text", {2, -1,
                [](const CheckContext& c) {
                  c.OneOf(c.args()[1], {"contains", "lacks"}, "expect text contains|lacks TEXT");
                }}},
      {"request", {1, 2,
                   [](const CheckContext& c) {
                     c.Number(c.args()[1], 0, UINT32_MAX, "request number");
                     if (c.args().size() == 3)
                       c.OneOf(c.args()[2], {"true", "false"}, "expect request NUMBER [true|false]");
                   }}},
      {"no-request", {1, 1, number(0, UINT32_MAX, "request number")}},
      {"query", {1, 1, number(INT32_MIN, INT32_MAX, "query code")}},
      {"no-query", {1, 1, number(INT32_MIN, INT32_MAX, "query code")}},
      {"shown", {1, -1, none}},
      {"violations", {1, 1, number(0, INT32_MAX, "count")}},
      {"call", {3, 3, switch_field({"state", "phase", "channel", "number", "lines-released", "dials", "hung-up"})}},
      {"connection", {3, 3, switch_field({"state", "ended"})}},
      {"blank", {3, 3, switch_field({"talking", "talk-seconds", "archived"})}},
      {"balance", {2, 2,
                   [](const CheckContext& c) {
                     c.Number(c.args()[1], 1, INT32_MAX, "account");
                     if (!ParseMoney(c.args()[2])) throw BadStep("balance \"" + c.args()[2] + "\" is not an amount");
                   }}},
      {"open-legs", {2, 2,
                     [](const CheckContext& c) {
                       c.Number(c.args()[1], 1, INT32_MAX, "account");
                       c.Number(c.args()[2], 0, INT32_MAX, "count of legs");
                     }}},
      {"leg", {3, 3,
               [](const CheckContext& c) {
                 c.Number(c.args()[1], 1, INT32_MAX, "leg");
                 c.OneOf(c.args()[2],
                         {"state", "seconds", "amount", "unpaid", "number", "services", "account", "end-code"},
                         "a leg has state, seconds, amount, unpaid, number, services, account and end-code");
                 const std::string& f = c.args()[2];
                 // The values of the other leg fields pass unchecked; these two must read as
                 // money.
                 if ((f == "amount" || f == "unpaid") && !ParseMoney(c.args()[3]))
                   throw BadStep(f + " \"" + c.args()[3] + "\" is not an amount");
               }}},
      {"members", {3, 3,
                   [](const CheckContext& c) {
                     c.Number(c.args()[1], 1, UINT32_MAX, "connection handle");
                     c.Number(c.args()[2], INT32_MIN, INT32_MAX, "conference id");
                     const std::string& list = c.args()[3];
                     // The two words that may stand in place of a list of channels.
                     if (list == "none" || list == "deleted") return;
                     std::size_t at = 0;
                     // Runs up to and including the size, so that an empty last item is seen.
                     // "3,5" gives "3", then "5", and stops at 4; "3," gives "3" and then an empty
                     // word, which Number refuses.
                     while (at <= list.size()) {
                       std::size_t end = std::min(list.find(',', at), list.size());
                       c.Number(list.substr(at, end - at), INT32_MIN, INT32_MAX, "channel");
                       at = end + 1;
                     }
                   }}},
  };
  return words;
}

void CheckExpect(const CheckContext& c) {
  const auto& a = c.args();
  auto word = ExpectWords().find(a[0]);
  if (word == ExpectWords().end()) {
    // Lists the table's own words, in alphabetical order because the map is sorted, so a new
    // expectation shows up in the message by itself.
    std::string known;
    for (const auto& [w, unused] : ExpectWords()) known += (known.empty() ? "" : " ") + w;
    throw BadStep("unknown expectation \"" + a[0] + "\" (known: " + known + ")");
  }
  std::size_t more = a.size() - 1;
  // A max of -1 means no upper limit. "expect request" followed by three words is reported as
  // "takes 1 to 2 words, not 3".
  if (more < word->second.min || (word->second.max >= 0 && more > static_cast<std::size_t>(word->second.max)))
    throw BadStep("expect " + a[0] + " takes " + std::to_string(word->second.min) +
                  (word->second.max < 0 ? " or more" : word->second.max == static_cast<int>(word->second.min)
                                                           ? ""
                                                           : " to " + std::to_string(word->second.max)) +
                  " words, not " + std::to_string(more));
  word->second.check(c);
}

// One checker per verb. Apart from the optional word of "start", they read their arguments without
// counting them first, so a step must already have as many words as its verb needs.
const std::map<std::string, Checker>& Checkers() {
  static const std::map<std::string, Checker> checkers = {
      {"start", [](const CheckContext& c) {
         if (!c.args().empty() && c.args()[0] != "desktop")
           c.Number(c.args()[0], 0, UINT32_MAX, "owner window");
       }},
      {"desktop", [](const CheckContext& c) { c.Number(c.args()[0], 0, 86400, "seconds"); }},
      {"create", [](const CheckContext& c) {
         c.Number(c.args()[0], 1, UINT32_MAX, "host handle");
         // Three words mean "HANDLE as NAME". The name is entered only after the handle has
         // passed, and just for the steps that follow. Giving a name again is no error; the player
         // then moves it to the newer blank.
         if (c.args().size() == 3) c.names.insert(c.args()[2]);
       }},
      {"field-text", [](const CheckContext& c) { c.Target(c.args()[0]); }},
      {"talk", [](const CheckContext& c) {
         c.Target(c.args()[0]);
         c.Number(c.args()[1], 0, 86400, "seconds");
       }},
      {"end-talk", [](const CheckContext& c) {
         c.Target(c.args()[0]);
         c.Number(c.args()[1], INT32_MIN, INT32_MAX, "kind");
       }},
      {"release", [](const CheckContext& c) { c.Target(c.args()[0]); }},
      {"send", [](const CheckContext& c) { CheckSend(c, 0, false); }},
      {"attach", [](const CheckContext& c) {
         c.Target(c.args()[0]);
         // The size counts bytes, and the player passes on exactly one of them.
         if (c.args()[1].size() != 1) throw BadStep("a party letter is one character");
         c.Call(c.args()[2]);
       }},
      {"detach", [](const CheckContext& c) { c.Target(c.args()[0]), c.Call(c.args()[1]); }},
      {"answer", [](const CheckContext& c) { c.Target(c.args()[0]), c.Call(c.args()[1]); }},
      {"release-call", [](const CheckContext& c) { c.Target(c.args()[0]), c.Call(c.args()[1]); }},
      {"call-state", [](const CheckContext& c) {
         c.Target(c.args()[0]);
         c.Call(c.args()[1]);
         c.Number(c.args()[2], INT32_MIN, INT32_MAX, "call state");
       }},
      {"tick", [](const CheckContext& c) {
         c.Target(c.args()[0]);
         c.Number(c.args()[1], 0, kWeekSeconds, "seconds");
       }},
      {"wait", [](const CheckContext& c) { c.Number(c.args()[0], 0, kWeekSeconds, "seconds"); }},
      {"set", CheckSet},
      {"fault", CheckFault},
      {"on", CheckOn},
      {"expect", CheckExpect},
  };
  return checkers;
}

}  // namespace

// Goes on after a bad step, so a single run reports all the bad lines, with one error each at
// most. The names live as long as this call and start empty.
std::vector<std::string> CheckScenarioSteps(const std::vector<ScenarioStep>& steps) {
  std::vector<std::string> errors;
  std::set<std::string> names;
  for (const ScenarioStep& step : steps) {
    auto checker = Checkers().find(step.verb);
    if (checker == Checkers().end()) continue;
    try {
      checker->second(CheckContext{step, names});
    } catch (const BadStep& e) {
      errors.push_back("line " + std::to_string(step.line) + ": " + e.what());
    }
  }
  return errors;
}

}  // namespace roundup::host
