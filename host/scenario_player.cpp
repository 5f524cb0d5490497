/*
 * Plays a parsed scenario against the emulated host in emu_ and writes a transcript to out_. Play
 * takes the steps in order: "expect" goes to Expect, all else to Step, which turns the words into
 * calls of the emulator or changes to its model. Step leaves the last answer, its decoded fields,
 * the last field text and the index of the step's first request in members, and Expect reads them,
 * so an expectation is about what was played before it. A failed expectation is counted and the
 * play goes on, while a step that cannot be played throws StepFailed and ends it. ParseNumber and
 * BuildMessageRecord are also used by the scenario check, so what they refuse is refused before
 * the play too.
 */
#include "host/scenario_player.h"

#include <algorithm>
#include <climits>
#include <cctype>
#include <stdexcept>

#include "base/win1251.h"
#include "host/catalog.h"
#include "host/desktop_window.h"
#include "host/field_text_notes.h"
#include "host/record_decoder.h"
#include "host/transcript.h"
#include "host/typed_value.h"
#include "host/wire_format.h"

namespace roundup::host {
namespace {

// Thrown for a step that cannot be carried out, and caught in Play. The type is local to this
// source; other callers of BuildMessageRecord see it as a std::exception.
class StepFailed : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Brings field names to one spelling, so "Caller number", "caller_number" and "caller-number" are
// all the same. Each run of other characters becomes a single dash, and none is left at the start
// or the end.
std::string Normalize(std::string_view name) {
  std::string out;
  bool dash = false;
  for (char c : name) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      // The dash is written when the next letter or digit comes, which is why trailing punctuation
      // leaves nothing behind.
      if (dash && !out.empty()) out += '-';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      dash = false;
    } else {
      dash = true;
    }
  }
  return out;
}

std::string Join(const std::vector<std::string>& words, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

}  // namespace

// Base 0 lets the prefix decide: "0x10" is 16, "010" is 8 and "10" is 10. Callers test the range
// themselves, as the result has 64 bits.
std::optional<std::int64_t> ParseNumber(const std::string& word) {
  if (word.empty()) return std::nullopt;
  try {
    std::size_t used = 0;
    std::int64_t v = std::stoll(word, &used, 0);
    // The whole word must be used up, or "12x" would pass as 12.
    if (used != word.size()) return std::nullopt;
    return v;
  } catch (const std::exception&) {
    // Reached for words that are no number and for those beyond 64 bits; callers see no
    // difference.
    return std::nullopt;
  }
}

// The stored text with one key set as the module's field store sets it: an
// existing line of that name (letter case aside) replaced in its place, a new
// one appended, an empty value removing the line.
static std::string WithStoredField(const std::string& text, const std::string& key,
                                   const std::string& value) {
  auto lower = [](std::string t) {
    for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return t;
  };
  // For the text "A=1", "B=2", "a=3" and a new value 9 for "a", the result is "a=9", "B=2": the
  // first match is replaced in its place and the later one dropped.
  std::string out;
  bool placed = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(pos, end - pos);
    pos = end;
    // Takes "\r\n", a lone "\r" and a lone "\n" each as one line break. Empty lines are dropped
    // and each kept line is written with "\r\n".
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    if (line.empty()) continue;
    // A line without "=" is compared as a whole, since find then gives npos and substr takes
    // everything.
    if (lower(line.substr(0, line.find('='))) == lower(key)) {
      // Skips the line when it is a repeat of the key already written, and for an empty value
      // skips every line of that name.
      if (placed || value.empty()) continue;
      line = key + "=" + value;
      placed = true;
    }
    out += line + "\r\n";
  }
  if (!placed && !value.empty()) out += key + "=" + value + "\r\n";
  return out;
}

// A name stands for the module's handle, recorded when the blank was created, and wins over a
// number spelt the same way. Throws without a line number, which Play adds.
std::uint32_t ScenarioPlayer::Target(const std::string& word) const {
  if (auto it = names_.find(word); it != names_.end()) return it->second;
  auto n = ParseNumber(word);
  if (!n || *n < 0 || *n > UINT32_MAX) throw StepFailed("\"" + word + "\" is neither a blank's name nor a handle");
  return static_cast<std::uint32_t>(*n);
}

std::optional<Record> ScenarioPlayer::BuildMessage(std::uint32_t number,
                                                   const std::vector<std::string>& words,
                                                   bool* no_record, std::string* error) const {
  return BuildMessageRecord(number, words, names_, no_record, error);
}

