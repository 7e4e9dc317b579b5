// Draws a maths report page from the data in its "report-data" element: the tables as HTML,
// each chart as a Vega-Lite specification that vega-embed draws as SVG. The page holds
// every bet's figures; switching the bet draws that bet's again, without a network.
//
// window.bvReport.ready resolves, once every chart of the view is drawn, to the names of
// the charts; window.bvReport.state is "drawing", "drawn" or "failed".
(function () {
  'use strict';

  const data = JSON.parse(document.getElementById('report-data').textContent);
  const root = document.getElementById('report');
  const report = { state: 'drawing', ready: Promise.resolve([]), charts: [] };
  window.bvReport = report;

  // ---- small helpers -------------------------------------------------------------------

  /** An element with attributes, handlers and children; strings become text, never HTML. */
  function el(tag, props, ...kids) {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(props || {})) {
      if (v === undefined || v === null) continue;
      if (k === 'class') e.className = v;
      else if (k === 'text') e.textContent = v;
      else if (k === 'dataset') Object.assign(e.dataset, v);
      else if (k.startsWith('on')) e.addEventListener(k.slice(2), v);
      else e.setAttribute(k, v);
    }
    for (const kid of kids.flat()) if (kid !== undefined && kid !== null) e.append(kid);
    return e;
  }

  const grouped = (v, digits = 0) =>
    Number(v).toLocaleString('en-US', { minimumFractionDigits: digits, maximumFractionDigits: digits });
  const percent = (share, digits = 4) => grouped(share * 100, digits) + ' %';
  const oneIn = (n) => (n === null || n === undefined ? 'never' : '1 in ' + grouped(n, n < 100 ? 2 : n < 10000 ? 1 : 0));
  const decimals = (v, digits) => grouped(v, digits);
  /** The powers of ten from `low` to `high` (for the ticks of a log or symmetric log axis), with 0 first when asked. */
  function powersOfTen(low, high, withZero) {
    const out = withZero ? [0] : [];
    for (let e = Math.floor(Math.log10(low)); Math.pow(10, e) <= high * 1.0001; ++e) if (Math.pow(10, e) >= low / 1.0001) out.push(Math.pow(10, e));
    return out;
  }

  /** A table cell showing `text` for a figure whose full value is `value`. */
  function figureCell(name, value, text) {
    return el('td', { class: 'figure', dataset: { figure: name, value: String(value) }, text });
  }

  // ---- charts ----------------------------------------------------------------------------

  const palette = { paytable: '#2f6db5', wheel: '#e0861a', band: '#2f6db5', accent: '#c2410c', ink: '#1f2937' };
  const chartConfig = {
    font: 'DejaVu Sans, Verdana, sans-serif',
    axis: { labelFontSize: 11, titleFontSize: 12, gridColor: '#e5e7eb' },
    view: { stroke: null },
    legend: { labelFontSize: 11, titleFontSize: 11 },
  };
  let pending = [];
  // The data of a layer that draws one mark at a fixed place (a line across at a value).
  const ONE = { values: [{}] };

  /** A section holding one chart; the chart is drawn into it at once. */
  function chart(name, title, caption, spec) {
    const box = el('div', { class: 'chart', dataset: { chart: name } });
    const section = el('section', { class: 'panel' }, el('h3', { text: title }), caption ? el('p', { class: 'caption', text: caption }) : null, box);
    const full = Object.assign({ config: chartConfig }, spec);
    pending.push(
      vegaEmbed(box, full, { renderer: 'svg', actions: false, mode: 'vega-lite' })
        .then(() => name)
        .catch((error) => {
          box.append(el('p', { class: 'error', text: 'This chart could not be drawn: ' + error.message }));
          throw error;
        })
    );
    return section;
  }

  function settle() {
    const drawing = pending;
    pending = [];
    report.state = 'drawing';
    report.ready = Promise.all(drawing).then(
      (names) => {
        report.state = 'drawn';
        report.charts = names;
        return names;
      },
      (error) => {
        report.state = 'failed';
        throw error;
      }
    );
    report.ready.catch(() => {});
  }

  // ---- sortable tables -------------------------------------------------------------------

  /**
   * A table whose columns sort on a click of their heading. `columns`: {key, title, numeric}.
   * `rows`: arrays of cells, each {text, sort, figure?, value?, link?}.
   */
  function sortableTable(name, columns, rows) {
    const body = el('tbody');
    const heads = columns.map((c, i) =>
      el('th', { scope: 'col', class: c.numeric ? 'numeric sortable' : 'sortable', dataset: { column: c.key }, 'aria-sort': 'none', tabindex: '0', onclick: () => sortBy(i), onkeydown: (e) => { if (e.key === 'Enter') sortBy(i); } }, c.title)
    );
    const order = rows.map((_, i) => i);
    let sorted = { column: -1, ascending: true };
    function cell(c, column) {
      const props = { class: column.numeric ? 'numeric' : null };
      if (c.figure) Object.assign(props, { dataset: { figure: c.figure, value: String(c.value) } });
      if (c.link) return el('td', props, el('a', { href: c.link, text: c.text }));
      return el('td', Object.assign(props, { text: c.text }));
    }
    function draw() {
      body.replaceChildren(...order.map((r) => el('tr', null, rows[r].map((c, i) => cell(c, columns[i])))));
    }
    function sortBy(i) {
      const ascending = sorted.column === i ? !sorted.ascending : true;
      sorted = { column: i, ascending };
      const key = (r) => rows[r][i].sort;
      order.sort((a, b) => {
        const x = key(a), y = key(b);
        const c = typeof x === 'number' && typeof y === 'number' ? x - y : String(x).localeCompare(String(y));
        return (ascending ? c : -c) || a - b;
      });
      heads.forEach((h, j) => h.setAttribute('aria-sort', j === i ? (ascending ? 'ascending' : 'descending') : 'none'));
      draw();
    }
    draw();
    return el('table', { class: 'rows', dataset: { table: name } }, el('thead', null, el('tr', null, heads)), body);
  }

  // ---- a machine's page ----------------------------------------------------------------

  function machinePage() {
    const par = data.par;
    const settings = data.settings;
    const bets = par.bets;
    const fromHash = Number((location.hash.match(/bet=(\d+)/) || [])[1]);
    let betIndex = Math.max(0, bets.indexOf(fromHash));

    const select = el('select', { id: 'bet', onchange: () => { betIndex = select.selectedIndex; history.replaceState(null, '', '#bet=' + bets[betIndex]); drawBet(); } },
      bets.map((b, i) => el('option', { value: String(b), selected: i === betIndex ? 'selected' : null, text: grouped(b) })));
    const atBet = el('div', { id: 'at-bet' });
    root.append(
      el('header', null,
        el('h1', { text: data.machine + ': the maths' }),
        el('p', { class: 'lead', text: 'The base game at each bet of the ladder the machine starts with (the 2x period, free spins and the multiplier box are not counted): the exact par sheet, sessions drawn from its exact law, and short simulation runs through the real controllers.' }),
        el('label', { class: 'bet-choice' }, 'Bet ', select, el('span', { class: 'muted', text: ' credits (' + bets.length + (bets.length === 1 ? ' bet' : ' bets') + ' in this report)' }))),
      atBet,
      plinkoSection(data.plinko));

    function drawBet() {
      const sheet = par.byBet[betIndex];
      const at = data.byBet[betIndex];
      atBet.replaceChildren(
        el('div', { class: 'columns' }, summary(par, sheet), contributionChart(at)),
        rowsSection(par, sheet),
        distributionChart(at),
        sessionSection(at.session, settings),
        bandSection(sheet, at));
      settle();
    }
    drawBet();
  }

  function summary(par, sheet) {
    const lines = [['RTP', figureCell('rtp', sheet.rtp.value, percent(sheet.rtp.value))]];
    if (par.wheel) {
      lines.push(['  of it the paytable\u2019s', figureCell('paytableRtp', par.paytableRtp.value, percent(par.paytableRtp.value))]);
      lines.push(['  of it the wheel\u2019s', figureCell('wheelRtp', sheet.wheelRtp.value, percent(sheet.wheelRtp.value))]);
    } else {
      lines.push(['  of it the paytable\u2019s', figureCell('paytableRtp', par.paytableRtp.value, percent(par.paytableRtp.value))]);
    }
    lines.push(['Hit frequency', figureCell('hitFrequency', par.hitFrequency.probability, percent(par.hitFrequency.probability) + ' (' + oneIn(par.hitFrequency.oneIn) + ')')]);
    if (par.wheel) lines.push(['Bonus wheel', figureCell('wheelProbability', par.wheel.probability, percent(par.wheel.probability) + ' of spins (' + oneIn(par.wheel.oneIn) + ')')]);
    lines.push(['Standard deviation', figureCell('standardDeviation', sheet.standardDeviation, decimals(sheet.standardDeviation, 4) + ' bets')]);
    for (const level of Object.keys(sheet.volatilityIndex))
      lines.push(['Volatility index ' + level + ' %', figureCell('volatilityIndex' + level, sheet.volatilityIndex[level], decimals(sheet.volatilityIndex[level], 4) + ' bets')]);
    lines.push(['Largest win', figureCell('largestWin', sheet.largestWin, grouped(sheet.largestWin) + ' credits')]);
    lines.push(['Largest pay', figureCell('largestPays', par.largestPays, grouped(par.largestPays) + ' \u00d7 bet' + (par.largestPaysRow ? ' (' + par.largestPaysRow + ')' : ''))]);
    return el('section', { class: 'panel summary' },
      el('h2', { text: 'Par summary at a bet of ' + grouped(sheet.bet) }),
      el('table', { class: 'figures', dataset: { table: 'summary' } }, el('tbody', null, lines.map(([label, cell]) => el('tr', null, el('th', { scope: 'row', text: label }), cell)))),
      el('p', { class: 'caption', text: 'VI = z \u00d7 standard deviation of one spin\u2019s return (z = 1.645, 1.960, 2.576).' + (par.wheel ? ' The wheel pays fixed credits, so its share falls as the bet rises.' : '') }));
  }

  function rowsSection(par, sheet) {
    const columns = [
      { key: 'row', title: 'Row', numeric: true },
      { key: 'name', title: 'Name' },
      { key: 'pays', title: 'Pays (bets)', numeric: true },
      { key: 'probability', title: 'Probability', numeric: true },
      { key: 'oneIn', title: '1 in N', numeric: true },
      { key: 'contribution', title: 'Return (% of bet)', numeric: true },
    ];
    const rows = par.rows.map((r) => {
      const wheelShare = r.wheel ? r.wheelCreditsPerSpin.value / sheet.bet : 0;
      const share = r.contribution + wheelShare;
      const pays = r.wheel && r.pays === 0 ? 'wheel' : String(r.pays) + (r.wheel ? ' + wheel' : '');
      return [
        { text: String(r.row), sort: r.row, figure: 'row', value: r.row },
        { text: r.name, sort: r.name, figure: 'name', value: r.name },
        { text: pays, sort: typeof r.pays === 'number' ? r.pays : Number.MAX_VALUE },
        { text: decimals(r.probability, 10), sort: r.probability, figure: 'probability', value: r.probability },
        { text: r.oneIn === null ? 'never' : decimals(r.oneIn, 2), sort: r.oneIn === null ? Infinity : r.oneIn },
        { text: decimals(share * 100, 4), sort: share, figure: 'contribution', value: share },
      ];
    });
    return el('section', { class: 'panel' },
      el('h2', { text: 'The paytable\u2019s rows' }),
      el('p', { class: 'caption', text: 'Click a heading to sort. Probabilities are exact (p = ' + 'the fraction in the par sheet); a wheel row\u2019s return is its prizes at this bet.' }),
      sortableTable('rows', columns, rows));
  }

  function contributionChart(at) {
    const values = at.contributions.map((b) => ({ label: b.row === null ? b.name : b.row + '  ' + b.name, part: b.part, share: b.rtp * 100 }));
    const parts = ['paytable', 'wheel'].filter((p) => values.some((v) => v.part === p));
    const caption = 'Each row\u2019s share of the RTP at this bet' + (parts.includes('wheel') ? '; the bonus wheel\u2019s prizes are one bar of their own.' : '; this machine has no bonus wheel.');
    return chart('contributions', 'Where the return comes from', caption, {
      data: { values },
      mark: { type: 'bar', tooltip: true },
      encoding: {
        y: { field: 'label', type: 'nominal', sort: '-x', title: null, axis: { labelLimit: 220 } },
        x: { field: 'share', type: 'quantitative', title: 'share of the RTP (% of the bet)' },
        color: { field: 'part', type: 'nominal', title: null, scale: { domain: parts, range: parts.map((p) => palette[p]) }, legend: { orient: 'bottom' } },
        tooltip: [{ field: 'label', title: 'row' }, { field: 'share', title: '% of the bet', format: ',.4f' }],
      },
      width: 420,
      height: { step: 15 },
    });
  }

  function distributionChart(at) {
    const values = at.distribution.map((o) => ({ bets: o.bets, win: o.win, probability: o.probability, p: o.p }));
    const positive = values.filter((v) => v.bets > 0).map((v) => v.bets);
    const wideX = positive.length > 0 && Math.max(...positive) / Math.min(...positive) > 100;
    const ps = values.map((v) => v.probability);
    const logY = Math.max(...ps) / Math.min(...ps) > 100;
    const floor = logY ? Math.min(...ps) / 3 : 0;
    const top = positive.length > 0 ? Math.max(...positive) : 1;
    const x = { field: 'bets', type: 'quantitative', title: 'win of one spin (bets)' + (wideX ? ', symmetric log scale' : ''), scale: wideX ? { type: 'symlog', constant: 1 } : {},
      axis: wideX ? { values: powersOfTen(1, top, true), labelExpr: "format(datum.value, ',')" } : {} };
    const y = { field: 'probability', type: 'quantitative', title: 'probability' + (logY ? ' (log scale)' : ''), scale: logY ? { type: 'log', domain: [floor, 1] } : { domain: [0, 1] },
      axis: logY ? { values: powersOfTen(floor, 1, false), format: '.0e' } : { format: '.0%' } };
    return chart('distribution', 'One spin\u2019s win', 'The exact law of what one spin credits at this bet, in bets (' + values.length + ' distinct wins; a win of 0 is a loss).', {
      data: { values },
      layer: [
        { mark: { type: 'rule', color: palette.band, opacity: 0.6 }, encoding: { x, y, y2: { datum: floor } } },
        { mark: { type: 'point', filled: true, size: 45, color: palette.band }, encoding: { x, y, tooltip: [{ field: 'win', title: 'win (credits)', format: ',' }, { field: 'bets', title: 'bets', format: ',.4~f' }, { field: 'probability', format: '.6e' }, { field: 'p', title: 'exact' }] } },
      ],
      width: 860,
      height: 260,
    });
  }

  function sessionSection(session, settings) {
    const who = grouped(session.players) + ' players start with ' + grouped(session.balance) + ' credits and play ' + grouped(session.spins) + ' spins at a bet of ' + grouped(session.bet);
    const head = el('h2', { text: 'How long a balance lasts' });
    if (!session.fan)
      return el('section', { class: 'panel' }, head, el('p', { class: 'note', dataset: { note: 'session' }, text: 'No sessions at this bet: ' + session.note + '.' }));
    const fan = session.fan;
    const values = fan.spin.map((s, i) => ({ spin: s, p5: fan.p5[i], p25: fan.p25[i], p50: fan.p50[i], p75: fan.p75[i], p95: fan.p95[i], broke: fan.broke[i] }));
    const top = Math.max(...fan.p95), middle = Math.max(session.balance, ...fan.p50);
    const wide = top > 20 * middle;
    const x = { field: 'spin', type: 'quantitative', title: 'spin' };
    const yScale = wide ? { type: 'symlog', constant: session.bet } : { zero: false };
    const yAxis = wide ? { values: powersOfTen(session.bet, top, true), labelExpr: "format(datum.value, '~s')" } : { format: '~s' };
    const bandTitle = 'balance (credits)' + (wide ? ', symmetric log scale' : '');
    const end = session.end;
    const facts = el('table', { class: 'figures compact', dataset: { table: 'session' } }, el('tbody', null,
      el('tr', null, el('th', { scope: 'row', text: 'Mean end balance' }), figureCell('sessionMean', end.mean, grouped(end.mean, 0) + ' credits')),
      el('tr', null, el('th', { scope: 'row', text: 'Median end balance' }), figureCell('sessionMedian', end.percentiles['50'], grouped(end.percentiles['50']) + ' credits')),
      el('tr', null, el('th', { scope: 'row', text: 'Ends above the start' }), figureCell('sessionAboveStart', end.aboveStart, percent(end.aboveStart, 2))),
      el('tr', null, el('th', { scope: 'row', text: 'Broke before the last spin' }), figureCell('sessionBroke', end.broke, percent(end.broke, 2))),
      el('tr', null, el('th', { scope: 'row', text: 'Median spins until broke' }), figureCell('sessionMedianBroke', end.medianSpinsUntilBroke, end.medianSpinsUntilBroke === null ? 'more than ' + grouped(session.spins) : grouped(end.medianSpinsUntilBroke)))));
    return el('section', { class: 'panel' }, head,
      el('p', { class: 'caption', text: who + ', each spin drawn from the exact law above (seed ' + session.seed + '). The last spin is what ' + session.command + ' prints.' }),
      el('div', { class: 'columns' },
        chart('fan', 'The balance, spin by spin', 'Dark band: 25\u201375 % of players; light band: 5\u201395 %; line: the median; dashed: the starting balance.', {
          data: { values },
          layer: [
            { mark: { type: 'area', color: palette.band, opacity: 0.18 }, encoding: { x, y: { field: 'p5', type: 'quantitative', title: bandTitle, scale: yScale, axis: yAxis }, y2: { field: 'p95' } } },
            { mark: { type: 'area', color: palette.band, opacity: 0.38 }, encoding: { x, y: { field: 'p25', type: 'quantitative' }, y2: { field: 'p75' } } },
            { mark: { type: 'line', color: palette.ink, strokeWidth: 2 }, encoding: { x, y: { field: 'p50', type: 'quantitative' }, tooltip: [{ field: 'spin' }, { field: 'p5', format: ',' }, { field: 'p25', format: ',' }, { field: 'p50', title: 'median', format: ',' }, { field: 'p75', format: ',' }, { field: 'p95', format: ',' }] } },
            { data: ONE, mark: { type: 'rule', color: palette.accent, strokeDash: [4, 4] }, encoding: { y: { datum: session.balance } } },
          ],
          width: 420,
          height: 240,
        }),
        chart('broke', 'Gone broke by each spin', 'The share of players who could not pay one of the spins up to this one.', {
          data: { values },
          mark: { type: 'area', line: { color: palette.accent }, color: palette.accent, opacity: 0.25 },
          encoding: {
            x,
            y: { field: 'broke', type: 'quantitative', title: 'gone broke', axis: { format: '%' }, scale: { domain: [0, Math.max(0.01, ...fan.broke)] } },
            tooltip: [{ field: 'spin' }, { field: 'broke', format: '.2%' }],
          },
          width: 360,
          height: 240,
        })),
      facts);
  }

  function bandSection(sheet, at) {
    const band = at.band.map((b) => ({ spins: b.spins, low: b.low * 100, high: b.high * 100 }));
    const x = { field: 'spins', type: 'quantitative', title: 'spins (log scale)', scale: { type: 'log', domain: [700, 1.4e7] }, axis: { values: powersOfTen(1e3, 1e7, false), format: '~s' } };
    const layer = [
      { data: { values: band }, mark: { type: 'area', color: palette.band, opacity: 0.25 }, encoding: { x, y: { field: 'low', type: 'quantitative', title: 'RTP (% of the bet)', scale: { zero: false } }, y2: { field: 'high' }, tooltip: [{ field: 'spins', format: ',' }, { field: 'low', format: ',.2f' }, { field: 'high', format: ',.2f' }] } },
      { data: ONE, mark: { type: 'rule', color: palette.ink }, encoding: { y: { datum: at.rtp * 100 } } },
    ];
    let caption = 'Where the RTP of that many spins lies with 95 % confidence (the sheet\u2019s RTP \u00b1 1.96 \u03c3 / \u221an), and the line: the sheet\u2019s RTP.';
    let note = null;
    if (at.simulations) {
      const sims = at.simulations.map((s) => ({ spins: s.spins, rtp: s.rtp * 100, low: (s.rtp - s.margin) * 100, high: (s.rtp + s.margin) * 100, seed: s.seed, command: s.command }));
      layer.push({ data: { values: sims }, mark: { type: 'rule', color: palette.accent, strokeWidth: 2 }, encoding: { x, y: { field: 'low', type: 'quantitative' }, y2: { field: 'high' } } });
      layer.push({ data: { values: sims }, mark: { type: 'point', filled: true, size: 70, color: palette.accent, opacity: 1 }, encoding: { x, y: { field: 'rtp', type: 'quantitative' }, tooltip: [{ field: 'command' }, { field: 'rtp', title: 'RTP %', format: ',.2f' }, { field: 'low', title: '95 % low', format: ',.2f' }, { field: 'high', title: '95 % high', format: ',.2f' }] } });
      caption += ' Points: short runs through the real controllers, each with its own 95 % interval: ' + at.simulations.map((s) => s.command).join('; ') + '.';
    } else {
      note = el('p', { class: 'note', dataset: { note: 'simulation' }, text: 'No simulation points: ' + at.simulationNote + '.' });
    }
    const ranges = el('table', { class: 'figures compact', dataset: { table: 'ranges' } },
      el('thead', null, el('tr', null, el('th', { scope: 'col', text: 'spins' }), el('th', { scope: 'col', text: '95 % low' }), el('th', { scope: 'col', text: '95 % high' }))),
      el('tbody', null, sheet.rtpRange95.map((r) => el('tr', null, el('th', { scope: 'row', text: grouped(r.spins) }),
        figureCell('rtpLow95_' + r.spins, r.low, percent(r.low, 2)), figureCell('rtpHigh95_' + r.spins, r.high, percent(r.high, 2))))));
    return el('section', { class: 'panel' }, el('h2', { text: 'The RTP as the spins add up' }),
      el('div', { class: 'columns' },
        chart('band', 'The 95 % RTP band from 10\u00b3 to 10\u2077 spins', caption, { layer, width: 560, height: 260 }),
        el('div', null, ranges, note)));
  }

  function plinkoSection(plinko) {
    const points = Object.entries(plinko.byDropPoint).map(([point, ret]) => ({ point, ret }));
    const pockets = plinko.pockets.map((p) => ({ pocket: p.multiplier + '\u00d7', multiplier: p.multiplier, share: p.probability, drops: p.drops }));
    const lost = plinko.lost > 0 ? ' ' + plinko.lost + ' drops reached no pocket.' : '';
    return el('section', { class: 'panel' }, el('h2', { text: 'The plinko board' }),
      el('p', { class: 'caption', text: 'Every drop point at every drawn offset, dropped in the real panel under its physics: ' + plinko.drops.length + ' drops. The return per plinko bet with the drop points equally likely is ' + percent(plinko.returnPerBet, 2) + '.' + lost }),
      el('div', { class: 'columns' },
        chart('plinko-drops', 'Return of each drop point', 'Per plinko bet, its drawn offsets equally likely; dashed: break-even.', {
          layer: [
            { data: { values: points }, mark: { type: 'bar', color: palette.paytable, tooltip: true }, encoding: { x: { field: 'point', type: 'nominal', title: 'drop point', sort: null, axis: { labelAngle: 0 } }, y: { field: 'ret', type: 'quantitative', title: 'return per bet', axis: { format: '.0%' } } } },
            { data: ONE, mark: { type: 'rule', color: palette.accent, strokeDash: [4, 4] }, encoding: { y: { datum: 1 } } },
          ],
          width: 360,
          height: 220,
        }),
        chart('plinko-pockets', 'Share of each pocket', 'How often a drop lands in each pocket, drop points and offsets equally likely.', {
          data: { values: pockets },
          mark: { type: 'bar', color: palette.wheel, tooltip: true },
          encoding: {
            x: { field: 'pocket', type: 'ordinal', title: 'pocket', sort: { field: 'multiplier' }, axis: { labelAngle: 0 } },
            y: { field: 'share', type: 'quantitative', title: 'share of drops', axis: { format: '.0%' } },
          },
          width: 360,
          height: 220,
        })));
  }

  // ---- the page comparing machines ---------------------------------------------------------

  function comparisonPage() {
    const machines = data.machines;
    const s = data.settings;
    const bust = (b) => (b ? percent(b.broke, 2) + ' at ' + grouped(b.bet) : 'no bet payable');
    const columns = [
      { key: 'machine', title: 'Machine' },
      { key: 'rtpFirst', title: 'RTP, first bet', numeric: true },
      { key: 'rtpTop', title: 'RTP, top bet', numeric: true },
      { key: 'hitFrequency', title: 'Hit frequency', numeric: true },
      { key: 'vi95First', title: 'VI 95 %, first bet', numeric: true },
      { key: 'vi95Top', title: 'VI 95 %, top bet', numeric: true },
      { key: 'bustFirst', title: 'Broke in ' + grouped(s.sessionSpins) + ' spins, first bet', numeric: true },
      { key: 'bustTop', title: 'Broke in ' + grouped(s.sessionSpins) + ' spins, top payable bet', numeric: true },
    ];
    const rows = machines.map((m) => [
      { text: m.machine, sort: machines.indexOf(m), link: m.page, figure: 'machine', value: m.machine },
      { text: percent(m.rtpFirst, 2) + ' at ' + grouped(m.firstBet), sort: m.rtpFirst, figure: 'rtpFirst', value: m.rtpFirst },
      { text: percent(m.rtpTop, 2) + ' at ' + grouped(m.topBet), sort: m.rtpTop, figure: 'rtpTop', value: m.rtpTop },
      { text: percent(m.hitFrequency, 2), sort: m.hitFrequency, figure: 'hitFrequency', value: m.hitFrequency },
      { text: decimals(m.vi95First, 2), sort: m.vi95First, figure: 'vi95First', value: m.vi95First },
      { text: decimals(m.vi95Top, 2), sort: m.vi95Top, figure: 'vi95Top', value: m.vi95Top },
      { text: bust(m.bustFirst), sort: m.bustFirst ? m.bustFirst.broke : -1, figure: 'bustFirst', value: m.bustFirst ? m.bustFirst.broke : '' },
      { text: bust(m.bustTop), sort: m.bustTop ? m.bustTop.broke : -1, figure: 'bustTop', value: m.bustTop ? m.bustTop.broke : '' },
    ]);
    const rtp = machines.map((m, i) => ({ machine: m.machine, order: i, rtp: m.rtpTop * 100, bet: m.topBet }));
    const bustLines = machines.flatMap((m) => m.bustByBet.map((b) => ({ machine: m.machine, bet: b.bet, broke: b.broke })));
    root.append(
      el('header', null,
        el('h1', { text: 'Every machine\u2019s maths' }),
        el('p', { class: 'lead', text: 'The base game of each machine of the asset folder, from its exact par sheet at the first and the top bet of the ladder it starts with; the chance of going broke from ' + grouped(s.balance) + ' credits within ' + grouped(s.sessionSpins) + ' spins, over ' + grouped(s.players) + ' sessions. Each machine\u2019s name opens its own report.' })),
      el('section', { class: 'panel' }, el('h2', { text: 'The machines side by side' }), el('p', { class: 'caption', text: 'Click a heading to sort.' }), sortableTable('machines', columns, rows)),
      el('div', { class: 'columns' },
        chart('rtp-top', 'RTP at the top bet', 'The wheel\u2019s fixed prizes weigh least there: this is mostly the paytable\u2019s return.', {
          data: { values: rtp },
          mark: { type: 'bar', color: palette.paytable, tooltip: true },
          encoding: { y: { field: 'machine', type: 'nominal', sort: { field: 'order' }, title: null }, x: { field: 'rtp', type: 'quantitative', title: 'RTP (% of the bet)' } },
          width: 380,
          height: { step: 16 },
        }),
        chart('bust-by-bet', 'Gone broke within the session, by bet', 'From ' + grouped(s.balance) + ' credits, ' + grouped(s.sessionSpins) + ' spins at each bet the balance can pay.', {
          data: { values: bustLines },
          mark: { type: 'line', point: true, tooltip: true },
          encoding: {
            x: { field: 'bet', type: 'quantitative', title: 'bet (log scale)', scale: { type: 'log' }, axis: { values: powersOfTen(1, Math.max(...bustLines.map((b) => b.bet), 1), false), format: '~s' } },
            y: { field: 'broke', type: 'quantitative', title: 'gone broke', axis: { format: '%' } },
            color: { field: 'machine', type: 'nominal', sort: machines.map((m) => m.machine), scale: { scheme: 'category20' }, title: null },
          },
          width: 420,
          height: 300,
        })));
    settle();
  }

  try {
    if (data.kind === 'comparison') comparisonPage();
    else machinePage();
  } catch (error) {
    report.state = 'failed';
    root.append(el('p', { class: 'error', text: 'This page could not be drawn: ' + error.message }));
    throw error;
  }
})();
