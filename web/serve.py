#!/usr/bin/env python3
"""Serves the browser build's site: python3 web/serve.py SITE [--host H] [--port P].

The standard library's file server, with the .wasm type, compressed copies
(NAME.gz) when the browser takes gzip, and caching that fits the site: packs
are named by their content and kept for good, everything else is checked
again on each load.
"""
import argparse
import functools
import http.server
import os
import re
import sys

HASHED = re.compile(r'^/packs/[a-z0-9]+\.[0-9a-f]{16}\.bin$')


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.json': 'application/json',
                      '.bin': 'application/octet-stream', '.html': 'text/html; charset=utf-8'}

    def end_headers(self):
        url = self.path.split('?', 1)[0]
        self.send_header('Cache-Control', 'public, max-age=31536000, immutable' if HASHED.match(url) else 'no-cache')
        super().end_headers()

    def guess_type(self, path):
        return super().guess_type(path[:-3] if path.endswith('.gz') else path)

    def do_GET(self):
        # The compressed copy stands in for the file, under the file's type.
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, 'index.html')
        gz = path + '.gz'
        if 'gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(gz) and os.path.isfile(path):
            try:
                with open(gz, 'rb') as f:
                    data = f.read()
                st = os.stat(gz)
            except OSError:
                return super().do_GET()
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(data)))
            self.send_header('Last-Modified', self.date_time_string(st.st_mtime))
            self.send_header('Vary', 'Accept-Encoding')
            self.end_headers()
            self.wfile.write(data)
            return
        super().do_GET()

    def log_message(self, fmt, *args):
        if os.environ.get('SL_SERVE_LOG'):
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('site')
    ap.add_argument('--host', default='127.0.0.1')
    ap.add_argument('--port', type=int, default=8080)
    args = ap.parse_args()
    handler = functools.partial(Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    shown = args.host if args.host not in ('0.0.0.0', '') else '<this machine\'s address>'
    print(f'serving {args.site} on http://{shown}:{args.port}/ (Ctrl-C stops)', flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    sys.exit(main())
