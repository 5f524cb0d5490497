// Scenario steps for the talk and the switch: running and ending a blank's
// talk, the channels' attributes, and expectations on calls, connections and
// the host's blanks.
#include <algorithm>
#include <stdexcept>

#include "host/catalog.h"
#include "host/scenario_player.h"
#include "host/transcript.h"
#include "host/wire_format.h"

namespace roundup::host {
namespace {

// What one second of a talk is shown by: the tariff server's questions, and
// the commands the module gives the switch.
bool WorthShowing(const RequestEvent& e) {
  // A request with a query code is shown whatever its number, so this test has to come before the
  // switch, whose default hides everything not listed.
  if (e.query_code) return true;
  switch (e.number) {
    case PT_REQ_CALL_SET_STATE:
    case PT_REQ_CALL_DIAL:
    case PT_REQ_CALL_HANG_UP:
    case PT_REQ_CALL_RELEASE_LINE:
    case PT_REQ_CALL_SET_DIAL_ADDR:
    case PT_REQ_CONN_END:
    case PT_REQ_BLANK_ARCHIVE:
      return true;
    default:
      return false;
  }
}

// For a request with query code 7 that was answered false and carries the note "x", the result is
// "query 7 (false): x". Without a code, the request's label and handle take the place of the query
// part.
std::string Describe(const RequestEvent& e) {
  std::string what = e.query_code ? "query " + std::to_string(*e.query_code)
                                  : RequestLabel(e.number) + " to " + std::to_string(e.handle);
  if (!e.answer) what += " (false)";
  return e.note.empty() ? what : what + ": " + e.note;
}

}  // namespace

// Returns true once the step has been dealt with, even if the talk did not start, and false for a
// verb other than end-talk and talk, so the caller can try elsewhere. Both verbs read a[0] as the
// blank and a[1] as a number, so two arguments must be present.
bool ScenarioPlayer::PlaySwitchStep(const ScenarioStep& step) {
  const auto& a = step.args;
  if (step.verb == "end-talk") {
    auto kind = ParseNumber(a[1]);
    if (!kind) Abort(step, "bad kind " + a[1]);
    Remember(emu_.EndTalk(Target(a[0]), static_cast<std::int32_t>(*kind)), 0, nullptr);
    return true;
  }
  if (step.verb != "talk") return false;
  const Handle blank = Target(a[0]);
  auto seconds = ParseNumber(a[1]);
  // The upper bound is one day, which also keeps the later cast to int in range. Zero is accepted:
  // the talk starts, the loop below does not run, and the answer is 1.
  if (!seconds || *seconds < 0 || *seconds > 86400) Abort(step, "bad number of seconds " + a[1]);
  // A refused start is not an abort. It is stored as an answer of 0, which leaves the scenario
  // free to go on.
  if (!emu_.StartTalk(blank)) {
    out_ << "   the talk did not start\n";
    last_answer_ = ExportAnswer{0, 0};
    return true;
  }
  // Each second sends a handful of messages; show only what the talk did.
  TraceSink* trace = emu_.trace();
  // Only the seconds of the loop go untraced. StartTalk has already run with the sink in place,
  // and the sink must be put back after the loop or later steps would lose their trace.
  emu_.SetTrace(nullptr);
  int talked = 0;
  bool going = true;
  // Parties released before this step are counted here, so that the first second does not report
  // them again.
  std::size_t released_shown = 0;
  if (const HostBlank* b = emu_.model().FindBlankByModuleHandle(blank))
    released_shown = b->released_at_limit.size();
  while (going && talked < *seconds) {
    // An index marks where this second's requests begin, since TalkSecond may add to the list.
    const std::size_t first = emu_.requests().size();
    // The second in which the talk ends still counts and is still shown. If 10 seconds are asked
    // for and the fourth call returns false, talked is 4 and the loop stops there.
    going = emu_.TalkSecond(blank);
    ++talked;
    std::string line;
    for (std::size_t i = first; i < emu_.requests().size(); ++i)
      if (WorthShowing(emu_.requests()[i]))
        line += (line.empty() ? "" : "; ") + Describe(emu_.requests()[i]);
    // The blank is looked up again after each second instead of keeping a pointer across
    // TalkSecond, and a missing blank just adds nothing to the line.
    if (const HostBlank* now = emu_.model().FindBlankByModuleHandle(blank)) {
      for (std::size_t i = released_shown; i < now->released_at_limit.size(); ++i)
        line += std::string(line.empty() ? "" : "; ") + "the switch releases party " +
                now->released_at_limit[i].first + " at its limit";
      released_shown = now->released_at_limit.size();
    }
    if (!line.empty()) out_ << "   second " << talked << ": " << line << "\n";
    if (after_tick_second) after_tick_second(talked, static_cast<int>(*seconds));
  }
  emu_.SetTrace(trace);
  const HostBlank* b = emu_.model().FindBlankByModuleHandle(blank);
  // The blank's own talk_seconds is preferred and may differ from the seconds run by this step.
  // The local count serves only when the blank can't be found.
  out_ << "   " << (b ? b->talk_seconds : talked) << " seconds talked; " << (emu_.requests().size() - step_first_request_)
       << " requests; " << (b && b->talking ? "the talk goes on" : "the talk is over") << "\n";
  out_ << "   host time " << FormatDateTime(emu_.clock().now()) << "\n";
  // The answer is 1 if the talk was still going after the requested seconds and 0 if it ended
  // during them.
  last_answer_ = ExportAnswer{static_cast<std::uint8_t>(going ? 1 : 0), 0};
  return true;
}

bool ScenarioPlayer::SetSwitch(const ScenarioStep& step) {
  const auto& a = step.args;
  if (a[0] != "channel") return false;
  auto channel = ParseNumber(a[1]);
  // Attributes come in pairs after the channel number. "channel 3 kind A direction B" leaves four
  // words and passes, "channel 3 kind" leaves one and aborts, and "channel 3" has an even
  // remainder of zero, so the minimum size has to catch it.
  if (!channel || (a.size() - 2) % 2 != 0 || a.size() < 4)
    Abort(step, "set channel N kind|direction TEXT ...");
  auto& attributes = emu_.model().directory.channel_attributes;
  for (std::size_t i = 2; i + 1 < a.size(); i += 2) {
    // Zero marks an unknown word and is never stored.
    std::int32_t attribute = a[i] == "kind" ? 2 : a[i] == "direction" ? 3 : 0;
    if (!attribute) Abort(step, "a channel has a kind and a direction, not " + a[i]);
    // Removing the old entry first keeps one value per channel and attribute, so if a step names
    // the same attribute twice, the last value wins.
    std::erase_if(attributes, [&](const ChannelAttribute& c) {
      return c.channel == *channel && c.attribute == attribute;
    });
    attributes.push_back({static_cast<std::int32_t>(*channel), attribute, a[i + 1]});
  }
  return true;
}

bool ScenarioPlayer::ExpectSwitch(const ScenarioStep& step) {
  const auto& a = step.args;
  const std::string& what = a[0];
  if (what == "balance" || what == "open-legs" || what == "leg" || what == "members")
    return ExpectMoney(step);
  if (what != "call" && what != "connection" && what != "blank") return false;
  if (a.size() < 4) Abort(step, "expect " + what + " HANDLE FIELD VALUE");
  // Handles are plain numbers here, not names resolved through Target, and a blank is found by its
  // host handle, whereas talk uses the module's handle.
  auto handle = ParseNumber(a[1]);
  if (!handle) Abort(step, "bad handle " + a[1]);
  const Handle h = static_cast<Handle>(*handle);
  const std::string& field = a[2];
  const std::string& want = a[3];
  std::string text = "expect";
  for (const auto& w : a) text += " " + w;
  ExchangeModel& m = emu_.model();
  std::optional<std::string> got;
  if (what == "call") {
    const Call* c = m.FindCall(h);
    if (!c) Abort(step, "no call " + a[1]);
    if (field == "state") got = std::to_string(c->state);
    else if (field == "phase") got = std::to_string(c->phase);
    else if (field == "channel") got = std::to_string(c->channel);
    else if (field == "number") got = c->number;
    else if (field == "lines-released") got = std::to_string(c->line_releases);
    else if (field == "dials") got = std::to_string(c->dials.size());
    else if (field == "hung-up") got = c->hung_up ? "1" : "0";
    else Abort(step, "a call has no field " + field);
  } else if (what == "connection") {
    const Connection* c = m.FindConnection(h);
    if (!c) Abort(step, "no connection " + a[1]);
    if (field == "state") got = std::to_string(c->state);
    else if (field == "ended") got = c->ended ? "1" : "0";
    else Abort(step, "a connection has no field " + field);
  } else {
    const HostBlank* b = m.FindBlank(h);
    if (!b) Abort(step, "no blank with host handle " + a[1]);
    if (field == "talking") got = b->talking ? "1" : "0";
    else if (field == "talk-seconds") got = std::to_string(b->talk_seconds);
    else if (field == "archived") got = std::to_string(b->archive_requests);
    else Abort(step, "a blank has no field " + field);
  }
  // The comparison is on text, so a count of 2 matches "2" but not "02".
  Check(step, got == want, text + " (got " + got.value_or("nothing") + ")");
  return true;
}

// expect balance ACCOUNT AMOUNT | open-legs ACCOUNT COUNT | leg ID FIELD VALUE |
// members CONNECTION CONFERENCE CHANNELS: the tariff server's and the switch's
// view of the money and the conference.
bool ScenarioPlayer::ExpectMoney(const ScenarioStep& step) {
  const auto& a = step.args;
  const std::string& what = a[0];
  // The count includes the leading keyword: "leg ID FIELD VALUE" is four words, "balance ACCOUNT
  // AMOUNT" three.
  const std::size_t words = what == "leg" || what == "members" ? 4 : 3;
  if (a.size() != words) Abort(step, "expect " + what + " takes " + std::to_string(words - 1) + " words");
  auto id = ParseNumber(a[1]);
  if (!id) Abort(step, "bad number " + a[1]);
  ExchangeModel& m = emu_.model();
  std::string text = "expect";
  for (const auto& w : a) text += " " + w;
  std::string got;
  std::string want = a.back();
  if (what == "balance" || what == "open-legs") {
    const Account* account = m.tariff.FindAccount(static_cast<std::int32_t>(*id));
    if (!account) Abort(step, "no account " + a[1]);
    if (what == "balance") {
      got = FormatMoney(account->balance);
      // Both sides go through FormatMoney, so different spellings of one amount compare equal. A
      // word that does not parse is compared as written.
      if (auto money = ParseMoney(want)) want = FormatMoney(*money);
    } else {
      // A leg counts as open in any state other than 4.
      int open = 0;
      for (const auto& [sid, s] : m.tariff.services)
        if (s.account == account->number && s.state != 4) ++open;
      got = std::to_string(open);
    }
  } else if (what == "leg") {
    auto it = m.tariff.services.find(static_cast<std::int32_t>(*id));
    if (it == m.tariff.services.end()) Abort(step, "no leg " + a[1]);
    const LegService& s = it->second;
    const std::string& field = a[2];
    // For amount and unpaid the expected word is rewritten too, and one that does not parse
    // becomes the text for -1.
    if (field == "state") got = std::to_string(s.state);
    else if (field == "seconds") got = std::to_string(s.seconds);
    else if (field == "amount") got = FormatMoney(s.amount), want = FormatMoney(ParseMoney(want).value_or(-1));
    else if (field == "unpaid") got = FormatMoney(s.unpaid), want = FormatMoney(ParseMoney(want).value_or(-1));
    else if (field == "number") got = s.number;
    else if (field == "services") got = s.services;
    else if (field == "account") got = std::to_string(s.account);
    else if (field == "end-code") got = std::to_string(s.end_code);
    else Abort(step, "a leg has no field " + field);
  } else {
    const Connection* c = m.FindConnection(static_cast<Handle>(*id));
    if (!c) Abort(step, "no connection " + a[1]);
    auto conference = ParseNumber(a[2]);
    if (!conference) Abort(step, "bad conference id " + a[2]);
    // This stays the result when no conference has the id. A deleted one gives "deleted", and a
    // live one gives its channels in stored order, such as "3,5", without spaces.
    got = "none";
    for (const auto& uc : c->conferences) {
      if (uc.id != *conference) continue;
      if (uc.deleted) {
        got = "deleted";
        break;
      }
      got.clear();
      for (std::int32_t channel : uc.channels) got += (got.empty() ? "" : ",") + std::to_string(channel);
    }
  }
  Check(step, got == want, text + " (got " + got + ")");
  return true;
}

}  // namespace roundup::host
