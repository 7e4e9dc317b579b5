// The maths report pages in a real browser (headless Chromium driven by puppeteer-core from
// tools/report): every chart is drawn with its marks, at every bet of the page; the figures
// the page shows are `math par --format json`'s; the rows table sorts; the page fetches
// nothing; the comparison page links to pages that open.
//   node tests/math_commands/report_page.browser.mjs --brightvault build/brightvault --work DIR [--screenshots DIR]
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const argument = (name) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : undefined;
};
const brightvault = argument('--brightvault');
const work = argument('--work');
const screenshots = argument('--screenshots');
if (!brightvault || !work) throw new Error('usage: report_page.browser.mjs --brightvault EXE --work DIR [--screenshots DIR]');

const here = path.dirname(new URL(import.meta.url).pathname);
const packages = path.resolve(here, '../../tools/report');
let puppeteer;
try {
  puppeteer = createRequire(path.join(packages, 'package.json'))('puppeteer-core');
} catch (error) {
  throw new Error('puppeteer-core is not installed in tools/report: run scripts/setup.sh (' + error.message + ')');
}

/** Debian's chromium, or the one on PATH, or BV_CHROMIUM. */
function chromium() {
  if (process.env.BV_CHROMIUM) return process.env.BV_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':').concat('/usr/bin')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH: run scripts/setup.sh');
}

const run = (...args) => execFileSync(brightvault, args, { encoding: 'utf8', maxBuffer: 64 << 20 });
const CHARTS = ['contributions', 'distribution', 'fan', 'broke', 'band', 'plinko-drops', 'plinko-pockets'];
const MACHINES = ['machine2', 'machine10'];

let browser;
let profile;
const pars = {};

before(async () => {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  for (const m of MACHINES) {
    run('math', 'report', m, '--out', path.join(work, m + '.html'), '--threads', '4');
    pars[m] = JSON.parse(run('math', 'par', m, '--format', 'json'));
  }
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bv-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile];
  // Chromium refuses to start as root inside its sandbox; users are not root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium(), headless: true, args, defaultViewport: { width: 1240, height: 1000 } });
});

