// Measures of rendered sound, on interleaved 16-bit stereo at 48,000 Hz: levels
// in dBFS, the DC of a stretch, high-frequency energy around a note-off, the
// spectrum of a stretch and the pitch of a note against equal temperament.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace kordex_test {

inline constexpr double kRateHz = 48'000.0;

// The left channel of interleaved stereo, as floats of full scale 1.
inline std::vector<double> LeftChannel(const std::vector<int16_t>& stereo) {
  std::vector<double> left(stereo.size() / 2);
  for (size_t i = 0; i < left.size(); ++i) left[i] = stereo[2 * i] / 32768.0;
  return left;
}

inline double Dbfs(double amplitude) {
  return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

// The largest magnitude of either channel in frames [from, to).
inline int PeakOf(const std::vector<int16_t>& stereo, int64_t from, int64_t to) {
  int peak = 0;
  const int64_t end = std::min<int64_t>(to, static_cast<int64_t>(stereo.size() / 2));
  for (int64_t i = std::max<int64_t>(from, 0); i < end; ++i) {
    peak = std::max({peak, std::abs(stereo[2 * i]), std::abs(stereo[2 * i + 1])});
  }
  return peak;
}

inline double PeakDbfs(const std::vector<int16_t>& stereo, int64_t from, int64_t to) {
  return Dbfs(PeakOf(stereo, from, to) / 32768.0);
}

// The samples of either channel at full scale (clipped).
inline int64_t ClippedSamples(const std::vector<int16_t>& stereo) {
  return std::count_if(stereo.begin(), stereo.end(),
                       [](int16_t s) { return s == INT16_MAX || s == INT16_MIN; });
}

// The mean of the left channel over frames [from, from + frames), in dBFS.
inline double DcDbfs(const std::vector<double>& left, int64_t from, int64_t frames) {
  double sum = 0;
  for (int64_t i = from; i < from + frames; ++i) sum += left[i];
  return Dbfs(std::abs(sum / static_cast<double>(frames)));
}

// A second-order high-pass at `cutoff_hz` (Butterworth), run over the signal.
inline std::vector<double> HighPass(const std::vector<double>& x, double cutoff_hz) {
  const double k = std::tan(std::numbers::pi * cutoff_hz / kRateHz);
  const double q = std::numbers::sqrt2 / 2;
  const double norm = 1 / (1 + k / q + k * k);
  const double a0 = norm, a1 = -2 * norm, a2 = norm;
  const double b1 = 2 * (k * k - 1) * norm, b2 = (1 - k / q + k * k) * norm;
  std::vector<double> y(x.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    y[i] = a0 * x[i] + a1 * x1 + a2 * x2 - b1 * y1 - b2 * y2;
    x2 = x1, x1 = x[i], y2 = y1, y1 = y[i];
  }
  return y;
}

// The loudest 2 ms (RMS, dBFS, floored at -80) of `hf` among the windows
// starting in [from, to).
inline double LoudestTwoMs(const std::vector<double>& hf, int64_t from, int64_t to) {
  constexpr int64_t kWindow = 96;
  double loudest = 0;
  for (int64_t start = std::max<int64_t>(from, 0);
       start < to && start + kWindow <= static_cast<int64_t>(hf.size()); start += 8) {
    double energy = 0;
    for (int64_t i = start; i < start + kWindow; ++i) energy += hf[i] * hf[i];
    loudest = std::max(loudest, energy / kWindow);
  }
  return std::max(10 * std::log10(std::max(loudest, 1e-20)), -80.0);
}

// How much louder the energy above 8 kHz is in the loudest 2 ms just after a
// note-off (windows starting up to 128 frames late) than in the loudest 2 ms
// of the 20 ms before it, both floored at -80 dBFS: a step at the note-off
// shows as a burst of high frequencies.
inline double NoteOffBurstDb(const std::vector<double>& hf, int64_t note_off) {
  const double after = LoudestTwoMs(hf, note_off, note_off + 128);
  const double before = LoudestTwoMs(hf, note_off - 960, note_off - 96);
  return after - before;
}

// In-place radix-2 FFT; the size is a power of two.
inline void Fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// The magnitude spectrum (Hann window) of `size` frames from `from`, bins of
// kRateHz / size.
inline std::vector<double> Spectrum(const std::vector<double>& x, int64_t from, size_t size) {
  std::vector<std::complex<double>> a(size);
  for (size_t i = 0; i < size; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                          static_cast<double>(size));
    a[i] = x[from + static_cast<int64_t>(i)] * w;
  }
  Fft(a);
  std::vector<double> magnitude(size / 2);
  for (size_t i = 0; i < magnitude.size(); ++i) magnitude[i] = std::abs(a[i]);
  return magnitude;
}

// The Hann-windowed component of x at `hz` over `size` frames from `from`,
// its phase counted from frame 0.
inline std::complex<double> ComponentAt(const std::vector<double>& x, int64_t from, size_t size,
                                        double hz) {
  std::complex<double> sum;
  for (size_t i = 0; i < size; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                          static_cast<double>(size));
    // Phase against the stream's own time, so that two stretches compare.
    const double phase =
        -2 * std::numbers::pi * hz * static_cast<double>(from + static_cast<int64_t>(i)) / kRateHz;
    sum += x[from + static_cast<int64_t>(i)] * w *
           std::complex<double>(std::cos(phase), std::sin(phase));
  }
  return sum;
}

inline double EqualTemperedHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// The pitch of a note sounding from frame `from` on, in cents against
// `nominal_hz`: the strongest of its first eight harmonics is followed in
// phase over 20 ms (the phase turns by the frequency's distance from the
// harmonic's nominal frequency), which measures it to well under a cent.
inline double CentsOff(const std::vector<double>& x, int64_t from, double nominal_hz) {
  const size_t size = nominal_hz < 100 ? 16384 : 4096;
  int harmonic = 1;
  double strongest = 0;
  for (int h = 1; h <= 8 && h * nominal_hz < 6000; ++h) {
    const double magnitude = std::abs(ComponentAt(x, from, size, h * nominal_hz));
    if (magnitude > strongest) strongest = magnitude, harmonic = h;
  }
  const double hz = harmonic * nominal_hz;
  constexpr int64_t kGap = 960;
  const double turn =
      std::arg(ComponentAt(x, from + kGap, size, hz) / ComponentAt(x, from, size, hz));
  const double measured = hz + turn / (2 * std::numbers::pi) * kRateHz / kGap;
  return 1200 * std::log2(measured / hz);
}

}  // namespace kordex_test
