/*
 * Turns the figures of a run into a text report, a JSON report and an SVG chart, and reads the
 * JSON back into the same structures. The payout and its interval are worked out from the money
 * and the batches whenever they are needed, so the reader takes in only the raw figures. The
 * kGroups table drives the text, the JSON and the reader alike, which keeps the three in step.
 * Reading is all or nothing: one missing or malformed required entry rejects the whole report.
 */
#include "tools/sim/report.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "machine/trail/stopper.h"

namespace vx::sim {
namespace {

// Shortest text that reads back to the same double, so a report written and
// read again merges to the very same figures.
std::string num(double v) {
  // The shortest form of a double needs at most 24 characters, so 32 are enough. to_chars writes
  // no terminating zero, hence the length is taken from r.ptr.
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// The format must take exactly one double; text with several numbers is joined from several calls.
// Results beyond 63 characters are cut.
std::string fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

std::string grouped(std::uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits still to come, itself included, are a multiple
    // of three. For 1234567 that is at i = 1 with six left and at i = 4 with three left, giving
    // 1,234,567. Testing i keeps 123 from starting with a comma.
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string money(double v) {
  // Rounding to whole pence comes before the split into pounds and pence, so 1.999 becomes 200
  // pence and prints as 2.00. The sign is dropped here and put back in front of the pound sign,
  // which is written as its two UTF-8 bytes.
  const std::uint64_t pence = static_cast<std::uint64_t>(std::llround(std::abs(v) * 100));
  return std::string(v < 0 ? "-" : "") + "\xC2\xA3" + grouped(pence / 100) + "." +
         (pence % 100 < 10 ? "0" : "") + std::to_string(pence % 100);
}

// An empty whole gives 0, so a run without plays still prints.
double pct(std::uint64_t part, std::uint64_t whole) {
  return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

// Student's t for a two-sided 95% interval; 1.96 from 30 degrees of freedom on.
double t95(std::size_t dof) {
  // The index is the number of degrees of freedom, 1 to 29; slot 0 only fills the place, as
  // payout_interval asks for at least two batches.
  static const double kT[] = {0,     12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365,
                              2.306, 2.262,  2.228, 2.201, 2.179, 2.160, 2.145, 2.131,
                              2.120, 2.110,  2.101, 2.093, 2.086, 2.080, 2.074, 2.069,
                              2.064, 2.060,  2.056, 2.052, 2.048, 2.045};
  return dof < 30 ? kT[dof] : 1.96;
}

// Both tables share their index with band_plays. The names are for the text report; the keys are
// what the JSON reader looks up, so changing one makes earlier reports unreadable.
constexpr const char* kBandNames[4] = {"below 75", "75 to 85", "85 to 90", "above 90"};
constexpr const char* kBandKeys[4] = {"below_75", "75_to_85", "85_to_90", "above_90"};

using Group = std::map<std::string, Tally> Stats::*;
// Holds a pointer to one of the maps in Stats, so a loop over the table can reach each map as
// s.*(g.group) in reading and in writing.
struct GroupName {
  Group group;
  const char* key;
  const char* title;
};
constexpr GroupName kGroups[] = {
    {&Stats::prizes, "prizes", "Wins by prize (reel wins and full trails)"},
    {&Stats::bonus_kinds, "bonus_kinds", "Trail bonus kinds taken"},
    {&Stats::board_features, "board_features", "Feature board"},
    {&Stats::reel_features, "reel_features", "Reel features"}};

// A small reader for the report's own JSON: objects, arrays, numbers, strings.
struct Json {
  // The kind tells which one of the members below carries the value; the others keep their
  // defaults.
  enum Kind { Null, Number, String, Array, Object } kind = Null;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::pair<std::string, Json>> fields;

  // Null when the name is absent, and also when this value is no object, since fields is then
  // empty. With duplicate names the first one counts.
  const Json* field(const std::string& name) const {
    for (const auto& [k, v] : fields)
      if (k == name) return &v;
    return nullptr;
  }
};

class JsonReader {
 public:
  // Keeps a reference to the text, which must outlive the reader.
  explicit JsonReader(const std::string& s) : s_(s) {}
  std::optional<Json> document() {
    auto v = value();
    skip();
    // Anything but white space after the first value makes the document invalid.
    if (!v || i_ != s_.size()) return std::nullopt;
    return v;
  }

 private:
  void skip() {
    while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
  }
  // Skips white space, then moves on only if the character matches, so a failed try can be
  // followed by a try for another character.
  bool eat(char c) {
    skip();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  std::optional<std::string> string() {
    if (!eat('"')) return std::nullopt;
    std::string out;
    while (i_ < s_.size() && s_[i_] != '"') {
      // Drops the backslash and takes the next character as it stands, which undoes what quoted
      // does: \" becomes a plain quote, and two backslashes become one.
      if (s_[i_] == '\\' && i_ + 1 < s_.size()) ++i_;
      out += s_[i_++];
    }
    // The text ran out before the closing quote.
    if (i_ >= s_.size()) return std::nullopt;
    ++i_;
    return out;
  }
  std::optional<Json> value() {
    // Limits the nesting, so that hostile or broken input cannot exhaust the stack through
    // recursion. The report itself goes four deep: the object, a list such as batches, one batch
    // and its number. A failed return leaves the count raised, which does no harm because every
    // failure ends the whole reading.
    if (++depth_ > 16) return std::nullopt;
    skip();
    Json j;
    if (i_ >= s_.size()) return std::nullopt;
    if (s_[i_] == '{') {
      ++i_;
      j.kind = Json::Object;
      // An empty object is settled here, because the loop demands a name at the start and after
      // every comma; a trailing comma is therefore an error.
      if (!eat('}')) {
        do {
          auto k = string();
          if (!k || !eat(':')) return std::nullopt;
          auto v = value();
          if (!v) return std::nullopt;
          j.fields.emplace_back(*k, std::move(*v));
        } while (eat(','));
        if (!eat('}')) return std::nullopt;
      }
    } else if (s_[i_] == '[') {
      ++i_;
      j.kind = Json::Array;
      if (!eat(']')) {
        do {
          auto v = value();
          if (!v) return std::nullopt;
          j.items.push_back(std::move(*v));
        } while (eat(','));
        if (!eat(']')) return std::nullopt;
      }
    } else if (s_[i_] == '"') {
      auto t = string();
      if (!t) return std::nullopt;
      j.kind = Json::String;
      j.text = *t;
    } else {
      // Whatever starts none of the other kinds must be a number, so words such as true and null
      // fail here. from_chars ignores the locale, as to_chars does in num, and leaves r.ptr at the
      // first character it did not use.
      auto r = std::from_chars(s_.data() + i_, s_.data() + s_.size(), j.number);
      if (r.ec != std::errc()) return std::nullopt;
      i_ = static_cast<std::size_t>(r.ptr - s_.data());
      j.kind = Json::Number;
    }
    --depth_;
    return j;
  }
  const std::string& s_;
  std::size_t i_ = 0;
  int depth_ = 0;
};

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string bonus_kind_name(int kind) {
  std::string t = bonus_kind_text(kind);
  // Asterisks go first and the outer spaces second, since removing the asterisks can leave spaces
  // at the ends: "* A B *" becomes " A B " and then "A B". A text of nothing else gives an empty
  // name.
  t.erase(std::remove(t.begin(), t.end(), '*'), t.end());
  const auto a = t.find_first_not_of(' ');
  const auto b = t.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

double payout_pct(const Stats& s) { return s.money_in > 0 ? 100.0 * s.money_out / s.money_in : 0; }

// Estimates the spread from how the payout differs between batches. Batches of 70, 80 and 90
// percent have a mean of 80 and a standard deviation of 10, so the standard error is 5.77; with
// two degrees of freedom the factor is 4.303 and the half width about 24.8.
std::optional<Interval> payout_interval(const Stats& s) {
  std::vector<double> r;
  for (const auto& [in, out] : s.batches)
    if (in > 0) r.push_back(100.0 * out / in);
  // One batch says nothing about spread, and the division by size - 1 below needs two.
  if (r.size() < 2) return std::nullopt;
  double mean = 0;
  for (double x : r) mean += x;
  mean /= static_cast<double>(r.size());
  double ss = 0;
  for (double x : r) ss += (x - mean) * (x - mean);
  const double se =
      std::sqrt(ss / static_cast<double>(r.size() - 1)) / std::sqrt(static_cast<double>(r.size()));
  // Centred on the payout of all the money together, not on the mean of the batches, which would
  // give a batch with little money the same weight as a large one. It also keeps the interval
  // around the figure printed beside it.
  const double centre = payout_pct(s);
  const double half = t95(r.size() - 1) * se;
  return Interval{centre - half, centre + half, r.size()};
}

std::string text_report(const Stats& s, const RunInfo& info) {
  std::ostringstream o;
  o << "Vaultrex simulator: " << grouped(s.paid_plays) << " paid plays by the " << info.player
    << " player, seed " << info.seed << ", " << info.streams.size()
    << (info.streams.size() == 1 ? " machine" : " machines") << "\n\n";
  // Pads the label to 34 columns so that the values line up; a longer label gets a single space.
  auto row = [&](const std::string& label, const std::string& value) {
    o << "  " << label << std::string(label.size() < 34 ? 34 - label.size() : 1, ' ') << value
      << "\n";
  };
  row("Money in", money(s.money_in));
  row("Money out", money(s.money_out));
  std::string payout = fmt("%.2f%%", payout_pct(s));
  if (auto ci = payout_interval(s))
    payout += fmt("  (95%% interval %.2f", ci->low) + fmt(" to %.2f,", ci->high) + " " +
              std::to_string(ci->batches) + " batches)";
  row("Payout", payout);
  row("Hit rate (plays that paid)", fmt("%.2f%%", pct(s.winning_plays, s.paid_plays)));
  // Five jackpots in 20,000 plays print as 2.50. A run without plays prints 0.00 instead of
  // dividing by zero.
  row("Jackpots per 10,000 plays",
      fmt("%.2f", s.paid_plays ? 10000.0 * static_cast<double>(s.jackpots) /
                                     static_cast<double>(s.paid_plays)
                               : 0.0) +
          "  (" + grouped(s.jackpots) + " in all)");
  row("Longest run without a win", grouped(s.longest_without_win) + " plays");
  row("Virtual time played", fmt("%.1f hours", static_cast<double>(s.virtual_ms) / 3.6e6));
  o << "\n  Plays by the payout band the steering saw\n";
  for (int b = 0; b < 4; ++b)
    row(std::string("  ") + kBandNames[b], fmt("%6.2f%%", pct(s.band_plays[b], s.paid_plays)) +
                                               "  (" + grouped(s.band_plays[b]) + ")");
  for (const GroupName& g : kGroups) {
    o << "\n  " << g.title << "\n";
    const auto& group = s.*(g.group);
    if (group.empty()) o << "    none reached\n";
    std::vector<std::pair<std::string, Tally>> rows(group.begin(), group.end());
    // The most frequent come first. The rows arrive in the map's order by name, and the stable
    // sort keeps that order among equal counts, so the same figures give the same report.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.second.count > b.second.count; });
    for (const auto& [name, t] : rows) {
      std::string label = "  " + name;
      // Five times in 2,000 plays is 2.50 per 1,000. The bonus kinds show the money paid only when
      // there is some; the other groups show it even at zero.
      row(label, grouped(t.count) +
                     fmt(" times, %.2f per 1,000 plays",
                         s.paid_plays ? 1000.0 * static_cast<double>(t.count) /
                                            static_cast<double>(s.paid_plays)
                                      : 0.0) +
                     (t.paid > 0 || g.group != &Stats::bonus_kinds ? ", plays paid " + money(t.paid)
                                                                   : std::string()));
    }
  }
  return o.str();
}

std::string json_report(const Stats& s, const RunInfo& info) {
  std::ostringstream o;
  o << "{\n  \"player\": " << quoted(info.player) << ",\n  \"seed\": " << info.seed
    << ",\n  \"streams\": [";
  for (std::size_t i = 0; i < info.streams.size(); ++i) o << (i ? ", " : "") << info.streams[i];
  o << "],\n  \"paid_plays\": " << s.paid_plays << ",\n  \"money_in\": " << num(s.money_in)
    << ",\n  \"money_out\": " << num(s.money_out) << ",\n  \"payout_pct\": " << num(payout_pct(s));
  // Left out when there are too few batches for an interval. The reader does not ask for it.
  if (auto ci = payout_interval(s))
    o << ",\n  \"payout_interval_95\": [" << num(ci->low) << ", " << num(ci->high) << "]";
  o << ",\n  \"hit_rate_pct\": " << num(pct(s.winning_plays, s.paid_plays))
    << ",\n  \"winning_plays\": " << s.winning_plays << ",\n  \"jackpots\": " << s.jackpots
    << ",\n  \"longest_without_win\": " << s.longest_without_win
    << ",\n  \"virtual_ms\": " << s.virtual_ms << ",\n  \"band_plays\": {";
  for (int b = 0; b < 4; ++b)
    o << (b ? ", " : "") << "\"" << kBandKeys[b] << "\": " << s.band_plays[b];
  o << "}";
  for (const GroupName& g : kGroups) {
    o << ",\n  \"" << g.key << "\": {";
    // Decides the comma before an entry and, after the loop, whether the closing brace stands on
    // its own line; an empty group comes out as {}.
    bool first = true;
    for (const auto& [name, t] : s.*(g.group)) {
      o << (first ? "" : ", ") << "\n    " << quoted(name) << ": {\"count\": " << t.count
        << ", \"paid\": " << num(t.paid) << "}";
      first = false;
    }
    o << (first ? "}" : "\n  }");
  }
  o << ",\n  \"batches\": [";
  for (std::size_t i = 0; i < s.batches.size(); ++i)
    o << (i ? ", " : "") << "[" << num(s.batches[i].first) << ", " << num(s.batches[i].second)
      << "]";
  o << "],\n  \"curve\": [";
  for (std::size_t i = 0; i < s.curve.size(); ++i)
    o << (i ? ", " : "") << "[" << s.curve[i].plays << ", " << num(s.curve[i].in) << ", "
      << num(s.curve[i].out) << "]";
  o << "]\n}\n";
  return o.str();
}

// Gives nullopt on any failure, so a caller never sees half-filled figures. Fields it does not
// know, and the derived ones such as payout_pct, are passed over.
std::optional<std::pair<Stats, RunInfo>> read_json_report(const std::string& text) {
  auto doc = JsonReader(text).document();
  if (!doc || doc->kind != Json::Object) return std::nullopt;
  const Json& d = *doc;
  auto number = [&](const Json* j) -> std::optional<double> {
    if (!j || j->kind != Json::Number) return std::nullopt;
    return j->number;
  };
  // A count must be a whole number of zero or more: 12 passes, while -1 and 2.5 reject the report.
  auto count = [&](const Json* j) -> std::optional<std::uint64_t> {
    auto v = number(j);
    if (!v || *v < 0 || *v != std::floor(*v)) return std::nullopt;
    return static_cast<std::uint64_t>(*v);
  };
  Stats s;
  RunInfo info;
  const Json* player = d.field("player");
  auto seed = count(d.field("seed"));
  const Json* streams = d.field("streams");
  auto plays = count(d.field("paid_plays"));
  auto in = number(d.field("money_in"));
  auto out = number(d.field("money_out"));
  auto wins = count(d.field("winning_plays"));
  auto jackpots = count(d.field("jackpots"));
  auto dry = count(d.field("longest_without_win"));
  auto ms = count(d.field("virtual_ms"));
  const Json* bands = d.field("band_plays");
  // Everything fetched above is tested here in one place; the dereferences below rely on it.
  if (!player || player->kind != Json::String || !seed || !streams ||
      streams->kind != Json::Array || !plays || !in || !out || !wins || !jackpots || !dry || !ms ||
      !bands || bands->kind != Json::Object)
    return std::nullopt;
  info.player = player->text;
  info.seed = static_cast<std::uint32_t>(*seed);
  for (const Json& st : streams->items) {
    auto k = count(&st);
    if (!k) return std::nullopt;
    info.streams.push_back(static_cast<std::uint32_t>(*k));
  }
  s.paid_plays = *plays;
  s.money_in = *in;
  s.money_out = *out;
  s.winning_plays = *wins;
  s.jackpots = *jackpots;
  s.longest_without_win = *dry;
  s.virtual_ms = static_cast<std::int64_t>(*ms);
  for (int b = 0; b < 4; ++b) {
    auto v = count(bands->field(kBandKeys[b]));
    if (!v) return std::nullopt;
    s.band_plays[b] = *v;
  }
  // Each group must be present even when it is empty, which is how json_report writes it.
  for (const GroupName& g : kGroups) {
    const Json* group = d.field(g.key);
    if (!group || group->kind != Json::Object) return std::nullopt;
    for (const auto& [name, t] : group->fields) {
      auto c = count(t.field("count"));
      auto p = number(t.field("paid"));
      if (!c || !p) return std::nullopt;
      (s.*(g.group))[name] = Tally{*c, *p};
    }
  }
  const Json* batches = d.field("batches");
  const Json* curve = d.field("curve");
  if (!batches || batches->kind != Json::Array || !curve || curve->kind != Json::Array)
    return std::nullopt;
  // A batch is a pair of money in and money out, in that order, as json_report writes it.
  for (const Json& b : batches->items) {
    if (b.kind != Json::Array || b.items.size() != 2) return std::nullopt;
    auto bi = number(&b.items[0]);
    auto bo = number(&b.items[1]);
    if (!bi || !bo) return std::nullopt;
    s.batches.emplace_back(*bi, *bo);
  }
  // A curve point has three numbers in a fixed order: plays, money in and money out.
  for (const Json& c : curve->items) {
    if (c.kind != Json::Array || c.items.size() != 3) return std::nullopt;
    auto cp = count(&c.items[0]);
    auto ci = number(&c.items[1]);
    auto co = number(&c.items[2]);
    if (!cp || !ci || !co) return std::nullopt;
    s.curve.push_back({*cp, *ci, *co});
  }
  return std::pair{std::move(s), std::move(info)};
}

std::string svg_chart(const Stats& s, const RunInfo& info) {
  constexpr double W = 900, H = 500, L = 70, R = 30, T = 50, B = 60;
  // The plot is what the margins leave: 800 wide and 390 high.
  const double pw = W - L - R, ph = H - T - B;
  std::vector<std::pair<double, double>> pts;
  // Points before any money went in have no payout and would divide by zero.
  for (const auto& p : s.curve)
    if (p.in > 0) pts.emplace_back(static_cast<double>(p.plays), 100.0 * p.out / p.in);
  // The axis covers at least 60 to 100 and widens in whole tens to fit the curve: a point at 53.2
  // moves the bottom to 50, one at 104 the top to 110. As hi stays above lo, the scale never
  // divides by zero.
  double lo = 60, hi = 100;
  for (const auto& [x, y] : pts) {
    lo = std::min(lo, std::floor(y / 10) * 10);
    hi = std::max(hi, std::ceil(y / 10) * 10);
  }
  // The last point sets the right edge, so the curve is expected in order of plays. The floor of 1
  // keeps X from dividing by zero.
  const double xmax = pts.empty() ? 1.0 : std::max(1.0, pts.back().first);
  auto X = [&](double x) { return L + pw * x / xmax; };
  // SVG counts y downwards, so the highest payout lies at the top margin. With an axis of 60 to
  // 100, a payout of 80 lands at 50 + 390 * 20 / 40 = 245.
  auto Y = [&](double y) { return T + ph * (hi - y) / (hi - lo); };
  std::ostringstream o;
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << W << "\" height=\"" << H
    << "\" viewBox=\"0 0 " << W << " " << H << "\" font-family=\"sans-serif\">\n"
    << "  <rect width=\"" << W << "\" height=\"" << H << "\" fill=\"#fcfbf7\"/>\n"
    << "  <text x=\"" << L
    << "\" y=\"30\" font-size=\"18\" fill=\"#222\">Payout against plays: " << grouped(s.paid_plays)
    << " paid plays, " << info.player << " player, seed " << info.seed << "</text>\n";
  // The steering's bands, shaded behind the curve.
  struct Shade {
    double from, to;
    const char* colour;
    const char* label;
  };
  // The outer bands reach to the ends of the axis, so the shading fills the whole plot however far
  // the axis was widened.
  const Shade shades[] = {{lo, 75, "#e8f1fb", "below 75"},
                          {75, 85, "#eaf7ea", "75 to 85"},
                          {85, 90, "#fdf5e1", "85 to 90"},
                          {90, hi, "#fbe9e7", "above 90"}};
  for (const Shade& sh : shades) {
    // Here a is the band's upper payout and so its upper edge on the page, which makes Y(b) - Y(a)
    // a positive height.
    const double a = std::clamp(sh.to, lo, hi), b = std::clamp(sh.from, lo, hi);
    if (a <= b) continue;
    o << "  <rect x=\"" << L << "\" y=\"" << num(Y(a)) << "\" width=\"" << pw << "\" height=\""
      << num(Y(b) - Y(a)) << "\" fill=\"" << sh.colour << "\"/>\n"
      << "  <text x=\"" << W - R - 6 << "\" y=\"" << num(Y(a) + 14)
      << "\" font-size=\"11\" fill=\"#777\" text-anchor=\"end\">" << sh.label << "</text>\n";
  }
  // Axes and their ticks.
  o << "  <g stroke=\"#999\" stroke-width=\"1\">\n";
  // The small allowance keeps the line at hi itself from being lost to rounding.
  for (double y = lo; y <= hi + 1e-9; y += 10)
    o << "    <line x1=\"" << L << "\" y1=\"" << num(Y(y)) << "\" x2=\"" << L + pw << "\" y2=\""
      << num(Y(y)) << "\" stroke-opacity=\"0.3\"/>\n";
  o << "  </g>\n  <g font-size=\"12\" fill=\"#333\">\n";
  for (double y = lo; y <= hi + 1e-9; y += 10)
    o << "    <text x=\"" << L - 8 << "\" y=\"" << num(Y(y) + 4) << "\" text-anchor=\"end\">" << y
      << "%</text>\n";
  // Six labels at even steps from 0 to xmax, cut to whole plays: with 12,345 plays the second one
  // reads 2,469.
  for (int i = 0; i <= 5; ++i) {
    const double x = xmax * i / 5;
    o << "    <text x=\"" << num(X(x)) << "\" y=\"" << T + ph + 20 << "\" text-anchor=\"middle\">"
      << grouped(static_cast<std::uint64_t>(x)) << "</text>\n";
  }
  o << "    <text x=\"" << L + pw / 2 << "\" y=\"" << H - 15
    << "\" text-anchor=\"middle\">paid plays</text>\n"
    << "    <text x=\"18\" y=\"" << T + ph / 2
    << "\" text-anchor=\"middle\" transform=\"rotate(-90 18 " << T + ph / 2
    << ")\">payout %</text>\n  </g>\n"
    << "  <line x1=\"" << L << "\" y1=\"" << T + ph << "\" x2=\"" << L + pw << "\" y2=\"" << T + ph
    << "\" stroke=\"#333\"/>\n  <line x1=\"" << L << "\" y1=\"" << T << "\" x2=\"" << L
    << "\" y2=\"" << T + ph << "\" stroke=\"#333\"/>\n";
  // The aim.
  o << "  <line x1=\"" << L << "\" y1=\"" << num(Y(80)) << "\" x2=\"" << L + pw << "\" y2=\""
    << num(Y(80)) << "\" stroke=\"#c0392b\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n"
    << "  <text x=\"" << L + 6 << "\" y=\"" << num(Y(80) - 6)
    << "\" font-size=\"12\" fill=\"#c0392b\">80% aim</text>\n";
  // Without points the chart still shows its bands and axes. The curve is written late because SVG
  // paints later elements over earlier ones.
  if (!pts.empty()) {
    o << "  <polyline fill=\"none\" stroke=\"#1f4e9c\" stroke-width=\"2\" points=\"";
    for (const auto& [x, y] : pts) o << num(X(x)) << "," << num(Y(y)) << " ";
    o << "\"/>\n";
  }
  o << "</svg>\n";
  return o.str();
}

}  // namespace vx::sim
