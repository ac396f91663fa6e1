"""Screenshots as PNG files, with nothing but the standard library: the
lessons read the X server's pixels and keep them so."""
import struct
import zlib


def save_png(path, width, height, bgrx):
    """Writes X server pixels (4 bytes each, blue first) as an RGB PNG."""
    rows = bytearray()
    stride = 4 * width
    for y in range(height):
        line = bgrx[y * stride:(y + 1) * stride]
        rgb = bytearray(3 * width)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows += b"\0" + rgb

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        f.write(chunk(b"IEND", b""))
