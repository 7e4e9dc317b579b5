// The wall clock's zone in the browser: the page plays in the zone the browser names, and
// the hourly bonus keeps an hour between instants across a change to or from summer time,
// as the desktop does in the same zone. Time is the test hook's virtual clock throughout.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { desktop, dump, open, phonePage, run, servedBrowser, shot, storeLines, touch } from './harness.mjs';

const shared = servedBrowser();

// Each case collects the bonus half an hour before the zone's clocks change, so the hour
// to the next one spans the change.
const cases = [
  { zone: 'Europe/Berlin', collect: '2027-03-28T01:30:00', change: 'clocks go forward at 02:00' },
  { zone: 'Europe/Berlin', collect: '2027-10-31T02:30:00', change: 'clocks go back at 03:00 (02:30 comes twice)' },
  { zone: 'America/New_York', collect: '2027-11-07T01:30:00', change: 'clocks go back at 02:00 (01:30 comes twice)' },
];
// Moments after the collection, in seconds: just after it, half the hour (across the
// change), the last second before the hour ends, and just after its end.
const since = [1.5, 1800, 3599, 3600.5];

describe('the hourly bonus across a summer-time change in the browser\'s zone', () => {
  for (const c of cases) {
    test(`${c.zone}, ${c.change}`, async () => {
      const page = await phonePage(shared.browser);
      try {
        await page.emulateTimezone(c.zone);
        assert.equal(await open(page, shared.server.url), null);
        assert.equal(await page.evaluate(() => Intl.DateTimeFormat().resolvedOptions().timeZone), c.zone);
        const start = await dump(page, 'store');
        const lines = [`clock ${c.collect}`, 'scene lobby', 'advance 1'];
        await run(page, lines);
        await touch(page, 'collectBonus');
        const played = [...storeLines(start), ...lines, 'tap collectBonus'];
        const seen = [];
        let last = 0;
        for (const [i, at] of since.entries()) {
          const step = `advance ${at - last}`;
          last = at;
          played.push(step, 'dump store texts shown');
          await run(page, step);
          seen.push(await dump(page, 'store', 'texts', 'shown'));
          if (i === 1) await shot(page, `20_bonus_${c.zone.replace('/', '_')}_${c.collect.slice(5, 10)}`);
        }
        const expected = desktop(played, { TZ: c.zone });
        const pick = (d) => ({ bonusOldTime: d.store.bonusOldTime, balance: d.store.balanceDouble, timeText: d.texts.timeText,
          ready: d.shown.includes('collectAfter') });
        assert.deepEqual(seen.map(pick), expected.map(pick));
        // Half an hour left half an hour on, across the change; ready after one hour, no sooner.
        assert.match(seen[1].texts.timeText, /^(30:00|29:59)$/);
        assert.ok(!pick(seen[2]).ready && pick(seen[3]).ready, 'ready after exactly an hour');
        // The collection's instant is the zone's: in UTC the same local time is another instant.
        const [utc] = desktop([...storeLines(start), ...lines, 'tap collectBonus', 'advance 1.5', 'dump store'], { TZ: 'Etc/UTC' });
        assert.notEqual(utc.store.bonusOldTime, seen[0].store.bonusOldTime);
      } finally {
        await page.close();
      }
    });
  }
});
