"""A pyftpdlib server for the tests: one user, one root folder, 127.0.0.1, a free port printed on stdout.

Usage: ftpserver.py USER PASSWORD ROOT [PERMISSIONS]
The server ends when its standard input closes, so it never outlives the test process.
FTPLOG=INFO in the environment makes pyftpdlib log each session to the fixture's serverLog().
"""
import logging
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    user, password, root = sys.argv[1:4]
    perm = sys.argv[4] if len(sys.argv) > 4 else "elradfmwMT"
    logging.basicConfig(level=getattr(logging, os.environ.get("FTPLOG", "ERROR")))
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm=perm)
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "Kuriando test server ready."
    handler.passive_ports = None
    # A refused login answers at once, so that tests need not wait.
    handler.auth_failed_timeout = 0.05
    server = FTPServer(("127.0.0.1", 0), handler)
    server.max_cons = 64

    def watch_stdin():
        while sys.stdin.buffer.read(4096):
            pass
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
