// What a stretch of mono samples sounds like: its loudness and the pitches that stand out among
// its frequencies. Their magnitudes are the mean over short Hann-windowed frames (about 85 ms at 48 kHz, so
// the notes of a tune each show), taken at a few hundred evenly spaced frequencies by Goertzel's
// recurrence: a small DFT, cheap enough in JavaScript for a second of sound.

export const kFrame = 4096; // samples a frame; half a frame apart
export const kBinHz = 10; // frequencies from kBinHz to kTopHz, a bin each kBinHz
export const kTopHz = 4000;

export function rms(samples) {
  let sum = 0;
  for (const v of samples) sum += v * v;
  return samples.length ? Math.sqrt(sum / samples.length) : 0;
}

// Mean magnitude at each bin's frequency over the frames: [{hz, magnitude}].
export function frequency_bins(samples, rate) {
  const bins = [];
  for (let hz = kBinHz; hz <= kTopHz; hz += kBinHz) bins.push({ hz, magnitude: 0 });
  const window = Float64Array.from(
    { length: kFrame },
    (_, i) => 0.5 - 0.5 * Math.cos((2 * Math.PI * i) / (kFrame - 1)),
  );
  const frame = new Float64Array(kFrame);
  let frames = 0;
  for (let start = 0; start + kFrame <= samples.length; start += kFrame / 2, ++frames) {
    for (let i = 0; i < kFrame; ++i) frame[i] = samples[start + i] * window[i];
    for (const bin of bins) {
      const coefficient = 2 * Math.cos((2 * Math.PI * bin.hz) / rate);
      let s1 = 0,
        s2 = 0;
      for (let i = 0; i < kFrame; ++i) {
        const s = frame[i] + coefficient * s1 - s2;
        s2 = s1;
        s1 = s;
      }
      bin.magnitude += Math.sqrt(Math.max(0, s1 * s1 + s2 * s2 - coefficient * s1 * s2));
    }
  }
  for (const bin of bins) bin.magnitude /= Math.max(frames, 1);
  return bins;
}

// The pitches that dominate: bins that are the largest within `apart` Hz either side, at least a
// `share` of the strongest bin and `above` times the median bin (so the even floor of a noise,
// with its many small bumps, holds none). Strongest first: [{hz, magnitude}].
export function dominant_pitches(bins, { apart = 30, share = 0.25, above = 8 } = {}) {
  const sorted = bins.map((b) => b.magnitude).sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const strongest = sorted[sorted.length - 1] ?? 0;
  if (!(strongest > 0)) return []; // silence has no pitch
  const reach = Math.max(1, Math.round(apart / kBinHz));
  return bins
    .filter((bin, i) => {
      if (bin.magnitude < share * strongest || bin.magnitude < above * median) return false;
      for (let j = Math.max(0, i - reach); j <= Math.min(bins.length - 1, i + reach); ++j)
        if (bins[j].magnitude > bin.magnitude || (j < i && bins[j].magnitude === bin.magnitude))
          return false;
      return true;
    })
    .sort((a, b) => b.magnitude - a.magnitude);
}
