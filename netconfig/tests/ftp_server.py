# An FTP server on 127.0.0.1 for the client tests: one user with a password, rooted
# in a temporary folder; it writes its port to the ready file and stops by itself.
# The pace of its downloads: "normal", "trickle" (a byte a second) or "stall" (the
# first block, then nothing, with the data connection left open).
#   ftp_server.py <root> <user> <password> <lifetime seconds> <ready file> [pace]
import logging
import os
import sys
import time

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


class TricklingDTPHandler(ThrottledDTPHandler):
    write_limit = 1


class StallingDTPHandler(DTPHandler):
    def use_sendfile(self):
        return False

    def push_with_producer(self, producer):
        self.push(producer.more())

    def close_when_done(self):
        pass


def main():
    root, user, password, lifetime, ready = sys.argv[1:6]
    pace = sys.argv[6] if len(sys.argv) > 6 else "normal"
    logging.basicConfig(level=logging.WARNING)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmw")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0.1
    if pace == "trickle":
        handler.dtp_handler = TricklingDTPHandler
    elif pace == "stall":
        handler.dtp_handler = StallingDTPHandler
    server = FTPServer(("127.0.0.1", 0), handler)
    port = server.socket.getsockname()[1]
    with open(ready + ".part", "w") as out:
        out.write(str(port))
    os.rename(ready + ".part", ready)
    end = time.monotonic() + float(lifetime)
    while time.monotonic() < end:
        server.serve_forever(timeout=0.2, blocking=False)
    server.close_all()


if __name__ == "__main__":
    main()
