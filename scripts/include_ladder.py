#!/usr/bin/env python3
"""Checks the include ladders: within each tree of the game (pages/, rules/)
the folders stand on rungs, and a file includes only files of its own folder
and of folders on lower rungs. Also refuses a folder that stands on no rung,
an include that names no file, and a cycle among the files of a tree.

    include_ladder.py [ROOT]          check; prints each fault, fails on any
    include_ladder.py --graph [ROOT]  prints the arrows between folders

docs/architecture.md ("The ladders") shows the same rungs.
"""
import os
import re
import sys

# Each tree's rungs, lowest first. A folder includes its own files and those
# of folders on lower rungs, never those of a folder on its own rung or above.
LADDERS = {
    "pages": [
        ["form"],  # the form model, the window, navigation, what pages share
        ["persist"],  # the saved game, the Rasetsu files and page, the loading page
        ["title", "town", "world", "battle", "story"],  # the other pages
        ["list"],  # the page list: every page
    ],
}

# Where an include is looked for, in order: as the build's include paths
# give them (the repository root, then rules/).
INCLUDE_ROOTS = ["", "rules"]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE = (".h", ".cpp")


def tree_files(root, tree):
    out = []
    for base, dirs, files in os.walk(os.path.join(root, tree)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE):
                out.append(os.path.relpath(os.path.join(base, name), root))
    return out


def place(path):
    """(tree, folder) of a repository path, folder "" for a file at the
    tree's top."""
    parts = path.split(os.sep)
    if parts[0] not in LADDERS:
        return None, None
    return parts[0], parts[1] if len(parts) > 2 else ""


def resolve(root, source, included):
    candidates = [os.path.join(r, included) for r in INCLUDE_ROOTS]
    candidates.append(os.path.join(os.path.dirname(source), included))
    for c in candidates:
        c = os.path.normpath(c)
        if os.path.isfile(os.path.join(root, c)):
            return c
    return None


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def cycles(graph):
    """The cycles of a graph of files, each once."""
    found, state, stack = [], {}, []

    def visit(node):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                found.append(stack[stack.index(nxt):] + [nxt])
            elif nxt not in state:
                visit(nxt)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node)
    return found


def check(root):
    faults, arrows = [], {}
    for tree, rungs in LADDERS.items():
        rung_of = {folder: i for i, rung in enumerate(rungs) for folder in rung}
        present = sorted(d for d in os.listdir(os.path.join(root, tree)) if os.path.isdir(os.path.join(root, tree, d)))
        for folder in present:
            if folder not in rung_of:
                faults.append(f"{tree}/{folder}/ stands on no rung of the {tree} ladder (scripts/include_ladder.py)")
        graph = {}
        for path in tree_files(root, tree):
            _, folder = place(path)
            graph.setdefault(path, set())
            for number, included in includes(root, path):
                target = resolve(root, path, included)
                if target is None:
                    if "/" in included:
                        faults.append(f"{path}:{number}: includes {included}, which is no file of the game")
                    continue  # a system or generated header
                other_tree, other = place(target)
                if other_tree != tree:
                    continue  # another layer: the build keeps that direction
                graph[path].add(target)
                if other == folder:
                    continue
                arrows[(tree, folder, other)] = arrows.get((tree, folder, other), 0) + 1
                if folder not in rung_of or other not in rung_of:
                    continue
                if rung_of[other] >= rung_of[folder]:
                    where = "its own rung" if rung_of[other] == rung_of[folder] else "a higher rung"
                    faults.append(f"{path}:{number}: {tree}/{folder}/ includes {included}, "
                                  f"of {tree}/{other}/ on {where}")
        for cycle in cycles(graph):
            faults.append(f"{tree}: the includes form a cycle: " + " -> ".join(cycle))
    return faults, arrows


def main(argv):
    graph = "--graph" in argv
    args = [a for a in argv if a != "--graph"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    faults, arrows = check(root)
    if graph:
        for (tree, src, dst), n in sorted(arrows.items()):
            print(f"{tree}/{src or '.'} -> {tree}/{dst or '.'}  ({n})")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
