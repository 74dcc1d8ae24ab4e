#!/usr/bin/env python3
"""Paints every picture afresh into a temporary folder and expects the committed files,
byte for byte: the painter is where the pictures come from, so it must give them back.

    python3 repaint_pictures_test.py PAINTER PICTURES_DIR
"""

import os
import subprocess
import sys
import tempfile


def first_difference(a, b):
    """The offset of the first byte that differs, or of the end of the shorter."""
    return next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))


def compare(painted_dir, committed_dir):
    """The differences between the two folders, one line each."""
    painted, committed = sorted(os.listdir(painted_dir)), sorted(os.listdir(committed_dir))
    problems = []
    if painted != committed:
        problems.append("painted %s, committed %s" % (painted, committed))
    for name in sorted(set(painted) & set(committed)):
        with open(os.path.join(painted_dir, name), "rb") as f:
            new = f.read()
        with open(os.path.join(committed_dir, name), "rb") as f:
            old = f.read()
        if new != old:
            problems.append("%s: painted %d bytes, committed %d, first difference at byte %d"
                            % (name, len(new), len(old), first_difference(new, old)))
    return problems


def main(painter, committed_dir):
    with tempfile.TemporaryDirectory() as painted_dir:
        subprocess.run([sys.executable, painter, painted_dir], check=True)
        problems = compare(painted_dir, committed_dir)
        for line in problems:
            print(line)
        print("%d pictures painted, %d differ from the committed ones"
              % (len(os.listdir(painted_dir)), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
