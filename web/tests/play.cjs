// The browser build played as a phone player plays it, with real touch, in
// Debian's headless chromium (bash scripts/web.sh test). Positions come from
// the game itself: its traced spots and its own layout.
'use strict';
const assert = require('node:assert/strict');
const path = require('path');
const { launch, GamePage } = require('./browser.cjs');

const SHOTS = path.join(__dirname, '..', '..', 'docs', 'screenshots');
const shot = (game, name) => game.page.screenshot({ path: path.join(SHOTS, `web_${name}.png`), scale: 'css' });
const step = (text) => console.log(`web test: ${text}`);

// The two pictures' boxes on the page: the upper and the lower half of the
// stage area, from the traced spot positions' frame (the pictures' frames).
async function pictureClip(game, which) {
  const frame = (await game.locate(which, true))[0];
  assert.ok(frame, `the stage shows its ${which}`);
  return { x: frame.x, y: frame.y, width: frame.width, height: frame.height };
}

async function differs(game, clip, before) {
  const now = await game.page.screenshot({ clip, scale: 'css' });
  return { now, isDifferent: !now.equals(before) };
}

async function playNewPlayer(browser) {
  const game = await GamePage.open(browser);
  step('a new player sees the prologue');
  await game.waitFor(/prologue: plays/);
  await game.waitFor(/prologue: scene 1/);
  await game.page.waitForTimeout(2500);
  await shot(game, 'prologue');
  let from = game.mark();
  await game.tapNode('Skip');
  await game.waitFor(/prologue: skipped/, { from });

  step('the title: play as a guest');
  await game.waitFor(/scene Title/, { from });
  const guest = await game.centreOf('Guest');
  await game.page.waitForTimeout(1200);  // the choice buttons fade in
  await shot(game, 'title');
  from = game.mark();
  await game.tapUntil(/title: guest chosen/, { from, every: 700, at: guest });
  await game.waitFor(/loading: pictures ready/, { from, ms: 120000 });
  await game.waitFor(/scene StageSelect/, { from });

  step('the episode list; episode 1 plays its start dialogue');
  from = game.mark();
  await game.tapNode('Episode01');
  await game.waitFor(/window episode dialogue open/, { from });
  await game.tapUntil(/window episode dialogue closed/, { from });
  await game.waitFor(/window episode ready/, { from });
  await game.page.waitForTimeout(500);
  await shot(game, 'menu');

  step('stage 1-1: its opening dialogue');
  from = game.mark();
  await game.tapNode('Stage1');
  await game.waitFor(/scene MainGame/, { from });
  const spots = [];
  await game.waitFor(/stage: stage loaded .* spots (\d+)/, { from });
  await game.waitFor(/window script open/, { from });
  for (const l of game.lines.slice(from)) {
    const m = l.text.match(/stage: spot (\d+) at world (\S+) (\S+)/);
    if (m) spots.push({ n: Number(m[1]), x: Number(m[2]), y: Number(m[3]) });
  }
  assert.ok(spots.length > 0, 'the stage traced its spots');
  await game.tapUntil(/window script closed/, { from });
  await game.waitFor(/stage: play begins/, { from, ms: 20000 });
  await game.page.waitForTimeout(300);
  await shot(game, 'stage');

  step('a two-finger pinch zooms both pictures, a drag pans them');
  const upper = await pictureClip(game, 'FirstField');
  const lower = await pictureClip(game, 'SecondField');
  const upperBefore = await game.page.screenshot({ clip: upper, scale: 'css' });
  const lowerBefore = await game.page.screenshot({ clip: lower, scale: 'css' });
  const cx = lower.x + lower.width / 2, cy = lower.y + lower.height / 2;
  await game.touchGesture([{ x: cx - 30, y: cy }, { x: cx + 30, y: cy }], [{ x: cx - 140, y: cy }, { x: cx + 140, y: cy }]);
  await game.page.waitForTimeout(400);
  const upperZoomed = await differs(game, upper, upperBefore);
  const lowerZoomed = await differs(game, lower, lowerBefore);
  assert.ok(upperZoomed.isDifferent && lowerZoomed.isDifferent, 'the pinch on the lower picture zooms both');
  await game.touchGesture([{ x: cx, y: cy }], [{ x: cx + 90, y: cy + 40 }]);
  await game.page.waitForTimeout(400);
  const upperPanned = await differs(game, upper, upperZoomed.now);
  const lowerPanned = await differs(game, lower, lowerZoomed.now);
  assert.ok(upperPanned.isDifferent && lowerPanned.isDifferent, 'the drag pans both pictures');
  // Back to the whole picture, where the traced spot positions hold.
  await game.touchGesture([{ x: cx - 160, y: cy }, { x: cx + 160, y: cy }], [{ x: cx - 5, y: cy }, { x: cx + 5, y: cy }]);
  await game.page.waitForTimeout(600);
  await stageRests(game);

  step("the browser's back button opens the stage's options");
  from = game.mark();
  await game.page.goBack({ waitUntil: 'commit' }).catch(() => {});
  await game.waitFor(/back key: open Option/, { from });
  // A back key while a window opens waits for it; Escape closes it once it is there.
  await game.waitFor(/window option ready/, { from });
  await game.page.waitForTimeout(300);
  from = game.mark();
  await game.page.keyboard.press('Escape');
  await game.waitFor(/window option closed/, { from });
  await game.page.waitForTimeout(500);

  step(`every spot tapped (${spots.length})`);
  from = game.mark();
  const fromSpots = from;
  for (const s of spots) {
    await game.tap(await game.worldToPage(s.x, s.y));
    await game.waitFor(new RegExp(`stage: found spot ${s.n}\\b`), { from, ms: 15000 });
    await game.page.waitForTimeout(450);
  }
  await game.waitFor(/stage: stage clear/, { from, ms: 30000 });
  await game.waitFor(/window clear ready/, { from, ms: 30000 });
  await game.page.waitForTimeout(300);
  await shot(game, 'clear');

  step('back to the menu with 1-1 stamped');
  from = game.mark();
  await game.tapNode('ReturnMainMenu');
  await game.waitFor(/scene StageSelect/, { from });
  await game.waitFor(/window episode ready/, { from });
  await assertStageStamped(game);
  // The clear's save is in the browser's storage before the page goes.
  await game.waitFor(/web storage flushed/, { from: fromSpots });
  return game;
}

