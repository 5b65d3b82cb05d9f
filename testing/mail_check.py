#!/usr/bin/python3
"""Prints what a received message holds, one fact a line, for the SMTP test.

Usage: mail_check.py MESSAGE ATTACHMENT_FILE [SAVE_FOLDER]. An ATTACHMENT_FILE of "-"
compares nothing; each attachment is also written into SAVE_FOLDER under its name.
"""
import os
import email
import email.header
import email.policy
import email.utils
import sys

with open(sys.argv[1], "rb") as f:
    message = email.message_from_binary_file(f, policy=email.policy.default)
expected = None
if sys.argv[2] != "-":
    with open(sys.argv[2], "rb") as f:
        expected = f.read()
save_folder = sys.argv[3] if len(sys.argv) > 3 else None

print("from=%s" % message["From"])
# The display name as RFC 2047 reads it (no space between adjacent encoded words).
with open(sys.argv[1], "rb") as f:
    raw = f.read()
unfolded = email.message_from_bytes(raw)["From"].replace("\r\n", "").replace("\n", "")
addresses = email.utils.getaddresses([unfolded])
print("from_count=%d" % len(addresses))
print("from_name=%s" % email.header.make_header(email.header.decode_header(addresses[0][0])))
print("longest_line=%d" % max(len(line) for line in raw.split(b"\r\n")))
print("to=%s" % ",".join(message.get_all("To", [])))
print("to_count=%d" % len(message.get_all("To", [])))
print("subject=%s" % message["Subject"])
date = email.utils.parsedate_to_datetime(message["Date"])
print("zone=%s" % ("numeric" if date.tzinfo is not None else "missing"))
print("type=%s" % message.get_content_type())
for part in message.iter_parts():
    if part.get_content_maintype() == "text":
        print("text=%s" % part.get_content().replace("\r\n", "|").replace("\n", "|"))
    else:
        data = part.get_payload(decode=True)
        if save_folder:
            with open(os.path.join(save_folder, os.path.basename(part.get_filename())), "wb") as out:
                out.write(data)
        print("attachment=%s %s %s" % (part.get_content_type(), part.get_filename(),
                                       "same" if data == expected else "differ"))
