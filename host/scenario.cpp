/*
 * Turns scenario text into a list of steps and a list of errors, and holds the built-in scenario
 * and the help text. ParseScenario takes the text line by line: the line must be UTF-8, SplitWords
 * cuts it into words, and Verbs gives the number of arguments its first word may take. Lines that
 * pass become steps, which CheckScenarioSteps then looks at together. A bad line is recorded and
 * parsing goes on, so one pass reports the errors of the whole text. No step is run here.
 */
#include "host/scenario.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "host/scenario_check.h"

namespace roundup::host {
namespace {

// How many arguments a step takes, not counting the verb itself. Both bounds are inclusive.
struct Arity {
  int min;
  int max;  // -1: no limit
};

// The table of known steps, built at the first call and shared afterwards. A verb missing here is
// refused as unknown, so a new step needs an entry before it can be parsed. The bounds are only a
// first filter: "create" allows 1 to 3, and ParseScenario itself refuses 2.
const std::map<std::string, Arity>& Verbs() {
  static const std::map<std::string, Arity> verbs = {
      {"start", {0, 1}},        {"stop", {0, 0}},         {"create", {1, 3}},
      {"field-text", {1, 1}},   {"release", {1, 1}},      {"send", {2, -1}},
      {"attach", {3, 3}},       {"detach", {2, 2}},       {"answer", {2, 2}},
      {"call-state", {3, 3}},   {"release-call", {2, 2}}, {"tick", {2, 2}},
      {"wait", {1, 1}},         {"fault", {1, 5}},        {"set", {3, -1}},
      {"echo", {0, -1}},        {"expect", {1, -1}},      {"on", {1, -1}},
      {"desktop", {1, 1}},
      {"talk", {2, 2}},         {"end-talk", {2, 2}},
  };
  return verbs;
}

}  // namespace

// Cuts one line into words, replacing what `words` held. It works byte by byte, which is sound for
// UTF-8 because the separators, quotes and backslash are ASCII and never occur inside a longer
// character. An empty or comment line gives true and no words.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // Reaching the end here means that only blanks were left; without this test they would add an
    // empty last word. A # starts a comment only where a word would begin, so a#b stays one word.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    bool quoted = false;
    // Inside quotes blanks do not end the word, and # is an ordinary character anywhere within it.
    while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
      char c = line[i++];
      // A quote switches the mode and is not kept, and it may stand in the middle of a word:
      // number="81 23" gives the single word number=81 23.
      if (c == '"') {
        quoted = !quoted;
      } else if (c == '\\' && quoted && i < line.size()) {
        char e = line[i++];
        word += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
      } else {
        word += c;
      }
    }
    // The quote must close on its own line. On failure `words` still holds the words before the
    // open one, so the caller must not use them.
    if (quoted) return false;
    // An empty pair of quotes also lands here as an empty word, so it counts as an argument.
    words.push_back(word);
  }
  return true;
}

