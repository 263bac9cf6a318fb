// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The web page as people meet it, in headless Chromium with its normal autoplay policy: sound
// that starts from the first key and rests when quiet, a screen that fills the window, a load
// that fails with a message, keys that never leave the course, a hidden tab that stops the PC,
// a paste across a screen change, touch keys, the screen reader's text, the page installed
// and opened offline, and what it weighs.
// Run: node --test tests/web/ (KAVELO_WEB_BUILD names the web build's folder).
'use strict';
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { test } = require('node:test');
const h = require('./harness.js');

const { TITLE, WAIT_PROMPT, SITE, SINGLE } = h;
const MENU = h.firstLine('MENU.TXT');

const s = h.suite();
const { open, shot } = s;
const audioState = (page) => page.evaluate(() => kavelo.audioState());

async function waitFor(page, fn, what, timeout = 10000, arg) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 50 }, arg);
  } catch (err) {
    throw new Error(`${what}: ${err.message}`);
  }
}

const toTitle = (page) => h.throughIntro(page);

// What a slow school line downloads: every served file gzipped as a server sends it (the
// course files are inside the module), and the single file a teacher copies.
test('the page stays small: served 128 KiB gzipped, the single file 600 KB', () => {
  const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
  const served = fs.readdirSync(SITE).map((f) => gz(path.join(SITE, f))).reduce((a, b) => a + b, 0);
  assert.ok(served <= 128 * 1024, `served page ${served} bytes gzipped, more than 128 KiB`);
  const single = fs.statSync(SINGLE).size;
  assert.ok(single <= 600 * 1000, `single file ${single} bytes, more than 600 KB`);
});

test('sound starts from the start key, rests when quiet and wakes for the next tone by itself', async () => {
  const page = await open(s.site.url);
  await page.waitForSelector('#start:not([hidden])');
  // Nothing is made before a key: a context made on load stays suspended for good.
  assert.strictEqual(await audioState(page), 'none');
  await page.keyboard.press('Space');
  await waitFor(page, () => kavelo.audioState() === 'running', 'the context never ran');
  await waitFor(page, () => kavelo.probe.oscStarts > 3, 'no tone of the intro started');
  await h.waitScreen(page, (t) => t.includes(WAIT_PROMPT), 30000, 'the welcome page');
  await page.keyboard.press('Escape');
  await h.waitScreen(page, (t) => t.includes(TITLE), 15000, 'the title');
  // Quiet at the title: the audio device rests.
  await waitFor(page, () => kavelo.audioState() === 'suspended', 'the context never rested', 15000);
  // A tone with no key or click behind it (as the course's own timing gives) wakes it, and
  // starts no earlier than the context's time. Past the browser's few seconds of activation
  // after the last key, and with no gesture in the call itself.
  await h.sleep(5500);
  const before = await page.evaluate(() => kavelo.probe.tones.length);
  const client = await page.target().createCDPSession();
  await client.send('Runtime.evaluate', {
    expression: 'kaveloPage.sound.tone(kaveloPage.now(), 440, 0.05)', userGesture: false });
  await waitFor(page, () => kavelo.audioState() === 'running', 'the context did not wake for a tone');
  const tones = await page.evaluate(() => kavelo.probe.tones);
  assert.strictEqual(tones.length, before + 1);
  assert.ok(tones[tones.length - 1].ctxStart >= tones[tones.length - 1].ctxNow);
  // The sound button (or Alt+Shift+D) mutes and unmutes; its label says which.
  await page.keyboard.down('Alt'); await page.keyboard.down('Shift');
  await page.keyboard.press('KeyD');
  await page.keyboard.up('Shift'); await page.keyboard.up('Alt');
  assert.strictEqual(await page.$eval('#mute', (b) => b.textContent), 'Dźwięk: wyłączony');
  await page.click('#mute');
  assert.strictEqual(await page.$eval('#mute', (b) => b.textContent), 'Dźwięk: włączony');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the screen fills the window at the sizes of real screens, the buttons inside it', async () => {
  const page = await open(s.site.url);
  await toTitle(page);
  for (const [width, height] of [[1366, 768], [1280, 720], [1280, 800], [1920, 1080], [1024, 768]]) {
    await page.setViewport({ width, height });
    await h.sleep(100);
    const m = await page.evaluate(() => {
      const c = document.getElementById('screen').getBoundingClientRect();
      const p = document.getElementById('panel').getBoundingClientRect();
      return { w: c.width, h: c.height, top: c.top, panelH: p.height, panelBottom: p.bottom,
               panelRight: p.right };
    });
    const where = `${width}x${height}`;
    const room = { w: width, h: height - m.panelH };
    const best = Math.min(room.w, room.h * 8 / 5) * Math.min(room.w * 5 / 8, room.h);
    assert.ok(m.w * m.h >= 0.8 * best, `${where}: ${m.w}x${m.h} of at most ${Math.round(best)} px²`);
    assert.ok(Math.abs(m.w / m.h - 8 / 5) < 0.01, `${where}: not 8:5`);
    assert.ok(m.top >= 0 && m.panelBottom <= height && m.panelRight <= width, `${where}: spilt`);
    await shot(page, `title-${where}`);
  }
  await page.close();
});

