#!/usr/bin/env python3
"""Draws the SVG sources of every picture of the game.

The night garden under casino lights: a deep indigo cabinet, gold trim, glowing lamps, bold
symbols with dark outlines that read at phone size, nine butterflies in nine distinct colours
(kind 1 plain and common ... kind 9 rare and precious).

    python3 tools/art/draw.py          # rewrites assets/sprites, assets/frames, assets/sheets

The SVGs it writes are the committed sources the build rasterises; they carry no <text>: words
are drawn by the build in the display font (assets/labels.txt), and the few glyphs that are part
of a picture (the BAR plate, the sevens, the digits) are drawn here as paths.
"""
import math
import os
import random

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

OUTLINE = "#1a0b2e"   # the dark ink around every symbol
GOLD_LIGHT, GOLD, GOLD_DARK = "#fff3b0", "#f2b632", "#9a5a06"


def write(rel, w, h, body, defs=""):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">\n')
    if defs:
        svg += f"<defs>\n{defs}\n</defs>\n"
    svg += body + "\n</svg>\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg)


def clear(folder):
    """Removes the SVGs a previous run wrote, so renamed pictures leave nothing behind."""
    for base, _, files in os.walk(folder):
        for name in files:
            if name.endswith(".svg"):
                os.remove(os.path.join(base, name))


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"{"" if a == 1 else f" stop-opacity={chr(34)}{a}{chr(34)}"}/>'
                for o, c, a in [(st + (1,))[:3] if len(st) == 2 else st for st in stops])
    return (f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    s = "".join(f'<stop offset="{o}" stop-color="{c}"{"" if a == 1 else f" stop-opacity={chr(34)}{a}{chr(34)}"}/>'
                for o, c, a in [(st + (1,))[:3] if len(st) == 2 else st for st in stops])
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}">{s}</radialGradient>')


def glow_filter(id_, dev=4):
    return (f'<filter id="{id_}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{dev}"/></filter>')


def shine(cx, cy, rx, ry, rot=-30, op=0.55):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#fff" opacity="{op}" '
            f'transform="rotate({rot} {cx} {cy})"/>')


def poly(points):
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points) + " Z"


# ----------------------------------------------------------------------------------------------
# Reel symbols (140 x 140; the tape uses them at 92 x 92)
# ----------------------------------------------------------------------------------------------

def sym_cherry():
    d = (rad("ch", [(0, "#ff8a8a"), (0.45, "#e0102a"), (1, "#6a0010")], 0.4, 0.35, 0.65)
         + lin("stem", [(0, "#8fe36a"), (1, "#2f7a1c")]))
    b = ('<path d="M52,88 C58,60 70,38 92,20" fill="none" stroke="#1a0b2e" stroke-width="11" stroke-linecap="round"/>'
         '<path d="M96,92 C94,64 94,42 92,20" fill="none" stroke="#1a0b2e" stroke-width="11" stroke-linecap="round"/>'
         '<path d="M52,88 C58,60 70,38 92,20" fill="none" stroke="url(#stem)" stroke-width="6" stroke-linecap="round"/>'
         '<path d="M96,92 C94,64 94,42 92,20" fill="none" stroke="url(#stem)" stroke-width="6" stroke-linecap="round"/>'
         '<path d="M92,22 C104,8 126,10 132,22 C118,30 102,32 92,22 Z" fill="#4fc23a" stroke="#1a0b2e" stroke-width="4"/>'
         '<path d="M96,22 C108,18 120,18 128,21" fill="none" stroke="#2a7a1c" stroke-width="2"/>'
         '<circle cx="46" cy="98" r="30" fill="url(#ch)" stroke="#1a0b2e" stroke-width="5"/>'
         '<circle cx="98" cy="102" r="30" fill="url(#ch)" stroke="#1a0b2e" stroke-width="5"/>'
         + shine(36, 86, 10, 6) + shine(88, 90, 10, 6))
    return d, b


