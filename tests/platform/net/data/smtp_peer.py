"""Loopback SMTP peer for the mail tests (aiosmtpd).

Each accepted message is parsed with the standard e-mail parser and written as JSON
(envelope, headers, body text, attachments, whether the session was encrypted and
authenticated) into the output folder as message-N.json; each login the client tried is a line of auth.log.

Arguments: --out DIR [--tls none|starttls|implicit] [--cert PEM --key PEM]
           [--user U --password P] [--auth-required] [--port N]
"""
import argparse, base64, json, os, socket, ssl, sys, time
from email import message_from_bytes, policy

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

args = argparse.ArgumentParser()
args.add_argument("--out", required=True)
args.add_argument("--tls", default="none")
args.add_argument("--cert")
args.add_argument("--key")
args.add_argument("--user")
args.add_argument("--password")
args.add_argument("--auth-required", action="store_true")
args.add_argument("--port", type=int, default=0)
opts = args.parse_args()

count = 0


class Handler:
    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("recusado@"):
            return "550 5.1.1 Destinatario recusado"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        global count
        count += 1
        mail = message_from_bytes(envelope.original_content or envelope.content, policy=policy.default)
        body = mail.get_body(preferencelist=("plain",))
        attachments = []
        for part in mail.iter_attachments():
            attachments.append({
                "filename": part.get_filename(),
                "content_type": part.get_content_type(),
                "data": base64.b64encode(part.get_payload(decode=True)).decode(),
            })
        record = {
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "from": str(mail["From"]),
            "to": str(mail["To"]),
            "subject": str(mail["Subject"]),
            "headers": [k for k in mail.keys()],
            "body": body.get_content() if body is not None else None,
            "attachments": attachments,
            "tls": session.ssl is not None
                   or server.transport.get_extra_info("ssl_object") is not None,
            "authenticated": bool(session.authenticated),
        }
        path = os.path.join(opts.out, "message-%d.json" % count)
        with open(path + ".tmp", "w") as f:
            json.dump(record, f)
        os.replace(path + ".tmp", path)
        return "250 Message accepted for delivery"


def authenticator(server, session, envelope, mechanism, auth_data):
    # Every login the client tried, so a test can tell that none was sent.
    with open(os.path.join(opts.out, "auth.log"), "a") as f:
        f.write("%s tls=%s\n" % (mechanism, session.ssl is not None
                                  or server.transport.get_extra_info("ssl_object") is not None))
    ok = (isinstance(auth_data, LoginPassword)
          and auth_data.login.decode() == opts.user
          and auth_data.password.decode() == opts.password)
    return AuthResult(success=ok, handled=False)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


context = None
if opts.tls != "none":
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(opts.cert, opts.key)

kwargs = dict(hostname="127.0.0.1", port=opts.port or free_port(), ready_timeout=10.0)
smtp_kwargs = {}
if opts.user:
    smtp_kwargs.update(authenticator=authenticator, auth_require_tls=(opts.tls == "starttls"),
                       auth_required=opts.auth_required)
if opts.tls == "starttls":
    smtp_kwargs.update(tls_context=context, require_starttls=True)
elif opts.tls == "implicit":
    kwargs.update(ssl_context=context)

controller = Controller(Handler(), server_kwargs=smtp_kwargs, **kwargs)
controller.start()
print("READY %d" % controller.port, flush=True)
try:
    while True:
        time.sleep(3600)
finally:
    controller.stop()
