#!/usr/bin/python3
"""The balance report: the autoplayer plays every store, and the figures show
whether spending is a choice.

    /usr/bin/python3 scripts/report.py DIR [--storerun BINARY] [--levels N]
        [--seeds 1,2,3] [--styles expert,plain]
        [--policies even,cheapest,energy,capacity,speed,none] [--jobs N]
    /usr/bin/python3 scripts/report.py DIR --replot

Two kinds of play, each a headless game of its own with a fresh store, run
side by side (--jobs at a time) while one progress line counts them down:

- a campaign: from a fresh store through level N, buying before each level
  what the policy picks with what earlier levels earned (upgrades last one
  level, so they are bought again for each); a level failed three times in a
  row ends the campaign there;
- a level alone, with no upgrades: the store starts at that level holding
  nothing, and the level is played once (with a revive when the run's own
  takings pay for it). This is the "none" policy.

DIR receives report.csv (one row per game and level), report.md (the means
per style, policy and level, and the two checks the stores are built to
pass), and three plots: time-to-clear.png, fails-and-revives.png and
earnings-and-prices.png. --replot writes the last four again from the CSV.
"""
import argparse
import concurrent.futures
import csv
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
UPGRADES = ("energy", "capacity", "speed")
SHOP_FILES = {"energy": "EnergyShopData", "capacity": "CapacityShopData", "speed": "SpeedShopData"}
# A level failed this many times in a row ends a campaign.
ATTEMPTS = 3
# Real seconds a game may take per level it is to play before it is stopped.
LEVEL_TIMEOUT = 600

# The autoplayer's line for each level it finished (a failed run once it is given up).
ENDED = re.compile(r"^level (\d+): (Completed|Failed|Exited) in ([0-9.]+) s, earned (-?\d+)\$, held (-?\d+)\$, "
                   r"upgrades (\d+)/(\d+)/(\d+), revives (\d+)$")


def prices(resources):
    table = {}
    for kind, name in SHOP_FILES.items():
        with open(os.path.join(resources, "Shop", name + ".asset.json"), encoding="utf-8") as f:
            table[kind] = json.load(f)["prices"]
    return table


def spent_on(levels, price_table):
    """What the upgrade levels bought at home cost, each from level 1."""
    return sum(sum(price_table[kind][:levels[kind] - 1]) for kind in UPGRADES)


class Level:
    def __init__(self, number):
        self.number = number
        self.result = "not reached"
        self.attempts = 0
        self.fails = 0
        self.revives = 0
        self.seconds = 0.0
        self.earned = 0
        self.holding = None
        self.spent = 0
        self.levels = None


def play(binary, resources, game, price_table, levels):
    """Plays one game (a campaign or a level alone) and returns its levels."""
    prefs = tempfile.mkdtemp(prefix="storerun-report-")
    args = [binary, "--headless", "--resources", resources, "--prefs", prefs, "--bot", "--bot-style", game["style"],
            "--seed", str(game["seed"])]
    if game["kind"] == "alone":
        first = game["level"]
        state = [{"$type": "LevelIndexSavable, StoreRun", "Value": first - 1}]
        args += ["--bot-upgrades", "none", "--levels", "1", "--pref", "DefaultGameState=string:" + json.dumps(state)]
        last = first
    else:
        first, last = 1, levels
        args += ["--bot-upgrades", game["policy"], "--levels", str(levels * ATTEMPTS)]
    played = {n: Level(n) for n in range(first, last + 1)}
    process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    timer = threading.Timer(LEVEL_TIMEOUT * (last - first + 1), process.kill)
    timer.start()
    failed_in_a_row = 0
    try:
        for line in process.stdout:
            m = ENDED.match(line.strip())
            if not m:
                continue
            number = int(m.group(1))
            if number not in played:
                break
            level = played[number]
            level.attempts += 1
            level.seconds += float(m.group(3))
            level.earned += int(m.group(4))
            level.revives += int(m.group(9))
            if level.holding is None:
                level.levels = dict(zip(UPGRADES, (int(m.group(6)), int(m.group(7)), int(m.group(8)))))
                level.spent = spent_on(level.levels, price_table)
                level.holding = int(m.group(5)) + level.spent
            if m.group(2) == "Completed":
                level.result = "won"
                failed_in_a_row = 0
                if number == last:
                    break
            else:
                level.fails += 1
                level.result = "failed"
                failed_in_a_row += 1
                if failed_in_a_row >= ATTEMPTS:
                    break
    finally:
        timer.cancel()
        process.kill()
        process.wait()
        process.stdout.close()
        shutil.rmtree(prefs, ignore_errors=True)
    return [played[n] for n in sorted(played)]


