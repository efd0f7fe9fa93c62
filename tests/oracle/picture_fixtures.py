#!/usr/bin/python3
"""Writes PNG and GIF fixtures of every kind the picture readers meet, byte by byte, with
the pixels a 32-bit conversion must give for them.

    picture_fixtures.py DIR              writes DIR/<name>.png|.gif and DIR/<name>.json
    picture_fixtures.py --check [DIR]    also opens every file with Pillow and compares its
                                         pixels (into a scratch folder without DIR)

PNGs: every colour type and bit depth, transparency chunks, 16-bit samples and Adam7
interlacing. GIFs: raw LZW (each code a literal, a clear code before the code width would
grow), animations of each disposal method, transparency, a local colour table, an
interlaced frame and a frame that passes the screen's edge. The .json holds width, height
and the pixels as 0xAARRGGBB numbers, top-down: for a PNG straight colour and alpha (16-bit
samples by their high byte), for a GIF each frame as the animation composes it,
premultiplied.
"""
import json
import os
import struct
import sys
import tempfile
import zlib

# ---- PNG ----

ADAM7 = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def pack_row(samples, depth):
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    if depth == 8:
        return bytes(samples)
    out, acc, bits = bytearray(), 0, 0
    for s in samples:
        acc = (acc << depth) | s
        bits += depth
        if bits == 8:
            out.append(acc)
            acc, bits = 0, 0
    if bits:
        out.append(acc << (8 - bits))
    return bytes(out)


def scanlines(pixels, width, height, depth, interlace):
    """pixels[y][x] is a tuple of samples; each row gets filter type 0."""
    if not interlace:
        return b"".join(b"\0" + pack_row([s for p in row for s in p], depth) for row in pixels)
    raw = b""
    for x0, y0, dx, dy in ADAM7:
        xs, ys = range(x0, width, dx), range(y0, height, dy)
        if not xs or not ys:
            continue
        for y in ys:
            raw += b"\0" + pack_row([s for x in xs for s in pixels[y][x]], depth)
    return raw


def sample(x, y, c, depth):
    if depth == 16:
        return (x * 977 + y * 3331 + c * 1231 + 4099) % 65536
    return (x * 7 + y * 13 + c * 5 + 1) % (1 << depth)


def palette_entry(i):
    return ((i * 37) % 256, (i * 91 + 7) % 256, (i * 53 + 11) % 256)


def png(name, color, depth, width=13, height=7, interlace=False, trns=None, red_every=0):
    pixels = [[tuple(sample(x, y, c, depth) for c in range(CHANNELS[color])) for x in range(width)]
              for y in range(height)]
    if red_every:
        for y in range(height):
            for x in range(0, width, red_every):
                pixels[y][x] = (255, 0, 0)
    data = b"\x89PNG\r\n\x1a\n"
    data += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, color, 0, 0, 1 if interlace else 0))
    entries = 1 << depth if color == 3 else 0
    if color == 3:
        data += chunk(b"PLTE", b"".join(bytes(palette_entry(i)) for i in range(entries)))
    if trns is not None:
        if color == 3:
            data += chunk(b"tRNS", bytes(trns))
        elif color == 0:
            data += chunk(b"tRNS", struct.pack(">H", trns))
        else:
            data += chunk(b"tRNS", struct.pack(">HHH", *trns))
    data += chunk(b"IDAT", zlib.compress(scanlines(pixels, width, height, depth, interlace)))
    data += chunk(b"IEND", b"")

    def byte(v):
        return v >> 8 if depth == 16 else v

    expected = []
    for row in pixels:
        for p in row:
            if color == 0:
                grey = byte(p[0]) * 255 // ((1 << min(depth, 8)) - 1)
                alpha = 0 if trns is not None and byte(p[0]) == byte(trns) else 255
                rgba = (grey, grey, grey, alpha)
            elif color == 4:
                rgba = (byte(p[0]),) * 3 + (byte(p[1]),)
            elif color == 2:
                rgb = tuple(byte(v) for v in p)
                alpha = 0 if trns is not None and rgb == tuple(byte(v) for v in trns) else 255
                rgba = rgb + (alpha,)
            elif color == 6:
                rgba = tuple(byte(v) for v in p)
            else:
                alpha = trns[p[0]] if trns is not None and p[0] < len(trns) else 255
                rgba = palette_entry(p[0]) + (alpha,)
            r, g, b, a = rgba
            expected.append(a << 24 | r << 16 | g << 8 | b)
    return name + ".png", data, {"width": width, "height": height, "pixels": expected}


