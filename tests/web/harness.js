// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the web edition's end-to-end tests and its benchmark: headless Chromium driven
// through puppeteer-core, the served folder on a local port, and the page's screen hook.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const CHROMIUM = process.env.KAVELO_CHROMIUM || '/usr/bin/chromium';
const DATA = path.join(__dirname, '../../data');

// The first line of a course file, as the screen shows it.
const firstLine = (file) => fs.readFileSync(path.join(DATA, file), 'utf8').split('\n')[0].trim();
const TITLE = firstLine('TYTUL.TXT');
const WAIT_PROMPT = 'PRZYCISNIJ JAKIS KLAWISZ';

// Chromium as a user has it: the normal autoplay policy (sound starts only from a key or a
// click), its own fresh profile, nothing fetched behind the test's back.
async function launch() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--mute-audio'];
  // Chromium refuses its sandbox to root.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kavelo-chromium-'));
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args,
                                           userDataDir: profile });
  browser.on('disconnected', () => {
    try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch (err) { /* a temporary folder */ }
  });
  return browser;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.css': 'text/css', '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};

// Serves `dir` on 127.0.0.1 at a free port; only files inside it. `headers` go with every
// answer (a Content-Security-Policy, say).
function serve(dir, headers = {}) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let file = path.resolve(root, '.' + decodeURIComponent(url.pathname));
    if (file !== root && !file.startsWith(root + path.sep)) { res.writeHead(403); res.end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404); res.end(); return; }
      res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                           ...headers });
      res.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until the screen's text matches `re` (a RegExp or a function of the text).
async function waitScreen(page, re, timeout = 15000, what = String(re)) {
  const t0 = Date.now();
  let text = '';
  while (Date.now() - t0 < timeout) {
    text = await page.evaluate(() => (window.kavelo && window.kavelo.probe.started) ? window.kavelo.screenText() : '');
    if (typeof re === 'function' ? re(text) : re.test(text)) return text;
    await sleep(25);
  }
  throw new Error(`screen never showed ${what}; it shows:\n${text}`);
}

// Waits until the program reads no more keys (the page's queue is empty and nothing changes).
async function settle(page, ms = 150) {
  let last = null;
  for (;;) {
    const now = await page.evaluate(() => window.kavelo.queued() + '|' + window.kavelo.screenText());
    if (now === last && now.startsWith('0|')) return;
    last = now;
    await sleep(ms);
  }
}

// A new tab at `url`; its uncaught errors are kept in page.errors.
async function openPage(browser, url, { width = 1300, height = 900, preRun = null, preArg } = {}) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({ width, height });
  if (preRun) await page.evaluateOnNewDocument(preRun, preArg);
  await page.goto(url);
  page.errors = errors;
  return page;
}

// The start screen, a real key (only such a key may start the sound), the intro up to its first
// welcome page, then Esc: the hand-over, up to the tutor's title. `atWelcome` runs on the
// welcome page.
async function throughIntro(page, atWelcome = null) {
  await page.waitForSelector('#start:not([hidden])');
  await page.keyboard.press('Space');
  await waitScreen(page, (t) => t.includes(WAIT_PROMPT), 30000, 'the welcome page');
  if (atWelcome) await atWelcome();
  await page.keyboard.press('Escape');
  return waitScreen(page, (t) => t.includes(TITLE), 15000, 'the title');
}

// The web build's folders.
const BUILD = path.resolve(process.env.KAVELO_WEB_BUILD || path.join(__dirname, '../../build-web'));
const SITE = path.join(BUILD, 'web/site');
const SINGLE = path.join(BUILD, 'web/kavelo.html');
const SHOTS = path.join(BUILD, 'web/shots');

// One browser and the served folder for a whole test file, started before its first test and
// closed after its last; `open` and `shot` work on them.
function suite() {
  const { before, after } = require('node:test');
  const s = {
    browser: null,
    site: null,
    open: (url, opts) => openPage(s.browser, url, opts),
    shot: (page, name) => page.screenshot({ path: path.join(SHOTS, name + '.png') }),
  };
  before(async () => {
    fs.mkdirSync(SHOTS, { recursive: true });
    s.browser = await launch();
    s.site = await serve(SITE);
  });
  after(async () => {
    if (s.browser) await s.browser.close();
    if (s.site) s.site.server.close();
  });
  return s;
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; i++) await page.keyboard.press(key);
}

module.exports = { launch, serve, sleep, waitScreen, settle, press, openPage, throughIntro, firstLine,
                   suite, TITLE, WAIT_PROMPT, BUILD, SITE, SINGLE, SHOTS };
