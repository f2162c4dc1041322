"""Cabinet, panels, buttons, counters, banners and the other screens' pictures (see draw.py)."""
import math
import random

W, H = 640, 1136
INDIGO_DEEP, INDIGO, INDIGO_LIGHT = "#0c0524", "#1e0e4e", "#3a1e8a"
GOLD_LIGHT, GOLD, GOLD_DARK = "#fff3b0", "#f2b632", "#9a5a06"
BINGO_CELL, BINGO_CELL_EDGE = "#1c1242", "#c8901e"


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


# ----------------------------------------------------------------------------------------------
# Shared frames
# ----------------------------------------------------------------------------------------------

# Plate colours: (light, main, dark)
PLATES = {
    "red": ("#ff8a7a", "#e0182e", "#6a0012"),
    "green": ("#9aff8a", "#22b83a", "#0a4a16"),
    "blue": ("#9ad8ff", "#1a72e0", "#0a1a6a"),
    "violet": ("#d8a8ff", "#7a30e0", "#2a0a6a"),
    "orange": ("#ffd08a", "#ff8a1a", "#8a3a00"),
    "indigo": ("#6a4ac8", "#2e1878", "#10063a"),
    "pink": ("#ffb0e0", "#e0368e", "#6a0a3a"),
    "gold": ("#fff6c8", "#f2b632", "#8a4a00"),
    "teal": ("#8affee", "#16b0a0", "#064a44"),
}


def plate(uid, w, h, scheme, lit=False, radius=None, trim=5, gloss=0.2):
    """A casino button or plaque: gold bevelled trim, glossy inner plate; a lit one glows."""
    light, main, dark = PLATES[scheme]
    r = min(h / 2, radius if radius is not None else h * 0.28)
    pad = 8 if lit else 3
    x0, y0, iw, ih = pad, pad, w - 2 * pad, h - 2 * pad
    if lit:
        light, main = "#ffffff", light
    d = (f'<linearGradient id="t{uid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{GOLD_LIGHT}"/>'
         f'<stop offset="0.5" stop-color="{GOLD}"/><stop offset="1" stop-color="{GOLD_DARK}"/></linearGradient>'
         f'<linearGradient id="p{uid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
         f'<stop offset="0.45" stop-color="{main}"/><stop offset="1" stop-color="{dark}"/></linearGradient>'
         f'<filter id="g{uid}" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="{max(3, h / 16):.1f}"/></filter>')
    b = ""
    if lit:
        b += (f'<rect x="{x0 - 2}" y="{y0 - 2}" width="{iw + 4}" height="{ih + 4}" rx="{r}" fill="{GOLD_LIGHT}" '
              f'filter="url(#g{uid})" opacity="0.9"/>')
    b += (f'<rect x="{x0}" y="{y0}" width="{iw}" height="{ih}" rx="{r}" fill="url(#t{uid})" stroke="#1a0b2e" stroke-width="2.5"/>'
          f'<rect x="{x0 + trim}" y="{y0 + trim}" width="{iw - 2 * trim}" height="{ih - 2 * trim}" rx="{max(1, r - trim)}" '
          f'fill="url(#p{uid})" stroke="#1a0b2e" stroke-opacity="0.6" stroke-width="1.5"/>'
          f'<rect x="{x0 + trim + 4}" y="{y0 + trim + 2}" width="{iw - 2 * trim - 8}" height="{(ih - 2 * trim) * 0.42:.1f}" '
          f'rx="{max(1, r - trim - 2)}" fill="#fff" opacity="{0.32 if lit else gloss}"/>')
    return d, b


def lamp_ring(w, h, inset, n, lit_every=1, colour=GOLD_LIGHT):
    """Bulbs round the edge of a plaque."""
    out = ""
    perim = 2 * (w - 2 * inset) + 2 * (h - 2 * inset)
    for i in range(n):
        t = i * perim / n
        if t < w - 2 * inset:
            x, y = inset + t, inset
        elif t < w - 2 * inset + h - 2 * inset:
            x, y = w - inset, inset + t - (w - 2 * inset)
        elif t < 2 * (w - 2 * inset) + h - 2 * inset:
            x, y = w - inset - (t - (w - 2 * inset) - (h - 2 * inset)), h - inset
        else:
            x, y = inset, h - inset - (t - 2 * (w - 2 * inset) - (h - 2 * inset))
        on = i % lit_every == 0
        out += (f'<circle cx="{x:.1f}" cy="{y:.1f}" r="4.2" fill="{colour if on else "#6a4a20"}" stroke="#2a1400" stroke-width="1.2"/>'
                + (f'<circle cx="{x - 1:.1f}" cy="{y - 1:.1f}" r="1.5" fill="#fff"/>' if on else ""))
    return out


def write_plate(write, rel, w, h, scheme, lit=False, radius=None, extra="", extra_defs="", gloss=0.2):
    uid = rel.replace("/", "_").replace(" ", "_")
    d, b = plate(uid, w, h, scheme, lit, radius, gloss=gloss)
    write(rel, w, h, b + extra, d + extra_defs)


