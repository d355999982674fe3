#!/usr/bin/python3
"""A loopback FTP server for the configuration download tests.

Serves one folder read-only to one account, with TLS required on the control and the data
connections (explicit, AUTH TLS), or with no TLS at all when --plain is given. It listens on a port
the system picks on 127.0.0.1, with passive data ports on the same address, and prints that port on
the first line of its output once it accepts connections. It runs until it is terminated.

Run it with Debian's own interpreter (/usr/bin/python3), which has python3-pyftpdlib and
python3-openssl.
"""

import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer


class HandshakeFirstDTPHandler(TLS_DTPHandler):
    """A data connection that lets the client finish its TLS handshake before any transfer command
    arrives, as curl does. The stock handler takes early input on an idle data connection for a
    hang-up and closes it."""

    def readable(self):
        if self._ssl_requested and not self._ssl_established:
            return True
        return super().readable()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--plain", action="store_true")
    args = parser.parse_args()

    logging.basicConfig(level=logging.WARNING, stream=sys.stderr)
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")

    if args.plain:
        handler = FTPHandler
    else:
        handler = TLS_FTPHandler
        handler.certfile = args.cert
        handler.keyfile = args.key
        handler.tls_control_required = True
        handler.tls_data_required = True
        handler.dtp_handler = HandshakeFirstDTPHandler
    handler.authorizer = authorizer
    handler.banner = "test configuration server"
    # A refused login is answered at once, so the tests of a wrong password stay fast.
    handler.auth_failed_timeout = 0

    server = FTPServer(("127.0.0.1", 0), handler)
    server.max_cons = 32
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever(timeout=0.2)


if __name__ == "__main__":
    main()
