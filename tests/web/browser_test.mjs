// The page in headless Chromium at a phone's viewport with touch: it loads and draws, a player
// taps through the menu and flies mission 1 with two fingers to the native state hash, a save
// survives a reload, a mission frame looks as the native off-screen render does, and the first
// tap lets the sound play (sound_test.mjs).
//
//   node tests/web/browser_test.mjs [TEST...]
// SKYLANCE_SITE (default build/web/site), SKYLANCE_NATIVE (default build/default/skylance),
// CHROMIUM (default: chromium on PATH), SKYLANCE_SCREENSHOTS=DIR (keep every page's last look).

import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { check, kFirstLaunch, kToMission1, no_problems, open } from './lib/page_checks.mjs';
import { Native } from './lib/native.mjs';
import { kPhone, launch } from './lib/phone.mjs';
import { differing_cells, mean_difference, read_png } from './lib/picture_compare.mjs';
import {
  flight_fingers,
  frames_before,
  most_fingers_down,
  of_finger,
  parse_recording,
  without,
} from './lib/recording.mjs';
import { run_tests } from './lib/runner.mjs';
import { serve } from './lib/static_server.mjs';
import { sound_after_first_tap } from './sound_test.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const site = resolve(process.env.SKYLANCE_SITE ?? join(root, 'build/web/site'));
const native_binary = resolve(process.env.SKYLANCE_NATIVE ?? join(root, 'build/default/skylance'));
const node_script = join(site, '../skylance.js'); // the node runner, beside the site

// The phone's canvas in device pixels.
const kCanvas = {
  width: kPhone.width * kPhone.deviceScaleFactor,
  height: kPhone.height * kPhone.deviceScaleFactor,
};

// ---- 1. The page loads, quietly, and draws a picture ---------------------------------------

async function page_loads(t, { url }) {
  const started = Date.now();
  const game = await open(t, url, {});
  const load_seconds = (Date.now() - started) / 1000;
  const shown = await game.page.evaluate(() => {
    const c = document.querySelector('canvas');
    const r = c.getBoundingClientRect();
    return {
      width: c.width,
      height: c.height,
      css: [r.width, r.height],
      scene: window.skylance.scene(),
    };
  });
  check(
    shown.width === kCanvas.width && shown.height === kCanvas.height,
    `the canvas is ${shown.width}x${shown.height}, not the phone's ${kCanvas.width}x${kCanvas.height} device pixels`,
  );
  check(
    shown.css[0] === kPhone.width && shown.css[1] === kPhone.height,
    `the canvas covers ${shown.css.join('x')} CSS pixels, not the whole ${kPhone.width}x${kPhone.height} screen`,
  );
  check(shown.scene === 'MainMenu', `the first scene is ${shown.scene}, not MainMenu`);
  const before = await game.frames();
  await game.wait_frames(30);
  const picture = read_png(await game.page.screenshot());
  const { distinct, spread } = variety(picture);
  check(
    distinct >= 16 && spread >= 20,
    `the picture is close to blank: ${distinct} distinct colours, brightness spread ${spread.toFixed(1)}`,
  );
  await no_problems(game);
  t.note = `ready in ${load_seconds.toFixed(1)} s, ${(await game.frames()) - before} frames later ${distinct} colours`;
}

// Coarse colours (4 bits a channel) seen, and the standard deviation of brightness.
function variety({ rgba }) {
  const seen = new Set();
  let sum = 0,
    sum2 = 0;
  const n = rgba.length / 4;
  for (let i = 0; i < rgba.length; i += 4) {
    seen.add(((rgba[i] >> 4) << 8) | ((rgba[i + 1] >> 4) << 4) | (rgba[i + 2] >> 4));
    const y = 0.299 * rgba[i] + 0.587 * rgba[i + 1] + 0.114 * rgba[i + 2];
    sum += y;
    sum2 += y * y;
  }
  return { distinct: seen.size, spread: Math.sqrt(Math.max(0, sum2 / n - (sum / n) ** 2)) };
}

// ---- 2. Menu to mission 1 by touch, two fingers, the native hash --------------------------

const kFlightSeed = 3;
const kFlightStop = 850; // frames: the taps and the flight took 545 to 600 (measured): a margin

