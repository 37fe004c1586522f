#!/usr/bin/env python3
"""A monkey for ostrel: random play through the headless player.

Each seed starts `ostrel-play --seed N --folder DIR` in a fresh folder and
plays a number of random actions: clicks (and double-clicks and mouse
moves) on the controls the player lists as usable (`controls`), typing of
random text into the text boxes (long, empty, emoji, control characters,
half-width kana, characters the save's code page cannot hold), the menu,
answers for the questions, timer ticks, and now and then a few extreme
values queued for the random source (`rnd`: any sequence of draws is one
the game may meet, and they reach rare branches such as the encounter
after a victory). Now and then it does what a player does with the files:
copies the exported rak.dat into the dat folder as a received character.
Every other seed plays in test mode (master.txt), with the test button
that multiplies the money.

A run fails on:
  - a crash: the player ends without being asked to, or exits with an
    error status (a sanitizer report included);
  - a hang: one command takes longer than --timeout seconds;
  - an unexpected-error box ("予想外のエラー"): the monkey's folder holds
    only files the game wrote itself, so every value comes from play the
    rules allow, and no such box may appear;
  - the data-error box ("データを読めません"): for the same reason, every
    save the game wrote must load again;
  - a stranded page: the page in front offers no usable button and is
    neither the memorial (PageDeath) nor an ending (the story page with no
    button after its closing "（おしまい）").

Usage:
  scripts/monkey.py --player build/plain/ostrel-play --seeds 1-20 --actions 25000
Exit status 0 when every seed played its actions without a failure.
"""

import argparse
import json
import os
import queue
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ERROR_BOX = "予想外のエラー"
DATA_ERROR_BOX = "データを読めません"
ENDING_MARK = "（おしまい）"

# Text a player might type: every kind the game must take or refuse.
KANA = "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝﾞﾟｰ"
JAPANESE = "あいうえおかきくけこアイウエオ勇者羅刹剣盾魔法漢字髙﨑①Ⅱ㈱～－＄"
ASCII = "abcXYZ0123456789 !#%&()*+,-./:;<=>?@[]^_{|}~'\"\\"
OUTSIDE = "é😀👍🏽한글Ωدπ€ß\u00a0\u2028\u200b\ufeff\U0001F600\U00010348"
CONTROLS = "".join(chr(c) for c in range(0x20) if c != 0x0A) + "\x7f"

# Buttons clicked more often than the others, so that random play also
# goes forward: money (test mode), training, rest, the boss, the way on, the
# fight, saving.
WEIGHTS = {
    "ComTest1": 6, "ComMain04": 3, "ComStrong1": 4, "ComMain07": 2, "ComMain08": 4, "ComMain09": 4,
    "ComMain06": 0.5, "ComMain02": 3, "ComINN1": 3, "ComMain03": 2, "ComSave1": 3, "ComBattle1": 3, "ComBattle2": 2, "ComMake4": 2,
    "ComTitle2": 3, "ComStory1": 3, "ComMain11": 2, "ComMain12": 2, "ComRak3": 2,
}


def weight(control):
    return WEIGHTS.get(control["name"].split("(")[0], 1)


def random_text(rng):
    kind = rng.randrange(9)
    if kind == 0:
        return ""
    if kind == 1:  # long
        pool = KANA + JAPANESE + ASCII
        return "".join(rng.choice(pool) for _ in range(rng.randrange(20, 300)))
    if kind == 2:
        return "".join(rng.choice(OUTSIDE) for _ in range(rng.randrange(1, 6)))
    if kind == 3:  # a name with a control character inside
        return rng.choice(JAPANESE) + rng.choice(CONTROLS) + rng.choice(JAPANESE)
    if kind == 4:
        return "".join(rng.choice(KANA) for _ in range(rng.randrange(1, 25)))
    if kind == 5:  # a number, for the slot box
        return str(rng.choice([0, 1, -1, 5, 95, 999, 1000, 32767, 32768, -32769, 2**31, 10**40]))
    if kind == 6:
        return rng.choice(["１２", " 7 ", "1e3", "+3", "0x10", "nan", "inf", "3.5", "ー"])
    if kind == 7:
        return "".join(rng.choice(JAPANESE) for _ in range(rng.randrange(1, 21)))
    pool = KANA + JAPANESE + ASCII + OUTSIDE + CONTROLS
    return "".join(rng.choice(pool) for _ in range(rng.randrange(1, 60)))