// A stage left alone (the zoom tutorial gone after the first zoom) only
// redraws where its clock changes: the loop slows down, most frames are left
// on the screen without a GL call, and the changed ones redraw only their
// areas. A tap wakes the loop for the next animation frame.
async function stageRests(game) {
  step('a stage at rest draws little and slows its loop; a tap wakes it');
  const counts = () => game.page.evaluate(() => JSON.parse(Module.ccall('sl_web_frame_counts', 'string', [], [])));
  await game.page.waitForTimeout(1500);
  await game.page.evaluate(() => {
    window.slDraws = 0;
    for (const name of ['drawArrays', 'drawElements']) {
      const draw = WebGLRenderingContext.prototype[name];
      WebGLRenderingContext.prototype[name] = function () { ++window.slDraws; return draw.apply(this, arguments); };
    }
  });
  const before = await counts();
  await game.page.waitForTimeout(3000);
  const after = await counts();
  const frames = after.frames - before.frames, changed = after.changed - before.changed;
  const partial = after.partial - before.partial, draws = await game.page.evaluate(() => window.slDraws);
  step(`  at rest: ${frames} frames in 3 s, ${changed} changed, ${partial} in part, ${draws} GL draws`);
  // 60 a second would be 180; at rest the loop runs at most 10 a second.
  assert.ok(frames > 0 && frames <= 45, `the loop slows at rest (${frames} frames in 3 s)`);
  assert.ok(changed >= 1 && changed <= 12, `the clock alone changes the picture (${changed} changed frames)`);
  assert.ok(partial >= 1 && partial <= changed, `the changed frames at rest redraw only their areas (${partial} of ${changed})`);
  assert.ok(draws < changed * 40, `the frames left as they were make no draw (${draws} draws)`);
  assert.equal(await game.page.evaluate(() => Browser.mainLoop.timingMode), 0, 'the loop runs on a timer at rest');
  // Any input brings the animation frames back at once.
  await game.page.evaluate(() => window.dispatchEvent(new Event('keydown')));
  assert.equal(await game.page.evaluate(() => Browser.mainLoop.timingMode), 1, 'input puts the loop on the animation frames');
}

async function assertStageStamped(game) {
  const stage = (await game.centreOf('Stage1')).node;
  const marks = await game.locate('Clear');
  const inside = marks.some((m) => m.x + m.width / 2 >= stage.x && m.x + m.width / 2 <= stage.x + stage.width &&
                                   m.y + m.height / 2 >= stage.y && m.y + m.height / 2 <= stage.y + stage.height);
  assert.ok(inside, "stage 1's button carries the clear mark");
}

async function reloadKeepsProgress(game) {
  step('a reload keeps the progress, the sign-in choice and the seen tutorials');
  let from = game.mark();
  await game.page.reload();
  await game.waitFor(/prologue: a save exists, on to the title/, { from });
  await game.waitFor(/scene Title/, { from });
  await game.page.waitForTimeout(1500);
  const box = await game.canvasBox();
  await game.tapUntil(/title: tap to start/, { from, every: 700, at: { x: box.x + box.width / 2, y: box.y + box.height * 0.7 } });
  assert.ok(!game.seen(/title: (guest|sign-in) chosen/, from), 'the title does not ask again');
  await game.waitFor(/scene StageSelect/, { from, ms: 120000 });
  await game.page.waitForTimeout(1500);
  assert.ok(!game.seen(/tutorial episodes start/, from), 'the episode tutorial is not shown again');
  from = game.mark();
  await game.tapNode('Episode01');
  await game.waitFor(/window episode (open|ready)/, { from });
  assert.ok(!game.seen(/window episode dialogue open/, from), "episode 1's start dialogue is not played again");
  await game.waitFor(/window episode ready/, { from });
  await assertStageStamped(game);
}

