// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The web edition in headless Chromium, as a learner meets it: the start screen, the intro and
// its hand-over, the course from the title to the farewell, pasting, the browser's own keys,
// the sound's schedule, a missing course file, and the single file opened from the disk.
// Run: node --test tests/web/ (KAVELO_WEB_BUILD names the web build's folder).
'use strict';
const assert = require('node:assert');
const { test } = require('node:test');
const h = require('./harness.js');

const { TITLE, WAIT_PROMPT, SINGLE } = h;
const MENU = h.firstLine('MENU.TXT');
const FAREWELL = h.firstLine('KONIEC2.TXT');

const s = h.suite();
const { open, shot } = s;

// Up to the title through the intro; with a `name`, the welcome page's picture is kept.
const throughIntro = (page, name) => h.throughIntro(page, name && (() => shot(page, name + '-intro')));

test('the served page plays the intro, hands over to the tutor and reaches the title', async () => {
  // Timers the browser would stretch to 4 ms, slowing the intro's clicks and animations.
  const page = await open(s.site.url, {
    preRun: () => {
      window.shortTimers = 0;
      const setTimer = window.setTimeout;
      window.setTimeout = (f, ms, ...a) => {
        if (ms < 4) window.shortTimers++;
        return setTimer(f, ms, ...a);
      };
    },
  });
  assert.strictEqual(await page.title(), 'KAVELO – kurs obsługi komputera PC i systemu DOS');
  await shot(page, 'start');
  await throughIntro(page, 'served');
  await shot(page, 'title');
  assert.strictEqual(await page.evaluate(() => window.shortTimers), 0);
  // The title's text in its colour: the frame's corner and light red text (attribute 12).
  const [text, attrs] = await page.evaluate(() => [kavelo.screenText(), kavelo.screenAttrs()]);
  const rows = text.split('\n');
  assert.strictEqual(rows.length, 25);
  assert.strictEqual(rows[0][1], '╔');
  // Each click and the tune reached Web Audio as the PC's frequencies, none late, and in the
  // rhythm they were scheduled in.
  const tones = await page.evaluate(() => kavelo.probe.tones);
  assert.ok(tones.length > 20, `${tones.length} tones`);
  for (const t of tones) {
    assert.ok(Math.abs(1193180 / t.hz - Math.round(1193180 / t.hz)) < 1e-6, `${t.hz} Hz`);
    assert.ok(t.ctxStart >= t.ctxNow, 'a tone started late');
  }
  // Tones less than a second apart are as far apart in Web Audio as in the schedule.
  let pairs = 0;
  for (let i = 1; i < tones.length; i++) {
    const gap = (tones[i].startMs - tones[i - 1].startMs) / 1000;
    if (gap > 1) continue;
    pairs++;
    assert.ok(Math.abs(tones[i].ctxStart - tones[i - 1].ctxStart - gap) < 0.001,
              `tone ${i}: ${gap} s apart in the schedule`);
  }
  assert.ok(pairs > 20);
  // A one-unit click is one unit long.
  assert.ok(tones.some((t) => Math.abs(t.seconds - 2048 / 1193180) < 1e-9));
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('from the title through a lesson, a chapter, the simulator and the game to the farewell', async () => {
  const page = await open(s.site.url);
  await throughIntro(page);
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await shot(page, 'menu');

  // Lesson D, the Enter key: it lights up on the keyboard picture (blinking black on green).
  await page.keyboard.press('d');
  const lit = () => page.evaluate(() =>
    kavelo.screenText().includes('Back') && kavelo.screenAttrs().some((a) => a === 0xA0));
  for (let i = 0; i < 40 && !(await lit()); i++) await h.sleep(100);
  assert.ok(await lit(), 'no key lit in lesson D:\n' + (await page.evaluate(() => kavelo.screenText())));
  await shot(page, 'lesson-d-lit-key');
  // The lit key blinks on the canvas by itself, at the PC's rate (267 ms each way).
  const looks = await page.evaluate(async () => {
    const rows = kavelo.screenText().split('\n').map((r) => Array.from(r));
    const attrs = kavelo.screenAttrs();
    const i = attrs.findIndex((a, k) => a === 0xA0 && rows[Math.floor(k / 80)][k % 80] !== ' ');
    const ctx = document.getElementById('screen').getContext('2d');
    const seen = [];
    for (let n = 0; n < 16; n++) {
      seen.push(Array.from(ctx.getImageData((i % 80) * 8, Math.floor(i / 80) * 16, 8, 16).data).join());
      await new Promise((r) => setTimeout(r, 50));
    }
    return new Set(seen).size;
  });
  assert.strictEqual(looks, 2, 'the lit key did not blink');
  await page.keyboard.press('Escape');
  await h.waitScreen(page, (t) => t.includes(TITLE), 5000, 'the title after Esc');

  // Chapter F4 from the menu: its first practice expects DIR, typed by the learner.
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await page.keyboard.press('F4');
  await h.sleep(300);
  for (let i = 0; i < 3; i++) { await page.keyboard.press('Enter'); await h.sleep(300); }
  await h.waitScreen(page, /A>/, 8000, 'the practice prompt');
  await page.keyboard.type('dir');
  await page.keyboard.press('Enter');
  await h.waitScreen(page, /plik\(ow\)/, 8000, 'the listing of DIR');
  await shot(page, 'chapter-f4-dir');
  await page.keyboard.press('Escape');
  await h.waitScreen(page, (t) => t.includes(TITLE), 5000, 'the title after Esc');

  // The free simulator (F2 in the menu): DIR of drive B.
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await page.keyboard.press('F2');
  await h.waitScreen(page, /A>/, 8000, 'the simulator prompt');
  await page.keyboard.type('dir b:');
  await page.keyboard.press('Enter');
  // The drive's lamp lights while its motor runs.
  let lampSeen = false;
  for (let i = 0; i < 40 && !lampSeen; i++) {
    lampSeen = await page.evaluate(() => document.getElementById('lampB').classList.contains('on'));
    if (!lampSeen) await h.sleep(20);
  }
  assert.ok(lampSeen, 'lamp B never lit');
  await h.waitScreen(page, /plik\(ow\)/, 8000, 'the listing of DIR B:');
  await h.settle(page);
  await shot(page, 'simulator-dir');
  await page.keyboard.press('Escape');
  await h.waitScreen(page, (t) => t.includes(TITLE), 5000, 'the title after Esc');

  // The game: V in the menu.
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await page.keyboard.press('v');
  await h.sleep(500);
  const before = await page.evaluate(() => kavelo.screenText());
  for (let i = 0; i < 8; i++) { await page.keyboard.press('Enter'); await h.sleep(200); }
  await page.keyboard.press('ArrowUp');
  await h.sleep(1500);
  await shot(page, 'game');
  assert.notStrictEqual(await page.evaluate(() => kavelo.screenText()), before);
  // Space ends the game; the course then returns to its title.
  await page.keyboard.press('Space');
  for (let i = 0; i < 20; i++) {
    if ((await page.evaluate(() => kavelo.screenText())).includes(TITLE)) break;
    await h.sleep(500);
    await page.keyboard.press('Enter');
  }
  await h.waitScreen(page, (t) => t.includes(TITLE), 8000, 'the title after the game');

  // F4: the farewell, then the way to start again, which starts the intro afresh.
  await page.keyboard.press('F4');
  await h.waitScreen(page, (t) => t.includes(FAREWELL), 5000, 'the farewell');
  await page.waitForSelector('#again:not([hidden])', { timeout: 20000 });
  await shot(page, 'farewell');
  assert.ok((await page.evaluate(() => kavelo.screenText())).includes(FAREWELL));
  await page.keyboard.press('Enter');
  await page.waitForSelector('#again[hidden]', { hidden: true });
  await h.waitScreen(page, (t) => t.includes(WAIT_PROMPT), 30000, 'the intro again');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the main menu\'s W: a task with its hint, solved at the prompt, then the next one', async () => {
  const page = await open(s.site.url);
  await throughIntro(page);
  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await page.keyboard.press('w');
  await h.waitScreen(page, /Zadanie 1 z \d+/, 8000, 'the first task');
  await page.keyboard.press('F1');
  await h.waitScreen(page, /Podpowiedz:/, 5000, 'the hint');
  await page.keyboard.type('dir');
  await page.keyboard.press('Enter');
  await h.waitScreen(page, /Cel osiagniety/, 8000, 'the success text');
  await shot(page, 'task-solved');
  await page.keyboard.press('Enter');
  await h.waitScreen(page, /Zadanie 2 z \d+/, 5000, 'the second task');
  await page.keyboard.press('Escape');
  await h.waitScreen(page, (t) => t.includes(TITLE), 5000, 'the title after Esc');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a paste of 40 characters arrives whole, and the browser keeps none of the PC keys', async () => {
  const page = await open(s.site.url);
  await throughIntro(page);
  await page.evaluate(() => {
    window.stillHere = true;
    // Listened to after the page's own listener: whether the page kept the browser from them.
    window.prevented = {};
    window.addEventListener('keydown', (e) => { window.prevented[e.key] = e.defaultPrevented; });
  });
  // The browser's F1 help, F3 find, F5 reload, F10 menu and Alt menus stay shut.
  for (const k of ['F1', 'F5', 'F10']) await page.keyboard.press(k);
  await page.keyboard.down('Alt'); await page.keyboard.press('KeyF'); await page.keyboard.up('Alt');
  await h.sleep(300);
  assert.strictEqual(await page.evaluate(() => window.stillHere), true, 'the page was left or reloaded');
  assert.strictEqual(page.url(), s.site.url);
  assert.deepStrictEqual(await page.evaluate(() => window.prevented),
                         { F1: true, F5: true, F10: true, Alt: true, f: true });
  // The program had them: F1 started the lessons; Esc goes back to the title.
  await page.keyboard.press('Escape');
  await h.waitScreen(page, (t) => t.includes(TITLE), 5000, 'the title');

  await page.keyboard.press('F3');
  await h.waitScreen(page, (t) => t.includes(MENU), 5000, 'the menu');
  await page.keyboard.press('F2');
  await h.waitScreen(page, /A>/, 8000, 'the simulator prompt');
  const text = 'copy a:notatki.txt b:\ndir b:\ndir a:*.txt\n';
  assert.strictEqual(text.length, 41);
  await page.evaluate((t) => {
    const data = new DataTransfer();
    data.setData('text/plain', t);
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true }));
  }, text);
  // The third command starts after the 28th character, far beyond the PC's 15-key buffer: it
  // ran, and whole (its listing names only .TXT files).
  const screen = await h.waitScreen(page, /A>dir a:\*\.txt[\s\S]*plik\(ow\)/i, 15000, 'the third command');
  assert.doesNotMatch(screen.split(/A>dir a:/i)[1], /COM /, 'the last command was cut short');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('keys reach the program as the PC reports them', async () => {
  const page = await open(s.site.url);
  // [event, what the PC reports]: bytes, 'break' (Ctrl-Break), 'pass' (left to the browser) or
  // null (taken by the page, nothing typed).
  const cases = [
    [{ key: 'F1', code: 'F1' }, [0, 59]],
    [{ key: 'F10', code: 'F10' }, [0, 68]],
    [{ key: 'F1', code: 'F1', shiftKey: true }, [0, 84]],
    [{ key: 'F2', code: 'F2', ctrlKey: true }, [0, 95]],
    [{ key: 'F3', code: 'F3', altKey: true }, [0, 106]],
    [{ key: 'F11', code: 'F11' }, 'pass'],
    [{ key: 'Escape', code: 'Escape' }, [27]],
    [{ key: 'Enter', code: 'Enter' }, [13]],
    [{ key: 'Enter', code: 'NumpadEnter' }, [13]],
    [{ key: 'Backspace', code: 'Backspace' }, [8]],
    [{ key: 'Tab', code: 'Tab' }, [9]],
    [{ key: 'Tab', code: 'Tab', shiftKey: true }, [0, 15]],
    [{ key: 'Home', code: 'Home' }, [0, 71]],
    [{ key: 'ArrowUp', code: 'ArrowUp' }, [0, 72]],
    [{ key: 'PageUp', code: 'PageUp' }, [0, 73]],
    [{ key: 'ArrowLeft', code: 'ArrowLeft' }, [0, 75]],
    [{ key: 'ArrowRight', code: 'ArrowRight' }, [0, 77]],
    [{ key: 'End', code: 'End' }, [0, 79]],
    [{ key: 'ArrowDown', code: 'Numpad2' }, [0, 80]],  // the keypad without Num Lock
    [{ key: 'PageDown', code: 'PageDown' }, [0, 81]],
    [{ key: 'Insert', code: 'Insert' }, [0, 82]],
    [{ key: 'Delete', code: 'Delete' }, [0, 83]],
    [{ key: '7', code: 'Numpad7' }, [55]],  // the keypad with Num Lock: digits
    [{ key: 'a', code: 'KeyA' }, [97]],
    [{ key: 'A', code: 'KeyA', shiftKey: true }, [65]],
    [{ key: '5', code: 'Digit5' }, [53]],
    [{ key: 'r', code: 'KeyR', altKey: true }, [0, 19]],
    [{ key: 's', code: 'KeyS', altKey: true }, [0, 31]],
    [{ key: 'ß', code: 'KeyS', altKey: true }, [0, 31]],  // Alt as some layouts report it
    [{ key: 'x', code: 'KeyX', ctrlKey: true }, [24]],
    [{ key: 'c', code: 'KeyC', ctrlKey: true }, 'break'],
    [{ key: 'Cancel', code: 'Pause', ctrlKey: true }, 'break'],
    [{ key: 'v', code: 'KeyV', ctrlKey: true }, 'pass'],
    [{ key: 'ó', code: 'KeyO' }, null],  // AltGr+o on a Polish keyboard: no PC key
    [{ key: 'Alt', code: 'AltLeft', altKey: true }, null],
  ];
  for (const [init, want] of cases) {
    assert.deepStrictEqual(await page.evaluate((i) => kavelo.keyOf(i), init), want, JSON.stringify(init));
  }
  await page.close();
});

test('without sound (refused by the browser, or ?mute) the course runs all the same', async () => {
  const refused = await open(s.site.url, {
    preRun: () => { window.AudioContext = function () { throw new Error('not allowed'); }; },
  });
  await throughIntro(refused);
  assert.deepStrictEqual(refused.errors, []);
  assert.strictEqual((await refused.evaluate(() => kavelo.probe.tones)).length, 0);
  await refused.close();
  const muted = await open(s.site.url + '?mute');
  assert.strictEqual(await muted.$eval('#mute', (b) => b.textContent), 'Dźwięk: wyłączony');
  await throughIntro(muted);
  assert.strictEqual((await muted.evaluate(() => kavelo.probe.tones)).length, 0);
  assert.deepStrictEqual(muted.errors, []);
  await muted.close();
});

test('a missing course file shows its DOS message on the screen and the way to start again', async () => {
  const page = await open(s.site.url, {
    preRun: () => {
      window.Module = { preRun: [() => FS.unlink('/disk/I')] };
    },
  });
  await page.waitForSelector('#start:not([hidden])');
  await page.keyboard.press('Space');
  await h.waitScreen(page, (t) => t.includes(WAIT_PROMPT), 30000, 'the welcome page');
  await page.keyboard.press('Escape');
  await h.waitScreen(page, /File not found/, 10000, 'the message');
  await page.waitForSelector('#again:not([hidden])');
  await shot(page, 'missing-file');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('a window too small for the screen says so, in CSS pixels and with the buttons counted', async () => {
  const page = await open(s.site.url, { width: 470, height: 330 });
  await page.waitForSelector('#small:not([hidden])');
  await page.setViewport({ width: 700, height: 500 });
  await page.waitForSelector('#small', { hidden: true });
  // A phone's many device pixels do not make its 390 CSS pixels wide enough.
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3 });
  await page.waitForSelector('#small:not([hidden])');
  await shot(page, 'phone-390x844');
  await page.close();
});

test('the single file opened from the disk plays the intro and reaches the title', async () => {
  const page = await open('file://' + SINGLE);
  await throughIntro(page, 'single');
  await shot(page, 'single-title');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});