def banners(write, labels):
    # Result plaque (dispwin, big messages): 520 x 150, with a ring of bulbs.
    for scheme, name in (("indigo", "result"), ("red", "result_red"), ("blue", "result_blue"),
                         ("violet", "result_violet"), ("green", "result_green")):
        write_plate(write, f"frames/banner_{name}.svg", 520, 150, scheme, radius=30,
                    extra=lamp_ring(520, 150, 14, 34))
    # The sliding information bar: a full-width ribbon.
    d = ('<linearGradient id="rib" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3a1e8a"/>'
         '<stop offset="0.5" stop-color="#1e0e4e"/><stop offset="1" stop-color="#0c0524"/></linearGradient>')
    b = ('<path d="M0,8 L640,8 L620,48 L640,88 L0,88 L20,48 Z" fill="url(#rib)" stroke="#f2b632" stroke-width="4"/>'
         '<path d="M24,16 L616,16" stroke="#fff3b0" stroke-width="2" opacity="0.5"/>')
    write("frames/banner_bar.svg", 640, 96, b, d)
    # The blinking notice: a glowing pill.
    write_plate(write, "frames/banner_notice.svg", 560, 120, "pink", lit=True, radius=60)
    write_plate(write, "frames/banner_notice_gold.svg", 560, 120, "gold", lit=True, radius=60)
    rows = [
        ("win", "result", "gold", "WIN"), ("lose", "result_blue", "white", "LOSE"),
        ("draw", "result_violet", "white", "DRAW"), ("CHANCE", "result_red", "gold", "CHANCE"),
        ("bingowin", "result_green", "gold", "BINGO WIN"), ("blue7bonus", "result_blue", "gold", "BLUE 7 BONUS"),
        ("freegame", "result", "gold", "FREE GAME"), ("superbonus", "result_red", "gold", "SUPER BONUS"),
        ("DRAGON BONUS", "result_red", "gold", "DRAGON BONUS"), ("NUMBER BONUS", "result_violet", "gold", "NUMBER BONUS"),
        ("DICE BONUS", "result_green", "gold", "DICE BONUS"),
    ]
    for name, frame, style, words in rows:
        labels.append((f"Sprites/rogo/{name}", f"banner_{frame}", style, 100, "40,22,440,106", words))
    labels.append(("Sprites/rogo/selectyourreel", "banner_bar", "gold", 64, "40,12,560,72", "SELECT YOUR REEL"))
    labels.append(("Sprites/rogo/good luck", "banner_notice", "white", 80, "30,14,500,92", "GOOD LUCK!!"))
    labels.append(("Sprites/rogo/limit", "banner_notice_gold", "red", 84, "30,14,500,92", "LIMIT"))
    labels.append(("Sprites/rogo/something happen", "banner_notice", "gold", 70, "30,14,500,92", "SOMETHING HAPPEN!"))


# Buttons of the play screen: (file, scheme, w, h, words, type size)
BUTTONS = [
    ("button_start", "green", 200, 110, "START", 80),
    ("button_stop", "red", 200, 110, "STOP", 80),
    ("button_bet", "blue", 130, 90, "BET", 62),
    ("button_auto", "violet", 130, 90, "AUTO", 62),
    ("button_double", "orange", 160, 90, "DOUBLE", 58),
    ("button_collect", "green", 200, 90, "COLLECT", 62),
    ("button_challenge", "red", 200, 90, "CHALLENGE", 58),
    ("button_you0", "blue", 120, 72, "YOU", 52),
    ("button_you1", "blue", 120, 72, "YOU", 52),
    ("button_you2", "blue", 120, 72, "YOU", 52),
    ("marker_dealer", "red", 120, 72, "DEALER", 44),
    ("button_bingo", "pink", 130, 70, "BINGO", 52),
    ("button_bingo_return", "indigo", 130, 70, "RETURN", 46),
    ("button_shop", "indigo", 140, 64, "SHOP", 46),
    ("button_data", "indigo", 140, 64, "DATA", 46),
    ("button_other_apps", "indigo", 140, 64, "OTHER APPS", 40),
    ("button_free_credits", "gold", 200, 70, "FREE CREDITS", 46),
    ("button_privacy", "indigo", 200, 60, "PRIVACY", 40),
    ("button_return", "indigo", 160, 70, "RETURN", 46),
    ("button_title_start", "green", 320, 120, "START", 96),
    ("button_page_prev", "indigo", 110, 70, "PREV", 48),
    ("button_page_next", "indigo", 110, 70, "NEXT", 48),
]


def buttons(write, labels):
    for name, scheme, w, h, words, size in BUTTONS:
        for lit in (False, True):
            frame = f"ui/{name}{'_lamp' if lit else ''}"
            write_plate(write, f"frames/{frame}.svg", w, h, scheme, lit=lit)
            box = f"{int(w * 0.1)},{int(h * 0.14)},{int(w * 0.8)},{int(h * 0.72)}"
            labels.append((f"Sprites/{frame}", frame, "lit" if lit else "gold" if scheme != "gold" else "ink",
                           size, box, words))


# Counter frames: (file, w, h, caption)
COUNTERS = [
    ("counter_credit", 250, 96, "CREDIT"), ("counter_bet", 150, 96, "BET"), ("counter_win", 250, 96, "WIN"),
    ("counter_free_games", 200, 96, "FREE GAMES"), ("counter_chance", 200, 96, "CHANCE"),
    ("counter_original_win", 250, 96, "ORIGINAL WIN"), ("counter_double_tries", 200, 96, "DOUBLE UP"),
    ("counter_day", 200, 96, "DAYS LEFT"), ("counter_bingo", 200, 96, "NEXT NUMBER"),
    ("counter_coins", 250, 96, "SERVICE COINS"),
]


# The caption band is tall enough for captions 12 px high on a 450 x 800 screen even at the
# smallest scale a counter is drawn at (CHANCE, 0.7); the value window fills the rest.
CAPTION_BAND = 34
CAPTION_SIZE = 40


def counters(write, labels):
    band, window = CAPTION_BAND, CAPTION_BAND + 12
    for name, w, h, caption in COUNTERS:
        uid = name
        d = (f'<linearGradient id="c{uid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{GOLD_LIGHT}"/>'
             f'<stop offset="0.5" stop-color="{GOLD}"/><stop offset="1" stop-color="{GOLD_DARK}"/></linearGradient>'
             f'<linearGradient id="w{uid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#05010f"/>'
             f'<stop offset="1" stop-color="#1e0e4e"/></linearGradient>')
        b = (f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="14" fill="url(#c{uid})" stroke="#1a0b2e" stroke-width="2.5"/>'
             f'<rect x="8" y="8" width="{w - 16}" height="{band}" rx="8" fill="#2e1878"/>'
             f'<rect x="8" y="{window}" width="{w - 16}" height="{h - window - 8}" rx="8" fill="url(#w{uid})" stroke="#0a0412" stroke-width="2"/>'
             f'<rect x="12" y="{window + 2}" width="{w - 24}" height="8" rx="4" fill="#fff" opacity="0.08"/>')
        write(f"frames/ui/{name}.svg", w, h, b, d)
        labels.append((f"Sprites/ui/{name}", f"ui/{name}", "gold", CAPTION_SIZE, f"12,8,{w - 24},{band}",
                       caption))


