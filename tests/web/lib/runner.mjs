// Runs named tests one after another, each in a browser context of its own (its own storage),
// printing "ok NAME" or "FAIL NAME: why" and last "N passed, N failed". A failing test leaves a
// screenshot of each of its pages, named in its FAIL line; SKYLANCE_SCREENSHOTS=DIR keeps them
// for passing tests too.

import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

const kTestSeconds = 120; // one test at most; the suite is meant to take well under three minutes

function within(seconds, promise, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(
      () => reject(new Error(`${what} took more than ${seconds} s`)),
      seconds * 1000,
    );
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

// Each test is (t) => Promise, where t = { context, pages: [], name, scratch, note }; a test
// pushes the GamePages it opens to t.pages so a failure can show them, and may leave a note of
// what it measured, printed under its "ok" line.
export async function run_tests(tests, { browser, scratch, only = [], screenshots = null }) {
  let passed = 0,
    failed = 0;
  const unknown = only.filter((n) => !tests.some(([name]) => name === n));
  for (const name of unknown) {
    console.log(`FAIL ${name}: no such test (there are ${tests.map(([n]) => n).join(', ')})`);
    ++failed;
  }
  for (const [name, test] of tests) {
    if (only.length && !only.includes(name)) continue;
    const context = await browser.createBrowserContext();
    const t = { context, pages: [], name, scratch };
    const started = Date.now();
    let error = null;
    try {
      await within(kTestSeconds, test(t), name);
    } catch (e) {
      error = e;
    }
    const seconds = ((Date.now() - started) / 1000).toFixed(1);
    const shots = error || screenshots ? await shoot(t, screenshots ?? scratch) : [];
    if (error) {
      ++failed;
      const where = shots.length ? ` [screenshot: ${shots.join(', ')}]` : '';
      console.log(`FAIL ${name}: ${error.message}${where}`);
      // What the page said is often why: an abort of the wasm, a failed request.
      for (const problem of t.pages.flatMap((game) => game.problems).slice(0, 5))
        console.log(`  # the page: ${problem.split('\n')[0].slice(0, 300)}`);
    } else {
      ++passed;
      console.log(`ok ${name}`);
      console.log(`  # ${seconds} s${t.note ? `: ${t.note}` : ''}`);
    }
    await context.close().catch(() => {});
  }
  console.log(`${passed} passed, ${failed} failed`);
  return failed;
}

async function shoot(t, folder) {
  mkdirSync(folder, { recursive: true });
  const files = [];
  for (const [i, game] of t.pages.entries()) {
    const file = join(folder, `${t.name}${t.pages.length > 1 ? `-${i + 1}` : ''}.png`);
    try {
      await game.screenshot(file);
      files.push(file);
    } catch {
      // a page that crashed or closed has nothing to show
    }
  }
  return files;
}
