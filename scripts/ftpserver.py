#!/usr/bin/python3
"""A plain FTP server for the tests, the demo and the benchmarks (pyftpdlib).

Serves ROOT read-only on 127.0.0.1. With --port 0 a free port is taken; the port is printed as
"port N" and written to --port-file. Variants: --no-size refuses SIZE, --refuse-passive and
--refuse-active refuse one transfer mode, --break NAME:BYTES cuts the data connection of NAME
after BYTES bytes, --extra-name adds a name to every name list, --claim-size NAME:BYTES answers
SIZE with a false size, --endless-list sends name lists without end, --greeting-delay waits
before greeting, --drip NAME:RATE sends NAME at RATE bytes per second. --log writes each command
received (passwords masked) and each connection; --pid-file the process id, for stopping it
with SIGTERM.
"""

import argparse
import errno
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class BrokenFile:
    """A file that fails to read past `limit` bytes, as a connection lost half-way."""

    def __init__(self, file, limit):
        self._file = file
        self._left = limit

    def read(self, size=-1):
        if self._left <= 0:
            raise OSError(errno.EIO, "transfer broken on purpose")
        if size < 0 or size > self._left:
            size = self._left
        data = self._file.read(size)
        self._left -= len(data)
        return data

    def __getattr__(self, name):
        return getattr(self._file, name)


class DripDTPHandler(DTPHandler):
    """Sends a file at the command channel's drip_rate bytes per second (none: at full speed),
    a few bytes at a time, as a server behind a failing line does."""

    def __init__(self, sock, cmd_channel):
        super().__init__(sock, cmd_channel)
        self._drip_started = None
        self._drip_sent = 0
        self._drip_wake = None

    def _rate(self):
        return getattr(self.cmd_channel, "drip_rate", 0)

    def use_sendfile(self):
        return False if self._rate() else super().use_sendfile()

    def send(self, data):
        rate = self._rate()
        if not rate:
            return super().send(data)
        now = time.monotonic()
        if self._drip_started is None:
            self._drip_started = now
        due = int((now - self._drip_started) * rate) + 1 - self._drip_sent
        sent = super().send(data[:due]) if due > 0 else 0
        self._drip_sent += sent
        if sent >= due:
            self._sleep_until_due(rate)
        return sent

    def _sleep_until_due(self, rate):
        # Off the loop until the next byte is due, so that the server does not spin meanwhile.
        delay = max(self._drip_started + self._drip_sent / rate - time.monotonic(), 0.001)
        self.del_channel()
        self._cancel_wake()
        self._drip_wake = self.ioloop.call_later(
            delay, lambda: self.add_channel(events=self.ioloop.WRITE),
            _errback=self.handle_error)

    def _cancel_wake(self):
        if self._drip_wake is not None and not self._drip_wake.cancelled:
            self._drip_wake.cancel()

    def close(self):
        self._cancel_wake()
        super().close()


class EndlessNames:
    """A name list that never ends, as a broken or hostile server may send one."""

    def __init__(self):
        self._count = 0

    def more(self):
        self._count += 1
        return b"".join(b"name-%d.zip\r\n" % (self._count * 1000 + i) for i in range(1000))


