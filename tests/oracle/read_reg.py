#!/usr/bin/env python3
"""Reads a registry export (UTF-8) independently of the C++ store.

read_reg.py FILE          prints every key, then its values as name=type:hexbytes
read_reg.py FILE KEY      exits 0 when KEY (below HKEY_CURRENT_USER, "\\"-separated)
                          is in the file, 1 when not
"""
import re
import sys

ROOT = "HKEY_CURRENT_USER"


def parse(path):
    with open(path, "rb") as f:
        text = f.read().decode("utf-8")
    lines = text.split("\n")
    if lines[0] != "Windows Registry Editor Version 5.00":
        raise SystemExit("bad signature")
    keys, current = {}, None
    i = 1
    while i < len(lines):
        line = lines[i].strip()
        i += 1
        while line.endswith(",\\") and i < len(lines):
            line = line[:-1] + lines[i].strip()
            i += 1
        if not line or line.startswith(";"):
            continue
        if line.startswith("["):
            name = line[1:-1]
            if not (name == ROOT or name.startswith(ROOT + "\\")):
                raise SystemExit("bad key " + name)
            current = name[len(ROOT) + 1:]
            keys.setdefault(current.lower(), (current, []))
            continue
        m = re.match(r'^(@|"((?:[^"\\]|\\.)*)")=(.*)$', line)
        if not m or current is None:
            raise SystemExit("bad line " + line)
        name = "" if m.group(1) == "@" else re.sub(r"\\(.)", r"\1", m.group(2))
        data = m.group(3)
        if data.startswith('"'):
            value = ("1", re.sub(r"\\(.)", r"\1", data[1:-1]).encode("utf-16-le") + b"\0\0")
        elif data.startswith("dword:"):
            value = ("4", int(data[6:], 16).to_bytes(4, "little"))
        else:
            m2 = re.match(r"^hex(?:\(([0-9a-f]+)\))?:(.*)$", data)
            kind = m2.group(1) or "3"
            value = (kind, bytes(int(b, 16) for b in m2.group(2).split(",") if b))
        keys[current.lower()][1].append((name, value))
    return keys


def main():
    keys = parse(sys.argv[1])
    if len(sys.argv) > 2:
        sys.exit(0 if sys.argv[2].lower() in keys else 1)
    for _, (name, values) in sorted(keys.items()):
        print("[" + name + "]")
        for vname, (kind, data) in values:
            print("%s=%s:%s" % (vname, kind, data.hex()))


main()
