// The browser build's figures in Debian's headless chromium at a phone's
// viewport (bash bench/web.sh): navigation to the first frame, to the title
// taking taps, to a stage taking taps; the memory of every browser process
// while a stage plays (and the game's heap); the frame times while a stage
// loads; the processor time of 10 s on a stage with the zoom tutorial, of 10 s
// idle on a stage after it and of a
// pinch; the frame times of a pinch; what the page downloads.
'use strict';
const fs = require('fs');
const path = require('path');
const { launch, GamePage } = require(path.join(__dirname, '..', 'web', 'tests', 'browser.cjs'));

// A process and all its descendants, by /proc's children lists.
function processTree(rootPid) {
  const seen = new Set();
  const queue = [rootPid];
  while (queue.length) {
    const pid = queue.shift();
    if (seen.has(pid)) continue;
    seen.add(pid);
    try {
      queue.push(...fs.readFileSync(`/proc/${pid}/task/${pid}/children`, 'utf8').trim().split(/\s+/).filter(Boolean).map(Number));
    } catch { /* gone */ }
  }
  return [...seen];
}

// Proportional set size of the tree, in bytes (smaps_rollup).
function pssTree(rootPid) {
  const pids = processTree(rootPid);
  let total = 0;
  for (const pid of pids) {
    try {
      const m = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+) kB/m);
      if (m) total += Number(m[1]) * 1024;
    } catch { /* gone */ }
  }
  return { bytes: total, processes: pids.length };
}

// Processor seconds (user + system) of the tree so far.
function cpuTree(rootPid) {
  const tick = 100;  // USER_HZ on Linux
  let total = 0;
  for (const pid of processTree(rootPid)) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / tick;
    } catch { /* gone */ }
  }
  return total;
}

function browserPid(browser) {
  void browser;
  const pids = fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p)).map(Number);
  // The chromium whose parent is this node process.
  for (const pid of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      const exe = fs.readlinkSync(`/proc/${pid}/exe`);
      if (ppid === process.pid && /chrom/.test(exe)) return pid;
    } catch { /* gone or not ours */ }
  }
  return null;
}

