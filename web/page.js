// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The page side of the web edition: the keyboard, the canvas, the lamps, the sound, and the
// start, too-small and start-again screens. The program calls it through kaveloPage; a test
// reads the screen through window.kavelo.
'use strict';

var kaveloPage = (function () {
  const TIMER_HZ = 1193180;
  // A tone scheduled "now" still starts on time: the audio device runs this far ahead.
  const AUDIO_LEAD = 0.03;

  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);

  // What a test or the benchmark reads.
  const probe = {
    loadedAt: 0, readyAt: 0, startedAt: 0, firstPaintAt: 0,
    keyToPaint: [],  // ms from a key event to the canvas drawn after it
    keyToFrame: [],  // ms from a key event to the next frame the browser shows after that
    tones: [],       // {hz, startMs, ctxStart, seconds, ctxNow}
    started: false, ended: false, fault: null, restarts: 0,
  };
  let pendingKeyAt = 0;
  let ready = false;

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

  const queue = [];     // keys waiting for room in the PC's buffer: arrays of 1 or 2 bytes
  let breakPending = false;
  let waiter = null;    // wakes the program's wait

  // The key text of a keydown: an array of bytes, 'break', 'pass' (the browser may have it),
  // or null (the page takes it, the program gets nothing).
  function keyOf(e) {
    const k = e.key, code = e.code;
    if (e.ctrlKey && (code === 'Pause' || k === 'Pause' || k === 'Cancel')) return 'break';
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
      const m = /^Key([A-Z])$/.exec(code);
      if (m) return [m[1].charCodeAt(0) - 64];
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

  function onKeyDown(e) {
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

  // Crisp pixels: the screen is drawn at a whole number of device pixels per PC pixel.
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const panel = $('panel').offsetHeight + 16;
    const scale = Math.floor(Math.min(window.innerWidth * dpr / 640,
                                      (window.innerHeight - panel) * dpr / 400));
    tooSmall = scale < 1;
    $('small').hidden = !tooSmall;
    const s = Math.max(scale, 1);
    canvas.style.width = (640 * s / dpr) + 'px';
    canvas.style.height = (400 * s / dpr) + 'px';
  }

  function lamps(a, b) {
    $('lampA').classList.toggle('on', !!a);
    $('lampB').classList.toggle('on', !!b);
  }

  // ---- sound ---------------------------------------------------------------------------------
  const sound = {
    ctx: null, master: null, muted: params.has('mute'), offset: null, playing: [], hum: null,
    lastToneAt: 0,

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
        const p = ctx.resume();
        if (p && p.catch) p.catch(() => {});
      } catch (err) {
        this.ctx = null;  // refused: the course runs silent
      }
    },
    usable() {
      return this.ctx !== null && this.ctx.state === 'running' && !this.muted;
    },
    // The clock's ms as the audio context's seconds. The map is set afresh only after a
    // quiet spell (so the two clocks drifting apart never adds up) or when a tone would come
    // late; within a tune every tone keeps its place.
    toAudio(ms) {
      const ctx = this.ctx;
      const now = performance.now();
      if (this.offset === null || (this.playing.length === 0 && now - this.lastToneAt > 2000) ||
          ms / 1000 + this.offset < ctx.currentTime)
        this.offset = ctx.currentTime + AUDIO_LEAD - now / 1000;
      this.lastToneAt = now;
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
        const entry = { osc, start, end: start + seconds };
        this.playing.push(entry);
        osc.onended = () => {
          const i = this.playing.indexOf(entry);
          if (i >= 0) this.playing.splice(i, 1);
          osc.disconnect();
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
      } catch (err) { /* nothing to silence */ }
    },
    motor(on) {
      if (!this.usable() && on) return;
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
          this.hum = { osc, gain };
        } else if (!on && this.hum) {
          const h = this.hum;
          this.hum = null;
          h.gain.gain.setTargetAtTime(0, ctx.currentTime, 0.03);
          h.osc.stop(ctx.currentTime + 0.2);
        }
      } catch (err) { this.hum = null; }
    },
    beep() {
      if (!this.usable()) return;
      this.tone(performance.now(), TIMER_HZ / Math.floor(TIMER_HZ / 1000), 0.1);
    },
    setMuted(m) {
      this.muted = m;
      if (!m) this.open();
      if (this.master) this.master.gain.value = m ? 0 : 0.12;
      if (m) this.motor(false);
      $('mute').textContent = m ? 'Dzwiek: wylaczony' : 'Dzwiek: wlaczony';
      $('mute').setAttribute('aria-pressed', String(m));
    },
  };

  // ---- waiting -------------------------------------------------------------------------------
  // Browsers stretch a timer shorter than 4 ms to about 4 ms; such waits (the key poll's, the
  // intro's clicks) yield through a message channel instead, which keeps their length.
  const SHORTEST_TIMER = 4;
  const channel = new MessageChannel();
  let onMessage = null;
  channel.port1.onmessage = () => { if (onMessage) onMessage(); };

  function wait(ms) {
    return new Promise((resolve) => {
      let timer = null;
      const done = (why) => {
        waiter = null;
        onMessage = null;
        if (timer !== null) clearTimeout(timer);
        resolve(why);
      };
      waiter = () => done(1);
      if (ms >= SHORTEST_TIMER) {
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
    sound.open();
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
    $('again-fault').textContent = fault ? 'Blad programu: ' + fault : '';
    $('again').hidden = false;
    return new Promise((resolve) => {
      restartWaiter = () => {
        restartWaiter = null;
        queue.length = 0;
        breakPending = false;
        $('again').hidden = true;
        probe.ended = false;
        probe.restarts++;
        canvas.focus();
        resolve();
      };
    });
  }

  // ---- the page ------------------------------------------------------------------------------
  function setUp() {
    probe.loadedAt = performance.now();
    canvas = $('screen');
    ctx2d = canvas.getContext('2d', { alpha: false });
    ctx2d.fillStyle = '#000';
    ctx2d.fillRect(0, 0, 640, 400);
    fit();
    window.addEventListener('resize', fit);
    window.addEventListener('keydown', onKeyDown);
    // A lone Alt would open the browser's menu.
    window.addEventListener('keyup', (e) => { if (e.key === 'Alt' || e.key === 'F10') e.preventDefault(); });
    document.addEventListener('paste', onPaste);
    $('start').addEventListener('click', start);
    $('again').addEventListener('click', () => { if (restartWaiter) restartWaiter(); });
    canvas.addEventListener('mousedown', () => canvas.focus());
    $('mute').addEventListener('click', () => { sound.setMuted(!sound.muted); canvas.focus(); });
    $('full').addEventListener('click', () => {
      const el = document.documentElement;
      if (document.fullscreenElement) document.exitFullscreen();
      else if (el.requestFullscreen) el.requestFullscreen().catch(() => {});
      canvas.focus();
    });
    sound.setMuted(sound.muted);
    // A touch screen without a mouse most likely has no keyboard either.
    const touchOnly = window.matchMedia && matchMedia('(pointer: coarse)').matches &&
                      !matchMedia('(any-pointer: fine)').matches;
    $('nokeys').hidden = !touchOnly;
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
    // What a key event would give the PC, without typing it.
    keyOf: (init) => keyOf(Object.assign({ key: '', code: '', ctrlKey: false, altKey: false,
                                           shiftKey: false, metaKey: false }, init)),
    paste: pasteText,
  };

  return {
    wait, takeKey, takeBreak, putImage, lamps, sound, waitForStart, waitForRestart,
    startsMuted: () => sound.muted,
    setReady: () => { ready = true; },
  };
})();

Module['onRuntimeInitialized'] = function () {
  kaveloPage.setReady();
  window.kavelo.probe.readyAt = performance.now();
};
Module['print'] = (t) => console.log(t);
Module['printErr'] = (t) => console.warn(t);
