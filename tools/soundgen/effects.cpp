/*
 * Builds the game's sounds as sample buffers and lists them in one table of recipes, each with a
 * file name, a length limit in seconds and a function that makes the sound. Most makers lay tones,
 * bells and noise hits over one another at chosen times, shape the result with filters and end in
 * finish(), which sets the level and smooths the ends. The spoken call-outs go through Kit::speak,
 * which turns to a synthetic phrase when the speaker gives no voice. Noise is made from fixed
 * seeds, and layers that should sound different are given different ones.
 */
#include "effects.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace soundgen {

// phrases_ counts each request and spoken_ just those the speaker could meet, so the difference
// between them is the number of phrases that fell back to phrase_like().
Samples Kit::speak(const std::string& text, const Delivery& how, double max_seconds) {
  ++phrases_;
  if (std::optional<Samples> voice = speaker_.say(text, how, max_seconds)) {
    ++spoken_;
    return *voice;
  }
  return phrase_like(text, max_seconds);
}

namespace {

// ---- building blocks ------------------------------------------------------

// One oscillator note: glide from `from` to `to` Hz, falling 60 dB in `decay` s.
Samples osc(Wave wave, double from, double to, double seconds, double decay, double gain = 1.0,
            double attack = 0.002) {
  // The decay may be much longer than the note. With a decay of 3 s, a note of 0.19 s loses only
  // about 4 dB and sounds nearly level until its release.
  return tone({.wave = wave,
               .from_hz = from,
               .to_hz = to,
               .seconds = seconds,
               .env = {attack, decay, 0.004},
               .gain = gain});
}

Samples square(double from, double to, double seconds, double decay, double duty,
               double gain = 1.0) {
  return tone({.wave = Wave::square,
               .from_hz = from,
               .to_hz = to,
               .seconds = seconds,
               .env = {0.002, decay, 0.004},
               .gain = gain,
               .duty = duty});
}

// A burst of noise through a band: the hard edge of anything mechanical.
Samples noise_hit(double seconds, double decay, double band_hz, double q, std::uint32_t seed,
                  Pass pass = Pass::band) {
  Samples s =
      tone({.wave = Wave::noise, .seconds = seconds, .env = {0.0005, decay, 0.002}, .seed = seed});
  // The start and end frequency are the same, so the filter stands still instead of sweeping. With
  // Pass::high, band_hz is the cutoff and not the middle of a band.
  filter(s, pass, band_hz, band_hz, q);
  return s;
}

// A low thump: a sine whose pitch falls as it dies, the body of a knock.
Samples thump(double from, double to, double seconds, double decay, double gain = 1.0) {
  return osc(Wave::sine, from, to, seconds, decay, gain, 0.001);
}

// The ratio is not a whole number, so the overtones fall off the harmonic series and the note
// clinks like metal.
Samples coin(double hz, double seconds, double decay) {
  return bell({.hz = hz, .seconds = seconds, .ratio = 2.76, .index = 2.2, .decay = decay});
}

// Notes one after another on a fixed step, each made by `voice`.
template <typename Voice>
Samples run_of(std::initializer_list<double> notes, double step, Voice voice) {
  // Notes are MIDI numbers, but the voice is given a frequency in Hz. The step sets when a note
  // starts and not how long it lasts, so a voice longer than the step overlaps the next note. The
  // buffer starts empty and grows as the notes are mixed in.
  Samples out;
  double at = 0.0;
  for (double n : notes) {
    mix(out, voice(midi_hz(n)), at);
    at += step;
  }
  return out;
}

// Levelling comes first, since the fades can only lower samples and so cannot push the peak above
// peak_db. Because the whole mix is levelled here, the gains inside a maker matter only relative
// to one another. The short fades keep the ends from clicking.
Samples finish(Samples s, double peak_db) {
  normalise(s, peak_db);
  fade(s, 0.001, 0.004);
  return s;
}

// ---- reels and lamps ------------------------------------------------------

// The coin drops, the mechanism thunks and a quick rising run says "go".
Samples start_sound() {
  Samples s = thump(150, 55, 0.10, 0.12);
  mix(s, noise_hit(0.02, 0.03, 900, 1.2, 3), 0.0, 0.5);
  Samples run = run_of({72, 76, 79, 84}, 0.055,
                       [](double hz) { return square(hz, hz, 0.09, 0.16, 0.3, 0.4); });
  filter(run, Pass::low, 5000, 5000);
  // The run starts 30 ms in, under the thump. Its fourth note begins at 0.03 + 3 x 0.055 = 0.195 s
  // and lasts 0.09 s, so the sound ends at 0.285 s, within its limit of 0.32 s.
  mix(s, run, 0.03);
  return finish(s, -1.0);
}

// A reel settling on its stop: a short clack over a dull knock.
Samples reel_stop() {
  Samples s = noise_hit(0.014, 0.02, 2400, 1.5, 5);
  // The knock is the longest layer at 42 ms and so sets the length, which has to stay under 50 ms.
  mix(s, thump(190, 90, 0.042, 0.05, 0.8), 0.0);
  mix(s, square(1200, 900, 0.006, 0.01, 0.5, 0.3), 0.0);
  return finish(s, -2.0);
}

// Hold lamps step up a chord, reel by reel.
Samples hold_blip(double note) {
  const double hz = midi_hz(note);
  Samples s = square(hz, hz, 0.16, 0.25, 0.3);
  filter(s, Pass::low, 3500, 3500);
  // The softer sine lies an octave above the square and dies sooner, so it colours mainly the
  // start of the blip.
  mix(s, osc(Wave::sine, 2 * hz, 2 * hz, 0.12, 0.15), 0.0, 0.5);
  return finish(s, -3.0);
}

// The refusal: a low, rough double buzz.
Samples bad_hold() {
  Samples s;
  for (double at : {0.0, 0.24}) {
    // Two saws 6 Hz apart beat against each other, which gives the buzz its roughness. The long
    // decay keeps it almost level, and with starts 0.24 s apart a gap of 50 ms separates the two
    // buzzes.
    Samples buzz = osc(Wave::saw, 98, 96, 0.19, 3.0, 0.6, 0.004);
    mix(buzz, osc(Wave::saw, 104, 102, 0.19, 3.0, 0.6, 0.004), 0.0);
    mix(s, buzz, at);
  }
  filter(s, Pass::low, 1800, 1800);
  // Driven after the low-pass, so the distortion works on the darkened buzz and can add some edge
  // above the cutoff again.
  drive(s, 2.0);
  return finish(s, -2.0);
}

// Holds released: the blip falls away.
Samples cancel_sound() {
  Samples s = square(988, 440, 0.14, 0.3, 0.3);
  mix(s, square(660, 330, 0.08, 0.2, 0.3, 0.5), 0.07);
  filter(s, Pass::low, 4000, 4000);
  return finish(s, -3.0);
}

// ---- money ----------------------------------------------------------------

// A win: a bright bell arpeggio up to the top C.
Samples win_sound() {
  Samples s = run_of({84, 88, 91, 96}, 0.07, [](double hz) {
    return bell({.hz = hz, .seconds = 0.30, .ratio = 3.5, .index = 1.5, .decay = 0.35});
  });
  // The extra bell comes in at 4 x 0.07 = 0.28 s, just where a fifth note of the run would fall,
  // and at a lower gain so that it rings above the run without covering it.
  mix(s, bell({.hz = midi_hz(100), .seconds = 0.2, .ratio = 3.5, .index = 1.0, .decay = 0.2}), 0.28,
      0.4);
  return finish(s, -1.0);
}

// One coin into the bank per 60 ms tick: a single short clink.
Samples win_to_bank() {
  // At 48 ms the clink is over before the next 60 ms tick, so repeated coins stay apart.
  Samples s = coin(midi_hz(98), 0.048, 0.06);
  mix(s, noise_hit(0.004, 0.004, 6000, 0.8, 9, Pass::high), 0.0, 0.3);
  return finish(s, -3.0);
}

// Coins pouring out while a bar races up the ladder.
Samples fast_cash() {
  Samples s;
  // The coins climb in a zigzag, two steps up and one back, which sounds more like a pour than a
  // scale would.
  const double notes[] = {96, 91, 98, 93, 100, 96, 103, 98, 105, 100, 108, 103, 110, 108};
  double at = 0.0;
  double gap = 0.07;
  for (double n : notes) {
    mix(s, coin(midi_hz(n), 0.18, 0.16), at, 0.7);
    at += gap;
    // Each gap is 0.93 of the one before, so the fourteenth coin starts at about 0.61 s and ends
    // near 0.79 s. The starts could never pass 1 s however many notes were added, as the gaps sum
    // towards 0.07 / 0.07.
    gap *= 0.93;  // the pour speeds up
  }
  Samples sweep = square(300, 1600, 0.75, 4.0, 0.25, 0.25);
  // The cutoff opens from 800 to 5000 Hz while the pitch climbs, so the sweep brightens as it
  // rises.
  filter(sweep, Pass::low, 800, 5000);
  mix(s, sweep, 0.0);
  return finish(s, -1.0);
}

// Winnings taken: coins tumbling into the tray, falling in pitch.
Samples collect_sound() {
  Samples s;
  const double notes[] = {103, 100, 98, 96, 93, 91, 88, 86, 84};
  // Paired with notes by index, so both arrays and the loop bound of 9 must change together. The
  // last gap is 0 because no coin follows it. The others add up to 0.52 s, so the last coin ends
  // at 0.68 s.
  const double gaps[] = {0.05, 0.07, 0.045, 0.08, 0.06, 0.075, 0.05, 0.09, 0.0};
  double at = 0.0;
  for (std::size_t i = 0; i < 9; ++i) {
    mix(s, coin(midi_hz(notes[i]), 0.16, 0.14), at, 0.8);
    // A seed for each coin gives each click its own grain of noise.
    mix(s, noise_hit(0.005, 0.006, 5000, 0.9, static_cast<std::uint32_t>(20 + i), Pass::high), at,
        0.3);
    at += gaps[i];
  }
  return finish(s, -1.0);
}

// ---- nudges ---------------------------------------------------------------

Samples add_nudge() {
  Samples s = square(1175, 1400, 0.045, 0.08, 0.25);
  filter(s, Pass::low, 6000, 6000);
  return finish(s, -3.0);
}

// No win after the last nudge: a sagging "wah-wah-waaah".
Samples none_sound() {
  Samples s;
  // Each of the three notes starts at the pitch where the one before ended, from 67 to 66, then to
  // 65, then to 62, so they are heard as one sagging line. The last is the longest and the only
  // one with vibrato.
  mix(s,
      tone({.wave = Wave::saw,
            .from_hz = midi_hz(67),
            .to_hz = midi_hz(66),
            .seconds = 0.2,
            .env = {0.01, 2.0, 0.03},
            .gain = 0.8}),
      0.0);
  mix(s,
      tone({.wave = Wave::saw,
            .from_hz = midi_hz(66),
            .to_hz = midi_hz(65),
            .seconds = 0.2,
            .env = {0.01, 2.0, 0.03},
            .gain = 0.8}),
      0.22);
  mix(s,
      tone({.wave = Wave::saw,
            .from_hz = midi_hz(65),
            .to_hz = midi_hz(62),
            .seconds = 0.42,
            .env = {0.01, 1.2, 0.08},
            .gain = 0.8,
            .vibrato_hz = 6.0,
            .vibrato_semitones = 0.3}),
      0.44);
  // Filtered after all three notes are in place, so that the closing cutoff runs over the whole
  // phrase and does not start afresh on each note.
  filter(s, Pass::low, 2200, 700, 1.5);
  return finish(s, -2.0);
}

Samples ping_sound() {
  Samples s = osc(Wave::sine, midi_hz(100), midi_hz(100), 0.045, 0.06);
  mix(s, bell({.hz = midi_hz(100), .seconds = 0.045, .ratio = 2.0, .index = 1.0, .decay = 0.05}),
      0.0, 0.5);
  return finish(s, -4.0);
}

// The reel-skill step: a low struck bell, short enough for a 150 ms step.
Samples dong_sound() {
  // The bell's decay is longer than the note, so it is still ringing when its 0.145 s run out; a
  // longer note would run into the next 150 ms step.
  Samples s = bell({.hz = 220, .seconds = 0.145, .ratio = 1.4, .index = 2.5, .decay = 0.35});
  mix(s, osc(Wave::sine, 110, 110, 0.145, 0.3), 0.0, 0.5);
  return finish(s, -2.0);
}

// ---- trail ----------------------------------------------------------------

Samples add_trail() {
  // Kept to 50 ms so that the blip has ended before the next lamp of an 80 ms lamp run.
  Samples s = osc(Wave::triangle, midi_hz(91), midi_hz(96), 0.05, 0.09);
  mix(s, osc(Wave::sine, midi_hz(103), midi_hz(103), 0.03, 0.05), 0.0, 0.3);
  return finish(s, -3.0);
}

// The trail locks: two chimes, the second higher.
Samples trail_held() {
  Samples s = bell({.hz = midi_hz(79), .seconds = 0.25, .ratio = 2.0, .index = 1.5, .decay = 0.3});
  // The second chime is seven semitones up and enters while the first still rings. It ends at 0.12
  // + 0.25 = 0.37 s, inside the 0.4 s limit.
  mix(s, bell({.hz = midi_hz(86), .seconds = 0.25, .ratio = 2.0, .index = 1.5, .decay = 0.3}),
      0.12);
  return finish(s, -2.0);
}

// A thin 30 ms square with a click on its front edge, short enough to stay distinct when the lamp
// jumps every 75 ms.
Samples pick_sound() {
  Samples s = square(1760, 1760, 0.03, 0.04, 0.2);
  mix(s, noise_hit(0.004, 0.005, 3000, 0.7, 13, Pass::high), 0.0, 0.4);
  return finish(s, -4.0);
}

Samples select_sound() {
  Samples s = osc(Wave::triangle, midi_hz(88), midi_hz(88), 0.045, 0.07);
  mix(s, osc(Wave::sine, midi_hz(100), midi_hz(100), 0.03, 0.04), 0.0, 0.25);
  return finish(s, -3.0);
}

// A trail bonus: a square-wave fanfare ending on a held, shaking top note.
Samples bonus_sound() {
  Samples s = run_of({67, 72, 76, 79}, 0.09,
                     [](double hz) { return square(hz, hz, 0.10, 0.5, 0.25, 0.7); });
  // The held note enters at 4 x 0.09 = 0.36 s, where the run's next step would fall, so the
  // fanfare flows into it without a break. The saw mixed in after it starts at the same moment, an
  // octave lower, to give it body.
  mix(s,
      tone({.wave = Wave::square,
            .from_hz = midi_hz(84),
            .to_hz = midi_hz(84),
            .seconds = 0.5,
            .env = {0.005, 1.5, 0.08},
            .gain = 0.8,
            .duty = 0.25,
            .vibrato_hz = 7.0,
            .vibrato_semitones = 0.25}),
      0.36);
  mix(s,
      tone({.wave = Wave::saw,
            .from_hz = midi_hz(72),
            .to_hz = midi_hz(72),
            .seconds = 0.5,
            .env = {0.005, 1.5, 0.08},
            .gain = 0.4}),
      0.36);
  filter(s, Pass::low, 4500, 4500);
  return finish(s, -1.0);
}

// Off to the feature board: a rising whoosh that lands on a chime.
Samples back_sound() {
  // The long attack makes the noise swell instead of burst, and the band sweeping from 300 to 5000
  // Hz turns the swell into a whoosh.
  Samples s =
      tone({.wave = Wave::noise, .seconds = 0.6, .env = {0.25, 1.2, 0.1}, .gain = 0.8, .seed = 17});
  filter(s, Pass::band, 300, 5000, 2.0);
  Samples rise = osc(Wave::saw, 110, 880, 0.55, 2.0, 0.3, 0.05);
  filter(rise, Pass::low, 2500, 2500);
  mix(s, rise, 0.0);
  // The chime starts at 0.5 s, before the noise ends at 0.6 s, so no gap opens between the two.
  mix(s, bell({.hz = midi_hz(93), .seconds = 0.25, .ratio = 3.5, .index = 1.5, .decay = 0.3}), 0.5,
      0.7);
  return finish(s, -1.0);
}

// A room clapping: many short band-passed bursts, none alike.
Samples clap_sound() {
  Samples s;
  Noise when(41);
  for (int i = 0; i < 90; ++i) {
    // One generator supplies the time, the band and the gain in turn, so changing the order of
    // these calls or adding one changes the whole pattern. With next() running from -1 to 1, the
    // claps start between 0 and 1.55 s, their bands lie between 800 and 2200 Hz and their gains
    // between 0.2 and 0.8.
    const double at = 1.55 * (0.5 + 0.5 * when.next());
    const double band = 1500.0 + 700.0 * when.next();
    Samples one = noise_hit(0.02, 0.035, band, 1.2, static_cast<std::uint32_t>(100 + i));
    mix(s, one, at, 0.5 + 0.3 * when.next());
  }
  filter(s, Pass::high, 400, 400);
  // These long fades make the applause grow and die away; the ones in finish() merely tidy the
  // ends.
  fade(s, 0.15, 0.45);
  return finish(s, -1.0);
}

// ---- feature board --------------------------------------------------------

// A brass-like fanfare of saw chords opening up as the filter rises.
Samples feature_sound() {
  Samples s;
  // Adds straight into s, which it holds by reference. Each note has a low gain because up to four
  // of them sound together.
  auto chord = [&s](std::initializer_list<double> notes, double at, double seconds,
                    double vibrato) {
    for (double n : notes) {
      mix(s,
          tone({.wave = Wave::saw,
                .from_hz = midi_hz(n),
                .to_hz = midi_hz(n),
                .seconds = seconds,
                .env = {0.01, 3.0, 0.06},
                .gain = 0.35,
                .vibrato_hz = 5.5,
                .vibrato_semitones = vibrato}),
          at);
    }
  };
  chord({60, 64, 67}, 0.0, 0.12, 0.0);
  chord({60, 64, 67}, 0.15, 0.12, 0.0);
  chord({65, 69, 72}, 0.30, 0.12, 0.0);
  chord({67, 71, 74, 79}, 0.45, 0.65, 0.15);
  // Applied to the finished sequence, so the brightness climbs across the whole fanfare. Filtering
  // the chords one at a time would start the rise again on each.
  filter(s, Pass::low, 900, 5000, 1.2);
  drive(s, 1.5);
  return finish(s, -1.0);
}

// A rung added to a ladder: a quick upward flick with a bell on top.
Samples add_sound() {
  Samples s = square(880, 1760, 0.1, 0.2, 0.3, 0.7);
  filter(s, Pass::low, 5000, 5000);
  mix(s, bell({.hz = 1760, .seconds = 0.08, .ratio = 2.0, .index = 1.0, .decay = 0.1}), 0.05, 0.6);
  // The bell ends at 0.05 + 0.08 = 0.13 s, so this cut matches the length of the layers and holds
  // the sound under its 0.14 s limit. It comes before finish(), so that the fade is applied to the
  // end that is kept.
  limit_length(s, 0.13);
  return finish(s, -3.0);
}

// A boost: a saw sweeping up through an opening filter.
Samples boost_sound() {
  Samples s = tone({.wave = Wave::saw,
                    .from_hz = 150,
                    .to_hz = 1500,
                    .seconds = 0.45,
                    .env = {0.02, 2.0, 0.05},
                    .vibrato_hz = 12.0,
                    .vibrato_semitones = 0.3});
  // The saw is filtered before the air is added, as the noise has a band sweep of its own that
  // this low-pass would dull.
  filter(s, Pass::low, 600, 6000, 1.5);
  Samples air = tone(
      {.wave = Wave::noise, .seconds = 0.45, .env = {0.2, 1.0, 0.05}, .gain = 0.3, .seed = 23});
  filter(air, Pass::band, 1000, 6000, 1.5);
  mix(s, air, 0.0);
  return finish(s, -1.0);
}

// Skill and random stop: three rising alert beeps.
Samples skill_stop() {
  Samples s;
  // The beeps start 0.1 s apart and the first two last 0.08 s, which leaves 20 ms of silence
  // between them. The third is held for 0.18 s to mark the end.
  mix(s, square(1047, 1047, 0.08, 0.4, 0.5, 0.7), 0.0);
  mix(s, square(1319, 1319, 0.08, 0.4, 0.5, 0.7), 0.1);
  mix(s, square(1568, 1568, 0.18, 0.5, 0.5, 0.7), 0.2);
  filter(s, Pass::low, 4000, 4000);
  return finish(s, -2.0);
}

// A bomb: a noise blast closing down to a rumble, with early crackle.
Samples explode_sound() {
  Samples s = tone({.wave = Wave::noise, .seconds = 1.4, .env = {0.003, 1.2, 0.1}, .seed = 29});
  // The blast is filtered before the thump and the crackle go in. Later, the cutoff closing to 150
  // Hz would swallow most of the crackle.
  filter(s, Pass::low, 5000, 150, 0.9);
  mix(s, thump(80, 30, 0.6, 0.7), 0.0);
  // Scatters 25 crackles over the first 0.42 s or so. Their seeds start at 200, which keeps them
  // apart from the seeds used for the claps.
  Noise when(31);
  for (int i = 0; i < 25; ++i) {
    const double at = 0.02 + 0.4 * (0.5 + 0.5 * when.next());
    mix(s, noise_hit(0.01, 0.012, 2500, 1.0, static_cast<std::uint32_t>(200 + i)), at, 0.4);
  }
  drive(s, 3.0);
  return finish(s, -1.0);
}

// The mystery: a wavering, theremin-like rise that asks a question.
Samples question_sound() {
  Samples s = tone({.wave = Wave::sine,
                    .from_hz = midi_hz(67),
                    .to_hz = midi_hz(72),
                    .seconds = 0.35,
                    .env = {0.03, 3.0, 0.05},
                    .vibrato_hz = 6.0,
                    .vibrato_semitones = 0.4});
  mix(s,
      tone({.wave = Wave::sine,
            .from_hz = midi_hz(70),
            .to_hz = midi_hz(77),
            .seconds = 0.55,
            .env = {0.03, 2.0, 0.1},
            .vibrato_hz = 6.0,
            .vibrato_semitones = 0.5}),
      0.38);
  // Filters a copy, so that the high part can be added back on top of the untouched sound as extra
  // sheen.
  Samples edge = s;
  filter(edge, Pass::high, 2000, 2000);
  mix(s, edge, 0.0, 0.5);
  echo(s, 0.12, 0.35, 2);
  // The echo carries the tail on beyond the 0.93 s of the two glides, so the length is cut here to
  // stay under the 1.2 s limit.
  limit_length(s, 1.15);
  return finish(s, -2.0);
}

// Win exchanged for the dice game: a sparkle falling down the scale.
Samples exchange_sound() {
  Samples s = run_of({96, 91, 88, 84, 79, 76, 72}, 0.06, [](double hz) {
    return bell({.hz = hz, .seconds = 0.22, .ratio = 3.5, .index = 1.2, .decay = 0.25});
  });
  Samples down =
      tone({.wave = Wave::noise, .seconds = 0.5, .env = {0.05, 1.0, 0.1}, .gain = 0.3, .seed = 37});
  // The noise band falls from 6000 to 500 Hz together with the bells, so both layers move
  // downwards.
  filter(down, Pass::band, 6000, 500, 2.0);
  mix(s, down, 0.0);
  return finish(s, -1.0);
}

// One square of the board: a dry wood-block tock.
Samples move_sound() {
  Samples s = osc(Wave::sine, 900, 780, 0.065, 0.07);
  mix(s, osc(Wave::triangle, 1800, 1700, 0.02, 0.03), 0.0, 0.3);
  mix(s, noise_hit(0.004, 0.005, 2500, 1.0, 43), 0.0, 0.3);
  return finish(s, -3.0);
}

// A shot: crack, thump and a ricochet whine.
Samples shots_sound() {
  Samples s = tone({.wave = Wave::noise, .seconds = 0.35, .env = {0.001, 0.25, 0.03}, .seed = 47});
  filter(s, Pass::low, 7000, 800);
  mix(s, thump(120, 40, 0.2, 0.25), 0.0);
  mix(s, osc(Wave::sine, 3000, 1200, 0.28, 0.6, 0.2, 0.01), 0.06);
  // The echo comes before the drive, so the repeats are roughened along with the shot. The cut
  // comes last, because the echo lengthens the sound.
  echo(s, 0.09, 0.3, 2);
  drive(s, 2.0);
  limit_length(s, 0.58);
  return finish(s, -1.0);
}

// The dice spinning: a ratchet that slows as it runs, over a low whirr.
Samples reel_spin() {
  Samples s;
  double at = 0.0;
  double gap = 0.012;
  // The loop ends by time and not by count. Gaps start at 12 ms and grow by 5 percent, which gives
  // 21 clicks, the last at about 0.397 s. The index serves just to vary the noise seed.
  for (std::uint32_t i = 0; at < 0.40; ++i) {
    mix(s, noise_hit(0.004, 0.005, 3000, 1.2, 60 + i), at, 0.8);
    mix(s, square(600, 500, 0.004, 0.006, 0.5, 0.2), at);
    at += gap;
    gap *= 1.05;
  }
  Samples whirr = osc(Wave::saw, 70, 110, 0.42, 3.0, 0.3, 0.02);
  filter(whirr, Pass::low, 400, 400);
  mix(s, whirr, 0.0);
  limit_length(s, 0.43);
  return finish(s, -2.0);
}

// The jackpot: the call-out over a fanfare of bells and squares.
Samples jackpot_sound(Kit& kit) {
  Samples bed = run_of({72, 76, 79, 84, 88, 91, 96}, 0.08, [](double hz) {
    return bell({.hz = hz, .seconds = 0.4, .ratio = 3.5, .index = 1.5, .decay = 0.45});
  });
  // Enters at 7 x 0.08 = 0.56 s, one step after the last bell of the run, and lasts until 1.66 s.
  mix(bed,
      tone({.wave = Wave::square,
            .from_hz = midi_hz(84),
            .to_hz = midi_hz(84),
            .seconds = 1.1,
            .env = {0.01, 2.5, 0.2},
            .gain = 0.5,
            .duty = 0.25,
            .vibrato_hz = 7.0,
            .vibrato_semitones = 0.2}),
      0.56);
  filter(bed, Pass::low, 6000, 6000);
  // The bed is brought down to -9 dB before the voice is mixed in, so that the words stand out
  // over it. finish() then raises the two together and keeps that balance.
  normalise(bed, -9.0);
  Samples voice =
      kit.speak("Jackpot!", {.voice = "en-gb+m3", .words_per_minute = 150, .pitch = 62}, 1.2);
  mix(bed, voice, 0.12, 0.9);
  limit_length(bed, 1.85);
  return finish(bed, -1.0);
}

// ---- call-outs --------------------------------------------------------------

Recipe phrase(std::string file, double max_seconds, std::string text, Delivery how) {
  // The function owns its text and delivery, moved in from the arguments, so it can be called long
  // after phrase() has returned. The same max_seconds is stored as the recipe's limit and passed
  // to the speaker, so the two cannot drift apart.
  return {std::move(file), max_seconds,
          [text = std::move(text), how = std::move(how), max_seconds](Kit& kit) {
            return finish(kit.speak(text, how, max_seconds), -1.0);
          }};
}

// Takes a plain function pointer, so a lambda passed here, such as the three hold blips in the
// table, must capture nothing. The Kit is ignored, which is why the jackpot, which needs the
// voice, is entered in the table directly.
Recipe synth(std::string file, double max_seconds, Samples (*make)()) {
  return {std::move(file), max_seconds, [make](Kit&) { return make(); }};
}

}  // namespace