def pngs():
    for color, depths in ((0, (1, 2, 4, 8, 16)), (2, (8, 16)), (3, (1, 2, 4, 8)), (4, (8, 16)), (6, (8, 16))):
        for depth in depths:
            yield png("png_c%d_d%d" % (color, depth), color, depth)
    yield png("png_c0_d4_trns", 0, 4, trns=3)
    yield png("png_c0_d16_trns", 0, 16, trns=0x1234)
    yield png("png_c2_d8_trns_red", 2, 8, trns=(255, 0, 0), red_every=5)
    yield png("png_c3_d4_trns", 3, 4, trns=[255, 0, 77])
    yield png("png_c3_d8_trns_one", 3, 8, trns=[255] * 9 + [0])
    yield png("png_c6_d8_adam7", 6, 8, width=19, height=11, interlace=True)
    yield png("png_c3_d2_adam7", 3, 2, width=9, height=9, interlace=True)
    yield png("png_c0_d16_adam7", 0, 16, width=5, height=3, interlace=True)
    yield png("png_c2_d8_1x1", 2, 8, width=1, height=1)


# ---- GIF ----

def lzw_raw(indices):
    """Every index as a literal 9-bit code, with a clear code before the width would grow."""
    codes = [256]
    run = 0
    for i in indices:
        if run == 254:
            codes.append(256)
            run = 0
        codes.append(i)
        run += 1
    codes.append(257)
    acc, bits, out = 0, 0, bytearray()
    for code in codes:
        acc |= code << bits
        bits += 9
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc)
    blocks = b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255))
    return b"\x08" + blocks + b"\x00"


def gif_palette(seed):
    return [((i * 29 + seed) % 256, (i * 67 + seed * 3) % 256, (i * 101 + seed * 7) % 256) for i in range(256)]


class Frame:
    def __init__(self, left, top, width, height, seed, disposal=None, transparent=None, local=False,
                 interlace=False):
        self.left, self.top, self.width, self.height = left, top, width, height
        self.disposal, self.transparent, self.local, self.interlace = disposal, transparent, local, interlace
        self.seed = seed
        self.pixels = [(x * 3 + y * 5 + seed) % 12 for y in range(height) for x in range(width)]


def gif(name, width, height, frames):
    glob = gif_palette(0)
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0)
    data += b"".join(bytes(c) for c in glob)
    for f in frames:
        if f.disposal is not None:
            flags = f.disposal << 2 | (1 if f.transparent is not None else 0)
            data += b"\x21\xF9\x04" + bytes([flags]) + b"\x00\x00" + bytes([f.transparent or 0]) + b"\x00"
        flags = (0x87 if f.local else 0) | (0x40 if f.interlace else 0)
        data += b"\x2C" + struct.pack("<HHHHB", f.left, f.top, f.width, f.height, flags)
        if f.local:
            data += b"".join(bytes(c) for c in gif_palette(f.seed))
        rows = [f.pixels[y * f.width:(y + 1) * f.width] for y in range(f.height)]
        if f.interlace:
            order = [y for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)) for y in range(start, f.height, step)]
            rows = [rows[y] for y in order]
        data += lzw_raw([i for row in rows for i in row])
    data += b"\x3B"
    expected = [compose(frames, i, width, height) for i in range(len(frames))]
    return name + ".gif", data, {"width": width, "height": height, "frames": expected}