// Works in three passes: the words are matched to fields of the layout, the areas of variable
// length are placed to find the size, then the bytes are written. There are three ways out besides
// a record: empty with error set for a bad word, empty with no_record set for a message without
// one, and an exception for a value that does not fit its field.
std::optional<Record> BuildMessageRecord(std::uint32_t number, const std::vector<std::string>& words,
                                         const std::map<std::string, std::uint32_t>& names,
                                         bool* no_record, std::string* error) {
  *no_record = false;
  // Null for a number outside the catalog. Such a message can still be sent with "size=" or
  // "norecord", but has no fields to set.
  const CatalogEntry* entry = FindMessage(number);
  std::size_t size = entry ? std::max<std::size_t>(entry->layout.minimum, 9) : 9;
  std::optional<std::uint32_t> stated;
  struct Assignment {
    const Field* field;
    std::string value;
  };
  std::vector<Assignment> assignments;
  for (const std::string& w : words) {
    // The loop goes on, so the words after it are still checked, although nothing of them is sent.
    if (w == "norecord") {
      *no_record = true;
      continue;
    }
    // Splits at the first "=", so a value may hold more of them: "text=a=b" sets the text to
    // "a=b".
    auto eq = w.find('=');
    if (eq == std::string::npos) {
      *error = "\"" + w + "\" is not FIELD=VALUE";
      return std::nullopt;
    }
    std::string name = Normalize(w.substr(0, eq));
    std::string value = w.substr(eq + 1);
    // Taken before the fields are searched, so "size" means the record's size in every message.
    // The limit of 16 << 20, 16777216 bytes, bounds what a typing error can allocate.
    if (name == "size") {
      auto n = ParseNumber(value);
      if (!n || *n < 0 || *n > (16 << 20)) {
        *error = "bad size " + value;
        return std::nullopt;
      }
      stated = static_cast<std::uint32_t>(*n);
      continue;
    }
    // Fields that belong to the answer cannot be set, except for the four kinds with an area:
    // there the sender has to provide the room for what is to be filled in.
    const Field* found = nullptr;
    if (entry)
      for (const Field& f : entry->layout.fields)
        if (Normalize(f.name) == name && (f.dir != Dir::kAnswer || f.kind == FieldKind::kLengthText ||
                                          f.kind == FieldKind::kTypedValue ||
                                          f.kind == FieldKind::kAreaText ||
                                          f.kind == FieldKind::kPropertyData))
          found = &f;
    if (!found) {
      *error = "message " + MessageLabel(number) + " has no field \"" + w.substr(0, eq) + "\" to set";
      return std::nullopt;
    }
    assignments.push_back({found, value});
  }
  // A message whose layout has no record goes without one unless fields or a
  // size are given.
  if (entry && entry->layout.size == 0 && assignments.empty() && !stated) *no_record = true;
  // Leaves error empty, which is how callers tell this from a refused word.
  if (*no_record) return std::nullopt;
  // Areas first: they decide the size.
  struct Area {
    // The layout entry that says where the area's length and position are written.
    const Field* field;
    // The text or data to send; empty when the value gave just a size.
    std::string bytes;
    // Bytes to reserve when the value is a plain number; otherwise 0.
    std::size_t room;
    // Offset of the area from the start of the record.
    std::size_t at;
  };
  std::vector<Area> areas;
  // The first free byte behind the fixed part; areas are appended here in the order in which the
  // words name them.
  std::size_t end = size;
  for (const auto& a : assignments) {
    FieldKind k = a.field->kind;
    if (k != FieldKind::kAreaText && k != FieldKind::kTypedValue && k != FieldKind::kLengthText &&
        k != FieldKind::kPropertyData)
      continue;
    Area area{a.field, {}, 0, 0};
    // A plain number means room, not text: "40" reserves 40 bytes. Property data can carry a
    // number as its value with the "int:" prefix.
    auto room = ParseNumber(a.value);
    std::string typed_error;
    std::optional<std::string> typed =
        k == FieldKind::kPropertyData ? PropertyValueBytes(a.value, &typed_error) : std::nullopt;
    // Neither typed bytes nor an error means that the value is to be read as a room or a plain
    // text below; an error must stop here, or a bad typed value would be sent as text.
    if (!typed_error.empty()) throw StepFailed("field " + std::string(a.field->name) + ": " + typed_error);
    if (typed) {
      area.bytes = *typed;  // int:, time:, money:, text: or party:
    } else if (room && *room >= 0 && *room < (16 << 20)) {
      area.room = static_cast<std::size_t>(*room);
    } else {
      area.bytes = Utf8ToCp1251(a.value);
    }
    // This kind lies at its own offset within the record, so the end moves only if the area
    // reaches past it. The other kinds are appended.
    if (k == FieldKind::kLengthText) {
      area.at = a.field->offset;
      end = std::max(end, area.at + std::max(area.room, area.bytes.size()));
    } else {
      area.at = end;
      // A typed value has 3 bytes ahead of its room. The others get one byte more than their
      // content: with end at 20, a text of 5 bytes lies at 20 and the next area starts at 26. The
      // length written later does not count that byte.
      std::size_t n = k == FieldKind::kTypedValue ? 3 + area.room
                                                  : std::max(area.room + 1, area.bytes.size() + 1);
      end += n;
    }
    areas.push_back(area);
  }
  // A stated size can enlarge the buffer but not shrink it. With "size=4" on a 20-byte layout the
  // buffer keeps its 20 bytes and 4 is merely what the record states, so a wrong size can be tried
  // while the writes below stay in bounds.
  size = std::max(end, static_cast<std::size_t>(stated.value_or(0)));
  Record record(size);
  if (stated) record.SetStatedSize(*stated);
  RecordBytes r = record.view();
  // Lengths and positions are written before the plain fields. If a word sets a plain field on the
  // same bytes, its value wins, because that loop runs later.
  for (const Area& a : areas) {
    switch (a.field->kind) {
      case FieldKind::kLengthText:
        // For a text the length is that of its bytes, otherwise the reserved room. No position is
        // written, as the area's place is fixed by the layout.
        r.PutI32(a.field->aux, static_cast<std::int32_t>(a.bytes.empty() ? a.room : a.bytes.size()));
        r.PutBytes(a.at, a.bytes.data(), a.bytes.size());
        break;
      case FieldKind::kTypedValue:
        // With 10 bytes of room at offset 40 this writes a length of 13, the position 40, and the
        // room, 10, as 16 bits at 41. The 16-bit value stops at 0xFFFF while the length keeps the
        // full figure.
        r.PutI32(a.field->offset, static_cast<std::int32_t>(3 + a.room));
        r.PutI32(a.field->aux, static_cast<std::int32_t>(a.at));
        r.PutU16(a.at + 1, static_cast<std::uint16_t>(std::min<std::size_t>(a.room, 0xFFFF)));
        break;
      default:  // data or text area: a text, or a room to be filled
        r.PutI32(a.field->offset, static_cast<std::int32_t>(a.bytes.empty() ? a.room : a.bytes.size()));
        r.PutI32(a.field->aux, static_cast<std::int32_t>(a.at));
        r.PutBytes(a.at, a.bytes.data(), a.bytes.size());
        break;
    }
  }
  for (const auto& a : assignments) {
    const Field& f = *a.field;
    // A number that does not fit its field is refused, never cut to the
    // field's width.
    auto number_value = [&](std::int64_t lo, std::int64_t hi) -> std::int64_t {
      // A blank's name can stand in any numeric field and gives its handle. It is looked up before
      // the word is tried as a number.
      if (auto it = names.find(a.value); it != names.end()) return it->second;
      auto n = ParseNumber(a.value);
      if (!n) throw StepFailed("field " + std::string(f.name) + ": \"" + a.value + "\" is not a number");
      if (*n < lo || *n > hi)
        throw StepFailed("field " + std::string(f.name) + ": " + a.value + " is out of range " +
                         std::to_string(lo) + ".." + std::to_string(hi));
      return *n;
    };
    switch (f.kind) {
      case FieldKind::kByte: r.PutU8(f.offset, static_cast<std::uint8_t>(number_value(0, 0xFF))); break;
      case FieldKind::kLetter:
        // An empty value writes a zero byte.
        r.PutU8(f.offset, a.value.empty() ? 0 : static_cast<std::uint8_t>(a.value[0]));
        break;
      case FieldKind::kU16: r.PutU16(f.offset, static_cast<std::uint16_t>(number_value(0, 0xFFFF))); break;
      case FieldKind::kI32:
        r.PutI32(f.offset, static_cast<std::int32_t>(number_value(INT32_MIN, INT32_MAX)));
        break;
      case FieldKind::kHandle:
        r.PutU32(f.offset, static_cast<std::uint32_t>(number_value(0, UINT32_MAX)));
        break;
      case FieldKind::kMoney: {
        auto m = ParseMoney(a.value);
        // Reported as a thrown error with the field's name, like a number out of range, so the
        // check before the play finds it too.
        if (!m) throw StepFailed("field " + std::string(f.name) + ": not an amount");
        r.PutI64(f.offset, *m);
        break;
      }
      case FieldKind::kDateTime: {
        auto t = ParseDateTime(a.value);
        if (!t) throw StepFailed("field " + std::string(f.name) + ": not a date-time");
        r.PutF64(f.offset, *t);
        break;
      }
      case FieldKind::kText: r.PutText(f.offset, f.width, Utf8ToCp1251(a.value)); break;
      case FieldKind::kCounted: r.PutCounted(f.offset, f.width, Utf8ToCp1251(a.value)); break;
      case FieldKind::kI32Array: {
        std::vector<std::int32_t> values;
        std::string item;
        // Goes one past the last character, so that the final item is stored without a comma after
        // it. Empty items are skipped: "1,,2" gives two values.
        for (std::size_t i = 0; i <= a.value.size(); ++i) {
          if (i == a.value.size() || a.value[i] == ',') {
            if (!item.empty()) {
              auto n = ParseNumber(item);
              if (!n || *n < INT32_MIN || *n > INT32_MAX)
                throw StepFailed("field " + std::string(f.name) + ": \"" + item + "\" is no 32-bit number");
              values.push_back(static_cast<std::int32_t>(*n));
            }
            item.clear();
          } else {
            item += a.value[i];
          }
        }
        for (std::size_t i = 0; i < values.size(); ++i) r.PutI32(f.offset + 4 * i, values[i]);
        // The companion field holds a length in bytes when the layout's width is 1, otherwise the
        // number of entries: three values are written as 12 or as 3.
        r.PutI32(f.aux, static_cast<std::int32_t>(values.size() * (f.width == 1 ? 4 : 1)));
        break;
      }
      default:
        break;  // areas are placed above
    }
  }
  return record;
}