# ----------------------------------------------------------------------------------------------
# Cabinet of the play screen
# ----------------------------------------------------------------------------------------------

def cabinet(write, lin, rad, glow_filter, labels):
    # Back panel: the night garden behind everything.
    d = (lin("bpsky", [(0, "#04010f"), (0.45, "#140838"), (1, "#2a1068")])
         + rad("bpglow", [(0, "#7a3aff", 0.5), (1, "#7a3aff", 0)], 0.5, 0.45, 0.6))
    b = (f'<rect width="{W}" height="{H}" fill="url(#bpsky)"/><rect width="{W}" height="{H}" fill="url(#bpglow)"/>'
         + stars(3, 180, W, H * 0.7) + garden_silhouette(W, H, H - 90, 8, "#08031e"))
    write("sprites/cabinet/backpanel.svg", W, H, b, d)
    # Tintable panel: light greys only, so the scene's colour multiplies into it evenly.
    d = lin("bip", [(0, "#ffffff"), (0.5, "#d8d8e0"), (1, "#b0b0bc")])
    pattern = ""
    for y in range(0, H, 64):
        for x in range(0, W, 64):
            ox = 32 if (y // 64) % 2 else 0
            pattern += f'<path d="M{x + ox},{y + 16} l8,16 l-8,16 l-8,-16 Z" fill="#fff" opacity="0.35"/>'
    b = f'<rect width="{W}" height="{H}" fill="url(#bip)"/>' + pattern
    write("sprites/cabinet/backimagepanel.svg", W, H, b, d)
    # Lower panel: the button deck.
    d = lin("lp", [(0, "#2e1878"), (0.08, "#1e0e4e"), (1, "#0a0420")])
    b = (f'<rect x="0" y="10" width="{W}" height="330" rx="28" fill="url(#lp)" stroke="{GOLD}" stroke-width="5"/>'
         f'<rect x="10" y="20" width="{W - 20}" height="310" rx="22" fill="none" stroke="{GOLD_DARK}" stroke-width="2"/>'
         + lamp_ring(W, 340, 22, 60, 2))
    write("sprites/cabinet/lowerpanel.svg", W, 340, b, d)
    # Reel block frame around the nine windows (reel centres 207 apart across, about 151 down).
    bw, bh = 640, 480
    d = lin("rf", [(0, GOLD_LIGHT), (0.5, GOLD), (1, GOLD_DARK)]) + lin("rfi", [(0, "#1e0e4e"), (1, "#0c0524")])
    holes = ""
    for cx in (-207, 0, 207):
        for cy in (-151, 0, 151):
            x, y = bw / 2 + cx - 96, bh / 2 + cy - 70
            holes += f' M{x},{y + 12} a12,12 0 0 1 12,-12 h168 a12,12 0 0 1 12,12 v116 a12,12 0 0 1 -12,12 h-168 a12,12 0 0 1 -12,-12 Z'
    b = (f'<path d="M4,24 a20,20 0 0 1 20,-20 h{bw - 48} a20,20 0 0 1 20,20 v{bh - 48} a20,20 0 0 1 -20,20 h-{bw - 48} a20,20 0 0 1 -20,-20 Z{holes}" '
         f'fill="url(#rfi)" fill-rule="evenodd" stroke="url(#rf)" stroke-width="8"/>'
         + lamp_ring(bw, bh, 8, 56, 1))
    write("sprites/cabinet/reelframe.svg", bw, bh, b, d)
    # One reel window: the glass over a tape, gold rim, shade at top and bottom.
    d = lin("rwshade", [(0, "#000", 0.55), (0.22, "#000", 0), (0.78, "#000", 0), (1, "#000", 0.55)])
    b = ('<rect x="2" y="2" width="188" height="136" rx="12" fill="url(#rwshade)" stroke="#f2b632" stroke-width="4"/>'
         '<rect x="8" y="6" width="176" height="18" rx="8" fill="#fff" opacity="0.16"/>')
    write("sprites/cabinet/reelwindow.svg", 192, 140, b, d)
    # Win-panel background: white so the panel's own colour tints it (shown at low opacity).
    d = rad("wpb", [(0, "#ffffff"), (0.7, "#ffffff", 0.8), (1, "#ffffff", 0)])
    write("sprites/cabinet/winpanel.svg", 192, 140, '<rect width="192" height="140" rx="14" fill="url(#wpb)"/>', d)
    # Three reel covers, one per row of the block: a velvet curtain with a butterfly crest.
    for i, scheme in enumerate(("violet", "indigo", "pink")):
        light, main, dark = PLATES[scheme]
        d = f'<linearGradient id="cv{i}" x1="0" y1="0" x2="1" y2="0">' + "".join(
            f'<stop offset="{k / 12:.3f}" stop-color="{main if k % 2 else dark}"/>' for k in range(13)) + "</linearGradient>"
        b = (f'<rect x="2" y="2" width="616" height="146" rx="16" fill="url(#cv{i})" stroke="{GOLD}" stroke-width="4"/>'
             f'<rect x="2" y="2" width="616" height="22" rx="10" fill="{GOLD}" opacity="0.85"/>'
             f'<rect x="2" y="126" width="616" height="22" rx="10" fill="{GOLD_DARK}" opacity="0.85"/>')
        write(f"sprites/cabinet/reelcover{i}.svg", 620, 150, b, d)
    # Upper reel window strip (three digit reels).
    d = lin("uw", [(0, GOLD_LIGHT), (1, GOLD_DARK)])
    holes = "".join(f'<rect x="{40 + i * 140}" y="18" width="100" height="124" rx="10" fill="#05010f" stroke="#1a0b2e" stroke-width="3"/>' for i in range(3))
    b = (f'<rect x="4" y="4" width="432" height="152" rx="24" fill="url(#uw)" stroke="#1a0b2e" stroke-width="3"/>' + holes)
    write("sprites/cabinet/upperreelframe.svg", 440, 160, b, d)
    # Double-up panel behind the middle row duel.
    write_plate(write, "sprites/cabinet/doubleuppanel.svg", 640, 300, "indigo", radius=26,
                extra=lamp_ring(640, 300, 16, 48, 2, "#ff7ab8"))


# ----------------------------------------------------------------------------------------------
# Collections, bingo, coins, features
# ----------------------------------------------------------------------------------------------

def lamp_bulb(write, rel, size, colour, lit, numeral=None):
    uid = rel.replace("/", "_")
    d = (f'<radialGradient id="l{uid}" cx="0.4" cy="0.35" r="0.65"><stop offset="0" stop-color="#ffffff"/>'
         f'<stop offset="0.35" stop-color="{colour}"/><stop offset="1" stop-color="#1a0b2e" stop-opacity="{0.4 if lit else 1}"/></radialGradient>'
         f'<filter id="f{uid}" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="{size / 10:.1f}"/></filter>')
    c = size / 2
    b = ""
    if lit:
        b += f'<circle cx="{c}" cy="{c}" r="{c * 0.9:.1f}" fill="{colour}" filter="url(#f{uid})"/>'
    b += (f'<circle cx="{c}" cy="{c}" r="{c * 0.62:.1f}" fill="url(#l{uid})" stroke="{GOLD}" stroke-width="{size / 16:.1f}" '
          f'opacity="{1 if lit else 0.55}"/>')
    if numeral:
        # A kind's numeral in dark ink on its lamp (the digit's 100 x 120 cell, 0.6 of the bulb tall).
        k = size * 0.6 / 120
        b += (f'<g transform="translate({c - 50 * k:.1f},{c - 60 * k:.1f}) scale({k:.3f})"><path d="{numeral}" '
              f'fill="none" stroke="#1a0b2e" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/></g>')
    write(rel, size, size, b, d)


def collections(write, lin, rad, butterfly, labels, digit_paths):
    # Seven-bingo panel: 3 x 3 cells for the kinds caught on each reel.
    d = lin("sbp", [(0, "#2e1878"), (1, "#0c0524")])
    cells = "".join(f'<rect x="{14 + c * 92}" y="{14 + r * 92}" width="84" height="84" rx="12" fill="#05010f" '
                    f'stroke="{GOLD_DARK}" stroke-width="2.5"/>' for r in range(3) for c in range(3))
    b = (f'<rect x="2" y="2" width="296" height="296" rx="20" fill="url(#sbp)" stroke="{GOLD}" stroke-width="4"/>' + cells)
    write("sprites/panels/sevenbingo.svg", 300, 300, b, d)
    # Complete panel: nine lamps in a row, one per kind, each tinted like its butterfly.
    b = (f'<rect x="2" y="2" width="596" height="76" rx="38" fill="#10063a" stroke="{GOLD}" stroke-width="4"/>'
         + "".join(f'<circle cx="{44 + i * 64}" cy="40" r="24" fill="#05010f" stroke="{GOLD_DARK}" stroke-width="3"/>' for i in range(9)))
    write("sprites/panels/complete.svg", 600, 80, b)
    kind_colours = ["#eef2f8", "#ffe23a", "#ff8a1a", "#46d83a", "#3ab8ff", "#ff5ab0", "#a050ff", "#ff2a2a", "#ffd23a"]
    for k, col in enumerate(kind_colours, start=1):
        lamp_bulb(write, f"sprites/panels/complete_lamp{k}.svg", 56, col, True, digit_paths[str(k)])
    # Super panel: ten lamps.
    b = (f'<rect x="2" y="2" width="636" height="76" rx="38" fill="#10063a" stroke="{GOLD}" stroke-width="4"/>'
         + "".join(f'<circle cx="{50 + i * 60}" cy="40" r="22" fill="#05010f" stroke="{GOLD_DARK}" stroke-width="3"/>' for i in range(10)))
    write("sprites/panels/super.svg", 640, 80, b)
    lamp_bulb(write, "sprites/panels/super_lamp.svg", 52, "#ffd23a", True)
    lamp_bulb(write, "sprites/panels/lamp_off.svg", 52, "#6a5a8a", False)
    # Bingo card: 5 x 5 cells of 92 with a header for the word. The cells are deep blue so that the
    # green numbers to come (10:1) and the red drawn ones (4.3:1) stand out.
    d = lin("bc", [(0, "#3a1e8a"), (1, "#10063a")])
    cells = "".join(f'<rect x="{18 + c * 96}" y="{86 + r * 96}" width="90" height="90" rx="10" fill="{BINGO_CELL}" '
                    f'stroke="{BINGO_CELL_EDGE}" stroke-width="3"/>' for r in range(5) for c in range(5))
    write("frames/bingo/card.svg", 516, 590,
          f'<rect x="2" y="2" width="512" height="586" rx="26" fill="url(#bc)" stroke="{GOLD}" stroke-width="5"/>' + cells, d)
    labels.append(("Sprites/bingo/card", "bingo/card", "gold", 72, "18,8,480,72", "B I N G O"))
    # Cell states: plain, marked (a butterfly stamp), the free centre.
    write("sprites/bingo/cell.svg", 90, 90, f'<rect x="1" y="1" width="88" height="88" rx="10" fill="{BINGO_CELL}" stroke="{BINGO_CELL_EDGE}" stroke-width="3"/>')
    dd, bb = butterfly(6, 90, "cellmark", glow=False)
    write("sprites/bingo/cell_mark.svg", 90, 90,
          '<circle cx="45" cy="45" r="42" fill="#ff5ab0" opacity="0.35"/>' + f'<g opacity="0.9">{bb}</g>', dd)
    dd, bb = butterfly(9, 90, "cellfree", glow=False)
    write("sprites/bingo/cell_free.svg", 90, 90,
          f'<rect x="1" y="1" width="88" height="88" rx="10" fill="#ffe9a0" stroke="{GOLD_DARK}" stroke-width="3"/>' + bb, dd)
    # History strip and counter.
    write("sprites/bingo/history.svg", 516, 90,
          f'<rect x="2" y="2" width="512" height="86" rx="20" fill="#10063a" stroke="{GOLD}" stroke-width="4"/>'
          + "".join(f'<circle cx="{60 + i * 99}" cy="45" r="34" fill="#fff8e8" stroke="{GOLD_DARK}" stroke-width="3"/>' for i in range(5)))
    write("sprites/bingo/panel.svg", 560, 820,
          f'<rect x="2" y="2" width="556" height="816" rx="30" fill="#0c0524" fill-opacity="0.92" stroke="{GOLD}" stroke-width="5"/>'
          + lamp_ring(560, 820, 14, 60, 2, "#ff7ab8"))
    # The "1000" prize burst.
    d = rad("k1000", [(0, "#fff6c8"), (0.6, "#ffc93a"), (1, "#c86a00")])
    burst = "M" + " L".join(f"{150 + (140 if i % 2 == 0 else 110) * math.cos(i * math.pi / 12):.1f},{110 + (100 if i % 2 == 0 else 78) * math.sin(i * math.pi / 12):.1f}" for i in range(24)) + " Z"
    write("frames/bingo/1000.svg", 300, 220, f'<path d="{burst}" fill="url(#k1000)" stroke="#1a0b2e" stroke-width="5" stroke-linejoin="round"/>', d)
    labels.append(("Sprites/bingo/1000", "bingo/1000", "red", 110, "50,50,200,120", "1000"))
    # Flying coin.
    d = rad("fc", [(0, "#fff8c8"), (0.5, "#ffc93a"), (1, "#b86a00")], 0.38, 0.35, 0.75)
    write("sprites/parts/coin.svg", 64, 64,
          '<circle cx="32" cy="32" r="29" fill="url(#fc)" stroke="#6a3400" stroke-width="3"/>'
          '<circle cx="32" cy="32" r="20" fill="none" stroke="#9a5200" stroke-width="2.5"/>'
          '<ellipse cx="24" cy="22" rx="8" ry="4" fill="#fff" opacity="0.6" transform="rotate(-30 24 22)"/>', d)
    # Big win: a starburst plaque for the word.
    d = rad("bw", [(0, "#ffffff"), (0.3, "#fff3b0"), (0.7, "#ff8a1a"), (1, "#ff2a6a", 0)])
    rays = "".join(f'<path d="M300,170 L{300 + 320 * math.cos(a):.0f},{170 + 320 * math.sin(a):.0f} L{300 + 320 * math.cos(a + 0.12):.0f},{170 + 320 * math.sin(a + 0.12):.0f} Z" fill="#fff3b0" opacity="0.35"/>'
                   for a in [i * math.pi / 9 for i in range(18)])
    write("frames/bigwin.svg", 600, 340, f'<rect width="600" height="340" fill="url(#bw)" opacity="0.9"/>' + rays
          + f'<rect x="60" y="110" width="480" height="120" rx="30" fill="#2e1878" stroke="{GOLD}" stroke-width="6"/>'
          + lamp_ring(600, 340, 70, 40, 1), "")
    labels.append(("Sprites/parts/bigwin", "bigwin", "gold", 120, "70,110,460,120", "BIG WIN"))
    # Dragon: a coiling sky dragon made of curves, tinted by the scene (drawn in light tones).
    body = "M60,300 C120,200 220,320 300,220 C360,150 300,80 360,50 C420,20 470,70 440,120"
    scales = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#fff" opacity="0.35"/>' for x, y, r in
                     [(120, 250, 10), (200, 280, 12), (280, 240, 12), (330, 170, 11), (345, 100, 10)])
    b = (f'<path d="{body}" fill="none" stroke="#1a0b2e" stroke-width="46" stroke-linecap="round"/>'
         f'<path d="{body}" fill="none" stroke="#f4f0ff" stroke-width="34" stroke-linecap="round"/>'
         f'<path d="{body}" fill="none" stroke="#c8b8ff" stroke-width="10" stroke-dasharray="14 10" stroke-linecap="round"/>' + scales
         + '<path d="M420,90 C450,60 500,70 500,100 C500,120 480,130 460,128 L440,150 L430,118 Z" fill="#f4f0ff" stroke="#1a0b2e" stroke-width="6"/>'
         '<circle cx="472" cy="96" r="6" fill="#ff2a2a"/>'
         '<path d="M470,70 C480,40 500,30 520,28 M452,72 C450,44 462,26 480,14" fill="none" stroke="#1a0b2e" stroke-width="5" stroke-linecap="round"/>'
         '<path d="M160,260 L140,320 L180,300 Z M280,240 L300,300 L320,250 Z" fill="#f4f0ff" stroke="#1a0b2e" stroke-width="5"/>'
         '<path d="M60,300 C40,320 20,330 8,326 C24,310 36,296 60,300 Z" fill="#f4f0ff" stroke="#1a0b2e" stroke-width="5"/>')
    write("sprites/parts/dragon.svg", 540, 360, b)
    # Jackpot star.
    d = rad("js", [(0, "#ffffff"), (0.4, "#fff3b0"), (1, "#f2b632")])
    star = "M" + " L".join(f"{60 + (56 if i % 2 == 0 else 24) * math.cos(-math.pi / 2 + i * math.pi / 5):.1f},{62 + (56 if i % 2 == 0 else 24) * math.sin(-math.pi / 2 + i * math.pi / 5):.1f}" for i in range(10)) + " Z"
    write("sprites/parts/jackpotstar.svg", 120, 120, f'<path d="{star}" fill="url(#js)" stroke="#9a5a06" stroke-width="4" stroke-linejoin="round"/>'
          '<circle cx="50" cy="50" r="6" fill="#fff"/>', d)
    # Fade filter quad.
    write("sprites/ui/white.svg", 16, 16, '<rect width="16" height="16" fill="#ffffff"/>')