def sym_orange():
    d = rad("or", [(0, "#ffe08a"), (0.5, "#ff9a1a"), (1, "#b84a00")], 0.38, 0.35, 0.7)
    dots = "".join(f'<circle cx="{70 + 38 * math.cos(a):.1f}" cy="{78 + 38 * math.sin(a):.1f}" r="1.8" fill="#c85a00" opacity="0.6"/>'
                   for a in [i * 0.7 for i in range(9)])
    b = ('<circle cx="70" cy="78" r="52" fill="url(#or)" stroke="#1a0b2e" stroke-width="5"/>' + dots
         + '<path d="M70,28 C74,14 92,8 108,14 C100,28 84,32 70,28 Z" fill="#46b83a" stroke="#1a0b2e" stroke-width="4"/>'
         '<circle cx="70" cy="28" r="5" fill="#3d6a1a" stroke="#1a0b2e" stroke-width="3"/>'
         + shine(50, 56, 16, 9))
    return d, b


def sym_plum():
    d = rad("pl", [(0, "#e8a8ff"), (0.45, "#8a2ad0"), (1, "#33065a")], 0.38, 0.35, 0.7)
    b = ('<path d="M70,30 C112,28 128,64 118,96 C108,126 72,134 50,122 C22,108 14,70 32,48 C42,36 56,30 70,30 Z" '
         'fill="url(#pl)" stroke="#1a0b2e" stroke-width="5"/>'
         '<path d="M70,34 C62,60 62,96 72,126" fill="none" stroke="#4a0f7a" stroke-width="3" opacity="0.7"/>'
         '<path d="M70,32 C70,22 74,14 82,8" fill="none" stroke="#1a0b2e" stroke-width="8" stroke-linecap="round"/>'
         '<path d="M70,32 C70,22 74,14 82,8" fill="none" stroke="#7a4a1a" stroke-width="4" stroke-linecap="round"/>'
         '<path d="M76,18 C86,4 108,6 116,14 C104,24 88,26 76,18 Z" fill="#4fc23a" stroke="#1a0b2e" stroke-width="4"/>'
         + shine(46, 62, 12, 20, 20, 0.45))
    return d, b


def sym_wm():
    d = (lin("rind", [(0, "#7fe05a"), (1, "#1f6a16")])
         + lin("flesh", [(0, "#ff6a7a"), (1, "#e0102a")]))
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="3.2" ry="5" fill="#1a0b2e" transform="rotate({r} {x} {y})"/>'
                    for x, y, r in [(44, 66, -30), (70, 60, 0), (96, 66, 30), (56, 82, -15), (84, 82, 15), (70, 96, 0)])
    b = ('<path d="M10,50 L130,50 A60,60 0 0 1 10,50 Z" fill="url(#rind)" stroke="#1a0b2e" stroke-width="5" transform="translate(0,8)"/>'
         '<path d="M20,58 L120,58 A50,50 0 0 1 20,58 Z" fill="#f4ffd8"/>'
         '<path d="M25,58 L115,58 A45,45 0 0 1 25,58 Z" fill="url(#flesh)"/>' + seeds
         + '<path d="M28,60 L112,60" stroke="#fff" stroke-width="3" opacity="0.5"/>')
    return d, b


def sym_coin():
    d = (rad("coin", [(0, "#fff8c8"), (0.5, "#ffc93a"), (1, "#b86a00")], 0.38, 0.35, 0.75)
         + lin("coinring", [(0, "#fff1a0"), (1, "#a05a00")]))
    star = poly([(70 + r * math.cos(-math.pi / 2 + i * math.pi / 5), 70 + r * math.sin(-math.pi / 2 + i * math.pi / 5))
                 for i, r in zip(range(10), [28, 12] * 5)])
    b = ('<circle cx="70" cy="70" r="58" fill="url(#coinring)" stroke="#1a0b2e" stroke-width="5"/>'
         '<circle cx="70" cy="70" r="46" fill="url(#coin)" stroke="#8a4a00" stroke-width="3"/>'
         + "".join(f'<circle cx="{70 + 52 * math.cos(i * math.pi / 8):.1f}" cy="{70 + 52 * math.sin(i * math.pi / 8):.1f}" r="2.2" fill="#7a3e00"/>' for i in range(16))
         + f'<path d="{star}" fill="#fff6c0" stroke="#9a5200" stroke-width="3" stroke-linejoin="round"/>'
         + shine(50, 48, 14, 7))
    return d, b


