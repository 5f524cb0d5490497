// A test-only module that serves the conference blank with one thing more: a
// test-only property (9002, set with message 0x30003) through which a scenario
// changes a called party's services as the order window's picker hands them to
// the blank. Everything else is the module's own conference.
#include <cstdint>
#include <string>

#include "base/record_view.h"
#include "conference/conference_mtf.h"
#include "frame/blank_class.h"
#include "frame/message_record.h"
#include "frame/plugin_descriptor.h"

namespace roundup {
namespace {

// The text "INDEX=LIST": party INDEX (from 0) gets the services LIST.
constexpr std::int32_t kTestPartyServices = 9002;

// Splits "INDEX=LIST"; false for anything else.
bool ParsePartyServices(const std::string& text, std::int32_t* index, std::string* list) {
  const std::size_t eq = text.find('=');
  if (eq == 0 || eq == std::string::npos || eq > 3) return false;
  std::int32_t n = 0;
  for (std::size_t i = 0; i < eq; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  *index = n;
  *list = text.substr(eq + 1);
  return true;
}

class ConferenceOrder : public tConferenceMTF {
 public:
  using tConferenceMTF::tConferenceMTF;
  const BlankClassRef& ClassRef() const override {
    return BlankClassOf<ConferenceOrder>::Instance();
  }

  bool SetProperty(void* record, ResultCode* result) override {
    if (!record || RecordView::FromHeader(record).size() < PT_PROPERTY_MIN)
      return tConferenceMTF::SetProperty(record, result);
    RecordView r = RecordView::FromHeader(record);
    const std::int32_t offset = r.I32(PT_PROPERTY_DATA_OFFSET);
    if (r.I32(PT_PROPERTY_ID) != kTestPartyServices || offset <= 0 || !r.Contains(offset, 1))
      return tConferenceMTF::SetProperty(record, result);
    const auto at = static_cast<std::size_t>(offset);
    std::int32_t index = 0;
    std::string list;
    bool done = ParsePartyServices(r.FixedText(at, r.size() - at), &index, &list);
    if (done) {
      try {
        SetPartyServices(index, list);
      } catch (...) {
        done = false;
      }
    }
    SetResultCode(result, done ? rc::kOk : rc::kFailed);
    return done;
  }
};

// Linked after the module's objects, so this runs after their start-up code
// and replaces the blank class it registered; the window stays the module's.
struct ConferenceOrderRegistration {
  ConferenceOrderRegistration() { Plugin().BlankClass = &BlankClassOf<ConferenceOrder>::Instance(); }
} register_conference_order;

}  // namespace
}  // namespace roundup
