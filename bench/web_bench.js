// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's figures, in headless Chromium: the page's size gzipped (the served folder
// and the single file), the time from load to the first screen, key to changed canvas, and
// the main thread's busy time at the idle title screen.
// Run: scripts/web.sh bench (or node bench/web_bench.js with KAVELO_WEB_BUILD set).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/harness.js');

const BUILD = path.resolve(process.env.KAVELO_WEB_BUILD || path.join(__dirname, '../build-web'));
const SITE = path.join(BUILD, 'web/site');
const SINGLE = path.join(BUILD, 'web/kavelo.html');
const TITLE = fs.readFileSync(path.join(__dirname, '../data/TYTUL.TXT'), 'utf8').split('\n')[0].trim();

const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
const kb = (n) => (n / 1024).toFixed(1) + ' KB';
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

// Presses the start screen's key as soon as the page can take it.
function startAtOnce() {
  const t = setInterval(() => {
    if (window.kavelo && document.readyState !== 'loading') {
      clearInterval(t);
      window.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', code: 'Space' }));
    }
  }, 0);
}

(async () => {
  const served = ['index.html', 'kavelo.js', 'kavelo.wasm'].map((f) => path.join(SITE, f));
  const servedRaw = served.reduce((n, f) => n + fs.statSync(f).size, 0);
  const servedGz = served.reduce((n, f) => n + gz(f), 0);
  console.log('Size');
  for (const f of served) console.log(`  ${path.basename(f).padEnd(12)} ${kb(fs.statSync(f).size).padStart(9)}  gzipped ${kb(gz(f)).padStart(9)}`);
  console.log(`  served page  ${kb(servedRaw).padStart(9)}  gzipped ${kb(servedGz).padStart(9)}  (course files inside; goal 128 KB; ${(530 * 1024 / servedGz).toFixed(1)}x smaller than 530 KB)`);
  console.log(`  single file  ${kb(fs.statSync(SINGLE).size).padStart(9)}  gzipped ${kb(gz(SINGLE)).padStart(9)}  (goal 600 KB)`);

  const browser = await h.launch();
  const site = await h.serve(SITE);
  try {
    // Load to first screen, ten times over.
    const first = [], ready = [];
    for (let i = 0; i < 10; i++) {
      const page = await browser.newPage();
      await page.evaluateOnNewDocument(startAtOnce);
      await page.goto(site.url);
      await page.waitForFunction(() => window.kavelo && window.kavelo.probe.firstPaintAt > 0);
      const p = await page.evaluate(() => window.kavelo.probe);
      first.push(p.firstPaintAt);
      ready.push(p.readyAt);
      await page.close();
    }
    console.log('Start');
    console.log(`  load to module ready   median ${median(ready).toFixed(1)} ms`);
    console.log(`  load to first screen   median ${median(first).toFixed(1)} ms (min ${Math.min(...first).toFixed(1)}, max ${Math.max(...first).toFixed(1)}; goal 150 ms)`);

    // Key to canvas: letters typed at the simulator's prompt, each echoed.
    const page = await browser.newPage();
    await page.setViewport({ width: 1300, height: 900 });
    await page.evaluateOnNewDocument(startAtOnce);
    await page.goto(site.url);
    await h.waitScreen(page, (t) => t.includes('PRZYCISNIJ JAKIS KLAWISZ'), 30000, 'the welcome page');
    await page.keyboard.press('Escape');
    await h.waitScreen(page, (t) => t.includes(TITLE), 15000, 'the title');
    await h.settle(page);

    // Idle at the title: the main thread's busy time over 10 s.
    const client = await page.target().createCDPSession();
    await client.send('Performance.enable');
    const busy = async () => {
      const m = (await client.send('Performance.getMetrics')).metrics;
      return m.find((x) => x.name === 'TaskDuration').value;
    };
    const b0 = await busy();
    await h.sleep(10000);
    const idle = (await busy()) - b0;
    console.log('Idle at the title');
    console.log(`  main thread busy       ${(idle * 1000).toFixed(1)} ms in 10 s = ${(idle / 10 * 100).toFixed(2)}% (goal under 1%)`);

    await page.keyboard.press('F3');
    await page.waitForFunction(() => window.kavelo.screenText().includes('M E N U'));
    await page.keyboard.press('F2');
    await h.waitScreen(page, /A>/, 8000, 'the prompt');
    await h.settle(page);
    await page.evaluate(() => { window.kavelo.probe.keyToPaint.length = 0; window.kavelo.probe.keyToFrame.length = 0; });
    for (let i = 0; i < 30; i++) {
      await page.keyboard.press(i % 2 ? 'Backspace' : 'x');  // each key changes the field
      await h.sleep(60);
    }
    const p = await page.evaluate(() => window.kavelo.probe);
    console.log(`Key to canvas (${p.keyToPaint.length} keys at the prompt)`);
    console.log(`  key to canvas drawn    median ${median(p.keyToPaint).toFixed(2)} ms, max ${Math.max(...p.keyToPaint).toFixed(2)} ms`);
    console.log(`  key to next frame      median ${median(p.keyToFrame).toFixed(2)} ms, max ${Math.max(...p.keyToFrame).toFixed(2)} ms (goal: median under 16 ms)`);
    await page.close();
  } finally {
    await browser.close();
    site.server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
