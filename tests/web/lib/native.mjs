// The native build's `skylance`, which the page must agree with: `run` for the state hash of a
// replayed session, `snapshot` for the same frame drawn off-screen.

import { execFile } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { promisify } from 'node:util';

const exec = promisify(execFile);

export class Native {
  // `binary` is the program; `prefix` goes before the arguments (the node runner's script).
  constructor(binary, scratch, prefix = []) {
    this.binary = binary;
    this.scratch = scratch; // a folder for the files handed to it
    this.prefix = prefix;
    this.inputs = 0; // every script handed over is kept, numbered, for a look after a failure
  }

  // The same runner compiled for node (build/web/skylance.js): the page's code off the page.
  static node_runner(script, scratch) {
    return new Native(process.execPath, scratch, ['--no-experimental-fetch', script]);
  }

  async command(args) {
    try {
      const { stdout } = await exec(this.binary, [...this.prefix, ...args], {
        timeout: 120_000,
        maxBuffer: 64 << 20,
      });
      return stdout;
    } catch (e) {
      const said = `${e.stderr ?? ''}`.trim().split('\n').slice(-3).join(' | ');
      throw new Error(`skylance ${args.join(' ')} failed (${e.code ?? e.signal}): ${said}`);
    }
  }

  // The JSON report of a scripted run. The page's session crosses scenes (the menu loads the
  // mission), so only the frame count ends it, as the recording's own replay line says.
  async run({ scene, seed, frames, input_text }) {
    const input = join(this.scratch, `input-${++this.inputs}.jsonl`);
    writeFileSync(input, input_text);
    const args = ['run', scene, '--seed', `${seed}`, '--input', input, '--frames', `${frames}`];
    const out = await this.command([...args, '--until', 'never', '--quiet', '--json']);
    return JSON.parse(out);
  }

  // A PNG of the scene after `frames` ticks of 1/60 s with no input (an empty script, so the
  // autopilot stays off as it does in the page), at the given size in device pixels.
  async snapshot({ scene, seed, frames, width, height, out }) {
    const none = join(this.scratch, 'no-input.jsonl');
    writeFileSync(none, '// no input: the ship flies straight on\n');
    // Rounded down to the microsecond: the snapshot plays until the game clock reaches --at.
    const at = (Math.floor((frames / 60) * 1e6) / 1e6).toFixed(6);
    const said = await this.command([
      'snapshot',
      scene,
      '--seed',
      `${seed}`,
      '--at',
      at,
      '--size',
      `${width}x${height}`,
      '--input',
      none,
      '--out',
      out,
    ]);
    const ticked = /, (\d+) frames\)/.exec(said);
    if (!ticked || Number(ticked[1]) !== frames)
      throw new Error(
        `snapshot drew after ${ticked?.[1] ?? '?'} frames, not ${frames}: ${said.trim()}`,
      );
    return out;
  }
}
