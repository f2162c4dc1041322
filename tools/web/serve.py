#!/usr/bin/env python3
"""Serves the web build's site (build/web) on this machine, for a browser here or a phone on the
same network, as a static host should serve it:

- the right type for every file the site has (.wasm above all: browsers compile a module while it
  downloads only when it comes as application/wasm);
- the compressed copy the build wrote beside a file (NAME.br, NAME.gz) where the browser takes
  that encoding (Content-Encoding br or gzip, Vary: Accept-Encoding);
- the game's files, whose names change with each build (ninefold.<16 hex digits>.wasm), kept by
  browsers for a year (Cache-Control: public, max-age=31536000, immutable); every other file (the
  page, the service worker, the manifest, start.js, files.js, the icons) revalidated at each use
  (Cache-Control: no-cache, with an ETag and Last-Modified), so a new build is found at the next
  visit.

    python3 tools/web/serve.py [--site build/web] [--port 8080] [--bind 127.0.0.1]
                               [--request-log FILE]

--request-log appends one line of JSON per response (method, path, status, body bytes, encoding).
"""
import argparse
import email.utils
import functools
import http.server
import json
import os
import re
import sys
import threading

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".json": "application/json",
    ".svg": "image/svg+xml",
}
# The copies the build writes, in the order they are preferred.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
NAMED_BY_CONTENTS = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")
FOR_A_YEAR = "public, max-age=31536000, immutable"


def accepted(header):
    """The content codings an Accept-Encoding header takes (those with a weight above 0)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        weight = 1.0
        match = re.search(r"q\s*=\s*([0-9.]+)", params)
        if match:
            try:
                weight = float(match.group(1))
            except ValueError:
                weight = 0.0
        if name and weight > 0:
            taken.add(name.strip().lower())
    return taken


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    # Connections kept open between requests, as a host keeps them (every answer says its length).
    protocol_version = "HTTP/1.1"
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            index = os.path.join(path, "index.html")
            if not self.path.split("?")[0].endswith("/") or not os.path.isfile(index):
                return super().send_head()  # the folder's address with its slash, or its listing
            path = index
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        chosen, encoding = path, ""
        variants = [(name, path + suffix) for name, suffix in ENCODINGS if os.path.isfile(path + suffix)]
        takes = accepted(self.headers.get("Accept-Encoding"))
        for name, variant in variants:
            if name in takes:
                chosen, encoding = variant, name
                break
        try:
            f = open(chosen, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        stat = os.fstat(f.fileno())
        etag = '"%x-%x%s"' % (stat.st_mtime_ns, stat.st_size, "-" + encoding if encoding else "")
        immutable = bool(NAMED_BY_CONTENTS.search(os.path.basename(path)))

        def common_headers():
            self.send_header("Cache-Control", FOR_A_YEAR if immutable else "no-cache")
            self.send_header("ETag", etag)
            self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
            if variants:
                self.send_header("Vary", "Accept-Encoding")

        self.log_encoding = encoding
        if etag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            f.close()
            self.send_response(304)
            common_headers()
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Length", str(stat.st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        common_headers()
        self.end_headers()
        self.log_bytes = stat.st_size
        return f

    def send_response(self, code, message=None):
        self.log_status = code
        super().send_response(code, message)

    def handle_one_request(self):
        self.log_status, self.log_bytes, self.log_encoding = None, 0, ""
        super().handle_one_request()
        log = self.server.request_log
        if log is not None and self.log_status is not None and getattr(self, "command", None):
            line = json.dumps({"method": self.command, "path": self.path, "status": self.log_status,
                               "bytes": self.log_bytes if self.command != "HEAD" else 0,
                               "encoding": self.log_encoding})
            with self.server.log_lock:
                log.write(line + "\n")
                log.flush()

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default=os.path.join(os.path.dirname(__file__), "..", "..", "build", "web"))
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (0.0.0.0 to reach it from a phone on the same network)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("--request-log", help="a file to append a line of JSON per response to")
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve: no site at {site} (build it with: bash scripts/web.sh --build)")
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    server.quiet = args.quiet
    server.request_log = open(args.request_log, "a", encoding="utf-8") if args.request_log else None
    server.log_lock = threading.Lock()
    host, port = server.server_address[:2]
    print(f"Ninefold is served from {site} at http://{'localhost' if host in ('127.0.0.1', '0.0.0.0') else host}:{port}/",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