// Keeps an answer for the expectations that follow. The fields are cleared even without a record,
// so "expect field" cannot match those of an earlier message. Steps with no record to decode pass
// null, and the number then has no effect.
void ScenarioPlayer::Remember(const ExportAnswer& answer, std::uint32_t number, const Record* record) {
  last_answer_ = answer;
  last_fields_.clear();
  if (!record) return;
  if (const CatalogEntry* e = FindMessage(number))
    last_fields_ = DecodeFields(e->layout, record->bytes(), Dir::kAnswer);
}

// Does not return: it throws with the step's line already in the text. Callers rely on this and
// use the checked values right after it.
void ScenarioPlayer::Abort(const ScenarioStep& step, const std::string& why) {
  throw StepFailed("line " + std::to_string(step.line) + ": " + why);
}

// Warnings go to the transcript and to the outcome, but do not count as failed expectations.
void ScenarioPlayer::Warn(const std::string& text) {
  out_ << "?? warning: " << text << "\n";
  outcome_.warnings.push_back(text);
}

// Called at the end of the play and before "fault clear", the two points after which a rule that
// never fired would go unnoticed.
void ScenarioPlayer::WarnUnfiredFaults() {
  for (const std::string& rule : emu_.faults().Unfired())
    Warn("the fault \"" + rule + "\" never fired");
}

// Lists the blanks in the model that still have a module handle. It has to run before the module
// is stopped, and both places that call Stop do so.
void ScenarioPlayer::WarnLiveBlanks() {
  std::string left;
  for (const auto& [host, blank] : emu_.model().blanks)
    if (blank.module_handle != 0)
      left += (left.empty() ? "" : ", ") + std::to_string(blank.module_handle) + " (host handle " +
              std::to_string(host) + ")";
  if (!left.empty()) Warn("blanks left behind at PT_Finalize, never released: " + left);
}

