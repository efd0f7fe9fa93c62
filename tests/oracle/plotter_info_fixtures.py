#!/usr/bin/env python3
"""Writes the plotter-description streams with Python's struct module, from the layout of
each host file version, independently of the C++ writer and reader.

Run without arguments to regenerate the files in fixtures/; with --check to verify that the
committed files are what this script writes.
"""
import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent / "fixtures"

# Field order of the description and the defaults of a new one.
DEFAULTS = {
    "PlotterType": 0, "MaterialKinds": 0b110, "AxisX": 2, "AxisY": 3, "SizeX": 133,
    "SizeY": 100, "CanCrossCuts": False, "FullCutsOnly": True, "CanCutAnyShapes": True,
    "StripCuts": 0, "MaxStripeWidth": 120000, "CutsDepthOn": False, "CutsDepth": 0,
    "CutsDepthIncMargins": False, "TwoDimensionMoves": True, "PrefferedDirection": 2,
    "MarginWest": 5, "MarginNorth": 5, "MarginEast": 5, "MarginSouth": 5,
    "BridgeMoveDirection": 0, "BridgeSize": 10, "HeadSize": 10, "HeadKnifeSpace": 5,
    "DefaultRotation": 0, "DefaultMirror": 0,
}


def saved(v):
    """The current layout: what SaveToStream writes (CanCutAnyShapes is not stored)."""
    return struct.pack(
        "<iBiiII??Bi?I??iIIIIiIIIii",
        v["PlotterType"], v["MaterialKinds"], v["AxisX"], v["AxisY"], v["SizeX"], v["SizeY"],
        v["CanCrossCuts"], v["FullCutsOnly"], v["StripCuts"], v["MaxStripeWidth"],
        v["CutsDepthOn"], v["CutsDepth"], v["CutsDepthIncMargins"], v["TwoDimensionMoves"],
        v["PrefferedDirection"], v["MarginWest"], v["MarginNorth"], v["MarginEast"],
        v["MarginSouth"], v["BridgeMoveDirection"], v["BridgeSize"], v["HeadSize"],
        v["HeadKnifeSpace"], v["DefaultRotation"], v["DefaultMirror"])


assert len(saved(DEFAULTS)) == 79


def older(version):
    """A stream of the layout of `version` with distinct values, and what a new description
    holds after reading it."""
    data = b""
    expect = dict(DEFAULTS)

    def put(fmt, value, field=None, stored=None):
        nonlocal data
        data += struct.pack("<" + fmt, value)
        if field:
            expect[field] = value if stored is None else stored

    # Integers read for enumerations and sets keep their low byte only.
    put("i", 0x101, "PlotterType", 0x01)
    if version >= 42:
        put("B", 0x05, "MaterialKinds")
    put("i", 0x7700, "AxisX", 0x00)
    put("i", 1, "AxisY")
    put("i", -1, "SizeX", 0xFFFFFFFF)  # read as an integer, stored as a cardinal
    put("i", 2001, "SizeY")
    put("?", True, "CanCrossCuts")
    if version >= 24:
        put("?", False, "FullCutsOnly")
        if version >= 45:
            put("B", 0x07, "StripCuts")  # an unknown value stays as read
        else:
            put("?", False, "StripCuts", 2)  # False: by width
        if version >= 58:
            put("i", -3003, "MaxStripeWidth")
        put("?", True, "CutsDepthOn")
        put("i", 4004, "CutsDepth")
        put("?", True, "CutsDepthIncMargins")
    put("?", False, "TwoDimensionMoves")
    if version not in (45, 46, 47):
        put("i", 0x200, "PrefferedDirection", 0x00)
    for k, field in enumerate(("MarginWest", "MarginNorth", "MarginEast", "MarginSouth")):
        put("i", 11 + k, field)
    put("i", 1, "BridgeMoveDirection")
    put("i", 21, "BridgeSize")
    put("i", 22, "HeadSize")
    put("i", 23, "HeadKnifeSpace")
    if version >= 7:
        put("i", -90, "DefaultRotation")
        put("i", 0x303, "DefaultMirror", 0x03)
    else:
        expect["DefaultRotation"] = 0
        expect["DefaultMirror"] = 0
    return data, expect


VERSIONS = (6, 7, 23, 24, 41, 42, 44, 45, 46, 47, 48, 57, 58, 59)


def outputs():
    plugin = dict(DEFAULTS, MaterialKinds=0b010)
    table = []
    for version in VERSIONS:
        data, expect = older(version)
        table.append({"version": version, "hex": data.hex(), "fields": expect})
    # A version 44 stream whose strip Boolean is True: by length.
    data, expect = older(44)
    at = 4 + 1 + 4 + 4 + 4 + 4 + 1 + 1  # plot type, kinds, axes, sizes, cross and full cuts
    data = data[:at] + b"\x01" + data[at + 1:]
    expect["StripCuts"] = 1
    table.append({"version": 44, "hex": data.hex(), "fields": expect})
    text = "[\n" + ",\n".join(" " + json.dumps(row) for row in table) + "\n]\n"
    return {
        "plotter_default.bin": saved(DEFAULTS),
        "plotter_plugin.bin": saved(plugin),
        "plotter_versions.json": text.encode(),
    }


def main():
    check = sys.argv[1:] == ["--check"]
    for name, content in outputs().items():
        path = HERE / name
        if check:
            if not path.exists() or path.read_bytes() != content:
                sys.exit(f"{path} is not what {pathlib.Path(__file__).name} writes")
        else:
            path.write_bytes(content)


if __name__ == "__main__":
    main()
