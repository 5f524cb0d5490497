// The panel's template file beside the module. A program of its own: the file
// it writes would be read by every blank created meanwhile in a program that
// shares its name.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/file_system.h"
#include "platform/paths.h"
#include "unit/standard/standard_fixture.h"

namespace roundup::testing {
namespace {

using InfoTemplateFileTest = StandardTest;

TEST_F(InfoTemplateFileTest, ATemplateFileBesideTheModuleWins) {
  const std::string file = platform::ReplaceExtension(platform::ModulePath(), ".nfo");
  ASSERT_FALSE(platform::FileExists(file));
  {
    std::ofstream out(file);
    out << "file %Account_Status";
  }
  std::unique_ptr<StandardBlank> blank(MakeBlank(kKeyHigh, kKeyLow));
  std::remove(file.c_str());
  EXPECT_EQ(blank->InfoTemplate(), "file %Account_Status");
  {
    std::ofstream out(file);
    out << "  \r\n";  // blank: the built-in one instead
  }
  std::unique_ptr<StandardBlank> again(MakeBlank(kKeyHigh, kKeyLow));
  std::remove(file.c_str());
  EXPECT_EQ(again->InfoTemplate(), again->DefaultInfoTemplate());
}

}  // namespace
}  // namespace roundup::testing
