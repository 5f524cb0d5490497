#include "frame/object_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blank/rmt_blank.h"
#include "frame/plugin_descriptor.h"
#include "frame/rmt_call.h"
#include "frame/rmt_session.h"
#include "roundup/plugin_abi.h"

namespace roundup {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetModuleRegistry(&registry_);
  }
  void TearDown() override { SetModuleRegistry(nullptr); }
  tObjectManager registry_;
};

// Releases every third of `handles`, each looked up by `find` right before it
// goes (so that it is the look-up's last answer, which must not outlive the
// release); then `find` must answer null for the released and `objects[i]` for
// the others.
template <class T, class Find>
void ReleaseEveryThird(tObjectManager& registry, const std::vector<HostHandle>& handles,
                       const std::vector<T*>& objects, Find find) {
  for (std::size_t i = 0; i < handles.size(); i += 3) {
    ASSERT_EQ(find(handles[i]), objects[i]);
    ASSERT_TRUE(registry.ReleaseObject(handles[i]));
    ASSERT_EQ(find(handles[i]), nullptr);
  }
  for (std::size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(find(handles[i]), i % 3 == 0 ? nullptr : objects[i]);
  }
}

TEST_F(RegistryTest, ProxiesAreCreatedOnceAndNeverForHandleZero) {
  EXPECT_EQ(registry_.GetCallObject(0), nullptr);
  EXPECT_EQ(registry_.ItemCount(), 0);
  tRMTCall* a = registry_.GetCallObject(0x42);
  EXPECT_EQ(registry_.GetCallObject(0x42), a);
  EXPECT_EQ(registry_.ItemCount(), 1);
  // Another kind under the same handle is not confused with the call.
  EXPECT_EQ(registry_.GetSessionObject(0x42), nullptr);
  EXPECT_EQ(registry_.FindBlank(0x42), nullptr);
}

TEST_F(RegistryTest, ReleasingAProxyMakesTheNextLookUpFresh) {
  tRMTCall* first = registry_.GetCallObject(0x42);
  EXPECT_TRUE(registry_.ReleaseObject(0x42));
  EXPECT_EQ(registry_.ItemCount(), 0);
  EXPECT_FALSE(registry_.ReleaseObject(0x42));
  EXPECT_FALSE(registry_.ReleaseObject(0x999));
  tRMTCall* second = registry_.GetCallObject(0x42);
  EXPECT_NE(second, nullptr);
  (void)first;
}

TEST_F(RegistryTest, DestroyingAnObjectForgetsItsEntry) {
  tRMTCall* call = registry_.GetCallObject(0x1);
  tRMTSession* session = registry_.GetSessionObject(0x2);
  delete session;
  EXPECT_EQ(registry_.ItemCount(), 1);
  EXPECT_EQ(registry_.FindObject(0x2), nullptr);
  // Removing an entry leaves its object alive: the caller owns it now.
  EXPECT_TRUE(registry_.RemoveItem(0x1));
  EXPECT_EQ(registry_.ItemCount(), 0);
  EXPECT_EQ(call->GetHostHandle(), 0x1u);
  delete call;
}

TEST_F(RegistryTest, BlanksNeedATariffKeyAndGetDistinctHandles) {
  ASSERT_NE(Plugin().BlankClass, nullptr);
  EXPECT_EQ(registry_.CreateBlank(0x10, 0, -1, -1, nullptr, 0), nullptr);
  EXPECT_EQ(registry_.ItemCount(), 0);
  tRMTBlank* a = registry_.CreateBlank(0x10, 0, -1, 0, nullptr, 0);
  tRMTBlank* b = registry_.CreateBlank(0x11, 0, 3, 4, nullptr, 0);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a->GetModuleHandle(), 0u);
  EXPECT_NE(a->GetModuleHandle(), b->GetModuleHandle());
  EXPECT_EQ(registry_.FindBlank(a->GetModuleHandle()), a);
  EXPECT_EQ(a->GetHostHandle(), 0x10u);
  // Once registered the stored key is forgotten: the host is asked from now on.
  std::int32_t low = 0, high = 0;
  b->GetTarKey(low, high);
  EXPECT_EQ(low, -1);
  EXPECT_EQ(high, -1);
}

// More blanks than the direct look-up has places, released out of order: every
// one still registered is found, none released, and no other kind of object.
TEST_F(RegistryTest, BlanksAreFoundAsManyComeAndGo) {
  std::vector<tRMTBlank*> blanks;
  for (int i = 0; i < 150; ++i) blanks.push_back(registry_.CreateBlank(0x100 + i, 0, 1, 0, nullptr, 0));
  std::vector<HostHandle> handles;
  for (tRMTBlank* b : blanks) handles.push_back(b->GetModuleHandle());
  tRMTCall* call = registry_.GetCallObject(handles[5] + 1000);
  ReleaseEveryThird(registry_, handles, blanks,
                    [this](HostHandle h) { return registry_.FindBlank(h); });
  EXPECT_EQ(registry_.FindBlank(handles[5] + 1000), nullptr);
  EXPECT_EQ(registry_.GetCallObject(handles[5] + 1000), call);
}

std::vector<std::uintptr_t>& Forgotten() {
  static std::vector<std::uintptr_t> handles;
  return handles;
}

std::uint8_t PT_CALL RecordForget(std::int32_t, std::uintptr_t handle, std::uint32_t request,
                                  void*, std::int32_t*) {
  if (request == PT_REQ_SESSION_FORGET) Forgotten().push_back(handle);
  return 1;
}

TEST(RegistryOrder, DestructionFollowsRegistrationOrder) {
  Forgotten().clear();
  Plugin().HostCallback = &RecordForget;
  auto* registry = new tObjectManager();
  SetModuleRegistry(registry);
  registry->GetSessionObject(0x30);
  registry->GetCallObject(0x99);
  registry->GetSessionObject(0x10);
  registry->GetSessionObject(0x20);
  SetModuleRegistry(nullptr);
  delete registry;
  Plugin().HostCallback = nullptr;
  EXPECT_EQ(Forgotten(), (std::vector<std::uintptr_t>{0x30, 0x10, 0x20}));
}

}  // namespace
}  // namespace roundup

namespace roundup {
namespace {

// Many proxies whose handles crowd the same part of the look-up table, released
// out of order: every one still registered is found, every released one is not.
TEST_F(RegistryTest, LookUpsStayRightAsManyHandlesComeAndGo) {
  std::vector<HostHandle> handles;
  for (HostHandle h = 1; h <= 300; ++h) handles.push_back(h * 0x1000);  // aligned, as host handles are
  std::vector<tRMTCall*> calls;
  for (HostHandle h : handles) calls.push_back(registry_.GetCallObject(h));
  ReleaseEveryThird(registry_, handles, calls,
                    [this](HostHandle h) { return registry_.FindObject(h); });
  for (std::size_t i = 1; i < handles.size(); i += 3) EXPECT_EQ(registry_.GetCallObject(handles[i]), calls[i]);
  EXPECT_EQ(registry_.ItemCount(), 200);
}

}  // namespace
}  // namespace roundup
