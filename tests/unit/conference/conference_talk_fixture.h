// A conference blank on the small scripted switch of the standard blank's talk
// tests: calls attached under any party letter, a connection that creates user
// conferences (ids from 70) and takes channels into them, and the module log
// read back line by line. Everything else goes to the scripted tariff server.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "conference/conference_mtf.h"
#include "frame/blank_class.h"
#include "frame/module_log.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "unit/standard/talk_fixture.h"

namespace roundup::testing {

class ConferenceTalkTest : public TalkTest {
 protected:
  void SetUp() override {
    TalkTest::SetUp();
    // A day of its own, and one per test process (ctest runs tests side by
    // side), so that no other test writes into this log file.
    now_ = At(12, 0, 10, 400) + 3000 + std::random_device{}() % 997;
    log_file_ = LogFileOf(now_);
    Current() = this;
    switch_callback_ = Plugin().HostCallback;
    Plugin().HostCallback = &ConferenceTalkTest::Callback;
    conference_.reset(static_cast<tConferenceMTF*>(
        BlankClassOf<tConferenceMTF>::Instance().Create(kBlankHandle, 0, kKeyHigh, kKeyLow)));
    switch_log_.clear();
    create_ok_ = true;
    next_conference_ = 70;
    OpenLog();
    log_mark_ = ReadLog().size();
  }
  void TearDown() override {
    conference_.reset();
    CloseLog();
    std::remove(LogFile().c_str());
    Current() = nullptr;
    TalkTest::TearDown();
  }

  FakeCall& AttachParty(char letter, FakeCall call = {}) {
    return Attach(letter, 0x510 + static_cast<std::uint32_t>(letter), call);
  }
  std::uint32_t HandleOf(char letter) { return parties_.at(letter); }
  tRMTCall* CallOf(char letter) { return Call(HandleOf(letter)); }

  // The module log's lines since SetUp, without their time stamps.
  std::vector<std::string> LogLines() {
    std::istringstream in(ReadLog().substr(log_mark_));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.size() > 13) lines.push_back(line.substr(13));  // "hh:mm:ss.zzz "
    }
    return lines;
  }

  // The user conference requests in order: "create <base channel>" and
  // "add <id>:<channel>".
  std::vector<std::string> switch_log_;
  bool create_ok_ = true;
  std::int32_t next_conference_ = 70;
  std::unique_ptr<tConferenceMTF> conference_;

 private:
  static ConferenceTalkTest*& Current() {
    static ConferenceTalkTest* current = nullptr;
    return current;
  }

  static std::string LogFileOf(DateTime day) {
    const DateTimeFields f = DecodeDateTime(day);
    char folder[16];
    std::snprintf(folder, sizeof folder, "%04d_%02d_%02d", f.year, f.month, f.day);
    const std::string sep(1, platform::PathSeparator());
    return platform::FolderOf(platform::ExecutablePath()) + "Logs" + sep + folder + sep + "12_" +
           platform::FileNameOf(platform::ModulePath()) + ".log";
  }
  const std::string& LogFile() const { return log_file_; }
  std::string ReadLog() const { return platform::ReadWholeFile(LogFile()).value_or(""); }
  std::string log_file_;

  static std::uint8_t PT_CALL Callback(std::int32_t kind, std::uintptr_t handle,
                                       std::uint32_t request, void* record,
                                       std::int32_t* result) {
    ConferenceTalkTest* t = Current();
    if (t && record && handle == t->connection_ &&
        (request == PT_REQ_CONN_CREATE_CONF || request == PT_REQ_CONN_ADD_CHANNELS)) {
      std::uint32_t size;
      std::memcpy(&size, record, 4);
      RecordView r(record, size);
      if (request == PT_REQ_CONN_CREATE_CONF) {
        t->switch_log_.push_back("create " + std::to_string(r.I32(13)));
        if (!t->create_ok_) return 0;
        r.SetI32(9, t->next_conference_++);
      } else {
        t->switch_log_.push_back("add " + std::to_string(r.I32(PT_ADD_CHANNELS_CONFERENCE)) + ":" +
                                 std::to_string(r.I32(PT_ADD_CHANNELS_CHANNELS)));
      }
      return 1;
    }
    return t ? t->switch_callback_(kind, handle, request, record, result) : 0;
  }

  HostCallback switch_callback_ = nullptr;
  std::size_t log_mark_ = 0;
};

}  // namespace roundup::testing
