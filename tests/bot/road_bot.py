#!/usr/bin/env python3
"""The road bot: plays ostrel from the title to each ending through the
headless player, pressing the game's own buttons as a player would.

    road_bot.py PATH/TO/ostrel-play [--seed N] [--keep DIR] [--verbose]

The program folder is a fresh temporary folder with links to the build's
cg/ and pics/ beside ostrel-play, so every picture loads. The road:

  first session (a plain game, no master.txt)
    roll a hero named "exyxw", earn money in free fights, rest at the inn,
    train, shop, save, load through the menu, beat the first boss, save,
    leave through the menu's "exit"
  second session (master.txt switches test mode on)
    Continue; walk 11-12-13-14-15-25-35-45-55, training, shopping, resting
    and saving before every boss; save at 55 after its boss; the ending
    at 56 with "yes" (the game ends with no button), load;
    the ending at 65 with "no", "no" (the afterword, back to the town); be
    baptised there and export the hero as rak.dat; the door as "exyxw" to
    stage 11; the endless boss twice, saving after each win; a look
    through the window; the hole; load; rak.dat into dat/ as a number; the
    Rasetsu hunt: ≫, Jump, its status, the fight, the rebirth; "exit"

A hero who dies is taken back to the last save through the menu, as a
player would, and trains half as much again before the boss that killed
it.

Test-mode money: the town's ComTest1 (money times 1.5) is pressed in one
place only, top_up(), and only in the second session, where the bosses
need training that fights by the rules would take hours to pay for. The
first session earns everything it spends in free fights.

Random draws come from the fixed seed; the bot never sets a random value
itself.

Any page that breaks the road fails the run with the step that broke: a
button that is not there, an unexpected-error box or any box the step did
not expect, a page with no way on, a page other than the one expected, a
fight or scene that never ends. The run then prints the road it took
(cells, fights won and lost, money) and the last commands.
"""

import argparse
import contextlib
import json
import math
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
from collections import deque

CR = "\r"
MONEY_CAP = 999999999
SAVE_SIZE = 40919

# The buttons each page offers; a page shown with none of them visible has
# no way on (the menu aside).
PAGE_BUTTONS = {
    "PageTitle": ["ComTitle1", "ComTitle2"],
    "PageMake": ["ComMake1", "ComMake4", "ComMake5"],
    "PageMain": ["ComMain%02d" % i for i in range(1, 13)] + ["ComTest1"],
    "PageINN": ["ComINN1", "ComINN2"],
    "PageSave": ["ComSave1", "ComSave2"],
    "PageStrong": ["ComStrong1(%d)" % i for i in range(6)] + ["ComStrong2"],
    "PageShop": ["ComShop1", "ComShop2"] + ["ComShop3(%d)" % i for i in range(3)]
    + ["ComShop4(%d)" % i for i in range(3)],
    "PageMagic": ["ComMagic2"],
    "PageBattle": ["ComBattle%d" % i for i in range(1, 7)],
    "PageStory": ["ComStory1", "ComStory2(0)", "ComStory2(1)"],
    "PageTalk": ["ComTalk"],
    "PageRak": ["ComRak%d" % i for i in range(1, 7)],
    "PageName": ["ComName1", "ComName2"],
}

# Statistics of the training hall, by the index of their "強化" button.
HP, MP, STRENGTH, STAMINA, SPEED, RESIST = range(6)
STAT_NAMES = ["HP", "MP", "strength", "stamina", "speed", "resist"]
# What one training adds on average (HP: 10^r + 1, then half a chance of
# 1..5 more, again and again; the others: 1.25), a little low so the bot
# rather trains once too often than stops short.
AVERAGE_GAIN = [7.0, 1.2, 1.2, 1.2, 1.2, 1.2]


class Targets:
    """What the hero is trained to before a boss: maximum HP and MP and the
    four statistics."""

    def __init__(self, hp, strength, stamina, speed, mp=0):
        self.values = {HP: hp, MP: mp, STRENGTH: strength, STAMINA: stamina, SPEED: speed}

    def scaled(self, factor):
        t = Targets(0, 0, 0, 0)
        t.values = {k: int(v * factor) for k, v in self.values.items()}
        return t

    def __str__(self):
        return " ".join("%s %d" % (STAT_NAMES[k], v) for k, v in self.values.items() if v)


# The road of bosses, cell by cell, and what the hero trains to before each.
# The numbers let the hero fell the boss in about six hits even on a low
# roll, keep the boss's hit chance under 100% (so its blows are never
# critical), and survive about twice the turns the fight should take plus
# the boss's big spells. From 55 on the hero also casts "ミューの聖剣"
# (damage doubled), bought in the shop there.
ROAD = [11, 12, 13, 14, 15, 25, 35, 45, 55]
BOSS_TARGETS = {
    11: Targets(hp=230, strength=37, stamina=25, speed=38),
    12: Targets(hp=460, strength=60, stamina=30, speed=40),
    13: Targets(hp=500, strength=110, stamina=35, speed=48),
    14: Targets(hp=900, strength=280, stamina=50, speed=50),
    15: Targets(hp=1150, strength=300, stamina=60, speed=60),
    25: Targets(hp=1450, strength=300, stamina=75, speed=68),
    35: Targets(hp=4200, strength=570, stamina=110, speed=85),
    45: Targets(hp=5500, strength=1070, stamina=150, speed=115),
    55: Targets(hp=15000, strength=1800, stamina=170, speed=130, mp=30),
    65: Targets(hp=15000, strength=1900, stamina=180, speed=155, mp=30),
    56: Targets(hp=15500, strength=2200, stamina=210, speed=170, mp=30),
    # Stage 11: the boss that heals itself whole while it has MP, then the
    # endless boss, which grows by half with every win.
    66: Targets(hp=23000, strength=3500, stamina=600, speed=210, mp=40),
}
HOLY_SWORD = "ミューの聖剣"
HOLY_SWORD_TAG = "[聖剣]"
HOLY_SWORD_FROM = 55  # the first cell on the road whose shop sells it

# The first session's free fights: the hero rests at the inn below this
# share of its HP, and runs from a fight it is losing.
REST_BELOW = 0.6
FLEE_BELOW = 0.35


