// The timeline picture: built from the exchange as the emulator sees it, one
// lane per party with its events and money, a lane for the payer's balance;
// the SVG parses as XML and the PNG decodes.
#include <gtest/gtest.h>

#include <expat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#ifdef ROUNDUP_TEST_PNG
#include <cairo.h>
#endif

#include "host/exchange_file.h"
#include "host/timeline.h"
#include "run_host.h"

namespace roundup::host::testing {
namespace {

// The texts of each <g id="..."> of an SVG; `ok` false when it is no XML.
struct SvgLanes {
  // Stays false unless the parser accepts the whole document.
  bool ok = false;
  std::string root;
  // Keyed by the group's id. A group without any text still has an entry, so the size counts the
  // lanes.
  std::map<std::string, std::vector<std::string>> texts;
};

// Hands the document to expat in one piece; the three handlers share their state through the user
// data pointer. Texts outside a group with an id are dropped, and the end of any group clears the
// current id, so groups are expected not to be nested.
SvgLanes ParseSvg(const std::string& svg) {
  struct State {
    SvgLanes lanes;
    std::string group;
    bool in_text = false;
    std::string text;
  } st;
  XML_Parser p = XML_ParserCreate("UTF-8");
  XML_SetUserData(p, &st);
  XML_SetElementHandler(
      p,
      [](void* data, const XML_Char* name, const XML_Char** attrs) {
        auto* s = static_cast<State*>(data);
        const std::string n = name;
        // Only the first element finds this empty, and that is the root.
        if (s->lanes.root.empty()) s->lanes.root = n;
        // Attributes come as names and values in turn, ended by a null pointer. Indexing the map
        // with the id creates the lane's entry.
        if (n == "g")
          for (int i = 0; attrs[i]; i += 2)
            if (std::string(attrs[i]) == "id") s->group = attrs[i + 1], s->lanes.texts[s->group];
        if (n == "text") s->in_text = true, s->text.clear();
      },
      [](void* data, const XML_Char* name) {
        auto* s = static_cast<State*>(data);
        const std::string n = name;
        if (n == "text") {
          s->in_text = false;
          if (!s->group.empty()) s->lanes.texts[s->group].push_back(s->text);
        }
        if (n == "g") s->group.clear();
      });
  // Expat may deliver one text in several pieces, none of them terminated, so they are appended by
  // length and stored when the element closes.
  XML_SetCharacterDataHandler(p, [](void* data, const XML_Char* text, int len) {
    auto* s = static_cast<State*>(data);
    if (s->in_text) s->text.append(text, static_cast<std::size_t>(len));
  });
  // The last argument marks this as the final piece, which makes a truncated document an error.
  st.lanes.ok = XML_Parse(p, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(p);
  return st.lanes;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  for (const auto& t : texts)
    if (t.find(text) != std::string::npos) return true;
  return false;
}

TEST(Timeline, LanesShowEachPartysEventsMoneyAndThePayersBalance) {
  Emulator emu(DefaultExchange());
  ExchangeModel& m = emu.model();
  Timeline timeline(emu);
  m.blanks.at(1001).module_handle = 5;
  m.tariff.bound_accounts[{1001, 0}] = 40001;
  // Records the starting state, against which later samples show a change.
  timeline.Sample();
  // Changes to the model are made before a step and are thus seen at the time after the advance.
  auto step = [&](int seconds) {
    emu.clock().Advance(seconds);
    timeline.Sample();
  };
  m.calls.at(701).party = 'A';
  m.calls.at(701).state = kCallStateTalk;
  step(5);
  m.calls.at(702).party = 'B';
  m.calls.at(702).state = kCallStateRinging;
  step(10);
  m.calls.at(702).state = kCallStateTalk;
  step(3);
  UserConference uc;
  uc.id = 1;
  uc.channels = {12, 21};
  m.connections[801].conferences.push_back(uc);
  LegService leg;
  leg.id = 1;
  leg.channel = 21;
  // Amounts count ten-thousandths: 15000 is shown as 1.5000 and takes the balance from 500.0000 to
  // 498.5000.
  leg.amount = 15000;
  m.tariff.services[1] = leg;
  m.tariff.FindAccount(40001)->balance -= 15000;
  step(60);
  m.calls.at(702).state = kCallStateReleased;
  step(2);
  step(2);  // nothing changed: no moment of its own

  // Seven samples were taken, one at the start and six by steps; the last found nothing new, which
  // leaves 6.
  ASSERT_EQ(timeline.moments().size(), 6u);
  const Timeline::Party b = timeline.moments().back().parties.at('B');
  // Joined describes the present state, so it is false again after the release, although the lane
  // still shows the join event.
  EXPECT_TRUE(b.answered && b.released && !b.joined);
  EXPECT_EQ(b.money, 15000);

  SvgLanes svg = ParseSvg(timeline.Svg());
  ASSERT_TRUE(svg.ok);
  EXPECT_EQ(svg.root, "svg");
  // Two parties and the balance; calls without a party get no lane.
  ASSERT_EQ(svg.texts.size(), 3u);
  for (const char* event : {"attach", "answer", "join", "release", "1.5000"})
    EXPECT_TRUE(Has(svg.texts["lane-B"], event)) << event;
  EXPECT_TRUE(Has(svg.texts["lane-A"], "join"));
  EXPECT_FALSE(Has(svg.texts["lane-A"], "release"));
  EXPECT_TRUE(Has(svg.texts["lane-balance"], "500.0000 .. 498.5000"));
}

TEST(Timeline, TheHostWritesItAsSvgAndPng) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("roundup-timeline-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  HostRun run = RunHost("--brief --timeline '" + (dir / "t.svg").string() + "'");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  SvgLanes svg = ParseSvg(Slurp(dir / "t.svg"));
  EXPECT_TRUE(svg.ok);
  // Looking up with count does not create an entry, so a missing lane stays missing.
  for (const char* lane : {"lane-A", "lane-B", "lane-C", "lane-D"})
    EXPECT_TRUE(svg.texts.count(lane)) << lane;
  // The built-in conference: party D hangs up alone while the others talk on.
  EXPECT_TRUE(Has(svg.texts["lane-D"], "release"));
#ifdef ROUNDUP_TEST_PNG
  run = RunHost("--brief --timeline '" + (dir / "t.png").string() + "'");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  cairo_surface_t* png = cairo_image_surface_create_from_png((dir / "t.png").c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 960);
  // Party A talks through the whole run: the middle of its lane is green.
  cairo_surface_flush(png);
  // Row 49 starts at 49 strides. A pixel takes 4 bytes, so 4 * 480 leads to column 480, half of
  // the width of 960.
  const unsigned char* px = cairo_image_surface_get_data(png) +
                            49 * cairo_image_surface_get_stride(png) + 4 * 480;
  EXPECT_GT(px[1], px[0] + 40) << "green above red";
  EXPECT_GT(px[1], px[2] + 40) << "green above blue";
  cairo_surface_destroy(png);
#endif
  fs::remove_all(dir);
}

}  // namespace
}  // namespace roundup::host::testing