async function languageKept(browser) {
  step('a German phone: the language is kept across a reload');
  const game = await GamePage.open(browser, { options: { locale: 'de-DE' } });
  await game.waitFor(/scene Prologue/);
  await game.waitFor(/language de/);
  return game;
}

// The local games service's player id for a name: FNV-1a over the folded name.
function playerIdFor(name) {
  let h = 1469598103934665603n;
  for (const c of Buffer.from(name.toLowerCase(), 'utf8')) {
    h ^= BigInt(c);
    h = (h * 1099511628211n) & 0xffffffffffffffffn;
  }
  return 'p' + h.toString(16).padStart(16, '0');
}

async function signInWithTypedName(browser) {
  step('sign-in on the title with a name typed into the page');
  const game = await GamePage.open(browser);
  await game.waitFor(/prologue: plays/);
  let from = game.mark();
  await game.tapNode('Skip');
  await game.waitFor(/scene Title/, { from });
  await game.page.waitForTimeout(1200);
  from = game.mark();
  await game.tapNode('Google');
  await game.waitFor(/title: sign-in chosen/, { from });
  const field = game.page.locator('#sl-text');
  await field.waitFor({ state: 'visible', timeout: 60000 });
  assert.ok(await field.evaluate((f) => f === document.activeElement), 'the page field has the focus (the phone keyboard shows)');
  await field.pressSequentially('Alice', { delay: 60 });
  await game.page.waitForTimeout(300);
  await field.press('Enter');
  const id = playerIdFor('Alice');
  await game.waitFor(new RegExp(`signed in as ${id}`), { from });
  await game.waitFor(/scene StageSelect/, { from, ms: 120000 });
  assert.ok(!(await field.isVisible()), 'the page field goes with the sign-in screen');
  from = game.mark();
  await game.page.reload();
  await game.waitFor(/scene Title/, { from });
  await game.page.waitForTimeout(1500);
  const box = await game.canvasBox();
  await game.tapUntil(/title: tap to start/, { from, every: 700, at: { x: box.x + box.width / 2, y: box.y + box.height * 0.7 } });
  await game.waitFor(new RegExp(`signed in again as ${id}`), { from, ms: 60000 });
}

// Storage refused (a private window that keeps nothing) and a server that
// fails the menu's pictures: the game still plays, says once that progress
// cannot be kept, shows its own error in the loading scene, and a tap retries.
async function refusedStorageAndFailedFetch(browser) {
  step('refused storage: the game plays and says so once');
  const context = await browser.newContext({ ...require('./browser.cjs').PHONE });
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new Error('storage refused'); } });
  });
  let isFailing = true;
  await context.route('**/packs/menu.*', (route) => (isFailing ? route.abort('connectionfailed') : route.continue()));
  const page = await context.newPage();
  const game = new GamePage(page, context);
  await page.goto(require('./browser.cjs').URL + '?trace');
  await game.waitFor(/storage: .*progress will not be kept/);
  await page.locator('#sl-toast').waitFor({ state: 'visible', timeout: 10000 });
  await game.waitFor(/prologue: plays/);
  let from = game.mark();
  await game.tapNode('Skip');
  await game.waitFor(/scene Title/, { from });
  // The choice buttons fade in at the game's pace, which a loaded machine slows:
  // tap until the title takes the choice.
  const guest = await game.centreOf('Guest');
  await game.tapUntil(/title: guest chosen/, { from, every: 700, at: guest });

  step('a failed fetch shows the loading scene\'s error; a tap retries');
  await game.waitFor(/loading: fetch failed: .*packs\/menu/, { from, ms: 60000 });
  assert.ok(!game.seen(/scene StageSelect/, from), 'the menu does not open without its pictures');
  await game.page.waitForTimeout(500);
  await shot(game, 'loading_failed');
  isFailing = false;
  from = game.mark();
  const box = await game.canvasBox();
  await game.tap({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
  await game.waitFor(/loading: retry/, { from });
  await game.waitFor(/loading: pictures ready/, { from, ms: 120000 });
  await game.waitFor(/scene StageSelect/, { from });
  assert.equal(game.lines.filter((l) => /progress will not be kept/.test(l.text)).length, 1, 'said once');
  await context.close();
}

(async () => {
  const browser = await launch();
  try {
    const game = await playNewPlayer(browser);
    await reloadKeepsProgress(game);
    await game.context.close();
    await signInWithTypedName(browser);
    await refusedStorageAndFailedFetch(browser);
    console.log('web test: all passed');
  } finally {
    await browser.close();
  }
})().catch((e) => {
  console.error('web test: FAILED: ' + (e && e.stack || e));
  process.exit(1);
});
