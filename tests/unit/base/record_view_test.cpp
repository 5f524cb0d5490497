/*
 * Checks typed access to a byte buffer through a view that knows its own size. Numbers outside
 * that size throw RecordError, while texts longer than their field are cut to fit.
 */
#include "base/record_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace roundup {
namespace {

TEST(RecordView, ReadsAndWritesLittleEndianInsideItsSize) {
  std::vector<uint8_t> buf(32, 0);
  // The view covers 20 of the 32 bytes, so the refused write at offset 20 can be seen to leave the
  // buffer unchanged.
  RecordView r(buf.data(), 20);
  r.SetI32(9, -2);
  EXPECT_EQ(buf[9], 0xFE);
  EXPECT_EQ(buf[12], 0xFF);
  EXPECT_EQ(r.I32(9), -2);
  r.SetF64(12, 1.5);
  EXPECT_EQ(r.F64(12), 1.5);
  // Four bytes at 17 would end at 21, one past the view.
  EXPECT_THROW(r.I32(17), RecordError);
  EXPECT_THROW(r.SetU8(20, 1), RecordError);
  EXPECT_EQ(buf[20], 0);
}

TEST(RecordView, ContainsRejectsNegativeAndOverflowingAreas) {
  std::vector<uint8_t> buf(16);
  RecordView r(buf.data(), 16);
  EXPECT_TRUE(r.Contains(0, 16));
  EXPECT_TRUE(r.Contains(16, 0));
  EXPECT_FALSE(r.Contains(15, 2));
  EXPECT_FALSE(r.Contains(-1, 2));
  EXPECT_FALSE(r.Contains(2, -1));
  // Offset plus length overflows int64 here, so a plain sum cannot decide it.
  EXPECT_FALSE(r.Contains(INT64_MAX, INT64_MAX));
}

TEST(RecordView, CountedTextIsCutToItsWidth) {
  std::vector<uint8_t> buf(80);
  RecordView r(buf.data(), buf.size());
  r.SetCountedText(0, 64, std::string(70, 'x'));
  EXPECT_EQ(buf[0], 64);
  EXPECT_EQ(r.CountedText(0, 64), std::string(64, 'x'));
  buf[0] = 200;  // a lying length byte is bounded by the width
  EXPECT_EQ(r.CountedText(0, 64).size(), 64u);
}

TEST(RecordView, TextsStopAtZeroOrCapacity) {
  std::vector<uint8_t> buf(10, 'a');
  RecordView r(buf.data(), buf.size());
  EXPECT_EQ(r.FixedText(0, 4), "aaaa");
  // The width of 4 includes the closing zero, leaving room for "hel".
  r.SetZText(0, 4, "hello");
  EXPECT_EQ(r.ZText(0, 10), "hel");
  r.SetFixedText(0, 6, "ab");
  EXPECT_EQ(buf[5], 0);
  EXPECT_EQ(r.FixedText(0, 6), "ab");
}

TEST(RecordView, HeaderSizeLimitsTheView) {
  std::vector<uint8_t> buf(64, 0);
  buf[0] = 13;
  RecordView r = RecordView::FromHeader(buf.data());
  EXPECT_EQ(r.size(), 13u);
  EXPECT_NO_THROW(r.I32(9));
  // Four bytes at 9 end exactly at 13; at 10 they need 14.
  EXPECT_THROW(r.I32(10), RecordError);
}

}  // namespace
}  // namespace roundup