// Whether `line` is well-formed UTF-8 (no overlong forms, no surrogates).
static bool IsUtf8(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size()) {
    auto b = static_cast<unsigned char>(line[i]);
    // The lead byte tells how many bytes follow: 0 for ASCII, then 1, 2 or 3. The value 9 marks a
    // byte that cannot lead, such as a continuation byte or 0xF8 and above.
    std::size_t more = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 9;
    // Refuses a character cut off by the end of the line, so that the loop below never reads past
    // it. For a lone 0xD0, i + more is 1 and the size is 1, so it is refused. For ASCII the bound
    // is one higher and never met.
    if (more == 9 || i + more >= line.size() + (more ? 0 : 1)) return false;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3
    // following bytes.
    char32_t cp = more == 0 ? b : b & (0x3F >> more);
    for (std::size_t k = 1; k <= more; ++k) {
      auto c = static_cast<unsigned char>(line[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      // Each following byte adds six bits. For 0xD0 0x98 the lead leaves 0x10, and 0x10 << 6 |
      // 0x18 gives 0x418.
      cp = (cp << 6) | (c & 0x3F);
    }
    // The least code point that needs each length, indexed by the number of following bytes.
    // Anything smaller is an overlong form: 0xC0 0x80 decodes to 0, below 0x80, and is refused.
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

// Parses a whole scenario; `name` is only stored in the result. Errors never stop it, so the
// result can hold both steps and errors, and a refused line leaves no step behind.
Scenario ParseScenario(std::string_view text, const std::string& name) {
  Scenario s;
  s.name = name;
  // Left in place, the mark would become part of the first word, and a first line such as "start"
  // would be an unknown step.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
  int line_no = 0;
  std::size_t pos = 0;
  // With <= a text that ends in a line break gets one more pass over an empty line, which adds
  // nothing. Setting pos to end + 1 then takes it past the size and ends the loop.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before any check, so blank, comment and refused lines count too and the numbers
    // match the text, starting from 1.
    ++line_no;
    std::vector<std::string> words;
    // Comes before the split, so a comment must be UTF-8 as well, and every word that reaches a
    // step is well formed.
    if (!IsUtf8(line)) {
      s.errors.push_back("line " + std::to_string(line_no) + ": not UTF-8 text");
      continue;
    }
    // Carriage returns of a CRLF text are still in the line; SplitWords treats them as blanks.
    if (!SplitWords(line, words)) {
      s.errors.push_back("line " + std::to_string(line_no) + ": unterminated quote");
      continue;
    }
    if (words.empty()) continue;
    ScenarioStep step;
    step.line = line_no;
    step.verb = words[0];
    step.args.assign(words.begin() + 1, words.end());
    auto verb = Verbs().find(step.verb);
    if (verb == Verbs().end()) {
      s.errors.push_back("line " + std::to_string(line_no) + ": unknown step \"" + step.verb + "\"");
      continue;
    }
    int n = static_cast<int>(step.args.size());
    // A negative max skips the upper test. Past this point a step has at least its minimum of
    // arguments.
    if (n < verb->second.min || (verb->second.max >= 0 && n > verb->second.max)) {
      // The wording follows the bounds: "attach" takes 3 arguments, "fault" takes 1 to 5
      // arguments, "send" takes 2 or more arguments.
      s.errors.push_back("line " + std::to_string(line_no) + ": \"" + step.verb + "\" takes " +
                         std::to_string(verb->second.min) +
                         (verb->second.max == verb->second.min ? ""
                          : verb->second.max < 0 ? " or more"
                                                 : " to " + std::to_string(verb->second.max)) +
                         " arguments, not " + std::to_string(n));
      continue;
    }
    // The range 1 to 3 would let two arguments through, but "as" needs a name after it. The test
    // of n == 3 comes first, so args[1] is read only when it exists.
    if (step.verb == "create" && n != 1 && !(n == 3 && step.args[1] == "as")) {
      s.errors.push_back("line " + std::to_string(line_no) + ": create HOST-HANDLE [as NAME]");
      continue;
    }
    s.steps.push_back(std::move(step));
  }
  // Runs once over the accepted steps, after the last line, so it sees them in file order but
  // knows nothing of the lines refused above.
  for (std::string& e : CheckScenarioSteps(s.steps)) s.errors.push_back(std::move(e));
  // In the order of the file, whichever check found them.
  auto line_of = [](const std::string& e) { return std::atoi(e.c_str() + 5); };
  // A stable sort keeps several errors of one line in the order they were found.
  std::stable_sort(s.errors.begin(), s.errors.end(),
                   [&](const std::string& a, const std::string& b) { return line_of(a) < line_of(b); });
  return s;
}

// The returned view points at a string literal, so it stays valid for the whole run. The text goes
// through the same rules as a scenario file, and its Cyrillic names must reach the program as
// UTF-8 or their line is refused.
std::string_view DefaultScenarioText() {
  // Order and figures hang together: calls are set before they are attached, and "order" is named
  // by the create step before other steps use it. The talk is split at 179 seconds, where call 704
  // must still be in state 5, and 21 more, by which it must be in state 11, so its release has to
  // fall within seconds 180 to 200. Changed prices or balances can move it out of that span. Notes
  // on the scenario belong in the text as # lines, and the characters )" would end the literal
  // early.
  return R"(# The built-in scenario: a conference order's whole life, worked from the host's side.
# The payer calls in and is authorised on a prepaid account; three called parties
# are priced, dialled, answered and joined in the switch's conference; each is
# re-tariffed on its own period while they talk; the dearest runs out of money
# first and the switch releases it alone while the others talk on; the payer hangs
# up, the order is archived with every leg closed and charged, and printed.
echo "Conference order 4711: payer 495 777-11-22 (account 40010, 100.00) with Moscow, St Petersburg and Novosibirsk"
start
expect started
expect kind-code 14
set blank 1001 field p0 84952345678 field i0 "Иванов И.И." field p1 88122345678 field i1 "Петров П.П." field p2 83832345678 field i2 "Сидоров С.С."
set call 701 caller_number 4957771122
set param 105 1
set call 702 number 84952345678
set call 703 number 88122345678
set call 704 number 83832345678
create 1001 as order
expect answer true
send order 0x30028 mode=0
expect answer true

echo "The payer calls in: party A, authorised on the account"
attach order A 701
expect answer true
answer order 701
expect answer true

echo "Three parties priced, dialled, answered and joined in the switch's conference"
attach order B 702
answer order 702
expect answer true
send order 0x30042 call=702
expect members 801 1 12,21
attach order C 703
answer order 703
expect answer true
send order 0x30042 call=703
attach order D 704
answer order 704
expect answer true
send order 0x30042 call=704
expect members 801 1 12,21,22,23
expect open-legs 40010 4

echo "Three minutes of talk, each party re-tariffed on its own period"
talk order 179
expect blank 1001 talking 1
expect call 704 state 5

echo "Novosibirsk, the dearest, has talked all its money allows: the switch releases it alone and the others talk on"
talk order 21
expect call 704 state 11
expect call 702 state 5
expect call 703 state 5
expect members 801 1 12,21,22

echo "The payer hangs up; the order is archived with every leg closed and charged"
release-call order 701
talk order 1
send order 0x3003D
expect answer true
expect open-legs 40010 0
expect blank 1001 archived 1

echo "Printed on the conference's form: the payer and the order's sum"
send 0 5 print-form=2400 macro-list=4096
expect answer true
send 0 3 blank=order macro=CLIPHONE print-form=2400 value=64
expect answer true
send 0 3 blank=order macro=ALLSUMM print-form=2400 value=64
expect answer true
field-text order
send order 0x30029
release order
stop
expect violations 0
)";
}

// The format as shown to users. Nothing ties it to the Verbs table, so a change to a verb or its
// arguments there has to be repeated here by hand.
std::string_view ScenarioHelp() {
  // In a raw literal the backslashes appear exactly as typed, so \n in this text is shown as two
  // characters and is not a line break.
  return R"(SCENARIO FORMAT
A scenario is a UTF-8 text file of steps, one a line. Words are separated by
blanks; "double quotes" group words (\" and \\ escape, \n is a line break);
# starts a comment. Numbers may be decimal or 0x hexadecimal. A TARGET is a
blank's name given by "create ... as NAME", a number (a module handle), or 0.

Module
  start [OWNER-WINDOW]        PT_Initialize with the emulator's callback
  start desktop               the same, owned by a real window of the host's
                              (Windows: the module's windows become real ones)
  desktop SECONDS             the operator's turn: the host's message loop runs
                              for SECONDS or until its window is closed
  stop                        PT_Finalize
  create HOST-HANDLE [as NAME]
                              object message 2 for a blank of the exchange (its
                              session, tariff key and stored text come from the
                              exchange description; unknown handles get defaults)
  field-text TARGET           message 0x30001, asked again with the length reported
  release TARGET              object message 1
  send TARGET NUMBER [FIELD=VALUE ...] [size=N] [norecord]
                              any message; the record is built from the message's
                              layout, at least its minimum size; FIELD is a field
                              name as the transcript prints it, blanks written as
                              '-' (party-letter=B, kind=0, number="8123"); data and
                              text areas (stored-data, macro-list, value) take a
                              text or a room and are placed after the fixed part;
                              a property's data also takes int:N,
                              "data=time:YYYY-MM-DD HH:MM:SS" or text:TEXT

Host events
  attach TARGET LETTER CALL   the call becomes the party (message 0x30018)
  detach TARGET CALL          message 0x30019
  answer TARGET CALL          the call is answered (talking) and message 0x3001E;
                              the module's answer: expect field answer = 0|1
  call-state TARGET CALL N    the call's state changes (message 0x3001A)
  release-call TARGET CALL    the call is released (message 0x3001C)
  tick TARGET SECONDS         time passes, one timer message 0x30016 a second
  talk TARGET SECONDS         the blank's connection talks: started when needed
                              (0x3000F, 0x30020, 0x30025), then each second the
                              talk duration (property 4), 0x30016, 0x30022,
                              0x30024 (false ends the talk, 0x30027 kind 1) and
                              0x30026 each minute; it stops early when the talk
                              ends or the module releases the connection. A
                              blank whose connection holds a conference of the
                              switch, or whose party letters (property 7) go
                              beyond A and B, is timed party by party: each answered
                              called party's seconds (property 17), 0x30016 and
                              0x30022 once a second, and a party whose seconds
                              reach its longest talk (property 18) is released
                              alone (0x3001C); the talk ends when the payer's
                              call is released or no called party talks
  end-talk TARGET KIND        the host ends the talk (0x30027 KIND)
  wait SECONDS                time passes without messages
  set call HANDLE FIELD VALUE ...       state phase channel incoming number
                              caller_number text info autodial party
  set blank HOST-HANDLE FIELD VALUE ... tariff_error zone number_a connection
                              order_number duplicate stored_text (the field
                              text the next create gives the module; \n
                              ends a line); tariff_error "last" answers the
                              status of the blank's last tariff query again
                              (the default); duplicate 0 (the default) makes
                              the host copy the blank; release_when_closed 1
                              releases it after the message that closed it
  set connection HANDLE state N
  set channel N kind|direction TEXT ...  channel attributes 2 and 3 (request 4)
  set session HANDLE call|selected_call N
  set param ID VALUE          integer host parameter
  set text-param ID TEXT      text host parameter
  echo TEXT ...               printed in the transcript

Faults
  fault request NUMBER refuse|raise [TIMES]
  fault query CODE refuse|raise [TIMES]
  fault query CODE fail STATUS [TIMES]
  fault unterminated-texts|excess-entries|oversized-copy-back on|off
  fault clear

Re-entry: the host sends a message or releases an object from inside one of
the module's requests, before it answers that request
  on request NUMBER [NTH|every] send TARGET MESSAGE [FIELD=VALUE ...] [size=N] [norecord]
  on request NUMBER [NTH|every] release TARGET
  on query CODE [NTH|every] ...   the same inside request 0x50001 carrying CODE
  on clear                    forget the rules not yet fired
                              NTH: the nth such request from this step on
                              (1 when left out), once; every: each one. The
                              message is built as for "send". TARGET may also
                              be "window" (the blank the order window shows)
                              or "this" (the object the request is for: the
                              blank, call, connection or session), e.g.
                                on request 0x20026 release this
                                on query 40 2 send order 0x30029

Expectations (each checks the step before it; a failed one is reported and
the scenario goes on)
  expect started | expect refused-start
  expect kind-code N          expect kind-name TEXT
  expect answer true|false    expect result N
  expect field NAME =|!=|contains VALUE
                              a field the module answered in the last message
  expect text contains|lacks TEXT     the last field text read
  expect request NUMBER [true|false]  the module made the request in the last step
  expect no-request NUMBER
  expect query CODE           expect no-query CODE
  expect shown TEXT           a message the module had the host show contains TEXT
  expect violations N         records that broke a layout, so far
  expect call HANDLE state|phase|channel|number|lines-released|dials|hung-up VALUE
  expect connection HANDLE state|ended VALUE
  expect blank HOST-HANDLE talking|talk-seconds|archived VALUE
                              the switch and the host's blanks as they are now
  expect balance ACCOUNT AMOUNT       what the account holds
  expect open-legs ACCOUNT N          its tariff services not yet closed
  expect leg ID state|seconds|amount|unpaid|number|services|account|end-code VALUE
  expect members CONNECTION CONFERENCE CHANNELS|deleted|none
                              the switch's user conference: its channels
                              (17,41,42), deleted, or no such conference

The switch: dialling (0x2001D) gives a call without one a channel and rings it;
releasing a line (0x2001F) clears the call's channel and state; a hang-up
(0x2001E) releases the call; executing an order (0x30019) gives the blank a
connection; a user conference's requests (0x40010, 0x40011, 0x40012) make the
switch report its members (0x30040). What a request makes the host tell the
blank (0x3001C after a hang-up, 0x30021 after execute, 0x30040) is sent after
the outermost message returns.

Money: the legs an account runs at once share its money. A leg may have what
the account holds less what its other running legs need: older legs and the
payer's own leg talk on with it, younger called legs count with what they
have committed; so the youngest leg reaches its limit first.

Time: the emulator's clock starts at the exchange's "clock". roundup-host runs
the module under faketime (when it is installed) with its clock moving with
the emulator's, so tick and wait move the module's time too.
)";
}

}  // namespace roundup::host
