#include "conference/conference_mtf.h"

#include "base/win1251.h"
#include "frame/blank_class.h"

namespace roundup {
namespace {
std::string& KindNameStorage() {
  static std::string name(std::string("Конференц-связь"_cp));
  return name;
}
}  // namespace

const std::string& ConferenceKindName() { return KindNameStorage(); }
void SetConferenceKindName(const std::string& name) { KindNameStorage() = name; }

tConferenceMTF::tConferenceMTF(HostHandle host_handle, HostHandle session_handle,
                               std::int32_t key_high, std::int32_t key_low)
    : tCustomMTF5(host_handle, session_handle, key_high, key_low) {}

const BlankClassRef& tConferenceMTF::ClassRef() const {
  return BlankClassOf<tConferenceMTF>::Instance();
}

const char* tConferenceMTF::ClassGetKindName() { return KindNameStorage().c_str(); }

std::string tConferenceMTF::ClassDescribeStored(const char*, std::int32_t) {
  // The row of a stored conference order comes with the order's own fields;
  // until then a stored blank has no description (the answer on any failure).
  return {};
}

}  // namespace roundup
