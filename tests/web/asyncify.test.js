// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// The functions web/asyncify_remove.txt keeps from pausing must be unable to reach a wait of
// the page: if one did, the program would break there. Read from the module built with its
// functions' names (web/names/): every call, and every call through a pointer, counted as going
// to each function of the table it can go to (the one named, or any of the same type).
// Run: node --test tests/web/ (KAVELO_WEB_BUILD names the web build's folder; its target
// kavelo_web_names built).
'use strict';
const assert = require('node:assert');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const ROOT = path.join(__dirname, '../..');
const BUILD = path.resolve(process.env.KAVELO_WEB_BUILD || path.join(ROOT, 'build-web'));
const WASM_OPT = process.env.KAVELO_WASM_OPT || 'wasm-opt';

// The waits: the page's imports that suspend the program.
function waitingImports() {
  const dir = path.join(ROOT, 'console/frontends/web');
  const names = new Set(['emscripten_sleep']);
  for (const f of fs.readdirSync(dir).filter((f) => f.endsWith('.cc'))) {
    for (const m of fs.readFileSync(path.join(dir, f), 'utf8').matchAll(/EM_ASYNC_JS\(\s*[^,]+,\s*(\w+)/g)) {
      names.add(m[1]);
    }
  }
  return names;
}

// The patterns, as emcc reads them: '*' any text.
function removePatterns() {
  return fs.readFileSync(path.join(ROOT, 'web/asyncify_remove.txt'), 'utf8').split('\n')
    .filter((l) => l && !l.startsWith('#'))
    .map((p) => ({ text: p, re: new RegExp('^' + p.split('*').map((s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('.*') + '$') }));
}

// binaryen's text: names with \XX escapes; a signature from (param ...) and (result ...).
const unescape = (name) => name.replace(/\\([0-9a-f]{2})/g, (_, h) => String.fromCharCode(parseInt(h, 16)));
function signature(text) {
  const params = [...text.matchAll(/\(param((?: (?:\$\S+ )?[if](?:32|64))+)\)/g)]
    .flatMap((m) => m[1].trim().split(' ').filter((t) => !t.startsWith('$')));
  const results = [...text.matchAll(/\(result ([^)]*)\)/g)].flatMap((m) => m[1].split(' '));
  return params.join(' ') + ' -> ' + results.join(' ');
}

// The operands of the call whose line is lines[i]: the constant each one is, or null.
function operands(lines, i) {
  const indent = lines[i].search(/\S/);
  const args = [];
  for (let j = i + 1; j < lines.length; j++) {
    const at = lines[j].search(/\S/);
    if (at <= indent) break;
    if (at === indent + 1) {
      const k = /^\s*\(i32\.const (\d+)\)/.exec(lines[j]);
      args.push(k ? Number(k[1]) : null);
    }
  }
  return args;
}

function readModule(file) {
  const lines = execFileSync(WASM_OPT, ['--print', file], { maxBuffer: 1 << 30 }).toString().split('\n');
  const types = new Map();   // type name -> signature
  const sigs = new Map();    // function -> signature
  const calls = new Map();   // function -> [{callee, args} | {index} | {type} | {invoke} | {param}]
  const table = [];
  let current = null;
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i];
    let m;
    if ((m = /^ \(type \$(\S+) \(func(.*)\)\)$/.exec(line))) {
      types.set(m[1], signature(m[2]));
    } else if ((m = /^ \(import "[^"]*" "[^"]*" \(func \$(\S+)(.*)\)\)$/.exec(line))) {
      sigs.set(unescape(m[1]), signature(m[2]));
    } else if ((m = /^ \(elem \(i32\.const (\d+)\)(.*)\)$/.exec(line))) {
      m[2].trim().split(' ').forEach((n, k) => { table[Number(m[1]) + k] = unescape(n.slice(1)); });
    } else if ((m = /^ \(func \$(\S+)(.*)$/.exec(line))) {
      current = unescape(m[1]);
      sigs.set(current, signature(m[2]));
      calls.set(current, []);
    } else if (current) {
      if ((m = /\(call \$(\S+)$/.exec(line)) || (m = /\(call \$(\S+) /.exec(line))) {
        const callee = unescape(m[1]);
        const args = operands(lines, i);
        calls.get(current).push({ callee, args });
        if (callee.startsWith('invoke_')) {
          // invoke_X(pointer, ...) calls the pointer through the table: a constant, a parameter
          // of the caller (binaryen's merged functions), or any function of the type.
          const p = /^\s*\(local\.get \$(\d+)\)/.exec(lines[i + 1]);
          if (args[0] !== null) calls.get(current).push({ index: args[0] });
          else if (p) calls.get(current).push({ param: Number(p[1]), invoke: callee });
          else calls.get(current).push({ invoke: callee });
        }
      } else if ((m = /\(call_indirect (?:\$\S+ )?\(type \$(\S+)\)/.exec(line))) {
        calls.get(current).push({ type: m[1] });
      }
    }
  }
  return { types, sigs, calls, table };
}

test('what asyncify_remove.txt keeps from pausing can never wait', () => {
  const file = path.join(BUILD, 'web/names/kavelo.wasm');
  assert.ok(fs.existsSync(file), `${file} missing: build the target kavelo_web_names`);
  const { types, sigs, calls, table } = readModule(file);
  const byType = new Map();
  for (const f of table.filter(Boolean)) {
    const s = sigs.get(f);
    if (!byType.has(s)) byType.set(s, []);
    byType.get(s).push(f);
  }
  // What each function passes to each other one, for the pointers that come as parameters.
  const passed = new Map();  // callee -> [args of each call]
  for (const cs of calls.values()) {
    for (const c of cs.filter((c) => c.callee)) {
      if (!passed.has(c.callee)) passed.set(c.callee, []);
      passed.get(c.callee).push(c.args);
    }
  }
  const ofInvokeType = (invoke) => {
    const s = sigs.get(invoke).split(' -> ');
    return byType.get(s[0].split(' ').slice(1).join(' ') + ' -> ' + s[1]) || [];
  };
  const targets = (f, c) => {
    if (c.callee) return [c.callee];
    if (c.index !== undefined) return [table[c.index]].filter(Boolean);
    if (c.type) return byType.get(types.get(c.type)) || [];
    if (c.param !== undefined) {
      const given = (passed.get(f) || []).map((a) => a[c.param]);
      if (given.length && given.every((k) => k !== null && k !== undefined)) return given.map((k) => table[k]).filter(Boolean);
    }
    return ofInvokeType(c.invoke);  // a pointer not known: any function of the type
  };

  // Which functions can reach a wait, and through what.
  const waits = new Map([...waitingImports()].filter((n) => sigs.has(n)).map((n) => [n, null]));
  assert.ok(waits.has('kavelo_wait'), 'the page\'s wait not found among the imports');
  for (let grown = true; grown;) {
    grown = false;
    for (const [f, cs] of calls) {
      if (waits.has(f)) continue;
      const via = cs.flatMap((c) => targets(f, c)).find((t) => waits.has(t));
      if (via !== undefined) { waits.set(f, via); grown = true; }
    }
  }
  const chain = (f) => { const c = [f]; while (waits.get(c[c.length - 1])) c.push(waits.get(c[c.length - 1])); return c.join('\n    -> '); };

  const problems = [];
  for (const p of removePatterns()) {
    const matched = [...calls.keys()].filter((f) => p.re.test(f));
    if (matched.length === 0) problems.push(`"${p.text}" matches no function: mend or drop it`);
    for (const f of matched.filter((f) => waits.has(f))) problems.push(`"${p.text}" takes in one that can wait:\n    ${chain(f)}`);
  }
  assert.deepStrictEqual(problems, []);
});
