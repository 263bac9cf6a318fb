# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes one self-contained page: the page with the script (wasm and course files inside) in
# place of its <script src>. Run with -DPAGE= -DSCRIPT= -DOUT=.
file(READ ${PAGE} page)
file(READ ${SCRIPT} script)
# The script must not end its own element early.
string(REPLACE "</script" "<\\/script" script "${script}")
string(FIND "${page}" "<script src=\"kavelo.js\"></script>" at)
if(at LESS 0)
  message(FATAL_ERROR "${PAGE}: no <script src=\"kavelo.js\"> to replace")
endif()
string(REPLACE "<script src=\"kavelo.js\"></script>" "<script>\n${script}\n</script>" page "${page}")
file(WRITE ${OUT} "${page}")