// Starts with a fresh outcome. Names, the last answer and the last text are not reset here.
// However the loop ends, the closing warnings and the final stop below are still reached.
PlayOutcome ScenarioPlayer::Play(const Scenario& scenario) {
  outcome_ = PlayOutcome{};
  out_ << "== scenario " << scenario.name << "\n";
  if (scenario.steps.empty()) Warn("the scenario has no steps");
  const bool has_stop = std::any_of(scenario.steps.begin(), scenario.steps.end(),
                                    [](const ScenarioStep& s) { return s.verb == "stop"; });
  // Counts the steps handed to after_step; expectations are left out, and so is a step that
  // throws.
  int played = 0;
  for (const ScenarioStep& step : scenario.steps) {
    try {
      // Taken aside before the request mark moves, so several expectations in a row all look at
      // the same step.
      if (step.verb == "expect") {
        Expect(step);
        continue;
      }
      // From here on the requests belong to this step. "echo" moves the mark as well, so an echo
      // between a step and its "expect request" hides that step's requests.
      step_first_request_ = emu_.requests().size();
      if (step.verb != "echo")
        out_ << "\n## " << step.verb << (step.args.empty() ? "" : " " + Join(step.args, 0)) << "\n";
      Step(step);
      if (after_step) after_step(++played, step);
    } catch (const StepFailed& e) {
      std::string why = e.what();
      // Abort puts the line in front itself, while Target and the record builder do not; the test
      // keeps the number from appearing twice.
      if (why.rfind("line ", 0) != 0) why = "line " + std::to_string(step.line) + ": " + why;
      outcome_.aborted = true;
      outcome_.abort_reason = why;
      out_ << "!! cannot go on: " << why << "\n";
      break;
    }
    if (outcome_.module_refused) break;
  }
  WarnUnfiredFaults();
  // Warned about only when the scenario ran to its end; after an early end a missing "stop" says
  // nothing.
  if (!has_stop && !scenario.steps.empty() && !outcome_.aborted && !outcome_.module_refused)
    Warn("the scenario has no \"stop\"");
  // A module still running is stopped if the caller asked for it or if something failed. After a
  // clean run with stop_at_end off it is left running for the caller.
  if (emu_.started() && (stop_at_end || outcome_.aborted || outcome_.failed)) {
    out_ << "\n## stop (the scenario ended with the module running)\n";
    WarnLiveBlanks();
    emu_.Stop();
  }
  return outcome_;
}

