#!/usr/bin/python3
"""A small FTP server on 127.0.0.1 for the tests and the demonstration.

Run it with /usr/bin/python3 (Debian's python3-pyftpdlib is seen by that
interpreter only):

    /usr/bin/python3 ftp_server.py --account alice secret /srv/ftp/alice rw \
                                   --account reader secret /srv/ftp/pub ro

Standard output, line by line:
  - first "PORT <n>" once the server listens (port 0 picks a free port);
  - then every command a client sends, as received, one per line, except that
    the argument of PASS is written "********";
  - "# connect <address>" and "# disconnect" when a control connection opens
    and closes.

With --silent the server accepts TCP connections but never greets, like a host
that has stopped answering: clients must give up by themselves.
"""
import argparse
import logging
import os
import select
import socket
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

PERMISSIONS = {"rw": "elradfmwMT", "ro": "elr"}
HOST = "127.0.0.1"


def say(line):
    print(line, flush=True)


class CommandLog:
    """Writes each line at once, so that the log is complete whenever the
    client has its reply. A test that reads the log only now and then must not
    stall the server either: once the pipe is full, lines wait here and a
    thread of their own writes them as soon as the pipe takes them again."""

    def __init__(self):
        self.pending = b""
        self.lock = threading.Lock()
        self.blocked = threading.Event()
        if not os.isatty(1):
            os.set_blocking(1, False)
        threading.Thread(target=self.flush_when_writable, daemon=True).start()

    def add(self, line):
        with self.lock:
            self.pending += (line + "\n").encode("utf-8", "replace")
            self.flush()

    def flush(self):
        while self.pending:
            try:
                written = os.write(1, self.pending)
            except BlockingIOError:
                self.blocked.set()
                return
            self.pending = self.pending[written:]

    def flush_when_writable(self):
        while True:
            self.blocked.wait()
            select.select([], [1], [], 1.0)
            with self.lock:
                self.blocked.clear()
                self.flush()


LOG = None


class CommandLoggingHandler(FTPHandler):
    def on_connect(self):
        LOG.add("# connect %s" % self.remote_ip)

    def on_disconnect(self):
        LOG.add("# disconnect")

    def pre_process_command(self, line, cmd, arg):
        LOG.add("PASS ********" if cmd == "PASS" else line)
        return super().pre_process_command(line, cmd, arg)


def parse_arguments():
    parser = argparse.ArgumentParser(description="FTP server on 127.0.0.1 logging every command.")
    parser.add_argument("--account", nargs=4, action="append", default=[],
                        metavar=("NAME", "PASSWORD", "HOME", "ACCESS"),
                        help="an account; ACCESS is rw (read-write) or ro (read-only); "
                             "HOME is created when missing")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (default: a free one)")
    parser.add_argument("--silent", action="store_true",
                        help="accept connections but never answer")
    arguments = parser.parse_args()
    for name, _, _, access in arguments.account:
        if access not in PERMISSIONS:
            parser.error("account %s: ACCESS must be rw or ro" % name)
    if not arguments.account and not arguments.silent:
        parser.error("at least one --account is needed")
    return arguments


def serve_silently(port):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind((HOST, port))
    listener.listen(16)
    say("PORT %d" % listener.getsockname()[1])
    # The kernel completes the handshakes; nobody ever accepts or writes.
    while True:
        select.select([], [], [], 3600)


def serve(arguments):
    authorizer = DummyAuthorizer()
    for name, password, home, access in arguments.account:
        os.makedirs(home, exist_ok=True)
        authorizer.add_user(name, password, home, perm=PERMISSIONS[access])
    handler = CommandLoggingHandler
    handler.authorizer = authorizer
    handler.banner = "Karbex test FTP server ready."
    server = FTPServer((HOST, arguments.port), handler)
    say("PORT %d" % server.socket.getsockname()[1])
    global LOG
    LOG = CommandLog()
    server.serve_forever()


def main():
    arguments = parse_arguments()
    logging.basicConfig(level=logging.ERROR, stream=sys.stderr)
    if arguments.silent:
        serve_silently(arguments.port)
    else:
        serve(arguments)


if __name__ == "__main__":
    main()
