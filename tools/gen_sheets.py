#!/usr/bin/env python3
"""Generates the sprite-sheet data files and placeholder sheet images.

The real art is not ours, so every sheet gets a frame table packed into an image of the
stated size, and a PNG of that size whose frame rectangles are outlined. Output:

  assets/sheet/<family>/<name>.json   {"sheet": {...}, "frameIndex": {...}}
  assets/sheet/<family>/<name>.png    mostly transparent, 2-bit palette (none for the
                                      player's figures: the engine draws those)
  assets/manifest.json                image sizes, merged into what is there

Packing: a grid of cells, each column as wide as its widest whole frame (trimmed frames
shrink to fit), rectangles 2 pixels apart and 2 pixels in from the edges, starting at
(2, 2). List positions follow the byte order of the frame names; cells are filled in
played order. Frames with identical pictures share one rectangle.

Run from the repository root: python3 tools/gen_sheets.py
"""

import json
import os
import struct
import sys
import zlib

MARGIN = 2

# Families whose image is left out: the engine's stand-ins draw each frame (the player's
# figure sheet: bodies and heads told apart by frame).
DRAWN_BY_THE_ENGINE = {"user_figure"}

# name, frames, image w, h, name form, trimmed, canvas
#   form: "1" 1..n, "0" 0..n-1, "00" two digits from 00, "01" two digits from 01
#   trimmed: "all", "none", or the number of trimmed frames
#   canvas: (w, h), or None where it differs from frame to frame
EFFECTS = [
    ("allianceBoss1", 6, 880, 1972, "1", "all", (500, 800)),
    ("allianceBoss3", 6, 1006, 1828, "1", "all", (500, 800)),
    ("bong1", 7, 512, 1326, "0", 5, None),
    ("bong6", 9, 512, 850, "0", "all", (291, 193)),
    ("bong7", 12, 512, 1014, "0", "all", None),
    ("book_effect", 8, 512, 98, "1", "all", (95, 58)),
    ("box_light", 10, 512, 610, "1", "none", (150, 150)),
    ("circle_light_1", 10, 512, 90, "1", "all", (104, 112)),
    ("circle_light_2", 16, 512, 480, "1", "all", (128, 128)),
    ("circle_light_3", 12, 512, 584, "1", "all", (180, 180)),
    ("dance", 10, 512, 1488, "1", "all", (276, 220)),
    ("fight_boom", 14, 386, 1986, "0", "all", (204, 308)),
    ("finger", 2, 258, 136, "1", 1, (126, 132)),
    ("fire", 8, 512, 522, "1", "all", (300, 400)),
    ("fire_bom", 13, 1104, 800, "0", "all", (319, 312)),
    ("flag_1", 8, 250, 773, "1", 6, (81, 255)),
    ("hudie", 16, 472, 226, "00", "all", (128, 128)),
    ("hudie1", 72, 127, 462, "01", "all", (187, 156)),
    ("hudie2", 16, 114, 838, "00", "all", (128, 128)),
    ("light_down", 8, 512, 260, "1", "none", (163, 84)),
    ("lvUp", 15, 512, 860, "1", "all", (174, 229)),
    ("maque", 8, 958, 55, "1", 2, (118, 51)),
    ("plank", 4, 512, 690, "1", "all", (363, 390)),
    ("red_effect", 6, 512, 1281, "0", "none", None),
    ("smoke", 7, 1430, 1792, "1", "all", (750, 450)),
    ("soldierSmoke", 6, 1478, 722, "1", "all", (750, 350)),
    ("status_combo", 8, 1504, 236, "0", 1, (186, 232)),
    ("status_fire", 10, 1380, 187, "0", "all", (148, 191)),
    ("status_light", 12, 1522, 173, "0", "all", (184, 169)),
    ("status_light1", 18, 998, 500, "0", "all", (175, 164)),
    ("status_poison", 10, 1557, 161, "0", "all", None),
    ("up", 11, 512, 1072, "1", "none", None),
    ("walkFeast", 7, 512, 74, "1", "none", None),
    ("xianhe", 12, 762, 83, "01", "all", (130, 117)),
    ("xianhe1", 11, 409, 46, "01", "all", (45, 50)),
    ("zhenfen", 7, 562, 94, "1", "all", (100, 100)),
    ("zhuwei", 12, 1076, 377, "1", "none", None),
]

# Frames (in played order, 0-based) that show the picture of an earlier frame.
def effect_shares(name, n):
    if name == "circle_light_1":  # five pictures, each shown twice
        return {i: i - 1 for i in range(1, n, 2)}
    if name == "hudie1":  # every picture held for three frames
        return {i: i - i % 3 for i in range(n) if i % 3}
    if name == "status_light":  # fades out as it faded in
        return {n - 1: 0, n - 2: 1}
    return {}