def sym_dia():
    d = (lin("d1", [(0, "#e8ffff"), (1, "#5ad8ff")]) + lin("d2", [(0, "#7ae4ff"), (1, "#1a78e0")])
         + lin("d3", [(0, "#3aa8ff"), (1, "#0a3a9a")]))
    b = ('<path d="M34,30 L106,30 L132,58 L70,126 L8,58 Z" fill="#1a78e0" stroke="#1a0b2e" stroke-width="5" stroke-linejoin="round"/>'
         '<path d="M34,30 L52,58 L8,58 Z" fill="url(#d2)"/>'
         '<path d="M34,30 L70,30 L52,58 Z" fill="url(#d1)"/>'
         '<path d="M70,30 L106,30 L88,58 Z" fill="url(#d1)"/>'
         '<path d="M70,30 L88,58 L52,58 Z" fill="#c8f6ff"/>'
         '<path d="M106,30 L132,58 L88,58 Z" fill="url(#d2)"/>'
         '<path d="M8,58 L52,58 L70,126 Z" fill="url(#d2)"/>'
         '<path d="M52,58 L88,58 L70,126 Z" fill="url(#d1)"/>'
         '<path d="M88,58 L132,58 L70,126 Z" fill="url(#d3)"/>'
         '<path d="M34,30 L106,30 L132,58 L70,126 L8,58 Z" fill="none" stroke="#1a0b2e" stroke-width="5" stroke-linejoin="round"/>'
         '<path d="M8,58 L132,58" stroke="#0a2a6a" stroke-width="2"/>'
         '<path d="M108,12 L111,22 L121,25 L111,28 L108,38 L105,28 L95,25 L105,22 Z" fill="#fff"/>')
    return d, b


# Block letters for the BAR plate, on a 24 x 32 cell.
BAR_LETTERS = {
    "B": "M0,0 L16,0 C25,0 25,15 17,16 C26,17 26,32 16,32 L0,32 Z M7,6 L7,13 L14,13 C17,13 17,6 14,6 Z M7,19 L7,26 L15,26 C18,26 18,19 15,19 Z",
    "A": "M0,32 L8,0 L16,0 L24,32 L17,32 L15.5,25 L8.5,25 L7,32 Z M10,19 L14,19 L12,9 Z",
    "R": "M0,0 L16,0 C25,0 26,16 17,17 L24,32 L16,32 L10,18 L7,18 L7,32 L0,32 Z M7,6 L7,12.5 L14,12.5 C18,12.5 18,6 14,6 Z",
}


def bar_word(x, y, scale, fill, stroke, sw):
    out = ""
    for i, ch in enumerate("BAR"):
        out += (f'<path d="{BAR_LETTERS[ch]}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}" '
                f'stroke-linejoin="round" fill-rule="evenodd" transform="translate({x + i * 27 * scale},{y}) scale({scale})"/>')
    return out


def sym_bar():
    d = (lin("barplate", [(0, "#3a2a6a"), (1, "#120628")])
         + lin("bargold", [(0, "#fff6c8"), (0.5, "#ffc93a"), (1, "#c07000")]))
    b = ('<rect x="6" y="34" width="128" height="72" rx="12" fill="url(#bargold)" stroke="#1a0b2e" stroke-width="5"/>'
         '<rect x="14" y="42" width="112" height="56" rx="7" fill="url(#barplate)"/>'
         + bar_word(22.5, 51, 1.2, "url(#bargold)", "#1a0b2e", 2.2)
         + '<rect x="14" y="42" width="112" height="10" rx="5" fill="#fff" opacity="0.12"/>')
    return d, b


SEVEN = "M18,14 L122,14 L122,36 C96,62 80,92 74,128 L40,128 C46,94 64,62 86,40 L18,40 Z"


def sym_seven(top, mid, bottom):
    d = lin("s7", [(0, top), (0.5, mid), (1, bottom)]) + lin("s7g", [(0, GOLD_LIGHT), (1, GOLD_DARK)])
    b = (f'<path d="{SEVEN}" fill="none" stroke="#1a0b2e" stroke-width="16" stroke-linejoin="round"/>'
         f'<path d="{SEVEN}" fill="none" stroke="url(#s7g)" stroke-width="9" stroke-linejoin="round"/>'
         f'<path d="{SEVEN}" fill="url(#s7)" stroke="#1a0b2e" stroke-width="2" stroke-linejoin="round"/>'
         '<path d="M24,18 L116,18 L116,24 L24,24 Z" fill="#fff" opacity="0.45"/>')
    return d, b


