#!/usr/bin/env python3
"""The include-ladder checker on small trees made for each case: it must
find an arrow up the ladder, an arrow across a rung, a folder on no rung, an
include of no file and a cycle, and pass a tree that keeps its ladder."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "scripts"))
import include_ladder  # noqa: E402

LADDER = {"pages": [["form"], ["persist"], ["town", "story"], ["list"]]}


def make(root, files):
    for path, lines in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write("".join(f'#include "{i}"\n' for i in lines))


# Every case starts from a tree that keeps its ladder.
GOOD = {
    "pages/form/form.h": ["<vector>"],
    "pages/form/navigation.h": ["pages/form/form.h"],
    "pages/persist/save.cpp": ["pages/form/navigation.h", "core/records.h"],
    "pages/town/inn.cpp": ["pages/form/navigation.h", "pages/town/inn.h"],
    "pages/town/inn.h": ["pages/form/form.h"],
    "pages/story/talk.cpp": ["pages/persist/save.h"],
    "pages/persist/save.h": [],
    "pages/list/list.cpp": ["pages/town/inn.h", "pages/persist/save.h"],
    "rules/core/records.h": [],
}

CASES = [
    # name, files changed or added, what the faults must say (empty: none)
    ("a tree that keeps its ladder", {}, []),
    ("a page includes the window's bottom through a relative name",
     {"pages/form/form1.cpp": ["form.h"]}, []),
    ("the bottom includes a page", {"pages/form/form.h": ["pages/town/inn.h"]},
     ["pages/form/form.h:1: pages/form/ includes pages/town/inn.h, of pages/town/ on a higher rung",
      "the includes form a cycle: pages/form/form.h -> pages/town/inn.h -> pages/form/form.h"]),
    ("a page includes the list", {"pages/persist/save.h": ["pages/list/list.h"], "pages/list/list.h": []},
     ["pages/persist/save.h:1: pages/persist/ includes pages/list/list.h, of pages/list/ on a higher rung"]),
    ("two folders on one rung", {"pages/story/talk.cpp": ["pages/town/inn.h"]},
     ["pages/story/talk.cpp:1: pages/story/ includes pages/town/inn.h, of pages/town/ on its own rung"]),
    ("a folder on no rung", {"pages/shop/shop.cpp": ["pages/form/form.h"]},
     ["pages/shop/ stands on no rung"]),
    ("an include of no file", {"pages/town/inn.cpp": ["pages/town/innn.h"]},
     ["pages/town/inn.cpp:1: includes pages/town/innn.h, which is no file"]),
    ("a cycle inside a folder",
     {"pages/town/a.h": ["pages/town/b.h"], "pages/town/b.h": ["pages/town/a.h"]},
     ["the includes form a cycle: pages/town/a.h -> pages/town/b.h -> pages/town/a.h"]),
]


class IncludeLadder(unittest.TestCase):
    def test_cases(self):
        for name, change, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                make(root, {**GOOD, **change})
                old = include_ladder.LADDERS
                include_ladder.LADDERS = LADDER
                try:
                    faults, _ = include_ladder.check(root)
                finally:
                    include_ladder.LADDERS = old
                self.assertEqual(len(faults), len(expected), faults)
                for fault, part in zip(faults, expected):
                    self.assertIn(part, fault)

    def test_arrows_are_counted_by_folder(self):
        with tempfile.TemporaryDirectory() as root:
            make(root, GOOD)
            old = include_ladder.LADDERS
            include_ladder.LADDERS = LADDER
            try:
                _, arrows = include_ladder.check(root)
            finally:
                include_ladder.LADDERS = old
            self.assertEqual(arrows[("pages", "list", "town")], 1)
            self.assertEqual(arrows[("pages", "story", "persist")], 1)
            self.assertNotIn(("pages", "town", "town"), arrows)


if __name__ == "__main__":
    unittest.main()
