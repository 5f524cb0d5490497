/*
 * Turns samples of the exchange into a lane chart, written as SVG or PNG. Sample starts from the
 * previous moment's parties, updates them from the calls and the tariff model, and stores a moment
 * only when parties or balance differ. Picture then replays the stored moments as steps, each
 * lasting until the next and the final one until the last sample's time. Drawing and writing leave
 * the samples unchanged, so a picture can be made at any point between samples.
 */
#include "host/timeline.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include "host/vector_picture.h"
#include "host/wire_format.h"

namespace roundup::host {
namespace {

bool EndsWith(const std::string& s, const char* tail) {
  const std::string t = tail;
  // The size test comes first because the subtraction is unsigned and would wrap for a short
  // string. Case matters: ".SVG" does not match ".svg".
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

bool Joined(const ExchangeModel& m, std::int32_t channel) {
  // A negative channel belongs to no conference, so it is answered without a search.
  if (channel < 0) return false;
  for (const auto& [h, conn] : m.connections)
    for (const UserConference& uc : conn.conferences)
      if (!uc.deleted && std::find(uc.channels.begin(), uc.channels.end(), channel) != uc.channels.end())
        return true;
  return false;
}

// The money charged on a party's leg: the tariff server's services on the
// call's channel, or the calling party's leg for A.
std::int64_t LegMoney(const TariffModel& t, char letter, std::int32_t channel) {
  std::int64_t sum = 0;
  // One test joins both conditions, so a service that matches by channel and as the calling
  // party's leg is added once. A negative channel can match only through the second condition.
  for (const auto& [id, s] : t.services)
    if ((channel >= 0 && s.channel == channel) || (letter == 'A' && s.leg == kCallingPartyLeg))
      sum += s.amount;
  return sum;
}

// The payer: the account bound to the tariff key of a blank the module holds.
std::optional<std::int64_t> PayerBalance(ExchangeModel& m) {
  // The first blank in map order that leads to an existing account decides; blanks without a
  // module handle are passed over.
  for (const auto& [h, b] : m.blanks) {
    if (b.module_handle == 0) continue;
    auto bound = m.tariff.bound_accounts.find({b.key_low, b.key_high});
    if (bound == m.tariff.bound_accounts.end()) continue;
    if (const Account* a = m.tariff.FindAccount(bound->second)) return a->balance;
  }
  return std::nullopt;
}

constexpr Colour kInk{0.15, 0.15, 0.2};
constexpr Colour kGrid{0.85, 0.85, 0.88};
constexpr Colour kAttached{0.78, 0.78, 0.8};
constexpr Colour kTalking{0.35, 0.7, 0.4};
constexpr Colour kJoined{0.2, 0.4, 0.8};
constexpr Colour kReleased{0.8, 0.2, 0.2};
constexpr Colour kMoney{0.85, 0.55, 0.1};

}  // namespace

void Timeline::Sample() {
  ExchangeModel& m = emu_.model();
  Moment now;
  now.time = emu_.clock().now();
  // Carrying the parties forward makes answered, released and money outlast the call that set
  // them, and keeps a lane for each party once seen. Only attached is cleared, to be proved again
  // by the calls of this sample.
  if (!moments_.empty()) now.parties = moments_.back().parties;
  for (auto& [letter, party] : now.parties) party.attached = false;
  for (const auto& [handle, call] : m.calls) {
    // A blank party means the call is not attached now. The remembered letter still leads such a
    // call to its lane, while a call never seen attached is skipped.
    if (call.party != ' ') letters_[handle] = call.party;
    auto known = letters_.find(handle);
    if (known == letters_.end()) continue;
    Party& p = now.parties[known->second];
    const bool attached = call.party != ' ';
    p.attached = p.attached || attached;
    p.answered = p.answered || (attached && call.state == kCallStateTalk);
    p.joined = attached && call.state != kCallStateReleased && Joined(m, call.channel);
    // A call that has lost its party counts as released even if its state does not say so. The
    // next line takes the mark back for a live attached call, so a letter used again starts a new
    // bar.
    p.released = p.released || call.state == kCallStateReleased || !attached;
    if (attached && call.state != kCallStateReleased) p.released = false;
    // The maximum keeps the highest charge seen, so the money line never drops when a service
    // leaves the model.
    p.money = std::max(p.money, LegMoney(m.tariff, known->second, call.channel));
  }
  now.balance = PayerBalance(m);
  // Set before the early return, so that the last bar reaches the latest sample even when nothing
  // has changed since.
  last_time_ = now.time;
  if (!moments_.empty() && moments_.back().parties == now.parties && moments_.back().balance == now.balance)
    return;
  moments_.push_back(std::move(now));
}

// Fills error only when it returns false, and the pointer must not be null then. The file itself
// is not opened here, so a later write can still fail.
bool Timeline::CanWrite(const std::string& path, std::string* error) {
  if (!EndsWith(path, ".svg") && !EndsWith(path, ".png")) {
    *error = path + ": the picture's name ends in .svg or .png";
    return false;
  }
  if (EndsWith(path, ".png") && !VectorPicture::CanWritePng()) {
    *error = path + ": this build draws no PNG; use .svg";
    return false;
  }
  std::error_code ec;
  // A bare file name has an empty parent path, meaning the current folder, and skips the folder
  // test.
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
    *error = path + ": the folder " + folder.string() + " does not exist";
    return false;
  }
  if (std::filesystem::is_directory(path, ec)) {
    *error = path + " is a folder";
    return false;
  }
  return true;
}

std::string Timeline::Svg() const { return Picture().Svg(); }

VectorPicture Timeline::Picture() const {
  // Axis: from the first sample to the last time seen, at least a second.
  const double lane_h = 46, left = 70, right = 20, top = 34, width = 960;
  // The last moment is enough to find every lane, because Sample never drops a party.
  std::vector<char> letters;
  if (!moments_.empty())
    for (const auto& [letter, p] : moments_.back().parties) letters.push_back(letter);
  const bool balance_lane = std::any_of(moments_.begin(), moments_.end(),
                                        [](const Moment& mo) { return mo.balance.has_value(); });
  const double height = top + lane_h * static_cast<double>(letters.size() + (balance_lane ? 1 : 0)) + 40;
  VectorPicture pic(width, height);
  const DateTime t0 = moments_.empty() ? 0 : moments_.front().time;
  // At least 1, since x_of divides by it; with no samples at all the picture still gets its title
  // and axis.
  const double span = std::max(1.0, static_cast<double>(SecondsBetween(t0, std::max(last_time_, t0))));
  const double plot_w = width - left - right;
  auto x_of = [&](DateTime t) {
    return left + plot_w * std::clamp(static_cast<double>(SecondsBetween(t0, t)) / span, 0.0, 1.0);
  };
  pic.Text(left, 20, "Parties over the host's time, " + FormatDateTime(t0) + " + " +
                         std::to_string(static_cast<long long>(span)) + " s", 13, kInk);

  // Starts at 1 to keep the division below valid. One scale serves all the party lanes, so their
  // money lines can be compared.
  std::int64_t max_money = 1;
  for (const Moment& mo : moments_)
    for (const auto& [l, p] : mo.parties) max_money = std::max(max_money, p.money);

  for (std::size_t lane = 0; lane < letters.size(); ++lane) {
    const char letter = letters[lane];
    const double y = top + lane_h * static_cast<double>(lane);
    pic.BeginGroup(std::string("lane-") + letter);
    pic.Line(left, y + lane_h, width - right, y + lane_h, kGrid);
    pic.Text(10, y + 26, std::string("party ") + letter, 12, kInk);
    std::vector<std::pair<double, double>> money;
    Party before;
    double label_free = 0;  // where the lane's next label may start
    for (std::size_t i = 0; i < moments_.size(); ++i) {
      auto it = moments_[i].parties.find(letter);
      // A moment from before the party appeared has no entry; a default Party draws nothing for
      // it.
      const Party p = it == moments_[i].parties.end() ? Party{} : it->second;
      const double x1 = x_of(moments_[i].time);
      const double x2 = i + 1 < moments_.size() ? x_of(moments_[i + 1].time) : x_of(last_time_);
      if (p.attached && !p.released) pic.Rect(x1, y + 8, std::max(x2 - x1, 1.0), 14, p.answered ? kTalking : kAttached);
      if (p.joined) pic.Rect(x1, y + 22, std::max(x2 - x1, 1.0), 4, kJoined);
      // Labels of moments close together stand side by side, inside the picture.
      auto mark = [&](const char* what, Colour c) {
        pic.Line(x1, y + 4, x1, y + 30, c, 1.5);
        // Marks at 100 and 110 get labels at 103 and 145: the second would start at 113 but waits
        // for the first one's 42 units. The cap, 960 - 20 - 40 = 900, keeps labels inside the
        // picture, where late ones may overlap.
        const double tx = std::min(std::max(x1 + 3, label_free), width - right - 40);
        pic.Text(tx, y + 40, what, 9, c);
        label_free = tx + 42.0;
      };
      // Each mark is drawn only where its flag turns on, so a party attached a second time gets a
      // second label.
      if (p.attached && !before.attached) mark("attach", kInk);
      if (p.answered && !before.answered) mark("answer", kTalking);
      if (p.joined && !before.joined) mark("join", kJoined);
      if (p.released && !before.released) mark("release", kReleased);
      const double my = y + 30 - 22.0 * static_cast<double>(p.money) / static_cast<double>(max_money);
      // Two points at one height make the line a staircase: money holds its level until the next
      // moment.
      money.push_back({x1, my});
      money.push_back({x2, my});
      before = p;
    }
    if (before.money > 0) {
      pic.Polyline(money, kMoney);
      pic.Text(width - right - 2, y + 12, FormatMoney(before.money), 10, kMoney, false);
    }
    pic.EndGroup();
  }
  if (balance_lane) {
    const double y = top + lane_h * static_cast<double>(letters.size());
    pic.BeginGroup("lane-balance");
    pic.Text(10, y + 26, "payer", 12, kInk);
    std::int64_t lo = INT64_MAX, hi = INT64_MIN;
    for (const Moment& mo : moments_)
      if (mo.balance) lo = std::min(lo, *mo.balance), hi = std::max(hi, *mo.balance);
    // At least 1, so a balance that never changes is a flat line at the lane's bottom instead of a
    // division by zero.
    const double range = std::max<double>(1.0, static_cast<double>(hi - lo));
    std::vector<std::pair<double, double>> line;
    std::optional<std::int64_t> last;
    for (std::size_t i = 0; i < moments_.size(); ++i) {
      if (!moments_[i].balance) continue;
      const double x1 = x_of(moments_[i].time);
      const double x2 = i + 1 < moments_.size() ? x_of(moments_[i + 1].time) : x_of(last_time_);
      const double by = y + 34 - 26.0 * static_cast<double>(*moments_[i].balance - lo) / range;
      line.push_back({x1, by});
      line.push_back({x2, by});
      last = moments_[i].balance;
    }
    pic.Polyline(line, kJoined);
    pic.Text(left, y + 44, "balance " + FormatMoney(hi) + " .. " + FormatMoney(lo) + ", at the end " +
                               FormatMoney(last.value_or(0)), 10, kInk);
    pic.EndGroup();
  }
  const double axis_y = height - 24;
  pic.Line(left, axis_y, width - right, axis_y, kInk);
  // Labels drop fractions: a span of 10 seconds reads +0, +2, +5, +7, +10.
  for (int k = 0; k <= 4; ++k) {
    const double x = left + plot_w * k / 4.0;
    pic.Line(x, axis_y, x, axis_y + 4, kInk);
    pic.Text(x, axis_y + 16, "+" + std::to_string(static_cast<long long>(span * k / 4)) + " s", 10, kInk, true);
  }
  return pic;
}

bool Timeline::Write(const std::string& path, std::string* error) const {
  if (!CanWrite(path, error)) return false;
  if (EndsWith(path, ".png")) return Picture().WritePng(path, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Svg();
  // A stream that could not be opened is already in a failed state, so this test reports that too.
  if (!out) {
    *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace roundup::host