def roulette(write, digit_paths):
    """The wheel: twelve 30-degree sectors captioned 5, 7, 10, 3 repeating clockwise from the top."""
    size, c = 460, 230
    pays = [5, 7, 10, 3] * 3
    cols = ["#e0182e", "#1a72e0", "#22b83a", "#7a30e0"]
    b = f'<circle cx="{c}" cy="{c}" r="226" fill="#f2b632" stroke="#1a0b2e" stroke-width="4"/>'
    for i, pay in enumerate(pays):
        a0 = math.radians(-90 - 15 + i * 30)
        a1 = a0 + math.radians(30)
        r = 204
        b += (f'<path d="M{c},{c} L{c + r * math.cos(a0):.1f},{c + r * math.sin(a0):.1f} A{r},{r} 0 0 1 '
              f'{c + r * math.cos(a1):.1f},{c + r * math.sin(a1):.1f} Z" fill="{cols[i % 4]}" stroke="#fff3b0" stroke-width="3"/>')
        digits = str(pay)
        g = ""
        for j, ch in enumerate(digits):
            off = (j - (len(digits) - 1) / 2) * 64
            g += (f'<g transform="translate({off - 50},-60)"><path d="{digit_paths[ch]}" fill="none" stroke="#1a0b2e" stroke-width="26" stroke-linecap="round" stroke-linejoin="round"/>'
                  f'<path d="{digit_paths[ch]}" fill="none" stroke="#ffffff" stroke-width="15" stroke-linecap="round" stroke-linejoin="round"/></g>')
        b += f'<g transform="translate({c},{c}) rotate({i * 30}) translate(0,-150) scale(0.42)">{g}</g>'
    for i in range(12):
        a = math.radians(-90 - 15 + i * 30)
        b += f'<circle cx="{c + 215 * math.cos(a):.1f}" cy="{c + 215 * math.sin(a):.1f}" r="6" fill="#fff3b0" stroke="#9a5a06" stroke-width="2"/>'
    b += (f'<circle cx="{c}" cy="{c}" r="56" fill="#2e1878" stroke="#f2b632" stroke-width="6"/>'
          f'<circle cx="{c}" cy="{c}" r="20" fill="#f2b632"/>')
    write("sprites/parts/roulette.svg", size, size, b)
    write("sprites/parts/roulette_pointer.svg", 60, 80,
          '<path d="M30,76 L6,12 C6,4 54,4 54,12 Z" fill="#fff3b0" stroke="#1a0b2e" stroke-width="4" stroke-linejoin="round"/>'
          '<circle cx="30" cy="20" r="8" fill="#e0182e"/>')


