"""Cabinet, panels, buttons, counters, banners and the other screens' pictures (see draw.py)."""
import math
import random

W, H = 640, 1136
INDIGO_DEEP, INDIGO, INDIGO_LIGHT = "#0c0524", "#1e0e4e", "#3a1e8a"
GOLD_LIGHT, GOLD, GOLD_DARK = "#fff3b0", "#f2b632", "#9a5a06"


def stars(seed, n, w, h, rmax=1.6):
    rnd = random.Random(seed)
    out = ""
    for _ in range(n):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(0.4, rmax)
        out += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.2f}" fill="#fff" opacity="{rnd.uniform(0.25, 0.9):.2f}"/>'
    return out


def garden_silhouette(w, h, y0, seed, colour="#07021a", op=1.0):
    """Leaves, grass and flower heads along the bottom edge of a picture."""
    rnd = random.Random(seed)
    out = f'<g opacity="{op}">'
    pts = [(0, h)]
    x = 0
    while x <= w:
        pts.append((x, y0 + rnd.uniform(-18, 18)))
        x += 24
    pts.append((w, h))
    out += '<path d="M' + " L".join(f"{a:.0f},{b:.0f}" for a, b in pts) + f' Z" fill="{colour}"/>'
    for _ in range(int(w / 22)):
        bx = rnd.uniform(0, w)
        bh = rnd.uniform(30, 110)
        lean = rnd.uniform(-24, 24)
        out += (f'<path d="M{bx:.0f},{y0 + 10:.0f} C{bx + lean / 2:.0f},{y0 - bh / 2:.0f} {bx + lean:.0f},{y0 - bh:.0f} '
                f'{bx + lean * 1.3:.0f},{y0 - bh - 10:.0f} C{bx + lean * 0.6 + 6:.0f},{y0 - bh / 2:.0f} {bx + 8:.0f},{y0:.0f} {bx + 6:.0f},{y0 + 10:.0f} Z" fill="{colour}"/>')
    for _ in range(int(w / 90)):
        fx, fy = rnd.uniform(10, w - 10), y0 - rnd.uniform(40, 120)
        col = rnd.choice(["#ff7ab8", "#8ad8ff", "#ffd23a", "#b88aff"])
        out += f'<path d="M{fx:.0f},{fy:.0f} L{fx:.0f},{y0:.0f}" stroke="{colour}" stroke-width="3"/>'
        out += "".join(f'<circle cx="{fx + 7 * math.cos(a):.1f}" cy="{fy + 7 * math.sin(a):.1f}" r="5" fill="{col}" opacity="0.85"/>'
                       for a in [i * 2 * math.pi / 5 for i in range(5)])
        out += f'<circle cx="{fx:.0f}" cy="{fy:.0f}" r="4" fill="#fff3b0"/>'
    return out + "</g>"


def backbase1(write, lin, rad):
    """The statistics screen's full-screen backdrop (sheet "base")."""
    d = (lin("bbsky", [(0, "#05021a"), (0.5, "#1a0a4a"), (1, "#2a1060")])
         + rad("bbmoon", [(0, "#fffbe0"), (0.6, "#ffe9a0", 0.6), (1, "#ffe9a0", 0)], 0.5, 0.5, 0.5))
    b = (f'<rect width="{W}" height="{H}" fill="url(#bbsky)"/>' + stars(11, 140, W, H * 0.8)
         + '<circle cx="500" cy="150" r="110" fill="url(#bbmoon)"/><circle cx="500" cy="150" r="46" fill="#fff6d0"/>'
         + garden_silhouette(W, H, H - 150, 5, "#0a0424")
         + f'<rect x="14" y="14" width="{W - 28}" height="{H - 28}" rx="26" fill="none" stroke="{GOLD}" stroke-width="5" opacity="0.8"/>'
         + f'<rect x="24" y="24" width="{W - 48}" height="{H - 48}" rx="20" fill="none" stroke="{GOLD_DARK}" stroke-width="2" opacity="0.8"/>')
    write("sheets/base/backbase1.svg", W, H, b, d)


def draw_all(write, lin, rad, glow_filter, butterfly, symbols):
    backbase1(write, lin, rad)
