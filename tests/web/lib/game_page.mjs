// The game's page as the tests drive it: opened at the phone's viewport, read through its test
// contract (window.skylance: ready, frames(), stateHash(), scene(), recording(), saveWarnings(),
// widgetRect(path)), and played with fingers on the emulated touch screen.

import { Fingers } from './fingers.mjs';
import { kPhone, phone_page } from './phone.mjs';

export const kReadySeconds = 30; // loading the wasm and the packed content, then the first frame

export class GamePage {
  constructor(page, problems, fingers) {
    this.page = page;
    this.problems = problems; // console errors, uncaught exceptions, failed requests
    this.fingers = fingers;
  }

  // `before(page)`, when given, runs first in a document of the site's origin that is not the
  // game (its manifest), to set up the origin's storage before the game reads it. `viewport`:
  // the phone's unless given.
  static async open(context, site_url, query = {}, before = null, viewport = kPhone) {
    const { page, problems } = await phone_page(context, viewport);
    const fingers = await Fingers.of(page);
    const game = new GamePage(page, problems, fingers);
    if (before) {
      await page.goto(`${site_url}manifest.webmanifest`);
      await before(page);
    }
    await game.goto(site_url, query);
    return game;
  }

  async goto(site_url, query) {
    const search = new URLSearchParams(query).toString();
    await this.page.goto(site_url + (search ? `?${search}` : ''), { waitUntil: 'load' });
    await this.wait_ready();
  }

  async reload() {
    await this.page.reload({ waitUntil: 'load' });
    await this.wait_ready();
  }

  async wait_ready() {
    await this.wait_for(
      () => window.skylance?.ready === true,
      kReadySeconds,
      'window.skylance.ready',
    );
  }

  // Waits until `fn` (run in the page) gives a truthy value, which it returns.
  async wait_for(fn, seconds, what, ...args) {
    try {
      const handle = await this.page.waitForFunction(
        fn,
        { timeout: seconds * 1000, polling: 50 },
        ...args,
      );
      return await handle.jsonValue();
    } catch (e) {
      if (e.name !== 'TimeoutError') throw e;
      const at = await this.state().catch(() => ({}));
      throw new Error(`no ${what} after ${seconds} s (${JSON.stringify(at)})`);
    }
  }

  async state() {
    return this.page.evaluate(() => {
      const s = window.skylance;
      return s ? { frames: s.frames(), scene: s.scene(), saveWarnings: s.saveWarnings() } : null;
    });
  }

  frames() {
    return this.page.evaluate(() => window.skylance.frames());
  }

  // Until `count` more ticks have run: a finger's event reaches the game in the next tick. Checked
  // at each animation frame, in the page, so the wait costs one round trip.
  async wait_frames(count, seconds = 20) {
    const reached = await this.page.evaluate(
      (n, ms) =>
        new Promise((resolve) => {
          const goal = window.skylance.frames() + n,
            until = performance.now() + ms;
          const look = () =>
            window.skylance.frames() >= goal || performance.now() > until
              ? resolve(window.skylance.frames() >= goal)
              : requestAnimationFrame(look);
          look();
        }),
      count,
      seconds * 1000,
    );
    if (!reached)
      throw new Error(
        `no ${count} more frames after ${seconds} s (${JSON.stringify(await this.state())})`,
      );
  }

  // The widget's rect in CSS pixels of the viewport, or null when it is not shown.
  async widget_rect(path) {
    return this.page.evaluate((p) => {
      const r = window.skylance.widgetRect(p);
      if (!r) return null;
      const c = document.querySelector('canvas').getBoundingClientRect();
      return { x: c.left + r.x, y: c.top + r.y, width: r.width, height: r.height };
    }, path);
  }

  // The widget's centre once it is shown and has stopped moving (panels slide in).
  async widget_centre(path, seconds = 15) {
    const until = Date.now() + seconds * 1000;
    let last = null;
    while (Date.now() < until) {
      const r = await this.widget_rect(path);
      if (r && last && r.x === last.x && r.y === last.y && r.width === last.width) {
        return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
      }
      last = r;
      await this.wait_frames(2);
    }
    throw new Error(
      `the widget ${path} is not shown after ${seconds} s (${JSON.stringify(await this.state())})`,
    );
  }

  // A finger's tap on the widget, held for a couple of ticks as a real tap is.
  async tap(path, id = 0) {
    const { x, y } = await this.widget_centre(path);
    await this.fingers.down(id, x, y);
    await this.wait_frames(2);
    await this.fingers.up(id);
    await this.wait_frames(2);
  }

  async screenshot(file) {
    await this.page.screenshot({ path: file });
  }

  async close() {
    await this.page.close().catch(() => {});
  }
}
