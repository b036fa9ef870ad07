#!/usr/bin/env python3
"""Checks that app/'s folders include each other as its layers allow: the
floor includes only the floor, a feature the floor and itself, the top
anything; and that no folders include each other in a circle. A folder in
no layer fails too, so that a new one is given its place.

usage: python3 -m tools.check_includes [ROOT]
Exits 1 with each wrong include, or each circle, named.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Each folder of app/ and its layer; "" is app/ itself, where main.cpp is.
LAYERS = {
    "record": "floor",
    "wording": "floor",
    "drawing": "floor",
    "texts": "floor",
    "dialogue": "feature",
    "views": "feature",
    "explain": "feature",
    "practice": "feature",
    "cli": "top",
    "hold": "top",
    "": "top",
}
# Which layers a folder of each layer may include, besides its own folder.
MAY_INCLUDE = {"floor": {"floor"}, "feature": {"floor"}, "top": {"floor", "feature", "top"}}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/[^"]+"', re.MULTILINE)


def named(folder):
    return f"app/{folder}/" if folder else "app/"


def folder_includes(root):
    """Each folder of app/ and the folders of app/ its sources include, with
    the file and the header of each include."""
    app = os.path.join(root, "app")
    includes = {}
    for directory, _, files in os.walk(app):
        folder = os.path.relpath(directory, app).replace(os.sep, "/")
        folder = "" if folder == "." else folder.split("/")[0]
        for name in sorted(f for f in files if f.endswith((".cpp", ".h", ".in"))):
            path = os.path.join(directory, name)
            with open(path, encoding="utf-8") as source:
                for included in INCLUDE.findall(source.read()):
                    if os.path.isdir(os.path.join(app, included)):
                        includes.setdefault(folder, []).append((included, os.path.relpath(path, root)))
    return includes


def wrong_includes(includes):
    """An include that its layer does not allow, or from or of a folder in
    no layer."""
    wrong = []
    for folder, targets in sorted(includes.items()):
        for target, path in targets:
            if folder not in LAYERS or target not in LAYERS:
                unplaced = folder if folder not in LAYERS else target
                wrong.append(f"{path}: {named(unplaced)} is in no layer (tools/check_includes.py, LAYERS)")
            elif target != folder and LAYERS[target] not in MAY_INCLUDE[LAYERS[folder]]:
                layer = LAYERS[folder]
                wrong.append(f"{path}: a {layer} includes {named(target)}, a {LAYERS[target]}")
    return wrong


def circles(includes):
    """Each circle of folders including each other, once, from its first
    folder in sorted order."""
    graph = {folder: sorted({t for t, _ in targets if t != folder}) for folder, targets in includes.items()}
    found = []

    def walk(path):
        for target in graph.get(path[-1], []):
            if target == path[0]:
                found.append(path + [target])
            elif target not in path and target > path[0]:
                walk(path + [target])

    for start in sorted(graph):
        walk([start])
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else ROOT
    includes = folder_includes(root)
    problems = wrong_includes(includes)
    problems += ["a circle: " + " -> ".join(named(f) for f in circle) for circle in circles(includes)]
    for problem in problems:
        print(problem, file=sys.stderr)
    print(f"includes: {len(includes)} folders of app/, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
