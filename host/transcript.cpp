/*
 * Writes the emulator's traffic to out_ as text, indented by nesting depth. With show_fields_ set,
 * messages and requests appear both when they arrive and when they are answered, with their
 * records decoded through the catalog's layouts; a number without a catalog entry gets no field
 * lines. Otherwise messages keep their short lines, and a request gets at most one line, written
 * once its answer is known.
 */
#include "host/transcript.h"

#include <cstdio>

#include "host/catalog.h"
#include "host/field_text_notes.h"
#include "host/message_layouts.h"
#include "host/record_bytes.h"
#include "host/record_decoder.h"

namespace roundup::host {

std::string ResultCodeName(std::int32_t code) {
  switch (code) {
    case kResultNotWritten: return "not written";
    case 0: return "0 ok";
    case 1: return "1 exception";
    case 2: return "2 failed";
    case 3: return "3 not handled";
    case 4: return "4 not found";
    case 6: return "6 property not served";
    case 7: return "7 too short";
    case 10: return "10 host not reachable";
    case 101: return "101 show failed";
    case 102: return "102 hide failed";
    case 201: return "201 create failed";
    case 601: return "601 macro failed";
    default: return std::to_string(code);
  }
}

// What an answered value means, where the number alone says little.
static std::string Explained(std::uint32_t message, std::vector<std::uint8_t> record) {
  RecordBytes r(record.data(), record.size());
  // The size check comes before the read, so a record too short for the value gets no explanation.
  if (message != PT_MSG_BLANK_CONFERENCE_STATE || !r.Fits(ms::kValueOut.offset, 4)) return "";
  const std::string text = ConferenceStateText(r.I32(ms::kValueOut.offset));
  // The cut keeps the space, which separates the meaning from the decoded line. The text must
  // contain one, since substr throws on npos.
  return text.substr(text.find(' '));  // the meaning beside the number already shown
}

std::string Transcript::Pad(int depth) const {
  // Six columns a level, so depth 2 indents by 12. The depth must not be negative: the cast would
  // turn it into a huge count.
  return std::string(static_cast<std::size_t>(depth) * 6, ' ');
}

void Transcript::MessageSent(const MessageTrace& m) {
  std::string pad = Pad(m.depth);
  out_ << pad << "-> message " << MessageLabel(m.number) << ", handle " << m.handle;
  if (!m.has_record) out_ << ", no record\n";
  else out_ << ", " << m.before.size() << " bytes\n";
  if (!show_fields_ || !m.has_record || m.before.empty()) return;
  if (const CatalogEntry* e = FindMessage(m.number))
    for (const auto& line : DecodeFields(e->layout, m.before, Dir::kAsk))
      out_ << pad << "     " << line << "\n";
}

void Transcript::MessageAnswered(const MessageTrace& m) {
  std::string pad = Pad(m.depth);
  out_ << pad << "<- " << (m.answer.ok() ? "true" : "false") << ", result code "
       << ResultCodeName(m.answer.result) << "\n";
  // The printed values belong to the story, brief or not.
  const bool printed = m.number == 3 || m.number == 5;
  // Fields of a refused message are not decoded, even for the two printed numbers.
  if ((!show_fields_ && !printed) || !m.has_record || m.after.empty() || !m.answer.ok()) return;
  if (const CatalogEntry* e = FindMessage(m.number))
    for (const auto& line : DecodeFields(e->layout, m.after, Dir::kAnswer))
      out_ << pad << "     " << line << Explained(m.number, m.after) << "\n";
}

void Transcript::RequestReceived(const RequestEvent& r) {
  // The brief transcript keeps to the story: a request shows only when the
  // host has something to say of its answer.
  if (!show_fields_) return;
  std::string pad = Pad(r.depth);
  out_ << pad << "<= request " << RequestLabel(r.number) << ", handle " << r.handle;
  if (!r.has_record) out_ << ", no record\n";
  else out_ << ", " << r.stated_size << " bytes\n";
  if (!show_fields_ || !r.has_record) return;
  // The layout is chosen by number and stated size together, here and for the answer, so both
  // sides decode by the same entry.
  if (const CatalogEntry* e = FindRequest(r.number, r.stated_size))
    for (const auto& line : DecodeFields(e->layout, r.before, Dir::kAsk))
      out_ << pad << "     " << line << "\n";
}

void Transcript::RequestAnswered(const RequestEvent& r) {
  std::string pad = Pad(r.depth);
  if (!show_fields_) {
    // Look-ups of the blank's own calls say nothing of the story.
    const bool look_up = r.number == 0x3000E || r.number == 0x20015;
    // A raised fault is always shown, even for a look-up or without a note. Otherwise 0x3000E
    // stays silent even when it has a note.
    if ((r.note.empty() || look_up) && r.fault != Fault::kRaise) return;
    // The label is repeated here because RequestReceived printed nothing in the brief form.
    out_ << pad << "<= " << RequestLabel(r.number) << " => " << (r.answer ? "true" : "false");
    if (r.fault == Fault::kRaise) out_ << " (raised)";
    if (!r.note.empty()) out_ << ": " << r.note;
    out_ << "\n";
    return;
  }
  out_ << pad << "=> " << (r.answer ? "true" : "false");
  if (r.fault == Fault::kRaise) out_ << " (raised)";
  if (!r.note.empty()) out_ << ": " << r.note;
  out_ << "\n";
  // After a false answer the record is not decoded.
  if (!show_fields_ || !r.has_record || !r.answer) return;
  if (const CatalogEntry* e = FindRequest(r.number, r.stated_size))
    for (const auto& line : DecodeFields(e->layout, r.after, Dir::kAnswer))
      out_ << pad << "     " << line << "\n";
}

void Transcript::Note(int depth, const std::string& text) { out_ << Pad(depth) << text << "\n"; }

}  // namespace roundup::host