def sym_sanagi():
    """The garden symbol: a golden chrysalis hanging from a leafy twig among two flowers."""
    d = (lin("pupa", [(0, "#fff2a0"), (0.5, "#b8e04a"), (1, "#3a8a1a")], 0, 0, 1, 0)
         + rad("gardenbg", [(0, "#6a3ab0", 0.9), (1, "#2a0a5a", 0)], 0.5, 0.55, 0.5))
    flower = lambda cx, cy, r, c: ("".join(
        f'<ellipse cx="{cx + r * math.cos(i * 2 * math.pi / 5):.1f}" cy="{cy + r * math.sin(i * 2 * math.pi / 5):.1f}" '
        f'rx="{r * 0.75:.1f}" ry="{r * 0.5:.1f}" fill="{c}" stroke="#1a0b2e" stroke-width="2.5" '
        f'transform="rotate({i * 72} {cx + r * math.cos(i * 2 * math.pi / 5):.1f} {cy + r * math.sin(i * 2 * math.pi / 5):.1f})"/>'
        for i in range(5)) + f'<circle cx="{cx}" cy="{cy}" r="{r * 0.45:.1f}" fill="#ffd23a" stroke="#1a0b2e" stroke-width="2"/>')
    b = ('<circle cx="70" cy="76" r="64" fill="url(#gardenbg)"/>'
         '<path d="M8,22 C40,14 90,14 132,26" fill="none" stroke="#1a0b2e" stroke-width="10" stroke-linecap="round"/>'
         '<path d="M8,22 C40,14 90,14 132,26" fill="none" stroke="#8a5a2a" stroke-width="5" stroke-linecap="round"/>'
         '<path d="M30,20 C22,40 30,52 44,56 C50,42 44,28 30,20 Z" fill="#4fc23a" stroke="#1a0b2e" stroke-width="3"/>'
         '<path d="M104,24 C116,36 116,50 104,58 C96,46 96,34 104,24 Z" fill="#4fc23a" stroke="#1a0b2e" stroke-width="3"/>'
         '<path d="M70,18 L70,30" stroke="#1a0b2e" stroke-width="5"/>'
         '<path d="M70,28 C92,36 94,70 84,96 C78,112 74,122 70,128 C66,122 62,112 56,96 C46,70 48,36 70,28 Z" '
         'fill="url(#pupa)" stroke="#1a0b2e" stroke-width="5"/>'
         '<path d="M58,52 C66,56 76,56 84,52 M56,70 C66,75 76,75 86,70 M58,88 C66,92 74,92 82,88" fill="none" stroke="#2a6a12" stroke-width="2.5"/>'
         '<circle cx="66" cy="44" r="3" fill="#ffe36a"/><circle cx="76" cy="62" r="2.5" fill="#ffe36a"/>'
         + shine(62, 60, 5, 16, 10, 0.5)
         + flower(24, 110, 12, "#ff7ab8") + flower(118, 106, 11, "#8ad8ff"))
    return d, b


# ----------------------------------------------------------------------------------------------
# Butterflies: nine kinds, plain to precious
# ----------------------------------------------------------------------------------------------

# kind: (name, wing light, wing main, wing dark, edge, spot, ornament level 0..3)
KINDS = {
    1: ("white", "#ffffff", "#eef2f8", "#a8b4c8", "#3a3f52", "#3a3f52", 0),
    2: ("yellow", "#fffbd0", "#ffe23a", "#c8a000", "#4a3200", "#4a3200", 0),
    3: ("orange", "#ffe0b0", "#ff8a1a", "#b04800", "#2a1000", "#fff0d0", 1),
    4: ("green", "#e0ffd0", "#46d83a", "#137a1a", "#0a2a08", "#e8ffc0", 1),
    5: ("sky", "#e0f8ff", "#3ab8ff", "#0a58c0", "#061a40", "#ffffff", 2),
    6: ("pink", "#ffe0f0", "#ff5ab0", "#b0106a", "#3a0422", "#fff0a0", 2),
    7: ("violet", "#f0d8ff", "#a050ff", "#4a10a8", "#16042e", "#7af0ff", 3),
    8: ("scarlet", "#ffd8c8", "#ff2a2a", "#8a0010", "#120004", "#ffd23a", 3),
    9: ("gold", "#ffffff", "#ffd23a", "#c86a00", "#3a1a00", "#ff5ab0", 4),
}

