// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page side of the web edition: the keyboard (and the on-screen keys of a touch screen),
// the canvas and its text twin for screen readers, the lamps, the sound, the clock that stands
// still while the page is hidden, and the start, too-small, failure and start-again screens.
// The program calls it through kaveloPage; a test reads the screen through window.kavelo.
'use strict';

var kaveloPage = (function () {
  const TIMER_HZ = 1193180;
  // A tone scheduled "now" still starts on time: the audio device runs this far ahead.
  const AUDIO_LEAD = 0.03;
  // After this long without a tone or the hum the audio device is let rest.
  const AUDIO_REST_MS = 3000;
  // The smallest screen still worth reading (CSS pixels per PC pixel).
  const MIN_SCALE = 0.75;

  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);

  // What a test or the benchmark reads.
  const probe = {
    loadedAt: 0, readyAt: 0, startedAt: 0, firstPaintAt: 0,
    keyToPaint: [],  // ms from a key event to the canvas drawn after it
    keyToFrame: [],  // ms from a key event to the next frame the browser shows after that
    tones: [],       // {hz, startMs, ctxStart, seconds, ctxNow}
    started: false, ended: false, fault: null, restarts: 0, failed: null, oscStarts: 0, drops: 0,
  };
  let pendingKeyAt = 0;
  let ready = false;

  // ---- the PC's clock: it stands still while the page is hidden -----------------------------
  let hiddenTotal = 0;
  let hiddenSince = document.hidden ? performance.now() : null;
  function now() {
    return (hiddenSince !== null ? hiddenSince : performance.now()) - hiddenTotal;
  }

  // ---- keys, as the PC reports them ----------------------------------------------------------
  const SCAN = {
    KeyQ: 16, KeyW: 17, KeyE: 18, KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24,
    KeyP: 25, KeyA: 30, KeyS: 31, KeyD: 32, KeyF: 33, KeyG: 34, KeyH: 35, KeyJ: 36, KeyK: 37,
    KeyL: 38, KeyZ: 44, KeyX: 45, KeyC: 46, KeyV: 47, KeyB: 48, KeyN: 49, KeyM: 50,
    Digit1: 120, Digit2: 121, Digit3: 122, Digit4: 123, Digit5: 124, Digit6: 125, Digit7: 126,
    Digit8: 127, Digit9: 128, Digit0: 129, Minus: 130, Equal: 131,
  };
  const NAV = {
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79, ArrowDown: 80,
    PageDown: 81, Insert: 82, Delete: 83,
  };
  const CTRL_NAV = { ArrowLeft: 115, ArrowRight: 116, End: 117, PageDown: 118, Home: 119, PageUp: 132 };
  // Ctrl with the keys beside P and Enter gives the PC's control codes, Ctrl+[ Esc among them.
  const CTRL_CODE = { BracketLeft: 27, Backslash: 28, BracketRight: 29 };
  // Browser zoom stays with the browser.
  const ZOOM = { Equal: 1, Minus: 1, Digit0: 1, NumpadAdd: 1, NumpadSubtract: 1, Numpad0: 1 };
  // A Chromebook's top row where F1-F10 stand (and the same keys elsewhere): never leave the
  // page, be the F-key. Brightness and volume only count as F-keys on a Chromebook.
  const TOP_ROW = {
    BrowserBack: 1, BrowserForward: 2, BrowserRefresh: 3, ZoomToggle: 4, FullScreen: 4,
    LaunchApp1: 5, ShowAllWindows: 5, LaunchMyComputer: 5,
  };
  const CROS_ROW = { BrightnessDown: 6, BrightnessUp: 7, AudioVolumeMute: 8, AudioVolumeDown: 9,
                     AudioVolumeUp: 10 };
  const chromeOs = /\bCrOS\b/.test(navigator.userAgent);

  const queue = [];     // keys waiting for room in the PC's buffer: arrays of 1 or 2 bytes
  let breakPending = false;
  let waiter = null;    // wakes the program's wait

  // The key text of a keydown: an array of bytes, 'break', 'pass' (the browser may have it),
  // or null (the page takes it, the program gets nothing).
  function keyOf(e) {
    const k = e.key, code = e.code;
    if (e.ctrlKey && (code === 'Pause' || k === 'Pause' || k === 'Cancel' || code === 'ScrollLock' ||
                      k === 'ScrollLock')) return 'break';
    // The page's own buttons (said on the start screen).
    if (e.altKey && e.shiftKey && !e.ctrlKey && !e.metaKey) {
      if (code === 'KeyD') return 'sound';
      if (code === 'KeyP') return 'full';
    }
    const top = TOP_ROW[code] || TOP_ROW[k] || (chromeOs && (CROS_ROW[code] || CROS_ROW[k]));
    if (top) return [0, (e.altKey ? 104 : e.ctrlKey ? 94 : e.shiftKey ? 84 : 59) + top - 1];
    if (e.ctrlKey && !e.altKey && !e.metaKey && code === 'KeyC') return 'break';
    if (e.metaKey) return 'pass';
    const f = /^F(\d\d?)$/.exec(k);
    if (f) {
      const n = Number(f[1]);
      if (n > 10) return 'pass';  // no F11 or F12 on the PC keyboard: full screen, tools
      const base = e.altKey ? 104 : e.ctrlKey ? 94 : e.shiftKey ? 84 : 59;
      return [0, base + n - 1];
    }
    if (k === 'Escape') return [27];
    if (k === 'Enter') return e.ctrlKey ? [10] : [13];
    if (k === 'Backspace') return e.ctrlKey ? [127] : [8];
    if (k === 'Tab') return e.shiftKey ? [0, 15] : [9];
    if (k in NAV) return [0, e.ctrlKey && k in CTRL_NAV ? CTRL_NAV[k] : NAV[k]];
    if (e.altKey && !e.ctrlKey) return code in SCAN ? [0, SCAN[code]] : null;
    if (e.ctrlKey && !e.altKey) {
      if (e.shiftKey) return 'pass';  // the browser's own tools
      if (code === 'KeyV') return 'pass';  // paste: the text arrives as keys
      if (code in ZOOM) return 'pass';
      const m = /^Key([A-Z])$/.exec(code);
      if (m) return [m[1].charCodeAt(0) - 64];
      if (code in CTRL_CODE) return [CTRL_CODE[code]];
      return null;
    }
    if (k.length === 1) {
      const c = k.charCodeAt(0);
      // A letter the PC keyboard cannot type (a Polish letter with AltGr) is ignored.
      return c >= 32 && c < 127 ? [c] : null;
    }
    if (k === 'Alt' || k === 'AltGraph' || k === 'ContextMenu') return null;
    return 'pass';
  }

  function wake() {
    if (waiter) waiter();
  }

  function push(bytes) {
    queue.push(bytes);
    wake();
  }

  function dropKeys() {
    queue.length = 0;
    breakPending = false;
  }
  // The course's discard of typed-ahead keys.
  function discardKeys() {
    probe.drops++;
    dropKeys();
  }

  function onKeyDown(e) {
    sound.gesture();
    if (probe.failed) return;
    // Letters typed on a touch screen's own keyboard arrive through the input element.
    if (e.target === typer && e.key.length === 1 && !e.ctrlKey && !e.altKey) return;
    if (!probe.started) {
      // The start screen: any key starts, and is not typed.
      if (e.key === 'F5' || e.key === 'F12' || e.key === 'F11') return;
      e.preventDefault();
      start();
      return;
    }
    if (restartWaiter) {
      if (e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        restartWaiter();
      } else if (keyOf(e) !== 'pass') {
        e.preventDefault();
      }
      return;
    }
    const key = keyOf(e);
    if (key === 'pass') return;
    e.preventDefault();
    if (key === 'sound') { toggleSound(); return; }
    if (key === 'full') { toggleFull(); return; }
    if (key === null || tooSmall) {
      if (key === 'break') { breakPending = true; wake(); }
      return;
    }
    pendingKeyAt = Math.min(e.timeStamp || performance.now(), performance.now());
    if (key === 'break') {
      breakPending = true;
      wake();
    } else {
      push(key);
    }
  }

  function onPaste(e) {
    if (!probe.started || restartWaiter) return;
    e.preventDefault();
    const text = (e.clipboardData || window.clipboardData).getData('text');
    pasteText(text);
  }

  function pasteText(text) {
    const t = String(text).replace(/\r\n?/g, '\n');
    for (const ch of t) {
      const c = ch.codePointAt(0);
      if (c === 10) queue.push([13]);
      else if (c === 0xA0 || c === 0x202F) queue.push([32]);  // no-break spaces are blanks
      else if (c === 9) queue.push([9]);
      else if (c >= 32 && c < 127) queue.push([c]);
    }
    pendingKeyAt = performance.now();
    wake();
  }

  // ---- the screen ----------------------------------------------------------------------------
  let canvas = null, ctx2d = null, image = null;
  let tooSmall = false;

  function putImage(ptr, x, y, w, h) {
    if (!ctx2d) return;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.ptr !== ptr) {
      image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, ptr, 640 * 400 * 4), 640, 400);
      image.ptr = ptr;
    }
    ctx2d.putImageData(image, 0, 0, x, y, w, h);
    const now = performance.now();
    if (!probe.firstPaintAt) probe.firstPaintAt = now;
    if (pendingKeyAt) {
      const at = pendingKeyAt;
      probe.keyToPaint.push(now - at);
      pendingKeyAt = 0;
      // One frame callback, only after a key: the page runs no frame loop.
      requestAnimationFrame(() => probe.keyToFrame.push(performance.now() - at));
    }
  }

  // The largest 8:5 screen the window holds beside the buttons, in CSS pixels. The pixels
  // stay sharp (nearest neighbour); a whole number of device pixels per PC pixel is taken
  // where it fills nearly as well.
  let fitWidth = 0, fitHeight = 0;
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const below = $('panel').offsetHeight + (touch.hidden ? 0 : touch.offsetHeight) + 8;
    const w = document.documentElement.clientWidth, h = window.innerHeight - below;
    // A device keyboard that opens over the page may shrink the window's height: the screen
    // keeps its size meanwhile rather than giving way to the too-small request.
    if (typer && document.activeElement === typer && w === fitWidth && h < fitHeight) return;
    fitWidth = w;
    fitHeight = h;
    let s = Math.min(w / 640, h / 400);
    const whole = Math.floor(s * dpr) / dpr;
    if (whole >= s * 0.9) s = whole;
    tooSmall = s < MIN_SCALE;
    $('small').hidden = !tooSmall;
    $('small-size').textContent = Math.ceil(640 * MIN_SCALE) + ' \u00d7 ' +
      Math.ceil(400 * MIN_SCALE + below);
    s = Math.max(s, MIN_SCALE);
    canvas.style.width = Math.floor(640 * s) + 'px';
    canvas.style.height = Math.floor(400 * s) + 'px';
  }

  function lamps(a, b) {
    // (No destructuring here: the build's script minifier mangles it.)
    const show = (id, on) => {
      $('lamp' + id).classList.toggle('on', !!on);
      $('lamp' + id + 'say').textContent = 'nap\u0119d ' + id + (on ? ' pracuje' : ' nie pracuje');
    };
    show('A', a);
    show('B', b);
  }

  // ---- the screen's text twin: what a screen reader reads --------------------------------------
  let twinTimer = null;
  const twinRows = [];
  function screenChanged() {
    if (twinTimer === null) twinTimer = setTimeout(updateTwin, 250);
  }
  function updateTwin() {
    twinTimer = null;
    const rows = window.kavelo.screenText().split('\n');
    const twin = $('twin');
    for (let r = 0; r < rows.length; r++) {
      if (!twinRows[r]) twinRows[r] = twin.appendChild(document.createElement('div'));
      const text = rows[r].replace(/\s+$/, '');
      if (twinRows[r].textContent !== text) twinRows[r].textContent = text;
    }
  }

  // ---- sound ---------------------------------------------------------------------------------
  // Browsers start sound only from a key or a click: the context is made (or resumed, when the
  // browser held it back) in those handlers. Once it has run, the page may suspend it after a
  // quiet spell or while hidden and resume it by itself for the next tone.
  const sound = {
    ctx: null, master: null, muted: params.has('mute'), offset: null, playing: [], hum: null,
    lastToneAt: 0, rested: false, restTimer: null,

    gesture() {
      if (this.muted) return;
      if (!this.ctx) this.open();
      else if (this.ctx.state === 'suspended' && !this.rested && !document.hidden) this.resume();
    },
    open() {
      if (this.ctx || this.muted) return;
      try {
        const AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return;
        const ctx = new AC();
        this.master = ctx.createGain();
        this.master.gain.value = 0.12;
        this.master.connect(ctx.destination);
        this.ctx = ctx;
        this.resume();
        this.rest();
      } catch (err) {
        this.ctx = null;  // refused: the course runs silent
      }
    },
    resume() {
      const p = this.ctx.resume();
      if (p && p.catch) p.catch(() => {});
    },
    // Let the audio device rest once nothing sounds for a while.
    rest() {
      clearTimeout(this.restTimer);
      this.restTimer = null;
      if (!this.ctx || this.hum || this.playing.length) return;
      this.restTimer = setTimeout(() => {
        this.restTimer = null;
        if (this.hum || this.playing.length || this.ctx.state !== 'running') return;
        this.rested = true;
        this.ctx.suspend().catch(() => {});
      }, AUDIO_REST_MS);
    },
    // Whether a tone can be scheduled now; wakes a device the page let rest.
    usable() {
      if (this.ctx === null || this.muted || document.hidden) return false;
      clearTimeout(this.restTimer);
      this.restTimer = null;
      if (this.ctx.state === 'running') return true;
      if (this.ctx.state !== 'suspended' || !this.rested) return false;
      this.rested = false;
      this.resume();
      return true;
    },
    hide() {
      if (this.ctx && this.ctx.state === 'running') {
        this.rested = true;
        this.ctx.suspend().catch(() => {});
      }
    },
    show() {
      if (this.ctx && this.rested && (this.hum || this.playing.length)) {
        this.rested = false;
        this.resume();
      }
      this.rest();
    },
    // The clock's ms as the audio context's seconds. The map is set afresh only after a
    // quiet spell (so the two clocks drifting apart never adds up) or when a tone would come
    // late; within a tune every tone keeps its place.
    toAudio(ms) {
      const ctx = this.ctx;
      const t = now();
      if (this.offset === null || (this.playing.length === 0 && t - this.lastToneAt > 2000) ||
          ms / 1000 + this.offset < ctx.currentTime)
        this.offset = ctx.currentTime + AUDIO_LEAD - t / 1000;
      this.lastToneAt = t;
      return ms / 1000 + this.offset;
    },
    tone(startMs, hz, seconds) {
      if (!this.usable()) return;
      try {
        const ctx = this.ctx;
        const start = Math.max(this.toAudio(startMs), ctx.currentTime);
        const osc = ctx.createOscillator();
        osc.type = 'square';
        osc.frequency.value = hz;
        osc.connect(this.master);
        osc.start(start);
        osc.stop(start + seconds);
        probe.oscStarts++;
        const entry = { osc, start, end: start + seconds };
        this.playing.push(entry);
        osc.onended = () => {
          const i = this.playing.indexOf(entry);
          if (i >= 0) this.playing.splice(i, 1);
          osc.disconnect();
          this.rest();
        };
        probe.tones.push({ hz, startMs, seconds, ctxStart: start, ctxNow: ctx.currentTime });
      } catch (err) { /* a closed device: silence */ }
    },
    silence(atMs) {
      if (!this.ctx || this.offset === null) return;
      try {
        const at = Math.max(atMs / 1000 + this.offset, this.ctx.currentTime);
        for (const e of this.playing.splice(0)) {
          if (e.start >= at) e.osc.disconnect();
          else if (e.end > at) e.osc.stop(at);
        }
        this.rest();
      } catch (err) { /* nothing to silence */ }
    },
    motor(on) {
      if (on && !this.usable()) return;
      try {
        const ctx = this.ctx;
        if (on && !this.hum) {
          // A soft low hum: a sawtooth well below the tones, filtered dull.
          const osc = ctx.createOscillator(), filter = ctx.createBiquadFilter(), gain = ctx.createGain();
          osc.type = 'sawtooth';
          osc.frequency.value = 48;
          filter.type = 'lowpass';
          filter.frequency.value = 160;
          gain.gain.value = 0;
          gain.gain.setTargetAtTime(0.35, ctx.currentTime, 0.05);
          osc.connect(filter).connect(gain).connect(this.master);
          osc.start();
          probe.oscStarts++;
          this.hum = { osc, gain };
        } else if (!on && this.hum) {
          const h = this.hum;
          this.hum = null;
          h.gain.gain.setTargetAtTime(0, ctx.currentTime, 0.03);
          h.osc.stop(ctx.currentTime + 0.2);
          this.rest();
        }
      } catch (err) { this.hum = null; }
    },
    beep() {
      this.tone(now(), TIMER_HZ / Math.floor(TIMER_HZ / 1000), 0.1);
    },
    // From the button or its key only: a user's gesture.
    setMuted(m) {
      this.muted = m;
      if (m) this.motor(false);
      if (this.master) this.master.gain.value = m ? 0 : 0.12;
      if (m) this.rest();  // nothing more will sound: let the device rest
      else this.gesture();
      this.label();
    },
    label() {
      $('mute').textContent = this.muted ? 'D\u017awi\u0119k: wy\u0142\u0105czony'
                                         : 'D\u017awi\u0119k: w\u0142\u0105czony';
      $('mute').setAttribute('aria-pressed', String(this.muted));
    },
  };

  function toggleSound() {
    sound.setMuted(!sound.muted);
  }

  // Full screen; the first Esc then goes to the course, not only out of full screen (where
  // the browser can lock the key).
  function toggleFull() {
    const el = document.documentElement;
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (el.requestFullscreen) {
      el.requestFullscreen().then(() => {
        if (navigator.keyboard && navigator.keyboard.lock)
          return navigator.keyboard.lock(['Escape']);
      }).catch(() => {});
    }
  }

  // ---- waiting -------------------------------------------------------------------------------
  // Browsers stretch a timer shorter than 4 ms to about 4 ms; such waits (the key poll's, the
  // intro's clicks) yield through a message channel instead, which keeps their length.
  const SHORTEST_TIMER = 4;
  const channel = new MessageChannel();
  let onMessage = null;
  channel.port1.onmessage = () => { if (onMessage) onMessage(); };

  let shownWaiter = null;
  function onVisibility() {
    const t = performance.now();
    if (document.hidden) {
      if (hiddenSince === null) hiddenSince = t;
      sound.hide();
    } else {
      if (hiddenSince !== null) hiddenTotal += t - hiddenSince;
      hiddenSince = null;
      sound.show();
      if (shownWaiter) shownWaiter();
    }
  }

  function wait(ms) {
    return new Promise((resolve) => {
      let timer = null;
      const done = (why) => {
        waiter = null;
        shownWaiter = null;
        onMessage = null;
        if (timer !== null) clearTimeout(timer);
        resolve(why);
      };
      waiter = () => done(1);
      // Hidden, the PC stands still: its time goes on when the page is shown (onShown).
      if (document.hidden) {
        shownWaiter = () => done(0);
      } else if (ms >= SHORTEST_TIMER) {
        timer = setTimeout(() => done(0), ms);
      } else if (ms >= 0) {
        const end = performance.now() + ms;
        onMessage = () => {
          if (performance.now() >= end) done(0);
          else channel.port2.postMessage(0);
        };
        channel.port2.postMessage(0);
      }
    });
  }

  function takeKey() {
    const k = queue.shift();
    if (!k) return -1;
    return k.length === 2 ? (2 << 16) | (k[1] << 8) | k[0] : (1 << 16) | k[0];
  }

  function takeBreak() {
    const b = breakPending;
    breakPending = false;
    return b;
  }

  // ---- start and start again -----------------------------------------------------------------
  let startResolve = null;
  function start() {
    if (probe.started) return;
    probe.started = true;
    probe.startedAt = performance.now();
    sound.gesture();
    $('start').hidden = true;
    if (canvas) canvas.focus();
    if (startResolve) startResolve();
  }

  function waitForStart() {
    return new Promise((resolve) => {
      if (probe.started) resolve();
      else startResolve = resolve;
    });
  }

  let restartWaiter = null;
  function waitForRestart(fault) {
    probe.ended = true;
    probe.fault = fault || null;
    lamps(0, 0);
    sound.motor(false);
    $('again-fault').textContent = fault ? 'B\u0142\u0105d programu: ' + fault : '';
    $('again').hidden = false;
    return new Promise((resolve) => {
      restartWaiter = () => {
        restartWaiter = null;
        dropKeys();
        $('again').hidden = true;
        probe.ended = false;
        probe.restarts++;
        canvas.focus();
        resolve();
      };
    });
  }

  // ---- a module that does not load -------------------------------------------------------------
  function fail(why) {
    if (probe.failed) return;
    let text;
    if (typeof WebAssembly !== 'object') {
      probe.failed = 'nowasm';
      text = 'Ta przegl\u0105darka nie uruchamia program\u00f3w WebAssembly (s\u0105 wy\u0142\u0105czone ' +
             'albo niedost\u0119pne), a kurs jest takim programem. W\u0142\u0105cz je w ustawieniach ' +
             'albo otw\u00f3rz kurs w innej przegl\u0105darce.';
    } else if (location.protocol === 'file:') {
      probe.failed = 'file';
      text = 'Tej strony nie da si\u0119 otworzy\u0107 prosto z dysku: przegl\u0105darka nie wczyta ' +
             'z dysku pliku kavelo.wasm. Otw\u00f3rz plik kavelo.html (ca\u0142y kurs w jednym pliku) ' +
             'albo udost\u0119pnij ten folder przez serwer WWW.';
    } else {
      probe.failed = 'load';
      text = 'Nie uda\u0142o si\u0119 wczyta\u0107 programu kursu (kavelo.wasm). Od\u015bwie\u017c stron\u0119. ' +
             'Je\u015bli to nie pomo\u017ce, sprawd\u017a po\u0142\u0105czenie albo ustawienia serwera: jego ' +
             "Content-Security-Policy musi pozwala\u0107 na 'wasm-unsafe-eval'.";
    }
    $('fail-text').textContent = text;
    $('fail-why').textContent = why ? String(why) : '';
    $('start').hidden = true;
    $('fail').hidden = false;
  }

  // ---- the on-screen keys of a touch screen --------------------------------------------------
  let touch = null, typer = null;
  function showTouchKeys() {
    if (!touch.hidden) return;
    touch.hidden = false;
    fit();
  }
  function setUpTouch() {
    touch = $('touch');
    typer = $('typer');
    const coarse = window.matchMedia && matchMedia('(any-pointer: coarse)').matches;
    if (coarse) touch.hidden = false;
    window.addEventListener('pointerdown', (e) => { if (e.pointerType === 'touch') showTouchKeys(); },
                            true);
    touch.addEventListener('pointerdown', (e) => {
      const b = e.target.closest('button');
      if (!b) return;
      e.preventDefault();  // the focus stays where it is: the device's keyboard stays open
      sound.gesture();
      if (b === $('kbd')) { typer.focus(); return; }
      if (!probe.started) { start(); return; }
      if (restartWaiter) { restartWaiter(); return; }
      if (tooSmall) return;
      pendingKeyAt = performance.now();
      push(b.dataset.k.split(',').map(Number));
    });
    // What the device's keyboard types arrives here, letters and digits as pasted text.
    typer.addEventListener('input', () => {
      if (probe.started && !restartWaiter && !tooSmall) pasteText(typer.value);
      typer.value = '';
    });
  }

  // ---- the page ------------------------------------------------------------------------------
  function setUp() {
    probe.loadedAt = performance.now();
    canvas = $('screen');
    ctx2d = canvas.getContext('2d', { alpha: false });
    ctx2d.fillStyle = '#000';
    ctx2d.fillRect(0, 0, 640, 400);
    setUpTouch();
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('keydown', onKeyDown);
    document.addEventListener('visibilitychange', onVisibility);
    // The browser's own "leave this page?" while the course runs.
    window.addEventListener('beforeunload', (e) => {
      if (probe.started && !probe.ended && !probe.failed) {
        e.preventDefault();
        e.returnValue = '';
      }
    });
    // A mouse's back and forward buttons do not leave the course either.
    window.addEventListener('mouseup', (e) => { if (e.button === 3 || e.button === 4) e.preventDefault(); });
    window.addEventListener('pointerdown', () => sound.gesture(), true);
    // A lone Alt would open the browser's menu.
    window.addEventListener('keyup', (e) => { if (e.key === 'Alt' || e.key === 'F10') e.preventDefault(); });
    document.addEventListener('paste', onPaste);
    $('start').addEventListener('click', start);
    $('again').addEventListener('click', () => { if (restartWaiter) restartWaiter(); });
    canvas.addEventListener('mousedown', () => canvas.focus());
    $('mute').addEventListener('click', () => { toggleSound(); canvas.focus(); });
    $('full').addEventListener('click', () => { toggleFull(); canvas.focus(); });
    document.addEventListener('fullscreenchange', () => {
      if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock)
        navigator.keyboard.unlock();
    });
    sound.label();
    lamps(0, 0);
    if (typeof WebAssembly !== 'object') fail();
    // Installable, and open offline after the first visit; the single file needs none of it.
    if ('serviceWorker' in navigator && document.querySelector('link[rel=manifest]') &&
        /^https?:$/.test(location.protocol))
      navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  // The loader leaves a refused fetch of the module unhandled, and a page opened from the disk
  // hears of no unhandled rejection: the page watches that one fetch itself.
  if (window.fetch) {
    const pageFetch = window.fetch;
    window.fetch = function (url) {
      const answer = pageFetch.apply(this, arguments);
      if (/\.wasm$/.test(String(url))) {
        window.fetch = pageFetch;
        answer.then((r) => { if (!r.ok) fail(r.status + ' ' + r.statusText); }, fail);
      }
      return answer;
    };
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', setUp);
  else setUp();

  window.kavelo = {
    probe,
    // Empty until the module is ready.
    screenText: () => (ready ? UTF8ToString(_kavelo_screen_text()) : ''),
    screenAttrs: () => {
      if (!ready) return [];
      const at = _kavelo_screen_attrs();
      return Array.from(HEAPU8.subarray(at, at + 2000));
    },
    cursor: () => (ready ? _kavelo_screen_cursor() : 0),
    queued: () => queue.length,
    audioState: () => (sound.ctx ? sound.ctx.state : 'none'),
    // What a key event would give the PC, without typing it.
    keyOf: (init) => keyOf(Object.assign({ key: '', code: '', ctrlKey: false, altKey: false,
                                           shiftKey: false, metaKey: false }, init)),
    paste: pasteText,
  };

  return {
    wait, takeKey, takeBreak, dropKeys: discardKeys, putImage, lamps, sound, waitForStart,
    waitForRestart, now,
    screenChanged, fail,
    startsMuted: () => sound.muted,
    setReady: () => { ready = true; },
  };
})();

Module['onRuntimeInitialized'] = function () {
  kaveloPage.setReady();
  window.kavelo.probe.readyAt = performance.now();
};
Module['onAbort'] = (what) => kaveloPage.fail(what);
Module['print'] = (t) => console.log(t);
Module['printErr'] = (t) => console.warn(t);
