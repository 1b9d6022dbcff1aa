#!/usr/bin/env python3
"""Fails on any #include from a lower layer of the product into a higher one.

The layers, from the bottom: engine, bridge, framework, Melvo (the kit), Classes (the game),
natives, host. A source file may include headers of its own layer and of the layers below it;
test, tool and benchmark folders lie above them all. Every offending line is printed as
"path:line: layer includes higher-layer header"; the exit status is 1 when there is one.

    check_layers.py ROOT        check the tree at ROOT
    check_layers.py --self-test check a small temporary tree with one upward include
"""
import os
import re
import subprocess
import sys
import tempfile

LAYERS = ["engine", "bridge", "framework", "Melvo", "Classes", "natives", "host"]
ABOVE_ALL = ["tests", "tools", "bench", "fuzz"]
RANK = {name: i for i, name in enumerate(LAYERS)}
RANK.update({name: len(LAYERS) for name in ABOVE_ALL})
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inl")


def violations(root):
    found = []
    for layer in LAYERS:
        top = os.path.join(root, layer)
        for folder, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(SUFFIXES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1).split("/", 1)[0]
                        if RANK.get(target, -1) > RANK[layer]:
                            rel = os.path.relpath(path, root)
                            found.append(f"{rel}:{number}: {layer} includes higher-layer header \"{match.group(1)}\"")
    return found


def self_test():
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "framework", "net"))
        os.makedirs(os.path.join(root, "Classes"))
        with open(os.path.join(root, "framework", "net", "Upward.cpp"), "w") as f:
            f.write('#include "framework/net/Upward.h"\n#include "engine/base/Log.h"\n#include "Classes/AppConfig.h"\n')
        with open(os.path.join(root, "Classes", "Downward.cpp"), "w") as f:
            f.write('#include "framework/net/Upward.h"\n')
        run = subprocess.run([sys.executable, os.path.abspath(__file__), root], capture_output=True, text=True)
        expected = "framework/net/Upward.cpp:3: framework includes higher-layer header \"Classes/AppConfig.h\""
        lines = run.stdout.splitlines()
        if run.returncode == 1 and lines == [expected]:
            print("self-test passed: the upward include fails and is named")
            return 0
        print(f"self-test failed: status {run.returncode}, output {lines!r}")
        return 1


def main(argv):
    if len(argv) == 2 and argv[1] == "--self-test":
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found = violations(argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
