#!/usr/bin/env python3
"""Checks the include graph of the sources against the layer table.

Every quoted include is written from the repository root. A file of a layer may reach, through
its includes and theirs, only files of its own folder and of the folders its line of
cmake/Layers.txt names, as the build's include trees allow. Tests, benchmarks and tools may
include everything. No two files may include each other, directly
or through others.

Prints every fault; exits with 1 on a fault.
Usage: tools/check_includes.py [REPOSITORY]
"""

import os
import re
import sys
from collections import deque
from pathlib import Path

LAYERS = "cmake/Layers.txt"
# Folders above every layer: they may include any file, and no layer may include theirs.
UNRESTRICTED = ("tests", "bench", "tools")
SOURCE_SUFFIXES = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class TableError(Exception):
    pass


def read_table(path):
    """The table's rows, each as (line number, words), without comments and blank lines."""
    rows = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.strip()
            if line and not line.startswith("#"):
                rows.append((number, line.split()))
    return rows


class Layers:
    def __init__(self, rows, table=LAYERS):
        self.folder = {}  # library -> its folder
        self.sees = {}  # library -> folders its files may reach
        for number, words in rows:
            name, folder, uses = words[0], words[1], words[2:]
            for use in uses:
                if use not in self.folder:
                    raise TableError(f"{table}:{number}: {name} uses {use}, which is no layer below it")
            for other, other_folder in self.folder.items():
                if _inside(folder, other_folder) or _inside(other_folder, folder):
                    raise TableError(f"{table}:{number}: the folders of {name} and {other} overlap")
            self.folder[name] = folder
            self.sees[name] = {folder} | {self.folder[use] for use in uses}

    def of(self, path):
        """The library whose folder holds the path, or None."""
        for name, folder in self.folder.items():
            if _inside(path, folder):
                return name
        return None


def _inside(path, folder):
    return path == folder or path.startswith(folder + "/")


def source_files(root):
    """Repository paths of the sources, without build trees and hidden folders."""
    found = []
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            name
            for name in subfolders
            if not name.startswith(".") and not (Path(folder, name, "CMakeCache.txt")).exists()
        )
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                found.append(Path(folder, name).relative_to(root).as_posix())
    return found


def read_includes(root, path):
    """The quoted includes of a file as (line number, included path)."""
    includes = []
    with open(Path(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                includes.append((number, match.group(1)))
    return includes


class Check:
    def __init__(self, root):
        self.root = Path(root)
        self.layers = Layers(read_table(self.root / LAYERS))
        self.faults = []
        self.files = source_files(self.root)
        self.graph = {}  # file -> [(line, included file)]
        for path in self.files:
            self.graph[path] = self._resolve(path)

    def _resolve(self, path):
        edges = []
        for number, included in read_includes(self.root, path):
            if (self.root / included).is_file():
                edges.append((number, os.path.normpath(included)))
            elif (self.root / Path(path).parent / included).is_file():
                self.faults.append(f"{path}:{number}: write the include from the repository root: "
                                   f'"{included}"')
            else:
                self.faults.append(f'{path}:{number}: "{included}" does not exist')
        return edges

    def check_layers(self):
        for path in self.files:
            layer = self.layers.of(path)
            if layer is not None:
                self._check_reach(path, layer)
            elif not path.startswith(tuple(folder + "/" for folder in UNRESTRICTED)):
                self.faults.append(f"{path}: lies in no layer's folder ({LAYERS})")

    def _check_reach(self, path, layer):
        """Walks everything the file includes, directly or not, as the compiler does, and reports
        each file it may not see with the first chain of includes that reaches it."""
        sees = self.layers.sees[layer]
        reached = {path: None}
        queue = deque([path])
        while queue:
            current = queue.popleft()
            for number, included in self.graph[current]:
                if included in reached:
                    continue
                reached[included] = (current, number)
                if any(_inside(included, folder) for folder in sees):
                    queue.append(included)
                else:
                    self._report(layer, included, self.layers.of(included), reached)

    def _report(self, layer, included, owner, reached):
        chain = []
        step = included
        while reached[step] is not None:
            step, number = reached[step]
            chain.append((step, number))
        chain.reverse()
        start, number = chain[0]
        through = "".join(f" through {step}" for step, _ in chain[1:])
        verb = "includes" if len(chain) == 1 else "reaches"
        self.faults.append(f"{start}:{number}: {verb} {included}{through}: "
                           f"{layer} may not use {owner or 'files outside the layers'}")

    def check_cycles(self):
        """Strongly connected components of the include graph (Tarjan, without recursion)."""
        index = {}
        low = {}
        stack = []
        on_stack = set()
        counter = 0
        for start in self.files:
            if start in index:
                continue
            work = [(start, 0)]
            while work:
                node, position = work.pop()
                if position == 0:
                    index[node] = low[node] = counter
                    counter += 1
                    stack.append(node)
                    on_stack.add(node)
                edges = self.graph.get(node, [])
                if position < len(edges):
                    work.append((node, position + 1))
                    target = edges[position][1]
                    if target not in index:
                        work.append((target, 0))
                    elif target in on_stack:
                        low[node] = min(low[node], index[target])
                    continue
                if work:
                    parent = work[-1][0]
                    low[parent] = min(low[parent], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    self._report_cycle(sorted(component))

    def _report_cycle(self, component):
        """One circle of includes through the component's first file."""
        members = set(component)
        start = component[0]
        came_from = {}
        queue = deque([start])
        while queue:
            current = queue.popleft()
            for _, included in self.graph[current]:
                if included == start:
                    circle = [start, current]
                    while circle[-1] != start:
                        circle.append(came_from[circle[-1]])
                    self.faults.append("include cycle: " + " -> ".join(reversed(circle)))
                    return
                if included in members and included not in came_from:
                    came_from[included] = current
                    queue.append(included)


def main(argv):
    root = argv[1] if len(argv) > 1 else Path(__file__).resolve().parent.parent
    try:
        check = Check(root)
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    check.check_layers()
    check.check_cycles()
    edges = sum(len(edges) for edges in check.graph.values())
    print(f"{len(check.files)} files, {edges} includes")
    for text in check.faults:
        print(f"error: {text}", file=sys.stderr)
    return 1 if check.faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
