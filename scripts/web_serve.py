#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""web_serve.py [--check] [--lan] FOLDER PORT: serves the web edition's folder.

As a static host would: gzip for the browsers that ask for it (a third of the size), .wasm
as application/wasm, and revalidation on every load, so that a rebuilt page is never taken
stale from the browser's cache. On 127.0.0.1, or with --lan on every
interface, with the addresses the other machines can open. --check only tries the port, so
that a taken one is named before a long build.
"""
import email.utils
import errno
import functools
import gzip
import http.server
import io
import os
import socket
import sys
import threading

COMPRESSIBLE = {".html", ".js", ".wasm", ".css", ".json", ".webmanifest", ".svg", ".txt"}
# Every type the site has, named here rather than left to the machine's mime.types, which may
# lack .webmanifest or call .js by an old name. The texts are UTF-8.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".txt": "text/plain; charset=utf-8",
}


def accepts_gzip(header):
    """Whether an Accept-Encoding header allows gzip (q=0 refuses it)."""
    best = None
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        name = name.strip().lower()
        if name not in ("gzip", "x-gzip", "*"):
            continue
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name != "*" or best is None:
            best = q
    return best is not None and best > 0


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # one connection for the page's files, as a host keeps it
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    compressed = {}  # path -> ((mtime_ns, size), gzip bytes), kept while the file stays so
    lock = threading.Lock()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()  # the redirect to "folder/", or the listing
            path = index
        try:
            stat = os.stat(path)
            with open(path, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404, "File not found")
            return None
        etag = '"%x-%x"' % (stat.st_mtime_ns, stat.st_size)
        ext = os.path.splitext(path)[1].lower()
        gz = ext in COMPRESSIBLE and accepts_gzip(self.headers.get("Accept-Encoding"))
        if gz:
            etag = etag[:-1] + '-gz"'
            body = self.gzipped(path, stat, body)
        if etag in (self.headers.get("If-None-Match") or ""):
            self.send_response(304)
            self.send_common(etag, ext)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if gz:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_common(etag, ext)
        self.end_headers()
        return io.BytesIO(body)

    def send_common(self, etag, ext):
        self.send_header("ETag", etag)
        self.send_header("Cache-Control", "no-cache")
        if ext in COMPRESSIBLE:
            self.send_header("Vary", "Accept-Encoding")

    def gzipped(self, path, stat, body):
        key = (stat.st_mtime_ns, stat.st_size)
        with self.lock:
            kept = self.compressed.get(path)
            if kept and kept[0] == key:
                return kept[1]
        packed = gzip.compress(body, compresslevel=9, mtime=0)
        with self.lock:
            self.compressed[path] = (key, packed)
        return packed

    def log_request(self, code="-", size="-"):
        # A class of thirty loads the page at once: only what went wrong is worth a line.
        if isinstance(code, int) and code >= 400:
            super().log_request(code, size)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    request_queue_size = 64  # a class that opens the page at the same moment


def lan_addresses():
    """(interface, IPv4 address) of each interface that is up, loopback and containers aside."""
    import fcntl
    import struct

    siocgifflags, siocgifaddr, iff_up, iff_loopback = 0x8913, 0x8915, 0x1, 0x8
    skip = ("docker", "br-", "veth", "virbr", "lxc", "cni", "flannel", "podman")
    found = []
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        for _, name in socket.if_nameindex():
            if name.startswith(skip):
                continue
            req = struct.pack("256s", name.encode()[:15])
            try:
                flags = struct.unpack("H", fcntl.ioctl(s.fileno(), siocgifflags, req)[16:18])[0]
                if not flags & iff_up or flags & iff_loopback:
                    continue
                addr = socket.inet_ntoa(fcntl.ioctl(s.fileno(), siocgifaddr, req)[20:24])
            except OSError:
                continue  # no IPv4 address on it
            found.append((name, addr))
    return found


def open_server(root, host, port, lan):
    command = "./run --web %s" + (" --lan" if lan else "")
    try:
        server = Server((host, port), functools.partial(Handler, directory=root))
    except OSError as e:
        if e.errno == errno.EADDRINUSE:
            print(f"Port {port} jest juz zajety (przez inny program albo kurs uruchomiony"
                  f" wczesniej).\nWybierz inny: {command % (port + 1 if port < 65535 else 8000)}"
                  f", albo {command % 0} (dowolny wolny port).", file=sys.stderr)
        elif e.errno == errno.EACCES:
            print(f"Port {port} moze otworzyc tylko administrator (porty ponizej 1024)."
                  f" Wybierz port od 1024 wzwyz, np. {command % 8000}.", file=sys.stderr)
        else:
            print(f"Nie mozna sluchac na {host}:{port}: {e.strerror}.", file=sys.stderr)
        sys.exit(1)
    return server


def main(argv):
    check = "--check" in argv
    lan = "--lan" in argv
    args = [a for a in argv if a not in ("--check", "--lan")]
    if len(args) != 2 or not args[1].isdigit() or int(args[1]) > 65535:
        print("usage: web_serve.py [--check] [--lan] FOLDER PORT(0-65535)", file=sys.stderr)
        return 2
    root, port = args[0], int(args[1])
    host = "0.0.0.0" if lan else "127.0.0.1"
    server = open_server(root, host, port, lan)
    if check:
        server.server_close()
        return 0
    port = server.server_address[1]
    if lan:
        print(f"Kurs w przegladarce, na tym komputerze: http://127.0.0.1:{port}/")
        addresses = lan_addresses()
        if addresses:
            print("Na komputerach uczniow (w tej samej sieci) otworz:")
            for name, addr in addresses:
                print(f"  http://{addr}:{port}/   ({name})")
            print("Jesli sie nie otwiera, zapora (firewall) tego komputera musi wpuszczac"
                  f" port {port}.")
        else:
            print("Ten komputer nie ma adresu w sieci lokalnej: uczniowie go nie zobacza.")
        print("Ctrl+C konczy.", flush=True)
    else:
        print(f"Kurs w przegladarce: http://127.0.0.1:{port}/  (Ctrl+C konczy)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
