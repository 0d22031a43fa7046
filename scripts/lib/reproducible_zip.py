#!/usr/bin/env python3
"""Rewrites zip archives so that they depend on their files alone.

    reproducible_zip.py EPOCH ZIP...

Each entry keeps its name, bytes and Unix rights (read and execute bits only);
the entries come in name order, every time is EPOCH (seconds since 1970, written
in UTC), and no extra field is written: CPack's zips carry the packer's user
and group ids and its files' access times."""
import sys
import time
import zipfile


def rewrite(path, epoch):
    stamp = time.gmtime(max(epoch, 315532800))[:6]  # a zip cannot date before 1980
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info)) for info in source.infolist()]
    entries.sort(key=lambda entry: entry[0].filename)
    with zipfile.ZipFile(path, "w") as target:
        for old, data in entries:
            info = zipfile.ZipInfo(old.filename, date_time=stamp)
            info.create_system = 3  # Unix, so the rights below are read
            is_folder = old.filename.endswith("/")
            executable = is_folder or (old.external_attr >> 16) & 0o111
            mode = (0o040000 if is_folder else 0o100000) | (0o755 if executable else 0o644)
            info.external_attr = mode << 16
            info.compress_type = zipfile.ZIP_STORED if is_folder else zipfile.ZIP_DEFLATED
            target.writestr(info, data, compresslevel=9)


def main():
    if len(sys.argv) < 3 or not sys.argv[1].isdigit():
        sys.exit("usage: reproducible_zip.py EPOCH ZIP...")
    for path in sys.argv[2:]:
        rewrite(path, int(sys.argv[1]))


main()