def selectors(write, labels):
    groups = {"count": ["3", "5", "7", "9"], "count20": ["5", "7", "20"], "odds": ["x1", "x2", "x3", "x5"]}
    for lit in (False, True):
        suffix = "_lamp" if lit else ""
        write_plate(write, f"frames/selector/cell{suffix}.svg", 110, 90, "orange" if lit else "indigo", lit=lit, radius=20)
    for g, caps in groups.items():
        for cap in caps:
            for lit in (False, True):
                suffix = "_lamp" if lit else ""
                labels.append((f"Sprites/selector/{g}_{cap}{suffix}", f"selector/cell{suffix}", "lit" if lit else "gold",
                               70, "14,12,82,66", cap))


def statistics(write, labels):
    titles = ["NORMAL GAME", "LINE HITS", "WHOLE BLOCK", "DOUBLE UP", "BUTTERFLY BONUS", "BUTTERFLY BINGO",
              "COMPLETE BONUS", "BINGO AND DAYS"]
    write_plate(write, "frames/stats/title.svg", 560, 90, "violet", radius=30)
    for i, t in enumerate(titles):
        labels.append((f"Sprites/stats/page{i}_title", "stats/title", "gold", 60, "30,14,500,62", t))
    d = '<linearGradient id="sp" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1e0e4e" stop-opacity="0.9"/><stop offset="1" stop-color="#0c0524" stop-opacity="0.9"/></linearGradient>'
    rows = "".join(f'<rect x="20" y="{20 + r * 86}" width="520" height="76" rx="14" fill="#ffffff" opacity="{0.07 if r % 2 else 0.12}"/>' for r in range(9))
    sheet = f'<rect x="2" y="2" width="556" height="796" rx="26" fill="url(#sp)" stroke="{GOLD}" stroke-width="4"/>'
    write("sprites/stats/page.svg", 560, 800, sheet + rows, d)
    # The ledger pages of figures: a bare sheet, one stripe laid under each line of text by the
    # scene (white, tinted faint there, so the stripes follow the lines whatever their count).
    write("sprites/stats/page_plain.svg", 560, 800, sheet, d)
    write("sprites/stats/stripe.svg", 520, 40, '<rect x="0" y="0" width="520" height="40" rx="10" fill="#ffffff"/>')
    write("frames/stats/row.svg", 220, 64, f'<rect x="2" y="2" width="216" height="60" rx="14" fill="#2e1878" stroke="{GOLD_DARK}" stroke-width="2"/>')
    row_labels = [("played", "GAMES"), ("in", "CREDITS IN"), ("out", "CREDITS OUT"), ("rate", "PAYOUT %"),
                  ("hit", "HIT"), ("lines", "LINES"), ("block", "WHOLE BLOCK"), ("any7", "ANY 7"), ("butterfly", "BUTTERFLY"),
                  ("win", "WIN"), ("draw", "DRAW"), ("lose", "LOSE"), ("limit", "LIMIT"), ("count", "COUNT"),
                  ("spins", "SPINS"), ("bingo", "BINGO"), ("days", "DAY BONUS"), ("numbers", "NUMBERS")]
    for key, words in row_labels:
        labels.append((f"Sprites/stats/row_{key}", "stats/row", "white", 40, "12,8,196,48", words))


