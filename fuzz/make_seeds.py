#!/usr/bin/env python3
"""Gathers the seed corpus of every fuzz target into OUT/<target>/: the tests' fixtures, the
files the system writes (when a build made them) and the committed seeds of fuzz/seeds/<format>/.

usage: make_seeds.py ROOT OUT
"""
import hashlib
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import zipfile

ROOT = pathlib.Path(sys.argv[1]).resolve()
OUT = pathlib.Path(sys.argv[2]).resolve()

# Committed seeds (fuzz/seeds/<format>/), by format, and the targets that read each format.
SEED_FOLDERS = {"xml": ["xml_reader", "xml_document"]}

# Keep in step with TRead and kCodePages of FuzzTypedStream.cpp.
READS = ["Boolean", "AnsiChar", "Char", "Float", "Double", "Extended", "DateTime", "Byte",
         "ShortInt", "Word", "Integer", "Cardinal", "Int64", "String", "AnsiString",
         "BooleanNullable", "IntegerNullable", "StringNullable", "AnsiStringNullable"]
CODE_PAGES = [0, 1252, 65001, 1250, 850, 932, 1200, 1201, 28591, 54321]
ALIASES = {"LongInt": "Integer", "ReadBoolean": "Boolean", "ReadString": "StringNullable",
           "ReadAnsiString": "AnsiStringNullable", "ReadBooleanNullable": "BooleanNullable",
           "ReadIntegerNullable": "IntegerNullable"}


def put(target, data):
    folder = OUT / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / hashlib.sha1(data).hexdigest()).write_bytes(data)


def copy_files(target, paths):
    for path in paths:
        if path.is_file():
            put(target, path.read_bytes())


def typed_stream_seeds():
    cases = json.loads((ROOT / "tests/oracle/fixtures/typed_stream.json").read_text())
    choices, stream = bytearray(), bytearray()
    for case in cases["values"] + cases["reads"]:
        read = READS.index(ALIASES.get(case["op"], case["op"]))
        choice = read + len(READS) * CODE_PAGES.index(case.get("cp", 0))
        data = bytes.fromhex(case["hex"])
        put("typed_stream", bytes([1, choice]) + data)
        put("typed_stream", bytes([0x41, choice]) + data)  # the same over a sizeless stream
        if len(choices) < 63:
            choices.append(choice)
            stream += data
    put("typed_stream", bytes([len(choices)]) + bytes(choices) + bytes(stream))


def plotter_info_seeds():
    fixtures = ROOT / "tests/oracle/fixtures"
    for row in json.loads((fixtures / "plotter_versions.json").read_text()):
        put("plotter_info", bytes([row["version"]]) + bytes.fromhex(row["hex"]))
    for name in ["plotter_default.bin", "plotter_plugin.bin"]:
        put("plotter_info", bytes([58]) + (fixtures / name).read_bytes())


def config_restore_seeds():
    # The backups of the plug-in's tests; byte 0 is the parts (all five) and the text form.
    for text in ["{}", '{"a":[1,{}]}', "x", "", "{}x", "[1]", "null", '"text"']:
        put("config_restore", bytes([0x1F << 1]) + text.encode("utf-8"))
        put("config_restore", bytes([0x1F << 1 | 1]) + text.encode("utf-16-le"))


def picture_seeds():
    """The PNG and GIF fixtures of the picture tests, from their generator."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, ROOT / "tests/oracle/picture_fixtures.py", folder], check=True)
        copy_files("png_image", sorted(pathlib.Path(folder).glob("*.png")))
        copy_files("gif_image", sorted(pathlib.Path(folder).glob("*.gif")))


def export_seeds():
    """The parts of the workbook and the registry store that an export of the example writes,
    when the normal build (build/) has the host stand-in and the plug-in."""
    sim, library = ROOT / "build/hostsim/sarvel-sim", ROOT / "build/RendalKoviant.so"
    if not (sim.is_file() and library.is_file()):
        return
    with tempfile.TemporaryDirectory() as folder:
        workbook, registry = pathlib.Path(folder) / "solution.xlsx", pathlib.Path(folder) / "registry.reg"
        subprocess.run([sim, "export", ROOT / "examples/solution.json", workbook, "--library", library],
                       env=dict(os.environ, RK_REGISTRY_FILE=str(registry)), capture_output=True, check=False)
        copy_files("registry_store", [registry])
        copy_files("zip_reader", [workbook])
        if zipfile.is_zipfile(workbook):
            with zipfile.ZipFile(workbook) as package:
                for name in package.namelist():
                    if name.endswith((".xml", ".rels")):
                        for target in SEED_FOLDERS["xml"]:
                            put(target, package.read(name))


def zip_reader_seeds():
    """The small archives of the archive reader's tests."""
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, ROOT / "tests/oracle/make_zips.py", folder], check=True)
        copy_files("zip_reader", sorted(path for path in pathlib.Path(folder).glob("*/*.zip")
                                        if path.stat().st_size <= 16384))


typed_stream_seeds()
plotter_info_seeds()
zip_reader_seeds()
config_restore_seeds()
copy_files("lang_file", sorted((ROOT / "tests/lib/qdw/fixtures").glob("*.mld")))
copy_files("lang_file", sorted(ROOT.glob("build*/**/RendalKoviant.mld")))
copy_files("solution_json", [ROOT / "examples/solution.json"])
put("registry_store", subprocess.run([sys.executable, ROOT / "tests/oracle/make_reg.py"],
                                    check=True, capture_output=True).stdout)
export_seeds()
picture_seeds()
for folder, targets in SEED_FOLDERS.items():
    for target in targets:
        copy_files(target, sorted((ROOT / "fuzz/seeds" / folder).iterdir()))
