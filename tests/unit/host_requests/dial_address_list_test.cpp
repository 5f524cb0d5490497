// The dial address list: ten entries at most in a record with room for eleven.
#include <gtest/gtest.h>

#include <cstring>

#include "frame/dial_address_list.h"

namespace roundup {
namespace {

// Fills a fixed-size address list to its limit and past it, using entries made of one repeated
// byte so that each slot can be told apart, then clears the list and uses it again.
DialAddressEntry Entry(std::uint8_t fill) {
  DialAddressEntry e;
  e.fill(fill);
  return e;
}

TEST(DialAddressList, HoldsTenEntriesNotEleven) {
  tRMTDialAddressList list;
  // A 4-byte start and eleven entries of 401 bytes: 4 + 11 * 401 = 4415.
  EXPECT_EQ(list.Data().size(), 4415u);
  for (std::uint8_t b : list.Data()) ASSERT_EQ(b, 0);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Get(0), nullptr);

  for (std::uint8_t i = 1; i <= 10; ++i) list.Add(Entry(i));
  EXPECT_EQ(list.Count(), 10);
  // This is a copy, so the comparison after the refused Add covers the whole record, count
  // included.
  const auto before = list.Data();
  list.Add(Entry(11));
  EXPECT_EQ(list.Data(), before);  // the eleventh slot stays empty
  EXPECT_EQ(list.Count(), 10);

  ASSERT_NE(list.Get(9), nullptr);
  EXPECT_EQ(std::memcmp(list.Get(9), Entry(10).data(), kDialAddressEntrySize), 0);
  EXPECT_EQ(std::memcmp(list.Data().data() + 4, Entry(1).data(), kDialAddressEntrySize), 0);
  EXPECT_EQ(list.Get(10), nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);

  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Get(0), nullptr);
  list.Add(Entry(7));
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(std::memcmp(list.Get(0), Entry(7).data(), kDialAddressEntrySize), 0);
}

}  // namespace
}  // namespace roundup