FIELDS = ["style", "policy", "seed", "level", "result", "attempts", "fails", "revives", "seconds", "earned",
          "holding", "spent", "upgrades"]


def mean(values):
    values = list(values)
    return sum(values) / len(values) if values else None


# ---------------------------------------------------------------- the plots

# A 5 x 7 pixel font of our own for the plots' labels: each glyph is seven rows
# of five bits, the leftmost pixel in the highest bit.
FONT = {
    " ": "00 00 00 00 00 00 00", "0": "0E 11 13 15 19 11 0E", "1": "04 0C 04 04 04 04 0E",
    "2": "0E 11 01 02 04 08 1F", "3": "1F 02 04 02 01 11 0E", "4": "02 06 0A 12 1F 02 02",
    "5": "1F 10 1E 01 01 11 0E", "6": "06 08 10 1E 11 11 0E", "7": "1F 01 02 04 08 08 08",
    "8": "0E 11 11 0E 11 11 0E", "9": "0E 11 11 0F 01 02 0C", "A": "0E 11 11 1F 11 11 11",
    "B": "1E 11 11 1E 11 11 1E", "C": "0E 11 10 10 10 11 0E", "D": "1C 12 11 11 11 12 1C",
    "E": "1F 10 10 1E 10 10 1F", "F": "1F 10 10 1E 10 10 10", "G": "0E 11 10 17 11 11 0F",
    "H": "11 11 11 1F 11 11 11", "I": "0E 04 04 04 04 04 0E", "J": "07 02 02 02 02 12 0C",
    "K": "11 12 14 18 14 12 11", "L": "10 10 10 10 10 10 1F", "M": "11 1B 15 15 11 11 11",
    "N": "11 11 19 15 13 11 11", "O": "0E 11 11 11 11 11 0E", "P": "1E 11 11 1E 10 10 10",
    "Q": "0E 11 11 11 15 12 0D", "R": "1E 11 11 1E 14 12 11", "S": "0F 10 10 0E 01 01 1E",
    "T": "1F 04 04 04 04 04 04", "U": "11 11 11 11 11 11 0E", "V": "11 11 11 11 11 0A 04",
    "W": "11 11 11 15 15 15 0A", "X": "11 11 0A 04 0A 11 11", "Y": "11 11 11 0A 04 04 04",
    "Z": "1F 01 02 04 08 10 1F", ".": "00 00 00 00 00 0C 0C", ",": "00 00 00 00 0C 04 08",
    "-": "00 00 00 1F 00 00 00", ":": "00 0C 0C 00 0C 0C 00", "/": "01 01 02 04 08 10 10",
    "(": "02 04 08 08 08 04 02", ")": "08 04 02 02 02 04 08", "%": "18 19 02 04 08 13 03",
    "$": "04 0F 14 0E 05 1E 04", "+": "00 04 04 1F 04 04 00", "=": "00 00 1F 00 1F 00 00",
}
GLYPHS = {c: [int(b, 16) for b in rows.split()] for c, rows in FONT.items()}

