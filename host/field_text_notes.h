// Readable notes on a blank's field text for transcripts: each key's name,
// date-times as dates ("not set" for the zero date), amounts, the blank's
// state, and the packed history lines decoded (hour or entry, time, text).
// Also the meanings of state values on the wire. Host emulator only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace roundup::host {

// One note per line of `lines` (UTF-8 "KEY=VALUE" lines); empty for a line
// whose key the emulator does not know.
std::vector<std::string> FieldTextNotes(const std::vector<std::string>& lines);

// "2 (in service)"; the bare number for a value without a meaning.
std::string BlankStateText(std::int32_t state);
// The conference state message 0x30041 answers: the switch conference's id,
// or -2 for none.
std::string ConferenceStateText(std::int32_t state);

}  // namespace roundup::host
