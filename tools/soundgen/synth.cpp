/*
 * Renders short mono sounds as float buffers at kRate and reshapes them in place. tone and bell
 * fill a new buffer sample by sample, both taking their loudness from envelope_at; the other
 * routines filter, layer, clip, level or cut a buffer the caller owns. Durations become sample
 * counts through frames, so they all round the same way. Only a Noise object keeps state between
 * calls, and tone seeds its own, so equal arguments give equal samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Band-limited step correction: keeps square and saw edges from folding
// harsh aliases back into the audible range.
double poly_blep(double t, double dt) {
  // t is the phase and dt the phase step per sample. Just after the wrap the correction climbs
  // from -1 at t = 0 to 0 at t = dt; halfway it is 0.5 + 0.5 - 0.25 - 1 = -0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double envelope_at(const Envelope& env, double t, double length) {
  double a = env.attack > 0.0 ? std::min(1.0, t / env.attack) : 1.0;
  // The -3 gives 10^-3, or -60 dB, after decay seconds: with a decay of 0.5, a point 0.25 s past
  // the attack sits at 10^-1.5, about 0.032.
  if (t > env.attack) a *= std::pow(10.0, -3.0 * (t - env.attack) / env.decay);
  const double left = length - t;
  if (env.end_fade > 0.0 && left < env.end_fade) a *= std::max(0.0, left / env.end_fade);
  return a;
}

}  // namespace

std::size_t frames(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * kRate));
}

double seconds_of(const Samples& s) { return static_cast<double>(s.size()) / kRate; }

double midi_hz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float Noise::next() {
  // These shifts can never leave a zero state, which is why the constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

Samples tone(const Tone& t) {
  const std::size_t n = frames(t.seconds);
  Samples out(n);
  Noise noise(t.seed);
  double phase = 0.0;
  const double ratio = t.to_hz / t.from_hz;
  for (std::size_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    // Equal times give equal pitch ratios: a glide from 440 to 880 Hz passes 622 Hz halfway, so
    // neither end may be zero.
    double hz = t.from_hz * std::pow(ratio, time / t.seconds);
    if (t.vibrato_semitones != 0.0) {
      hz *= std::pow(2.0, t.vibrato_semitones / 12.0 * std::sin(kTwoPi * t.vibrato_hz * time));
    }
    // Capping the step at half a cycle keeps the two poly_blep windows from overlapping and lets a
    // single subtraction wrap the phase below.
    const double dt = std::min(0.5, hz / kRate);
    double v = 0.0;
    switch (t.wave) {
      case Wave::sine:
        v = std::sin(kTwoPi * phase);
        break;
      case Wave::triangle:
        v = 1.0 - 4.0 * std::abs(phase - 0.5);
        break;
      case Wave::saw:
        v = 2.0 * phase - 1.0 - poly_blep(phase, dt);
        break;
      case Wave::square:
        // A square has two edges, rising at phase 0 and falling at duty. Adding 1 - duty and
        // wrapping moves the falling edge to 0, so the same correction fits it with the opposite
        // sign.
        v = (phase < t.duty ? 1.0 : -1.0) + poly_blep(phase, dt) -
            poly_blep(std::fmod(phase + 1.0 - t.duty, 1.0), dt);
        break;
      case Wave::noise:
        v = noise.next();
        break;
    }
    out[i] = static_cast<float>(v * t.gain * envelope_at(t.env, time, t.seconds));
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
  }
  return out;
}

Samples bell(const Bell& b) {
  const std::size_t n = frames(b.seconds);
  Samples out(n);
  const Envelope env{0.0005, b.decay, 0.004};
  for (std::size_t i = 0; i < n; ++i) {
    const double time = static_cast<double>(i) / kRate;
    const double amp = envelope_at(env, time, b.seconds);
    // The modulation index follows the square of the envelope: brightness
    // goes first, the fundamental rings on.
    const double index = b.index * amp * amp;
    const double mod = std::sin(kTwoPi * b.hz * b.ratio * time);
    out[i] = static_cast<float>(b.gain * amp * std::sin(kTwoPi * b.hz * time + index * mod));
  }
  return out;
}

void filter(Samples& s, Pass pass, double from_hz, double to_hz, double q) {
  double ic1 = 0.0;
  double ic2 = 0.0;
  const double k = 1.0 / q;
  const double length = std::max<double>(1.0, static_cast<double>(s.size()));
  const double ratio = to_hz / from_hz;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // tan grows without bound towards half the sample rate, so the cutoff stops at 0.45 * kRate,
    // 19845 Hz.
    const double hz =
        std::min(0.45 * kRate, from_hz * std::pow(ratio, static_cast<double>(i) / length));
    const double g = std::tan(std::numbers::pi * hz / kRate);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double x = s[i];
    const double v3 = x - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    // The filter's memory for the next sample; update it only after v1 and v2 have used the old
    // values.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    double y = v2;
    if (pass == Pass::band) y = v1;
    if (pass == Pass::high) y = x - k * v1 - v2;
    s[i] = static_cast<float>(y);
  }
}

void mix(Samples& into, const Samples& sound, double at_seconds, double gain) {
  const std::size_t start = frames(at_seconds);
  if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0f);
  for (std::size_t i = 0; i < sound.size(); ++i) {
    into[start + i] += static_cast<float>(sound[i] * gain);
  }
}

void echo(Samples& s, double delay_seconds, double feedback, int repeats) {
  // mix grows and changes s, so each repeat reads an untouched copy; otherwise later repeats would
  // echo earlier ones. A feedback of 0.5 gives gains of 0.5, 0.25, 0.125.
  const Samples dry = s;
  double g = 1.0;
  for (int r = 1; r <= repeats; ++r) {
    g *= feedback;
    mix(s, dry, delay_seconds * r, g);
  }
}

void drive(Samples& s, double amount) {
  // Dividing by tanh(amount) keeps full scale at full scale: with amount 2, an input of 1.0 stays
  // 1.0 and 0.5 rises to about 0.79. amount must not be zero.
  const double norm = std::tanh(amount);
  for (float& v : s) v = static_cast<float>(std::tanh(v * amount) / norm);
}

void scale(Samples& s, double gain) {
  for (float& v : s) v = static_cast<float>(v * gain);
}

double peak(const Samples& s) {
  double p = 0.0;
  for (float v : s) p = std::max(p, static_cast<double>(std::abs(v)));
  return p;
}

double rms(const Samples& s) {
  if (s.empty()) return 0.0;
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size()));
}

void normalise(Samples& s, double peak_db) {
  const double p = peak(s);
  // Silence has no peak to scale from and is left as it is.
  if (p > 0.0) scale(s, std::pow(10.0, peak_db / 20.0) / p);
}

void fade(Samples& s, double in_seconds, double out_seconds) {
  const std::size_t in = std::min(s.size(), frames(in_seconds));
  const std::size_t out = std::min(s.size(), frames(out_seconds));
  for (std::size_t i = 0; i < in; ++i)
    s[i] = static_cast<float>(s[i] * static_cast<double>(i) / in);
  for (std::size_t i = 0; i < out; ++i) {
    s[s.size() - 1 - i] = static_cast<float>(s[s.size() - 1 - i] * static_cast<double>(i) / out);
  }
}

void limit_length(Samples& s, double seconds) {
  const std::size_t n = frames(seconds);
  if (s.size() <= n) return;
  s.resize(n);
  // The fade has to follow the resize so that it lands on the new end.
  fade(s, 0.0, 0.006);
}

void trim_silence(Samples& s, double threshold) {
  auto loud = [threshold](float v) { return std::abs(v) > threshold; };
  const auto first = std::find_if(s.begin(), s.end(), loud);
  if (first == s.end()) {
    s.clear();
    return;
  }
  // base() of the reverse iterator points one past the last loud sample, just what the half-open
  // range below needs.
  const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
  s = Samples(first, last);
}

}  // namespace soundgen
