/*
 * Composes a fixed thirteen-bar tune in memory and writes it as a MIDI file. write_tune sets up
 * one Track per instrument, has play_line parse the melody text for lead and bells, and lets the
 * write_ functions add bass and piano from kHarmony and drums from bar numbers. Tracks gather
 * events at absolute ticks in whatever order they come; chunk then sorts them and encodes the gaps
 * between them, so it must run after the last note is added. The melody and harmony tables run in
 * parallel, one row per bar.
 */
#include "tune.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace soundgen {

namespace {

// Tick lengths derive from this: an eighth is 240 ticks and a bar 1920. The fills divide an eighth
// by 2 and by 4, which stays exact at 120 and 60.
constexpr int kTicksPerQuarter = 480;
constexpr int kEighth = kTicksPerQuarter / 2;
constexpr int kBeatsPerMinute = 140;
constexpr int kBar = 8 * kEighth;

// General MIDI programs (zero-based) and drum keys on channel 10.
constexpr int kSquareLead = 80;
constexpr int kVibraphone = 11;
constexpr int kElectricPiano = 4;
constexpr int kSynthBass = 38;
constexpr int kKick = 36;
constexpr int kSnare = 38;
constexpr int kClosedHat = 42;
constexpr int kOpenHat = 46;
constexpr int kCrash = 49;
constexpr int kHighTom = 50;
constexpr int kMidTom = 47;
constexpr int kLowTom = 45;

// bytes holds the whole message without its delta time, which is known only once the events are
// sorted.
struct Event {
  int tick;
  int order;  // at one tick: notes off before controls before notes on
  std::vector<std::uint8_t> bytes;
};

class Track {
 public:
  explicit Track(int channel) : channel_(channel) {}

