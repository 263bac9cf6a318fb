// SPDX-FileCopyrightText: 2026 the KAVELO authors
// SPDX-License-Identifier: GPL-3.0-or-later
// Gives the local variables and parameters of the linked script short names, in place: a tenth
// off the served script, gzipped. Global names and properties stay, so the page, the module's
// imports and a test's window.kavelo see the same names. The parser and printer are emcc's own.
// Run: node short_names.js EMSCRIPTEN_ROOT SCRIPT
'use strict';
const fs = require('fs');
const path = require('path');
const acorn = require('acorn');

const [root, script] = process.argv.slice(2);
const terser = require(path.join(root, 'third_party', 'terser'));
const ast = terser.AST_Node.from_mozilla_ast(
  acorn.parse(fs.readFileSync(script, 'utf8'), { ecmaVersion: 2021 }));
ast.figure_out_scope();
ast.compute_char_frequency();
ast.mangle_names();
fs.writeFileSync(script, ast.print_to_string());
