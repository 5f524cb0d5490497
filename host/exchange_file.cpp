/*
 * Builds an ExchangeModel from JSON text, read from a file, passed in directly or taken from the
 * built-in default. ParseExchange parses the text and hands the tree to readers for each section,
 * which fetch fields through Reader objects that know their path in the document. A wrong value
 * throws LoadError, which ends the load as an error text with no model. Each lookup is also noted
 * through the process-wide g_keys_asked, and once everything is read the keys nobody asked for
 * become warnings. So loads must run one at a time, and a new field must be fetched through Reader
 * to count as known.
 */
#include "host/exchange_file.h"

#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "host/wire_format.h"

namespace roundup::host {
namespace {

using nlohmann::json;

// Carries the path and the complaint from deep in the reading up to ParseExchange, which turns it
// into the load's error text.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The keys the reading asked for, so that the others can be reported: a
// misspelt key would otherwise leave its default in place without a word.
struct KeysAsked {
  // The address of the object is part of the entry, so "state" asked of one call does not make
  // "state" known in another object. The addresses hold because the tree is not changed while it
  // is read.
  std::set<std::pair<const json*, std::string>> asked;
  std::set<const json*> read_whole;  // objects read as maps (ids, handles)
};
KeysAsked* g_keys_asked = nullptr;  // set while ParseExchange reads

// Walks the tree beside the record of lookups and adds one line for each unknown key, such as
// "exchange.calls[0].sate: unknown key, ignored". It does not go down into an unknown key, so a
// misspelt section gives one warning and not one for each field in it.
void CollectUnknownKeys(const KeysAsked& k, const json& node, const std::string& path,
                        std::vector<std::string>& out) {
  if (node.is_array()) {
    for (std::size_t i = 0; i < node.size(); ++i)
      CollectUnknownKeys(k, node[i], path + "[" + std::to_string(i) + "]", out);
    return;
  }
  if (!node.is_object()) return;
  // In a map the keys are data, such as parameter ids, so they all pass; their values are still
  // searched.
  const bool whole = k.read_whole.count(&node) != 0;
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (whole || k.asked.count({&node, it.key()}))
      CollectUnknownKeys(k, it.value(), path + "." + it.key(), out);
    else
      out.push_back(path + "." + it.key() + ": unknown key, ignored");
  }
}

// Reads fields with the path of each kept for messages.
class Reader {
 public:
  // Keeps a reference to the node, so the parsed tree must outlive the reader.
  Reader(const json& node, std::string path) : node_(node), path_(std::move(path)) {}

  // Asking for the node marks it as read whole, which ends the unknown-key check for its own keys.
  // Use it for maps and plain values; the methods of this class use node_ directly so that
  // ordinary objects stay checked.
  const json& node() const {
    if (g_keys_asked) g_keys_asked->read_whole.insert(&node_);
    return node_;
  }
  const std::string& path() const { return path_; }
  // Notes the key even when it is absent. A value that is not an object has no keys here, so its
  // fields keep their defaults unless the caller demands the type with Expect first.
  bool Has(const char* key) const {
    if (g_keys_asked) g_keys_asked->asked.insert({&node_, key});
    return node_.is_object() && node_.contains(key);
  }
  // The key must exist: at() throws a json::exception otherwise, and that message would lack the
  // path. Callers ask Has first.
  Reader Child(const char* key) const {
    if (g_keys_asked) g_keys_asked->asked.insert({&node_, key});
    return Reader(node_.at(key), path_ + "." + key);
  }

  [[noreturn]] void Fail(const std::string& what) const { throw LoadError(path_ + ": " + what); }

  // Compares the exact type. The library gives 5 and -5 different types (unsigned and signed), so
  // numbers are tested with is_number_integer or is_number instead.
  void Expect(json::value_t type, const char* what) const {
    if (node_.type() != type) Fail(std::string("expected ") + what);
  }