// A chain of comparisons in which each branch returns. It tests ranges again but reads its
// arguments by index, so a step needs its full number of words. Switch steps go to PlaySwitchStep,
// and a verb that nothing takes aborts the play.
void ScenarioPlayer::Step(const ScenarioStep& step) {
  const auto& a = step.args;
  const std::string& v = step.verb;
  if (v == "echo") {
    out_ << "\n# " << Join(a, 0) << "\n";
    return;
  }
  if (v == "start") {
    // The owner used when the step names none, and also when "desktop" is asked for and no window
    // can be opened.
    std::uintptr_t owner = 0x00010010;
    if (!a.empty() && a[0] == "desktop") {
      // A real window of the host's own, where the system has a desktop.
      if (std::uintptr_t window = OpenDesktopWindow()) owner = window;
      else out_ << "   (no desktop here: the module's windows stay headless)\n";
    } else if (!a.empty()) {
      owner = static_cast<std::uintptr_t>(ParseNumber(a[0]).value_or(0x00010010));
    }
    InitializeAnswer init = emu_.Start(owner);
    // A start counts as an answer, so "expect answer" and "expect result" work on it as on any
    // message.
    last_answer_ = init;
    out_ << "<- PT_Initialize " << (init.ok() ? "true" : "false") << ", result code "
         << ResultCodeName(init.result) << "\n";
    if (!init.ok()) {
      out_ << "!! the module refused to start: PT_Initialize answered false with result code "
           << ResultCodeName(init.result)
           << (emu_.error().empty() ? "" : " (" + emu_.error() + ")") << "\n";
      outcome_.module_refused = true;
      return;
    }
    out_ << "     kind code = " << init.kind_code << "\n     kind name = "
         << (init.kind_name_given ? Quote(init.kind_name) : "(none)") << "\n";
    return;
  }
  if (v == "stop") {
    // Must come before Stop, since it reports what the module still holds.
    WarnLiveBlanks();
    last_answer_ = emu_.Stop();
    out_ << "<- PT_Finalize " << (last_answer_->ok() ? "true" : "false") << ", result code "
         << ResultCodeName(last_answer_->result) << "\n";
    return;
  }
  if (v == "create") {
    auto host = ParseNumber(a[0]);
    if (!host || *host <= 0 || *host > UINT32_MAX) Abort(step, "bad host handle " + a[0]);
    CreatedBlank b = emu_.CreateBlank(static_cast<Handle>(*host));
    last_answer_ = b.answer;
    // Written in the "name = value" form of decoded records, so "expect field module-handle = N"
    // finds it.
    last_fields_ = {"module handle = " + std::to_string(b.module_handle)};
    // The name stands for the module's handle, not the host's. "set blank" takes the host handle,
    // so a name does not serve there.
    if (a.size() == 3) names_[a[2]] = b.module_handle;
    return;
  }
  if (v == "field-text") {
    auto text = emu_.ReadFieldText(Target(a[0]));
    // Reading gives a text or nothing, so an answer is made up for the expectations: true with
    // result 0, or false with result 2. When it fails, last_text_ keeps the text read before.
    last_answer_ = ExportAnswer{static_cast<std::uint8_t>(text ? 1 : 0), text ? 0 : 2};
    if (text) {
      last_text_ = Cp1251ToUtf8(*text);
      out_ << "   field text:\n";
      std::vector<std::string> lines;
      std::string line;
      // The added "\n" makes the loop store the last line as well. "A=1\r\nB=2" gives two lines,
      // each without its "\r"; a text that ends in a line break gives an empty line at the end.
      for (char c : *last_text_ + "\n") {
        if (c == '\n') {
          if (!line.empty() && line.back() == '\r') line.pop_back();
          lines.push_back(line);
          line.clear();
        } else {
          line += c;
        }
      }
      // Each key with its name and its value decoded, beside the line as sent.
      std::vector<std::string> notes = FieldTextNotes(lines);
      for (std::size_t i = 0; i < lines.size(); ++i)
        out_ << "     | " << lines[i] << (notes[i].empty() ? "" : "    # " + notes[i]) << "\n";
    }
    return;
  }
  if (v == "release") {
    Remember(emu_.Release(Target(a[0])), PT_MSG_RELEASE_OBJECT, nullptr);
    return;
  }
  if (v == "send") {
    std::uint32_t target = Target(a[0]);
    auto number = ParseNumber(a[1]);
    if (!number || *number < 0 || *number > UINT32_MAX) Abort(step, "bad message number " + a[1]);
    bool no_record = false;
    std::string error;
    std::vector<std::string> fields(a.begin() + 2, a.end());
    std::optional<Record> record =
        BuildMessage(static_cast<std::uint32_t>(*number), fields, &no_record, &error);
    // Neither a record nor the wish to go without one means that a word was refused, and error
    // says which.
    if (!record && !no_record) {
      const CatalogEntry* e = FindMessage(static_cast<std::uint32_t>(*number));
      if (!error.empty()) Abort(step, error);
      if (e && e->layout.size == 0 && fields.empty()) no_record = true;
    }
    if (no_record || !record) {
      Remember(emu_.SendWithoutRecord(target, static_cast<std::uint32_t>(*number)),
               static_cast<std::uint32_t>(*number), nullptr);
    } else {
      // The record sent is the one decoded afterwards, so the answer fields are read from what the
      // call left in it.
      Remember(emu_.Send(target, static_cast<std::uint32_t>(*number), *record),
               static_cast<std::uint32_t>(*number), &*record);
    }
    return;
  }
  // Refuses 0 as well as anything beyond 32 bits, in line with the check made before the play.
  auto call_of = [&](const std::string& w) {
    auto n = ParseNumber(w);
    if (!n || *n <= 0 || *n > UINT32_MAX) Abort(step, "bad call handle " + w);
    return static_cast<Handle>(*n);
  };
  if (v == "attach") {
    if (a[1].size() != 1) Abort(step, "a party letter is one character");
    Remember(emu_.AttachCall(Target(a[0]), a[1][0], call_of(a[2])), 0, nullptr);
    return;
  }
  if (v == "detach") return Remember(emu_.DetachCall(Target(a[0]), call_of(a[1])), 0, nullptr);
  if (v == "answer") {
    // The module's answer (may the party talk?) is a field of the record.
    std::optional<Record> answered;
    // answered may stay empty; then there is nothing to decode and "expect field" finds no field.
    const ExportAnswer answer = emu_.AnswerCall(Target(a[0]), call_of(a[1]), &answered);
    Remember(answer, PT_MSG_BLANK_CALL_ANSWERED, answered ? &*answered : nullptr);
    return;
  }
  if (v == "call-state") {
    auto s = ParseNumber(a[2]);
    if (!s) Abort(step, "bad state " + a[2]);
    Remember(emu_.ChangeCallState(Target(a[0]), call_of(a[1]), static_cast<std::int32_t>(*s)), 0, nullptr);
    return;
  }
  if (v == "release-call") return Remember(emu_.ReleaseCall(Target(a[0]), call_of(a[1])), 0, nullptr);
  if (v == "tick" || v == "wait") {
    // "tick" has the blank in front and "wait" has not, so the seconds are the last word in both.
    auto s = ParseNumber(a.back());
    if (!s || *s < 0 || *s > 86400 * 7) Abort(step, "bad number of seconds " + a.back());
    if (v == "tick") {
      // The timer messages are many; show only the time passing and the requests.
      const Handle blank = Target(a[0]);
      TraceSink* trace = emu_.trace();
      // Switching off the trace silences the transcript alone; requests are still recorded, and
      // their number is printed below. The old sink has to be put back afterwards, or all later
      // steps would be silent.
      emu_.SetTrace(nullptr);
      const int total = static_cast<int>(*s);
      for (int done = 1; done <= total; ++done) {
        // One second at a time, so that after_tick_second is called after each and can show
        // progress.
        emu_.Tick(blank, 1);
        if (after_tick_second) after_tick_second(done, total);
      }
      emu_.SetTrace(trace);
      out_ << "   " << *s << " timer messages; " << (emu_.requests().size() - step_first_request_)
           << " requests\n";
    } else {
      // Moves the clock without sending timer messages, which is the difference from "tick".
      emu_.clock().Advance(static_cast<double>(*s));
    }
    out_ << "   host time " << FormatDateTime(emu_.clock().now()) << "\n";
    return;
  }
  if (v == "desktop") {
    auto s = ParseNumber(a[0]);
    if (!s || *s < 0 || *s > 86400) Abort(step, "bad number of seconds " + a[0]);
    // A missing desktop is noted in the transcript and is no failure, so the same scenario can run
    // on a system without one.
    if (!RunDesktop(static_cast<int>(*s))) out_ << "   (no desktop here)\n";
    return;
  }
  // Returns true when the verb was one of its own; the verbs below are tried only after that.
  if (PlaySwitchStep(step)) return;
  if (v == "set") return SetModel(step);
  if (v == "fault") return ApplyFault(step);
  if (v == "on") return AddReentry(step);
  Abort(step, "unknown step " + v);
}