FORE = "M0,0 C-14,-30 -46,-56 -84,-52 C-96,-50 -96,-30 -84,-14 C-66,6 -30,10 0,4 Z"
HIND = "M0,4 C-26,6 -60,18 -64,44 C-66,60 -48,68 -34,60 C-16,50 -4,28 0,10 Z"


# Each kind's own mark besides its colour, so a player who cannot tell the colours apart (or sees
# the game in greyscale) still tells the kinds: a pattern on the wings, in the kind's dark edge ink
# or in white, and the kind's numeral on a tag below the body. Pairs of kinds whose colours are
# alike in some eye (yellow and white, orange and green, violet and scarlet) get patterns that
# cover different parts of the wings. (wing-local coordinates of the left wings; mirrored.)
WING_MARKS = {
    1: "",
    2: ('<path d="M-30,-50 L-44,6 M-58,-56 L-70,-4 M-24,20 L-56,40" fill="none" stroke="{edge}" '
        'stroke-width="11" stroke-linecap="round" opacity="0.9"/>'),
    3: ('<path d="{fore}" fill="none" stroke="{edge}" stroke-width="26" opacity="0.9"/>'
        '<path d="{hind}" fill="none" stroke="{edge}" stroke-width="24" opacity="0.9"/>'),
    4: ('<circle cx="-40" cy="-26" r="13" fill="#ffffff" opacity="0.92"/>'
        '<circle cx="-70" cy="-36" r="10" fill="#ffffff" opacity="0.92"/>'
        '<circle cx="-30" cy="30" r="12" fill="#ffffff" opacity="0.92"/>'
        '<circle cx="-52" cy="50" r="8" fill="#ffffff" opacity="0.92"/>'),
    5: ('<path d="M-6,0 L-60,-60 M-6,2 L-100,-34 M-6,6 L-100,4 M-4,10 L-70,70 M-4,8 L-30,80" '
        'fill="none" stroke="{edge}" stroke-width="9" opacity="0.9"/>'),
    6: ('<path d="M-12,-10 C-40,-20 -70,-20 -96,-30 L-96,-10 C-70,-2 -40,-2 -12,4 Z" fill="{edge}" opacity="0.9"/>'
        '<path d="M-10,16 C-30,30 -50,42 -70,44 L-70,70 L-10,70 Z" fill="{edge}" opacity="0.9"/>'),
    7: ('<path d="M-20,-40 L-36,6 M-50,-58 L-66,-2 M-78,-56 L-92,-18" fill="none" stroke="#ffffff" '
        'stroke-width="9" stroke-linecap="round" opacity="0.9"/>'
        '<path d="M-20,22 L-60,30" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" opacity="0.9"/>'),
    8: ('<path d="{hind}" fill="{edge}" opacity="0.92"/>'
        '<path d="M0,-4 L-100,-40 L-100,-70 L0,-70 Z" fill="{edge}" opacity="0.92"/>'),
    9: ('<path d="M-100,-40 L-20,-40 M-100,-20 L0,-20 M-100,0 L0,0 M-100,20 L0,20 M-100,40 L0,40 '
        'M-80,-70 L-80,70 M-60,-70 L-60,70 M-40,-70 L-40,70 M-20,-70 L-20,70" fill="none" stroke="{edge}" '
        'stroke-width="5" opacity="0.85"/>'),
}


def kind_tag(kind, edge):
    """The kind's numeral on a round tag at the tail, large enough to read at phone size."""
    p = DIGIT_STROKES[str(kind)]
    # The digit's 100 x 120 cell scaled into the tag (about a sixth of the wing span tall).
    return (f'<circle cx="0" cy="52" r="23" fill="#ffffff" stroke="{edge}" stroke-width="4"/>'
            f'<g transform="translate(-13.5,35.5) scale(0.27)"><path d="{p}" fill="none" stroke="#0a0412" '
            f'stroke-width="17" stroke-linecap="round" stroke-linejoin="round"/></g>')


