#!/usr/bin/env python3
"""A small HTTP server for the tests, on 127.0.0.1 only.

Usage: serveur_http.py FOLDER JOURNAL
Serves the files of FOLDER, prints the port it listens on (one line), and appends one
line per request to JOURNAL: the path, a tab, the User-Agent. Special paths:
  /redirige/PATH     answers 302 with Location: /PATH
  /tronque/PATH      announces the full length of PATH but sends only half of it
  /agent             answers the request's User-Agent as the body
Anything else that is not a file of FOLDER answers 404.
"""
import http.server
import os
import sys


class Gestionnaire(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _envoie(self, code, corps, longueur=None):
        self.send_response(code)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(corps) if longueur is None else longueur))
        self.end_headers()
        self.wfile.write(corps)
        self.wfile.flush()

    def do_GET(self):
        agent = self.headers.get("User-Agent", "")
        with open(self.server.journal, "a", encoding="utf-8") as j:
            j.write(f"{self.path}\t{agent}\n")
        if self.path == "/agent":
            return self._envoie(200, agent.encode())
        if self.path.startswith("/redirige/"):
            self.send_response(302)
            self.send_header("Location", self.path[len("/redirige"):])
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        tronque = self.path.startswith("/tronque/")
        nom = self.path[len("/tronque"):] if tronque else self.path
        chemin = os.path.realpath(os.path.join(self.server.dossier, nom.lstrip("/")))
        if not chemin.startswith(self.server.dossier + os.sep) or not os.path.isfile(chemin):
            return self._envoie(404, b"introuvable")
        with open(chemin, "rb") as f:
            corps = f.read()
        if tronque:
            self._envoie(200, corps[: len(corps) // 2], longueur=len(corps))
            self.close_connection = True
            return
        self._envoie(200, corps)


def main():
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Gestionnaire)
    serveur.dossier = os.path.realpath(sys.argv[1])
    serveur.journal = sys.argv[2]
    print(serveur.server_address[1], flush=True)
    serveur.serve_forever()


if __name__ == "__main__":
    main()
