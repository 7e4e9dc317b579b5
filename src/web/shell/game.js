// The page around the game: one game per browser (a Web Lock), the store kept in IndexedDB,
// the back gesture and Escape as the back key, sound after the first touch, notifications
// only once the player turns them on, and the service worker that keeps the game offline.
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const DB_NAME = 'brightvault';
  const FILES = 'files';
  const STORE_KEY = 'store.sqlite3';
  const messageBox = document.getElementById('message');
  const loading = document.getElementById('loading');

  // ---- messages the player must see instead of the game --------------------------------
  function showMessage(text, button) {
    loading.style.display = 'none';
    messageBox.textContent = '';
    const p = document.createElement('p');
    p.textContent = text;
    messageBox.appendChild(p);
    if (button) {
      const b = document.createElement('button');
      b.textContent = button.label;
      b.addEventListener('click', button.action);
      messageBox.appendChild(b);
    }
    messageBox.classList.add('shown');
    document.body.dataset.problem = button && button.kind ? button.kind : 'message';
  }

  // ---- the store in IndexedDB -------------------------------------------------------------
  function openDatabase() {
    return new Promise((resolve, reject) => {
      let request;
      try {
        request = indexedDB.open(DB_NAME, 1);
      } catch (e) {
        reject(e);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(FILES);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('the saved game is held by an older page'));
    });
  }

  function readRecord(db, key) {
    return new Promise((resolve, reject) => {
      const t = db.transaction(FILES, 'readonly');
      const r = t.objectStore(FILES).get(key);
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  // Writes records in one transaction; resolves once it has committed.
  function writeRecords(db, puts, deletes = []) {
    return new Promise((resolve, reject) => {
      let t;
      try {
        t = db.transaction(FILES, 'readwrite', { durability: 'strict' });
      } catch (e) {
        reject(e);
        return;
      }
      const s = t.objectStore(FILES);
      for (const [key, value] of puts) s.put(value, key);
      for (const key of deletes) s.delete(key);
      t.oncomplete = () => resolve();
      t.onerror = () => reject(t.error);
      t.onabort = () => reject(t.error || new Error('the write was abandoned'));
    });
  }

  const SQLITE_HEADER = 'SQLite format 3\0';
  function looksLikeStore(bytes) {
    if (!(bytes instanceof Uint8Array) || bytes.length < 100) return false;
    for (let i = 0; i < SQLITE_HEADER.length; ++i) if (bytes[i] !== SQLITE_HEADER.charCodeAt(i)) return false;
    return true;
  }

  // The game's store: `save` gets each new image of the database; the game runs no frame while
  // `busy`, so nothing it shows later is made before the image is kept.
  function makeStore(db) {
    let writing = false;
    let failed = null;
    let next = null;
    const store = {
      busy: () => writing || failed !== null,
      saves: 0,
      save(bytes) {
        next = bytes;
        if (!writing) write();
      },
    };
    function write() {
      const bytes = next;
      next = null;
      writing = true;
      writeRecords(db, [[STORE_KEY, { bytes, savedAt: Date.now(), format: 1 }]]).then(() => {
        store.saves += 1;
        writing = false;
        if (next) write();
      }, (error) => {
        writing = false;
        failed = error;
        next = next || bytes;
        const full = error && (error.name === 'QuotaExceededError' || /quota/i.test(String(error.message)));
        showMessage(full
          ? 'The browser has no room left to keep your credits. Free some space (or allow this site more), then try again: nothing is lost while this page stays open.'
          : 'Your credits could not be saved in this browser (' + (error && error.message || error) + '). Try again: nothing is lost while this page stays open.',
          { label: 'Try again', kind: full ? 'quota' : 'save', action: () => {
            messageBox.classList.remove('shown');
            delete document.body.dataset.problem;
            failed = null;
            write();
          } });
      });
    }
    return store;
  }

  // ---- the page's part of the game ------------------------------------------------------
  const page = {
    testHook: params.has('test'),
    frames: 0,
    firstFrameAt: null,
    frameTimes: [],
    framed(ms) {
      if (this.frameTimes.length < 100000) this.frameTimes.push(ms);
      if (this.frames++ === 0) {
        this.firstFrameAt = performance.now();
        loading.style.display = 'none';
      }
    },
    problem(kind, detail) {
      if (kind === 'store') {
        showMessage('The credits saved in this browser cannot be read: the saved game is damaged (' + detail +
          '). Starting over keeps the damaged copy aside.', { label: 'Start over', kind: 'damaged', action: startOver });
      } else if (kind === 'quit') {
        showMessage('The game has ended. Reload the page to play again.', { label: 'Play again', kind: 'quit', action: () => location.reload() });
      } else {
        showMessage('The game stopped: ' + detail + '. Reload the page to go on; your saved credits are kept.',
          { label: 'Reload', kind: 'failed', action: () => location.reload() });
      }
    },
  };
  globalThis.bvPage = page;

  let database = null;
  async function startOver() {
    try {
      const old = await readRecord(database, STORE_KEY);
      const puts = old ? [[STORE_KEY + '.damaged-' + Date.now(), old]] : [];
      await writeRecords(database, puts, [STORE_KEY]);
      location.reload();
    } catch (e) {
      showMessage('The damaged saved game could not be set aside (' + e.message + ').');
    }
  }

  // Notifications: asked for only when the player turns them on in the game's settings.
  globalThis.bvNotifications = {
    schedule(title, body, delayMs) {
      if (!('Notification' in globalThis) || Notification.permission !== 'granted') return;
      setTimeout(() => {
        if (navigator.serviceWorker && navigator.serviceWorker.controller) {
          navigator.serviceWorker.ready.then((r) => r.showNotification(title, { body, icon: 'icons/icon-192.png' }));
        } else {
          new Notification(title, { body });
        }
      }, Math.min(delayMs, 2147483647));
    },
    ask() {
      if ('Notification' in globalThis && Notification.permission === 'default') Notification.requestPermission();
    },
  };

  // ---- the back key: a history entry that the back gesture takes instead of the page ----
  function keepBackEntry() {
    if (!history.state || !history.state.bvGame) history.pushState({ bvGame: true }, '');
  }
  addEventListener('popstate', () => {
    keepBackEntry();
    if (globalThis.Module && Module._bv_back) Module._bv_back();
  });

  // ---- sound: the browser lets it start only after a touch or a key ----------------------
  // SDL's audio calls this with the context it made (newer emcc runtimes carry it; this one
  // does not): the context, suspended by the browser, resumes at the first touch or key.
  const audioContexts = [];
  globalThis.autoResumeAudioContext = (ctx) => { audioContexts.push(ctx); };
  function resumeSound() {
    for (const ctx of audioContexts) if (ctx.state === 'suspended') ctx.resume();
  }
  for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) addEventListener(type, resumeSound, { capture: true });

  // ---- starting ---------------------------------------------------------------------------
  async function boot() {
    try {
      database = await openDatabase();
    } catch (e) {
      showMessage('This browser does not let the game keep your credits (site data is blocked, as in a private window: ' +
        (e && e.message || e) + '). Allow this site to store data, then reload.', { label: 'Reload', kind: 'storage', action: () => location.reload() });
      return;
    }
    let saved = null;
    try {
      const record = await readRecord(database, STORE_KEY);
      saved = record && record.bytes ? new Uint8Array(record.bytes) : null;
    } catch (e) {
      showMessage('The credits saved in this browser cannot be read (' + (e && e.message || e) + ').',
        { label: 'Start over', kind: 'damaged', action: startOver });
      return;
    }
    if (saved && !looksLikeStore(saved)) {
      page.problem('store', 'it is not a store');
      return;
    }
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    globalThis.bvStore = makeStore(database);
    keepBackEntry();
    const zone = Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC';
    globalThis.Module = {
      canvas: document.getElementById('canvas'),
      preRun: [() => {
        FS.mkdir('/store');
        if (saved) FS.writeFile('/store/store.sqlite3', saved);
        ENV.TZ = zone;
        ENV.BRIGHTVAULT_ASSETS = '/assets';
      }],
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      onAbort: (what) => page.problem('failed', String(what)),
    };
    if (page.testHook) {
      // A hook function's text, which the page frees; "error: ..." is thrown.
      const hookText = (name, ...args) => {
        const p = Module.ccall(name, 'number', args.map(() => 'string'), args);
        const text = Module.UTF8ToString(p);
        Module._free(p);
        if (text.startsWith('error: ')) throw new Error(text.slice(7));
        return text;
      };
      globalThis.bvTest = {
        run: (lines) => hookText('bv_test_run', lines),
        dump(fields) {
          return JSON.parse(this.run('dump ' + (fields || []).join(' ')).trim().split('\n').pop());
        },
        // Where a finger touches the named object, in the page's CSS pixels; null when not shown.
        locate(name) {
          const text = hookText('bv_test_locate', name);
          if (!text) return null;
          const [px, py] = text.split(' ').map(Number);
          const canvas = Module.canvas;
          const r = canvas.getBoundingClientRect();
          return { x: r.left + px * r.width / canvas.width, y: r.top + py * r.height / canvas.height };
        },
        // The whole plinko board dropped in the page's physics (the desktop's `math plinko`).
        plinkoBoard: () => JSON.parse(hookText('bv_test_plinko_board')),
        saves: () => globalThis.bvStore.saves,
        busy: () => globalThis.bvStore.busy(),
      };
    }
    const script = document.createElement('script');
    script.src = 'brightvault.js';
    script.onerror = () => showMessage('The game could not be loaded. Check the connection and reload.',
      { label: 'Reload', kind: 'load', action: () => location.reload() });
    document.body.appendChild(script);
  }

  // One game per browser, as one per store on the desktop.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('brightvault-game', { ifAvailable: true }, (lock) => {
      if (!lock) {
        showMessage('The game is already open in another tab or window. Close it there to play here.',
          { label: 'Try again', kind: 'in-use', action: () => location.reload() });
        return undefined;
      }
      boot();
      return new Promise(() => {});  // held for as long as this page lives
    });
  } else {
    boot();
  }

  // ---- installable and offline ------------------------------------------------------------
  if ('serviceWorker' in navigator && !params.has('no-sw')) {
    let reloading = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      // A new build took over from an older one: load it, once the last change is kept.
      if (reloading || !navigator.serviceWorker.controller) return;
      reloading = true;
      const wait = () => (globalThis.bvStore && globalThis.bvStore.busy() ? setTimeout(wait, 50) : location.reload());
      if (hadController) wait();
    });
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline copy: ' + e.message));
  }
})();
