// The emulator against the module that this tree builds: it loads with its
// three exports and starts or refuses cleanly; when it starts, a blank's life
// (create, field text, release) keeps to every layout the emulator knows.
#include <gtest/gtest.h>

#include "base/win1251.h"
#include "host/emulator.h"
#include "host/exchange_file.h"

namespace roundup::host {
namespace {

TEST(RealModule, LoadsStartsAndRunsABlankWithinTheLayouts) {
  Emulator emu(DefaultExchange());
  ASSERT_TRUE(emu.Load(ROUNDUP_MODULE_PATH)) << emu.error();
  InitializeAnswer init = emu.Start();
  ASSERT_NE(init.result, kResultNotWritten) << "PT_Initialize must write its result code";
  if (!init.ok()) {
    EXPECT_FALSE(emu.started());
    GTEST_SKIP() << "the module refuses to start (result code " << init.result
                 << "): no blank class is registered yet";
  }
  EXPECT_EQ(init.kind_code, 14);
  EXPECT_EQ(Cp1251ToUtf8(init.kind_name), "Конференц-связь");
  CreatedBlank blank = emu.CreateBlank(1001);
  ASSERT_TRUE(blank.ok()) << "result code " << blank.answer.result;
  auto text = emu.ReadFieldText(blank.module_handle);
  EXPECT_TRUE(text.has_value());
  EXPECT_TRUE(emu.Release(blank.module_handle).ok());
  EXPECT_FALSE(emu.Release(blank.module_handle).ok()) << "a released blank is gone";
  EXPECT_TRUE(emu.Stop().ok());
  for (const auto& v : emu.violations()) ADD_FAILURE() << v;
}

TEST(ModuleLoader, NamesWhatIsMissing) {
  Emulator emu(DefaultExchange());
  EXPECT_FALSE(emu.Load(ROUNDUP_INCOMPLETE_PATH));
  EXPECT_EQ(emu.error(), "the module does not export PT_Finalize");
  EXPECT_FALSE(emu.Load("/nonexistent/mp_Roundup.so"));
  EXPECT_FALSE(emu.error().empty());
  EXPECT_FALSE(emu.Start().ok());
}

TEST(ModuleLoader, OneStartedEmulatorAtATime) {
  Emulator first(DefaultExchange());
  Emulator second(DefaultExchange());
  ASSERT_TRUE(first.Load(ROUNDUP_PROBE_PATH));
  ASSERT_TRUE(second.Load(ROUNDUP_PROBE_PATH));
  ASSERT_TRUE(first.Start().ok());
  EXPECT_FALSE(second.Start().ok());
  EXPECT_EQ(second.error(), "another emulator has a module started");
  first.Stop();
  EXPECT_TRUE(second.Start().ok());
}

}  // namespace
}  // namespace roundup::host
