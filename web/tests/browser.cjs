// Shared by the browser tests and benchmarks: Debian's chromium through
// playwright-core (never a downloaded browser), a phone's viewport with touch,
// the page's trace lines, and the game's own layout (Module._sl_web_locate).
'use strict';
const { chromium } = require('playwright-core');
const fs = require('fs');

const URL = process.env.SL_WEB_URL || 'http://127.0.0.1:8080/';
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

function chromiumPath() {
  const path = process.env.SL_CHROMIUM || '/usr/bin/chromium';
  if (!fs.existsSync(path)) throw new Error(`no chromium at ${path} (Debian package chromium; or set SL_CHROMIUM)`);
  return path;
}

async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // WebGL on the processor (SwiftShader): a machine without a graphics card still draws.
    args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'],
  });
}

// One page of the game with its trace lines kept in order.
class GamePage {
  constructor(page, context) {
    this.page = page;
    this.context = context;
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => this.lines.push({ at: Date.now(), text: m.text() }));
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  static async open(browser, { query = '?trace', options = {} } = {}) {
    const context = await browser.newContext({ ...PHONE, ...options });
    const page = await context.newPage();
    const game = new GamePage(page, context);
    await page.goto(URL + query);
    return game;
  }

  mark() { return this.lines.length; }

  // The first line from `from` on that matches, waiting up to `ms`.
  async waitFor(re, { from = 0, ms = 60000 } = {}) {
    const end = Date.now() + ms;
    for (;;) {
      for (let i = from; i < this.lines.length; ++i) if (re.test(this.lines[i].text)) return { index: i, ...this.lines[i], match: this.lines[i].text.match(re) };
      if (this.errors.length) throw new Error('page error: ' + this.errors.join('; '));
      if (Date.now() > end) throw new Error(`no line ${re} within ${ms} ms; last lines:\n` + this.lines.slice(-25).map((l) => l.text).join('\n'));
      await this.page.waitForTimeout(50);
    }
  }

  seen(re, from = 0) { return this.lines.slice(from).some((l) => re.test(l.text)); }

  async canvasBox() { return this.page.locator('#canvas').boundingBox(); }

  // The active nodes of a name on the page: [{x, y, width, height, isInteractable}] in page pixels.
  // With isAnyState, hidden ones too (a layout's guides).
  async locate(name, isAnyState = false) {
    const box = await this.canvasBox();
    const list = await this.page.evaluate(([n, any]) => JSON.parse(Module.ccall('sl_web_locate', 'string', ['string', 'number'], [n, any ? 1 : 0])), [name, isAnyState]);
    return list.map(([l, t, w, h, i]) => ({ x: box.x + l, y: box.y + t, width: w, height: h, isInteractable: !!i }));
  }

  // Waits until a node of that name is active and its button takes taps; its centre.
  async centreOf(name, { ms = 30000, pick = (list) => list.find((n) => n.isInteractable) } = {}) {
    const end = Date.now() + ms;
    for (;;) {
      const found = pick(await this.locate(name));
      if (found) return { x: found.x + found.width / 2, y: found.y + found.height / 2, node: found };
      if (Date.now() > end) throw new Error(`no tappable '${name}' within ${ms} ms`);
      await this.page.waitForTimeout(100);
    }
  }

  async worldToPage(x, y) {
    const box = await this.canvasBox();
    const [l, t] = await this.page.evaluate(([a, b]) => JSON.parse(Module.ccall('sl_web_world_to_page', 'string', ['number', 'number'], [a, b])), [x, y]);
    return { x: box.x + l, y: box.y + t };
  }

  // A real touch (touchstart, touchend) at a page point.
  async tap(point) { await this.page.touchscreen.tap(point.x, point.y); }

  async tapNode(name, options) {
    const c = await this.centreOf(name, options);
    await this.tap(c);
    return c;
  }

  async cdp() {
    if (!this.session) this.session = await this.context.newCDPSession(this.page);
    return this.session;
  }

  // Touch points moved from `from` to `to` (arrays of {x, y}), one finger
  // each, in `steps` moves a frame apart: a drag, or with two a pinch.
  async touchGesture(from, to, steps = 12) {
    const cdp = await this.cdp();
    const points = (k) => from.map((p, id) => ({ id, x: p.x + (to[id].x - p.x) * k, y: p.y + (to[id].y - p.y) * k }));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
    for (let s = 1; s <= steps; ++s) {
      await this.page.waitForTimeout(20);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(s / steps) });
    }
    await this.page.waitForTimeout(20);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // Taps the middle of the screen until the line shows (dialogues: a tap ends a line's typing, the next goes on).
  async tapUntil(re, { from = 0, every = 450, ms = 90000, at } = {}) {
    const end = Date.now() + ms;
    const box = await this.canvasBox();
    const point = at || { x: box.x + box.width / 2, y: box.y + box.height * 0.35 };
    while (!this.seen(re, from)) {
      if (Date.now() > end) throw new Error(`tapping: no line ${re} within ${ms} ms`);
      await this.tap(point);
      await this.page.waitForTimeout(every);
    }
    return this.waitFor(re, { from, ms: 1 });
  }
}

module.exports = { launch, GamePage, URL, PHONE };