after(async () => {
  if (browser) await browser.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

/** A page that may load nothing but files: every other request fails the test. */
async function open(file) {
  const page = await browser.newPage();
  const fetched = [];
  const errors = [];
  await page.setRequestInterception(true);
  page.on('request', (r) => {
    if (r.url().startsWith('file:') || r.url().startsWith('data:') || r.url().startsWith('about:')) r.continue();
    else {
      fetched.push(r.url());
      r.abort();
    }
  });
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
  await drawn(page);
  return { page, fetched, errors };
}

async function drawn(page) {
  await page.waitForFunction(() => window.bvReport && window.bvReport.state !== 'drawing', { timeout: 30000 });
  await page.evaluate(() => window.bvReport.ready);
  assert.equal(await page.evaluate(() => window.bvReport.state), 'drawn');
}

/** For each chart on the page: whether it has an SVG, and how many marks each of its mark groups draws. */
const chartMarks = (page) =>
  page.evaluate(() =>
    Object.fromEntries([...document.querySelectorAll('.chart[data-chart]')].map((c) => [c.dataset.chart, {
      svg: c.querySelector('svg') !== null,
      marks: [...c.querySelectorAll('svg g.role-mark')].map((g) => ({ kind: g.getAttribute('class'), items: g.children.length })),
    }])));

const figures = (page, table) =>
  page.evaluate((t) => Object.fromEntries([...document.querySelectorAll(`[data-table="${t}"] [data-figure]`)].map((e) => [e.dataset.figure, { value: e.dataset.value, text: e.textContent }])), table);

const grouped = (v, digits) => Number(v).toLocaleString('en-US', { minimumFractionDigits: digits, maximumFractionDigits: digits });

for (const machine of MACHINES) {
  test(machine + ': every chart is drawn and the figures are math par\'s at every bet', async () => {
    const par = pars[machine];
    const { page, fetched, errors } = await open(path.join(work, machine + '.html'));
    const data = await page.evaluate(() => JSON.parse(document.getElementById('report-data').textContent));
    assert.deepEqual(data.par, par, 'the page holds the par sheet as math par prints it');
    for (let i = 0; i < par.bets.length; ++i) {
      const bet = par.bets[i];
      if (i > 0) {
        await page.select('#bet', String(bet));
        await drawn(page);
      }
      const at = data.byBet[i];
      const sheet = par.byBet[i];
      const expected = CHARTS.filter((c) => at.session.fan || (c !== 'fan' && c !== 'broke'));
      const charts = await chartMarks(page);
      assert.deepEqual(Object.keys(charts).sort(), [...expected].sort(), 'charts at a bet of ' + bet);
      for (const [name, c] of Object.entries(charts)) {
        assert.ok(c.svg, name + ' is drawn as SVG');
        assert.ok(c.marks.length > 0 && c.marks.every((m) => m.items > 0), name + ' draws every mark layer at ' + bet);
      }
      // One bar per share of the return, one point per distinct win, a point per simulation run.
      const items = (name, kind) => charts[name].marks.filter((m) => m.kind.includes(kind)).reduce((n, m) => n + m.items, 0);
      assert.equal(items('contributions', 'mark-rect'), at.contributions.length);
      assert.equal(items('distribution', 'mark-symbol'), at.distribution.length);
      assert.equal(items('band', 'mark-symbol'), at.simulations.length);
      assert.equal(items('plinko-pockets', 'mark-rect'), data.plinko.pockets.length);
      assert.equal(items('plinko-drops', 'mark-rect'), Object.keys(data.plinko.byDropPoint).length);

      const shown = await figures(page, 'summary');
      const want = {
        rtp: sheet.rtp.value, paytableRtp: par.paytableRtp.value, hitFrequency: par.hitFrequency.probability,
        standardDeviation: sheet.standardDeviation, volatilityIndex90: sheet.volatilityIndex['90'],
        volatilityIndex95: sheet.volatilityIndex['95'], volatilityIndex99: sheet.volatilityIndex['99'],
        largestWin: sheet.largestWin, largestPays: par.largestPays,
      };
      if (par.wheel) Object.assign(want, { wheelRtp: sheet.wheelRtp.value, wheelProbability: par.wheel.probability });
      assert.deepEqual(Object.keys(shown).sort(), Object.keys(want).sort());
      for (const [name, value] of Object.entries(want)) assert.equal(Number(shown[name].value), value, name + ' at ' + bet);
      assert.ok(shown.rtp.text.startsWith(grouped(sheet.rtp.value * 100, 4) + ' %'), shown.rtp.text);
      assert.ok(shown.hitFrequency.text.startsWith(grouped(par.hitFrequency.probability * 100, 4) + ' %'), shown.hitFrequency.text);
      assert.ok(shown.largestWin.text.startsWith(grouped(sheet.largestWin, 0)), shown.largestWin.text);
      const ranges = await figures(page, 'ranges');
      for (const r of sheet.rtpRange95) {
        assert.equal(Number(ranges['rtpLow95_' + r.spins].value), r.low);
        assert.equal(Number(ranges['rtpHigh95_' + r.spins].value), r.high);
      }
      if (screenshots && (i === 0 || i === par.bets.length - 1)) {
        fs.mkdirSync(screenshots, { recursive: true });
        await page.screenshot({ path: path.join(screenshots, `${machine}_bet${bet}.png`), fullPage: true });
      }
    }
    assert.deepEqual(fetched, [], 'the page fetches nothing');
    assert.deepEqual(errors, [], 'the page runs without errors');
    await page.close();
  });
}

test('the rows table sorts on a click of a heading and holds the sheet\'s rows', async () => {
  const par = pars.machine2;
  const { page } = await open(path.join(work, 'machine2.html'));
  const column = (name) => page.$$eval(`[data-table="rows"] tbody [data-figure="${name}"]`, (cells) => cells.map((c) => c.dataset.value));
  assert.deepEqual((await column('probability')).map(Number), par.rows.map((r) => r.probability));
  assert.deepEqual(await column('name'), par.rows.map((r) => r.name));
  const heading = '[data-table="rows"] th[data-column="probability"]';
  await page.click(heading);
  const up = (await column('probability')).map(Number);
  assert.deepEqual(up, [...up].sort((a, b) => a - b));
  assert.equal(await page.$eval(heading, (h) => h.getAttribute('aria-sort')), 'ascending');
  await page.click(heading);
  const down = (await column('probability')).map(Number);
  assert.deepEqual(down, [...up].sort((a, b) => b - a));
  await page.close();
});

test('the comparison page draws its charts and links to a page for each machine', async () => {
  const folder = path.join(work, 'all');
  run('math', 'report', '--all', '--out', folder, '--threads', '8', '--players', '1000');
  const { page, fetched, errors } = await open(path.join(folder, 'index.html'));
  const charts = await chartMarks(page);
  assert.deepEqual(Object.keys(charts).sort(), ['bust-by-bet', 'rtp-top']);
  for (const [name, c] of Object.entries(charts)) assert.ok(c.svg && c.marks.every((m) => m.items > 0), name);
  const links = await page.$$eval('[data-table="machines"] tbody a', (as) => as.map((a) => a.getAttribute('href')));
  assert.equal(links.length, 16);
  for (const link of links) assert.ok(fs.existsSync(path.join(folder, link)), link);
  const lines = await page.evaluate(() => JSON.parse(document.getElementById('report-data').textContent).machines);
  for (const machine of MACHINES) {
    const line = lines.find((l) => l.machine === machine);
    const par = pars[machine];
    assert.equal(line.rtpFirst, par.byBet[0].rtp.value);
    assert.equal(line.rtpTop, par.byBet[par.byBet.length - 1].rtp.value);
    assert.equal(line.hitFrequency, par.hitFrequency.probability);
  }
  if (screenshots) await page.screenshot({ path: path.join(screenshots, 'comparison.png'), fullPage: true });
  // A machine's link opens its page, drawn.
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }), page.click('[data-table="machines"] tbody a[href="machine2.html"]')]);
  await drawn(page);
  assert.equal(await page.$eval('h1', (h) => h.textContent), 'machine2: the maths');
  assert.deepEqual(fetched, []);
  assert.deepEqual(errors, []);
  await page.close();
});
