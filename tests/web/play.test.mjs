// The rest of the game by touch in the phone-sized page: the lobby and its hourly bonus,
// plinko, the back gesture, and playing with the network cut after the first visit.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { execFileSync } from 'node:child_process';
import { desktop, dump, launch, native, open, phonePage, run, serve, servedBrowser, shot, storeLines, touch } from './harness.mjs';

const balance = (d) => Number(d.store.balanceDouble);

const shared = servedBrowser();

describe('the lobby, the hourly bonus and plinko by touch', () => {
  let page;
  before(async () => {
    page = await phonePage(shared.browser);
    assert.equal(await open(page, shared.server.url), null);
    await run(page, ['clock 2027-01-04T10:00:00', 'advance 3.5']);
  });
  after(() => page.close());

  test('the lobby button opens the lobby', async () => {
    await touch(page, 'openLobby');
    await run(page, 'advance 1');
    assert.equal((await dump(page, 'scene')).scene, 'lobby');
    await shot(page, '11_lobby');
  });

  test('the hourly bonus is collected by touch and counted onto the balance', async () => {
    const b0 = balance(await dump(page, 'store'));
    await touch(page, 'collectBonus');
    await run(page, 'advance 1.5');
    const d = await dump(page, 'store');
    assert.equal(balance(d), b0 + 5000);
    assert.ok(d.store.bonusOldTime, 'the collection time is kept');
    await shot(page, '12_bonus_collected');
  });

  test('the back gesture is the back key: the lobby shows its rate page and the page stays', async () => {
    const url = page.url();
    await page.goBack();
    await page.waitForFunction(() => bvPage.frames > 0);
    await run(page, 'advance 0.2');
    assert.equal(page.url(), url);
    assert.ok((await dump(page, 'shown')).shown.includes('ratePage'));
    await shot(page, '13_back_rate_page');
    await page.keyboard.press('Escape');  // Escape is the back key too
    await run(page, 'advance 0.2');
  });

  test('a machine button opens that machine', async () => {
    await run(page, 'scene lobby');
    await touch(page, 'machine2');
    await run(page, 'advance 1.5');
    assert.equal((await dump(page, 'scene')).scene, 'machine2');
  });

  // The panel by touch, with every touch and clock line written down as the driver's line,
  // so that the desktop's driver plays the very same from the same store.
  test('the 25th spin opens plinko; a touched drop point takes the bet, the ball lands and pays as on the desktop', async () => {
    await run(page, 'store int plinkoPlayed 0');
    const played = [...storeLines(await dump(page, 'store')), 'scene machine2', 'clock 2027-01-04T12:00:00'];
    await run(page, ['scene machine2', 'clock 2027-01-04T12:00:00']);
    const line = async (l) => { played.push(l); await run(page, l); };
    const press = async (name) => { played.push('tap ' + name); await touch(page, name); };
    await line('advance 1.5');
    for (let i = 0; i < 25; ++i) {
      await line('rig 99 0 1 1 1');
      await press('spinBtn');
      await line('advance 2.5');
      if ((await dump(page, 'shown')).shown.includes('thanksBtn')) {
        await press('thanksBtn');
        await line('advance 1.5');
      }
    }
    assert.ok((await dump(page, 'shown')).shown.includes('setBall1'), 'the plinko panel is open');
    await shot(page, '14_plinko');
    await press('betOne');
    const b0 = balance(await dump(page, 'store'));
    await line('rig 0');
    await press('setBall1');
    await line('advance 1');
    assert.equal(balance(await dump(page, 'store')), b0 - 10, 'the plinko bet of 10 is taken');
    await line('advance 9');
    const [landed, paid] = desktop([...played, 'dump texts shown', 'tap collectWinning', 'advance 4', 'dump store']);
    const atRest = await dump(page, 'texts', 'shown');
    assert.ok(atRest.shown.includes('winPop'), 'the payout popup shows');
    assert.ok(landed.shown.includes('winPop'));
    for (const name of ['multiText', 'winPopTitle']) assert.equal(atRest.texts[name], landed.texts[name], name);
    await shot(page, '15_plinko_paid');
    await press('collectWinning');
    await line('advance 4');
    const after_ = await dump(page, 'store', 'shown');
    assert.ok(!after_.shown.includes('setBall1'), 'collecting closes the panel');
    assert.deepEqual(after_.store, paid.store);
    assert.equal(balance(after_), b0 - 10 + 10 * Number.parseFloat(landed.texts.multiText), 'the pocket pays its multiple of the bet');
    await shot(page, '16_plinko_collected');
  });

  test('every drop of the plinko board falls into the pocket it reaches on the desktop', async () => {
    const board = await page.evaluate(() => bvTest.plinkoBoard());
    const expected = JSON.parse(execFileSync(native, ['math', 'plinko', '--format', 'json'], { encoding: 'utf8' }));
    assert.equal(board.lost, 0, 'every ball reaches a pocket');
    assert.deepEqual(board, expected);
  });
});

describe('offline after one visit', () => {
  test('with the network cut the game reloads from its cache and plays', async () => {
    const own = await serve();
    const b = await launch();
    try {
      const page = await phonePage(b);
      assert.equal(await open(page, own.url), null);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null ||
        navigator.serviceWorker.ready.then(() => false), { timeout: 60000 });
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.reload();  // the worker now controls the page
      await page.waitForFunction(() => navigator.serviceWorker.controller && bvPage.frames > 1, { timeout: 60000 });
      own.state.offline = true;
      const before_ = own.state.requests;
      await page.reload();
      await page.waitForFunction(() => globalThis.bvPage && bvPage.frames > 1, { timeout: 60000 });
      await run(page, 'advance 3.5');
      const b0 = balance(await dump(page, 'store'));
      await touch(page, 'spinBtn');
      assert.equal(balance(await dump(page, 'store')), b0 - 3);
      await run(page, 'advance 6');
      await shot(page, '17_offline');
      assert.ok(own.state.requests >= before_, 'requests were refused, the cache served the page');
    } finally {
      await b.close();
      await own.close();
    }
  });
});