  // The length is written as one byte, so data must stay below 128 bytes: a set top bit would mean
  // that the length continues in the next byte.
  void meta(int tick, std::uint8_t type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b = {0xFF, type, static_cast<std::uint8_t>(data.size())};
    b.insert(b.end(), data.begin(), data.end());
    events_.push_back({tick, 1, b});
  }
  void name(const std::string& text) {
    meta(0, 0x03, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  // Order 1 at tick 0 puts the program ahead of a note starting there, so that note already sounds
  // with the right instrument.
  void program(int p) { events_.push_back({0, 1, {status(0xC0), static_cast<std::uint8_t>(p)}}); }
  void control(int number, int value) {
    events_.push_back(
        {0,
         1,
         {status(0xB0), static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(value)}});
  }
  // Queues the note's start and end together, so a key cannot be left hanging. The end sorts first
  // at a shared tick; otherwise repeating a key with no gap would silence the new note at once.
  // key and velocity must fit in 0 to 127.
  void note(int tick, int key, int length, int velocity) {
    events_.push_back(
        {tick,
         2,
         {status(0x90), static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(velocity)}});
    events_.push_back({tick + length, 0, {status(0x80), static_cast<std::uint8_t>(key), 0}});
  }
  [[nodiscard]] int last_tick() const {
    int last = 0;
    for (const Event& e : events_) last = std::max(last, e.tick);
    return last;
  }

  std::vector<std::uint8_t> chunk(int end_tick) {
    // The stable sort keeps events with equal tick and order in the sequence they were added.
    std::stable_sort(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    int now = 0;
    for (const Event& e : events_) {
      // MIDI stores the wait since the previous event, not the absolute time, so this relies on
      // the sort above to keep the difference from going negative.
      put_length(body, static_cast<std::uint32_t>(e.tick - now));
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
      now = e.tick;
    }
    // The closing wait stretches the track to end_tick. Clamping at zero stops an end before the
    // last event from turning into a huge unsigned wait.
    put_length(body, static_cast<std::uint32_t>(std::max(0, end_tick - now)));
    // The end-of-track event, which must close every track chunk.
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> out = {'M', 'T', 'r', 'k'};
    put_u32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }

  static void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // MIDI numbers are big-endian, so the highest byte goes out first.
    for (int shift = 24; shift >= 0; shift -= 8)
      out.push_back(static_cast<std::uint8_t>(v >> shift));
  }

 private:
  // The low four bits of a status byte carry the channel: a note-on for channel 9 is 0x90 | 9 =
  // 0x99. channel_ must therefore stay within 0 to 15.
  std::uint8_t status(int kind) const { return static_cast<std::uint8_t>(kind | channel_); }

  static void put_length(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t groups[5];
    int n = 0;
    // Splits the value into 7-bit groups, lowest first, then writes them highest first with the
    // top bit set on all but the last. 480 is 3 * 128 + 96 and becomes 0x83 0x60. Testing at the
    // end of the loop makes zero still yield one byte.
    do {
      groups[n++] = static_cast<std::uint8_t>(v & 0x7F);
      v >>= 7;
    } while (v != 0);
    while (n > 1) out.push_back(static_cast<std::uint8_t>(groups[--n] | 0x80));
    out.push_back(groups[0]);
  }

  int channel_;
  std::vector<Event> events_;
};

// "C5" = 72, "F#3" = 54, "Bb4" = 70.
int key_of(const std::string& name) {
  // Semitones above C, since octave numbers change at C and not at A. The name must start with a
  // capital A to G, as the letter is used as an index unchecked.
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int key = steps[name[0] - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    key += 1;
    ++at;
  } else if (name[at] == 'b') {
    key -= 1;
    ++at;
  }
  // "F#3" runs as 5 for F, plus 1 for the sharp, plus 12 * 4, which is 54.
  return key + 12 * (std::stoi(name.substr(at)) + 1);
}

// A line written as NOTE:EIGHTHS words ("G5:2"), "r" for a rest; returns the ticks used.
int play_line(Track& track, int start, const std::string& line, int velocity, double legato) {
  std::istringstream words(line);
  std::string word;
  int tick = start;
  while (words >> word) {
    const std::size_t colon = word.find(':');
    const int length = std::stoi(word.substr(colon + 1)) * kEighth;
    const std::string name = word.substr(0, colon);
    // legato shortens only the sounding part, while the position moves on by the full length.
    // "G5:2" at 0.85 sounds for 408 of its 480 ticks.
    if (name != "r") track.note(tick, key_of(name), static_cast<int>(length * legato), velocity);
    tick += length;
  }
  return tick - start;
}

// The tune, one bar a line: a bright hook over C, Am, F, G, answered, then a
// bridge that climbs back to the top C.
const char* const kMelody[] = {
    "G4:1 C5:1 E5:1 G5:2 E5:1 G5:2",       // C
    "A5:2 G5:1 E5:1 C5:2 E5:2",            // Am
    "F5:1 A5:1 C6:2 A5:1 F5:1 A5:2",       // F
    "G5:3 F5:1 E5:1 D5:1 B4:2",            // G
    "G4:1 C5:1 E5:1 G5:2 E5:1 G5:2",       // C
    "A5:2 C6:1 B5:1 A5:2 G5:2",            // Am
    "F5:1 A5:1 C6:1 A5:1 G5:1 B5:1 D6:2",  // F G
    "C6:5 r:1 G5:1 G5:1",                  // C
    "A5:1 A5:1 C6:1 A5:1 G5:2 F5:2",       // F
    "G5:1 G5:1 B5:1 G5:1 F5:2 D5:2",       // G
    "E5:1 G5:1 B5:2 A5:1 C6:1 E6:2",       // Em Am
    "F6:2 E6:1 D6:1 B5:2 D6:2",            // F G
    "C6:8",                                // C
};

// Chords by half bar: root for the bass, then the piano's three notes.
struct Chord {
  const char* root;
  const char* notes[3];
};
const Chord kC{"C3", {"E4", "G4", "C5"}};
const Chord kAm{"A2", {"E4", "A4", "C5"}};
const Chord kF{"F2", {"F4", "A4", "C5"}};
const Chord kG{"G2", {"D4", "G4", "B4"}};
const Chord kEm{"E2", {"E4", "G4", "B4"}};
// One row per bar, one entry per half bar. Bass and piano index it by melody bar, so adding a line
// to kMelody needs a row here too.
const Chord* const kHarmony[][2] = {
    {&kC, &kC}, {&kAm, &kAm}, {&kF, &kF}, {&kG, &kG},   {&kC, &kC}, {&kAm, &kAm}, {&kF, &kG},
    {&kC, &kC}, {&kF, &kF},   {&kG, &kG}, {&kEm, &kAm}, {&kF, &kG}, {&kC, &kC},
};
constexpr int kBars = static_cast<int>(sizeof(kMelody) / sizeof(kMelody[0]));

void write_bass(Track& bass) {
  // The last bar is left out of the loop and gets its own closing note below.
  for (int bar = 0; bar + 1 < kBars; ++bar) {
    for (int half = 0; half < 2; ++half) {
      const int root = key_of(kHarmony[bar][half]->root);
      const int at = bar * kBar + half * 4 * kEighth;
      // Root, octave, fifth, octave: the bounce under the hook.
      const int steps[] = {0, 12, 7, 12};
      // Each note stops at 216 of 240 ticks to leave a gap, and the root is struck harder. Over Am
      // the keys are 45, 57, 52, 57.
      for (int i = 0; i < 4; ++i)
        bass.note(at + i * kEighth, root + steps[i], kEighth * 9 / 10, i == 0 ? 110 : 90);
    }
  }
  bass.note((kBars - 1) * kBar, key_of("C2"), 4 * kEighth, 115);
}

void write_piano(Track& piano) {
  for (int bar = 0; bar + 1 < kBars; ++bar) {
    for (int half = 0; half < 2; ++half) {
      const Chord& chord = *kHarmony[bar][half];
      const int at = bar * kBar + half * 4 * kEighth;
      // Stabs on the off-beats.
      for (int offbeat : {1, 3}) {
        for (const char* n : chord.notes)
          piano.note(at + offbeat * kEighth, key_of(n), kEighth / 2, 72);
      }
    }
  }
  // The closing chord is held for six eighths instead of being stabbed.
  for (const char* n : kC.notes) piano.note((kBars - 1) * kBar, key_of(n), 6 * kEighth, 85);
}

void write_drums(Track& drums) {
  for (int bar = 0; bar + 1 < kBars; ++bar) {
    const int at = bar * kBar;
    if (bar == 0 || bar == 8) drums.note(at, kCrash, kEighth, 100);
    for (int e = 0; e < 8; ++e) {
      // The hat opens on the last eighth of bars 1, 3, 5 and 9, counted from zero; bars 7 and 11
      // have a fill there instead.
      const bool open = e == 7 && bar % 2 == 1 && bar != 7 && bar != 11;
      drums.note(at + e * kEighth, open ? kOpenHat : kClosedHat, kEighth / 2, e % 2 == 0 ? 80 : 62);
    }
    for (int e : {0, 4, 5}) drums.note(at + e * kEighth, kKick, kEighth / 2, e == 5 ? 90 : 112);
    const bool fill = bar == 7 || bar == 11;
    for (int e : {2, 6}) {
      // The snare falls on beats two and four, but a fill bar drops the second hit because its
      // fill starts on that very eighth.
      if (!(fill && e == 6)) drums.note(at + e * kEighth, kSnare, kEighth / 2, 100);
    }
    // Four sixteenths from the seventh eighth on, at offsets 0, 120, 240 and 360 ticks, growing
    // from velocity 80 to 104.
    if (bar == 7) {
      // Snare roll into the bridge.
      for (int s = 0; s < 4; ++s)
        drums.note(at + 6 * kEighth + s * kEighth / 2, kSnare, kEighth / 4, 80 + 8 * s);
    } else if (bar == 11) {
      // Tom run down into the last chord.
      const int toms[] = {kHighTom, kHighTom, kMidTom, kLowTom};
      for (int s = 0; s < 4; ++s)
        drums.note(at + 6 * kEighth + s * kEighth / 2, toms[s], kEighth / 2, 95);
    }
  }
  const int last = (kBars - 1) * kBar;
  drums.note(last, kCrash, kEighth, 115);
  drums.note(last, kKick, kEighth / 2, 120);
}

}  // namespace

double write_tune(const std::filesystem::path& path) {
  Track conductor(0);
  conductor.name("Vaultrex");
  // MIDI gives tempo as microseconds per quarter note: 60000000 / 140 is 428571, sent below as the
  // three bytes 06 8A 1B.
  const std::uint32_t micros = 60000000u / kBeatsPerMinute;
  conductor.meta(0, 0x51,
                 {static_cast<std::uint8_t>(micros >> 16), static_cast<std::uint8_t>(micros >> 8),
                  static_cast<std::uint8_t>(micros)});
  // 4/4 time: the denominator is stored as a power of two, so 2 means quarters. Then come 24
  // clocks per metronome click and 8 thirty-second notes per quarter.
  conductor.meta(0, 0x58, {4, 2, 24, 8});

  Track lead(0);
  Track bells(3);
  Track piano(1);
  Track bass(2);
  // Channels count from zero here, so 9 is the drum channel that MIDI users call 10.
  Track drums(9);
  struct Setup {
    Track* track;
    const char* title;
    int program;
    int volume;
    int pan;
  };
  const Setup setups[] = {{&lead, "Lead", kSquareLead, 92, 64},
                          {&bells, "Bells", kVibraphone, 80, 88},
                          {&piano, "Piano", kElectricPiano, 82, 40},
                          {&bass, "Bass", kSynthBass, 104, 64},
                          {&drums, "Drums", 0, 100, 64}};
  for (const Setup& s : setups) {
    s.track->name(s.title);
    // The drum channel picks sounds by key, so the program in its row goes unused.
    if (s.track != &drums) s.track->program(s.program);
    // Controllers 7, 10 and 91 are volume, pan and reverb send; pan 64 is the centre.
    s.track->control(7, s.volume);
    s.track->control(10, s.pan);
    s.track->control(91, 40);  // a little room
  }

  int tick = 0;
  for (int bar = 0; bar < kBars; ++bar) {
    // A bar that does not fill exactly eight eighths would drift off the beat.
    if (play_line(lead, tick, kMelody[bar], 104, 0.85) != kBar) return -1.0;
    play_line(bells, tick, kMelody[bar], 70, 0.5);
    tick += kBar;
  }
  write_bass(bass);
  write_piano(piano);
  write_drums(drums);

  // The last chord rings for its written length, then the file ends.
  const int end =
      std::max({lead.last_tick(), piano.last_tick(), bass.last_tick(), drums.last_tick()}) +
      kEighth;
  // Header chunk: a body of 6 bytes, format 1, 6 tracks, then the ticks per quarter. The track
  // count is written by hand and must match the list in the loop below.
  std::vector<std::uint8_t> file = {'M',
                                    'T',
                                    'h',
                                    'd',
                                    0,
                                    0,
                                    0,
                                    6,
                                    0,
                                    1,
                                    0,
                                    6,
                                    static_cast<std::uint8_t>(kTicksPerQuarter >> 8),
                                    static_cast<std::uint8_t>(kTicksPerQuarter & 0xFF)};
  // The conductor goes first, as format 1 expects the tempo in the first track. The shared end
  // tick makes all tracks finish together.
  for (Track* t : {&conductor, &lead, &bells, &piano, &bass, &drums}) {
    const std::vector<std::uint8_t> c = t->chunk(end);
    file.insert(file.end(), c.begin(), c.end());
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  if (!out) return -1.0;
  // Ticks to quarters to seconds: the lead ends last, at 23040 + 1632, and the extra eighth makes
  // 24912 ticks, 51.9 quarters or about 22.2 s.
  return static_cast<double>(end) / kTicksPerQuarter * 60.0 / kBeatsPerMinute;
}

}  // namespace soundgen
