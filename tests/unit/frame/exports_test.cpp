/*
 * Starts and stops the module through PT_Initialize and PT_Finalize and checks what each leaves
 * behind. A start takes over the owner window and the host callback and creates a hidden main
 * window; a stop undoes this and empties the registry. CallHost works only between the two and
 * answers code 10 outside them. These tests use no fixture, since the start itself is under test,
 * so each one must set the current TestHost or swap a plugin hook before starting and restore it
 * at the end.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/win1251.h"
#include "blank/rmt_blank.h"
#include "frame/host_channel.h"
#include "frame/object_manager.h"
#include "frame/owner_window.h"
#include "frame/plugin_descriptor.h"
#include "support/module_fixture.h"
#include "ui/fm_custom_mtf.h"

namespace roundup::testing {
namespace {

TEST(Exports, StartAnswersTheConferenceKind) {
  TestHost host;
  TestHost::Current() = &host;
  std::int32_t kind = 0;
  const char* name = nullptr;
  std::int32_t result = -5;
  // The kind and the name come back through out pointers. The name is compared in the module's
  // Windows-1251 bytes, not in UTF-8.
  ASSERT_EQ(PT_Initialize(0x1234, &kind, &name, &TestHost::Callback, &result), 1);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(kind, 14);
  EXPECT_EQ(std::string(name), std::string("Конференц-связь"_cp));
  EXPECT_EQ(OwnerWindow(), 0x1234u);
  ASSERT_NE(Plugin().MainWindow, nullptr);
  EXPECT_FALSE(Plugin().MainWindow->IsVisible());
  EXPECT_EQ(PT_Finalize(&result), 1);
  EXPECT_EQ(OwnerWindow(), 0u);
  EXPECT_EQ(Plugin().MainWindow, nullptr);
  TestHost::Current() = nullptr;
}

TEST(Exports, StartWithoutResultPointerStillRuns) {
  // Each out pointer, and the callback too, may be null; the start then simply has nowhere to
  // report to.
  EXPECT_EQ(PT_Initialize(0, nullptr, nullptr, nullptr, nullptr), 1);
  EXPECT_NE(Plugin().MainWindow, nullptr);
  EXPECT_EQ(PT_Finalize(nullptr), 1);
}

TEST(Exports, StartWithoutBlankClassRefusesWithCodeTwo) {
  const BlankClassRef* saved = Plugin().BlankClass;
  Plugin().BlankClass = nullptr;
  std::int32_t kind = 99;
  const char* name = "untouched";
  std::int32_t result = -5;
  // A refused start must leave no half-started state: the caller's kind and name keep their
  // values, and neither the owner window nor the callback is taken over.
  EXPECT_EQ(PT_Initialize(0x55, &kind, &name, &TestHost::Callback, &result), 0);
  EXPECT_EQ(result, 2);
  EXPECT_EQ(kind, 99);
  EXPECT_STREQ(name, "untouched");
  EXPECT_EQ(OwnerWindow(), 0u);
  EXPECT_EQ(Plugin().HostCallback, nullptr);
  Plugin().BlankClass = saved;
  PT_Finalize(nullptr);
}

TEST(Exports, FailingWindowCreationAnswersCodeOne) {
  WindowFactory saved = Plugin().WindowClass;
  // The factory stands in for a window that cannot be created. Its exception must stop at the
  // export and become code 1.
  Plugin().WindowClass = []() -> tOrderWindow* { throw std::runtime_error("no screen"); };
  std::int32_t result = -5;
  EXPECT_EQ(PT_Initialize(0, nullptr, nullptr, nullptr, &result), 0);
  EXPECT_EQ(result, 1);
  Plugin().WindowClass = saved;
  PT_Finalize(nullptr);
}

TEST(Exports, RequestsReachTheHostOnlyWhileRunning) {
  TestHost host;
  TestHost::Current() = &host;
  std::int32_t result = -5;
  // No callback is known yet, so the request fails at once with code 10. After the stop the same
  // holds, and the unchanged request count proves that the host was not called.
  EXPECT_FALSE(CallHost(0, 5, nullptr, &result));
  EXPECT_EQ(result, 10);
  ASSERT_EQ(PT_Initialize(0, nullptr, nullptr, &TestHost::Callback, nullptr), 1);
  host.answers[5] = [](std::uintptr_t, std::uint8_t*) { return true; };
  EXPECT_TRUE(CallHost(0, 5, nullptr, &result));
  // The callback gets the same kind number, 14, that the start reports to the host.
  EXPECT_EQ(host.kind_codes.back(), 14);
  PT_Finalize(nullptr);
  std::size_t seen = host.requests.size();
  EXPECT_FALSE(CallHost(0, 5, nullptr, &result));
  EXPECT_EQ(result, 10);
  EXPECT_EQ(host.requests.size(), seen);
  TestHost::Current() = nullptr;
}

TEST(Exports, RaisingCallbackAnswersFalseWithCodeOne) {
  ASSERT_EQ(PT_Initialize(0, nullptr, nullptr,
                          [](std::int32_t, std::uintptr_t, std::uint32_t, void*,
                             std::int32_t*) -> std::uint8_t { throw std::runtime_error("host"); },
                          nullptr),
            1);
  std::int32_t result = -5;
  // An exception from the host's callback ends inside CallHost. Code 1 keeps this apart from code
  // 10, where there is no host to ask.
  EXPECT_FALSE(CallHost(0, 5, nullptr, &result));
  EXPECT_EQ(result, 1);
  PT_Finalize(nullptr);
}

TEST(Exports, FinalizeDestroysWhatTheHostLeftAndForgetsTheSessions) {
  TestHost host;
  TestHost::Current() = &host;
  ASSERT_EQ(PT_Initialize(0, nullptr, nullptr, &TestHost::Callback, nullptr), 1);
  tObjectManager* registry = ModuleRegistry();
  // Three proxies of different kinds are left registered on purpose, so that the shut-down has to
  // destroy them itself.
  registry->GetSessionObject(0x10);
  registry->GetCallObject(0x20);
  registry->GetConnObject(0x30);
  EXPECT_EQ(registry->ItemCount(), 3);
  EXPECT_EQ(PT_Finalize(nullptr), 1);
  EXPECT_EQ(ModuleRegistry(), nullptr);
  // The session tells the host it is gone, but the channel is already closed.
  EXPECT_EQ(host.Count(PT_REQ_SESSION_FORGET), 0);
  TestHost::Current() = nullptr;
}

}  // namespace
}  // namespace roundup::testing
