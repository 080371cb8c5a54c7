#include "web/web_audio.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/log/log.h"

// The context and its node live on the module (Module.skylanceAudio), one for the page. The first
// touchend, click or keydown anywhere resumes it; those are the events browsers count as the
// player's permission to make sound. (The JavaScript goes through the C preprocessor as tokens,
// which would split "!==": it compares with "!=".)
// clang-format off
EM_JS(int, skylance_web_audio_open, (skylance_web::WebAudio* audio, int block), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  let ctx = null;
  try {
    ctx = new Context({latencyHint: 'interactive'});
  } catch (e) {
    try {
      ctx = new Context();  // an older browser takes no options
    } catch (e2) {
      return 0;
    }
  }
  ctx.suspend();
  const node = ctx.createScriptProcessor(block, 0, 1);
  const sound = {ctx: ctx, node: node, unlocked: false, pulled: 0};
  // The last second or so handed over (whole blocks), for the page's tests: one more copy of
  // each block, read only when asked (window.skylance.audio()).
  const recent = new Float32Array(Math.ceil(ctx.sampleRate / block) * block);
  node.onaudioprocess = (e) => {
    const out = e.outputBuffer.getChannelData(0);
    const at = _skylance_audio_mix(audio, out.length) >> 2;
    const mixed = HEAPF32.subarray(at, at + out.length);
    out.set(mixed);
    const kept = mixed.subarray(Math.max(0, mixed.length - recent.length));
    const to = (sound.pulled + mixed.length - kept.length) % recent.length;
    const first = Math.min(kept.length, recent.length - to);
    recent.set(kept.subarray(0, first), to);
    recent.set(kept.subarray(first), 0);
    sound.pulled += mixed.length;
  };
  node.connect(ctx.destination);
  // Oldest first: fewer than a second's samples until that many were handed over.
  sound.lastSecond = () => {
    const at = sound.pulled % recent.length;
    if (sound.pulled < recent.length) return recent.slice(0, at);
    const last = new Float32Array(recent.length);
    last.set(recent.subarray(at));
    last.set(recent.subarray(0, at), recent.length - at);
    return last;
  };
  sound.report = () => {
    let peak = 0;
    for (const v of recent) peak = Math.max(peak, Math.abs(v));
    return {state: ctx.state, sampleRate: ctx.sampleRate, samplesPulled: sound.pulled, peak: peak};
  };
  const kinds = ['touchend', 'click', 'keydown'];
  const resume = () => {
    if (document.hidden) return;
    ctx.resume().then(() => {
      if (ctx.state != 'running') return;
      sound.unlocked = true;
      for (const k of kinds) document.removeEventListener(k, resume, true);
    });
  };
  for (const k of kinds) document.addEventListener(k, resume, true);
  // A hidden page stands still (no animation frames): its sound goes quiet with it.
  sound.visibility = () => {
    if (document.hidden) ctx.suspend();
    else if (sound.unlocked) ctx.resume();
  };
  document.addEventListener('visibilitychange', sound.visibility);
  Module.skylanceAudio = sound;
  return ctx.sampleRate;
});

EM_JS(int, skylance_web_audio_running, (), {
  return Module.skylanceAudio && Module.skylanceAudio.ctx.state === 'running' ? 1 : 0;
});

EM_JS(void, skylance_web_audio_close, (), {
  if (!Module.skylanceAudio) return;
  document.removeEventListener('visibilitychange', Module.skylanceAudio.visibility);
  Module.skylanceAudio.node.disconnect();
  Module.skylanceAudio.ctx.close();
  Module.skylanceAudio = null;
});
// clang-format on

extern "C" {
// Called by the node's callback (above): the address of `frames` mixed samples.
EMSCRIPTEN_KEEPALIVE const float* skylance_audio_mix(skylance_web::WebAudio* audio, int frames) {
  return audio->mix_block(frames);
}
}

namespace skylance_web {

WebAudio::WebAudio(sky::Log& log, sky::AudioSettings settings)
    : SynthAudio(log, std::move(settings)) {
  const int rate = skylance_web_audio_open(this, kBlock);
  if (rate <= 0) {
    log.warning("audio: this browser offers no Web Audio; playing silently");
    return;
  }
  set_output_rate(rate);
  open_ = true;
}

WebAudio::~WebAudio() {
  if (open_) skylance_web_audio_close();
}

bool WebAudio::playing() const {
  return open_ && skylance_web_audio_running();
}

void WebAudio::idle(double seconds) {
  if (playing() || seconds <= 0.0) return;
  unheard_ += seconds * output_rate();
  const double whole = std::floor(unheard_);
  unheard_ -= whole;
  // A tab hidden for minutes owes more than any sound lasts: a minute's skip ends every
  // one-shot, and a loop's place in its clip does not matter.
  skip(static_cast<int>(std::min(whole, 60.0 * output_rate())));
}

const float* WebAudio::mix_block(int frames) {
  block_.resize(static_cast<size_t>(std::max(frames, 0)));
  mix(block_.data(), frames);
  return block_.data();
}

}  // namespace skylance_web
