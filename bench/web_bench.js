// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition's figures, in headless Chromium with its normal autoplay policy: the page's
// size gzipped (the served folder and the single file), the time from load to the first
// screen, key to changed canvas, the main thread's busy time at the idle title screen (with
// the audio device resting) and at a blinking screen, and how much of the window the screen
// fills.
// Run: scripts/web.sh bench (or node bench/web_bench.js with KAVELO_WEB_BUILD set).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const h = require('../tests/web/harness.js');

const BUILD = path.resolve(process.env.KAVELO_WEB_BUILD || path.join(__dirname, '../build-web'));
const SITE = path.join(BUILD, 'web/site');
const SINGLE = path.join(BUILD, 'web/kavelo.html');
const { TITLE } = h;

const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
const kb = (n) => (n / 1024).toFixed(1) + ' KB';
const median = (a) => { const s = [...a].sort((x, y) => x - y); return s[Math.floor(s.length / 2)]; };

// Presses the start screen's key as soon as the page can take it (a synthetic key: it starts
// the course but, as the browser wants, not the sound).
function startAtOnce() {
  const t = setInterval(() => {
    if (window.kavelo && document.readyState !== 'loading') {
      clearInterval(t);
      window.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', code: 'Space' }));
    }
  }, 0);
}

(async () => {
  // Every file the served page fetches, the installable page's own included.
  const served = fs.readdirSync(SITE).sort().map((f) => path.join(SITE, f));
  const servedRaw = served.reduce((n, f) => n + fs.statSync(f).size, 0);
  const servedGz = served.reduce((n, f) => n + gz(f), 0);
  console.log('Size');
  for (const f of served) console.log(`  ${path.basename(f).padEnd(20)} ${kb(fs.statSync(f).size).padStart(9)}  gzipped ${kb(gz(f)).padStart(9)}`);
  console.log(`  served page          ${kb(servedRaw).padStart(9)}  gzipped ${kb(servedGz).padStart(9)}  (course files inside; goal 128 KB; ${(530 * 1024 / servedGz).toFixed(1)}x smaller than 530 KB)`);
  console.log(`  single file          ${kb(fs.statSync(SINGLE).size).padStart(9)}  gzipped ${kb(gz(SINGLE)).padStart(9)}  (goal 600 KB)`);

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
    await page.goto(site.url);
    await h.throughIntro(page);  // a real key, as a user's: only such a key may start the sound
    await h.settle(page);

    // Idle at the title: the main thread's busy time over 10 s.
    const client = await page.target().createCDPSession();
    await client.send('Performance.enable');
    const busy = async () => {
      const m = (await client.send('Performance.getMetrics')).metrics;
      return m.find((x) => x.name === 'TaskDuration').value;
    };
    const busyOver = async (seconds) => {
      const b0 = await busy();
      await h.sleep(seconds * 1000);
      return ((await busy()) - b0) / seconds;
    };
    // The audio device rests a few seconds after the last tone.
    await h.sleep(4000);
    const idle = await busyOver(10);
    const audio = await page.evaluate(() => window.kavelo.audioState());
    console.log('Idle at the title (sound on)');
    console.log(`  main thread busy       ${(idle * 100).toFixed(2)}% (goal under 1%)`);
    console.log(`  audio context          ${audio} (goal: suspended)`);

    // A blinking screen: lesson D's lit key.
    await page.keyboard.press('F3');
    await page.waitForFunction(() => window.kavelo.screenText().includes('M E N U'));
    await page.keyboard.press('d');
    await page.waitForFunction(() => window.kavelo.screenAttrs().some((a) => a === 0xA0), { timeout: 10000 });
    await h.sleep(1000);
    const blink = await busyOver(10);
    console.log('A blinking screen (a lit key in lesson D)');
    console.log(`  main thread busy       ${(blink * 100).toFixed(2)}% (goal under 1%)`);
    await page.keyboard.press('Escape');
    await h.waitScreen(page, (t) => t.includes(TITLE), 5000, 'the title');

    // The screen's area against the largest 8:5 rectangle beside the buttons.
    console.log('The screen in the window');
    for (const [width, height] of [[1366, 768], [1920, 1080], [1280, 720], [1024, 768]]) {
      await page.setViewport({ width, height });
      await h.sleep(100);
      const m = await page.evaluate(() => {
        const c = document.getElementById('screen').getBoundingClientRect();
        return { w: c.width, h: c.height, panel: document.getElementById('panel').getBoundingClientRect().height };
      });
      const rw = width, rh = height - m.panel;
      const best = Math.min(rw, rh * 8 / 5) * Math.min(rw * 5 / 8, rh);
      console.log(`  ${`${width}x${height}`.padEnd(10)} ${m.w}x${m.h}  ${(m.w * m.h / best * 100).toFixed(1)}% of the largest 8:5 (goal at least 80%)`);
    }
    await page.setViewport({ width: 1300, height: 900 });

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