class Failure(Exception):
    pass


class Player:
    """One ostrel-play process, one command at a time."""

    def __init__(self, exe, seed, folder, timeout, env):
        self.timeout = timeout
        self.proc = subprocess.Popen(
            [exe, "--seed", str(seed), "--folder", folder],
            cwd=folder,
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            env=env,
        )
        self.lines = queue.Queue()
        self.stderr = []
        threading.Thread(target=self._read_out, daemon=True).start()
        threading.Thread(target=self._read_err, daemon=True).start()

    def _read_out(self):
        for raw in self.proc.stdout:
            self.lines.put(raw)
        self.lines.put(None)

    def _read_err(self):
        for raw in self.proc.stderr:
            self.stderr.append(raw.decode("utf-8", "replace"))

    def send(self, *lines):
        # One write: a player that ends after the first line (quit) is not
        # met by a broken pipe half-way. If it is gone, what it printed last
        # (or the lack of it) tells whether it was asked to end.
        data = b"".join(l.encode("utf-8", "surrogatepass") + b"\n" for l in lines)
        try:
            self.proc.stdin.write(data)
            self.proc.stdin.flush()
        except BrokenPipeError:
            pass

    def read(self):
        try:
            raw = self.lines.get(timeout=self.timeout)
        except queue.Empty:
            raise Failure("hang: no answer within %s s" % self.timeout)
        if raw is None:
            return None
        try:
            text = raw.decode("utf-8")  # strict: every answer must be valid UTF-8
        except UnicodeDecodeError as e:
            raise Failure("an answer line is not valid UTF-8: %r (%s)" % (raw[:200], e))
        try:
            return json.loads(text)
        except ValueError:
            raise Failure("an answer line is not JSON: %r" % text[:200])

    def close(self):
        try:
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            code = self.proc.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise Failure("hang: the player does not end")
        time.sleep(0.01)
        if code != 0:
            raise Failure("the player exited with status %d: %s" % (code, "".join(self.stderr)[-3000:]))
        if self.stderr and any("Sanitizer" in s or "runtime error" in s for s in self.stderr):
            raise Failure("sanitizer report: " + "".join(self.stderr)[-3000:])


