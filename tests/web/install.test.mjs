// Installable to the home screen: the manifest and the service worker make the page
// installable, with the game's own icons at the sizes they say.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';
import { open, phonePage, servedBrowser, site } from './harness.mjs';

const shared = servedBrowser();

/// Opens the game and reloads it once its worker is ready, so that the worker serves it.
async function openControlled(page, url) {
  assert.equal(await open(page, url), null);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await page.waitForFunction(() => navigator.serviceWorker.controller && globalThis.bvPage && bvPage.frames > 1, { timeout: 60000 });
}

/// A PNG's width and height, from its header.
function pngSize(bytes) {
  assert.equal(bytes.subarray(1, 4).toString('latin1'), 'PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

describe('installable', () => {
  test('the manifest names the game, its icons and a standalone portrait screen, and chromium finds nothing missing', async () => {
    const page = await phonePage(shared.browser);
    try {
      await openControlled(page, shared.server.url);
      const cdp = await page.createCDPSession();
      assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
      const { errors } = await cdp.send('Page.getAppManifest');
      assert.deepEqual(errors, []);
      const manifest = JSON.parse(fs.readFileSync(path.join(site, 'manifest.webmanifest'), 'utf8'));
      assert.equal(manifest.name, 'Brightvault');
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.orientation, 'portrait');
      assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
      assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
      const sizes = new Set();
      for (const icon of manifest.icons) {
        const [w, h] = pngSize(fs.readFileSync(path.join(site, icon.src)));
        assert.equal(icon.sizes, `${w}x${h}`, icon.src);
        assert.equal(icon.type, 'image/png');
        sizes.add(`${icon.sizes} ${icon.purpose || 'any'}`);
      }
      for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(sizes.has(wanted), wanted);
      assert.equal(await page.evaluate(() => new URL(navigator.serviceWorker.controller.scriptURL).pathname), '/sw.js');
    } finally {
      await page.close();
    }
  });
});
