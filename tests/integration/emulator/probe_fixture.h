// Test fixture: an emulator with the default exchange and the stand-in module
// started, and helpers that put requests and queries to the emulator through
// the stand-in (dlopen, the real callback), with records written at literal
// offsets so that the emulator's own layout constants are checked, not reused.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/record_bytes.h"
#include "probe_module/probe_module.h"

namespace roundup::host::testing {

// Little-endian reads of a record's bytes at literal offsets.
inline std::int32_t I32(const Record& r, std::size_t at) {
  std::int32_t v;
  std::memcpy(&v, r.bytes().data() + at, 4);
  return v;
}
inline std::int64_t I64(const Record& r, std::size_t at) {
  std::int64_t v;
  std::memcpy(&v, r.bytes().data() + at, 8);
  return v;
}
inline double F64(const Record& r, std::size_t at) {
  double v;
  std::memcpy(&v, r.bytes().data() + at, 8);
  return v;
}
inline std::uint8_t U8(const Record& r, std::size_t at) { return r.bytes()[at]; }
// Zero-terminated text starting at `at`, read no further than `max` bytes.
inline std::string Text(const Record& r, std::size_t at, std::size_t max) {
  std::string out;
  for (std::size_t i = 0; i < max && at + i < r.size() && r.bytes()[at + i]; ++i)
    out += static_cast<char>(r.bytes()[at + i]);
  return out;
}
inline void PutText(Record& r, std::size_t at, std::string_view s) {
  r.view().PutBytes(at, s.data(), s.size());
}

// Records what the emulator reports, to see how exchanges nest.
struct DepthLog : TraceSink {
  std::vector<std::string> lines;
  void MessageSent(const MessageTrace& m) override {
    lines.push_back(std::to_string(m.depth) + " message " + std::to_string(m.number));
  }
  void MessageAnswered(const MessageTrace&) override {}
  void RequestReceived(const RequestEvent& r) override {
    lines.push_back(std::to_string(r.depth) + " request " + std::to_string(r.number));
  }
  void RequestAnswered(const RequestEvent&) override {}
  void Note(int, const std::string&) override {}
};

struct Forwarded {
  bool answer = false;
  std::int32_t code = 0;  // what the host wrote, or probe::kRaised
};

class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(emu.Load(ROUNDUP_PROBE_PATH)) << emu.error();
    ASSERT_TRUE(emu.Start().ok());
  }

  // Puts request `number` for `handle` to the host, with `request` as its
  // record (none when null); the host's answer is copied back into it.
  Forwarded Forward(std::uint32_t number, std::uint32_t handle, Record* request) {
    std::size_t length = request ? request->size() : 0;
    Record message(probe::kForwardRecord + length);
    message.SetI32(probe::kForwardNumber, static_cast<std::int32_t>(number))
        .SetI32(probe::kForwardHandle, static_cast<std::int32_t>(handle))
        .SetI32(probe::kForwardLength, static_cast<std::int32_t>(length));
    if (request) message.view().PutBytes(probe::kForwardRecord, request->bytes().data(), length);
    ExportAnswer a = emu.Send(0, probe::kForward, message);
    if (request)
      request->view().PutBytes(0, message.bytes().data() + probe::kForwardRecord, length);
    return Forwarded{a.ok(), a.result};
  }

  // A query record of `size` bytes with its header filled as a module does.
  static Record NewQuery(std::int32_t code, std::size_t size, std::int32_t key_low = -1,
                         std::int32_t key_high = 0) {
    Record q(size);
    q.SetI32(4, code).SetI32(12, 2147483647).SetI32(16, key_low).SetI32(20, key_high);
    q.SetI32(24, 1).SetI32(28, 3);
    return q;
  }

  // Sends the query in its 0x50001 envelope; the query is copied back as far
  // as the host says. Answers the callback's answer.
  Forwarded Ask(Record& query) {
    Record envelope(query.size() + 14);
    envelope.SetI32(9, static_cast<std::int32_t>(query.size()));
    envelope.view().PutBytes(13, query.bytes().data(), query.size());
    Forwarded f = Forward(0x50001, 0, &envelope);
    if (f.answer) {
      std::int32_t back = I32(envelope, 9);
      EXPECT_EQ(back, static_cast<std::int32_t>(query.size())) << "bytes to copy back";
      query.view().PutBytes(0, envelope.bytes().data() + 13,
                            std::min<std::size_t>(query.size(), static_cast<std::size_t>(back)));
    }
    return f;
  }

  Emulator emu{DefaultExchange()};
};

}  // namespace roundup::host::testing
