// What the browser tests share: a static server of the built site on 127.0.0.1, Debian's
// chromium in headless mode driven by puppeteer-core, a phone-sized page, and the page's test
// hook (?test), which runs driver lines exactly as the headless driver does.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';

export const here = path.dirname(new URL(import.meta.url).pathname);
export const repo = path.resolve(here, '../..');
export const site = process.env.BV_SITE || path.join(repo, 'build/web/site');
export const native = process.env.BV_NATIVE || path.join(repo, 'build/release/brightvault');
export const shots = process.env.BV_SHOTS || path.join(repo, 'build/web/test-shots');
fs.mkdirSync(shots, { recursive: true });

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.txt': 'text/plain',
};

/// Serves `root` until closed; `offline` makes it drop every request, as a cut network does.
export async function serve(root = site) {
  const state = { offline: false, requests: 0 };
  const server = http.createServer((req, res) => {
    state.requests += 1;
    if (state.offline) {
      req.socket.destroy();
      return;
    }
    let p = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (p.endsWith('/')) p += 'index.html';
    const file = path.join(root, path.normalize(p));
    if (!file.startsWith(root)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (e, data) => {
      if (e) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' });
      res.end(data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url, state,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

/// Debian's chromium, headless, with a profile of its own (a fresh browser's storage).
export async function launch() {
  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // chromium refuses root otherwise
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bv-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.BV_CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile, args,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

/// A phone: 412 x 915 CSS pixels at a pixel ratio of 2.625, touch on.
export const phone = { width: 412, height: 915, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

export async function phonePage(browser, options = {}) {
  const page = await browser.newPage();
  await page.emulate({ viewport: options.viewport || phone, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  page.on('pageerror', (e) => console.error('page error: ' + e.message));
  return page;
}

/// Opens the game with the test hook and waits for its first frame (or a message instead).
export async function open(page, url, query = 'test') {
  await page.goto(url + '?' + query);
  await page.waitForFunction(() => (globalThis.bvPage && bvPage.frames > 1) || document.body.dataset.problem,
    { timeout: 60000 });
  return page.evaluate(() => document.body.dataset.problem || null);
}

/// Driver lines through the page's hook; the dumps they printed, parsed.
export async function run(page, lines) {
  const text = await page.evaluate((l) => bvTest.run(l), Array.isArray(lines) ? lines.join('\n') : lines);
  return text.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
}
export async function dump(page, ...fields) {
  return page.evaluate((f) => bvTest.dump(f), fields);
}

/// Every change so far is in IndexedDB.
export async function settled(page) {
  await page.waitForFunction(() => !bvTest.busy(), { timeout: 20000 });
}

/// A finger on the named button where it is drawn, as a player touches it; the page takes the
/// touch in its next frames (time stands still under the hook until the test advances it).
export async function touch(page, name) {
  const at = await page.evaluate((n) => bvTest.locate(n), name);
  if (!at) throw new Error(`${name} is not shown`);
  const frames = await page.evaluate(() => bvPage.frames);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForFunction((f) => bvPage.frames > f + 1, {}, frames);
  return at;
}

export async function shot(page, name) {
  const file = path.join(shots, name + '.png');
  await page.screenshot({ path: file });
  return file;
}

/// The same driver lines run by the desktop's headless driver (with `env` added to its
/// environment, such as a zone in TZ); its dumps, parsed.
export function desktop(lines, env = {}) {
  const script = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'bv-script-')), 'run.script');
  fs.writeFileSync(script, lines.join('\n') + '\n');
  const out = execFileSync(native, ['--headless', '--script', script], { encoding: 'utf8', env: { ...process.env, ...env } });
  return out.split('\n').filter((l) => l.trim()).map((l) => JSON.parse(l));
}

/// The driver lines that give the desktop's driver the store a page dumped.
export const storeLines = (d) => Object.entries(d.store).map(([k, v]) => (typeof v === 'number' ? `store int ${k} ${v}` : `store text ${k} ${v}`));

/** The folder's server and one browser, started before a test file's cases and closed after
 * them; read `.server` and `.browser` inside the cases. */
export function servedBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch();
  });
  after(async () => {
    await shared.browser?.close();
    await shared.server?.close();
  });
  return shared;
}
