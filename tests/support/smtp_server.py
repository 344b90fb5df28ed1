"""A real SMTP server on the loopback for the tests.

Prints its port, then keeps every message it accepts as N.json in the output folder: the envelope, the decoded
headers, the body and the attachments. Ends when its standard input closes.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import json
import logging
import os
import socket
import ssl
import sys
import warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Keeper:
    def __init__(self, folder, refused):
        self.folder = folder
        self.refused = refused
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refused:
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.content, policy=email.policy.default)
        parts = []
        for part in message.walk():
            if part.is_multipart():
                continue
            payload = part.get_payload(decode=True) or b""
            parts.append({
                "content_type": part.get_content_type(),
                "charset": part.get_content_charset() or "",
                "filename": part.get_filename() or "",
                "data": base64.b64encode(payload).decode(),
                "text": part.get_content() if part.get_content_maintype() == "text" else "",
            })
        login = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else ""
        kept = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": login,
            "tls": server.transport.get_extra_info("sslcontext") is not None or server._tls_protocol is not None,
            "content_type": message.get_content_type(),
            "headers": [[name, str(value)] for name, value in message.items()],
            "parts": parts,
        }
        self.count += 1
        path = os.path.join(self.folder, "%d.json" % self.count)
        with open(path + ".part", "w", encoding="utf-8") as file:
            json.dump(kept, file)
        os.replace(path + ".part", path)
        return "250 Message accepted"


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    warnings.simplefilter("ignore")
    logging.disable(logging.CRITICAL)
    parser = argparse.ArgumentParser()
    parser.add_argument("--mode", choices=["plain", "starttls", "tls"], default="plain")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--out", required=True)
    parser.add_argument("--user", default="")
    parser.add_argument("--password", default="")
    parser.add_argument("--refuse", action="append", default=[])
    arguments = parser.parse_args()

    def authenticator(server, session, envelope, mechanism, data):
        good = (isinstance(data, LoginPassword) and data.login.decode() == arguments.user
                and data.password.decode() == arguments.password)
        return AuthResult(success=good, handled=False, auth_data=data)

    options = {"auth_require_tls": False}
    if arguments.user:
        options.update(authenticator=authenticator, auth_required=True)
    context = None
    if arguments.mode != "plain":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(arguments.cert, arguments.key)
    if arguments.mode == "starttls":
        options.update(tls_context=context, require_starttls=True)

    port = free_port()
    controller = Controller(Keeper(arguments.out, set(arguments.refuse)), hostname="127.0.0.1", port=port,
                            ssl_context=context if arguments.mode == "tls" else None, server_hostname="127.0.0.1",
                            **options)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