class Monkey:
    def __init__(self, args, seed):
        self.args = args
        self.seed = seed
        self.rng = random.Random(seed)
        self.folder = tempfile.mkdtemp(prefix="ostrel-monkey-%d-" % seed)
        if seed % 2 == 0:
            with open(os.path.join(self.folder, "master.txt"), "w") as f:
                f.write("PlumOrchid\n")
        if args.pictures:
            for sub in ("cg", "pics"):
                src = os.path.join(args.pictures, sub)
                if os.path.isdir(src):
                    os.symlink(src, os.path.join(self.folder, sub))
        self.player = None
        self.generation = 0
        self.stats = {"actions": 0, "starts": 0, "boxes": 0, "deaths": 0, "endings": 0, "copies": 0, "stage": 0}
        self.pages = {}
        self.front = None
        self.used = set()
        self.log = []

    def start(self):
        self.generation += 1
        self.stats["starts"] += 1
        self.player = Player(self.args.player, self.seed * 1000 + self.generation, self.folder, self.args.timeout,
                             os.environ.copy())

    def command(self, line):
        """Runs one command; returns its answer lines (up to the answer of
        `pages`, sent after it) and the visible pages."""
        self.log.append(line)
        del self.log[:-30]
        self.player.send(line, "pages")
        answers = []
        while True:
            value = self.player.read()
            if value is None:
                raise Failure("the player ended without being asked to (crash?): " + "".join(self.player.stderr)[-3000:])
            if isinstance(value, list) and all(isinstance(p, str) for p in value):
                return answers, value, False
            answers.append(value)
            if isinstance(value, dict) and value.get("quit"):
                # Nothing is read after the end: the sentinel gets no answer.
                end = self.player.read()
                if end is not None:
                    raise Failure("the player answered after it ended: %r" % end)
                return answers, None, True

    def check_answers(self, answers):
        for a in answers:
            if not isinstance(a, dict):
                continue
            box = a.get("msgbox")
            if box:
                self.stats["boxes"] += 1
                if ERROR_BOX in box.get("text", ""):
                    raise Failure("an unexpected-error box: %s" % box["text"])
                if DATA_ERROR_BOX in box.get("text", ""):
                    raise Failure("a save the game wrote was refused: %s" % box["text"])

    def controls(self):
        answers, pages, ended = self.command("controls")
        if ended:
            return None, None
        lists = [a for a in answers if isinstance(a, list)]
        if len(lists) != 1:
            raise Failure("controls gave no list: %r" % answers[:3])
        return lists[0], pages

    def get(self, name):
        answers, _, _ = self.command("get " + name)
        return answers[0] if answers else None

    def check_way_on(self, controls, pages):
        front = pages[-1] if pages else None
        if front is None:
            raise Failure("no page is visible")
        self.pages[front] = self.pages.get(front, 0) + 1
        arrived = front != self.front
        self.front = front
        usable = [c for c in controls
                  if c.get("page") == front and c["kind"] == "button" and "click" in c["events"]]
        if usable:
            return
        if front == "PageDeath":
            self.stats["deaths"] += arrived
            return
        if front == "PageStory" and str(self.get("LabStory")).endswith(ENDING_MARK):
            self.stats["endings"] += arrived
            return
        raise Failure("stranded on %s: no usable button" % front)

    def copy_export(self):
        # A player moves the exported character into the dat folder.
        export = os.path.join(self.folder, "rak.dat")
        if not os.path.isfile(export):
            return
        dat = os.path.join(self.folder, "dat")
        os.makedirs(dat, exist_ok=True)
        shutil.copyfile(export, os.path.join(dat, "%d.dat" % self.rng.choice([1, 2, 7, 95, 500, 999])))
        self.stats["copies"] += 1

    def action(self, controls):
        rng = self.rng
        menus = [c for c in controls if c["kind"] == "menu"]
        boxes = [c for c in controls if c["kind"] == "textbox" and not c.get("locked")]
        eventful = [c for c in controls if c["kind"] not in ("menu", "textbox") and c["events"]]
        buttons = [c for c in eventful if c["kind"] == "button"]
        roll = rng.random()
        if roll < 0.02:
            self.copy_export()
            return "tick 1"
        if roll < 0.06 or not eventful and not boxes:
            # After a death a player mostly takes up the saved game again.
            weights = [3 if m["caption"] == "データのロード" else 1 for m in menus]
            item = rng.choices(menus, weights=weights)[0]
            if item["caption"] == "exit":
                return "answer %s\nmenu exit" % ("yes" if rng.random() < 0.05 else "no")
            return "menu " + item["caption"]
        if roll < 0.07:
            return "answer " + rng.choice(["yes", "no", "ok"])
        if roll < 0.13:
            return "tick %d" % rng.randrange(1, 60)
        if roll < 0.15:
            values = [rng.choice([0.0, 0.0, 0.999, round(rng.random(), 6)]) for _ in range(rng.randrange(1, 9))]
            return "rnd " + " ".join(str(v) for v in values)
        if roll < 0.28 and boxes:
            box = rng.choice(boxes)
            return "type %s %s" % (box["name"], random_text(rng))
        if buttons and (roll < 0.85 or len(eventful) == len(buttons)):
            c = rng.choices(buttons, weights=[weight(b) for b in buttons])[0]
            return "click " + c["name"]
        c = rng.choice(eventful or buttons)
        event = rng.choice(c["events"])
        return {"click": "click ", "dblclick": "dblclick ", "move": "move "}.get(event, "click ") + c["name"]

    def run(self):
        self.start()
        done = 0
        try:
            while done < self.args.actions:
                controls, pages = self.controls()
                if controls is None:
                    self.restart()
                    continue
                self.check_way_on(controls, pages)
                line = self.action(controls)
                for part in line.split("\n"):
                    answers, pages, ended = self.command(part)
                    self.check_answers(answers)
                    if part.startswith(("click ", "dblclick ", "move ")):
                        self.used.add(part.split(" ", 1)[1])
                    if ended:
                        self.restart()
                        break
                done += 1
                self.stats["actions"] += 1
                if done % 500 == 0:
                    self.note_stage()
            self.player.send("quit")
            self.player.close()
        except Failure as e:
            raise Failure("seed %d, action %d: %s\n  last commands:\n    %s" %
                          (self.seed, done, e, "\n    ".join(repr(l) for l in self.log)))
        finally:
            if self.player and self.player.proc.poll() is None:
                self.player.proc.kill()
            shutil.rmtree(self.folder, ignore_errors=True)

    def note_stage(self):
        # The furthest stage (east + north - 1) a hero of this seed stood on.
        answers, _, ended = self.command("state")
        if ended:
            self.restart()
            return
        for a in answers:
            if isinstance(a, dict) and "heroProgress" in a:
                p = a["heroProgress"]
                self.stats["stage"] = max(self.stats["stage"], p["east"] + p["north"] - 1)

    def restart(self):
        # The game was ended from its menu ("exit", yes): start it again.
        self.player.close()
        self.start()