const std::vector<Recipe>& recipes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The number beside each file is an upper limit and not the exact length: the layers of
  // win.wav end at 0.51 s against a limit of 0.54. Anyone lengthening a maker has to check it
  // against its entry here.
  static const std::vector<Recipe> all = {
      // Main board.
      synth("start.wav", 0.32, start_sound),
      phrase("like-it.wav", 1.6, "I like it!",
             {.voice = "en-gb+m3", .words_per_minute = 150, .pitch = 60}),
      synth("reelstop.wav", 0.05, reel_stop),
      synth("hold1.wav", 0.25, [] { return hold_blip(76); }),
      synth("hold2.wav", 0.25, [] { return hold_blip(79); }),
      synth("hold3.wav", 0.25, [] { return hold_blip(83); }),
      synth("badhold.wav", 0.6, bad_hold),
      synth("cancel.wav", 0.25, cancel_sound),
      phrase("okeydoke.wav", 1.2, "Okey dokey!",
             {.voice = "en-gb+m3", .words_per_minute = 175, .pitch = 70}),
      synth("win.wav", 0.54, win_sound),
      synth("win2bank.wav", 0.055, win_to_bank),
      synth("addnudge.wav", 0.05, add_nudge),
      phrase("nudgenow.wav", 1.0, "Nudge now!",
             {.voice = "en-gb+m3", .words_per_minute = 165, .pitch = 58}),
      synth("none.wav", 0.9, none_sound),
      synth("ping.wav", 0.05, ping_sound),
      synth("dong.wav", 0.15, dong_sound),
      synth("fastcash.wav", 1.2, fast_cash),
      phrase("lucky2.wav", 1.5, "Lucky, lucky!",
             {.voice = "en-gb+m3", .words_per_minute = 165, .pitch = 64}),
      phrase("yes.wav", 0.35, "Yes!", {.voice = "en-gb+m3", .words_per_minute = 200, .pitch = 62}),
      phrase("no.wav", 0.35, "No!", {.voice = "en-gb+m3", .words_per_minute = 200, .pitch = 50}),
      phrase("yeah.wav", 0.6, "Yeah!", {.voice = "en-gb+m3", .words_per_minute = 170, .pitch = 60}),
      synth("bonus.wav", 0.9, bonus_sound),
      synth("addtrail.wav", 0.055, add_trail),
      synth("trailhld.wav", 0.4, trail_held),
      synth("pick.wav", 0.04, pick_sound),
      synth("select.wav", 0.05, select_sound),
      synth("back.wav", 0.8, back_sound),
      synth("clap.wav", 1.9, clap_sound),
      // Feature board.
      synth("feature.wav", 1.2, feature_sound),
      phrase("hilo.wav", 1.3, "Higher or lower?",
             {.voice = "en-gb+m3", .words_per_minute = 175, .pitch = 58}),
      synth("add.wav", 0.14, add_sound),
      phrase("ext_life.wav", 1.3, "Extra life!",
             {.voice = "en-gb+m3", .words_per_minute = 165, .pitch = 60}),
      synth("boost.wav", 0.5, boost_sound),
      synth("skillstop.wav", 0.5, skill_stop),
      synth("explode.wav", 1.5, explode_sound),
      synth("question.wav", 1.2, question_sound),
      synth("exchange.wav", 0.7, exchange_sound),
      phrase("gameover.wav", 1.9, "Game over.",
             {.voice = "en-gb+m3", .words_per_minute = 140, .pitch = 45}),
      phrase("gameover1.wav", 1.9, "Oh dear! Game over.",
             {.voice = "en-gb+m3", .words_per_minute = 160, .pitch = 50}),
      phrase("gameover2.wav", 1.9, "Unlucky!",
             {.voice = "en-gb+m3", .words_per_minute = 150, .pitch = 48}),
      phrase("gameover3.wav", 1.9, "Bad luck, mate!",
             {.voice = "en-gb+m3", .words_per_minute = 160, .pitch = 52}),
      phrase("gameover4.wav", 1.9, "Better luck next time!",
             {.voice = "en-gb+m3", .words_per_minute = 170, .pitch = 55}),
      {"jackpot.wav", 1.9, jackpot_sound},
      synth("collect.wav", 0.9, collect_sound),
      synth("move.wav", 0.15, move_sound),
      phrase("thinice.wav", 0.5, "Thin ice!",
             {.voice = "en-gb+m3", .words_per_minute = 200, .pitch = 55}),
      phrase("excelent.wav", 1.0, "Excellent!",
             {.voice = "en-gb+m3", .words_per_minute = 160, .pitch = 62}),
      synth("shots.wav", 0.6, shots_sound),
      synth("reelspin.wav", 0.45, reel_spin),
  };
  return all;
}

}  // namespace soundgen
