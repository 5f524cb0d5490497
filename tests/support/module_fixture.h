// An in-process started module for unit tests: PT_Initialize with a recording
// host callback that answers from a small table of scripted requests, and
// helpers to build message records byte by byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "roundup/plugin_abi.h"

namespace roundup::testing {

// A message record of `size` bytes with its size field set.
class Record {
 public:
  explicit Record(std::uint32_t size, std::uint32_t stated_size = 0) : bytes_(size + 16, 0xEE) {
    std::memset(bytes_.data(), 0, size);
    std::uint32_t s = stated_size ? stated_size : size;
    std::memcpy(bytes_.data(), &s, 4);
  }
  void* data() { return bytes_.data(); }
  std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
  std::int32_t I32(std::size_t o) const {
    std::int32_t v;
    std::memcpy(&v, bytes_.data() + o, 4);
    return v;
  }
  void SetI32(std::size_t o, std::int32_t v) { std::memcpy(bytes_.data() + o, &v, 4); }
  double F64(std::size_t o) const {
    double v;
    std::memcpy(&v, bytes_.data() + o, 8);
    return v;
  }
  std::string Text(std::size_t o, std::size_t n) const {
    return std::string(reinterpret_cast<const char*>(bytes_.data() + o), n);
  }
  std::int32_t Result() const { return I32(4); }
  std::uint8_t Success() const { return bytes_[8]; }

 private:
  std::vector<std::uint8_t> bytes_;
};

struct HostRequest {
  std::uintptr_t handle;
  std::uint32_t number;
  std::vector<std::uint8_t> record;  // as sent (header size bytes)
};

// The host side: every request is recorded; `answers` may serve one.
class TestHost {
 public:
  using Answer = std::function<bool(std::uintptr_t handle, std::uint8_t* record)>;
  static TestHost*& Current() {
    static TestHost* current = nullptr;
    return current;
  }
  static std::uint8_t PT_CALL Callback(std::int32_t kind, std::uintptr_t handle,
                                       std::uint32_t request, void* record, std::int32_t*) {
    TestHost* host = Current();
    if (!host) return 0;
    host->kind_codes.push_back(kind);
    HostRequest r{handle, request, {}};
    if (record) {
      std::uint32_t size;
      std::memcpy(&size, record, 4);
      auto* p = static_cast<std::uint8_t*>(record);
      r.record.assign(p, p + size);
    }
    host->requests.push_back(r);
    auto it = host->answers.find(request);
    if (it == host->answers.end()) return 0;
    return it->second(handle, static_cast<std::uint8_t*>(record)) ? 1 : 0;
  }
  int Count(std::uint32_t request) const {
    int n = 0;
    for (const auto& r : requests)
      if (r.number == request) ++n;
    return n;
  }

  std::vector<std::int32_t> kind_codes;
  std::vector<HostRequest> requests;
  std::map<std::uint32_t, Answer> answers;
};

class StartedModule : public ::testing::Test {
 protected:
  void SetUp() override {
    TestHost::Current() = &host_;
    std::int32_t kind = 0;
    const char* name = nullptr;
    std::int32_t result = -5;
    ASSERT_EQ(PT_Initialize(0x1234, &kind, &name, &TestHost::Callback, &result), 1);
    ASSERT_EQ(result, 0);
  }
  void TearDown() override {
    std::int32_t result = -5;
    PT_Finalize(&result);
    TestHost::Current() = nullptr;
  }

  // Creates a blank through object message 2; answers its module handle.
  std::uint32_t CreateBlank(std::int32_t key_low = 5, std::int32_t key_high = 1,
                            std::uint32_t host_handle = 0x777) {
    Record r(37);
    r.SetI32(9, static_cast<std::int32_t>(host_handle));
    r.SetI32(13, 0x55);
    r.SetI32(17, key_low);
    r.SetI32(21, key_high);
    std::int32_t result = -5;
    EXPECT_EQ(PT_ProcessMessage(0, PT_MSG_CREATE_BLANK, r.data(), &result), 1);
    EXPECT_EQ(result, 0);
    return static_cast<std::uint32_t>(r.I32(33));
  }

  TestHost host_;
};

}  // namespace roundup::testing