def seeds_of(text):
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(part))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--player", required=True, help="the ostrel-play binary")
    ap.add_argument("--seeds", default="1-3", help="seeds: 1-20 or 1,5,9")
    ap.add_argument("--actions", type=int, default=1000, help="actions per seed")
    ap.add_argument("--timeout", type=float, default=20.0, help="seconds one command may take")
    ap.add_argument("--pictures", help="a folder with cg/ and pics/ to lend the game (the build folder)")
    args = ap.parse_args()
    args.player = os.path.abspath(args.player)
    if args.pictures:
        args.pictures = os.path.abspath(args.pictures)

    total = {"actions": 0, "starts": 0, "boxes": 0, "deaths": 0, "endings": 0, "copies": 0, "stage": 0}
    pages, used = {}, set()
    began = time.time()
    failures = 0
    for seed in seeds_of(args.seeds):
        monkey = Monkey(args, seed)
        t0 = time.time()
        try:
            monkey.run()
            status = "ok"
        except Failure as e:
            failures += 1
            status = "FAILED"
            print(str(e), file=sys.stderr)
        for k in total:
            total[k] = max(total[k], monkey.stats[k]) if k == "stage" else total[k] + monkey.stats[k]
        for p, n in monkey.pages.items():
            pages[p] = pages.get(p, 0) + n
        used |= monkey.used
        print("seed %d: %s, %d actions in %.1f s, %d starts, %d message boxes, %d deaths, %d endings, "
              "furthest stage %d" %
              (seed, status, monkey.stats["actions"], time.time() - t0, monkey.stats["starts"],
               monkey.stats["boxes"], monkey.stats["deaths"], monkey.stats["endings"], monkey.stats["stage"]))
        sys.stdout.flush()
    print("total: %d actions, %d seeds, %d failures, %.1f s; %d program starts, %d message boxes, "
          "%d deaths, %d endings, %d exports moved into dat/, furthest stage %d" %
          (total["actions"], len(seeds_of(args.seeds)), failures, time.time() - began, total["starts"],
           total["boxes"], total["deaths"], total["endings"], total["copies"], total["stage"]))
    print("pages in front: " + ", ".join("%s %d" % kv for kv in sorted(pages.items())))
    print("controls used: %d" % len(used))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