def shop(write, labels):
    for key, w, h, scheme in (("service", 420, 130, "green"), ("pack", 420, 110, "gold")):
        write_plate(write, f"frames/shop/{key}.svg", w, h, scheme, radius=28)
        write_plate(write, f"frames/shop/{key}_lamp.svg", w, h, scheme, lit=True, radius=28)
    labels.append(("Sprites/shop/button_service", "shop/service", "gold", 58, "30,16,360,98", "FREE SERVICE COINS"))
    labels.append(("Sprites/shop/button_service_lamp", "shop/service_lamp", "lit", 58, "30,16,360,98", "FREE SERVICE COINS"))
    for n in (200, 400, 800, 2000, 5000):
        labels.append((f"Sprites/shop/pack{n}", "shop/pack", "ink", 64, "110,14,290,82", f"{n} CREDITS"))
        labels.append((f"Sprites/shop/pack{n}_lamp", "shop/pack_lamp", "ink", 64, "110,14,290,82", f"{n} CREDITS"))
    packcoins(write)
    # The alert and the purchase sheet: a calm plate (little gloss under the message) in lamps,
    # with their own buttons.
    write_plate(write, "sprites/shop/alert.svg", 560, 360, "indigo", radius=30, extra=lamp_ring(560, 360, 16, 40, 2), gloss=0.06)
    for key, scheme in (("buy", "green"), ("cancel", "red"), ("close", "violet")):
        write_plate(write, f"frames/shop/button_{key}.svg", 200, 76, scheme, radius=24)
        labels.append((f"Sprites/shop/button_{key}", f"shop/button_{key}", "gold", 50, "14,10,172,56", key.upper()))
    # Activity spinner: twelve fading petals.
    b = "".join(f'<rect x="44" y="6" width="12" height="30" rx="6" fill="#fff3b0" opacity="{(i + 1) / 12:.2f}" transform="rotate({i * 30} 50 50)"/>' for i in range(12))
    write("sprites/shop/spinner.svg", 100, 100, b)
    write_plate(write, "frames/shop/header.svg", 560, 100, "violet", radius=30)
    labels.append(("Sprites/shop/header", "shop/header", "gold", 72, "30,14,500,72", "SHOP"))


