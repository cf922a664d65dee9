// The page's side of the browser build, run before the game's module starts:
// its arguments from the address, the data folder in the browser's storage,
// the asset packs, the back button, the text field for the phone's keyboard.
// The game reaches these through Module.sl (see src/app/WebHost.cpp).
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const isTrace = params.has('trace');
  const page = window.slPage || {};  // index.html: the toast, the error panel
  const sl = (Module.sl = {events: [], storageRefused: false});

  // --- Arguments -----------------------------------------------------------
  const args = ['--data-dir', '/data', '--assets', '/assets', '--settings', '/config/second-look.ini'];
  if (isTrace) args.push('--trace');
  for (const name of ['lang', 'stage', 'scene']) {
    const value = params.get(name);
    if (value && /^[A-Za-z0-9-]{1,16}$/.test(value)) args.push('--' + name, value);
  }
  Module.arguments = args;
  // stdout and stderr both carry the game's log and trace lines.
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.log(text);
  Module.canvas = document.getElementById('canvas');

  // --- Screen --------------------------------------------------------------
  // The canvas's backing store at most 2 pixels per CSS pixel: a phone at 3
  // would fill 2.25 times the pixels for a picture the eye hardly tells apart.
  // ?dpr=N sets another cap (up to the screen's own ratio).
  const screenRatio = window.devicePixelRatio || 1;
  const ratioCap = Math.max(1, Number(params.get('dpr')) || 2);
  const drawnRatio = Math.min(screenRatio, ratioCap);
  try {
    Object.defineProperty(window, 'devicePixelRatio', {configurable: true, get: () => drawnRatio});
  } catch (e) { /* a browser that keeps it: drawn at the screen's ratio */ }
  // WebGL keeps the canvas's picture between frames, so a frame redraws only
  // what changed and a frame with nothing new makes no GL call at all.
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attributes) {
    if (this === Module.canvas && /webgl/.test(type))
      attributes = Object.assign({}, attributes, {preserveDrawingBuffer: true, antialias: false});
    return getContext.call(this, type, attributes);
  };

  // --- Pace ----------------------------------------------------------------
  // At rest the game asks for a frame every 50 ms instead of every animation
  // frame (src/app/WebHost.cpp); any input brings the animation frames back
  // at once, before the game looks at it.
  sl.lastInput = performance.now();
  let pace = 0;
  sl.setPace = (ms) => {
    if (ms === pace || typeof Browser === 'undefined') return;
    pace = ms;
    if (ms > 0) _emscripten_set_main_loop_timing(0, ms);
    else _emscripten_set_main_loop_timing(1, 1);
  };
  sl.wake = () => {
    sl.lastInput = performance.now();
    if (pace === 0 || typeof Browser === 'undefined' || !Browser.mainLoop.func) return;
    // The frame waiting on its timer is dropped; the next runs at the next animation frame.
    pace = 0;
    Browser.mainLoop.timingMode = 1;
    Browser.mainLoop.timingValue = 1;
    Browser.mainLoop.pause();
    Browser.mainLoop.resume();
  };
  for (const type of ['pointerdown', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'touchcancel',
                      'mousedown', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize', 'focus', 'blur',
                      'visibilitychange', 'popstate', 'input'])
    window.addEventListener(type, sl.wake, {capture: true, passive: true});
  window.addEventListener('pointermove', (e) => { if (e.buttons) sl.wake(); }, {capture: true, passive: true});

  // --- Storage ---------------------------------------------------------------
  // The data folder lives in IndexedDB: read before the game starts, written
  // back after every change (each save ends with a rename or a close).
  let isSyncing = false, isDirty = false;
  function refuseStorage(why) {
    if (sl.storageRefused) return;
    sl.storageRefused = true;
    console.log('[warning] storage: ' + why + '; progress will not be kept');
    if (page.toast) page.toast('This browser does not let the game keep your progress (a private window?). You can play, but progress will be lost when the page closes.');
  }
  function flush() {
    if (sl.storageRefused) return;
    if (isSyncing) { isDirty = true; return; }
    isSyncing = true;
    isDirty = false;
    FS.syncfs(false, (err) => {
      isSyncing = false;
      if (err) refuseStorage('cannot write the browser storage (' + err + ')');
      else if (isTrace) console.log('trace web storage flushed');
      if (isDirty) flush();
    });
  }
  sl.flush = flush;
  function watchDataFolder() {
    const isData = (path) => typeof path === 'string' && path.startsWith('/data/');
    const close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = function (stream) {
      const changed = stream && isData(stream.path) && (stream.flags & 3) !== 0;
      const result = close.apply(this, arguments);
      if (changed) setTimeout(flush, 0);
      return result;
    };
    FS.rename = function (from, to) {
      const result = rename.apply(this, arguments);
      if (isData(to)) setTimeout(flush, 0);
      return result;
    };
    FS.unlink = function (path) {
      const result = unlink.apply(this, arguments);
      if (isData(path)) setTimeout(flush, 0);
      return result;
    };
  }

  // --- Asset packs -----------------------------------------------------------
  // packs.json names each pack's file (named by its content, so the browser
  // may keep it for good), its size, its files and the folders it completes.
  const packs = (sl.packs = {manifest: null, state: {}, loaded: {}, failure: null});
  // What index.html fetched already: {manifest: Promise, packs: {name: {file, response}}}.
  const boot = window.slBoot || {};
  function packOf(folder) {
    if (!packs.manifest) return null;
    for (const name of Object.keys(packs.manifest.packs))
      if (packs.manifest.packs[name].folders.includes(folder)) return name;
    return null;
  }
  function loadPack(name) {
    const pack = packs.manifest.packs[name];
    if (packs.state[name] === 'loading' || packs.state[name] === 'ready') return packs.state[name + ':promise'];
    packs.state[name] = 'loading';
    packs.loaded[name] = 0;
    const url = 'packs/' + pack.file;
    // The page asked for the start-up pack before the game's code came (index.html).
    const early = boot.packs && boot.packs[name] && boot.packs[name].file === pack.file ? boot.packs[name].response : null;
    if (boot.packs) delete boot.packs[name];
    const promise = (early || fetch(url)).catch((err) => {
      throw new Error(url + ': ' + (err && err.message || err));
    }).then(async (response) => {
      if (!response.ok) throw new Error('packs/' + pack.file + ': HTTP ' + response.status);
      const bytes = new Uint8Array(pack.size);
      const reader = response.body.getReader();
      let at = 0;
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        if (at + value.length > bytes.length) throw new Error('packs/' + pack.file + ': longer than expected');
        bytes.set(value, at);
        at += value.length;
        packs.loaded[name] = at;
      }
      if (at !== pack.size) throw new Error('packs/' + pack.file + ': cut short');
      for (const file of pack.files) {
        const path = file[0], offset = file[1], size = file[2];
        const dir = path.substring(0, path.lastIndexOf('/'));
        FS.mkdirTree(dir);
        // The file system keeps a view of the pack's bytes: no copy.
        FS.writeFile(path, bytes.subarray(offset, offset + size), {canOwn: true});
      }
      packs.state[name] = 'ready';
      if (isTrace) console.log('trace web pack ' + name + ' ready ' + pack.size);
    }).catch((err) => {
      packs.state[name] = 'failed';
      packs.failure = String(err && err.message || err);
      console.log('[warning] assets: ' + packs.failure);
      throw err;
    });
    packs.state[name + ':promise'] = promise;
    return promise;
  }
  sl.want = (folder) => {
    const name = packOf(folder);
    if (name && packs.state[name] !== 'ready' && packs.state[name] !== 'loading' && packs.state[name] !== 'failed')
      loadPack(name).catch(() => {});
  };
  sl.isReady = (folder) => {
    const name = packOf(folder);
    return !name || packs.state[name] === 'ready';
  };
  sl.progress = () => {
    let loaded = 0, total = 0;
    for (const name of Object.keys(packs.manifest.packs)) {
      const pack = packs.manifest.packs[name];
      if (!packs.state[name]) continue;
      total += pack.size;
      loaded += packs.state[name] === 'ready' ? pack.size : (packs.loaded[name] || 0);
    }
    return total ? loaded / total : 1;
  };
  sl.retry = () => {
    packs.failure = null;
    for (const name of Object.keys(packs.manifest.packs))
      if (packs.state[name] === 'failed') { delete packs.state[name]; loadPack(name).catch(() => {}); }
  };

  // --- Back button, keys and the text field -------------------------------------
  // The phone's back button walks the browser's history: one entry is kept
  // above the page, and stepping back from it is the game's back key.
  history.replaceState({sl: 'page'}, '');
  history.pushState({sl: 'game'}, '');
  window.addEventListener('popstate', () => {
    sl.events.push({type: 'back'});
    history.pushState({sl: 'game'}, '');
  });
  const field = document.getElementById('sl-text');
  let shownValue = '';
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape') { sl.events.push({type: 'back'}); e.preventDefault(); }
  });
  if (field) {
    field.addEventListener('input', () => {
      // What changed since the last look: characters taken off the end, then added.
      const now = Array.from(field.value), before = Array.from(shownValue);
      let same = 0;
      while (same < now.length && same < before.length && now[same] === before[same]) ++same;
      for (let i = same; i < before.length; ++i) sl.events.push({type: 'backspace'});
      if (same < now.length) sl.events.push({type: 'text', text: now.slice(same).join('')});
      shownValue = field.value;
    });
    field.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') { sl.events.push({type: 'enter'}); e.preventDefault(); }
      e.stopPropagation();
    });
  }
  // box: [left, top, width, height] in CSS pixels, or null to take the field away.
  sl.showTextField = (box) => {
    if (!field) return;
    if (!box) {
      field.style.display = 'none';
      field.blur();
      field.value = shownValue = '';
      return;
    }
    field.style.left = box[0] + 'px';
    field.style.top = box[1] + 'px';
    field.style.width = box[2] + 'px';
    field.style.height = box[3] + 'px';
    if (field.style.display !== 'block') {
      field.style.display = 'block';
      field.value = shownValue = '';
      field.focus();
    }
  };
  sl.safeTop = () => {
    const probe = document.getElementById('sl-safe');
    return probe ? probe.getBoundingClientRect().height : 0;
  };
  sl.openUrl = (url) => window.open(url, '_blank', 'noopener');
  sl.ended = () => { if (page.ended) page.ended(); };

  // --- Start-up --------------------------------------------------------------
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('sl-storage');
    FS.mkdir('/data');
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (e) {
      refuseStorage('no browser storage (' + e + ')');
    }
    let isDone = false;
    const done = () => { if (!isDone) { isDone = true; watchDataFolder(); removeRunDependency('sl-storage'); } };
    try {
      FS.syncfs(true, (err) => {
        if (err) refuseStorage('cannot read the browser storage (' + err + ')');
        done();
      });
    } catch (e) {
      refuseStorage('cannot read the browser storage (' + e + ')');
      done();
    }
    // A browser that never answers (storage blocked) must not hold the game.
    setTimeout(() => { if (!isDone) { refuseStorage('the browser storage does not answer'); done(); } }, 5000);

    addRunDependency('sl-base');
    let manifest = boot.manifest;
    boot.manifest = null;
    const start = () => (manifest || fetch('packs.json', {cache: 'no-cache'})
      .then((r) => { if (!r.ok) throw new Error('packs.json: HTTP ' + r.status); return r.json(); }))
      .then((manifest) => { packs.manifest = manifest; return loadPack('base'); })
      .then(() => removeRunDependency('sl-base'))
      .catch((err) => {
        manifest = null;
        if (page.fail) page.fail('The game could not be loaded (' + (err && err.message || err) + ').', () => {
          packs.failure = null;
          delete packs.state.base;
          start();
        });
      });
    start();
  });
  if (page.progress) Module.setStatus = (text) => page.progress(text);
})();