// Changes the host's model directly and sends no message from here. The kinds with their own shape
// come first, SetSwitch among them; the rest share the loop over pairs of field and value.
void ScenarioPlayer::SetModel(const ScenarioStep& step) {
  const auto& a = step.args;
  ExchangeModel& m = emu_.model();
  auto num = [&](const std::string& w) {
    auto n = ParseNumber(w);
    if (!n) Abort(step, "\"" + w + "\" is not a number");
    return *n;
  };
  if (a[0] == "param") {
    m.integer_parameters[static_cast<std::int32_t>(num(a[1]))] = static_cast<std::int32_t>(num(a[2]));
    return;
  }
  if (SetSwitch(step)) return;
  if (a[0] == "text-param") {
    m.text_parameters[static_cast<std::int32_t>(num(a[1]))] = a[2];
    return;
  }
  Handle h = static_cast<Handle>(num(a[1]));
  if (a.size() < 4) Abort(step, "set KIND HANDLE FIELD VALUE ...");
  for (std::size_t i = 2; i + 1 < a.size(); i += 2) {
    const std::string& f = a[i];
    // For "field" this word is the key, and the value is the word after it.
    const std::string& val = a[i + 1];
    if (a[0] == "blank" && f == "field") {
      // field KEY VALUE: one key of the text the next create hands the module
      HostBlank* b = m.FindBlank(h);
      if (!b) Abort(step, "no blank with host handle " + a[1]);
      if (i + 2 >= a.size()) Abort(step, "set blank HOST-HANDLE field KEY VALUE");
      std::string error;
      auto stored = StoredFieldValue(a[i + 2], &error);
      if (!stored) Abort(step, "field " + val + ": " + error);
      // The stored text is kept in Windows-1251, so the key and the value are converted before
      // they are compared and put in.
      b->stored_text = WithStoredField(b->stored_text, Utf8ToCp1251(val), Utf8ToCp1251(*stored));
      // In "set blank 7 field K V zone 3" the index is 2 at "field", becomes 3 here and 5 by the
      // loop's own step, which is "zone".
      i += 1;  // the loop steps over the key and the value
      continue;
    }
    // A lambda, so the value is read as a number only for fields that need one; a text would abort
    // otherwise. Handle fields go through it too: 4294967295 becomes -1 and turns back into the
    // same handle in the cast.
    auto i32 = [&] { return static_cast<std::int32_t>(num(val)); };
    if (a[0] == "call") {
      // Creates the call if the model has none with this handle, so a scenario can set up calls in
      // advance. Connections and sessions behave the same way; a blank must exist already.
      Call& c = m.calls[h];
      c.handle = h;
      if (f == "state") c.state = i32();
      else if (f == "phase") c.phase = static_cast<std::uint8_t>(i32());
      else if (f == "channel") c.channel = i32();
      else if (f == "incoming") c.incoming = i32() != 0;
      else if (f == "number") c.number = val;
      else if (f == "caller_number") c.caller_number = val;
      else if (f == "text") c.text = val;
      else if (f == "info") c.info = val;
      else if (f == "autodial") c.autodial = i32();
      else if (f == "party") c.party = val.empty() ? ' ' : val[0];
      else Abort(step, "a call has no field " + f);
    } else if (a[0] == "blank") {
      HostBlank* b = m.FindBlank(h);
      if (!b) Abort(step, "no blank with host handle " + a[1]);
      if (f == "tariff_error") {
        // "last" gives the answer back to the tariff server's last status.
        if (val == "last") b->tariff_error.reset();
        else b->tariff_error = i32();
      }
      else if (f == "zone") b->zone = i32();
      else if (f == "number_a") b->number_a = val;
      else if (f == "stored_text") b->stored_text = Utf8ToCp1251(val);
      else if (f == "connection") b->connection = static_cast<Handle>(i32());
      else if (f == "order_number") b->order_number = i32();
      else if (f == "duplicate") b->duplicate_answer = static_cast<Handle>(i32());
      else if (f == "release_when_closed") b->release_when_closed = i32() != 0;
      else Abort(step, "a blank has no field " + f);
    } else if (a[0] == "connection") {
      Connection& c = m.connections[h];
      c.handle = h;
      if (f == "state") c.state = i32();
      else Abort(step, "a connection has no field " + f);
    } else if (a[0] == "session") {
      Session& s = m.sessions[h];
      s.handle = h;
      if (f == "call") s.call = static_cast<Handle>(i32());
      else if (f == "selected_call") s.selected_call = static_cast<Handle>(i32());
      else Abort(step, "a session has no field " + f);
    } else {
      Abort(step, "set call|blank|connection|session|param|text-param ...");
    }
  }
}

