#!/usr/bin/env python3
"""Fails when a parameterised test would reach ctest with an unreadable or repeated name.

gtest_discover_tests turns "Test/3  # GetParam() = VALUE" into "Test/VALUE": a case struct with
neither a name generator nor PrintTo shows up as "N-byte object <..>", and two cases printing the
same text give two tests of one name. Reads every test executable's --gtest_list_tests.
"""
import os
import re
import subprocess
import sys


def names_of(executable):
    listing = subprocess.run([executable, "--gtest_list_tests"], capture_output=True, text=True, check=True).stdout
    suite = ""
    for line in listing.splitlines():
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
            continue
        test = line.strip()
        if "# GetParam() = " in test:
            index, value = test.split("# GetParam() = ", 1)
            test = re.sub(r"/[0-9]+\s*$", "/", index.rstrip()) + value if re.search(r"/[0-9]+\s*$", index) else test
        yield suite + test


def main(folder):
    problems = []
    executables = sorted(f for f in os.listdir(folder) if f.endswith("_tests") and os.access(os.path.join(folder, f), os.X_OK))
    for name in executables:
        seen = set()
        for test in names_of(os.path.join(folder, name)):
            if "-byte object <" in test:
                problems.append(f"{name}: {test}: give the case a PrintTo or a name generator")
            elif test in seen:
                problems.append(f"{name}: {test}: two cases print the same name")
            seen.add(test)
    for problem in problems:
        print(problem)
    if not executables:
        print(f"no test executables in {folder}")
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
