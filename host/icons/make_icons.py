#!/usr/bin/env python3
"""Builds every icon file of the program from icon-source.png.

Run it by hand whenever icon-source.png changes, then keep the outputs in the repository:

    python3 host/icons/make_icons.py

It writes, next to this script: 32x32.png, 128x128.png, 128x128@2x.png, icon.icns, icon.ico,
and ../config/window_icon_rgba.inc (the 16x16 window icon as RGBA bytes for the host).

Only the standard library is used, so the PNG reader and writer below handle just what we
need: 8-bit RGBA, non-interlaced. The output depends only on the input bytes (no timestamps,
no metadata chunks), so running it twice gives identical files.
"""

import pathlib
import struct
import sys
import zlib

SOURCE_NAME = "icon-source.png"
SOURCE_SIZE = 256
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class IconError(Exception):
    """Bad or unsupported input; reported to the developer without a traceback."""


class Image:
    """Straight (not premultiplied) RGBA pixels, top row first."""

    def __init__(self, width, height, rgba):
        if len(rgba) != width * height * 4:
            raise IconError(f"pixel buffer holds {len(rgba)} bytes, expected {width * height * 4}")
        self.width = width
        self.height = height
        self.rgba = bytes(rgba)


# ---------------------------------------------------------------------------------------------
# PNG reading and writing (8-bit RGBA, non-interlaced)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter_row(kind, row, prior, bpp):
    out = bytearray(row)
    if kind == 0:
        return out
    for i in range(len(out)):
        left = out[i - bpp] if i >= bpp else 0
        up = prior[i]
        up_left = prior[i - bpp] if i >= bpp else 0
        if kind == 1:
            predictor = left
        elif kind == 2:
            predictor = up
        elif kind == 3:
            predictor = (left + up) // 2
        elif kind == 4:
            predictor = _paeth(left, up, up_left)
        else:
            raise IconError(f"unknown PNG row filter {kind}")
        out[i] = (out[i] + predictor) & 0xFF
    return out


def _filter_row(kind, row, prior, bpp):
    out = bytearray(len(row))
    for i in range(len(row)):
        left = row[i - bpp] if i >= bpp else 0
        up = prior[i]
        up_left = prior[i - bpp] if i >= bpp else 0
        if kind == 0:
            predictor = 0
        elif kind == 1:
            predictor = left
        elif kind == 2:
            predictor = up
        elif kind == 3:
            predictor = (left + up) // 2
        else:
            predictor = _paeth(left, up, up_left)
        out[i] = (row[i] - predictor) & 0xFF
    return out


def read_png(data):
    if not data.startswith(PNG_SIGNATURE):
        raise IconError("not a PNG file (bad signature)")
    pos = len(PNG_SIGNATURE)
    header = None
    idat = bytearray()
    while True:
        if pos + 8 > len(data):
            raise IconError("PNG ends before its IEND chunk")
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length or pos + 12 + length > len(data):
            raise IconError(f"PNG chunk {kind!r} is truncated")
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise IconError(f"PNG chunk {kind!r} has a bad CRC")
        pos += 12 + length
        if kind == b"IHDR":
            if length != 13:
                raise IconError("PNG IHDR chunk has the wrong length")
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    if header is None:
        raise IconError("PNG has no IHDR chunk")
    width, height, depth, colour, compression, filtering, interlace = header
    if (depth, colour, compression, filtering, interlace) != (8, 6, 0, 0, 0):
        raise IconError(
            "PNG must be 8-bit RGBA (colour type 6), non-interlaced; got bit depth "
            f"{depth}, colour type {colour}, interlace {interlace}")
    if width == 0 or height == 0:
        raise IconError("PNG has zero width or height")
    try:
        raw = zlib.decompress(bytes(idat))
    except zlib.error as error:
        raise IconError(f"PNG image data does not inflate: {error}") from None
    stride = width * 4
    if len(raw) != height * (stride + 1):
        raise IconError(f"PNG image data holds {len(raw)} bytes, expected {height * (stride + 1)}")
    pixels = bytearray()
    prior = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = _unfilter_row(raw[start], raw[start + 1:start + 1 + stride], prior, 4)
        pixels += row
        prior = row
    return Image(width, height, pixels)


