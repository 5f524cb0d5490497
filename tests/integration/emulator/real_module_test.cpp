// The emulator against the module that this tree builds: it loads with its
// three exports and starts or refuses cleanly; when it starts, a blank's life
// (create, field text, release) keeps to every layout the emulator knows.
#include <gtest/gtest.h>

#include "base/win1251.h"
#include "host/emulator.h"
#include "host/exchange_file.h"
#include "host/messages.h"

namespace roundup::host {
namespace {

TEST(RealModule, LoadsStartsAndRunsABlankWithinTheLayouts) {
  Emulator emu(DefaultExchange());
  ASSERT_TRUE(emu.Load(ROUNDUP_MODULE_PATH)) << emu.error();
  InitializeAnswer init = emu.Start();
  ASSERT_NE(init.result, kResultNotWritten) << "PT_Initialize must write its result code";
  ASSERT_TRUE(init.ok()) << "the module refused to start, result code " << init.result;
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

// The message helpers put their fields where the module's dispatcher reads
// them: answers that any blank gives by the base rules of the interface.
TEST(RealModule, MessageHelpersReachTheBlank) {
  Emulator emu(DefaultExchange());
  ASSERT_TRUE(emu.Load(ROUNDUP_MODULE_PATH)) << emu.error();
  ASSERT_TRUE(emu.Start().ok()) << "the module refused to start";
  CreatedBlank blank = emu.CreateBlank(1001);
  ASSERT_TRUE(blank.ok());
  const Handle b = blank.module_handle;

  Record kind = msg::KindText(0);
  ASSERT_TRUE(emu.Send(b, PT_MSG_BLANK_KIND_TEXT, kind).ok());
  EXPECT_EQ(Cp1251ToUtf8(msg::CountedAt(kind, 13, 100)), "Конференц-связь");

  Record set = msg::SetProperty(8, std::string("\x05\0\0\0", 4));
  ExportAnswer set_answer = emu.Send(b, PT_MSG_BLANK_SET_PROPERTY, set);
  EXPECT_FALSE(set_answer.ok());
  EXPECT_EQ(set_answer.result, 6);
  Record get = msg::GetProperty(8, 4);
  ASSERT_TRUE(emu.Send(b, PT_MSG_BLANK_GET_PROPERTY, get).ok());
  EXPECT_EQ(msg::PropertyData(get), std::string("\x05\0\0\0", 4));

  Record forms = msg::PrintForms(4);
  ASSERT_TRUE(emu.Send(0, PT_MSG_PRINT_FORMS, forms).ok());
  EXPECT_EQ(msg::AnswerInt(forms), 4);
  EXPECT_EQ(forms.I32(13), 2400);

  Record list = msg::MacroList(2400, 10);
  ASSERT_TRUE(emu.Send(0, PT_MSG_MACRO_LIST, list).ok());
  EXPECT_EQ(msg::MacroListText(list), "%NORDER   ");

  EXPECT_TRUE(emu.Release(b).ok());
  EXPECT_TRUE(emu.Stop().ok());
  for (const auto& v : emu.violations()) ADD_FAILURE() << v;
}

// The host knows which blank its order window shows from its own messages,
// so that a scenario can name "window".
TEST(RealModule, TheHostFollowsTheWindowsBlank) {
  Emulator emu(DefaultExchange());
  ASSERT_TRUE(emu.Load(ROUNDUP_MODULE_PATH)) << emu.error();
  ASSERT_TRUE(emu.Start().ok());
  const Handle first = emu.CreateBlank(1001).module_handle;
  const Handle second = emu.CreateBlank(1002).module_handle;
  auto show = [&](Handle b) {
    Record r(13);
    EXPECT_TRUE(emu.Send(b, PT_MSG_BLANK_SHOW_IN_WINDOW, r).ok());
  };
  show(first);
  EXPECT_EQ(emu.window_blank(), first);
  show(second);
  EXPECT_EQ(emu.window_blank(), second);
  EXPECT_TRUE(emu.SendWithoutRecord(second, PT_MSG_BLANK_HIDE_WINDOW).ok());
  EXPECT_EQ(emu.window_blank(), 0u);
  show(first);
  EXPECT_TRUE(emu.SendWithoutRecord(0, PT_MSG_WINDOW_HIDE).ok());
  EXPECT_EQ(emu.window_blank(), 0u);
  show(first);
  EXPECT_TRUE(emu.Release(second).ok());
  EXPECT_EQ(emu.window_blank(), first) << "another blank released";
  EXPECT_TRUE(emu.Release(first).ok());
  EXPECT_EQ(emu.window_blank(), 0u);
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