test('a module that does not load says why on the page', async () => {
  const cases = [
    // The folder's page opened from the disk: the browser fetches no kavelo.wasm.
    { url: 'file://' + path.join(SITE, 'index.html'), want: /kavelo\.html/ },
    // WebAssembly switched off.
    { url: s.site.url, preRun: () => { delete window.WebAssembly; }, want: /WebAssembly/ },
  ];
  // A Content-Security-Policy that forbids compiling WebAssembly.
  const strict = await h.serve(SITE, { 'Content-Security-Policy': "default-src 'self'" });
  cases.push({ url: strict.url, want: /wasm-unsafe-eval/ });
  try {
    for (const c of cases) {
      const page = await open(c.url, { preRun: c.preRun });
      await page.waitForSelector('#fail:not([hidden])', { timeout: 10000 });
      const text = await page.$eval('#fail-text', (e) => e.textContent);
      assert.match(text, c.want, c.url);
      assert.ok(await page.$eval('#start', (e) => e.hidden), 'the start screen stayed');
      await page.keyboard.press('Space');  // nothing starts behind the message
      assert.strictEqual(await page.evaluate(() => kavelo.probe.started), false);
      await page.close();
    }
  } finally {
    strict.server.close();
  }
});

test('the page runs under a strict Content-Security-Policy', async () => {
  // Ours, and the ones the Apache and nginx settings shipped for hosting it send.
  const policies = {
    strict: "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; " +
            "img-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'",
  };
  for (const conf of ['apache.conf', 'nginx.conf']) {
    const text = fs.readFileSync(path.join(__dirname, '../../packaging/web', conf), 'utf8');
    const m = /Content-Security-Policy "([^"]+)"/.exec(text);
    assert.ok(m, `${conf} sends no Content-Security-Policy`);
    policies[conf] = m[1];
  }
  for (const [name, policy] of Object.entries(policies)) {
    const strict = await h.serve(SITE, { 'Content-Security-Policy': policy });
    try {
      const page = await open(strict.url, {
        preRun: () => {
          window.violations = [];
          document.addEventListener('securitypolicyviolation', (e) =>
            window.violations.push(e.violatedDirective + ' ' + e.blockedURI));
        },
      });
      await toTitle(page);
      assert.deepStrictEqual(await page.evaluate(() => window.violations), [], name);
      assert.deepStrictEqual(page.errors, [], name);
      await page.close();
    } finally {
      strict.server.close();
    }
  }
});

