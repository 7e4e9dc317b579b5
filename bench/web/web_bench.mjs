// The browser build's figures, in Debian's headless chromium on loopback (not a test):
//   the compressed download (gzip -9 of every file the page fetches),
//   the time from navigation to the first drawn frame (median of RUNS fresh browsers),
//   the CPU time of a frame of the flagship spinning (automatic spins), median and 95th centile.
// Run: node bench/web/web_bench.mjs   (after cmake --build --preset web; RUNS=5 by default)
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { launch, phonePage, serve, site } from '../../tests/web/harness.mjs';

const runs = Number(process.env.RUNS || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const centile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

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
console.log(`download: ${(raw / 1048576).toFixed(2)} MiB, gzip -9 ${(gz / 1048576).toFixed(2)} MiB`);

const server = await serve();
const firsts = [];
for (let i = 0; i < runs; ++i) {
  const browser = await launch();
  const page = await phonePage(browser);
  await page.goto(server.url + '?no-sw');
  await page.waitForFunction(() => globalThis.bvPage && bvPage.firstFrameAt !== null, { timeout: 60000 });
  firsts.push(await page.evaluate(() => bvPage.firstFrameAt));
  await browser.close();
}
console.log(`navigation to first frame: median ${median(firsts).toFixed(0)} ms (${firsts.map((x) => x.toFixed(0)).join(', ')})`);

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
console.log(`frame of a spinning flagship: median ${median(times).toFixed(2)} ms, 95th centile ${centile(times, 0.95).toFixed(2)} ms CPU over ${times.length} frames`);
await browser.close();
await server.close();
