"""SMTP server for the tests, on 127.0.0.1 and a free port.

Prints "PORT <n>" as its first line once it listens. Every accepted message is
written to the folder given with --out as two files, numbered from 1:

  <n>.eml  the message exactly as received (dot-unstuffed, CR LF kept)
  <n>.txt  what the tests check, one "Name: value" line each, values in UTF-8
           with CR and LF written as \\r and \\n:
             MailFrom, RcptTo (one line per recipient), Login (the name the
             client logged in with, or "-"), Subject (decoded), Date (in
             seconds since 1970, or "-"), ContentType,
             Charset, TransferEncoding, Header (one line per header name, in
             order), Body (decoded with the declared charset)

Options:
  --out DIR             where received messages go (required)
  --user U --password P offer AUTH and accept exactly these credentials
  --require-auth        refuse MAIL before a successful AUTH
  --reject-rcpt ADDR    answer 550 to RCPT TO for this address (repeatable)
"""
import argparse
import asyncio
import email
import email.policy
import logging
import os
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def escape(text):
    return text.replace("\r", "\\r").replace("\n", "\\n")


def date_seconds(header):
    if header is None or header.datetime is None:
        return "-"
    return str(int(header.datetime.timestamp()))


def summary_lines(envelope, login):
    # The standard policy decodes and unfolds the headers as a mail reader does.
    message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
    subject = str(message.get("Subject", ""))
    payload = message.get_payload(decode=True) or b""
    charset = message.get_content_charset() or "us-ascii"
    lines = [("MailFrom", envelope.mail_from)]
    lines += [("RcptTo", rcpt) for rcpt in envelope.rcpt_tos]
    lines += [
        ("Login", login or "-"),
        ("Subject", subject),
        ("Date", date_seconds(message.get("Date"))),
        ("ContentType", message.get_content_type()),
        ("Charset", charset),
        ("TransferEncoding", str(message.get("Content-Transfer-Encoding", ""))),
    ]
    lines += [("Header", name) for name in message.keys()]
    lines.append(("Body", payload.decode(charset, errors="replace")))
    return "".join(f"{name}: {escape(value)}\n" for name, value in lines)


def write_atomically(path, data):
    temporary = path + ".part"
    with open(temporary, "wb") as out:
        out.write(data)
    os.rename(temporary, path)


class Recorder:
    def __init__(self, folder, rejected):
        self.folder = folder
        self.rejected = set(rejected)
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.rejected:
            return "550 5.1.1 Recipient address rejected"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        login = session.auth_data if session.authenticated else None
        write_atomically(base + ".eml", envelope.original_content)
        write_atomically(base + ".txt", summary_lines(envelope, login).encode("utf-8"))
        return "250 Message accepted for delivery"


def authenticator_for(user, password):
    def authenticate(server, session, envelope, mechanism, auth_data):
        accepted = (isinstance(auth_data, LoginPassword)
                    and auth_data.login == user.encode()
                    and auth_data.password == password.encode())
        if accepted:
            return AuthResult(success=True, auth_data=user)
        # Not "handled": the server itself answers 535.
        return AuthResult(success=False, handled=False)
    return authenticate


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--user")
    parser.add_argument("--password", default="")
    parser.add_argument("--require-auth", action="store_true")
    parser.add_argument("--reject-rcpt", action="append", default=[])
    options = parser.parse_args()

    # Plain AUTH on the loopback is what the tests want; keep the test output clean.
    warnings.simplefilter("ignore")
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)

    handler = Recorder(options.out, options.reject_rcpt)
    # Without a user the server offers no AUTH at all (it would only offer it
    # over TLS); with one it offers AUTH on the plain connection.
    smtp_options = {"auth_required": options.require_auth}
    if options.user is not None:
        smtp_options["auth_require_tls"] = False
        smtp_options["authenticator"] = authenticator_for(options.user, options.password)

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(
        loop.create_server(lambda: SMTP(handler, **smtp_options), "127.0.0.1", 0))
    print(f"PORT {server.sockets[0].getsockname()[1]}", flush=True)
    loop.run_forever()


if __name__ == "__main__":
    main()