test('keys that would leave the course stay in it; leaving asks first', async () => {
  const page = await open(s.site.url, {
    preRun: () => {
      window.locked = null;
      if (navigator.keyboard) navigator.keyboard.lock = (keys) => { window.locked = keys; return Promise.resolve(); };
    },
  });
  const cases = [
    // A Chromebook's top row: the F-keys it stands for.
    [{ key: 'BrowserBack', code: 'BrowserBack' }, [0, 59]],
    [{ key: 'BrowserForward', code: 'BrowserForward' }, [0, 60]],
    [{ key: 'BrowserRefresh', code: 'BrowserRefresh' }, [0, 61]],
    [{ key: 'ZoomToggle', code: 'ZoomToggle' }, [0, 62]],
    [{ key: 'BrowserBack', code: 'BrowserBack', shiftKey: true }, [0, 84]],
    // Ctrl+[ is Esc, and its neighbours the PC's other control codes.
    [{ key: '[', code: 'BracketLeft', ctrlKey: true }, [27]],
    [{ key: '\\', code: 'Backslash', ctrlKey: true }, [28]],
    [{ key: ']', code: 'BracketRight', ctrlKey: true }, [29]],
    [{ key: 'ScrollLock', code: 'ScrollLock', ctrlKey: true }, 'break'],
    [{ key: 'Pause', code: 'Pause', ctrlKey: true }, 'break'],
    [{ key: 'ScrollLock', code: 'ScrollLock' }, 'pass'],
    // Browser zoom stays with the browser.
    [{ key: '=', code: 'Equal', ctrlKey: true }, 'pass'],
    [{ key: '-', code: 'Minus', ctrlKey: true }, 'pass'],
    [{ key: '0', code: 'Digit0', ctrlKey: true }, 'pass'],
    [{ key: '+', code: 'NumpadAdd', ctrlKey: true }, 'pass'],
    // The page's own buttons.
    [{ key: 'D', code: 'KeyD', altKey: true, shiftKey: true }, 'sound'],
    [{ key: 'P', code: 'KeyP', altKey: true, shiftKey: true }, 'full'],
    [{ key: 'd', code: 'KeyD', altKey: true }, [0, 32]],
  ];
  for (const [init, want] of cases)
    assert.deepStrictEqual(await page.evaluate((i) => kavelo.keyOf(i), init), want, JSON.stringify(init));

  await toTitle(page);
  // The Back key of a Chromebook's top row (and of any keyboard) opens the lessons (F1)
  // and does not leave the page; Esc comes back to the title.
  const client = await page.target().createCDPSession();
  for (const type of ['rawKeyDown', 'keyUp'])
    await client.send('Input.dispatchKeyEvent', { type, key: 'BrowserBack', code: 'BrowserBack',
                                                  windowsVirtualKeyCode: 166 });
  await h.waitScreen(page, (t) => !t.includes(TITLE), 5000, 'the lessons after Back');
  await page.keyboard.press('Escape');
  await h.waitScreen(page, (t) => t.includes(TITLE), 5000, 'the title after Esc');
  assert.strictEqual(page.url(), s.site.url);
  // Ctrl+[ is Esc too: from the menu back to the title.
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await page.keyboard.down('Control'); await page.keyboard.press('BracketLeft'); await page.keyboard.up('Control');
  await h.waitScreen(page, (t) => t.includes(TITLE), 5000, 'the title after Ctrl+[');

  // Full screen locks Esc for the course where the browser can.
  await page.click('#full');
  await waitFor(page, () => window.locked !== null, 'Esc was not locked in full screen', 3000);
  assert.deepStrictEqual(await page.evaluate(() => window.locked), ['Escape']);
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());

  // Closing or reloading in the middle of the course asks first; staying keeps the course.
  let asked = null;
  page.once('dialog', async (d) => { asked = d.type(); await d.dismiss(); });
  await page.close({ runBeforeUnload: true });
  for (let i = 0; i < 50 && asked === null; i++) await h.sleep(50);
  assert.strictEqual(asked, 'beforeunload');
  assert.ok(!page.isClosed(), 'the page was left without asking');
  assert.ok((await page.evaluate(() => kavelo.screenText())).includes(TITLE));
  await page.close();
});