def butterfly(kind, size, uid, glow=True, marked=False):
    """A butterfly facing the viewer, centred, wings open; returns (defs, body). A marked one
    carries its kind's wing pattern and numeral (the pictures in which a player tells the kind)."""
    _, light, main, dark, edge, spot, orn = KINDS[kind]
    g = f"bw{uid}"
    d = rad(g, [(0, light), (0.55, main), (1, dark)], 0.15, 0.45, 1.0, 0.1, 0.45)
    if kind == 9:
        d = (rad(g, [(0, "#ffffff"), (0.3, "#fff0a0"), (0.62, "#ffc020"), (0.85, "#ff7ab8"), (1, "#7a30ff")],
                 0.12, 0.45, 1.05, 0.1, 0.45))
    d += glow_filter(f"bg{uid}", 6)
    s = size / 200.0
    wing = ""
    for side in (1, -1):
        tr = f'scale({side},1)'
        wing += f'<g transform="{tr}">'
        wing += f'<path d="{FORE}" fill="url(#{g})" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
        wing += f'<path d="{HIND}" fill="url(#{g})" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
        # veins
        wing += (f'<path d="M-4,2 C-30,-16 -56,-34 -80,-44 M-4,4 C-34,-4 -60,-10 -86,-20 M-3,8 C-24,20 -40,34 -52,50" '
                 f'fill="none" stroke="{edge}" stroke-width="1.6" opacity="0.45"/>')
        if orn >= 1:  # dark tips with light dots
            wing += (f'<path d="M-62,-54 C-80,-56 -96,-48 -92,-30 C-88,-20 -84,-16 -82,-14 C-78,-30 -70,-44 -62,-54 Z" fill="{edge}"/>')
            wing += "".join(f'<circle cx="{x}" cy="{y}" r="3" fill="{spot}"/>' for x, y in [(-86, -38), (-80, -26), (-76, -46)])
        if orn >= 2:  # spots on the hind wing
            wing += f'<circle cx="-42" cy="40" r="8" fill="{spot}" stroke="{edge}" stroke-width="2.5"/>'
            wing += f'<circle cx="-50" cy="-30" r="6" fill="{spot}" opacity="0.9"/>'
        if orn >= 3:  # eye spots
            wing += (f'<circle cx="-42" cy="40" r="12" fill="{edge}"/><circle cx="-42" cy="40" r="8" fill="{spot}"/>'
                     f'<circle cx="-42" cy="40" r="3.5" fill="#fff"/>')
            wing += f'<path d="M-10,-6 C-30,-14 -50,-28 -66,-42" fill="none" stroke="{spot}" stroke-width="3" opacity="0.8"/>'
        if orn >= 4:  # jewels
            wing += ('<circle cx="-62" cy="-28" r="6" fill="#7af0ff" stroke="#fff" stroke-width="2"/>'
                     '<circle cx="-28" cy="-20" r="4" fill="#fff"/>')
        if marked and WING_MARKS[kind]:
            marks = WING_MARKS[kind].replace("{edge}", edge).replace("{fore}", FORE).replace("{hind}", HIND)
            wing += (f'<g clip-path="url(#wc{uid})">{marks}</g>'
                     f'<path d="{FORE}" fill="none" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>'
                     f'<path d="{HIND}" fill="none" stroke="{edge}" stroke-width="4" stroke-linejoin="round"/>')
        wing += '</g>'
    if marked:
        d += f'<clipPath id="wc{uid}"><path d="{FORE}"/><path d="{HIND}"/></clipPath>'
    body = ('<ellipse cx="0" cy="6" rx="6" ry="34" fill="#2a1a3a" stroke="#0a0412" stroke-width="3"/>'
            '<circle cx="0" cy="-28" r="8" fill="#2a1a3a" stroke="#0a0412" stroke-width="3"/>'
            '<path d="M-3,-34 C-10,-52 -18,-62 -26,-66 M3,-34 C10,-52 18,-62 26,-66" fill="none" stroke="#0a0412" stroke-width="3" stroke-linecap="round"/>'
            f'<circle cx="-26" cy="-66" r="4" fill="{main}" stroke="#0a0412" stroke-width="2"/>'
            f'<circle cx="26" cy="-66" r="4" fill="{main}" stroke="#0a0412" stroke-width="2"/>'
            '<ellipse cx="-2" cy="-4" rx="2" ry="12" fill="#fff" opacity="0.35"/>')
    halo = ""
    if glow and orn >= 2:
        halo = (f'<g filter="url(#bg{uid})" opacity="{0.35 + 0.1 * (orn - 2)}"><path d="{FORE}" fill="{main}" transform="scale(1.05)"/>'
                f'<path d="{FORE}" fill="{main}" transform="scale(-1.05,1.05)"/>'
                f'<path d="{HIND}" fill="{main}" transform="scale(1.05)"/><path d="{HIND}" fill="{main}" transform="scale(-1.05,1.05)"/></g>')
    sparkles = ""
    if orn >= 4:
        for x, y, r in [(-84, -70, 9), (80, -64, 7), (86, 50, 8), (-76, 62, 6), (0, -84, 7)]:
            sparkles += (f'<path d="M{x},{y - r} L{x + r * 0.25},{y - r * 0.25} L{x + r},{y} L{x + r * 0.25},{y + r * 0.25} '
                         f'L{x},{y + r} L{x - r * 0.25},{y + r * 0.25} L{x - r},{y} L{x - r * 0.25},{y - r * 0.25} Z" fill="#fff"/>')
    tag = kind_tag(kind, edge) if marked else ""
    b = (f'<g transform="translate({size / 2},{size / 2 + 4 * s}) scale({s * 1.0})">'
         + halo + wing + body + tag + sparkles + '</g>')
    return d, b