async function two_finger_flight(t, { url, native }) {
  const game = await open(t, url, { seed: kFlightSeed, stop_at: kFlightStop, profile: 'flight' });
  for (const path of [...kFirstLaunch, ...kToMission1]) await game.tap(path);
  await game.wait_for(
    () => window.skylance.scene() === 'Mission1',
    30,
    'mission 1 after its start was tapped',
  );
  await game.wait_frames(30);

  const pad = await game.widget_centre('/Canvas/Pad');
  const fire = await game.widget_centre('/Canvas/Fire');
  const f = game.fingers;
  await f.down(0, pad.x, pad.y);
  await f.down(1, fire.x, fire.y); // the thumb on fire while the other is on the pad
  for (let step = 1; step <= 8; ++step) {
    await f.move(0, pad.x + 9 * step, pad.y - 6 * step); // climb to the right
    await game.wait_frames(3);
  }
  await game.wait_frames(45);
  await f.up(1);
  for (let step = 3; step >= 0; --step) {
    await f.move(0, pad.x + 18 * step, pad.y - 12 * step);
    await game.wait_frames(3);
  }
  await f.up(0);
  const flown = await game.frames();
  check(
    flown < kFlightStop,
    `?stop_at=${kFlightStop} came before the flight ended (frame ${flown})`,
  );

  await game.wait_for(
    (n) => window.skylance.frames() >= n,
    60,
    `frame ${kFlightStop}`,
    kFlightStop,
  );
  await new Promise((r) => setTimeout(r, 300)); // time to step past the stop, if it would
  const end = await game.page.evaluate(() => ({
    frames: window.skylance.frames(),
    hash: window.skylance.stateHash(),
    scene: window.skylance.scene(),
    recording: window.skylance.recording(),
  }));
  check(
    end.frames === kFlightStop,
    `the game went on past ?stop_at=${kFlightStop}: frame ${end.frames}`,
  );
  check(end.scene === 'Mission1', `the session ended in ${end.scene}, not Mission1`);

  writeFileSync(join(t.scratch, 'recording.jsonl'), end.recording);
  const { header, actions } = parse_recording(end.recording);
  check(
    header.seed === kFlightSeed && header.frames === kFlightStop,
    `the recording's header says seed ${header.seed}, ${header.frames} frames`,
  );
  check(most_fingers_down(actions) >= 2, 'the recording never has two fingers down at once');
  const fingers = flight_fingers(actions);
  const replay = (input_text, frames = kFlightStop) =>
    native.run({ scene: header.scene, seed: kFlightSeed, frames, input_text });
  const report = await replay(end.recording);
  if (report.state_hash !== end.hash) {
    // Which side differs: the node runner runs the page's compiled code without the page.
    const node = await node_replay(t, header, end.recording);
    throw new Error(
      `native replay gives ${report.state_hash}, the page ${end.hash}` +
        `${node ? `, the node runner ${node}` : ''} (${join(t.scratch, 'recording.jsonl')})`,
    );
  }
  check(report.last_scene === 'Mission1', `the native replay ended in ${report.last_scene}`);

  // The fingers did what a player sees. While the fire finger was down the sky held shots that
  // the replay without it lacks (a shot leaves no trace once it has flown off, so the look is
  // just before the lift); and the pad's drag moved the ship: without the drag the game differs.
  check(
    fingers?.fire.up && fingers.pad.up,
    "the recording lacks the flight's two presses and lifts",
  );
  const held = frames_before(fingers.fire.up);
  const firing = await replay(end.recording, held);
  const no_fire = await replay(without(end.recording, of_finger(fingers.fire)), held);
  check(
    firing.objects > no_fire.objects,
    `${firing.objects} objects with the fire finger down, ${no_fire.objects} without: no shot was fired`,
  );
  const lifted = frames_before(fingers.pad.up);
  const drag = (a) => a.action === 'pointer_drag' && of_finger(fingers.pad)(a);
  const moved = await replay(end.recording, lifted);
  const still = await replay(without(end.recording, drag), lifted);
  check(
    moved.state_hash !== still.state_hash,
    "the pad finger's drag changed nothing: the ship did not move",
  );
  await no_problems(game);
  t.note = `hash ${end.hash} at frame ${kFlightStop}, flight over by frame ${flown}`;
}

