// The runner compiled for node plays the same game as the native one: every scene of the build
// list with seeds 1 to 3 (as the recorded hash table runs them), and the menu's scene loads
// (menu_loads.jsonl, prepared a stage a tick in node and on a loading thread natively), must end
// in the same state hash after the same frames. One line a case, then "N passed, N failed"; the
// exit status is 1 when a case fails.
//
//   node tests/web/node_hashes.mjs [--native build/default/skylance] [--web build/web/skylance.js]
//                                  [--jobs N]

import { execFile } from "node:child_process";
import { readFileSync, existsSync } from "node:fs";
import { availableParallelism } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const native = option("--native", join(root, "build/default/skylance"));
const web = option("--web", join(root, "build/web/skylance.js"));
const jobs = Number(option("--jobs", Math.min(3, availableParallelism())));

for (const [what, file] of [["native runner", native], ["node runner", web]]) {
  if (!existsSync(file)) {
    console.error(`node_hashes: the ${what} ${file} is missing (build it first)`);
    process.exit(2);
  }
}

// The build list's scene names; its comments are whole lines starting with //.
const buildText = readFileSync(join(root, "content/build.json"), "utf8").replace(/^\s*\/\/.*$/gm, "");
const scenes = JSON.parse(buildText).scenes.map((s) => s.name);

const cases = [];
for (const scene of scenes)
  for (const seed of [1, 2, 3]) cases.push({ name: `${scene} seed ${seed}`, args: [scene, "--seed", `${seed}`] });
cases.push({
  name: "menu loads (scripted)",
  args: ["MainMenu", "--until", "never", "--seconds", "15", "--input", join(root, "tests/web/menu_loads.jsonl")],
});

// The report of one run: its state hash and frames, or the reason it has none.
function report(program, programArgs, args) {
  return new Promise((resolve) => {
    const all = [...programArgs, "run", ...args, "--quiet", "--json"];
    execFile(program, all, { maxBuffer: 64 << 20 }, (error, stdout, stderr) => {
      try {
        const j = JSON.parse(stdout);
        resolve({ hash: j.state_hash, frames: j.frames, status: error ? error.code : 0 });
      } catch {
        resolve({ error: `no report (status ${error ? error.code : 0}): ${stderr.trim().split("\n").pop()}` });
      }
    });
  });
}

function describe(r) {
  return r.error ?? `${r.hash} after ${r.frames} frames${r.status ? `, status ${r.status}` : ""}`;
}

async function check(c) {
  const [n, w] = await Promise.all([
    report(native, [], c.args),
    report(process.execPath, ["--no-experimental-fetch", web], c.args),
  ]);
  const same = !n.error && !w.error && n.hash === w.hash && n.frames === w.frames && n.status === w.status;
  return same ? `ok    ${c.name}: ${describe(n)}` : `FAIL  ${c.name}: native ${describe(n)}, node ${describe(w)}`;
}

// Runs the cases `jobs` at a time, printing their lines in the cases' order.
const lines = new Array(cases.length);
let next = 0, printed = 0;
async function worker() {
  while (next < cases.length) {
    const i = next++;
    lines[i] = await check(cases[i]);
    while (printed < cases.length && lines[printed] !== undefined) console.log(lines[printed++]);
  }
}
await Promise.all(Array.from({ length: Math.max(1, jobs) }, worker));

const failed = lines.filter((l) => l.startsWith("FAIL")).length;
console.log(`${cases.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