void ScenarioPlayer::ApplyFault(const ScenarioStep& step) {
  const auto& a = step.args;
  FaultPlan& plan = emu_.faults();
  if (a[0] == "clear") {
    // Has to come before Clear, which forgets the rules and with them which of them never fired.
    WarnUnfiredFaults();
    plan.Clear();
    return;
  }
  if (a[0] == "unterminated-texts" || a[0] == "excess-entries" || a[0] == "oversized-copy-back") {
    if (a.size() != 2 || (a[1] != "on" && a[1] != "off")) Abort(step, "fault " + a[0] + " on|off");
    bool on = a[1] == "on";
    if (a[0] == "unterminated-texts") plan.unterminated_texts = on;
    else if (a[0] == "excess-entries") plan.excess_entries = on;
    else plan.oversized_copy_back = on;
    return;
  }
  if (a.size() < 3) Abort(step, "fault request|query NUMBER refuse|raise|fail ...");
  auto number = ParseNumber(a[1]);
  if (!number) Abort(step, "bad number " + a[1]);
  // Gives -1 when the step has no count. The index differs by form, since the status of "fail"
  // takes the place where the count would be.
  auto times_at = [&](std::size_t i) {
    return a.size() > i ? static_cast<int>(ParseNumber(a[i]).value_or(-1)) : -1;
  };
  Fault fault = a[2] == "refuse" ? Fault::kRefuse
                : a[2] == "raise" ? Fault::kRaise
                : a[2] == "fail"  ? Fault::kFailQuery
                                  : Fault::kNone;
  // kNone serves as the mark for an unknown word and is not passed on to the plan.
  if (fault == Fault::kNone) Abort(step, "a fault is refuse, raise or fail");
  if (a[0] == "request") {
    if (fault == Fault::kFailQuery) Abort(step, "fail is for queries");
    plan.OnRequest(static_cast<std::uint32_t>(*number), fault, times_at(3));
  } else if (a[0] == "query") {
    if (fault == Fault::kFailQuery) {
      if (a.size() < 4) Abort(step, "fault query CODE fail STATUS [TIMES]");
      plan.OnQuery(static_cast<std::int32_t>(*number), fault, times_at(4),
                   static_cast<std::int32_t>(ParseNumber(a[3]).value_or(1)), 1);
    } else {
      plan.OnQuery(static_cast<std::int32_t>(*number), fault, times_at(3));
    }
  } else {
    Abort(step, "fault request|query ...");
  }
}

// on request NUMBER [NTH|every] send TARGET MESSAGE [FIELD=VALUE ...]
// on request NUMBER [NTH|every] release TARGET
// on query CODE ...   (request 0x50001 carrying that query)
// on clear
void ScenarioPlayer::AddReentry(const ScenarioStep& step) {
  // Builds a rule that the emulator plays later, inside a request of the module. Names are turned
  // into handles and the record is put together now, so a blank must have been created before the
  // step that mentions it, and giving its name to another blank later does not change the rule.
  const auto& a = step.args;
  if (a[0] == "clear") {
    if (a.size() != 1) Abort(step, "on clear takes nothing more");
    emu_.reentries().Clear();
    return;
  }
  const char* usage = "on request|query NUMBER [NTH|every] send TARGET MESSAGE [FIELD=VALUE ...] | "
                      "release TARGET";
  if ((a[0] != "request" && a[0] != "query") || a.size() < 4) Abort(step, usage);
  auto number = ParseNumber(a[1]);
  if (!number || *number < 0 || *number > UINT32_MAX) Abort(step, "bad number " + a[1]);
  // "on query" is a rule for the one request that carries queries; the code is added to the rule
  // further down to narrow it.
  std::uint32_t request = PT_REQ_QUERY;
  std::optional<std::int32_t> query;
  if (a[0] == "request") request = static_cast<std::uint32_t>(*number);
  else query = static_cast<std::int32_t>(*number);
  // 1 is the first occurrence and the default; "every" is passed on as 0, which is why a written 0
  // is refused.
  int nth = 1;
  std::size_t at = 2;
  if (a[at] == "every") {
    nth = 0;
    ++at;
  } else if (auto n = ParseNumber(a[at])) {
    if (*n < 1 || *n > 1000000) Abort(step, "the occurrence counts from 1");
    nth = static_cast<int>(*n);
    ++at;
  }
  if (at + 1 >= a.size()) Abort(step, usage);
  const std::string& action = a[at];
  const std::string& word = a[at + 1];
  // "window" and "this" are tested before the names, so in these steps they win over a blank that
  // is called the same.
  ReentryTarget target = word == "window" ? ReentryTarget::WindowBlank()
                         : word == "this" ? ReentryTarget::RequestObject()
                                          : ReentryTarget::Handle(Target(word));
  ReentryRule rule;
  if (action == "release") {
    if (at + 2 != a.size()) Abort(step, "on ... release TARGET takes nothing more");
    rule = ReleaseInside(request, nth, target);
  } else if (action == "send") {
    if (at + 2 >= a.size()) Abort(step, usage);
    auto message = ParseNumber(a[at + 2]);
    if (!message || *message < 0 || *message > UINT32_MAX) Abort(step, "bad message number " + a[at + 2]);
    const auto number32 = static_cast<std::uint32_t>(*message);
    std::vector<std::string> fields(a.begin() + static_cast<std::ptrdiff_t>(at) + 3, a.end());
    bool no_record = false;
    std::string error;
    std::optional<Record> record = BuildMessage(number32, fields, &no_record, &error);
    // No record and no error is the valid case of a message sent without one; the rule then gets
    // an empty record.
    if (!record && !error.empty()) Abort(step, error);
    if (no_record) record.reset();
    rule = SendInside(request, nth, target, number32, std::move(record));
  } else {
    Abort(step, usage);
  }
  rule.query = query;
  // The label starts at the action and leaves out the condition, for example "send this 12".
  rule.label = Join(a, at);
  emu_.Reenter(std::move(rule));
}

// Counts the expectation whether it held or not, and returns in both cases, so one run shows all
// the failures.
void ScenarioPlayer::Check(const ScenarioStep& step, bool held, const std::string& what) {
  ++outcome_.expectations;
  if (held) {
    out_ << "   ok: " << what << "\n";
  } else {
    ++outcome_.failed;
    out_ << "   EXPECTATION FAILED (line " << step.line << "): " << what << "\n";
  }
}

