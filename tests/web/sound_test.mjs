// The page's sound: silent until the first tap, then the menu's music and mission 1's music and
// shots handed to Web Audio, read through window.skylance.audio() and audioSamples().

import { check, kFirstLaunch, kToMission1, no_problems, open } from './lib/page_checks.mjs';
import { kPhone } from './lib/phone.mjs';
import { dominant_pitches, frequency_bins, rms } from './lib/pitches.mjs';

// A second whose loudest sample stays below this is silence to the ear (-40 dB of full scale).
const kHeard = 0.01;
const kListenSeconds = 1;
// The phone at one device pixel a CSS pixel: the sound does not depend on it, and the page's one
// thread, which also runs Web Audio's callbacks, then spends a quarter of the time drawing.
const kPlainPhone = { ...kPhone, deviceScaleFactor: 1 };

function audio(game) {
  return game.page.evaluate(() => window.skylance.audio());
}

// The next `seconds` of sound the page hands over: its report and samples once that much went.
async function listen(game, what, seconds = kListenSeconds) {
  const from = await audio(game);
  const started = Date.now();
  await game.wait_for(
    (n) => window.skylance.audio().samplesPulled >= n,
    seconds + 15,
    `${seconds} s of ${what} handed to Web Audio`,
    from.samplesPulled + Math.ceil(seconds * from.sampleRate),
  );
  const heard = await game.page.evaluate(() => ({
    ...window.skylance.audio(),
    samples: window.skylance.audioSamples(),
  }));
  const wall = (Date.now() - started) / 1000; // the page's time to hand it over
  const pitches = dominant_pitches(frequency_bins(heard.samples, heard.sampleRate));
  return { ...heard, rms: rms(heard.samples), pitches, wall };
}

function figures(sound) {
  const level = `peak ${sound.peak.toFixed(3)}, rms ${sound.rms.toFixed(3)}`;
  const hz = sound.pitches.slice(0, 4).map((p) => p.hz);
  return `${level}, pitches ${hz.join('/')} Hz, pulled in ${sound.wall.toFixed(1)} s`;
}

// The first tap (the intro's Skip, a real emulated touch) lets the AudioContext run: before it
// the page hands Web Audio nothing. The menu's music is heard; the sound goes on through the
// menu's load of mission 1, whose music and shots play while a finger holds fire.
export async function sound_after_first_tap(t, { url }) {
  const game = await open(t, url, { profile: 'sound' }, null, kPlainPhone);
  await game.wait_frames(12); // a fifth of a second: the menu's music has begun, unheard
  const before = await audio(game);
  check(
    before.state === 'suspended',
    `before any tap the AudioContext is ${before.state}, not suspended`,
  );
  check(
    before.samplesPulled === 0 && before.peak === 0,
    `before any tap ${before.samplesPulled} samples went to Web Audio (peak ${before.peak})`,
  );
  await game.tap(kFirstLaunch[0]);
  await game.wait_for(
    () => window.skylance.audio().state === 'running',
    10,
    'running AudioContext after the first tap',
  );
  await game.tap(kFirstLaunch[1]);
  const menu = await listen(game, "the menu's music");
  check(menu.peak >= kHeard, `the menu's second of sound is silent: ${figures(menu)}`);

  for (const path of kToMission1) await game.tap(path);
  await game.wait_for(
    () => window.skylance.scene() === 'Mission1',
    30,
    'mission 1 after its start was tapped',
  );
  const fire = await game.widget_centre('/Canvas/Fire');
  await game.fingers.down(1, fire.x, fire.y);
  const mission = await listen(game, "mission 1's music and shots");
  await game.fingers.up(1);
  check(mission.peak >= kHeard, `mission 1's second of sound is silent: ${figures(mission)}`);
  check(
    mission.pitches.length >= 2,
    `mission 1's second of sound holds ${mission.pitches.length} dominant pitches, not several: ${figures(mission)}`,
  );
  await no_problems(game);
  t.note = `${menu.sampleRate} Hz; menu ${figures(menu)}; mission ${figures(mission)}`;
}
