#!/usr/bin/env python3
"""Writes the hand-skin sprites into content/sprites (run from the repository root).

Every hand points its fingers along +x with the palm's centre at the origin, about one
world unit long; the outline (the hand's trigger collider) stays a little inside the
drawing so that a near miss does not count as a touch.
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "sprites")

OUTLINE = [[-0.22, -0.26], [0.46, -0.27], [0.62, -0.06], [0.62, 0.1], [0.52, 0.27],
           [0.16, 0.38], [-0.22, 0.27]]


def r(v):
    return round(v, 4)


def capsule(a, b, radius, segments=8):
    ax, ay = a
    bx, by = b
    ang = math.atan2(by - ay, bx - ax)
    pts = []
    for i in range(segments + 1):  # round end at b
        t = ang - math.pi / 2 + math.pi * i / segments
        pts.append([r(bx + radius * math.cos(t)), r(by + radius * math.sin(t))])
    for i in range(segments + 1):  # round end at a
        t = ang + math.pi / 2 + math.pi * i / segments
        pts.append([r(ax + radius * math.cos(t)), r(ay + radius * math.sin(t))])
    return pts


def star(cx, cy, outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        rad = outer if i % 2 == 0 else inner
        t = math.pi / 2 + math.pi * i / points
        pts.append([r(cx + rad * math.cos(t)), r(cy + rad * math.sin(t))])
    return pts


def poly(points, fill, stroke=None):
    s = {"type": "polygon", "points": points, "fill": fill}
    if stroke:
        s["stroke"] = stroke
    return s


def rect(center, size, radius, fill, stroke=None):
    s = {"type": "rect", "center": center, "size": size, "radius": radius, "fill": fill}
    if stroke:
        s["stroke"] = stroke
    return s


def circle(center, radius, fill, stroke=None):
    s = {"type": "circle", "center": center, "radius": radius, "fill": fill}
    if stroke:
        s["stroke"] = stroke
    return s


FINGERS = [  # (base, tip, radius)
    ((0.1, 0.19), (0.58, 0.23), 0.075),
    ((0.1, 0.065), (0.65, 0.075), 0.078),
    ((0.1, -0.065), (0.61, -0.08), 0.076),
    ((0.08, -0.19), (0.5, -0.24), 0.066),
]
THUMB = ((-0.02, 0.2), (0.2, 0.4), 0.082)


def open_hand(fill, line, sleeve=None, sleeve_line=None, extras=(), width=0.03):
    stroke = {"color": line, "width": width}
    shapes = [poly(capsule(a, b, rad), fill, stroke) for a, b, rad in FINGERS]
    shapes.append(poly(capsule(*THUMB), fill, stroke))
    shapes.append(rect([0.0, 0.0], [0.56, 0.6], 0.2, fill, stroke))
    shapes.extend(extras)
    if sleeve:
        shapes.append(rect([-0.38, 0.0], [0.3, 0.5], 0.08, sleeve,
                           {"color": sleeve_line or line, "width": width}))
    return shapes


def write(name, shapes):
    doc = {"name": name, "shapes": shapes, "outline": [OUTLINE]}
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)

    # 0: a friendly bare hand with a blue sleeve.
    write("hand_classic", open_hand("#f6c79b", "#9b6a45", "#3f7fd9", "#24508f", [
        circle([0.02, -0.04], 0.05, "#f0b487"),
    ]))

    # 1: the classic white cartoon glove: three stitch lines and a rolled cuff.
    stitches = [rect([-0.02, y], [0.26, 0.025], 0.012, "#333333") for y in (0.12, 0.0, -0.12)]
    cuff = [rect([-0.36, 0.0], [0.26, 0.58], 0.12, "#ffffff", {"color": "#222222", "width": 0.035}),
            rect([-0.28, 0.0], [0.05, 0.5], 0.025, "#e6e6e6")]
    write("glove_white", open_hand("#ffffff", "#222222", extras=stitches + cuff, width=0.035))

    # 2: a red winter mitten with a fluffy white cuff.
    mitten = [
        poly(capsule(*THUMB), "#e53935", {"color": "#8e1b18", "width": 0.03}),
        rect([0.2, 0.0], [0.9, 0.6], 0.29, "#e53935", {"color": "#8e1b18", "width": 0.03}),
        rect([-0.02, 0.0], [0.06, 0.5], 0.03, "#ffffff"),
        rect([0.1, 0.0], [0.06, 0.54], 0.03, "#ffffff"),
        circle([0.34, 0.12], 0.05, "#ffffff"),
        circle([0.42, -0.06], 0.05, "#ffffff"),
        circle([0.3, -0.16], 0.04, "#ffffff"),
    ]
    fluff = [circle([-0.33, y], 0.1, "#fafafa", {"color": "#cfcfcf", "width": 0.02})
             for y in (-0.22, -0.08, 0.06, 0.2)]
    write("mitten_red", mitten + fluff)

    # 3: a green garden glove with a yellow cuff and patches on the fingertips.
    tips = [circle([b[0] - 0.02, b[1]], rad * 0.85, "#4e9a35") for a, b, rad in FINGERS]
    write("glove_garden", open_hand("#6abf4b", "#2f6b1f", "#ffd54f", "#b08a12",
                                    tips + [rect([0.0, 0.0], [0.3, 0.3], 0.08, "#8fd474")]))

    # 4: a robot hand: steel fingers with joints and a bolt on the palm.
    steel, dark = "#b0bec5", "#37474f"
    shapes = []
    for a, b, rad in FINGERS:
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        shapes.append(poly(capsule(mid, b, rad), steel, {"color": dark, "width": 0.03}))
        shapes.append(poly(capsule(a, mid, rad), "#90a4ae", {"color": dark, "width": 0.03}))
        shapes.append(circle([r(mid[0]), r(mid[1])], rad * 0.7, "#4fc3f7"))
    shapes.append(poly(capsule(*THUMB), steel, {"color": dark, "width": 0.03}))
    shapes.append(rect([0.0, 0.0], [0.56, 0.6], 0.08, steel, {"color": dark, "width": 0.03}))
    shapes.append(circle([0.0, 0.0], 0.09, "#4fc3f7", {"color": dark, "width": 0.025}))
    shapes.append(rect([-0.38, 0.0], [0.3, 0.44], 0.04, "#607d8b", {"color": dark, "width": 0.03}))
    write("hand_robot", shapes)

    # 5: a purple glove with a golden star on the back.
    write("glove_star", open_hand("#8e44ad", "#4a1f5c", "#f1c40f", "#9a7d0a", [
        poly(star(0.0, 0.0, 0.2, 0.09), "#f1c40f", {"color": "#9a7d0a", "width": 0.02}),
    ]))

    # 6: a shiny golden hand.
    write("hand_gold", open_hand("#f4c430", "#a67c00", "#fff3b0", "#a67c00", [
        rect([-0.08, 0.12], [0.12, 0.2], 0.06, "#fff6c9"),
        circle([0.3, 0.14], 0.03, "#ffffff"),
    ]))

    # 7: a deep brown hand with an orange sleeve and a watch.
    write("hand_cocoa", open_hand("#8d5524", "#4a2a10", "#ff8f00", "#a35a00", [
        circle([0.02, -0.04], 0.05, "#7a4a1f"),
    ]) + [rect([-0.2, 0.0], [0.08, 0.44], 0.03, "#263238"),
          circle([-0.2, 0.0], 0.07, "#eceff1", {"color": "#263238", "width": 0.02})])


if __name__ == "__main__":
    main()
