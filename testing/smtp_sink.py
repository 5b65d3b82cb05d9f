#!/usr/bin/python3
"""A mail server on 127.0.0.1 that writes each message it receives to a folder.

Usage: smtp_sink.py PORT FOLDER SECONDS [COUNT]. Writes FOLDER/ready once it listens
and stops after SECONDS or shortly after COUNT messages (default 1).
"""
import os
import sys
import time

from aiosmtpd.controller import Controller


class Keep:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.folder, "message%d.eml" % self.count)
        with open(path + ".part", "wb") as out:
            out.write(envelope.original_content or envelope.content)
        os.rename(path + ".part", path)
        return "250 Message accepted"


def main():
    port, folder, seconds = int(sys.argv[1]), sys.argv[2], float(sys.argv[3])
    count = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    handler = Keep(folder)
    controller = Controller(handler, hostname="127.0.0.1", port=port)
    controller.start()
    open(os.path.join(folder, "ready"), "w").close()
    end = time.monotonic() + seconds
    while time.monotonic() < end and handler.count < count:
        time.sleep(0.05)
    time.sleep(0.3)
    controller.stop()


main()