def _chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(image):
    """IHDR, one IDAT and IEND; per row the filter with the smallest absolute sum is chosen."""
    stride = image.width * 4
    raw = bytearray()
    prior = bytes(stride)
    for y in range(image.height):
        row = image.rgba[y * stride:(y + 1) * stride]
        candidates = [_filter_row(kind, row, prior, 4) for kind in range(5)]
        cost = [sum(b if b < 128 else 256 - b for b in c) for c in candidates]
        best = cost.index(min(cost))
        raw.append(best)
        raw += candidates[best]
        prior = row
    ihdr = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    return (PNG_SIGNATURE + _chunk(b"IHDR", ihdr) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            _chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------
# Pixel operations


def clear_transparent_colour(image):
    """Fully transparent pixels carry colour 0, so hidden colour never leaks into the files."""
    out = bytearray(image.rgba)
    for i in range(0, len(out), 4):
        if out[i + 3] == 0:
            out[i:i + 3] = b"\0\0\0"
    return Image(image.width, image.height, out)


def _rounded_div(numerator, denominator):
    return (2 * numerator + denominator) // (2 * denominator)


def downscale(image, size):
    """Area average over whole source blocks, weighted by alpha.

    Averaging premultiplied colour and dividing by the averaged alpha keeps the colour of
    transparent pixels out of the edges. Integer arithmetic keeps the result exact everywhere.
    """
    if image.width != image.height or image.width % size != 0:
        raise IconError(f"cannot area-average {image.width}x{image.height} down to {size}x{size}")
    factor = image.width // size
    count = factor * factor
    src = image.rgba
    out = bytearray()
    for oy in range(size):
        for ox in range(size):
            sum_r = sum_g = sum_b = sum_a = 0
            for sy in range(oy * factor, (oy + 1) * factor):
                base = (sy * image.width + ox * factor) * 4
                for i in range(base, base + factor * 4, 4):
                    alpha = src[i + 3]
                    sum_r += src[i] * alpha
                    sum_g += src[i + 1] * alpha
                    sum_b += src[i + 2] * alpha
                    sum_a += alpha
            alpha = _rounded_div(sum_a, count)
            if alpha == 0:
                out += b"\0\0\0\0"
            else:
                out += bytes((_rounded_div(sum_r, sum_a), _rounded_div(sum_g, sum_a),
                              _rounded_div(sum_b, sum_a), alpha))
    return Image(size, size, out)


def clear_outer_ring(image):
    out = bytearray(image.rgba)
    last_x, last_y = image.width - 1, image.height - 1
    for y in range(image.height):
        for x in range(image.width):
            if x in (0, last_x) or y in (0, last_y):
                i = (y * image.width + x) * 4
                out[i:i + 4] = b"\0\0\0\0"
    return Image(image.width, image.height, out)


# ---------------------------------------------------------------------------------------------
# Container formats


def ico_bitmap(image):
    """32-bit DIB as stored in an icon: header, BGRA bottom row first, then the AND mask."""
    w, h = image.width, image.height
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, w * h * 4, 2835, 2835, 0, 0)
    colour = bytearray()
    mask = bytearray()
    mask_stride = (w + 31) // 32 * 4
    for y in reversed(range(h)):
        mask_row = bytearray(mask_stride)
        for x in range(w):
            i = (y * w + x) * 4
            r, g, b, a = image.rgba[i:i + 4]
            colour += bytes((b, g, r, a))
            if a == 0:
                mask_row[x // 8] |= 0x80 >> (x % 8)
        mask += mask_row
    return header + colour + mask


def build_ico(bitmaps, png_256):
    """Directory for 16, 32, 128 (DIB) and 256 (PNG) pixels, in that order."""
    entries = [(16, bitmaps[0]), (32, bitmaps[1]), (128, bitmaps[2]), (256, png_256)]
    directory = struct.pack("<HHH", 0, 1, len(entries))
    offset = 6 + 16 * len(entries)
    images = b""
    for size, data in entries:
        side = 0 if size == 256 else size  # one byte per side: 0 stands for 256
        directory += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
        images += data
    return directory + images


def build_icns(entries):
    """Apple icon family with PNG payloads; every length is big-endian and counts its header."""
    body = b"".join(kind + struct.pack(">I", 8 + len(data)) + data for kind, data in entries)
    return b"icns" + struct.pack(">I", 8 + len(body)) + body


def rgba_include(image):
    lines = ["// Generated by host/icons/make_icons.py: 16x16 RGBA, top row first. Do not edit."]
    values = [f"0x{byte:02x}" for byte in image.rgba]
    rows = [", ".join(values[i:i + 16]) for i in range(0, len(values), 16)]
    lines.append(",\n".join(rows))
    return ("\n".join(lines) + "\n").encode("ascii")


# ---------------------------------------------------------------------------------------------


def build_outputs(source):
    if (source.width, source.height) != (SOURCE_SIZE, SOURCE_SIZE):
        raise IconError(f"{SOURCE_NAME} must be {SOURCE_SIZE}x{SOURCE_SIZE}, "
                        f"got {source.width}x{source.height}")
    full = clear_transparent_colour(source)
    small = clear_outer_ring(downscale(full, 16))
    px32 = downscale(full, 32)
    px128 = downscale(full, 128)
    png32, png128, png256 = write_png(px32), write_png(px128), write_png(full)
    return {
        "32x32.png": png32,
        "128x128.png": png128,
        "128x128@2x.png": png256,
        "icon.icns": build_icns([(b"icp5", png32), (b"ic07", png128), (b"ic08", png256)]),
        "icon.ico": build_ico([ico_bitmap(small), ico_bitmap(px32), ico_bitmap(px128)], png256),
        "../config/window_icon_rgba.inc": rgba_include(small),
    }


def main():
    here = pathlib.Path(__file__).resolve().parent
    source_path = here / SOURCE_NAME
    try:
        source = read_png(source_path.read_bytes())
        outputs = build_outputs(source)
    except OSError as error:
        print(f"make_icons: cannot read {source_path}: {error.strerror}", file=sys.stderr)
        return 1
    except IconError as error:
        print(f"make_icons: {source_path}: {error}", file=sys.stderr)
        return 1
    for name, data in outputs.items():
        target = (here / name).resolve()
        target.write_bytes(data)
        print(f"wrote {target} ({len(data)} bytes)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
