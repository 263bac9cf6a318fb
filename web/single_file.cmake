# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes one self-contained page: the page with its style, its icon and the script (wasm and
# course files inside) in place of the links to them; no manifest (nothing to install from the
# disk). Run with -DPAGE= -DSTYLE= -DICON= -DSCRIPT= -DOUT=.
file(READ ${PAGE} page)
file(READ ${STYLE} style)
file(READ ${ICON} icon)
file(READ ${SCRIPT} script)

function(replace_once what with)
  string(FIND "${page}" "${what}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${PAGE}: no ${what} to replace")
  endif()
  string(REPLACE "${what}" "${with}" page "${page}")
  set(page "${page}" PARENT_SCOPE)
endfunction()

# The script must not end its own element early.
string(REPLACE "</script" "<\\/script" script "${script}")
string(REPLACE "</style" "<\\/style" style "${style}")
# The icon as a data address: only the characters an address cannot carry are escaped.
string(STRIP "${icon}" icon)
string(REPLACE "\n" "" icon "${icon}")
string(REPLACE "%" "%25" icon "${icon}")
string(REPLACE "#" "%23" icon "${icon}")
string(REPLACE "\"" "'" icon "${icon}")
string(REPLACE "<" "%3C" icon "${icon}")
string(REPLACE ">" "%3E" icon "${icon}")
replace_once("<link rel=\"icon\" href=\"icon.svg\">"
             "<link rel=\"icon\" href=\"data:image/svg+xml,${icon}\">")
replace_once("<link rel=\"manifest\" href=\"manifest.webmanifest\">\n" "")
replace_once("<link rel=\"stylesheet\" href=\"kavelo.css\">" "<style>\n${style}</style>")
replace_once("<script src=\"kavelo.js\"></script>" "<script>\n${script}\n</script>")
file(WRITE ${OUT} "${page}")
