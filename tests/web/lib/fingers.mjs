// Fingers on the emulated touch screen through the DevTools protocol. A press or a move lists
// every finger that is down, each with its own id, so two fingers act independently (the browser
// turns the difference from the last list into touchstart and touchmove); a lift lists only the
// finger that goes.
// Positions are CSS pixels of the viewport.

export class Fingers {
  constructor(cdp) {
    this.cdp = cdp;
    this.down_ = new Map(); // id -> {x, y}
  }

  static async of(page) {
    return new Fingers(await page.createCDPSession());
  }

  points() {
    return [...this.down_].map(([id, p]) => ({
      id,
      x: p.x,
      y: p.y,
      radiusX: 6,
      radiusY: 6,
      force: 1,
    }));
  }

  async send(type, touchPoints = this.points()) {
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async down(id, x, y) {
    if (this.down_.has(id)) throw new Error(`finger ${id} is already down`);
    this.down_.set(id, { x, y });
    await this.send('touchStart');
  }

  async move(id, x, y) {
    if (!this.down_.has(id)) throw new Error(`finger ${id} is not down`);
    this.down_.set(id, { x, y });
    await this.send('touchMove');
  }

  // Chromium lifts the fingers a touchEnd lists (all of them when it lists none).
  async up(id) {
    const p = this.down_.get(id);
    if (!p) throw new Error(`finger ${id} is not down`);
    this.down_.delete(id);
    await this.send('touchEnd', [{ id, x: p.x, y: p.y, radiusX: 6, radiusY: 6, force: 1 }]);
  }

  async tap(x, y, id = 0) {
    await this.down(id, x, y);
    await this.up(id);
  }
}
