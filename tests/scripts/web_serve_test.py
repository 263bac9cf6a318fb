# SPDX-FileCopyrightText: 2026 the KAVELO authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""web_serve_test.py SERVER: the web edition's server, run on a small folder, asked over
127.0.0.1 only, each server stopped at the end (or killed after a few seconds)."""
import gzip
import http.client
import os
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVER = sys.argv.pop(1) if len(sys.argv) > 1 else "scripts/web_serve.py"
PAGE = b"<!doctype html><title>kurs</title>" + b"<p>tekst</p>" * 200
WASM = b"\0asm\1\0\0\0" + bytes(range(256)) * 64
SCRIPT = b"var Module = {};\n" * 300
STYLE = b"body { margin: 0; }\n" * 200
MANIFEST = b'{"name": "KAVELO", "display": "standalone"}' + b" " * 2000
ICON = b'<svg xmlns="http://www.w3.org/2000/svg"><rect width="1" height="1"/></svg>' * 40
SITE = (("index.html", PAGE), ("kavelo.wasm", WASM), ("kavelo.js", SCRIPT), ("sw.js", SCRIPT),
        ("kavelo.css", STYLE), ("manifest.webmanifest", MANIFEST), ("icon.svg", ICON))


class Server:
    """A running web_serve.py, with the port it printed."""

    def __init__(self, folder, *args):
        self.proc = subprocess.Popen([sys.executable, SERVER, *args, folder, "0"],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.out = self.read_until(b"Ctrl+C")
        m = re.search(rb"http://127\.0\.0\.1:(\d+)/", self.out)
        if not m:
            self.stop()
            raise AssertionError("no address printed: %r" % self.out)
        self.port = int(m.group(1))

    def read_until(self, marker, seconds=10):
        out, deadline = b"", time.monotonic() + seconds
        while marker not in out:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                break
            chunk = os.read(self.proc.stdout.fileno(), 4096)
            if not chunk:
                break
            out += chunk
        return out

    def get(self, path, method="GET", host="127.0.0.1", **headers):
        conn = http.client.HTTPConnection(host, self.port, timeout=5)
        try:
            conn.request(method, path, headers=headers)
            r = conn.getresponse()
            return r.status, {k.lower(): v for k, v in r.getheaders()}, r.read()
        finally:
            conn.close()

    def stop(self):
        """Ctrl+C; the exit status, or None when it had to be killed."""
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGINT)
        try:
            code = self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            code = None
        self.proc.stdout.close()
        self.proc.stderr.close()
        return code


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        for name, data in SITE:
            with open(os.path.join(self.dir.name, name), "wb") as f:
                f.write(data)
        os.mkdir(os.path.join(self.dir.name, "sub"))
        self.addCleanup(self.dir.cleanup)

    def start(self, *args):
        server = Server(self.dir.name, *args)
        self.addCleanup(server.stop)
        return server


class Compression(Folder):
    def test_answers(self):
        server = self.start()
        cases = [
            # path, Accept-Encoding, gzipped, type, body
            ("/", "gzip, deflate, br", True, "text/html", PAGE),
            ("/kavelo.wasm", "gzip, deflate, br, zstd", True, "application/wasm", WASM),
            ("/kavelo.js", "gzip", True, "text/javascript", SCRIPT),
            ("/kavelo.wasm", None, False, "application/wasm", WASM),
            ("/kavelo.wasm", "gzip;q=0, br", False, "application/wasm", WASM),
            ("/kavelo.wasm", "identity", False, "application/wasm", WASM),
            ("/kavelo.wasm", "*", True, "application/wasm", WASM),
            # every other kind of file the site has, with the type a browser insists on or
            # checks (the manifest's is unknown to many a mime.types)
            ("/index.html", "gzip", True, "text/html", PAGE),
            ("/sw.js", "gzip", True, "text/javascript", SCRIPT),
            ("/kavelo.css", "gzip", True, "text/css", STYLE),
            ("/manifest.webmanifest", "gzip", True, "application/manifest+json", MANIFEST),
            ("/manifest.webmanifest", None, False, "application/manifest+json", MANIFEST),
            ("/icon.svg", "gzip", True, "image/svg+xml", ICON),
        ]
        for path, accept, gzipped, ctype, body in cases:
            with self.subTest(path=path, accept=accept):
                headers = {"Accept-Encoding": accept} if accept else {}
                status, h, data = server.get(path, **headers)
                self.assertEqual(status, 200)
                self.assertTrue(h["content-type"].startswith(ctype), h["content-type"])
                self.assertEqual(h.get("content-encoding"), "gzip" if gzipped else None)
                self.assertEqual(int(h["content-length"]), len(data))
                self.assertIn("Accept-Encoding", h.get("vary", ""))
                self.assertEqual(gzip.decompress(data) if gzipped else data, body)
                if gzipped:
                    self.assertLess(len(data), len(body) // 3)

    def test_head_revalidation_and_errors(self):
        server = self.start()
        _, got, data = server.get("/kavelo.wasm", **{"Accept-Encoding": "gzip"})
        status, head, body = server.get("/kavelo.wasm", "HEAD", **{"Accept-Encoding": "gzip"})
        self.assertEqual((status, body), (200, b""))
        self.assertEqual(int(head["content-length"]), len(data))
        # The browser asks again on every load; an unchanged file costs a 304.
        self.assertEqual(got.get("cache-control"), "no-cache")
        status, _, body = server.get("/kavelo.wasm", **{"Accept-Encoding": "gzip",
                                                        "If-None-Match": got["etag"]})
        self.assertEqual((status, body), (304, b""))
        # The plain and the gzipped answers are different entities.
        status, _, _ = server.get("/kavelo.wasm", **{"If-None-Match": got["etag"]})
        self.assertEqual(status, 200)
        self.assertEqual(server.get("/missing.js")[0], 404)
        self.assertEqual(server.get("/../../etc/passwd")[0], 404)
        self.assertEqual(server.get("/sub")[0], 301)

    def test_rebuilt_file_is_served_new(self):
        server = self.start()
        server.get("/kavelo.js", **{"Accept-Encoding": "gzip"})
        new = SCRIPT + b"// rebuilt\n"
        with open(os.path.join(self.dir.name, "kavelo.js"), "wb") as f:
            f.write(new)
        _, _, data = server.get("/kavelo.js", **{"Accept-Encoding": "gzip"})
        self.assertEqual(gzip.decompress(data), new)

    def test_ctrl_c_ends_it(self):
        server = Server(self.dir.name)
        server.get("/")
        self.assertEqual(server.stop(), 0)


class Listening(Folder):
    def test_local_only_unless_lan(self):
        # 127.0.0.2 is this machine too, but not the address the local server listens on.
        local = self.start()
        with self.assertRaises(OSError):
            local.get("/", host="127.0.0.2")
        lan = self.start("--lan")
        self.assertEqual(lan.get("/", host="127.0.0.2")[0], 200)
        self.assertEqual(lan.get("/")[0], 200)
        self.assertRegex(lan.out, rb"Na komputerach uczniow|nie ma adresu w sieci")
        for line in lan.out.splitlines():
            m = re.match(rb"\s+http://([\d.]+):(\d+)/", line)
            if m:
                self.assertEqual(int(m.group(2)), lan.port)
                self.assertFalse(m.group(1).startswith(b"127."), line)

    def test_taken_port_is_named(self):
        taken = socket.socket()
        taken.bind(("127.0.0.1", 0))
        taken.listen()
        self.addCleanup(taken.close)
        port = taken.getsockname()[1]
        for args in ([], ["--check"], ["--lan"], ["--check", "--lan"]):
            with self.subTest(args=args):
                run = subprocess.run([sys.executable, SERVER, *args, self.dir.name, str(port)],
                                     capture_output=True, text=True, timeout=10)
                self.assertEqual(run.returncode, 1)
                self.assertIn(f"Port {port} jest juz zajety", run.stderr)
                self.assertIn("./run --web 0" + (" --lan" if "--lan" in args else ""), run.stderr)
                self.assertNotIn("Traceback", run.stderr)

    def test_check_leaves_a_free_port_free(self):
        probe = socket.socket()
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
        probe.close()
        run = subprocess.run([sys.executable, SERVER, "--check", self.dir.name, str(port)],
                             capture_output=True, timeout=10)
        self.assertEqual(run.returncode, 0)
        again = socket.socket()
        again.bind(("127.0.0.1", port))
        again.close()

    def test_bad_port(self):
        for port in ("70000", "abc", "-1"):
            with self.subTest(port=port):
                run = subprocess.run([sys.executable, SERVER, self.dir.name, port],
                                     capture_output=True, text=True, timeout=10)
                self.assertEqual(run.returncode, 2)
                self.assertIn("usage", run.stderr)


if __name__ == "__main__":
    unittest.main()
