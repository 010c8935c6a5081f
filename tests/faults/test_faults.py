# SPDX-License-Identifier: GPL-3.0-or-later
"""Every call that can fail, failed in turn: generate, import, inspect and
print run on a small fixture once for each call of each family the run makes
(or, where a family makes too many calls, once for each distinct call site),
that call failing with each of the errors the system may give it, through
the test hooks (tests/support/fault_injection.h). After each run: no death
by a signal; exit 0 only with the work done, the files as a run without
faults leaves them; on a failure a message on standard error, each file the
user had as it was or whole and new; no temporary file left, no lock held."""

import collections
import concurrent.futures
import itertools
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
from puzzle_file_tools import folder_lock_holder, generator, parse, read_file, test_hooks_env  # noqa: E402

# The errors each family's calls fail with ("short": half the bytes read or
# written).
ERRORS = {
    "alloc": ["ENOMEM"],
    "new": ["ENOMEM"],
    "open": ["EIO", "ENOMEM", "EINTR", "ENOSPC"],
    "read": ["EIO", "EINTR", "short"],
    "write": ["ENOSPC", "EIO", "EINTR", "short"],
    "fsync": ["EIO", "EINTR"],
    "rename": ["EIO", "ENOSPC"],
    "flock": ["EINTR", "ENOLCK", "EIO"],
    "fstat": ["EIO", "ENOMEM", "EINTR"],
    "close": ["EIO", "EINTR"],
}
# A family of more calls than this in a run is failed by call site, and one
# of more runs than this with every error takes the errors in turn.
EVERY_CALL_UP_TO = 400
EVERY_ERROR_UP_TO = 200

# A run takes a fraction of a second; one that takes this long hangs.
RUN_SECONDS = 10
TEMPORARY_PREFIX = ".numorragenerator-tmp."
LEVELS = "lv"  # the fixture's folder of level files

# Faults the tool does not survive yet: (command, family) and what goes
# wrong. Their runs are made and their failures shown, but do not fail the
# test; a pair that passes is said, to be taken off.
KNOWN_FAILING = {}


def hooks_environment(**variables):
    environment = test_hooks_env(**variables)
    environment.update(LC_ALL="C", LANGUAGE="")
    return environment


class Scenario:
    """A command on the fixture: its arguments, run in a copy of the
    fixture, the files it may change, and the test hooks' variables of its
    runs."""

    def __init__(self, name, args, watched, hooks=None):
        self.name, self.args, self.watched, self.hooks = name, args, watched, hooks or {}


SCENARIOS = [
    Scenario("generate", ["generate", "--dir", LEVELS, "--count", "1", "--seed", "1", "--level", "easy",
                          "--jobs", "1"], [LEVELS + "/makkelijk.nmp"]),
    Scenario("import", ["import", "list.txt", "--dir", LEVELS], [LEVELS + "/makkelijk.nmp", LEVELS + "/gemiddeld.nmp"]),
    Scenario("inspect", ["inspect", LEVELS + "/makkelijk.nmp", LEVELS + "/gemiddeld.nmp"], []),
    # The clock runs fast: print gives up on a drawing child silent for a
    # minute, which a failed call can leave waiting for a thread that never
    # answers; here that minute passes within a few seconds.
    Scenario("print", ["print", "--level", "easy", "--count", "1", "--seed", "1", "--out", "b.pdf", LEVELS],
             ["b.pdf"], {"NUMORRA_TEST_CLOCK_STEP": "6"}),
]


def snapshot(folder):
    """Every file under folder by its path, with its bytes (a PDF's with the
    time it was made left out)."""
    files = {}
    for root, dirs, names in os.walk(folder):
        for name in names + [d for d in dirs if os.path.islink(os.path.join(root, d))]:
            path = os.path.join(root, name)
            relative = os.path.relpath(path, folder)
            files[relative] = read_file(path) if os.path.isfile(path) and not os.path.islink(path) else None
            if name.endswith(".pdf") and files[relative]:
                files[relative] = re.sub(rb"/CreationDate \(D:\d+Z?\)", b"", files[relative])
    return files