# Which frames are whole in a sheet with only some trimmed (played-order indices).
WHOLE = {
    "bong1": [0, 6],
    "finger": [0],
    "flag_1": [0, 1],
    "maque": [0, 1, 2, 3, 4, 5],
    "status_combo": [0, 1, 2, 3, 4, 5, 6],
}

WALK_SEQS = ["f_walk", "f_fight", "f_dead", "b_walk", "b_fight", "b_dead"]
TEN = {s: 10 for s in WALK_SEQS}
SHORT = {"f_walk": 6, "f_fight": 4, "f_dead": 3, "b_walk": 6, "b_fight": 4, "b_dead": 3}

# name, image w, h, frames per sequence, canvas, dead frames share their last picture
ROLES = [
    ("enemy1", 2041, 213, TEN, (300, 300), True),
    ("enemy2", 1442, 256, TEN, (300, 300), True),
    ("enemy3", 256, 512, SHORT, (300, 300), False),
    ("enemy4", 2010, 267, TEN, (300, 301), False),
    ("enemy5", 1044, 508, TEN, (300, 300), False),
    ("enemy6", 1124, 504, dict(TEN, f_dead=9), (300, 300), True),
    ("enemy7", 590, 230, SHORT, (300, 300), False),
    ("soldier1", 1588, 256, TEN, (300, 300), True),
    ("soldier2", 2040, 186, TEN, (300, 300), True),
    ("soldier3", 2000, 504, TEN, (300, 300), False),
]

FIGURE_IMAGE = (2462, 2004)
FIGURE_CANVAS = (750, 1334)
FIGURE_BODY_BAND = 1690  # bodies above, heads below


def effect_names(form, n):
    if form == "1":
        return [str(i) for i in range(1, n + 1)]
    if form == "0":
        return [str(i) for i in range(n)]
    if form == "00":
        return ["%02d" % i for i in range(n)]
    if form == "01":
        return ["%02d" % i for i in range(1, n + 1)]
    raise ValueError(form)


class Box:
    """One distinct rectangle of a sheet."""

    def __init__(self, kind, size, cap=None):
        self.kind = kind  # "whole" (fixed size), "trim" (within canvas), "free" (any size)
        self.size = size  # whole: its size; trim: its canvas; free: None
        self.cap = cap or size  # largest visible picture
        self.x = self.y = self.w = self.h = 0


