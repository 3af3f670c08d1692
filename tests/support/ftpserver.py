"""A pyftpdlib server for the tests: one user, one root folder, 127.0.0.1, a free port printed on stdout.

Usage: ftpserver.py USER PASSWORD ROOT [PERMISSIONS]
The server ends when its standard input closes, so it never outlives the test process.
A line "idle" on standard input closes every session that waits for a command as an idle timeout does
(421 and the line closed); "idled N" on standard output tells that the N sessions are gone.
FTPLOG=INFO in the environment makes pyftpdlib log each session to the fixture's serverLog().
Names are passed on as the bytes they are on disk, also when they are not UTF-8.
FTP_PORT=N listens on that port instead of a free one.
Faults of real servers, chosen by the environment:
  FTP_GREETING=TEXT       every connection is greeted with this reply and closed
  FTP_NO_RENAME_OVER=1    a rename onto an existing file is refused
  FTP_UPLOAD_LIMIT=N      an upload's data connection is cut after N bytes ...
  FTP_UPLOAD_LIMIT_MODE   ... or, with "drop", every byte after N is dropped and the upload reported complete
  FTP_UPLOAD_LIMIT_TIMES=K  ... only for K uploads (all of them without it)
  FTP_UPLOAD_LIMIT_SPARED=S ... after the first S uploads, which go whole
  FTP_CLOSE_ON_RNTO=1     every RNTO is answered with 421 and the connection closed, as a server shutting down does
  FTP_QUOTA_AT_END=1      every upload is received whole, then refused with 552 as a quota checked at its end is
  FTP_DISK_FULL=1         every upload fails with 552, its file opened, lost and removed as an aborted store
  FTP_STALL_AFTER=N       every data connection the server sends on (downloads, listings) stops after N bytes
                          and stays open without another byte
  FTP_SILENT_ON=CMD,...   those commands (e.g. MKD,DELE) are never answered; the session stays open
  FTP_LIST_MONTHS=de      listings name the months in German ("Mär", "Mai", "Okt", "Dez"), as a localised ls does
"""
import logging
import os
import re
import socket
import struct
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class LimitedDTP(DTPHandler):
    limit = 0
    drop = False
    times = 0
    spared = 0
    uploads = 0

    def limited(self):
        # Counted per upload: the spared ones first, then the faulty ones (all of them without a number).
        if not hasattr(self, "_limited"):
            LimitedDTP.uploads += 1
            n = LimitedDTP.uploads - LimitedDTP.spared
            self._limited = n > 0 and (LimitedDTP.times == 0 or n <= LimitedDTP.times)
        return self._limited

    def handle_read(self):
        if not self.receive or self._closed or not self.limited():
            return DTPHandler.handle_read(self)
        if self.drop:
            chunk = self.recv(self.ac_in_buffer_size)
            if not chunk:
                self.transfer_finished = True
                return
            room = max(0, self.limit - self.tot_bytes_received)
            self.tot_bytes_received += len(chunk)
            if room:
                self.file_obj.write(chunk[:room])
            return
        DTPHandler.handle_read(self)
        if not self._closed and self.tot_bytes_received >= self.limit:
            # A reset, as a broken line gives it.
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self._resp = ("426 Connection closed; transfer aborted.", logging.debug)
            self.close()

    handle_read_event = handle_read


class QuotaDTP(DTPHandler):
    def handle_close(self):
        if self.receive and not self._closed:
            self.transfer_finished = False
            self._resp = ("552 Requested file action aborted: exceeded storage allocation.", logging.debug)
            self.close()
            return
        DTPHandler.handle_close(self)


class StallingDTP(DTPHandler):
    limit = 0

    def initiate_send(self):
        if self.tot_bytes_sent >= self.limit:
            # No more write events: the line stays open and silent.
            self.modify_ioloop_events(self.ioloop.READ)
            return
        DTPHandler.initiate_send(self)

    def handle_timeout(self):
        pass