test('while the page is hidden the PC stands still, its clock and its sound', async () => {
  const page = await open(s.site.url, {
    preRun: () => {
      let hidden = false;
      Object.defineProperty(document, 'hidden', { get: () => hidden });
      Object.defineProperty(document, 'visibilityState', { get: () => (hidden ? 'hidden' : 'visible') });
      window.setHidden = (h) => { hidden = h; document.dispatchEvent(new Event('visibilitychange')); };
    },
  });
  await page.waitForSelector('#start:not([hidden])');
  await page.keyboard.press('Space');
  await waitFor(page, () => kavelo.audioState() === 'running', 'the context never ran');
  // The intro is running: hide the tab for 1.5 s in the middle of it.
  const [clock0, wall0] = await page.evaluate(() => [kaveloPage.now(), performance.now()]);
  await page.evaluate(() => window.setHidden(true));
  await waitFor(page, () => kavelo.audioState() === 'suspended', 'the sound went on while hidden', 3000);
  const screen = await page.evaluate(() => kavelo.screenText());
  await h.sleep(1500);
  assert.strictEqual(await page.evaluate(() => kavelo.screenText()), screen, 'the screen moved while hidden');
  await page.evaluate(() => window.setHidden(false));
  const [clock1, wall1] = await page.evaluate(() => [kaveloPage.now(), performance.now()]);
  assert.ok(wall1 - wall0 > 1500);
  assert.ok(clock1 - clock0 < (wall1 - wall0) - 1400, `the clock ran on: ${clock1 - clock0} ms`);
  // Shown again, the intro carries on where it was.
  await h.waitScreen(page, (t) => t.includes(WAIT_PROMPT), 30000, 'the welcome page after the tab came back');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a paste across a screen change: the discard takes every key waiting on the page', async () => {
  const page = await open(s.site.url);
  await toTitle(page);
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  // E chooses lesson E; the lesson's start discards what was typed ahead: all of it, not only
  // the 15 keys that fit in the PC's buffer.
  await page.evaluate(() => kavelo.paste('e0123456789abcdefghijklmnopqrstuvwxyz'));
  await h.waitScreen(page, (t) => !t.includes(MENU), 5000, 'lesson E');
  await h.settle(page, 300);
  assert.ok((await page.evaluate(() => kavelo.probe.drops)) > 0, 'the course asked the page to drop its keys');
  const text = await page.evaluate(() => kavelo.screenText());
  await shot(page, 'lesson-e-after-paste');
  assert.strictEqual(await page.evaluate(() => kavelo.queued()), 0);
  const typed = '0123456789abcdefghijklmnopqrstuvwxyz';
  for (let i = 0; i + 4 <= typed.length; i++)
    assert.ok(!text.includes(typed.slice(i, i + 4)), 'typed-ahead keys reached lesson E:\n' + text);
  await page.close();
});

test('a no-break space in pasted text is a blank', async () => {
  const page = await open(s.site.url);
  await toTitle(page);
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await page.keyboard.press('F2');
  await h.waitScreen(page, /A>/, 8000, 'the simulator prompt');
  await page.evaluate(() => kavelo.paste('dir\u00a0a:*.txt\n'));
  await h.waitScreen(page, /A>dir a:\*\.txt[\s\S]*plik\(ow\)/i, 8000, 'the listing of DIR A:*.TXT');
  await page.close();
});