class RoadError(Exception):
    """A page on the road broke."""


class Unreadable(Exception):
    """A caption does not hold the number the road reads from it."""


class HeroDied(Exception):
    """The hero fell; the road goes on from the last save."""


class Player:
    """One ostrel-play process. Each command is followed by "pages", whose
    answer (the only command that answers with a list) closes the command's
    own answer lines."""

    def __init__(self, binary, folder, seed, transcript, timeout=60.0):
        self.stderr = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(
            [binary, "--seed", str(seed), "--folder", folder],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.stderr)
        self.buffer = b""
        self.transcript = transcript
        self.timeout = timeout
        self.ended = False
        self.commands = 0

    def _line(self):
        deadline = time.monotonic() + self.timeout
        fd = self.proc.stdout.fileno()
        while b"\n" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise RoadError("ostrel-play gave no answer for %.0f s" % self.timeout)
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                continue
            chunk = os.read(fd, 1 << 16)
            if not chunk:
                return None
            self.buffer += chunk
        line, self.buffer = self.buffer.split(b"\n", 1)
        return json.loads(line.decode("utf-8"))

    def send_many(self, lines):
        """Sends the commands at once and returns, for each, its answers and
        the pages visible after it (None once the program has ended)."""
        if self.ended:
            raise RoadError("the program has already ended")
        data = "".join(line + "\npages\n" for line in lines).encode("utf-8")
        self.proc.stdin.write(data)
        self.proc.stdin.flush()
        results = []
        for line in lines:
            answers = []
            pages = None
            while True:
                value = self._line()
                if value is None:
                    self.ended = True
                    break
                if isinstance(value, list):
                    pages = value
                    break
                answers.append(value)
            self.commands += 1
            self.transcript.append((line, answers, pages))
            results.append((answers, pages))
            if self.ended:
                break
        return results

    def send(self, line):
        return self.send_many([line])[0]

    def look(self):
        """The pages visible now, without an action."""
        if self.ended:
            raise RoadError("the program has already ended")
        self.proc.stdin.write(b"pages\n")
        self.proc.stdin.flush()
        value = self._line()
        if not isinstance(value, list):
            raise RoadError("pages answered %r" % (value,))
        return value

    def finish(self):
        """Waits for the program's end; its exit status and error output."""
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            status = self.proc.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            status = self.proc.wait()
        self.stderr.seek(0)
        return status, self.stderr.read().decode("utf-8", "replace")

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def number_in(text, pattern):
    m = re.search(pattern, text)
    if not m:
        raise Unreadable("cannot read %r in %r" % (pattern, text))
    return int(m.group(1))