WHITE = (255, 255, 255)
INK = (40, 40, 48)
GRID = (225, 225, 232)
# One colour per line or bar, in legend order.
COLOURS = [(31, 119, 180), (255, 127, 14), (44, 160, 44), (214, 39, 40), (148, 103, 189), (140, 86, 75),
           (227, 119, 194), (127, 127, 127), (188, 189, 34), (23, 190, 207), (31, 60, 120), (200, 80, 0)]


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(WHITE * (width * height))

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = 3 * (y * self.width + x)
            self.pixels[i:i + 3] = bytes(colour)

    def box(self, x0, y0, x1, y1, colour):
        for y in range(max(0, min(y0, y1)), min(self.height, max(y0, y1) + 1)):
            for x in range(max(0, min(x0, x1)), min(self.width, max(x0, x1) + 1)):
                i = 3 * (y * self.width + x)
                self.pixels[i:i + 3] = bytes(colour)

    def line(self, x0, y0, x1, y1, colour, thick=1, dash=0):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            if dash and (s // dash) % 2:
                continue
            x = round(x0 + (x1 - x0) * s / steps)
            y = round(y0 + (y1 - y0) * s / steps)
            self.box(x - thick // 2, y - thick // 2, x + (thick - 1) // 2, y + (thick - 1) // 2, colour)

    def text(self, x, y, words, colour=INK, scale=2):
        for c in words.upper():
            rows = GLYPHS.get(c, GLYPHS[" "])
            for r, bits in enumerate(rows):
                for col in range(5):
                    if bits & (0x10 >> col):
                        self.box(x + col * scale, y + r * scale, x + col * scale + scale - 1, y + r * scale + scale - 1,
                                 colour)
            x += 6 * scale

    @staticmethod
    def text_width(words, scale=2):
        return 6 * scale * len(words)

    def save(self, path):
        rows = b"".join(b"\x00" + bytes(self.pixels[3 * y * self.width:3 * (y + 1) * self.width])
                        for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
            f.write(chunk(b"IEND", b""))


def nice_top(value):
    """A round number at or above `value` for the top of an axis."""
    if value <= 0:
        return 1
    step = 10 ** (len(str(int(value))) - 1)
    # Each of these splits into four round quarters for the grid.
    for m in (1, 1.2, 1.6, 2, 2.4, 3, 4, 6, 8, 10):
        if m * step >= value:
            return m * step
    return 10 * step


class Chart:
    """Axes with levels along x and one quantity up y."""
    LEFT, RIGHT, TOP, BOTTOM = 90, 250, 76, 60

    def __init__(self, title, y_label, levels, top, width=960, height=540):
        self.picture = Picture(width, height)
        self.levels = levels
        self.top = nice_top(top)
        p = self.picture
        self.x0, self.x1 = self.LEFT, width - self.RIGHT
        self.y0, self.y1 = height - self.BOTTOM, self.TOP
        p.text(self.LEFT, 14, title, scale=3)
        p.text(8, self.TOP - 26, y_label)
        for i in range(5):
            value = self.top * i / 4
            y = self.y(value)
            p.line(self.x0, y, self.x1, y, GRID)
            label = ("%g" % value) if value < 10 else str(int(round(value)))
            p.text(self.x0 - 8 - Picture.text_width(label), y - 7, label)
        p.line(self.x0, self.y0, self.x1, self.y0, INK, 2)
        p.line(self.x0, self.y0, self.x0, self.y1, INK, 2)
        for n in range(1, levels + 1):
            x = self.x(n)
            p.line(x, self.y0, x, self.y0 + 5, INK)
            p.text(x - Picture.text_width(str(n)) // 2, self.y0 + 10, str(n))
        p.text((self.x0 + self.x1) // 2 - Picture.text_width("LEVEL") // 2, self.y0 + 32, "LEVEL")
        self.legend = 0

    def x(self, level):
        return round(self.x0 + (self.x1 - self.x0) * (level - 0.5) / self.levels)

    def y(self, value):
        return round(self.y0 - (self.y0 - self.y1) * min(value, self.top) / self.top)

    def key(self, label, colour, dash=0):
        y = self.TOP + 10 + 24 * self.legend
        x = self.x1 + 16
        self.picture.line(x, y + 6, x + 24, y + 6, colour, 4, dash)
        self.picture.text(x + 32, y, label)
        self.legend += 1

    def curve(self, label, points, colour, dash=0):
        """A line through (level, value) points; a missing value breaks it."""
        self.key(label, colour, dash)
        last = None
        for level, value in points:
            if value is None:
                last = None
                continue
            here = (self.x(level), self.y(value))
            self.picture.box(here[0] - 3, here[1] - 3, here[0] + 3, here[1] + 3, colour)
            if last:
                self.picture.line(last[0], last[1], here[0], here[1], colour, 3, dash)
            last = here

    def bars(self, series):
        """Side-by-side bars per level: a list of (label, colour, {level: value})."""
        slot = (self.x1 - self.x0) / self.levels
        width = max(2, int(slot * 0.8 / max(1, len(series))))
        for i, (label, colour, values) in enumerate(series):
            self.key(label, colour)
            for level, value in values.items():
                if value is None or value <= 0:
                    continue
                left = round(self.x(level) - slot * 0.4 + i * width)
                self.picture.box(left, self.y(value), left + width - 2, self.y0 - 1, colour)

    def save(self, path):
        self.picture.save(path)


# ---------------------------------------------------------------- the report

def main():
    parser = argparse.ArgumentParser(description="The balance report: the autoplayer plays every store.")
    parser.add_argument("dir")
    parser.add_argument("--storerun", default=None, help="the game (default build/release or build/debug)")
    parser.add_argument("--resources", default=os.path.join(ROOT, "resources"))
    parser.add_argument("--levels", type=int, default=None, help="play levels 1..N (default: every store)")
    parser.add_argument("--seeds", default="1,2,3")
    parser.add_argument("--styles", default="expert,plain")
    parser.add_argument("--policies", default="even,cheapest,energy,capacity,speed,none")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--replot", action="store_true",
                        help="play nothing: write the table and plots again from DIR/report.csv")
    o = parser.parse_args()
    if o.replot:
        replot(o)
        return

    binary = o.storerun
    if binary is None:
        for preset in ("release", "debug"):
            candidate = os.path.join(ROOT, "build", preset, "storerun")
            if os.access(candidate, os.X_OK):
                binary = candidate
                break
    if binary is None or not os.access(binary, os.X_OK):
        sys.exit("report.py: no game to run; build it or name it with --storerun")
    stores = len([f for f in os.listdir(os.path.join(o.resources, "Levels")) if f.endswith(".asset.json")])
    levels = o.levels or stores
    if levels < 1 or levels > stores:
        sys.exit("report.py: --levels must be between 1 and %d, the number of stores" % stores)
    seeds = [int(s) for s in o.seeds.split(",") if s]
    styles = [s for s in o.styles.split(",") if s]
    policies = [p for p in o.policies.split(",") if p]
    for style in styles:
        if style not in ("expert", "plain"):
            sys.exit("report.py: style '%s' is not expert or plain" % style)
    for policy in policies:
        if policy not in ("even", "cheapest", "energy", "capacity", "speed", "none"):
            sys.exit("report.py: policy '%s' is not even, cheapest, energy, capacity, speed or none" % policy)
    price_table = prices(o.resources)

    games = []
    for style in styles:
        for seed in seeds:
            for policy in policies:
                if policy == "none":
                    games += [{"kind": "alone", "style": style, "policy": "none", "seed": seed, "level": n}
                              for n in range(1, levels + 1)]
                else:
                    games.append({"kind": "campaign", "style": style, "policy": policy, "seed": seed})

    os.makedirs(o.dir, exist_ok=True)
    rows = []
    done = 0
    began = time.monotonic()

    def progress():
        sys.stderr.write("\rreport: %d of %d games played, %.0f s" % (done, len(games), time.monotonic() - began))
        sys.stderr.flush()

    progress()
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, o.jobs)) as pool:
        futures = {pool.submit(play, binary, o.resources, g, price_table, levels): g for g in games}
        for future in concurrent.futures.as_completed(futures):
            game = futures[future]
            for level in future.result():
                rows.append({"style": game["style"], "policy": game["policy"], "seed": game["seed"],
                             "level": level.number, "result": level.result, "attempts": level.attempts,
                             "fails": level.fails, "revives": level.revives, "seconds": round(level.seconds, 1),
                             "earned": level.earned, "holding": level.holding if level.holding is not None else "",
                             "spent": level.spent,
                             "upgrades": "" if level.levels is None else "/".join(str(level.levels[k])
                                                                                   for k in UPGRADES)})
            done += 1
            progress()
    sys.stderr.write("\n")
    order = {p: i for i, p in enumerate(policies)}
    rows.sort(key=lambda r: (styles.index(r["style"]), order[r["policy"]], r["seed"], r["level"]))
    with open(os.path.join(o.dir, "report.csv"), "w", newline="", encoding="utf-8") as f:
        writer = csv.DictWriter(f, fieldnames=FIELDS)
        writer.writeheader()
        writer.writerows(rows)
    write_report(o.dir, rows, levels, styles, policies, seeds, price_table)
    print("report: %d games, %d rows; see %s" % (len(games), len(rows), os.path.join(o.dir, "report.md")))


def replot(o):
    with open(os.path.join(o.dir, "report.csv"), newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for key in ("seed", "level", "attempts", "fails", "revives", "earned", "spent"):
            r[key] = int(r[key])
        r["seconds"] = float(r["seconds"])
        r["holding"] = int(r["holding"]) if r["holding"] != "" else ""

    def firsts(key):
        return list(dict.fromkeys(r[key] for r in rows))

    write_report(o.dir, rows, max(r["level"] for r in rows), firsts("style"), firsts("policy"),
                 sorted(firsts("seed")), prices(o.resources))


def write_report(folder, rows, levels, styles, policies, seeds, price_table):
    def group(style, policy, level):
        return [r for r in rows if r["style"] == style and r["policy"] == policy and r["level"] == level]

    lines = ["# Balance report", "",
             "%d stores, styles %s, policies %s, seeds %s." % (levels, ", ".join(styles), ", ".join(policies),
                                                              ", ".join(map(str, seeds))),
             "Upgrades last one level; \"none\" plays each level alone with no upgrades and nothing held.", "",
             "| style | policy | level | won | fails | revives | seconds to clear | held before | spent | earned |",
             "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|"]

    def figure(value, digits=0):
        return "–" if value is None else ("%.*f" % (digits, value))

    for style in styles:
        for policy in policies:
            for n in range(1, levels + 1):
                g = group(style, policy, n)
                if not g:
                    continue
                won = [r for r in g if r["result"] == "won"]
                reached = [r for r in g if r["attempts"] > 0]
                lines.append("| %s | %s | %d | %d/%d | %s | %s | %s | %s | %s | %s |" % (
                    style, policy, n, len(won), len(g), figure(mean(r["fails"] for r in reached), 1),
                    figure(mean(r["revives"] for r in reached), 1), figure(mean(r["seconds"] for r in won)),
                    figure(mean(r["holding"] for r in reached)), figure(mean(r["spent"] for r in reached)),
                    figure(mean(r["earned"] for r in reached))))

    # What the stores are built for.
    lines += ["", "## Checks", ""]
    buying = [p for p in policies if p != "none"]
    if "plain" in styles and buying:
        # A policy counts when its campaigns win every level for every seed.
        whole = [p for p in buying if all(r["result"] == "won" for n in range(1, levels + 1)
                                          for r in group("plain", p, n))]
        lines.append("- The plain style wins every level with upgrades bought from earlier earnings: %s%s." % (
            "yes, spending " + ", ".join(whole) if whole else "NO",
            "" if whole else " (furthest: %s)" % ", ".join(
                "%s %d" % (p, max([r["level"] for r in rows if r["style"] == "plain" and r["policy"] == p
                                   and r["result"] == "won"] + [0])) for p in buying)))
    if "plain" in styles and "none" in policies:
        later = [r for n in range(3, levels + 1) for r in group("plain", "none", n)]
        won_alone = sorted({r["level"] for r in later if r["result"] == "won"})
        if not later:
            verdict = "not measured (the report played no level from 3 on)"
        elif won_alone:
            verdict = "NO (won: %s)" % ", ".join(map(str, won_alone))
        else:
            verdict = "yes"
        lines.append("- The plain style wins no level from 3 on without upgrades: %s." % verdict)
    lines += ["", "Upgrade prices (from level 1): " + "; ".join(
        "%s %s" % (k, ", ".join(map(str, price_table[k][:8])) + " ...") for k in UPGRADES), ""]
    with open(os.path.join(folder, "report.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))

    # Time to clear: the mean over the seeds that won, per style and policy.
    series = [(s, p) for s in styles for p in buying]
    top = max([r["seconds"] for r in rows if r["result"] == "won"] + [1])
    chart = Chart("TIME TO CLEAR A LEVEL", "GAME SECONDS", levels, top)
    for i, (s, p) in enumerate(series):
        chart.curve("%s %s" % (s, p), [(n, mean(r["seconds"] for r in group(s, p, n) if r["result"] == "won"))
                                       for n in range(1, levels + 1)], COLOURS[i % len(COLOURS)],
                    dash=0 if s == "plain" else 6)
    chart.save(os.path.join(folder, "time-to-clear.png"))

    # Fails and revives per level, summed over the seeds and buying policies.
    bars = []
    top = 1
    for i, s in enumerate(styles):
        for what, colour in (("fails", COLOURS[2 * i + 3]), ("revives", COLOURS[2 * i])):
            values = {n: mean(r[what] for p in buying for r in group(s, p, n) if r["attempts"] > 0)
                      for n in range(1, levels + 1)}
            top = max([top] + [v for v in values.values() if v])
            bars.append(("%s %s" % (s, what), colour, values))
        if "none" in policies:
            values = {n: 1 - mean(1 if r["result"] == "won" else 0 for r in group(s, "none", n))
                      for n in range(1, levels + 1) if group(s, "none", n)}
            bars.append(("%s lost alone" % s, COLOURS[8 + i], values))
    chart = Chart("FAILS AND REVIVES PER LEVEL", "MEAN PER GAME", levels, top)
    chart.bars(bars)
    chart.save(os.path.join(folder, "fails-and-revives.png"))

    # Earnings against prices: what a level pays and what was spent before it,
    # with the cost of a round of all three upgrades as dashed lines.
    rounds = [sum(price_table[k][step] for k in UPGRADES) for step in range(6)]
    cumulative = [sum(rounds[:i + 1]) for i in range(len(rounds))]
    top = max([r["earned"] for r in rows] + [r["spent"] for r in rows] + [1])
    chart = Chart("EARNINGS AGAINST PRICES", "DOLLARS", levels, top)
    i = 0
    for s in styles:
        if "even" not in buying:
            continue
        chart.curve("%s earns" % s, [(n, mean(r["earned"] for r in group(s, "even", n) if r["attempts"] > 0))
                                     for n in range(1, levels + 1)], COLOURS[i])
        chart.curve("%s spends" % s, [(n, mean(r["spent"] for r in group(s, "even", n) if r["attempts"] > 0))
                                      for n in range(1, levels + 1)], COLOURS[i + 1])
        i += 2
    for step, cost in enumerate(cumulative):
        if cost > chart.top:
            break
        chart.key("ALL AT %d: %d$" % (step + 2, cost), COLOURS[7], dash=6)
        chart.picture.line(chart.x0, chart.y(cost), chart.x1, chart.y(cost), COLOURS[7], 1, dash=6)
    chart.save(os.path.join(folder, "earnings-and-prices.png"))


if __name__ == "__main__":
    main()