test('a touch screen gets the PC keys under the screen and its own keyboard for letters', async () => {
  const page = await s.browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.emulate({
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36',
    viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  });
  await page.goto(s.site.url);
  await page.waitForSelector('#start:not([hidden])');
  await page.touchscreen.tap(400, 200);
  await page.waitForSelector('#touch:not([hidden])');
  await h.waitScreen(page, (t) => t.includes(WAIT_PROMPT), 30000, 'the welcome page');
  assert.ok(await page.$eval('#small', (e) => e.hidden), 'a landscape phone was told it is too small');
  const tapKey = async (label) => {
    const b = await page.evaluateHandle((l) => Array.from(document.querySelectorAll('#touch button'))
      .find((x) => x.textContent === l), label);
    const box = await b.boundingBox();
    assert.ok(box && box.y + box.height <= 390 && box.x + box.width <= 844, `${label} off the screen`);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  };
  await tapKey('Esc');
  await h.waitScreen(page, (t) => t.includes(TITLE), 15000, 'the title');
  await tapKey('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu after F3');
  await tapKey('F2');
  await h.waitScreen(page, /A>/, 8000, 'the simulator prompt');
  await shot(page, 'touch-844x390');
  // The device's keyboard: letters typed into the focused input arrive once each.
  await tapKey('abc');
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'typer');
  // A device keyboard that takes half the height does not hide the screen behind the request.
  const phone = { width: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
  await page.setViewport({ ...phone, height: 200 });
  await h.sleep(100);
  assert.ok(await page.$eval('#small', (e) => e.hidden), 'the open device keyboard made the window too small');
  await page.setViewport({ ...phone, height: 390 });
  await page.keyboard.type('dir a:*.txt');
  await tapKey('Enter');
  await h.waitScreen(page, /A>dir a:\*\.txt[\s\S]*plik\(ow\)/i, 8000, 'the listing of DIR A:*.TXT');
  assert.deepStrictEqual(errors, []);
  await page.close();
});

test('a screen reader reads the screen as text, the lamps in words, the buttons by their keys', async () => {
  const page = await open(s.site.url);
  await toTitle(page);
  await waitFor(page, (t) => document.getElementById('twin').textContent.includes(t), 'no text twin', 3000, TITLE);
  const twin = await page.$eval('#twin', (e) => ({ live: e.getAttribute('aria-live'), rows: e.children.length }));
  assert.deepStrictEqual(twin, { live: 'polite', rows: 25 });
  assert.strictEqual(await page.$eval('#lampAsay', (e) => e.textContent), 'napęd A nie pracuje');
  // A blinking screen changes no text: the twin is left alone by the blink.
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await page.keyboard.press('d');
  await h.waitScreen(page, (t) => t.includes('Back'), 5000, 'lesson D');
  await h.settle(page, 400);
  await page.evaluate(() => {
    window.twinChanges = 0;
    new MutationObserver((m) => { window.twinChanges += m.length; })
      .observe(document.getElementById('twin'), { subtree: true, childList: true, characterData: true });
  });
  await h.sleep(1200);
  assert.strictEqual(await page.evaluate(() => window.twinChanges), 0);
  // The simulator's drive lamp is said in words while it runs.
  await page.keyboard.press('Escape');
  await h.waitScreen(page, (t) => t.includes(TITLE), 5000, 'the title');
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await page.keyboard.press('F2');
  await h.waitScreen(page, /A>/, 8000, 'the simulator prompt');
  await page.keyboard.type('dir b:');
  await page.keyboard.press('Enter');
  await waitFor(page, () => document.getElementById('lampBsay').textContent === 'napęd B pracuje',
                'lamp B never said it runs', 5000);
  const keys = await page.$$eval('#panel button', (bs) => bs.map((b) => b.getAttribute('aria-keyshortcuts')));
  assert.deepStrictEqual(keys, ['Alt+Shift+D', 'Alt+Shift+P']);
  await page.close();
});

test('the page can be installed and opens offline after the first visit', async () => {
  const own = await h.serve(SITE);
  const page = await open(own.url);
  const client = await page.target().createCDPSession();
  await page.waitForSelector('#start:not([hidden])');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(page, async () => {
    const c = await caches.open('kavelo');
    return (await c.keys()).some((r) => r.url.endsWith('kavelo.wasm'));
  }, 'the module was never cached');
  const { installabilityErrors } = await client.send('Page.getInstallabilityErrors');
  assert.deepStrictEqual(installabilityErrors, []);
  // The server gone, the page still opens and plays.
  const closed = new Promise((r) => own.server.close(r));
  own.server.closeAllConnections();
  await closed;
  await page.reload();
  await toTitle(page);
  await page.close();
});