def make_fixture(folder):
    """Level files of easy and medium puzzles, a list of other puzzles to
    import, and an earlier booklet for print to replace."""
    tool = generator()
    for args in (["--dir", LEVELS, "--count", "3", "--seed", "9", "--level", "easy,medium"],
                 ["--dir", "other", "--count", "2", "--seed", "5", "--level", "easy,medium"]):
        subprocess.run([tool, "generate", "--jobs", "1", *args], cwd=folder, check=True, capture_output=True)
    lines = []
    for name in ("makkelijk.nmp", "gemiddeld.nmp"):
        for givens, _, _, _ in parse(read_file(os.path.join(folder, "other", name)))[1]:
            lines.append("".join(str(d) if d else "." for d in givens))
    shutil.rmtree(os.path.join(folder, "other"))
    with open(os.path.join(folder, "list.txt"), "w") as listing:
        listing.write("\n".join(lines + lines[:1]) + "\n")  # the last one a second time
    subprocess.run([tool, "print", "--level", "medium", "--count", "1", "--seed", "2", "--out", "b.pdf", LEVELS],
                   cwd=folder, check=True, capture_output=True)


class Runner:
    def __init__(self, fixture, scratch):
        self.fixture, self.scratch = fixture, scratch
        self.serial = itertools.count(1)
        self.before = snapshot(fixture)

    def run(self, scenario, fault=None, by_site=False, count_only=None):
        """Runs scenario in a fresh copy of the fixture; returns (result,
        the files after, the hooks' report, the copy)."""
        serial = next(self.serial)
        folder = os.path.join(self.scratch, "run%d" % serial)
        shutil.copytree(self.fixture, folder, symlinks=True)
        report = os.path.join(self.scratch, "report%d" % serial)
        variables = dict(scenario.hooks, NUMORRA_TEST_FAULT_REPORT=report)
        if fault or count_only:
            variables["NUMORRA_TEST_FAULT"] = fault or count_only + ":0"
        if by_site:
            variables["NUMORRA_TEST_FAULT_BY"] = "site"
        # In a session of its own, so that a child it leaves behind is found and ended.
        process = subprocess.Popen([generator(), *scenario.args], cwd=folder, env=hooks_environment(**variables),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, start_new_session=True)
        try:
            stdout, stderr = process.communicate(timeout=RUN_SECONDS)
            status = process.returncode
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            stdout, stderr = process.communicate()
            status = "timed out"
        try:
            os.killpg(process.pid, signal.SIGKILL)
            status = "left a process behind" if status != "timed out" else status
        except ProcessLookupError:
            pass
        result = subprocess.CompletedProcess(scenario.args, status, stdout, stderr)
        after = snapshot(folder)
        holder = folder_lock_holder(os.path.join(folder, LEVELS))
        text = read_file(report).decode() if os.path.exists(report) else ""
        shutil.rmtree(folder, ignore_errors=True)
        if os.path.exists(report):
            os.unlink(report)
        return result, after, text, holder


def counts(report):
    """(calls, sites) from a report: the most any of the run's processes made
    (a child's numbers go on from its parent's)."""
    found = [(int(fields[1]), int(fields[3])) for fields in map(str.split, report.splitlines())
             if len(fields) == 4 and fields[0] == "calls"]
    return tuple(map(max, zip(*found))) if found else (0, 0)


def problems(scenario, before, clean, result, after, holder):
    """What is wrong with a run's outcome, as texts; none when it is sound."""
    found = []
    status = result.returncode
    stderr = result.stderr.decode(errors="replace")
    if status == "timed out":
        return ["did not end within %d s" % RUN_SECONDS]
    if status == "left a process behind":
        return ["ended, leaving a process of its own behind"]
    if status < 0:
        found.append("died by signal %d" % -status)
    elif status not in (0, 1):
        found.append("exit status %d" % status)
    temporaries = [name for name in after if os.path.basename(name).startswith(TEMPORARY_PREFIX)]
    if temporaries:
        found.append("temporary left: %s" % ", ".join(temporaries))
    if holder is not None:
        found.append("the folder is still locked by process %d" % holder)
    old_or_new = set(before) | set(clean["files"])
    strays = sorted(name for name in after if name not in old_or_new and name not in temporaries)
    if strays:
        found.append("files left that neither the fixture nor a clean run has: %s" % ", ".join(strays))
    for name in sorted(set(before) | set(after)):
        if name in temporaries:
            continue
        mine = after.get(name, "missing")
        if name not in scenario.watched and name in before:
            if mine != before[name]:
                found.append("%s changed, which the command does not write" % name)
        elif status == 0 and mine != clean["files"].get(name, "missing"):
            found.append("exit 0 but %s is not what a run without faults leaves" % name)
        elif mine != before.get(name, "missing") and mine != clean["files"].get(name, "missing"):
            found.append("%s is neither as it was nor whole and new" % name)
    if status == 0 and clean["status"] != 0:
        found.append("exit 0 where a run without faults gives %s" % clean["status"])
    if status == 0 and scenario.name == "inspect" and result.stdout != clean["stdout"]:
        found.append("exit 0 with a report other than a run without faults gives")
    said = any(line.startswith("numorragenerator") for line in stderr.splitlines())
    if status == 1 and not said:
        if not (scenario.name == "inspect" and result.stdout != clean["stdout"]):
            found.append("exit 1 without a message")
    return found