class TestHandler(FTPHandler):
    greeting = ""
    rename_over = True
    disk_full = False
    close_on_rnto = False

    def handle(self):
        if self.greeting:
            self.push(self.greeting + "\r\n")
            self.close_when_done()
            return
        FTPHandler.handle(self)

    silent = ()

    def process_command(self, cmd, *args, **kwargs):
        if cmd in self.silent:
            return
        return FTPHandler.process_command(self, cmd, *args, **kwargs)

    def ftp_STOR(self, file, mode="w"):
        if self.disk_full:
            open(file, "wb").close()
            os.remove(file)
            self.respond("552 Requested file action aborted: no space left on device.")
            return
        return FTPHandler.ftp_STOR(self, file, mode)

    def ftp_RNTO(self, path):
        if self.close_on_rnto:
            self.respond("421 Service not available, closing control connection.")
            self.close_when_done()
            return
        if not self.rename_over and self._rnfr and os.path.exists(path):
            self._rnfr = None
            self.respond("550 File exists.")
            return
        return FTPHandler.ftp_RNTO(self, path)


GERMAN_MONTHS = {b"Mar": "Mär".encode(), b"May": b"Mai", b"Oct": b"Okt", b"Dec": b"Dez"}
DATE_FIELD = re.compile(rb"^((?:\S+\s+){5})(\w{3})")


class GermanMonthsFS(AbstractedFS):
    def format_list(self, *args, **kwargs):
        for line in AbstractedFS.format_list(self, *args, **kwargs):
            yield DATE_FIELD.sub(lambda m: m.group(1) + GERMAN_MONTHS.get(m.group(2), m.group(2)), line, count=1)


def main():
    user, password, root = sys.argv[1:4]
    perm = sys.argv[4] if len(sys.argv) > 4 else "elradfmwMT"
    logging.basicConfig(level=getattr(logging, os.environ.get("FTPLOG", "ERROR")))
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm=perm)
    handler = TestHandler
    handler.authorizer = authorizer
    handler.unicode_errors = "surrogateescape"
    handler.greeting = os.environ.get("FTP_GREETING", "")
    handler.rename_over = os.environ.get("FTP_NO_RENAME_OVER") != "1"
    handler.disk_full = os.environ.get("FTP_DISK_FULL") == "1"
    handler.silent = tuple(c for c in os.environ.get("FTP_SILENT_ON", "").upper().split(",") if c)
    handler.close_on_rnto = os.environ.get("FTP_CLOSE_ON_RNTO") == "1"
    if os.environ.get("FTP_LIST_MONTHS") == "de":
        handler.abstracted_fs = GermanMonthsFS
    limit = int(os.environ.get("FTP_UPLOAD_LIMIT", "0"))
    if limit > 0:
        LimitedDTP.limit = limit
        LimitedDTP.drop = os.environ.get("FTP_UPLOAD_LIMIT_MODE") == "drop"
        LimitedDTP.times = int(os.environ.get("FTP_UPLOAD_LIMIT_TIMES", "0"))
        LimitedDTP.spared = int(os.environ.get("FTP_UPLOAD_LIMIT_SPARED", "0"))
        handler.dtp_handler = LimitedDTP
    if os.environ.get("FTP_QUOTA_AT_END") == "1":
        handler.dtp_handler = QuotaDTP
    stall = os.environ.get("FTP_STALL_AFTER")
    if stall is not None:
        StallingDTP.limit = int(stall)
        StallingDTP.ac_out_buffer_size = 4096
        handler.dtp_handler = StallingDTP
        handler.use_sendfile = False
    handler.banner = "Kuriando test server ready."
    handler.passive_ports = None
    # A refused login answers at once, so that tests need not wait.
    handler.auth_failed_timeout = 0.05
    server = FTPServer(("127.0.0.1", int(os.environ.get("FTP_PORT", "0"))), handler)
    server.max_cons = 64

    idle_requests = []
    closing = []

    def watch_stdin():
        for line in sys.stdin.buffer:
            if line.strip() == b"idle":
                idle_requests.append(True)
        os._exit(0)

    def close_idle_sessions():
        # Runs on the server's loop: the sessions are touched by their own thread only.
        if idle_requests and not closing:
            idle_requests.pop()
            sessions = [h for h in list(server.ioloop.socket_map.values())
                        if isinstance(h, FTPHandler) and not h.data_channel and not h._closed]
            for h in sessions:
                h.handle_timeout()
            closing.append(sessions)
        if closing and all(h._closed for h in closing[0]):
            print("idled %d" % len(closing.pop()), flush=True)

    server.ioloop.call_every(0.01, close_idle_sessions)
    threading.Thread(target=watch_stdin, daemon=True).start()
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