  // A missing key counts as an empty list. Each item gets its index in the path, as in
  // "exchange.blanks[2]", and must be an object.
  template <typename F>
  void Each(const char* key, F f) const {
    if (!Has(key)) return;
    Reader list = Child(key);
    list.Expect(json::value_t::array, "a list");
    for (std::size_t i = 0; i < list.node_.size(); ++i) {
      Reader item(list.node_[i], list.path_ + "[" + std::to_string(i) + "]");
      item.Expect(json::value_t::object, "an object");
      f(item);
    }
  }

  // Both bounds are allowed values. The work is done in 64 bits so that UINT32_MAX fits beside
  // negative numbers. A value written 5.0 is a float to the library and is refused.
  std::int64_t Integer(std::int64_t lo, std::int64_t hi) const {
    if (!node_.is_number_integer()) Fail("expected a whole number");
    std::int64_t v = node_.get<std::int64_t>();
    if (v < lo || v > hi) Fail("number " + std::to_string(v) + " out of range");
    return v;
  }

  // In this and the other Get overloads the type of the field picks the accepted range, and a
  // missing key leaves `out` as it was, so the defaults of the model's structures stand. A JSON
  // null is not a missing key and fails the type check.
  void Get(const char* key, std::int32_t& out) const {
    if (Has(key)) out = static_cast<std::int32_t>(Child(key).Integer(INT32_MIN, INT32_MAX));
  }
  void Get(const char* key, std::uint32_t& out) const {
    if (Has(key)) out = static_cast<std::uint32_t>(Child(key).Integer(0, UINT32_MAX));
  }
  void Get(const char* key, std::uint16_t& out) const {
    if (Has(key)) out = static_cast<std::uint16_t>(Child(key).Integer(0, 0xFFFF));
  }
  void Get(const char* key, std::uint8_t& out) const {
    if (Has(key)) out = static_cast<std::uint8_t>(Child(key).Integer(0, 0xFF));
  }
  void Get(const char* key, bool& out) const {
    if (!Has(key)) return;
    Reader r = Child(key);
    if (!r.node_.is_boolean()) r.Fail("expected true or false");
    out = r.node_.get<bool>();
  }
  void Get(const char* key, std::string& out) const {
    if (!Has(key)) return;
    Reader r = Child(key);
    r.Expect(json::value_t::string, "a text");
    out = r.node_.get<std::string>();
  }
  // Length is counted in bytes, so a Cyrillic letter, two bytes in UTF-8, is refused. Has is asked
  // before the length because a missing key also leaves `s` empty, and that must keep the default
  // instead of failing.
  void Letter(const char* key, char& out) const {
    std::string s;
    Get(key, s);
    if (!Has(key)) return;
    if (s.size() != 1) Child(key).Fail("expected one Latin letter");
    out = s[0];
  }
  void Time(const char* key, DateTime& out) const {
    std::string s;
    Get(key, s);
    if (!Has(key)) return;
    auto t = ParseDateTime(s);
    if (!t) Child(key).Fail("expected a date-time \"YYYY-MM-DD HH:MM:SS\"");
    out = *t;
  }
  void Money(const char* key, std::int64_t& out) const {
    if (!Has(key)) return;
    Reader r = Child(key);
    if (r.node_.is_number()) {
      // Amounts are held in ten-thousandths: 12.5 becomes 125000. The cast cuts toward zero, so
      // half a unit is added away from zero first; without it a product that lands just below a
      // whole number would lose a unit.
      out = static_cast<std::int64_t>(r.node_.get<double>() * 10000.0 + (r.node_.get<double>() < 0 ? -0.5 : 0.5));
      return;
    }
    r.Expect(json::value_t::string, "an amount");
    auto v = ParseMoney(r.node_.get<std::string>());
    if (!v) r.Fail("expected an amount such as \"12.50\"");
    out = *v;
  }
  void Texts(const char* key, std::vector<std::string>& out) const {
    if (!Has(key)) return;
    Reader r = Child(key);
    r.Expect(json::value_t::array, "a list of texts");
    // A given list replaces what `out` held, so an explicit empty list empties it, while a missing
    // key leaves it alone.
    out.clear();
    for (std::size_t i = 0; i < r.node_.size(); ++i) {
      if (!r.node_[i].is_string()) Reader(r.node_[i], r.path_ + "[" + std::to_string(i) + "]").Fail("expected a text");
      out.push_back(r.node_[i].get<std::string>());
    }
  }