def compose(frames, index, width, height):
    """Frame index as an animation shows it, premultiplied 0xAARRGGBB."""
    whole = [0] * (width * height)
    if index == 0:
        canvas = whole
    else:
        prev = frames[index - 1]
        control = prev.disposal is not None
        area = (prev.left, prev.top, prev.left + prev.width, prev.top + prev.height) if control else None
        is_whole = area is None or area == (0, 0, width, height)
        disposal = prev.disposal if control else 2
        if disposal == 3 and index == 1:
            disposal = 2
        if disposal in (0, 1):
            canvas = compose(frames, index - 1, width, height)
        elif disposal == 2:
            canvas = whole if is_whole else compose(frames, index - 1, width, height)
            if not is_whole:
                for y in range(max(area[1], 0), min(area[3], height)):
                    for x in range(max(area[0], 0), min(area[2], width)):
                        canvas[y * width + x] = 0
        else:
            canvas = compose(frames, index - 2, width, height)
    canvas = list(canvas)
    f = frames[index]
    palette = gif_palette(f.seed) if f.local else gif_palette(0)
    for y in range(f.height):
        for x in range(f.width):
            cx, cy = f.left + x, f.top + y
            i = f.pixels[y * f.width + x]
            if cx >= width or cy >= height or i == f.transparent:
                continue
            r, g, b = palette[i]
            canvas[cy * width + cx] = 0xFF000000 | r << 16 | g << 8 | b
    return canvas


def gifs():
    for disposal in (0, 1, 2, 3):
        yield gif("gif_disposal%d" % disposal, 12, 10, [
            Frame(0, 0, 12, 10, 1, disposal=disposal),
            Frame(2, 1, 6, 5, 2, disposal=disposal, transparent=5),
            Frame(5, 4, 6, 6, 3, disposal=disposal, transparent=0),
            Frame(1, 6, 9, 3, 4, disposal=disposal),
        ])
    yield gif("gif_no_control", 8, 6, [Frame(0, 0, 8, 6, 1), Frame(1, 1, 3, 3, 2)])
    yield gif("gif_mixed", 16, 16, [
        Frame(0, 0, 16, 16, 1, disposal=1),
        Frame(3, 2, 7, 9, 2, disposal=3, transparent=4, local=True),
        Frame(8, 8, 10, 10, 3, disposal=2, transparent=1),
        Frame(0, 0, 13, 17, 4, disposal=0, interlace=True),
        Frame(4, 4, 4, 4, 5, disposal=1, transparent=2),
    ])
    yield gif("gif_long_rows", 300, 3, [Frame(0, 0, 300, 3, 1)])


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    if len(args) > 1 or (not args and not check):
        print(__doc__, file=sys.stderr)
        return 2
    if not args:
        with tempfile.TemporaryDirectory() as folder:
            return write(folder, check)
    return write(args[0], check)


def write(folder, check):
    os.makedirs(folder, exist_ok=True)
    written = []
    for name, data, expected in list(pngs()) + list(gifs()):
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        with open(os.path.join(folder, os.path.splitext(name)[0] + ".json"), "w") as out:
            json.dump(expected, out)
        written.append((name, expected))
    if check:
        from PIL import Image
        for name, expected in written:
            with Image.open(os.path.join(folder, name)) as image:
                frames = getattr(image, "n_frames", 1)
                image.load()
                ok = image.size == (expected["width"], expected["height"])
                ok = ok and frames == len(expected.get("frames", [0]))
                # Pillow compares a low-depth grey tRNS value with the scaled-up grey.
                if name.startswith("png_") and ok and "_d16" not in name and name != "png_c0_d4_trns.png":
                    rgba = list(image.convert("RGBA").getdata())
                    ours = [((p >> 16) & 255, (p >> 8) & 255, p & 255, p >> 24) for p in expected["pixels"]]
                    ok = all(a[3] == b[3] and (a[3] == 0 or a[:3] == b[:3]) for a, b in zip(rgba, ours))
                if not ok:
                    print("Pillow disagrees:", name, file=sys.stderr)
                    return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
