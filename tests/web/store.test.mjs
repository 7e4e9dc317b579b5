// The player's credits in the browser: kept in IndexedDB across reloads at any moment of a
// spin or a count, one game per browser, and clear words for a store that cannot be kept.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { desktop, dump, launch, open, phonePage, run, serve, settled, shot, storeLines, touch } from './harness.mjs';

const balance = (d) => Number(d.store.balanceDouble);

let server;
before(async () => {
  server = await serve();
});
after(() => server?.close());

// A small, fixed generator: the "random" moments are the same at every run.
function moments(count, seed, from, to) {
  let x = seed;
  const out = [];
  for (let i = 0; i < count; ++i) {
    x = (x * 1103515245 + 12345) % 2147483648;
    out.push(Math.round((from + (x / 2147483648) * (to - from)) * 100) / 100);
  }
  return out;
}

describe('reloads keep every acknowledged credit', () => {
  let browser;
  let page;
  before(async () => {
    browser = await launch();
    page = await phonePage(browser);
    assert.equal(await open(page, server.url), null);
    await run(page, 'advance 3.5');
  });
  after(() => browser.close());

  // Each round: a seeded spin by touch, a reload at a moment of the spin or of its count, and
  // after the reload's splash the balance is what the desktop's driver ends the same spin with
  // (the win was owed from the moment it was decided), or the bet alone taken when the reload
  // came before the reels decided anything.
  for (const [i, at] of moments(6, 20270104, 0.05, 4.0).entries()) {
    test(`a reload ${at} s into a spin (round ${i + 1})`, async () => {
      const seed = `seed ${100 + i}`;
      const start = await dump(page, 'store');
      const [whole] = desktop([...storeLines(start), 'scene machine2', seed, 'tap spinBtn', 'advance 15', 'dump store']);
      await run(page, seed);
      await touch(page, 'spinBtn');
      await run(page, `advance ${at}`);
      const mid = await dump(page, 'store');
      await settled(page);
      await page.reload();
      await page.waitForFunction(() => globalThis.bvPage && bvPage.frames > 1, { timeout: 60000 });
      await run(page, 'advance 3.5');
      const back = await dump(page, 'scene', 'store');
      assert.equal(back.scene, 'machine2');
      const taken = balance(start) - 3;
      assert.ok([taken, balance(whole)].includes(balance(back)),
        `after the reload ${balance(back)}, expected ${taken} (nothing decided) or ${balance(whole)} (the whole spin)`);
      if (balance(mid) !== taken) assert.equal(balance(back), balance(whole), 'a credited count stays credited');
      if (i === 0) await shot(page, '06_after_reload');
    });
  }

  test('a reload in the middle of the store\'s write keeps one whole store', async () => {
    const start = balance(await dump(page, 'store'));
    await run(page, 'seed 5');
    await touch(page, 'spinBtn');
    await run(page, 'advance 6');
    await page.reload();  // at once: the write of the spin's end may be under way
    await page.waitForFunction(() => globalThis.bvPage && bvPage.frames > 1, { timeout: 60000 });
    await run(page, 'advance 3.5');
    const back = await dump(page, 'scene', 'store');
    assert.equal(back.scene, 'machine2');
    assert.ok(Number.isFinite(balance(back)) && balance(back) <= start + 1e6 && balance(back) >= start - 3);
  });
});

describe('one game per browser', () => {
  test('a second tab is told the game is open and plays nothing', async () => {
    const browser = await launch();
    try {
      const first = await phonePage(browser);
      assert.equal(await open(first, server.url), null);
      const second = await phonePage(browser);
      assert.equal(await open(second, server.url), 'in-use');
      assert.match(await second.evaluate(() => document.getElementById('message').textContent), /already open in another tab/);
      assert.equal(await second.evaluate(() => globalThis.bvPage.frames), 0);
      await shot(second, '07_second_tab');
      // Once the first is gone, the second plays.
      await first.close();
      await second.reload();
      await second.waitForFunction(() => globalThis.bvPage && bvPage.frames > 1, { timeout: 60000 });
    } finally {
      await browser.close();
    }
  });
});