def packcoins(write):
    """A pile of credit coins for the pack buttons: a stack of four and a standing coin with a star."""
    ink = "#1a0b2e"
    d = ('<linearGradient id="pcedge" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffd45a"/>'
         '<stop offset="1" stop-color="#9a5200"/></linearGradient>'
         '<radialGradient id="pcface" cx="0.38" cy="0.35" r="0.75"><stop offset="0" stop-color="#fff8c8"/>'
         '<stop offset="0.5" stop-color="#ffc93a"/><stop offset="1" stop-color="#b86a00"/></radialGradient>')
    b = ""
    for i in range(4):
        y = 76 - 10 * i
        b += (f'<path d="M6,{y - 6} v10 a24,8 0 0 0 48,0 v-10 Z" fill="url(#pcedge)" stroke="{ink}" stroke-width="2.5"/>'
              f'<ellipse cx="30" cy="{y - 6}" rx="24" ry="8" fill="url(#pcface)" stroke="{ink}" stroke-width="2.5"/>')
    cx, cy, r = 60, 52, 26
    star = " ".join(f"{cx + q * math.cos(-math.pi / 2 + i * math.pi / 5):.1f},{cy + q * math.sin(-math.pi / 2 + i * math.pi / 5):.1f}"
                    for i, q in zip(range(10), [13, 5.5] * 5))
    b += (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#pcedge)" stroke="{ink}" stroke-width="3"/>'
          f'<circle cx="{cx}" cy="{cy}" r="{r - 6}" fill="url(#pcface)" stroke="#8a4a00" stroke-width="2"/>'
          f'<polygon points="{star}" fill="#fff6c0" stroke="#9a5200" stroke-width="2" stroke-linejoin="round"/>'
          f'<ellipse cx="{cx - 9}" cy="{cy - 11}" rx="7" ry="3.5" fill="#fff" opacity="0.7" transform="rotate(-30 {cx - 9} {cy - 11})"/>')
    write("sprites/shop/packcoins.svg", 90, 90, b, d)