// Judges what the steps before have left and plays nothing itself. An expectation that does not
// hold is counted by Check; one that is badly formed aborts the play.
void ScenarioPlayer::Expect(const ScenarioStep& step) {
  const auto& a = step.args;
  const std::string& what = a[0];
  const std::string text = Join(a, 0);
  // The count includes the expectation word, so need(2) asks for one word after it.
  auto need = [&](std::size_t n) {
    if (a.size() < n) Abort(step, "expect " + what + " needs more words");
  };
  if (what == "started") return Check(step, emu_.started() && emu_.start_answer().ok(), text);
  if (what == "refused-start") return Check(step, !emu_.start_answer().ok(), text);
  if (what == "kind-code") {
    need(2);
    return Check(step, emu_.start_answer().kind_code == ParseNumber(a[1]).value_or(-99999), text);
  }
  if (what == "kind-name") {
    need(2);
    // The module's name is in Windows-1251 and the scenario in UTF-8, so it is converted before
    // the comparison.
    return Check(step, Cp1251ToUtf8(emu_.start_answer().kind_name) == a[1], text);
  }
  if (what == "answer") {
    need(2);
    bool want = a[1] == "true";
    return Check(step, last_answer_ && last_answer_->ok() == want,
                 text + (last_answer_ ? "" : " (nothing answered yet)"));
  }
  if (what == "result") {
    need(2);
    return Check(step, last_answer_ && last_answer_->result == ParseNumber(a[1]).value_or(-99999),
                 text + (last_answer_ ? " (got " + ResultCodeName(last_answer_->result) + ")" : ""));
  }
  if (what == "field") {
    need(4);
    std::string name = Normalize(a[1]);
    const std::string& op = a[2];
    std::string want = Join(a, 3);
    std::optional<std::string> got;
    for (const std::string& line : last_fields_) {
      auto eq = line.find(" = ");
      // Lines without " = " and indented lines are passed over. The first test also keeps line[0]
      // from being read on an empty line. If a name occurs twice, the last one counts.
      if (eq == std::string::npos || line[0] == ' ') continue;
      if (Normalize(line.substr(0, eq)) == name) got = line.substr(eq + 3);
    }
    auto unquote = [](std::string s) {
      if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
      return s;
    };
    bool held = false;
    // When no such field was answered, held stays false, so "!=" fails too: it asks for a field
    // with another value, not for a missing one.
    if (got) {
      std::string g = unquote(*got);
      // A decoded value may carry its explanation, "2 (in service)": the
      // value alone matches it as well.
      const bool equal = g == want || (g.rfind(want + " (", 0) == 0 && g.back() == ')');
      if (op == "=") held = equal;
      else if (op == "!=") held = !equal;
      else if (op == "contains") held = g.find(want) != std::string::npos;
      else Abort(step, "expect field NAME =|!=|contains VALUE");
    }
    return Check(step, held, text + (got ? " (got " + *got + ")" : " (no such field answered)"));
  }
  if (what == "text") {
    need(3);
    // A text must have been read for either form; with none, "lacks" does not hold either.
    bool contains = last_text_ && last_text_->find(Join(a, 2)) != std::string::npos;
    if (a[1] == "contains") return Check(step, contains, text);
    if (a[1] == "lacks") return Check(step, last_text_ && !contains, text);
    Abort(step, "expect text contains|lacks TEXT");
  }
  // Collects the requests since the last step that was not an expectation. The pointers lead into
  // the emulator's list and are good while it does not grow, which holds here since Expect sends
  // nothing.
  auto requests_since = [&](auto match) {
    std::vector<const RequestEvent*> out;
    for (std::size_t i = step_first_request_; i < emu_.requests().size(); ++i)
      if (match(emu_.requests()[i])) out.push_back(&emu_.requests()[i]);
    return out;
  };
  if (what == "request" || what == "no-request") {
    need(2);
    auto n = ParseNumber(a[1]);
    if (!n) Abort(step, "bad request number " + a[1]);
    auto found = requests_since([&](const RequestEvent& e) { return e.number == *n; });
    if (what == "no-request") return Check(step, found.empty(), text);
    bool held = !found.empty();
    // With an expected answer it is enough that one of the requests found got it; the others may
    // differ.
    if (held && a.size() > 2)
      held = std::any_of(found.begin(), found.end(),
                         [&](const RequestEvent* e) { return e->answer == (a[2] == "true"); });
    return Check(step, held, text);
  }
  if (what == "query" || what == "no-query") {
    need(2);
    auto n = ParseNumber(a[1]);
    if (!n) Abort(step, "bad query code " + a[1]);
    auto found = requests_since([&](const RequestEvent& e) { return e.query_code == *n; });
    return Check(step, what == "query" ? !found.empty() : found.empty(), text);
  }
  if (what == "shown") {
    need(2);
    std::string want = Join(a, 1);
    bool held = false;
    // Searches the messages of all blanks in the model, not just those of the last step, so a text
    // shown earlier still counts.
    for (const auto& [h, b] : emu_.model().blanks)
      for (const auto& m : b.messages)
        if (m.find(want) != std::string::npos) held = true;
    return Check(step, held, text);
  }
  if (what == "violations") {
    need(2);
    // A word that is no number becomes the largest size_t, which no count reaches, so the
    // expectation fails. The count covers the emulator's whole list, not one step.
    auto n = static_cast<std::size_t>(ParseNumber(a[1]).value_or(-1));
    bool held = emu_.violations().size() == n;
    Check(step, held, text + " (got " + std::to_string(emu_.violations().size()) + ")");
    if (!held)
      for (const auto& v : emu_.violations()) out_ << "     violation: " << v << "\n";
    return;
  }
  // The expectations on calls, legs, balances and the rest of the switch's side; returns true when
  // it knew the word.
  if (ExpectSwitch(step)) return;
  Abort(step, "unknown expectation \"" + what + "\"");
}

}  // namespace roundup::host