describe('a store that cannot be kept or read', () => {
  test('a damaged saved store is said so, and starting over keeps it aside', async () => {
    const browser = await launch();
    try {
      const page = await phonePage(browser);
      await open(page, server.url);
      await page.evaluate(() => new Promise((resolve, reject) => {
        const r = indexedDB.open('brightvault', 1);
        r.onsuccess = () => {
          const t = r.result.transaction('files', 'readwrite');
          t.objectStore('files').put({ bytes: new TextEncoder().encode('SQLite format 3\0' + 'x'.repeat(5000)) }, 'store.sqlite3');
          t.oncomplete = resolve;
          t.onerror = () => reject(t.error);
        };
      }));
      await page.goto('about:blank');
      assert.equal(await open(page, server.url), 'damaged');
      await shot(page, '08_damaged_store');
      await page.click('#message button');
      await page.waitForFunction(() => globalThis.bvPage && bvPage.frames > 1, { timeout: 60000 });
      const keys = await page.evaluate(() => new Promise((resolve) => {
        const r = indexedDB.open('brightvault', 1);
        r.onsuccess = () => {
          const q = r.result.transaction('files').objectStore('files').getAllKeys();
          q.onsuccess = () => resolve(q.result);
        };
      }));
      assert.ok(keys.some((k) => k.startsWith('store.sqlite3.damaged-')), keys.join());
      await run(page, 'advance 3.5');
      assert.equal(balance(await dump(page, 'store')), 50000);
    } finally {
      await browser.close();
    }
  });

  test('storage refused (a private window) is said so and nothing plays', async () => {
    const browser = await launch();
    try {
      const page = await phonePage(browser);
      await page.evaluateOnNewDocument(() => {
        indexedDB.open = () => { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
      });
      assert.equal(await open(page, server.url), 'storage');
      assert.match(await page.evaluate(() => document.getElementById('message').textContent), /does not let the game keep your credits/);
      await shot(page, '09_storage_refused');
    } finally {
      await browser.close();
    }
  });

  test('a full quota stops the game with a message until a retry keeps the store', async () => {
    const browser = await launch();
    try {
      const page = await phonePage(browser);
      await page.evaluateOnNewDocument(() => {
        const put = IDBObjectStore.prototype.put;
        globalThis.bvFull = false;
        IDBObjectStore.prototype.put = function (...args) {
          if (globalThis.bvFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          return put.apply(this, args);
        };
      });
      assert.equal(await open(page, server.url), null);
      await run(page, 'advance 3.5');
      await settled(page);
      await page.evaluate(() => { globalThis.bvFull = true; });
      const start = await dump(page, 'store');
      const [whole] = desktop([...storeLines(start), 'scene machine2', 'seed 9', 'tap spinBtn', 'advance 15', 'dump store']);
      await run(page, 'seed 9');
      await touch(page, 'spinBtn');
      await page.waitForFunction(() => document.body.dataset.problem === 'quota', { timeout: 20000 });
      await shot(page, '10_quota');
      // The game waits: frames stop while the spin's debit is not kept.
      const frames = await page.evaluate(() => bvPage.frames);
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      assert.equal(await page.evaluate(() => bvPage.frames), frames);
      await page.evaluate(() => { globalThis.bvFull = false; });
      await page.click('#message button');
      await settled(page);
      await page.reload();
      await page.waitForFunction(() => globalThis.bvPage && bvPage.frames > 1, { timeout: 60000 });
      await run(page, 'advance 3.5');
      // The debit was kept, and the spin's win too, owed from the moment it was decided.
      assert.equal(balance(await dump(page, 'store')), balance(whole));
    } finally {
      await browser.close();
    }
  });
});