def empty_butterfly(size):
    """The empty cell of a collection: the outline of a butterfly, faint."""
    s = size / 200.0
    w = ""
    for side in (1, -1):
        w += (f'<g transform="scale({side},1)"><path d="{FORE}" fill="#ffffff" fill-opacity="0.06" stroke="#b8a8ff" stroke-opacity="0.55" '
              f'stroke-width="4" stroke-dasharray="8 6"/><path d="{HIND}" fill="#ffffff" fill-opacity="0.06" stroke="#b8a8ff" '
              f'stroke-opacity="0.55" stroke-width="4" stroke-dasharray="8 6"/></g>')
    w += '<ellipse cx="0" cy="6" rx="5" ry="32" fill="#b8a8ff" opacity="0.4"/>'
    return "", f'<g transform="translate({size / 2},{size / 2}) scale({s})">{w}</g>'


# ----------------------------------------------------------------------------------------------
# Digits drawn as paths (upper reels), on a 100 x 120 cell
# ----------------------------------------------------------------------------------------------

DIGIT_STROKES = {
    "0": "M50,14 C22,14 18,44 18,60 C18,76 22,106 50,106 C78,106 82,76 82,60 C82,44 78,14 50,14 Z",
    "1": "M34,30 L56,14 L56,106 M34,106 L78,106",
    "2": "M22,36 C24,18 40,12 52,12 C70,12 80,24 80,38 C80,60 40,76 22,106 L82,106",
    "3": "M22,24 C30,14 42,12 50,12 C68,12 78,22 78,36 C78,50 66,58 48,58 C68,58 82,66 82,82 C82,100 66,108 50,108 C38,108 26,102 20,94",
    "4": "M66,106 L66,14 L18,78 L86,78",
    "5": "M78,14 L30,14 L24,56 C32,50 42,48 50,48 C70,48 82,60 82,78 C82,98 68,108 50,108 C38,108 26,104 18,94",
    "6": "M74,20 C66,14 58,12 52,12 C28,12 18,40 18,66 C18,92 30,108 50,108 C70,108 82,96 82,78 C82,60 70,50 52,50 C36,50 24,58 18,70",
    "7": "M18,14 L82,14 C62,40 48,70 42,106",
    "8": "M50,58 C34,58 24,48 24,35 C24,21 36,12 50,12 C64,12 76,21 76,35 C76,48 66,58 50,58 C30,58 18,70 18,83 C18,98 32,108 50,108 C68,108 82,98 82,83 C82,70 70,58 50,58 Z",
    "9": "M26,100 C34,106 42,108 48,108 C72,108 82,80 82,54 C82,28 70,12 50,12 C30,12 18,24 18,42 C18,60 30,70 48,70 C64,70 76,62 82,50",
}