def make_handler(options, login_folders):
    proto_cmds = dict(FTPHandler.proto_cmds)
    refused = []
    if options.no_size:
        refused.append("SIZE")
    if options.refuse_passive:
        refused += ["PASV", "EPSV"]
    if options.refuse_active:
        refused += ["PORT", "EPRT"]
    for cmd in refused:
        proto_cmds.pop(cmd, None)

    breaks = {}
    for given in options.breaks:
        name, _, limit = given.rpartition(":")
        breaks[name] = int(limit)
    extra_names = [name.encode("latin-1").decode("unicode_escape")
                   for name in options.extra_names]
    claimed_sizes = {}
    for given in options.claim_sizes:
        name, _, size = given.rpartition(":")
        claimed_sizes[name] = int(size)
    drips = {}
    for given in options.drips:
        name, _, rate = given.rpartition(":")
        drips[name] = float(rate)
    log = open(options.log, "a", buffering=1, encoding="utf-8") if options.log else None

    class Handler(FTPHandler):
        def on_connect(self):
            if log:
                log.write("CONNECT\n")
            if options.greeting_delay:
                time.sleep(options.greeting_delay)  # a slow server: the client waits for it

        def on_login(self, username):
            # The whole root stays visible; only the folder the session starts in differs.
            folder = login_folders.get(username)
            if folder:
                self.fs.cwd = folder

        def pre_process_command(self, line, cmd, arg):
            if log:
                shown = "PASS ******" if cmd == "PASS" else line
                log.write(shown + "\n")
            return super().pre_process_command(line, cmd, arg)

        def ftp_RETR(self, file):
            self.drip_rate = drips.get(os.path.basename(file), 0)
            limit = breaks.get(os.path.basename(file))
            if limit is None:
                return super().ftp_RETR(file)
            original = self.fs.open
            self.fs.open = lambda name, mode: BrokenFile(original(name, mode), limit)
            try:
                return super().ftp_RETR(file)
            finally:
                del self.fs.open

        def ftp_SIZE(self, path):
            claimed = claimed_sizes.get(os.path.basename(path))
            if claimed is None:
                return super().ftp_SIZE(path)
            self.respond("213 %d" % claimed)
            return path

        def ftp_NLST(self, path):
            if options.endless_list:
                self.push_dtp_data(EndlessNames(), isproducer=True, cmd="NLST")
                return path
            if not extra_names:
                return super().ftp_NLST(path)
            try:
                listing = sorted(self.run_as_current_user(self.fs.listdir, path))
            except OSError as err:
                self.respond("550 %s." % err.strerror)
                return None
            data = "".join(name + "\r\n" for name in listing + extra_names)
            self.push_dtp_data(data.encode("utf8", self.unicode_errors), cmd="NLST")
            return path

    Handler.proto_cmds = proto_cmds
    # sendfile() would pass the whole file past the broken reader.
    Handler.use_sendfile = FTPHandler.use_sendfile and not breaks
    Handler.passive_ports = None
    if drips:
        Handler.dtp_handler = DripDTPHandler
    return Handler


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="folder served")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0, help="0: a free port")
    parser.add_argument("--port-file", help="where to write the port")
    parser.add_argument("--user", dest="users", action="append", default=[],
                        metavar="NAME:PASSWORD[:HOME]",
                        help="an account; HOME is the folder the session starts in, relative "
                             "to the root (default: the root); the whole root stays visible")
    parser.add_argument("--no-size", action="store_true", help="refuse the SIZE command")
    parser.add_argument("--refuse-passive", action="store_true")
    parser.add_argument("--refuse-active", action="store_true")
    parser.add_argument("--break", dest="breaks", action="append", default=[],
                        metavar="NAME:BYTES", help="cut the transfer of NAME after BYTES bytes")
    parser.add_argument("--extra-name", dest="extra_names", action="append", default=[],
                        help="a name added to every name list (Python escapes allowed)")
    parser.add_argument("--claim-size", dest="claim_sizes", action="append", default=[],
                        metavar="NAME:BYTES", help="answer SIZE of NAME with BYTES")
    parser.add_argument("--endless-list", action="store_true",
                        help="name lists that never end")
    parser.add_argument("--greeting-delay", type=float, default=0,
                        help="seconds before the greeting of each connection")
    parser.add_argument("--drip", dest="drips", action="append", default=[],
                        metavar="NAME:RATE", help="send NAME at RATE bytes per second")
    parser.add_argument("--log", help="command log file")
    parser.add_argument("--pid-file", help="where to write the process id (for stopping it)")
    options = parser.parse_args(argv)
    if not options.users:
        parser.error("at least one --user is needed")
    return options


def main(argv):
    options = parse_arguments(argv)
    logging.basicConfig(level=logging.WARNING)
    root = os.path.abspath(options.root)
    authorizer = DummyAuthorizer()
    login_folders = {}
    for given in options.users:
        parts = given.split(":", 2)
        if len(parts) < 2:
            sys.exit("ftpserver: --user wants NAME:PASSWORD[:HOME], got %r" % given)
        if len(parts) == 3 and parts[2].strip("/"):
            folder = "/" + parts[2].strip("/")
            if not os.path.isdir(os.path.join(root, folder.lstrip("/"))):
                sys.exit("ftpserver: no folder %r below the root" % parts[2])
            login_folders[parts[0]] = folder
        authorizer.add_user(parts[0], parts[1], root, perm="elr")
    handler = make_handler(options, login_folders)
    handler.authorizer = authorizer
    server = FTPServer((options.host, options.port), handler)
    port = server.socket.getsockname()[1]
    if options.port_file:
        partial = options.port_file + ".part"
        with open(partial, "w", encoding="ascii") as out:
            out.write("%d\n" % port)
        os.replace(partial, options.port_file)
    if options.pid_file:
        with open(options.pid_file, "w", encoding="ascii") as out:
            out.write("%d\n" % os.getpid())
    print("port %d" % port, flush=True)
    server.serve_forever(handle_exit=True)


if __name__ == "__main__":
    main(sys.argv[1:])