// The times between the page's animation frames from now on (a frame of the
// game longer than one shows as a longer gap).
function startFrameLog(page) {
  return page.evaluate(() => {
    window.slFrames = [];
    let last = performance.now();
    const tick = (t) => { window.slFrames.push(t - last); last = t; if (window.slFrames.length < 100000) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
}

async function takeFrames(page) {
  const frames = await page.evaluate(() => { const f = window.slFrames.slice(1); window.slFrames.length = 100000; return f; });
  return frames.sort((a, b) => a - b);
}

function frameSummary(frames, limit = 50) {
  if (!frames.length) return 'no frames';
  const over = frames.filter((f) => f > limit).length;
  return `median ${frames[frames.length >> 1].toFixed(1)} ms, 95% ${frames[Math.floor(frames.length * 0.95)].toFixed(1)} ms, worst ${frames[frames.length - 1].toFixed(1)} ms, ${over} of ${frames.length} over ${limit} ms`;
}

const frameCounts = (page) => page.evaluate(() => JSON.parse(Module.ccall('sl_web_frame_counts', 'string', [], [])));

const report = [];
const say = (name, value, goal) => {
  const line = `${name.padEnd(44)} ${value}${goal ? `   (goal ${goal})` : ''}`;
  report.push(line);
  console.log('web bench: ' + line);
};

(async () => {
  const browser = await launch();
  const pid = browserPid(browser);
  try {
    if (pid) {
      // What the browser holds with nothing in it, measured the same way.
      const blank = await browser.newContext();
      await (await blank.newPage()).goto('about:blank');
      await new Promise((done) => setTimeout(done, 1500));
      const pss = pssTree(pid);
      say('memory of the browser with a blank page (PSS)', `${(pss.bytes / 1048576).toFixed(0)} MB over ${pss.processes} processes`);
      await blank.close();
    }
    const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
    const page = await context.newPage();
    const game = new GamePage(page, context);
    let bytes = 0;
    const downloads = [];
    page.on('response', async (r) => {
      const size = Number((await r.headerValue('content-length')) || 0);
      downloads.push({ url: r.url(), size, at: Date.now() });
      bytes += size;
    });
    const t0 = Date.now();
    await page.goto(process.env.SL_WEB_URL + '?trace');
    const first = await game.waitFor(/first frame presented/, { ms: 120000 });
    say('navigation to the first frame', `${first.at - t0} ms`, '<= 600 ms');
    const firstBytes = bytes;
    await game.waitFor(/prologue: plays/);
    let from = game.mark();
    await game.tapNode('Skip');
    await game.waitFor(/scene Title/, { from });
    const guest = await game.centreOf('Guest');
    say('navigation to the title taking taps', `${Date.now() - t0} ms`);
    say('first download (page, game, start-up pack)', `${(firstBytes / 1e6).toFixed(2)} MB (on the wire)`, '<= 15 MB');
    from = game.mark();
    await game.tap(guest);
    await game.waitFor(/scene StageSelect/, { from, ms: 120000 });
    from = game.mark();
    await game.tapNode('Episode01');
    await game.waitFor(/window episode dialogue open/, { from });
    await game.tapUntil(/window episode dialogue closed/, { from, every: 300 });
    await game.waitFor(/window episode ready/, { from });
    from = game.mark();
    await startFrameLog(page);
    const tStage = Date.now();
    await game.tapNode('Stage1');
    await game.waitFor(/window script open/, { from, ms: 60000 });
    say('stage button to the stage taking taps (dialogue)', `${Date.now() - tStage} ms`);
    say('frame times while a stage loads', frameSummary(await takeFrames(page)), 'none over 50 ms');
    await game.tapUntil(/window script closed/, { from, every: 300 });
    await game.waitFor(/stage: play begins/, { from, ms: 20000 });
    await page.waitForTimeout(2000);

    const lower = (await game.locate('SecondField', true))[0];
    const cx = lower.x + lower.width / 2, cy = lower.y + lower.height / 2;
    if (pid) {
      const pss = pssTree(pid);
      say('memory while a stage plays (PSS, all processes)', `${(pss.bytes / 1048576).toFixed(0)} MB over ${pss.processes} processes`, '<= 250 MB');
      const heap = await page.evaluate(() => [HEAP8.length, Module.canvas.width, Module.canvas.height]);
      say('  of which the game\'s heap (wasm memory)', `${(heap[0] / 1048576).toFixed(0)} MB; canvas ${heap[1]}x${heap[2]} pixels`);
      // A new player's first stage shows the zoom tutorial's hands fading in
      // and out (an animation at the full frame rate) until the first zoom.
      const c0 = cpuTree(pid);
      await page.waitForTimeout(10000);
      say('processor time per 10 s on a stage, zoom tutorial shown', `${(cpuTree(pid) - c0).toFixed(2)} s`);
      await game.touchGesture([{ x: cx - 30, y: cy }, { x: cx + 30, y: cy }], [{ x: cx - 150, y: cy }, { x: cx + 150, y: cy }], 30);
      await game.touchGesture([{ x: cx - 150, y: cy }, { x: cx + 150, y: cy }], [{ x: cx - 5, y: cy }, { x: cx + 5, y: cy }], 30);
      await page.waitForTimeout(2000);
      const f0 = await frameCounts(page);
      const c1 = cpuTree(pid);
      await page.waitForTimeout(10000);
      const idle = cpuTree(pid) - c1;
      const f1 = await frameCounts(page);
      say('processor time per 10 s idle on a stage', `${idle.toFixed(2)} s (${f1.frames - f0.frames} frames, ${f1.changed - f0.changed} drawn, ${f1.partial - f0.partial} of them in part)`, '<= 0.5 s');
    }

    // Frame times of a pinch, from the page's own animation frames.
    await startFrameLog(page);
    const c1 = pid ? cpuTree(pid) : 0;
    const tPinch = Date.now();
    for (let k = 0; k < 4; ++k) {
      await game.touchGesture([{ x: cx - 30, y: cy }, { x: cx + 30, y: cy }], [{ x: cx - 150, y: cy }, { x: cx + 150, y: cy }], 30);
      await game.touchGesture([{ x: cx - 150, y: cy }, { x: cx + 150, y: cy }], [{ x: cx - 30, y: cy }, { x: cx + 30, y: cy }], 30);
    }
    const pinchSeconds = (Date.now() - tPinch) / 1000;
    if (pid) say('processor time while pinching', `${(cpuTree(pid) - c1).toFixed(2)} s over ${pinchSeconds.toFixed(1)} s`);
    say('frame times during a pinch', frameSummary(await takeFrames(page), 16.7), 'none over 16.7 ms');

    const manifest = await (await fetch(process.env.SL_WEB_URL + 'packs.json')).json();
    for (const [name, pack] of Object.entries(manifest.packs)) say(`pack ${name}`, `${(pack.size / 1e6).toFixed(2)} MB`, name.startsWith('epi') ? '<= 12 MB' : '');
    say('downloaded in all (on the wire)', `${(bytes / 1e6).toFixed(2)} MB in ${downloads.length} responses`);
    await context.close();
  } finally {
    await browser.close();
  }
  const out = process.env.SL_BENCH_OUT;
  if (out) fs.writeFileSync(out, report.join('\n') + '\n');
})().catch((e) => {
  console.error('web bench: FAILED: ' + (e && e.stack || e));
  process.exit(1);
});
