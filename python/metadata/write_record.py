"""Writes the RECORD of an installed package: every file of the package's folder and of its
.dist-info folder, with its SHA-256 and size, as pip writes it, so that `pip show -f` lists the
files and pip can tell them from others.

    python3 write_record.py SITE_FOLDER PACKAGE DIST_INFO
"""

import base64
import hashlib
import sys
from pathlib import Path


def entry(site, path):
    data = path.read_bytes()
    digest = base64.urlsafe_b64encode(hashlib.sha256(data).digest()).rstrip(b"=").decode()
    return f"{path.relative_to(site).as_posix()},sha256={digest},{len(data)}"


def main(site, package, dist_info):
    site = Path(site)
    record = site / dist_info / "RECORD"
    files = sorted(
        path
        for folder in (site / package, site / dist_info)
        for path in folder.rglob("*")
        if path.is_file() and path != record and "__pycache__" not in path.parts
    )
    lines = [entry(site, path) for path in files]
    # RECORD names itself without a hash, which it cannot hold.
    lines.append(f"{record.relative_to(site).as_posix()},,")
    record.write_text("".join(line + "\n" for line in lines))
    # As every other file of the package, whatever the umask.
    record.chmod(0o644)


if __name__ == "__main__":
    main(*sys.argv[1:])
