#!/usr/bin/env python3
"""Local stand-ins for the game's servers, for runs of the real game (scripts/tsan-game): the
analytics server (POST .../event/), the attribution server (POST /attribution/events) and the
cross-promotion server (the list at /adjust/cache_cross_video and its packages under /pkg/).
Every answer is well formed; the packages are small ZIP archives made here.

    python3 scripts/lib/game_servers.py PORT_FILE

Listens on 127.0.0.1 on a free port, writes the port to PORT_FILE, serves until killed."""
import http.server
import io
import json
import sys
import threading
import zipfile


def package(name):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr(name, b"\0" * 4096)
    return buffer.getvalue()


PACKAGES = {f"/pkg/{key}.{kind}.zip": package(f"{key}.{'mp4' if kind == 'video' else 'gif'}")
            for key in ("ridge", "delta") for kind in ("video", "gif")}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, body, kind="application/json", head=False):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def list_answer(self):
        host = f"http://127.0.0.1:{self.server.server_address[1]}"
        games = [{"package_name": f"com.example.{key}", "platform": "android", "status": 1,
                  "game_name": key.title(), "desc": "", "game_download_url": f"https://store.example/{key}",
                  "gif_download_url": f"{host}/pkg/{key}.gif.zip", "download_url": f"{host}/pkg/{key}.video.zip",
                  "adjust_name": key} for key in ("ridge", "delta")]
        return json.dumps({"code": 0, "data": games}).encode()

    def do_GET(self, head=False):
        path = self.path.split("?")[0]
        if path.endswith("/adjust/cache_cross_video"):
            self.answer(self.list_answer(), head=head)
        elif path in PACKAGES:
            self.answer(PACKAGES[path], "application/zip", head=head)
        else:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()

    def do_HEAD(self):
        self.do_GET(head=True)

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        self.rfile.read(length)
        if self.path.startswith("/attribution"):
            self.answer(json.dumps({"adid": "0123456789abcdef0123456789abcdef", "network": "Organic"}).encode())
        else:
            self.answer(b"{}")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    with open(sys.argv[1], "w") as port_file:
        port_file.write(str(server.server_address[1]))
    server.serve_forever()


if __name__ == "__main__":
    main()
