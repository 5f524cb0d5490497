// The transcript decodes what crosses the interface field by field, nested
// exchanges indented under the one they happened in.
#include <sstream>

#include "base/win1251.h"
#include "host/transcript.h"
#include "probe_fixture.h"

namespace roundup::host::testing {
namespace {

// Runs the emulator with a transcript attached and checks the text it leaves for a query, for a
// forwarded request whose answer is filled in, and for a request refused by an injected fault. The
// expected fragments are searched for one by one, so their order and the lines between them are
// not checked.
TEST_F(ProbeTest, TranscriptDecodesRequestsQueriesAndTheirEntries) {
  std::ostringstream out;
  Transcript transcript(out);
  emu.SetTrace(&transcript);
  Record currencies = NewQuery(302, 4601);
  currencies.SetI32(48, 100).SetI32(52, 56);
  Ask(currencies);
  Record text(146);
  // The 128 written at offset 9 is what the transcript shows as the capacity.
  text.SetI32(9, 128);
  Forward(0x2000E, 702, &text);
  emu.faults().OnRequest(0x30001, Fault::kRefuse);
  Record order(13);
  Forward(0x30001, 1001, &order);
  // The emulator outlives this local transcript, so its pointer is taken back before the
  // transcript is destroyed.
  emu.SetTrace(nullptr);

  std::string t = out.str();
  for (const char* expected : {
           "-> message 0x7F0001 (not a message of the interface), handle 0, ",
           "      <= request 0x50001 query, handle 0, 4615 bytes\n",
           "query = query 302 currencies, key -1/0, status 1, result 3\n",
           "query = query 302 currencies, key -1/0, status 0, result 0\n",
           "currencies = 3 entries\n",
           "[1] currency\n",
           "name = \"Доллар США\"\n",
           "      <= request 0x2000E call number, handle 702, 146 bytes\n",
           "           capacity = 128\n",
           "           text = \"88122345678\"\n",
           "      => false: refused (injected fault)\n",
       }) {
    EXPECT_NE(t.find(expected), std::string::npos) << "missing: " << expected << "\nin:\n" << t;
  }
}

}  // namespace
}  // namespace roundup::host::testing
