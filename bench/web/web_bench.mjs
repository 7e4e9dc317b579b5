// The browser build's figures, in Debian's headless chromium on loopback (not a test):
//   the compressed download (gzip -9 of every file the page fetches),
//   the time from navigation to the first drawn frame (median of RUNS fresh browsers),
//   the CPU time of a frame of the flagship spinning (automatic spins), median and 95th centile.
// Each figure is printed beside its goal: at most 4 MB (4,000,000 bytes) compressed, the first
// frame within 1 s, a frame within 8 ms of CPU.
// Run: node bench/web/web_bench.mjs   (after cmake --build --preset web; RUNS=5 by default)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, phonePage, serve, site } from '../../tests/web/harness.mjs';

const runs = Number(process.env.RUNS || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const centile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const goals = { downloadBytes: 4e6, firstFrameMs: 1000, frameMs: 8 };
const verdict = (value, goal) => (value <= goal ? 'met' : 'MISSED');

const fetched = ['index.html', 'game.js', 'brightvault.js', 'brightvault.wasm', 'brightvault.data', 'manifest.webmanifest',
  'sw.js', 'icons/icon-192.png'];
let raw = 0;
let gz = 0;
for (const f of fetched) {
  const data = fs.readFileSync(path.join(site, f));
  raw += data.length;
  const z = zlib.gzipSync(data, { level: 9 }).length;
  gz += z;
  console.log(`${f.padEnd(22)} ${String(data.length).padStart(9)} bytes, gzip ${String(z).padStart(9)}`);
}
console.log(`download: ${(raw / 1e6).toFixed(2)} MB, gzip -9 ${(gz / 1e6).toFixed(2)} MB` +
  ` (goal at most ${goals.downloadBytes / 1e6} MB: ${verdict(gz, goals.downloadBytes)})`);

const server = await serve();
const firsts = [];
const loaded = [];  // when the last of the game's own files was in
for (let i = 0; i < runs; ++i) {
  const browser = await launch();
  const page = await phonePage(browser);
  await page.goto(server.url + '?no-sw');
  await page.waitForFunction(() => globalThis.bvPage && bvPage.firstFrameAt !== null, { timeout: 60000 });
  const t = await page.evaluate(() => ({
    first: bvPage.firstFrameAt,
    files: Math.max(...performance.getEntriesByType('resource').filter((e) => /brightvault\.(wasm|data)$/.test(e.name))
      .map((e) => e.responseEnd)),
  }));
  firsts.push(t.first);
  loaded.push(t.files);
  await browser.close();
}
console.log(`navigation to first frame: median ${median(firsts).toFixed(0)} ms (${firsts.map((x) => x.toFixed(0)).join(', ')})` +
  ` (goal within ${goals.firstFrameMs} ms: ${verdict(median(firsts), goals.firstFrameMs)});` +
  ` the .wasm and .data in by ${median(loaded).toFixed(0)} ms`);

const browser = await launch();
const page = await phonePage(browser);
await page.goto(server.url + '?no-sw');
await page.waitForFunction(() => globalThis.bvPage && bvPage.frames > 0, { timeout: 60000 });
await sleep(4000);  // the splash, then the flagship
const spin = await page.evaluate(() => {
  const c = document.getElementById('canvas').getBoundingClientRect();
  return { x: c.left + c.width * 0.78, y: c.top + c.height * 0.875 };  // where the layout puts SPIN
});
const session = await page.createCDPSession();
await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: spin.x, y: spin.y, id: 1 }] });
await sleep(1800);  // held 1.5 s: automatic spins
await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
const from = await page.evaluate(() => bvPage.frameTimes.length);
await sleep(6000);
const times = await page.evaluate((f) => bvPage.frameTimes.slice(f), from);
const over = times.filter((t) => t > goals.frameMs).length;
console.log(`frame of a spinning flagship: median ${median(times).toFixed(2)} ms CPU` +
  ` (goal within ${goals.frameMs} ms: ${verdict(median(times), goals.frameMs)}),` +
  ` 95th centile ${centile(times, 0.95).toFixed(2)} ms (${verdict(centile(times, 0.95), goals.frameMs)}),` +
  ` slowest ${Math.max(...times).toFixed(1)} ms; ${over} of ${times.length} frames over ${goals.frameMs} ms`);
await browser.close();
await server.close();