class Bot:
    def __init__(self, binary, folder, seed, verbose=False):
        self.binary = binary
        self.folder = folder
        self.seed = seed
        self.verbose = verbose
        self.transcript = deque(maxlen=40)
        self.road = []
        self.steps = ["start"]
        self.player = None
        self.page = None
        self.cell = None
        self.fights = {"won": 0, "lost": 0, "escaped": 0}
        self.spells = set()
        self.test_money_used = 0
        self.test_mode = False
        self.saved = None
        self.hero_name = "exyxw"
        self.command_count = 0
        self.deaths_since_save = 0
        self.started = time.monotonic()

    # --- the log of the road ---

    def note(self, text):
        where = "cell %s" % self.cell if self.cell else "-"
        line = "%7.2fs  %-8s %s" % (time.monotonic() - self.started, where, text)
        self.road.append(line)
        if self.verbose:
            print(line, flush=True)

    @contextlib.contextmanager
    def step(self, name):
        self.steps.append(name)
        try:
            yield
        except Unreadable as e:
            self.fail(str(e))
        finally:
            self.steps.pop()

    def fail(self, why):
        raise RoadError("%s: %s" % (" > ".join(self.steps), why))

    # --- talking to the game ---

    def start_session(self):
        self.player = Player(self.binary, self.folder, self.seed, self.transcript)
        self.page = self.one_page(self.player.look())

    def end_session(self):
        status, errors = self.player.finish()
        self.command_count += self.player.commands
        self.player = None
        if status != 0:
            self.fail("ostrel-play ended with status %d:\n%s" % (status, errors))

    def one_page(self, pages):
        if pages is None:
            return None
        if len(pages) != 1:
            self.fail("%d pages are visible: %s" % (len(pages), pages))
        return pages[0]

    def check_answers(self, command, answers, boxes, beep=False, allowed=()):
        """Fails on an error, on the unexpected-error box and on any box or
        beep the step did not expect. Each of `boxes` must come; `allowed`
        may. Returns the boxes' texts."""
        texts = []
        for a in answers:
            if "error" in a:
                self.fail("%s: %s" % (command, a["error"]))
            if "msgbox" in a:
                box = a["msgbox"]
                if box["icon"] == "critical" or "予想外のエラー" in box["text"]:
                    self.fail("%s: the unexpected-error box: %r" % (command, box["text"]))
                if not any(expected in box["text"] for expected in list(boxes) + list(allowed)):
                    self.fail("%s: a box the step did not expect: %r" % (command, box["text"]))
                texts.append(box["text"])
            elif "beep" in a:
                if not beep:
                    self.fail("%s: an unexpected beep" % command)
            elif "quit" in a:
                texts.append("quit")
            elif a != {"ok": True}:
                self.fail("%s: an unexpected answer %r" % (command, a))
        for expected in boxes:
            if not any(expected in t for t in texts):
                self.fail("%s: the box %r did not come" % (command, expected))
        return texts

    def do(self, command, expect=None, boxes=(), answer=None, beep=False, way_on=True, allowed=()):
        """One player action. expect: the page that must be visible after it."""
        if answer:
            self.check_answers("answer", self.player.send("answer " + answer)[0], ())
        answers, pages = self.player.send(command)
        texts = self.check_answers(command, answers, boxes, beep, allowed)
        self.page = self.one_page(pages)
        if expect is not None and self.page != expect:
            self.fail("%s: expected %s, found %s" % (command, expect, self.page))
        if way_on and self.page is not None:
            self.check_way_on()
        return texts

    def click(self, control, expect=None, **kw):
        return self.do("click " + control, expect, **kw)

    def many(self, commands):
        """Repeated actions that change no page (training, test money)."""
        for command, (answers, pages) in zip(commands, self.player.send_many(commands)):
            self.check_answers(command, answers, ())
            if self.one_page(pages) != self.page:
                self.fail("%s: the page changed to %s" % (command, pages))

    def get(self, control, prop="caption"):
        answers, _ = self.player.send("get %s %s" % (control, prop))
        if len(answers) != 1 or (isinstance(answers[0], dict) and "error" in answers[0]):
            self.fail("get %s %s: %r" % (control, prop, answers))
        return answers[0]

    def visible(self, control):
        return self.get(control, "visible") is True

    def state(self):
        answers, _ = self.player.send("state")
        return answers[0]

    def check_way_on(self):
        buttons = PAGE_BUTTONS.get(self.page)
        if buttons is None:
            self.fail("the page %s is not one the road knows" % self.page)
        if not any(self.visible(b) for b in buttons):
            self.fail("%s shows no button: no way on" % self.page)

    def read_cell(self):
        progress = self.state()["heroProgress"]
        self.cell = 10 * progress["east"] + progress["north"]
        return self.cell

    # --- the town's numbers, as the status text shows them ---

    def town_status(self):
        text = self.get("LabMain2")
        m = re.fullmatch(r"(.*)\rＨＰ： (-?\d+)／(-?\d+)\rＭＰ： (-?\d+)／(-?\d+)\r(-?\d+)＄", text)
        if not m:
            self.fail("the town's status reads %r" % text)
        hp, max_hp, mp, max_mp, money = (int(x) for x in m.groups()[1:])
        return {"name": m.group(1), "hp": hp, "max_hp": max_hp, "mp": mp, "max_mp": max_mp, "money": money}

    def money(self):
        return self.town_status()["money"]

    def expect_town(self):
        if self.page != "PageMain":
            self.fail("expected the town, found %s" % self.page)

    # --- the title and the hero ---

    def roll_hero(self, name="exyxw"):
        """Start, then "作り直す" until the roll can stand a few fights."""
        with self.step("roll a hero"):
            self.hero_name = name
            self.click("ComTitle1", "PageMake")
            for roll in range(1, 101):
                stats = [number_in(self.get("LabMake3(%d)" % i), r"(-?\d+)") for i in range(6)]
                if stats[HP] >= 45 and stats[STRENGTH] >= 15 and stats[STAMINA] >= 15 and stats[SPEED] >= 8:
                    break
                self.click("ComMake1", "PageMake")
            self.do("type TxtMake " + name)
            if self.get("TxtMake") != name:
                self.fail("the name box shows %r" % self.get("TxtMake"))
            self.click("ComMake4", "PageMain")
            self.read_cell()
            if self.cell != 11:
                self.fail("a new hero starts at cell %d" % self.cell)
            self.note("rolled %s after %d rolls: HP %d, strength %d, stamina %d, speed %d; %d＄"
                      % (name, roll, stats[HP], stats[STRENGTH], stats[STAMINA], stats[SPEED], self.money()))

    # --- fights ---

    def battle_numbers(self, index):
        text = self.get("LabBattle1(%d)" % index)
        hp = re.search(r"ＨＰ：(-?\d+)／(-?\d+)", text)
        mp = re.search(r"ＭＰ：(-?\d+)／(-?\d+)", text)
        return {"name": text.split(CR)[0],
                "hp": int(hp.group(1)) if hp else None, "max_hp": int(hp.group(2)) if hp else None,
                "mp": int(mp.group(1)) if mp else None}

    def cast(self, spell):
        """Selects the spell with "≫" and casts it; False when it cannot."""
        for _ in range(11):
            if self.get("ComBattle5").startswith(spell + "("):
                self.click("ComBattle5", "PageBattle")
                return self.get("LabBattle3") != "ＭＰが足りません。"
            if not self.visible("ComBattle6"):
                return False
            self.click("ComBattle6", "PageBattle")
        return False

    def hero_turn(self, may_flee):
        if self.get("ComBattle2") == "吐血覚醒":
            # Asleep: cough blood awake if the HP allows, else guts, else sleep on.
            self.click("ComBattle2", "PageBattle")
            if self.visible("ComBattle2"):
                self.click("ComBattle3", "PageBattle")
                if self.visible("ComBattle3"):
                    self.click("ComBattle4", "PageBattle")
            return
        hero, opponent = self.battle_numbers(0), self.battle_numbers(1)
        if (HOLY_SWORD in self.spells and HOLY_SWORD_TAG not in self.get("LabBattle2")
                and self.visible("ComBattle5") and self.cast(HOLY_SWORD)):
            return
        if may_flee and hero["hp"] < FLEE_BELOW * hero["max_hp"] and (
                opponent["hp"] is None or opponent["hp"] > 0.2 * opponent["max_hp"]):
            self.click("ComBattle4", "PageBattle")
            return
        self.click("ComBattle2", "PageBattle")

    def fight(self, what, may_flee=False):
        """Plays the fight on the battle page to its end. Returns "won",
        "escaped" or "died"; the page it ends on is self.page."""
        with self.step("fight " + what):
            opponent = self.battle_numbers(1)["name"]
            result, reward = None, 0
            for _ in range(20000):
                if self.page != "PageBattle":
                    break
                message = self.get("LabBattle3")
                if "を倒した！！" in message or "羅刹を仕留めた" in message:
                    result = "won"
                if "は逃げ出した" in message and message.startswith(self.hero_name):
                    result = "escaped"
                if "＄を獲得した。" in message:
                    reward = number_in(message, r"(\d+)＄を獲得した。")
                if self.visible("ComBattle1"):
                    self.click("ComBattle1", way_on=False)
                else:
                    self.hero_turn(may_flee)
            else:
                self.fail("the fight against %s never ends" % opponent)
            if self.page == "PageDeath":
                result = "died"
                if self.visible("LabDeath") and self.hero_name not in self.get("LabDeath"):
                    self.fail("the memorial does not name the hero")
            elif result is None:
                self.fail("the fight against %s ended on %s with no result" % (opponent, self.page))
            elif self.page not in ("PageMain", "PageStory", "PageRak"):
                self.fail("the fight against %s ended on %s" % (opponent, self.page))
            if self.page == "PageBattle":
                self.fail("still on the battle page")
            self.check_way_on_after_fight()
            counted = {"won": "won", "died": "lost", "escaped": "escaped"}[result]
            self.fights[counted] += 1
            money = ", %d＄" % self.money() if self.page == "PageMain" else ""
            self.note("%s vs %s: %s%s%s" % (what, opponent, result, " (+%d＄)" % reward if reward else "", money))
            return result

    def check_way_on_after_fight(self):
        if self.page == "PageDeath":
            return  # the memorial has no button: the menu goes on
        self.check_way_on()

    def after_death(self):
        """The death page has no button; a player loads the last save."""
        with self.step("load after a death"):
            self.do("menu データのロード", "PageMain")
            self.read_cell()
            self.note("loaded the last save: %d＄" % self.money())

    def free_fight(self, may_flee=True):
        self.expect_town()
        self.click("ComMain06", "PageBattle")
        result = self.fight("free fight", may_flee)
        if result == "died":
            raise HeroDied()
        self.dialogue_after_fight()
        return result

    def dialogue_after_fight(self):
        # One won fight in a hundred is followed by a dialogue.
        if self.page == "PageStory":
            self.read_scene("a dialogue after a fight")
            self.note("read a dialogue after the fight")
        self.expect_town()

    def boss_fight(self):
        self.expect_town()
        self.click("ComMain07", "PageBattle")
        result = self.fight("boss")
        if result == "died":
            raise HeroDied()
        self.dialogue_after_fight()
        return result

    # --- story scenes ---

    def read_scene(self, what, choices=(), boxes=()):
        """Reads a scene with "▼", answering its yes/no questions from
        choices in turn; each of `boxes` must come on the way. Returns when
        the scene leaves the story page, or "ended" when a step leaves no
        button at all."""
        choices = list(choices)
        self.scene_boxes = []
        with self.step(what):
            for _ in range(2000):
                if self.page != "PageStory":
                    self.check_way_on()
                    if choices:
                        self.fail("the scene ended with choices left: %s" % choices)
                    self.scene_boxes_came(boxes)
                    return self.page
                if self.visible("ComStory1"):
                    self.scene_boxes += self.click("ComStory1", way_on=False, allowed=boxes)
                elif self.visible("ComStory2(0)"):
                    if not choices:
                        self.fail("a question the road did not expect: %r" % self.get("LabStory"))
                    choice = choices.pop(0)
                    self.note("%s: %r -> %s" % (what, self.get("LabStory").replace(CR, " / "), choice))
                    self.click("ComStory2(%d)" % (0 if choice == "yes" else 1), way_on=False)
                else:
                    # A step that leaves no button ends the game on purpose.
                    if choices:
                        self.fail("the scene ended with choices left: %s" % choices)
                    self.scene_boxes_came(boxes)
                    return "ended"
            self.fail("the scene never ends")

    def scene_boxes_came(self, boxes):
        for expected in boxes:
            if not any(expected in t for t in self.scene_boxes):
                self.fail("the box %r did not come" % expected)

    # --- town services ---

    def rest(self):
        with self.step("rest at the inn"):
            self.click("ComMain02", "PageINN")
            self.click("ComINN1", "PageINN")
            said = self.get("LabINN1")
            if said == "おはようございます。":
                self.click("ComINN1", "PageMain")  # "チェックアウト"
                status = self.town_status()
                if status["hp"] != status["max_hp"]:
                    self.fail("a night at the inn left HP %d of %d" % (status["hp"], status["max_hp"]))
                self.note("a night at the inn: HP %d, %d＄ left" % (status["hp"], status["money"]))
                return True
            if said != "お金の無い人に休息はありませんよ。":
                self.fail("the inn says %r" % said)
            self.click("ComINN2", "PageMain")
            return False

    def train(self, targets, test_money, keep=0):
        """Trains at the training hall up to the targets, a few trainings of
        each statistic in turn so they grow together. Without test money it
        stops where only `keep`＄ would be left, and says whether the
        targets were met."""
        with self.step("train to " + str(targets)):
            self.click("ComMain04", "PageStrong")
            start = {}
            while True:
                values = {i: number_in(self.get("LabStrong2(%d)" % i), r"(-?\d+)") for i in targets.values}
                for i, v in values.items():
                    start.setdefault(i, v)
                short = [i for i in values if values[i] < targets.values[i]]
                if not short:
                    break
                money = number_in(self.get("LabStrong4").split(CR)[3], r"(-?\d+)")
                trained = False
                for index in short:
                    cost = number_in(self.get("LabStrong3(%d)" % index), r"(\d+)")
                    if money < cost + keep:
                        continue
                    clicks = 1
                    if test_money:
                        # Enough clicks to cover a fifth of what is missing.
                        missing = targets.values[index] - values[index]
                        clicks = max(1, min(200, math.ceil(missing / AVERAGE_GAIN[index] / 5)))
                    self.many(["click ComStrong1(%d)" % index] * clicks)
                    if "極限" in self.get("LabStrong5"):
                        self.fail("%s is at its limit below %d" % (STAT_NAMES[index], targets.values[index]))
                    left = number_in(self.get("LabStrong4").split(CR)[3], r"(-?\d+)")
                    value = number_in(self.get("LabStrong2(%d)" % index), r"(-?\d+)")
                    if value <= values[index] or left > money - cost:
                        self.fail("training %s for %d＄ took %d＄ to %d＄ and %d to %d"
                                  % (STAT_NAMES[index], cost, money, left, values[index], value))
                    money = left
                    trained = True
                if trained:
                    continue
                self.click("ComStrong2", "PageMain")
                if not test_money:
                    self.note_training(start, targets)
                    return False
                # The cost grows with the statistic: enough for what is
                # missing at the targets' prices.
                self.top_up(self.training_bill(values, targets))
                self.click("ComMain04", "PageStrong")
            self.click("ComStrong2", "PageMain")
            self.note_training(start, targets)
            return True

    @staticmethod
    def training_bill(values, targets):
        """A generous estimate of what reaching the targets costs: each
        missing training at the price it has at the target."""
        bill = 0
        for i, target in targets.values.items():
            missing = max(0, target - values[i])
            price = target if i == HP else 25 * target + 150 if i in (MP, RESIST) else 5 * target
            bill += math.ceil(missing / AVERAGE_GAIN[i]) * price
        return min(MONEY_CAP, bill + 1000)

    def note_training(self, start, targets):
        self.click("ComMain04", "PageStrong")
        now = {i: number_in(self.get("LabStrong2(%d)" % i), r"(-?\d+)") for i in targets.values}
        self.click("ComStrong2", "PageMain")
        self.note("trained %s; %d＄ left" % (", ".join(
            "%s %d->%d" % (STAT_NAMES[i], start.get(i, now[i]), now[i]) for i in now), self.money()))

    def top_up(self, amount):
        """Test-mode money, the only place it is used: ComTest1 multiplies
        the money by 1.5 until there is enough (a hero with nothing first
        earns a little in a free fight)."""
        with self.step("test-mode money to %d＄" % amount):
            self.expect_town()
            if not self.test_mode:
                self.fail("test-mode money outside test mode")
            amount = min(amount, MONEY_CAP)
            before = money = self.money()
            while money < amount:
                if money <= 0:
                    self.free_fight()
                    money = self.money()
                    continue
                presses = max(1, math.ceil(math.log(amount / money) / math.log(1.5)))
                self.many(["click ComTest1"] * presses)
                after = self.money()
                if after <= money:
                    self.fail("ComTest1 took %d＄ to %d＄" % (money, after))
                money = after
            if money != before:
                self.test_money_used += money - before
                self.note("test-mode money: %d＄ -> %d＄" % (before, money))

    def save(self):
        with self.step("save at the office"):
            self.click("ComMain03", "PageSave")
            fee = number_in(self.get("LabSave4"), r"(\d+)＄")
            money = number_in(self.get("LabSave1").split(CR)[3], r"(-?\d+)")
            self.click("ComSave1", "PageSave")
            if money < fee:
                if self.get("LabSave2") != "お金が":
                    self.fail("a save without the fee says %r" % self.get("LabSave2"))
                self.click("ComSave2", "PageMain")
                return False
            if self.get("LabSave2") != "セーブしました。":
                self.fail("the office says %r" % self.get("LabSave2"))
            self.click("ComSave1", "PageMain")  # "戻る"
            path = os.path.join(self.folder, "save.dat")
            if os.path.getsize(path) != SAVE_SIZE:
                self.fail("save.dat holds %d bytes" % os.path.getsize(path))
            report = os.path.join(self.folder, "レポート.txt")
            if not os.path.isfile(report) or os.path.getmtime(report) < os.path.getmtime(path):
                self.fail("the report was not written after the save")
            if self.money() != money - fee:
                self.fail("the save cost %d＄, not its fee %d＄" % (money - self.money(), fee))
            self.saved = (self.cell, self.town_status())
            self.deaths_since_save = 0
            self.note("saved for %d＄: %d＄ left" % (fee, self.money()))
            return True

    def load(self, how="menu データのロード"):
        with self.step("load (%s)" % how):
            self.do(how, "PageMain")
            self.read_cell()
            status = self.town_status()
            cell, saved = self.saved
            if (self.cell, status) != (cell, saved):
                self.fail("loaded cell %s %s, saved cell %s %s" % (self.cell, status, cell, saved))
            self.note("loaded the save: %d＄" % status["money"])

    # --- the shop ---

    def shop(self, budget, want_spells=(), rolls=1, max_rolls=80):
        """Buys what makes the hero stronger within the budget: hand items
        and armour with no minus, and the spells wanted. Walks on to the next
        shop (≪隣の店へ) while a wanted spell has not come."""
        with self.step("shop"):
            self.click("ComMain05", "PageShop")
            want = [s for s in want_spells if s not in self.spells]
            spent = 0
            for roll in range(max_rolls):
                for i in range(3):
                    spent += self.consider_offer(i, budget - spent, want)
                if roll + 1 >= rolls and not want:
                    break
                self.click("ComShop2", "PageShop")
            self.click("ComShop1", "PageMain")
            if want:
                self.fail("no shop offered %s in %d shops" % (want, max_rolls))

    def shop_numbers(self):
        line = self.get("LabShop5")
        strength = number_in(line, r"力：(-?\d+)")
        stamina = number_in(line, r"体力：(-?\d+)")
        money = number_in(line.split(CR)[1], r"(-?\d+)＄")
        return strength, stamina, money

    @staticmethod
    def bonuses(text):
        return [int(v) for v in re.findall(r"[攻命防回]([+-]?\d+)", text)]

    def equipped(self, row):
        name = self.get("LabShop2(%d)" % row)
        detail = self.get("LabShop3(%d)" % row)
        bonus = self.bonuses(self.get("LabShop4(%d)" % row))
        weight = number_in(detail, r"重さ(-?\d+)") if "重さ" in detail else 0
        return {"empty": name == "：", "score": sum(bonus), "weight": weight}

    def consider_offer(self, i, budget, want):
        kind = self.get("LabShop6(%d)" % i)
        m = re.match(r"^(.*)\((\d+)＄\)$", self.get("LabShop7(%d)" % i))
        name, price = m.group(1), int(m.group(2))
        detail = self.get("LabShop8(%d)" % i)
        strength, stamina, money = self.shop_numbers()
        if kind == "[魔法]":
            # A wanted spell is bought whatever the budget for gear.
            if name not in want or price > money:
                return 0
            self.buy(i, "[魔法]")
            want.remove(name)
            self.spells.add(name)
            self.note("bought the spell %s for %d＄" % (name, price))
            return 0
        if price > min(budget, money):
            return 0
        bonus = self.bonuses(self.get("LabShop9(%d)" % i))
        if not bonus or min(bonus) < 0:
            return 0
        if kind == "[体物]":
            if number_in(detail, r"必要体力(-?\d+)") > stamina or sum(bonus) <= self.equipped(2)["score"]:
                return 0
            self.buy(i, "[体物]")
        else:
            weight = number_in(detail, r"重さ(-?\d+)")
            hands = [self.equipped(0), self.equipped(1)]
            row = 0 if hands[0]["score"] <= hands[1]["score"] else 1
            if sum(bonus) <= hands[row]["score"] or weight + hands[1 - row]["weight"] > strength:
                return 0
            self.buy(i, "[手物]", row)
        self.note("bought %s for %d＄" % (name, price))
        return price

    def buy(self, i, kind, row=None):
        self.click("ComShop4(%d)" % i, "PageShop")  # "購入"
        if self.get("ComShop4(%d)" % i) != "はい":
            self.fail("the shop refused: %r" % self.get("LabShop10"))
        self.click("ComShop4(%d)" % i, "PageShop")  # "はい"
        if kind == "[手物]":
            self.click("ComShop3(%d)" % row, "PageShop")  # "右手" or "左手"
        if kind != "[魔法]" and self.get("ComShop3(%d)" % (2 if kind == "[体物]" else row)) == "確認":
            self.click("ComShop3(%d)" % (2 if kind == "[体物]" else row), "PageShop")  # trade in
        if not self.get("LabShop10").startswith("毎度ありがとうございます。"):
            self.fail("the purchase ended with %r" % self.get("LabShop10"))
        if self.get("ComShop1") != "EXIT":
            self.fail("the shop is still in a dialog")

    # --- the road ---

    def save_here(self):
        """A save in the second session, its fee topped up if need be."""
        self.top_up(50000)
        self.save()

    def prepare_for_boss(self, cell, factor):
        targets = BOSS_TARGETS[cell].scaled(factor)
        self.train(targets, test_money=True)
        if cell >= HOLY_SWORD_FROM:
            self.top_up(300000)
            self.shop(250000, want_spells=[HOLY_SWORD])
        else:
            self.top_up(100 * cell * cell)
            self.shop(self.money() // 2)
        if not self.rest():
            self.top_up(20000)
            if not self.rest():
                self.fail("no rest with test money")

    def beat_boss(self, cell):
        """Trains, shops and rests, then fights the cell's boss; after a death
        the last save is loaded and the hero trains half as much again."""
        factor = 1.0
        for attempt in range(4):
            if self.cell != cell:
                self.fail("the boss of %d is wanted at cell %d" % (cell, self.cell))
            self.prepare_for_boss(cell, factor)
            self.save_here()
            try:
                self.boss_fight()
                return
            except HeroDied:
                self.after_death()
                factor *= 1.5
                if self.cell != cell:
                    return  # the save lies behind; the road goes on from there
        self.fail("the boss of cell %d won four times" % cell)

    def travel(self, button, expected_caption):
        caption = self.get(button)
        if caption != expected_caption:
            self.fail("%s reads %r, not %r" % (button, caption, expected_caption))
        self.click(button, "PageMain")
        before = self.cell
        self.read_cell()
        self.note("moved %s from %s" % (caption, before))
        if self.visible("ComMain08") or not self.visible("ComMain07"):
            self.fail("a new cell offers travel before its boss")
        for i in (4, 5, 6):
            self.expect_picture("ImgS(%d)" % i)

    def expect_picture(self, control):
        if not self.get(control, "picture"):
            self.fail("%s shows no picture" % control)

    def walk_road(self, road):
        """Beats every boss on the road and moves on, from wherever the hero
        stands on it."""
        with self.step("the road %s" % "-".join(map(str, road))):
            while True:
                if self.cell not in road:
                    self.fail("off the road at cell %s" % self.cell)
                if self.visible("ComMain07") and not self.visible("ComMain08"):
                    with self.step("boss of %d" % self.cell):
                        self.beat_boss(self.cell)
                    continue
                here = road.index(self.cell)
                if here + 1 == len(road):
                    return
                nxt = road[here + 1]
                if nxt == self.cell + 10:
                    self.travel("ComMain08", "東へ")
                else:
                    self.travel("ComMain09", "北へ")

    # --- the two sessions ---

    def first_session(self):
        """A plain game: everything is earned in free fights."""
        with self.step("first session"):
            self.start_session()
            if self.page != "PageTitle":
                self.fail("the game starts on %s" % self.page)
            self.test_mode = False
            version = self.do("menu version", "PageTitle", boxes=["オストレル 1.0"])
            if "テストモード" in version[0] or self.visible("ComTest1"):
                self.fail("test mode without master.txt")
            self.roll_hero()
            with self.step("earn, rest, train, shop, save and load, then the boss of 11"):
                self.first_boss()
            self.free_fights_until(300)
            if not self.save():
                self.fail("no money for the save after the first boss")
            self.leave_game()

    def first_boss(self):
        targets, factor = BOSS_TARGETS[11], 1.0
        shopped = False
        self.deaths_since_save = 0
        for _ in range(1000):
            try:
                self.free_fights_until(self.money() + 250)
                if not shopped and self.money() >= 400:
                    self.shop(self.money() - 300)
                    shopped = True
                if self.saved is None and shopped and self.money() >= 450 and self.town_status()["max_hp"] >= 80:
                    self.save()
                    self.load()
                ready = self.train(targets.scaled(factor), test_money=False, keep=250)
                if ready and shopped and self.saved and self.rest():
                    try:
                        self.boss_fight()
                        return
                    except HeroDied:
                        self.after_death()
                        factor *= 1.3
            except HeroDied:
                self.died_in_first_session()
        self.fail("the first boss is still standing")

    def leave_game(self):
        with self.step("leave the game"):
            self.do("menu exit", None, boxes=["ゲームを閉じますか？", "quit"], answer="yes")
            if self.page is not None:
                self.fail("the game goes on after exit")
            self.end_session()

    def died_in_first_session(self):
        """Back to the save; a save that keeps dying, or none, means a new
        hero."""
        self.deaths_since_save += 1
        if self.saved and self.deaths_since_save < 4:
            self.after_death()
            return
        with self.step("start again after a death"):
            self.do("menu 初めから", "PageTitle")
            self.roll_hero()
            self.saved = None
            self.deaths_since_save = 0

    def free_fights_until(self, money):
        """Free fights at the hero's cell, with a night at the inn whenever
        the hero is wounded and can pay for it."""
        with self.step("free fights until %d＄" % money):
            for _ in range(500):
                status = self.town_status()
                if status["money"] >= money:
                    return
                if status["hp"] < REST_BELOW * status["max_hp"] and status["money"] >= 100:
                    self.rest()
                self.free_fight()
            self.fail("500 free fights earned too little")

    def second_session(self):
        """Test mode: the bosses are paid for with test-mode money."""
        with self.step("second session"):
            with open(os.path.join(self.folder, "master.txt"), "w", encoding="ascii") as f:
                f.write("PlumOrchid\r\n")
            self.start_session()
            self.test_mode = True
            self.do("menu version", "PageTitle", boxes=["テストモード"])
            self.load("click ComTitle2")  # "Continue"
            if not self.visible("ComTest1"):
                self.fail("ComTest1 is hidden in test mode")
            self.walk_road(ROAD)
            self.save_here()
            self.ending_at_56()
            self.load()
            self.ending_at_65()
            self.baptism()
            self.door()
            self.endless_boss()
            self.window()
            self.hole()
            self.load()
            self.rasetsu_hunt()
            self.leave_game()

    def ending(self, cell, button, caption, first_step_text, choices, boxes=()):
        with self.step("the last boss of %d" % cell):
            self.travel(button, caption)
            if self.cell != cell:
                self.fail("arrived at %d" % self.cell)
            for attempt in range(3):
                self.prepare_for_boss(cell, 1.5 ** attempt)
                self.click("ComMain07", "PageBattle")
                if self.fight("the last boss") == "won":
                    break
                self.after_death()
                self.travel(button, caption)
            else:
                self.fail("the last boss of %d won three times" % cell)
            if self.page != "PageStory":
                self.fail("the last boss's fall leads to %s, not the ending" % self.page)
            if first_step_text not in self.get("LabStory"):
                self.fail("the ending begins with %r" % self.get("LabStory"))
            self.expect_picture("ImgStory")
            return self.read_scene("the ending", choices, boxes)

    def ending_at_56(self):
        """North from 55: the ending with the phantom; "yes" twice ends the
        game on a page with no button, and a player loads the save."""
        with self.step("the ending at 56"):
            end = self.ending(56, "ComMain09", "北へ", "あなたは叫んだ", ["yes", "yes"])
            if end != "ended":
                self.fail("the yes ending went on to %s" % end)
            if "（おしまい）" not in self.get("LabStory"):
                self.fail("the ending's last words are %r" % self.get("LabStory"))
            self.note("the ending at 56: %r, no button left" % self.get("LabStory").replace(CR, " / "))

    def ending_at_65(self):
        """East from 55: the ending in the graveyard; "no", "no" writes the
        afterword and the game goes on in the town."""
        with self.step("the ending at 65"):
            afterword = os.path.join(self.folder, "あとがき.txt")
            if os.path.exists(afterword):
                self.fail("the afterword is there before an ending wrote it")
            end = self.ending(65, "ComMain08", "東へ", "死んだ女をさらに殺し", ["no", "no"],
                              boxes=["フォルダに『あとがき.txt』を出力しました。"])
            if end != "PageMain":
                self.fail("the no, no ending went on to %s" % end)
            if not os.path.getsize(afterword):
                self.fail("the afterword is empty")
            self.read_cell()
            if self.cell != 65 or not self.visible("ComMain11") or not self.visible("ComMain12"):
                self.fail("after the ending the town misses the baptist or the hunt")
            self.note("the ending at 65 wrote the afterword (%d bytes)" % os.path.getsize(afterword))

    def baptism(self):
        """洗礼屋: 10000＄, a talk line, and the hero exported as rak.dat."""
        with self.step("the baptism"):
            self.top_up(50000)
            money = self.money()
            self.click("ComMain11", "PageStory")
            self.expect_picture("ImgStory")  # the baptist
            self.read_scene_to_talk_page()
            line = "次は負けない"
            self.do("type TxtTalk " + line)
            if line not in self.get("LabTalk2"):
                self.fail("the talk page's preview shows %r" % self.get("LabTalk2"))
            # The box says where the file is, for the player who sends it.
            exported = os.path.abspath(os.path.join(self.folder, "rak.dat"))
            self.click("ComTalk", "PageStory", boxes=["フォルダに『rak.dat』を出力しました。\r" + exported])
            if self.read_scene("after the talk page") != "PageMain":
                self.fail("the baptism ends on %s" % self.page)
            if self.money() != money - 10000:
                self.fail("the baptism took %d＄" % (money - self.money()))
            if os.path.getsize(os.path.join(self.folder, "rak.dat")) != SAVE_SIZE:
                self.fail("rak.dat has the wrong size")
            self.note("baptised for 10000＄ and exported as rak.dat")

    def read_scene_to_talk_page(self):
        end = self.read_scene("the baptist's offer", ["yes"])
        if end != "PageTalk":
            self.fail("the baptism leads to %s, not the talk page" % end)

    def door(self):
        """The door answers only "exyxw" and leads to stage 11."""
        with self.step("the door"):
            self.click("ComMain09", "PageStory")
            self.expect_picture("ImgStory")  # the door
            if self.read_scene("the door", ["yes"]) != "PageMain":
                self.fail("the door ends on %s" % self.page)
            self.read_cell()
            if self.cell != 66:
                self.fail("the door led to %d" % self.cell)
            if self.get("ComMain08") != "穴" or self.get("ComMain09") != "窓":
                self.fail("stage 11 shows %r and %r" % (self.get("ComMain08"), self.get("ComMain09")))
            self.note("through the door to stage 11")
            self.save_here()

    def endless_boss(self):
        with self.step("the endless boss"):
            for time_ in (1, 2):
                for attempt in range(3):
                    self.prepare_for_boss(66, 1.5 ** attempt)
                    self.click("ComMain07", "PageBattle")
                    if time_ == 2 and "オーバー・ザ・デス" not in self.battle_numbers(1)["name"]:
                        self.fail("the second boss is %r" % self.battle_numbers(1)["name"])
                    if self.fight("endless boss #%d" % time_) == "won":
                        self.dialogue_after_fight()
                        break
                    self.after_death()
                else:
                    self.fail("the endless boss won three times")
                if not self.visible("ComMain07"):
                    self.fail("the endless boss is gone after %d wins" % time_)
                self.save_here()

    def window(self):
        with self.step("the window"):
            self.click("ComMain09", "PageStory")
            if self.read_scene("a dialogue through the window") != "PageMain":
                self.fail("the dialogue ends on %s" % self.page)
            self.note("read a dialogue through the window")

    def hole(self):
        with self.step("the hole"):
            self.click("ComMain08", "PageMain")
            self.read_cell()
            east, north = divmod(self.cell, 10)
            if not (1 <= east <= 5 and 1 <= north <= 5):
                self.fail("the hole dropped the hero at %d" % self.cell)
            if self.money() != 0:
                self.fail("the hole left %d＄" % self.money())
            self.note("fell through the hole to %d" % self.cell)

    def rasetsu_hunt(self):
        slot = 95
        with self.step("the Rasetsu hunt"):
            # The player's part: the export, renamed to a number, in dat/.
            os.makedirs(os.path.join(self.folder, "dat"), exist_ok=True)
            target = os.path.join(self.folder, "dat", "%d.dat" % slot)
            shutil.copyfile(os.path.join(self.folder, "rak.dat"), target)
            self.note("rak.dat copied to dat/%d.dat" % slot)
            # The one step does not copy it twice: it is there already.
            exported = os.path.join(self.folder, "rak.dat")
            answers, _ = self.player.send("receive " + exported)
            if answers != [{"receive": {"code": "already-there", "slot": slot, "name": self.hero_name,
                                        "message": "『%s』はもう %d 番にいます。" % (self.hero_name, slot)}}]:
                self.fail("receiving rak.dat again answers %r" % answers)
            self.enter_hunt(slot)
            self.click("ComRak2", "PageRak")  # "≫": the ring comes back to it
            self.expect_slot(slot)
            self.do("type TxtRak1 1")
            self.click("ComRak5", "PageRak")  # "Jump" from 1
            self.expect_slot(slot)
            self.click("ComRak6", "PageMake")  # its status sheet
            attack = number_in(self.get("LabMake6"), r"攻撃：(-?\d+)")
            self.note("the Rasetsu %s, attack %d" % (self.get("TxtMake"), attack))
            self.click("ComMake5", "PageRak")
            self.click("ComRak1", "PageMain")
            # Its own portrait of stage 10 with five times the HP: the hero
            # trains beyond stage 11 to meet it.
            self.prepare_for_rasetsu(attack)
            self.enter_hunt(slot)
            self.click("ComRak3", "PageBattle")
            if self.fight("the Rasetsu") != "won":
                self.fail("the Rasetsu won")
            if self.page != "PageRak" or not self.visible("ComRak4") or self.visible("ComRak3"):
                self.fail("after the win the hunt does not offer the rebirth")
            with open(target, "rb") as f:
                if f.read(11)[10] != 2:
                    self.fail("dat/%d.dat was not written back as a defeated Rasetsu" % slot)
            self.click("ComRak4", "PageMain", boxes=["このキャラに転生しますか？"], answer="yes")
            self.read_cell()
            if self.cell != 11:
                self.fail("the reborn hero stands at %d" % self.cell)
            self.note("reborn as the Rasetsu at cell 11: %s" % self.town_status())

    def enter_hunt(self, slot):
        self.click("ComMain12", "PageRak")
        self.expect_slot(slot)

    def expect_slot(self, slot):
        if self.get("TxtRak1") != str(slot) or self.get("LabRak1") != self.hero_name:
            self.fail("the hunt shows slot %r, %r" % (self.get("TxtRak1"), self.get("LabRak1")))

    def prepare_for_rasetsu(self, attack):
        targets = BOSS_TARGETS[66].scaled(1.0)
        targets.values[STAMINA] = max(targets.values[STAMINA], 2 * attack)
        self.train(targets, test_money=True)
        self.top_up(50000)
        self.rest()

    # --- the whole road ---

    def run(self):
        self.first_session()
        self.second_session()

    def summary(self):
        return ("%d fights won, %d lost, %d escaped; %d＄ of test-mode money; %d commands; %.1f s"
                % (self.fights["won"], self.fights["lost"], self.fights["escaped"], self.test_money_used,
                   self.commands(), time.monotonic() - self.started))

    def commands(self):
        return self.command_count + (self.player.commands if self.player else 0)


def link_pictures(binary, folder):
    """The program folder gets the build's pictures; the player's files
    start empty."""
    build = os.path.dirname(os.path.abspath(binary))
    for name in ("cg", "pics"):
        source = os.path.join(build, name)
        if not os.path.isdir(source):
            raise RoadError("no %s/ beside %s: build the pictures first" % (name, binary))
        os.symlink(source, os.path.join(folder, name))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("player", help="path to ostrel-play")
    parser.add_argument("--seed", type=int, default=20011001)
    parser.add_argument("--keep", help="play in this folder and keep it")
    parser.add_argument("--verbose", action="store_true", help="print the road as it goes")
    args = parser.parse_args()

    folder = args.keep or tempfile.mkdtemp(prefix="ostrel-road-")
    if args.keep:
        os.makedirs(folder, exist_ok=True)
    bot = Bot(args.player, folder, args.seed, args.verbose)
    try:
        link_pictures(args.player, folder)
        bot.run()
    except RoadError as e:
        if bot.player:
            bot.player.kill()
            _, errors = bot.player.finish()
        else:
            errors = ""
        print("ROAD BROKEN (seed %d): %s" % (args.seed, e))
        print("\nThe road taken:")
        for line in bot.road:
            print("  " + line)
        print("  " + bot.summary())
        print("\nThe last commands:")
        for command, answers, pages in bot.transcript:
            print("  > %s\n    %s %s" % (command, answers, pages))
        if errors:
            print("\nostrel-play's error output:\n" + errors)
        return 1
    finally:
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)
    print("The road (seed %d): %s" % (args.seed, bot.summary()))
    for line in bot.road:
        print("  " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
