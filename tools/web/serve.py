#!/usr/bin/env python3
"""Serves the web build's site (build/web) on this machine, for a browser here or a phone on the
same network: the right type for every file the site has (.wasm above all: browsers compile a
module while it downloads only when it comes as application/wasm), and no caching of the
service worker, so a new build is found at the next visit.

    python3 tools/web/serve.py [--site build/web] [--port 8080] [--bind 127.0.0.1]
"""
import argparse
import functools
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".html": "text/html; charset=utf-8",
    ".css": "text/css",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        if self.path.split("?")[0].endswith(("sw.js", "/", ".html")):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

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
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    if not os.path.isfile(os.path.join(site, "index.html")):
        sys.exit(f"serve: no site at {site} (build it with: bash scripts/web.sh --build)")
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    server.quiet = args.quiet
    host, port = server.server_address[:2]
    print(f"Ninefold is served from {site} at http://{'localhost' if host in ('127.0.0.1', '0.0.0.0') else host}:{port}/",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
