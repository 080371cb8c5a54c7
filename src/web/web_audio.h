#pragma once
// The page's audio service: the shared synthesised sound (host/synth_audio.h) played through Web
// Audio. An AudioContext at the device's own rate with a ScriptProcessorNode whose callback, on
// the page's one thread, pulls each block of mixed samples from here: no thread, no lock. Browsers
// let a page make sound only after the player touched it, so the context is made suspended and
// resumed by the first tap, click or key; until then the page lets the sound's time go by unheard
// (skip()), so a tap does not bring every earlier sound at once. Without Web Audio the game plays
// silently after one warning.

#include <vector>

#include "host/synth_audio.h"

namespace skylance_web {

class WebAudio : public skylance_host::SynthAudio {
 public:
  // Samples in a block the node asks for: about 21 ms at 48 kHz.
  static constexpr int kBlock = 1024;

  WebAudio(sky::Log& log, sky::AudioSettings settings);
  ~WebAudio() override;

  // True while the context plays (after the first tap, and while the tab is shown).
  bool playing() const;
  // Once a frame: while the context does not play, lets `seconds` of sound go by unheard.
  void idle(double seconds);

  // The node's callback: a block of `frames` mixed samples, valid until the next call.
  const float* mix_block(int frames);

 private:
  bool open_ = false;
  double unheard_ = 0.0;  // output samples owed to skip(), less than one
  std::vector<float> block_;
};

}  // namespace skylance_web
