#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A few building blocks for short cabinet effects: oscillators with glides,
// struck bells, noise, filters and a mixer. Everything is mono float at one
// rate; noise is seeded so every build writes the same bytes.
namespace soundgen {

inline constexpr int kRate = 44100;
using Samples = std::vector<float>;

std::size_t frames(double seconds);
double seconds_of(const Samples& s);
double midi_hz(double note);  // 69 = A4 = 440 Hz

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9e3779b9u : seed) {}
  float next();  // uniform in [-1, 1)

 private:
  std::uint32_t state_;
};

enum class Wave { sine, triangle, square, saw, noise };

// Linear attack, then an exponential fall that loses 60 dB in `decay` seconds,
// and a short linear fade at the very end so a cut never clicks.
struct Envelope {
  double attack = 0.002;
  double decay = 1e9;
  double end_fade = 0.004;
};

struct Tone {
  Wave wave = Wave::sine;
  double from_hz = 440.0;
  double to_hz = 440.0;  // exponential glide from from_hz across the tone
  double seconds = 0.1;
  Envelope env{};
  double gain = 1.0;
  double duty = 0.5;  // square wave only
  double vibrato_hz = 0.0;
  double vibrato_semitones = 0.0;
  std::uint32_t seed = 1;  // noise only
};
Samples tone(const Tone& t);

// Two-operator FM: a struck bar or a coin. The bright overtones die faster
// than the body, as they do on real metal.
struct Bell {
  double hz = 880.0;
  double seconds = 0.5;
  double ratio = 1.4;  // modulator over carrier; non-integer sounds metallic
  double index = 3.0;  // brightness at the strike
  double decay = 0.5;  // seconds to fall 60 dB
  double gain = 1.0;
};
Samples bell(const Bell& b);

enum class Pass { low, band, high };
// State-variable filter whose cutoff glides exponentially from from_hz to to_hz.
void filter(Samples& s, Pass pass, double from_hz, double to_hz, double q = 0.707);

// Adds `sound` into `into` starting at `at_seconds`, growing `into` as needed.
void mix(Samples& into, const Samples& sound, double at_seconds, double gain = 1.0);
void echo(Samples& s, double delay_seconds, double feedback, int repeats);
// Soft clipping for a driven, cabinet-speaker edge.
void drive(Samples& s, double amount);
void scale(Samples& s, double gain);
double peak(const Samples& s);
double rms(const Samples& s);
void normalise(Samples& s, double peak_db);
void fade(Samples& s, double in_seconds, double out_seconds);
// Cuts to at most `seconds`, fading the last few milliseconds.
void limit_length(Samples& s, double seconds);
// Drops leading and trailing stretches quieter than `threshold` (linear).
void trim_silence(Samples& s, double threshold);

}  // namespace soundgen