async function node_replay(t, header, input_text) {
  if (!existsSync(node_script)) return null;
  const node = Native.node_runner(node_script, t.scratch);
  const { state_hash } = await node.run({
    scene: header.scene,
    seed: header.seed,
    frames: header.frames,
    input_text,
  });
  return state_hash;
}

// ---- 3. A save survives a reload ------------------------------------------------------------

const kProfile = 'reload';

async function saved_key(game, key) {
  return game.page.evaluate(
    (storage_key, k) => {
      const text = localStorage.getItem(storage_key);
      return text === null ? null : (JSON.parse(text)?.prefs?.[k] ?? null);
    },
    `skylance.save.${kProfile}`,
    key,
  );
}

async function save_survives_reload(t, { url }) {
  const game = await open(t, url, { profile: kProfile });
  for (const path of kFirstLaunch) await game.tap(path);
  await game.widget_centre('/Canvas/Menu/Home/Card/Play');
  const first = await saved_key(game, 'FirstTime');
  check(
    first?.value === 1,
    `after the intro localStorage holds FirstTime ${JSON.stringify(first)}, not 1`,
  );

  await game.reload();
  await game.wait_frames(60); // the intro would have shown by now, as it did on the first launch
  check((await saved_key(game, 'FirstTime'))?.value === 1, 'FirstTime is gone after the reload');
  check(
    (await game.widget_rect('/Canvas/Intro/Skip')) === null,
    'the intro shows again after the reload',
  );
  await game.widget_centre('/Canvas/Menu/Home/Card/Play');
  check(
    (await game.page.evaluate(() => window.skylance.saveWarnings())) === 0,
    'the page reported a save failure',
  );

  // Another profile is another save: its first launch shows the intro.
  const other = await open(t, url, { profile: `${kProfile}-other` });
  await other.widget_centre('/Canvas/Intro/Skip');
  await no_problems(game);
  await no_problems(other);
}

// Fills the origin's localStorage until the browser refuses more, as a full storage does.
async function fill_storage(page) {
  await page.evaluate(() => {
    for (let size = 1 << 20, i = 0; size >= 1; size >>= 1) {
      const chunk = 'x'.repeat(size);
      try {
        for (;;) localStorage.setItem(`filler-${i++}`, chunk);
      } catch {
        // full at this size: go on with smaller pieces
      }
    }
  });
}

async function full_storage_goes_on(t, { url }) {
  const game = await open(t, url, { profile: 'full' }, fill_storage);
  for (const path of kFirstLaunch) await game.tap(path); // the first launch saves, and fails to
  await game.tap('/Canvas/Menu/Home/Card/Play');
  await game.widget_centre('/Canvas/Menu/Play/Modes/Campaign'); // the game went on
  await game.wait_frames(30);
  const warnings = await game.page.evaluate(() => window.skylance.saveWarnings());
  check(warnings === 1, `${warnings} save failures reported, not one`);
  const kept = await game.page.evaluate(() => localStorage.getItem('skylance.save.full'));
  check(kept === null, 'a save was written to a full storage');
  const [said, ...others] = game.problems;
  check(
    said?.includes('will not be saved') && others.length === 0,
    `the page should log the failure once and nothing else, but said: ${game.problems.slice(0, 3).join(' | ')}`,
  );
  t.note = said.slice(0, 160);
}

// ---- 4. A mission frame as the native render draws it ---------------------------------------

const kProbeFrame = 600; // 10 s into mission 1: drones, the ship, water, the HUD and a message
// Mean absolute difference a channel (0..255) allowed between the page and the native picture,
// and between the mean colours of any cell of a 16 × 8 grid. Measured on the same frame: 1.3 on
// the whole and 2.4 in the worst cell (SwiftShader and Mesa's rasteriser antialias edges and
// filter the water a little differently); five frames apart: 7.2 and 23. The tolerances sit
// between, about twice the noise.
const kMeanTolerance = 3;
const kCellTolerance = 8;
const kGrid = [16, 8];
const kFramesApart = 6; // a tenth of a second later, which the probe must tell apart

