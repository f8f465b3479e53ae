#!/usr/bin/env python3
"""A small HTTP server for the tests, on 127.0.0.1 only, with hostile ways of answering.

Usage: serveur_http.py FOLDER JOURNAL [DELAY]
Serves the files of FOLDER (each answer DELAY seconds after its request, when given), prints on one line the port it listens on and a second,
"deaf" port whose queue of connections is full (a connection to it never completes),
and appends one line per request to JOURNAL: the path, a tab, the User-Agent (and the
same line after "servie" and a tab once the request has been answered).
Special paths:
  /redirige/PATH     answers 302 with Location: /PATH
  /tronque/PATH      announces the full length of PATH but sends only half of it
  /agent             answers the request's User-Agent as the body
  /muet/PATH         reads the request and never answers
  /bloque/PATH       sends the headers of PATH (with its length), then nothing more
  /sans-fin/PATH     sends PATH again and again without end (no announced length)
  /enorme/PATH       announces 1 TiB, sends PATH once, then nothing more
  /signature-sans-fin/PATH  serves PATH, but a PATH ending in .minisig without end
  /signature-muette/PATH    serves PATH, but never answers for a PATH ending in .minisig
  /boucle/PATH       redirects to itself, for ever
  /goutte/PATH       sends PATH one byte every 0.1 s, for ever (no announced length)
Anything else that is not a file of FOLDER answers 404. A file is looked up without the
query of the path ("/index.php?ver=2" serves index.php); one named *.html or *.php is sent
as text/html, any other as application/octet-stream.
"""
import http.server
import os
import socket
import sys
import time

TIO = 1 << 40


class Gestionnaire(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def _entetes(self, code, longueur, genre="application/octet-stream"):
        self.send_response(code)
        self.send_header("Content-Type", genre)
        if longueur is None:
            self.send_header("Connection", "close")
        else:
            self.send_header("Content-Length", str(longueur))
        self.end_headers()
        self.wfile.flush()

    def _envoie(self, code, corps, longueur=None, genre="application/octet-stream"):
        self._entetes(code, len(corps) if longueur is None else longueur, genre)
        self.wfile.write(corps)
        self.wfile.flush()

    def _attends_la_fin(self):
        # Nothing more is sent; returns once the client has gone.
        self.close_connection = True
        try:
            while self.rfile.read(1):
                pass
        except OSError:
            pass

    def _redirige(self, cible):
        self.send_response(302)
        self.send_header("Location", cible)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def do_GET(self):
        agent = self.headers.get("User-Agent", "")
        with open(self.server.journal, "a", encoding="utf-8") as j:
            j.write(f"{self.path}\t{agent}\n")
        if self.server.delai > 0:
            time.sleep(self.server.delai)
        try:
            self._repond(agent)
        finally:
            with open(self.server.journal, "a", encoding="utf-8") as j:
                j.write(f"servie\t{self.path}\t{agent}\n")

    def _repond(self, agent):
        if self.path == "/agent":
            return self._envoie(200, agent.encode())
        if self.path.startswith("/redirige/"):
            return self._redirige(self.path[len("/redirige"):])
        if self.path.startswith("/boucle/"):
            return self._redirige(self.path)
        if self.path.startswith("/muet/") or (
            self.path.startswith("/signature-muette/") and self.path.endswith(".minisig")
        ):
            return self._attends_la_fin()
        mode, _, reste = self.path[1:].partition("/")
        if mode in ("tronque", "bloque", "sans-fin", "enorme", "signature-sans-fin",
                    "signature-muette", "goutte"):
            nom = "/" + reste
        else:
            mode, nom = "", self.path
        nom = nom.partition("?")[0]
        chemin = os.path.realpath(os.path.join(self.server.dossier, nom.lstrip("/")))
        if not chemin.startswith(self.server.dossier + os.sep) or not os.path.isfile(chemin):
            return self._envoie(404, b"introuvable")
        with open(chemin, "rb") as f:
            corps = f.read()
        if mode == "tronque":
            self._envoie(200, corps[: len(corps) // 2], longueur=len(corps))
            self.close_connection = True
        elif mode == "bloque":
            self._entetes(200, len(corps))
            self._attends_la_fin()
        elif mode == "enorme":
            self._envoie(200, corps, longueur=TIO)
            self._attends_la_fin()
        elif mode == "goutte":
            self._entetes(200, None)
            self.close_connection = True
            try:
                while True:
                    for octet in corps:
                        self.wfile.write(bytes([octet]))
                        self.wfile.flush()
                        time.sleep(0.1)
            except OSError:
                pass
        elif mode == "sans-fin" or (mode == "signature-sans-fin" and nom.endswith(".minisig")):
            self._entetes(200, None)
            self.close_connection = True
            bloc = corps * max(1, 65536 // max(1, len(corps)))
            try:
                while True:
                    self.wfile.write(bloc)
            except OSError:
                pass
        elif nom.endswith((".html", ".php")):
            self._envoie(200, corps, genre="text/html; charset=utf-8")
        else:
            self._envoie(200, corps)


def port_sourd():
    """A listening socket whose queue is full: further connections never complete."""
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen(0)
    port = s.getsockname()[1]
    attente = []
    for _ in range(4):
        c = socket.socket()
        c.setblocking(False)
        try:
            c.connect(("127.0.0.1", port))
        except BlockingIOError:
            pass
        attente.append(c)
    return s, attente, port


def main():
    serveur = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Gestionnaire)
    serveur.dossier = os.path.realpath(sys.argv[1])
    serveur.journal = sys.argv[2]
    serveur.delai = float(sys.argv[3]) if len(sys.argv) > 3 else 0.0
    sourd = port_sourd()
    print(serveur.server_address[1], sourd[2], flush=True)
    serveur.serve_forever()


if __name__ == "__main__":
    main()
