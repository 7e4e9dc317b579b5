// The game in a phone-sized headless chromium, played by touch from the served folder.
// Time under the page's test hook stands still except where a test advances it, so every
// moment below is one of the game's clock, never a wait on the wall clock.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { desktop, dump, open, phonePage, run, servedBrowser, settled, shot, touch } from './harness.mjs';

const balance = (d) => Number(d.store.balanceDouble);
// A spin of the flagship from a fresh store: the splash's 3 s, then the seed, then SPIN.
const SEED = 'seed 7';
const SPIN_SECONDS = 12;

const shared = servedBrowser();

describe('a phone plays the flagship by touch', () => {
  let page;
  before(async () => {
    page = await phonePage(shared.browser);
    assert.equal(await open(page, shared.server.url), null);
  });
  after(() => page.close());

  test('the splash shows, then the flagship', async () => {
    assert.equal((await dump(page, 'scene')).scene, 'splash');
    await shot(page, '01_splash');
    await run(page, 'advance 3.5');
    const d = await dump(page, 'scene', 'store');
    assert.equal(d.scene, 'machine2');
    assert.equal(balance(d), 50000);
    await shot(page, '02_flagship');
  });

  test('the canvas fills the viewport at the pixel ratio', async () => {
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.getBoundingClientRect().width, cssH: c.getBoundingClientRect().height };
    });
    assert.deepEqual(size, { w: 1082, h: 2402, cssW: 412, cssH: 915 });
  });

  test('a touch on SPIN takes the bet and pays as the same seed does on the desktop', async () => {
    const [expected] = desktop(['scene splash', 'advance 3.5', SEED, 'tap spinBtn', `advance ${SPIN_SECONDS}`, 'dump store']);
    await run(page, SEED);
    const before_ = balance(await dump(page, 'store'));
    await touch(page, 'spinBtn');
    const taken = await dump(page, 'store');
    assert.equal(balance(taken), before_ - 3, 'the bet of 3 is taken at the touch');
    await run(page, 'advance 0.5');
    await shot(page, '03_spinning');
    await run(page, `advance ${SPIN_SECONDS - 0.5}`);
    const paid = await dump(page, 'store', 'interactable');
    assert.deepEqual(paid.store, expected.store);
    assert.ok(paid.interactable.includes('spinBtn'));
    await shot(page, '04_paid');
  });

  test('a touch let go away from SPIN does not spin', async () => {
    const at = await page.evaluate(() => bvTest.locate('spinBtn'));
    const b0 = balance(await dump(page, 'store'));
    const frames = await page.evaluate(() => bvPage.frames);
    const session = await page.createCDPSession();
    const point = (x, y) => [{ x, y, id: 1 }];
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(at.x, at.y) });
    await session.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(at.x, at.y - 300) });
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await page.waitForFunction((f) => bvPage.frames > f + 2, {}, frames);
    await run(page, 'advance 3');
    assert.equal(balance(await dump(page, 'store')), b0);
  });

  test('holding SPIN 1.5 s by touch starts automatic spinning', async () => {
    const at = await page.evaluate(() => bvTest.locate('spinBtn'));
    const b0 = balance(await dump(page, 'store'));
    const session = await page.createCDPSession();
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 2 }] });
    let frames = await page.evaluate(() => bvPage.frames);
    await page.waitForFunction((f) => bvPage.frames > f + 1, {}, frames);
    await run(page, 'advance 1.6');
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    frames = await page.evaluate(() => bvPage.frames);
    await page.waitForFunction((f) => bvPage.frames > f + 1, {}, frames);
    await run(page, 'advance 20');
    const d = await dump(page, 'store', 'shown');
    assert.ok(balance(d) !== b0 || d.shown.includes('stopBtn'), 'spins went on by themselves');
    await shot(page, '05_auto_spin');
  });
});