class FaultInjectionTest(unittest.TestCase):
    def test_every_call_failed_in_turn(self):
        scratch = tempfile.mkdtemp(prefix="numorra-faults-")
        self.addCleanup(shutil.rmtree, scratch, True)
        fixture = os.path.join(scratch, "fixture")
        os.mkdir(fixture)
        make_fixture(fixture)
        runner = Runner(fixture, scratch)
        before = runner.before
        started = time.monotonic()

        # A clean run of each command, and how many calls of each family it
        # makes (and at how many sites, where they are many).
        plan = []
        clean = {}
        # NUMORRA_FAULTS_ONLY=COMMAND[:FAMILY] narrows the runs, to look into one.
        only = (os.environ.get("NUMORRA_FAULTS_ONLY") or ":").split(":") + [""]
        for scenario in SCENARIOS:
            if only[0] and scenario.name != only[0]:
                continue
            result, after, _, _ = runner.run(scenario)
            self.assertIn(result.returncode, (0, 1), result.stderr)
            clean[scenario.name] = {"status": result.returncode, "files": after, "stdout": result.stdout}
            for family, errors in ERRORS.items():
                if only[1] and family != only[1]:
                    continue
                _, _, report, _ = runner.run(scenario, count_only=family)
                calls, _ = counts(report)
                by_site = calls > EVERY_CALL_UP_TO
                if by_site:
                    _, _, report, _ = runner.run(scenario, count_only=family, by_site=True)
                    calls = counts(report)[1]
                every_error = calls * len(errors) <= EVERY_ERROR_UP_TO
                for n in range(1, calls + 1):
                    for error in errors if every_error else [errors[n % len(errors)]]:
                        plan.append((scenario, family, n, error, by_site))

        def attempt(entry):
            scenario, family, n, error, by_site = entry
            result, after, report, holder = runner.run(scenario, "%s:%d:%s" % (family, n, error), by_site)
            found = problems(scenario, before, clean[scenario.name], result, after, holder)
            return entry, result, "injected" in report, found

        workers = os.cpu_count() or 2
        tally = collections.defaultdict(collections.Counter)
        failures = collections.defaultdict(list)
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            for (scenario, family, n, error, by_site), result, injected, found in pool.map(attempt, plan):
                key = (scenario.name, family)
                counter = tally[key]
                counter["runs"] += 1
                counter["by site" if by_site else "by call"] += 1
                counter["injected"] += injected
                counter["exit %s" % result.returncode] += 1
                if found:
                    failures[key].append("%s %s %s #%d %s: %s\n    stderr: %s" % (
                        scenario.name, family, error, n, "site" if by_site else "call", "; ".join(found),
                        result.stderr.decode(errors="replace").strip()[-300:]))

        print("\nfault injection: %d runs in %.0f s" % (len(plan), time.monotonic() - started))
        for key in sorted(tally):
            counter = tally[key]
            exits = ", ".join("%s: %d" % (name, counter[name]) for name in sorted(counter) if name.startswith("exit"))
            print("  %-8s %-6s %5d runs %s, %d failed a call; %s; %d unsound" % (
                key[0], key[1], counter["runs"], "by site" if counter["by site"] else "by call", counter["injected"],
                exits, len(failures.get(key, []))))
        unexpected = []
        for key, found in sorted(failures.items()):
            shown = found[:5] + (["... and %d more" % (len(found) - 5)] if len(found) > 5 else [])
            if key in KNOWN_FAILING:
                print("KNOWN FAILING %s %s (%s): %d runs\n  %s" % (key[0], key[1], KNOWN_FAILING[key], len(found),
                                                                   "\n  ".join(shown)))
            else:
                unexpected.append("\n  ".join(shown))
        for key in sorted(set(KNOWN_FAILING) & set(tally) - set(failures)):
            print("NOW PASSING, take it off KNOWN_FAILING: %s %s" % key)
        self.assertFalse(unexpected, "\n" + "\n".join(unexpected))


if __name__ == "__main__":
    unittest.main()