function probe(page_picture, native_picture) {
  const mean = mean_difference(page_picture, native_picture);
  const cells = differing_cells(page_picture, native_picture, ...kGrid, kCellTolerance);
  const worst = cells.slice(0, 3).map((c) => `cell ${c.column},${c.row} page ${c.a} native ${c.b}`);
  const problems = [];
  if (Math.max(...mean) >= kMeanTolerance)
    problems.push(
      `mean difference ${mean.map((m) => m.toFixed(2))} is not below ${kMeanTolerance}`,
    );
  if (cells.length)
    problems.push(
      `${cells.length} regions differ by more than ${kCellTolerance}: ${worst.join('; ')}`,
    );
  return { mean, problems };
}

async function frame_matches_native(t, { url, native }) {
  const game = await open(t, url, { scene: 'Mission1', seed: 1, stop_at: kProbeFrame });
  await game.wait_for(
    (n) => window.skylance.frames() >= n,
    60,
    `frame ${kProbeFrame}`,
    kProbeFrame,
  );
  await new Promise((r) => setTimeout(r, 300)); // a few more draws of the stopped frame
  check((await game.frames()) === kProbeFrame, `the page went past ?stop_at=${kProbeFrame}`);
  const page_picture = read_png(await game.page.screenshot());
  const snap = (frames, name) =>
    native.snapshot({ scene: 'Mission1', seed: 1, frames, ...kCanvas, out: join(t.scratch, name) });
  const same = probe(page_picture, read_png(await snap(kProbeFrame, 'native.png')));
  check(same.problems.length === 0, same.problems.join('; '));

  // The probe tells frames apart: a tenth of a second later the native picture fails it.
  const later = probe(
    page_picture,
    read_png(await snap(kProbeFrame + kFramesApart, 'native-later.png')),
  );
  check(
    later.problems.length > 0,
    `a native picture ${kFramesApart} frames later passes the probe too`,
  );
  await no_problems(game);
  const figures = (mean) => mean.map((m) => m.toFixed(2)).join('/');
  t.note = `mean difference ${figures(same.mean)}; ${kFramesApart} frames later ${figures(later.mean)}`;
}

// ---- the run --------------------------------------------------------------------------------

const tests = [
  ['page_loads', page_loads],
  ['two_finger_flight_replays_natively', two_finger_flight],
  ['save_survives_reload', save_survives_reload],
  ['full_storage_goes_on', full_storage_goes_on],
  ['mission_frame_matches_native', frame_matches_native],
  ['sound_after_first_tap', sound_after_first_tap],
];

// Nothing to test against: every test counts as failed, with the reason.
function setup_failed(reasons) {
  for (const reason of reasons) console.log(`FAIL setup: ${reason}`);
  console.log(`0 passed, ${tests.length} failed`);
  return 1;
}

async function main() {
  const missing = [
    [join(site, 'index.html'), 'the site: scripts/web.sh build'],
    [native_binary, 'the native build: cmake --preset default && cmake --build --preset default'],
  ].filter(([file]) => !existsSync(file));
  if (missing.length)
    return setup_failed(missing.map(([file, how]) => `${file} is missing (${how})`));
  const scratch = mkdtempSync(join(tmpdir(), 'skylance-web-test-'));
  const server = await serve(site);
  let chromium;
  try {
    chromium = await launch();
  } catch (e) {
    await server.close();
    rmSync(scratch, { recursive: true, force: true });
    return setup_failed([`Chromium did not start: ${e.message.split('\n')[0]}`]);
  }
  const native = new Native(native_binary, scratch);
  const wrapped = tests.map(([name, fn]) => [name, (t) => fn(t, { url: server.url, native })]);
  let failed = 1;
  try {
    failed = await run_tests(wrapped, {
      browser: chromium.browser,
      scratch,
      only: process.argv.slice(2),
      screenshots: process.env.SKYLANCE_SCREENSHOTS ?? null,
    });
  } finally {
    await chromium.close();
    await server.close();
    if (!failed) rmSync(scratch, { recursive: true, force: true });
    else console.error(`kept ${scratch} (recordings, native pictures, screenshots)`);
  }
  return failed ? 1 : 0;
}

process.exitCode = await main();