def solve_grid(boxes, width, height, y0=0):
    """Places boxes row by row in the region [0, width) x [y0, y0 + height)."""
    best = None
    n = len(boxes)
    for cols in range(1, n + 1):
        rows = (n + cols - 1) // cols
        avail_w = width - MARGIN - MARGIN * cols
        avail_h = height - MARGIN - MARGIN * rows
        cells = [(i // cols, i % cols) for i in range(n)]
        col_w = [None] * cols
        row_h = [None] * rows
        col_cap = [0] * cols
        row_cap = [0] * rows
        for b, (r, c) in zip(boxes, cells):
            if b.kind == "whole":
                col_w[c] = max(col_w[c] or 0, b.size[0])
                row_h[r] = max(row_h[r] or 0, b.size[1])
            cap = b.cap if b.cap else (10**6, 10**6)
            col_cap[c] = max(col_cap[c], cap[0])
            row_cap[r] = max(row_cap[r], cap[1])

        def spread(fixed, caps, avail):
            rest = avail - sum(v for v in fixed if v is not None)
            flex = [i for i, v in enumerate(fixed) if v is None]
            if rest < 0 or (flex and rest // len(flex) < 4):
                return None
            out = list(fixed)
            for i in flex:
                out[i] = min(rest // len(flex), caps[i])
            return out

        cw = spread(col_w, col_cap, avail_w)
        rh = spread(row_h, row_cap, avail_h)
        if cw is None or rh is None:
            continue
        # Score: how much of its picture's width or height the worst trimmed frame keeps; free frames
        # prefer large square cells.
        score = 1.0
        for b, (r, c) in zip(boxes, cells):
            if b.kind == "trim":
                w, h = min(b.cap[0], cw[c]), min(b.cap[1], rh[r])
                score = min(score, w / b.cap[0], h / b.cap[1])
            elif b.kind == "free":
                score = min(score, min(cw[c], rh[r]) / 1000.0)
        key = (score, -(rows * cols - n))
        if best is None or key > best[0]:
            best = (key, cols, cells, cw, rh)
    if best is None:
        raise RuntimeError("frames do not fit %dx%d" % (width, height))
    _, cols, cells, cw, rh = best
    xs = [MARGIN]
    for w in cw[:-1]:
        xs.append(xs[-1] + w + MARGIN)
    ys = [y0 + MARGIN]
    for h in rh[:-1]:
        ys.append(ys[-1] + h + MARGIN)
    for k, (b, (r, c)) in enumerate(zip(boxes, cells)):
        b.x, b.y = xs[c], ys[r]
        if b.kind == "whole":
            b.w, b.h = b.size
        else:
            # A little variety, as cut pictures have; never below 4 pixels.
            jw, jh = (k * 3) % 5, (k * 7) % 6
            w = min(b.cap[0], cw[c]) if b.kind == "trim" else cw[c]
            h = min(b.cap[1], rh[r]) if b.kind == "trim" else rh[r]
            b.w, b.h = max(4, w - jw), max(4, h - jh)


def trim_offsets(k, canvas, w, h, align="centre"):
    cw, ch = canvas
    ox = (cw - w) // 2 + ((k * 5) % 5 - 2)
    if align == "feet":
        oy = ch - h - 30 - (k % 4)
    elif align == "figure-head":
        oy = 330
    elif align == "figure-body":
        oy = 500
    else:
        oy = (ch - h) // 2 + ((k * 3) % 5 - 2)
    return max(0, min(cw - w, ox)), max(0, min(ch - h, oy))


def frame_record(b, trim):
    rec = {"x": b.x, "y": b.y, "width": b.w, "height": b.h}
    if trim is not None:
        sx, sy, sw, sh = trim
        rec.update({"sourceX": sx, "sourceY": sy, "sourceWidth": sw, "sourceHeight": sh})
    return rec


def module(names, frames_by_name, width, height):
    order = sorted(names, key=lambda s: s.encode())
    return {
        "sheet": {
            "frames": [frames_by_name[n] for n in order],
            "sheetContentWidth": width,
            "sheetContentHeight": height,
        },
        "frameIndex": {n: i + 1 for i, n in enumerate(order)},
    }


def build_effect(name, n, width, height, form, trimmed, canvas):
    names = effect_names(form, n)
    shares = effect_shares(name, n)
    whole = set(range(n)) if trimmed == "none" else set(WHOLE.get(name, []))
    if trimmed == "all":
        whole = set()
    boxes, box_of = [], {}
    for i in range(n):
        if i in shares:
            box_of[i] = box_of[shares[i]]
            continue
        if canvas is None:
            b = Box("free", None)
        elif i in whole:
            b = Box("whole", canvas)
        else:
            b = Box("trim", canvas)
        box_of[i] = len(boxes)
        boxes.append(b)
    solve_grid(boxes, width, height)
    frames = {}
    for i, nm in enumerate(names):
        b = boxes[box_of[i]]
        k = box_of[i]
        if i in whole:
            trim = None
        elif canvas is None:
            # A canvas of its own around each picture.
            cv = (b.w + 10 + (k % 4) * 6, b.h + 12 + (k % 3) * 8)
            trim = trim_offsets(k, cv, b.w, b.h) + cv
        else:
            trim = trim_offsets(k, canvas, b.w, b.h) + canvas
        frames[nm] = frame_record(b, trim)
    return module(names, frames, width, height), boxes


def build_role(name, width, height, counts, canvas, shares_dead):
    names, boxes, box_of = [], [], {}
    for seq in WALK_SEQS:
        for i in range(1, counts[seq] + 1):
            nm = "%s/%d" % (seq, i)
            names.append(nm)
            if shares_dead and seq.endswith("dead") and i == counts[seq]:
                box_of[nm] = box_of["%s/%d" % (seq, i - 1)]  # the fallen figure lies still
                continue
            box_of[nm] = len(boxes)
            boxes.append(Box("trim", canvas))
    solve_grid(boxes, width, height)
    frames = {}
    for nm in names:
        k = box_of[nm]
        b = boxes[k]
        frames[nm] = frame_record(b, trim_offsets(k, canvas, b.w, b.h, "feet") + canvas)
    return module(names, frames, width, height), boxes


def build_figure():
    width, height = FIGURE_IMAGE
    bodies = ["body/honor/%d" % i for i in list(range(62, 69)) + [84]]
    bodies += ["body/normal/%d" % i for i in range(19)]
    heads = ["head/%d" % i for i in range(1, 11)] + ["head/%d" % i for i in range(1001, 1011)]
    body_boxes = [Box("trim", FIGURE_CANVAS) for _ in bodies]
    head_boxes = [Box("trim", FIGURE_CANVAS, cap=(121, 180)) for _ in heads]
    solve_grid(body_boxes, width, FIGURE_BODY_BAND)
    solve_grid(head_boxes, width, height - FIGURE_BODY_BAND + MARGIN, FIGURE_BODY_BAND - MARGIN)
    frames = {}
    for k, (nm, b) in enumerate(zip(bodies + heads, body_boxes + head_boxes)):
        align = "figure-head" if nm.startswith("head/") else "figure-body"
        frames[nm] = frame_record(b, trim_offsets(k, FIGURE_CANVAS, b.w, b.h, align) + FIGURE_CANVAS)
    return module(bodies + heads, frames, width, height), body_boxes + head_boxes


# ------------------------------------------------------------------ PNG writing

PALETTE = [(0, 0, 0), (230, 60, 160), (255, 220, 120), (90, 40, 160)]
ALPHA = [0, 255, 48, 255]  # transparent, outline, faint fill, diagonal


def write_png(path, width, height, boxes):
    # 2 bits a pixel, four pixels a byte; rows built from the rectangles crossing them.
    spans = {}
    seen = set()
    for b in boxes:
        key = (b.x, b.y, b.w, b.h)
        if key in seen:
            continue
        seen.add(key)
        for yy in range(b.y, b.y + b.h):
            spans.setdefault(yy, []).append(b)
    raw = bytearray()
    blank = bytes((width + 3) // 4)
    for yy in range(height):
        raw.append(0)  # filter: none
        row_boxes = spans.get(yy)
        if not row_boxes:
            raw += blank
            continue
        px = bytearray(width)
        for b in row_boxes:
            edge_row = yy in (b.y, b.y + b.h - 1)
            for xx in range(b.x, b.x + b.w):
                px[xx] = 1 if edge_row or xx in (b.x, b.x + b.w - 1) else 2
            # A diagonal from the top-left corner shows the frame's orientation.
            dx = b.x + (yy - b.y) * b.w // max(1, b.h)
            if b.x < dx < b.x + b.w - 1 and not edge_row:
                px[dx] = 3
        packed = bytearray((width + 3) // 4)
        for xx, v in enumerate(px):
            if v:
                packed[xx >> 2] |= v << (6 - 2 * (xx & 3))
        raw += packed

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 2, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(struct.pack("BBB", *c) for c in PALETTE))
    png += chunk(b"tRNS", bytes(ALPHA))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def write_json(path, mod):
    # One frame a line: readable diffs, small files.
    sheet = mod["sheet"]
    lines = ['{"sheet": {"frames": [']
    for i, fr in enumerate(sheet["frames"]):
        sep = "," if i + 1 < len(sheet["frames"]) else ""
        lines.append("  " + json.dumps(fr, separators=(", ", ": ")) + sep)
    lines.append('], "sheetContentWidth": %d, "sheetContentHeight": %d},' %
                 (sheet["sheetContentWidth"], sheet["sheetContentHeight"]))
    lines.append('"frameIndex": ' + json.dumps(mod["frameIndex"], separators=(", ", ": ")) + "}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    os.chdir(root)
    sizes = {}
    out = []
    for row in EFFECTS:
        mod, boxes = build_effect(*row)
        out.append(("effect", row[0], mod, boxes))
    for row in ROLES:
        mod, boxes = build_role(*row)
        out.append(("role", row[0], mod, boxes))
    mod, boxes = build_figure()
    out.append(("user_figure", "user_figure", mod, boxes))

    for family, name, mod, boxes in out:
        folder = os.path.join("assets", "sheet", family)
        os.makedirs(folder, exist_ok=True)
        write_json(os.path.join(folder, name + ".json"), mod)
        w, h = mod["sheet"]["sheetContentWidth"], mod["sheet"]["sheetContentHeight"]
        png = os.path.join(folder, name + ".png")
        if family in DRAWN_BY_THE_ENGINE:
            # Its frames are drawn as figures of their own by the stand-ins of absent art.
            if os.path.exists(png):
                os.remove(png)
        else:
            write_png(png, w, h, boxes)
        sizes["assets/sheet/%s/%s.png" % (family, name)] = [w, h]

    manifest_path = os.path.join("assets", "manifest.json")
    manifest = {}
    if os.path.exists(manifest_path):
        with open(manifest_path) as f:
            manifest = json.load(f)
    manifest.update(sizes)
    with open(manifest_path, "w") as f:
        f.write("{\n" + ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v))
                                   for k, v in sorted(manifest.items())) + "\n}\n")
    print("%d sheets written" % len(out), file=sys.stderr)


if __name__ == "__main__":
    main()