 private:
  // Must stay a reference: a copy would have another address, and the keys asked of it would then
  // be reported as unknown.
  const json& node_;
  std::string path_;
};

// Handles identify objects within their own map, so a call and a blank may share a number while
// two calls may not. A failure names the item being read.
template <typename Map, typename Item>
void Put(const Reader& r, Map& map, Handle handle, Item item) {
  if (handle == 0) r.Fail("a handle must not be 0");
  if (!map.emplace(handle, std::move(item)).second) r.Fail("handle " + std::to_string(handle) + " given twice");
}

void ReadCalls(const Reader& root, ExchangeModel& m) {
  root.Each("calls", [&](const Reader& r) {
    Call c;
    r.Get("handle", c.handle);
    r.Letter("party", c.party);
    r.Get("state", c.state);
    r.Get("phase", c.phase);
    r.Get("report_indicator", c.report_indicator);
    r.Get("channel", c.channel);
    r.Get("incoming", c.incoming);
    r.Get("number", c.number);
    r.Get("caller_number", c.caller_number);
    r.Get("text", c.text);
    r.Get("info", c.info);
    r.Get("value_a", c.value_a);
    r.Get("value_c", c.value_c);
    r.Get("value_0f", c.value_0f);
    r.Get("value_10", c.value_10);
    r.Time("time", c.time);
    r.Get("autodial", c.autodial);
    if (r.Has("counters")) {
      Reader k = r.Child("counters");
      k.Get("unused", c.counters.unused);
      k.Get("value", c.counters.value);
      k.Time("start", c.counters.start);
      k.Time("end", c.counters.end);
    }
    // Put takes the call by value, so it comes after the last field is filled in.
    Put(r, m.calls, c.handle, c);
  });
}

// Handles that point to other objects are stored as written and not looked up, so a session may
// name a call that is listed later.
void ReadObjects(const Reader& root, ExchangeModel& m) {
  root.Each("sessions", [&](const Reader& r) {
    Session s;
    r.Get("handle", s.handle);
    r.Get("call", s.call);
    r.Get("selected_call", s.selected_call);
    Put(r, m.sessions, s.handle, s);
  });
  ReadCalls(root, m);
  root.Each("connections", [&](const Reader& r) {
    Connection c;
    r.Get("handle", c.handle);
    r.Get("state", c.state);
    Put(r, m.connections, c.handle, c);
  });
  root.Each("blanks", [&](const Reader& r) {
    HostBlank b;
    r.Get("host_handle", b.host_handle);
    // The default must be set before the key is read over it, and it relies on ParseExchange
    // having read current_session already.
    b.session = m.current_session;
    r.Get("session", b.session);
    r.Get("order_number", b.order_number);
    r.Time("order_time", b.order_time);
    if (r.Has("tariff_key")) {
      Reader k = r.Child("tariff_key");
      if (!k.node().is_array() || k.node().size() != 2) k.Fail("expected [low, high]");
      b.key_low = static_cast<std::int32_t>(Reader(k.node()[0], k.path() + "[0]").Integer(INT32_MIN, INT32_MAX));
      b.key_high = static_cast<std::int32_t>(Reader(k.node()[1], k.path() + "[1]").Integer(INT32_MIN, INT32_MAX));
    } else {
      // Without a key of its own a blank gets one from its handle: host handle 5 gives low 5, high
      // 0, so blanks with different handles get different keys.
      b.key_low = static_cast<std::int32_t>(b.host_handle);
      b.key_high = 0;
    }
    if (r.Has("tariff_error")) {
      std::int32_t code = 0;
      r.Get("tariff_error", code);
      b.tariff_error = code;
    }
    r.Get("zone", b.zone);
    r.Get("number_a", b.number_a);
    r.Time("host_time", b.host_time);
    r.Get("connection", b.connection);
    r.Get("duplicate", b.duplicate_answer);
    r.Get("stored_text", b.stored_text);
    // An object from party letter to call handle, such as {"A": 3}. The letters are data, hence
    // node(), and the lower bound of 1 refuses a handle of 0.
    if (r.Has("calls")) {
      Reader calls = r.Child("calls");
      calls.Expect(json::value_t::object, "letters with call handles");
      for (auto it = calls.node().begin(); it != calls.node().end(); ++it) {
        Reader c(it.value(), calls.path() + "." + it.key());
        if (it.key().size() != 1) c.Fail("expected a party letter");
        b.calls[it.key()[0]] = static_cast<Handle>(c.Integer(1, UINT32_MAX));
      }
    }
    Put(r, m.blanks, b.host_handle, b);
  });
}

void ReadDirectory(const Reader& root, Directory& d) {
  if (!root.Has("directory")) return;
  Reader r = root.Child("directory");
  r.Expect(json::value_t::object, "an object");
  r.Each("codes", [&](const Reader& e) {
    DiallingCode c;
    e.Get("code", c.code);
    e.Texts("places", c.places);
    std::vector<std::string> special;
    e.Texts("special", special);
    // The texts are copied by index into the four places of the entry, so the count is checked
    // before the loop; places beyond the given texts keep their defaults.
    if (special.size() > 4) e.Child("special").Fail("at most four special-number texts");
    for (std::size_t i = 0; i < special.size(); ++i) c.special[i] = special[i];
    e.Get("attribute", c.attribute);
    e.Get("value", c.value);
    if (c.code.empty()) e.Fail("a code must not be empty");
    d.codes.push_back(c);
  });
  r.Each("subscribers", [&](const Reader& e) {
    Subscriber s;
    e.Get("name", s.name);
    e.Get("phones", s.phones);
    e.Get("street", s.street);
    e.Get("house", s.house);
    e.Get("flat", s.flat);
    d.subscribers.push_back(s);
  });
  r.Each("phones", [&](const Reader& e) {
    PhoneInfo p;
    e.Get("phone", p.phone);
    e.Get("value", p.value);
    e.Get("text", p.text);
    d.phones.push_back(p);
  });
  r.Each("number_forms", [&](const Reader& e) {
    NumberFormRule n;
    e.Get("zone", n.zone);
    e.Get("prefix", n.prefix);
    e.Get("first", n.first);
    e.Get("second", n.second);
    e.Get("third", n.third);
    d.number_forms.push_back(n);
  });
  auto named = [&](const char* key, std::vector<NamedCode>& out) {
    r.Each(key, [&](const Reader& e) {
      NamedCode n;
      e.Get("code", n.code);
      e.Get("name", n.name);
      out.push_back(n);
    });
  };
  named("currencies", d.currencies);
  named("zones", d.zones);
  r.Each("channel_attributes", [&](const Reader& e) {
    ChannelAttribute a;
    e.Get("channel", a.channel);
    e.Get("attribute", a.attribute);
    e.Get("text", a.text);
    d.channel_attributes.push_back(a);
  });
  // The keys are the numbers themselves, kept as text, so leading zeros count.
  if (r.Has("number_checks")) {
    Reader checks = r.Child("number_checks");
    checks.Expect(json::value_t::object, "numbers with values");
    for (auto it = checks.node().begin(); it != checks.node().end(); ++it)
      d.number_checks[it.key()] = static_cast<std::int32_t>(
          Reader(it.value(), checks.path() + "." + it.key()).Integer(INT32_MIN, INT32_MAX));
  }
  r.Get("number_check_default", d.number_check_default);
}

void ReadParameters(const Reader& root, ExchangeModel& m) {
  if (!root.Has("parameters")) return;
  Reader p = root.Child("parameters");
  auto ids = [&](const char* key, auto store) {
    if (!p.Has(key)) return;
    Reader list = p.Child(key);
    list.Expect(json::value_t::object, "parameter ids with values");
    for (auto it = list.node().begin(); it != list.node().end(); ++it) {
      Reader v(it.value(), list.path() + "." + it.key());
      // JSON keys are texts, and stoi stops at the first character it cannot use. For "12x" it
      // takes 2 of 3 characters, so the lengths differ and the key is refused; "abc" makes it
      // throw, which leaves 0 against a length of 3.
      std::size_t used = 0;
      int id = 0;
      try {
        id = std::stoi(it.key(), &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != it.key().size()) v.Fail("a parameter id must be a number");
      store(id, v);
    }
  };
  ids("integer", [&](int id, const Reader& v) {
    m.integer_parameters[id] = static_cast<std::int32_t>(v.Integer(INT32_MIN, INT32_MAX));
  });
  ids("text", [&](int id, const Reader& v) {
    v.Expect(json::value_t::string, "a text");
    m.text_parameters[id] = v.node().get<std::string>();
  });
}

void ReadTariff(const Reader& root, TariffModel& t) {
  if (!root.Has("tariff")) return;
  Reader r = root.Child("tariff");
  r.Expect(json::value_t::object, "an object");
  r.Get("recalc_period", t.recalc_period);
  r.Get("caller_zone", t.caller_zone);
  r.Each("caller_zones", [&](const Reader& e) {
    CallerZone z;
    e.Get("prefix", z.prefix);
    e.Get("zone", z.zone);
    t.caller_zones.push_back(z);
  });
  r.Each("groups", [&](const Reader& e) {
    AccountGroup g;
    e.Get("id", g.id);
    e.Get("name", g.name);
    t.groups.push_back(g);
  });
  r.Each("accounts", [&](const Reader& e) {
    Account a;
    e.Get("number", a.number);
    e.Get("text", a.number_text);
    e.Get("holder", a.holder);
    e.Get("info", a.info);
    // Preset so that an account without a type passes the same checks as "debit". The failing
    // branch is reached only when the key was given, which Child needs.
    std::string type = "debit";
    e.Get("type", type);
    if (type == "debit") a.type = PaymentType::kDebit;
    else if (type == "credit") a.type = PaymentType::kCredit;
    else if (type == "unlimited") a.type = PaymentType::kUnlimited;
    else e.Child("type").Fail("expected \"debit\", \"credit\" or \"unlimited\"");
    e.Money("balance", a.balance);
    e.Money("credit_limit", a.credit_limit);
    e.Get("currency", a.currency);
    e.Get("group", a.group);
    e.Get("locked", a.locked);
    e.Texts("phones", a.phones);
    if (e.Has("place")) {
      Reader p = e.Child("place");
      p.Get("city", a.place.city);
      p.Get("street", a.place.street);
      p.Get("house", a.place.house);
      p.Get("flat", a.place.flat);
      p.Get("info", a.place.info);
    }
    if (e.Has("last_service")) {
      Reader l = e.Child("last_service");
      LastService s;
      l.Get("type", s.type);
      l.Time("time", s.time);
      l.Money("amount", s.amount);
      l.Get("currency", s.currency);
      a.last_service = s;
    }
    if (a.number <= 0) e.Fail("an account number must be positive");
    t.accounts.push_back(a);
  });
  r.Each("rates", [&](const Reader& e) {
    Rate rate;
    e.Get("prefix", rate.prefix);
    e.Get("group", rate.tariff_group);
    // Only "calling" changes the rate; "called" is accepted and leaves the default.
    if (e.Has("leg")) {
      std::string leg;
      e.Get("leg", leg);
      if (leg == "calling") rate.calling_party = true;
      else if (leg != "called") e.Child("leg").Fail("expected \"calling\" or \"called\"");
    }
    e.Money("per_minute", rate.per_minute);
    e.Money("connection_fee", rate.connection_fee);
    e.Get("increment", rate.increment);
    if (rate.increment <= 0) e.Fail("a billing increment must be positive");
    t.rates.push_back(rate);
  });
  r.Each("offered", [&](const Reader& e) {
    OfferedItem o;
    e.Get("kind", o.service_kind);
    e.Get("code", o.code);
    e.Get("name", o.name);
    e.Get("description", o.description);
    e.Money("price", o.price);
    t.offered.push_back(o);
  });
  // File order matters: AnswerErrorText takes the first entry that matches the code and group, and
  // falls back to the first one with group -1, which stands for every group.
  r.Each("error_texts", [&](const Reader& e) {
    ErrorText x;
    e.Get("group", x.group);
    e.Get("code", x.code);
    e.Get("text", x.text);
    t.error_texts.push_back(x);
  });
}

}  // namespace

// On success the model is set and the warnings may be filled; on bad input only the error is,
// prefixed with source_name. Text that is not JSON is reported before any key is recorded.
ExchangeLoad ParseExchange(std::string_view json_text, const std::string& source_name) {
  ExchangeLoad out;
  json root;
  try {
    root = json::parse(json_text.begin(), json_text.end());
  } catch (const json::parse_error& e) {
    out.error = source_name + ": not JSON: " + e.what();
    return out;
  }
  KeysAsked keys;
  g_keys_asked = &keys;
  // Clears the global pointer on every way out, exceptions included. Declared after `keys`, it is
  // destroyed first, so the pointer never outlasts the record it points to.
  struct Forget {
    ~Forget() { g_keys_asked = nullptr; }
  } forget;
  try {
    Reader r(root, "exchange");
    r.Expect(json::value_t::object, "an object");
    ExchangeModel m;
    r.Get("name", m.name);
    r.Time("clock", m.clock_start);
    if (r.Has("operator")) {
      Reader op = r.Child("operator");
      op.Get("id", m.operator_id);
      op.Get("name", m.operator_name);
      // The operator's id doubles as integer parameter 1. ReadParameters runs later, so an
      // explicit "1" under "parameters" wins.
      m.integer_parameters[1] = m.operator_id;
    }
    r.Get("current_session", m.current_session);
    ReadObjects(r, m);
    ReadDirectory(r, m.directory);
    ReadParameters(r, m);
    r.Each("keys", [&](const Reader& e) {
      KeyRule k;
      e.Get("key", k.key);
      e.Get("shift", k.shift);
      e.Get("handled", k.handled);
      // Assigned only when the key is present, so a written 0 is stored while a missing key leaves
      // the rule's default.
      if (e.Has("replacement")) {
        std::uint16_t v = 0;
        e.Get("replacement", v);
        k.replacement = v;
      }
      m.keys.push_back(k);
    });
    r.Get("activation_veto", m.activation_veto);
    ReadTariff(r, m.tariff);
    // New orders must not reuse a loaded number: with blanks numbered 7 and 12, a lower counter is
    // raised to 13. A counter already above them stays.
    for (const auto& [h, b] : m.blanks)
      if (b.order_number >= m.next_order_number) m.next_order_number = b.order_number + 1;
    // The model is handed over only after every section has been read, so a failed load never
    // yields half of one. The unknown keys come last because a key not yet asked for would be
    // reported.
    out.model = std::move(m);
    CollectUnknownKeys(keys, root, "exchange", out.warnings);
  } catch (const LoadError& e) {
    out.error = source_name + ": " + e.what();
  } catch (const json::exception& e) {
    out.error = source_name + ": " + e.what();
  }
  return out;
}

ExchangeLoad LoadExchangeFile(const std::string& path) {
  // Binary mode passes the bytes to the parser unchanged; in text mode Windows would translate the
  // line ends.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ExchangeLoad out;
    out.error = path + ": cannot be read";
    return out;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseExchange(text.str(), path);
}

// The built-in text is part of the program, so a failure to load it is a programming error and is
// thrown as logic_error rather than returned.
ExchangeModel DefaultExchange() {
  ExchangeLoad load = ParseExchange(DefaultExchangeText(), "default exchange");
  if (!load.model) throw std::logic_error(load.error);
  return std::move(*load.model);
}

}  // namespace roundup::host