def app_emblem(key, butterfly):
    """The picture on an other-apps tile, centred on (0, 0) in the tile's upper part (about 110 x 90)."""
    ink, paper, gold = "#1a0b2e", "#fff8e6", "#ffd23a"
    line = f'stroke="{ink}" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"'
    if key == "howto":  # an open book
        b = (f'<path d="M-52,-30 Q-26,-42 0,-30 L0,36 Q-26,24 -52,36 Z" fill="{paper}" {line}/>'
             f'<path d="M52,-30 Q26,-42 0,-30 L0,36 Q26,24 52,36 Z" fill="{paper}" {line}/>'
             + "".join(f'<path d="M{s * 10},{-18 + 12 * i} Q{s * 26},{-24 + 12 * i} {s * 42},{-18 + 12 * i}" fill="none" stroke="#8a7ab0" stroke-width="3" stroke-linecap="round"/>'
                       for s in (-1, 1) for i in range(4)))
        return "", b
    if key == "controls":  # a pad with its cross and two buttons
        b = (f'<rect x="-62" y="-34" width="124" height="68" rx="34" fill="{paper}" {line}/>'
             f'<path d="M-42,-8 h10 v-10 h12 v10 h10 v12 h-10 v10 h-12 v-10 h-10 Z" fill="{ink}"/>'
             f'<circle cx="26" cy="-6" r="9" fill="#e0182e" stroke="{ink}" stroke-width="3"/>'
             f'<circle cx="44" cy="10" r="9" fill="#22b83a" stroke="{ink}" stroke-width="3"/>')
        return "", b
    if key == "paytable":  # the 3 x 3 block with a winning line through it
        cells = "".join(f'<rect x="{-45 + 31 * c}" y="{-45 + 31 * r}" width="27" height="27" rx="5" fill="{paper}" stroke="{ink}" stroke-width="3"/>'
                        for r in range(3) for c in range(3))
        fruit = "".join(f'<circle cx="{-31.5 + 31 * c}" cy="{-31.5 + 31 * r}" r="8" fill="{col}"/>'
                        for (r, c), col in zip([(0, 0), (0, 2), (1, 0), (1, 1), (1, 2), (2, 1)],
                                               ["#8a3acc", "#ff8a1a", "#e0182e", "#e0182e", "#e0182e", "#22b83a"]))
        b = (f'<rect x="-50" y="-50" width="100" height="100" rx="10" fill="{ink}"/>' + cells + fruit
             + f'<path d="M-54,-0.5 H54" stroke="{gold}" stroke-width="4" stroke-linecap="round" opacity="0.9"/>')
        return "", b
    if key == "butterflies":
        d, bb = butterfly(5, 110, "app")
        return d, f'<g transform="translate(-55,-55)">{bb}</g>'
    if key == "credits":  # a gold star with a ribbon
        star = " ".join(f"{q * math.cos(-math.pi / 2 + i * math.pi / 5):.1f},{-6 + q * math.sin(-math.pi / 2 + i * math.pi / 5):.1f}"
                        for i, q in zip(range(10), [40, 17] * 5))
        b = (f'<path d="M-20,14 L-32,46 L-18,40 L-10,52 L0,20 Z" fill="#e0182e" {line}/>'
             f'<path d="M20,14 L32,46 L18,40 L10,52 L0,20 Z" fill="#e0182e" {line}/>'
             f'<polygon points="{star}" fill="{gold}" {line}/>'
             f'<circle cx="-10" cy="-20" r="5" fill="#fff" opacity="0.7"/>')
        return "", b
    # licences: a scroll with its lines and a seal
    b = (f'<path d="M-40,-40 H40 V34 H-40 Z" fill="{paper}" {line}/>'
         f'<rect x="-48" y="-46" width="96" height="12" rx="6" fill="#e8d8b0" {line}/>'
         f'<rect x="-48" y="28" width="96" height="12" rx="6" fill="#e8d8b0" {line}/>'
         + "".join(f'<path d="M-28,{-22 + 11 * i} H{28 if i < 3 else 0}" stroke="#8a7ab0" stroke-width="4" stroke-linecap="round"/>' for i in range(4))
         + f'<circle cx="22" cy="14" r="12" fill="#e0182e" {line}/>'
         f'<path d="M16,24 L12,40 L22,34 L32,40 L28,24" fill="#e0182e" {line}/>')
    return "", b


def other_apps(write, labels, butterfly):
    tiles = [("howto", "HOW TO PLAY", "green"), ("controls", "CONTROLS", "blue"), ("paytable", "PAY TABLE", "orange"),
             ("butterflies", "BUTTERFLIES", "pink"), ("credits", "CREDITS", "violet"), ("licences", "LICENCES", "teal")]
    for key, words, scheme in tiles:
        dd, emblem = app_emblem(key, butterfly)
        write_plate(write, f"frames/apps/{key}.svg", 270, 200, scheme, radius=30,
                    extra=f'<g transform="translate(135,66)">{emblem}</g>', extra_defs=dd)
        labels.append((f"Sprites/apps/tile_{key}", f"apps/{key}", "gold", 54, "20,120,230,62", words))
    write_plate(write, "frames/apps/header.svg", 560, 100, "violet", radius=30)
    labels.append(("Sprites/apps/header", "apps/header", "gold", 72, "30,14,500,72", "MORE FROM THE GARDEN"))


def title(write, lin, rad, butterfly, labels):
    # Logo: a butterfly emblem over a plate for the name.
    dd, bb = butterfly(9, 220, "logo")
    d = rad("lg", [(0, "#ffffff", 0.6), (1, "#ffffff", 0)]) + dd
    b = ('<ellipse cx="300" cy="110" rx="180" ry="100" fill="url(#lg)"/>'
         f'<g transform="translate(190,0)">{bb}</g>'
         f'<rect x="20" y="190" width="560" height="130" rx="40" fill="#2e1878" stroke="{GOLD}" stroke-width="6"/>'
         + lamp_ring(600, 340, 24, 40, 2))
    write("frames/title/logo.svg", 600, 340, b, d)
    labels.append(("Sprites/title/logo", "title/logo", "gold", 130, "40,196,520,118", "NINEFOLD"))
    # Title screen backdrop: the garden at night with a full moon and butterflies rising.
    d = (lin("tsky", [(0, "#04010f"), (0.5, "#1a0a4a"), (1, "#3a1488")])
         + rad("tmoon", [(0, "#fffbe0"), (0.5, "#ffe9a0", 0.5), (1, "#ffe9a0", 0)]))
    flies = ""
    for i, (x, y, k, s) in enumerate([(120, 760, 1, 60), (500, 700, 4, 70), (260, 880, 7, 56), (420, 920, 5, 50), (80, 620, 8, 46)]):
        dk, bk = butterfly(k, s, f"t{i}", glow=False)
        d += dk
        flies += f'<g transform="translate({x},{y}) rotate({(-1) ** i * 14})">{bk}</g>'
    b = (f'<rect width="{W}" height="{H}" fill="url(#tsky)"/>' + stars(21, 200, W, H * 0.75)
         + '<circle cx="320" cy="560" r="230" fill="url(#tmoon)"/><circle cx="320" cy="560" r="120" fill="#fff6d0"/>'
         + flies + garden_silhouette(W, H, H - 170, 13, "#07021a"))
    write("sprites/title/background.svg", W, H, b, d)
    write("sprites/title/splash.svg", 16, 16, '<rect width="16" height="16" fill="#000"/>')


def draw_all(write, lin, rad, glow_filter, butterfly, symbols, digit_paths=None):
    labels = []
    backbase1(write, lin, rad)
    banners(write, labels)
    buttons(write, labels)
    counters(write, labels)
    cabinet(write, lin, rad, glow_filter, labels)
    collections(write, lin, rad, butterfly, labels, digit_paths)
    if digit_paths:
        roulette(write, digit_paths)
    selectors(write, labels)
    statistics(write, labels)
    shop(write, labels)
    other_apps(write, labels, butterfly)
    title(write, lin, rad, butterfly, labels)
    return labels