def digit(ch):
    d = lin("dg", [(0, GOLD_LIGHT), (0.55, GOLD), (1, GOLD_DARK)])
    p = DIGIT_STROKES[ch]
    b = (f'<path d="{p}" fill="none" stroke="#1a0b2e" stroke-width="22" stroke-linecap="round" stroke-linejoin="round"/>'
         f'<path d="{p}" fill="none" stroke="url(#dg)" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>'
         f'<path d="{p}" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round" stroke-linejoin="round" opacity="0.35" transform="translate(-2,-2)"/>')
    return d, b


def main():
    for sub in ("sprites", "frames", "sheets"):
        clear(os.path.join(ASSETS, sub))
    symbols = {
        "cherry": sym_cherry(), "orange": sym_orange(), "plum": sym_plum(), "wm": sym_wm(),
        "coin": sym_coin(), "dia": sym_dia(), "bar": sym_bar(),
        "r7": sym_seven("#ff9a8a", "#f01830", "#7a0010"),
        "b7": sym_seven("#a8e0ff", "#1a7aff", "#0a1a7a"),
        "sanagi": sym_sanagi(),
    }
    for name, (d, b) in symbols.items():
        write(f"sprites/reel/{name}.svg", 140, 140, b, d)
    for k in range(1, 10):
        d, b = butterfly(k, 140, k, marked=True)
        write(f"sprites/reel/b0{k}.svg", 140, 140, b, d)
        d, b = butterfly(k, 150, k, marked=True)
        write(f"sprites/parts/mb0{k}.svg", 150, 150, b, d)
    d, b = empty_butterfly(140)
    write("sprites/reel/b0.svg", 140, 140, b, d)
    for ch in "0123456789":
        d, b = digit(ch)
        write(f"sprites/reel/{ch}.svg", 100, 120, b, d)
    draw_tape_backgrounds()
    import draw_screens
    labels = draw_screens.draw_all(write, lin, rad, glow_filter, butterfly, symbols, DIGIT_STROKES)
    with open(os.path.join(ASSETS, "labels.txt"), "w", encoding="utf-8") as f:
        f.write("# Pictures with words, drawn by the build in the display font over a frame picture.\n"
                "# Written by tools/art/draw.py together with the frames under assets/frames.\n"
                "# <resource path> | <frame under assets/frames> | <style> | <type size px> | "
                "<box x,y,w,h or -> | <words>\n")
        for row in labels:
            f.write(" | ".join(str(v) for v in row) + "\n")


def draw_tape_backgrounds():
    # Main tape row (140 x 100): a softly lit ivory-to-lilac band, darker at the row edges so
    # each symbol sits in its own cell.
    d = (lin("band", [(0, "#d8ccff"), (0.12, "#f6f2ff"), (0.5, "#ffffff"), (0.88, "#f0eaff"), (1, "#c8b8f0")])
         + lin("side", [(0, "#000", 0.28), (0.18, "#000", 0), (0.82, "#000", 0), (1, "#000", 0.28)], 0, 0, 1, 0))
    b = ('<rect width="140" height="100" fill="url(#band)"/><rect width="140" height="100" fill="url(#side)"/>'
         '<rect y="0" width="140" height="1.5" fill="#9a88d0" opacity="0.6"/>')
    for name in ("reel", "reel1", "reel2"):
        write(f"sheets/reel/{name}_bg.svg", 140, 100, b, d)
    # Upper tape row (100 x 120): deep indigo with a gold hairline.
    d = lin("upband", [(0, "#1a0a40"), (0.5, "#2e1470"), (1, "#1a0a40")])
    b = ('<rect width="100" height="120" fill="url(#upband)"/>'
         '<rect y="0" width="100" height="2" fill="#f2b632" opacity="0.35"/>')
    write("sheets/reel/reelup_bg.svg", 100, 120, b, d)


if __name__ == "__main__":
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
