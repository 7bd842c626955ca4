#!/usr/bin/env python3
"""Runs clang-tidy (.clang-tidy) over the programs' own sources, src/ and apps/.

    scripts/tidy.py [--build DIR] [--jobs N] [--fresh] [FILE_OR_FOLDER...]

Uses DIR/compile_commands.json (default build/ci; build it first: the moc files and generated
headers must exist). Exits with 1 when clang-tidy reports anything, 2 when it cannot run. In a
unity build each source the batch files include is checked on its own, with its batch's command:
clang-tidy still finds a file that compiles only beside its neighbours.

A clean result is remembered in ~/.cache/quenvale/tidy (XDG_CACHE_HOME) under a hash of everything
the translation unit reads: its compile command and the bytes of the source and of every header
the build's compiler read for it (Ninja's deps log), comments and all, as NOLINT lives in comments;
with .clang-tidy and the clang-tidy version. A file the build has not compiled is hashed by its
preprocessed text instead. The checkout's own path is left out, so an unchanged file costs next to
nothing in this clone or another. --fresh checks every file again.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CHECKED_FOLDERS = ("src/", "apps/")
# GCC's compile commands carry warning options clang does not know (-Wno-restrict), and -Werror
# would turn clang's own warnings into errors that neither the check list nor NOLINT reaches;
# WarningsAsErrors in .clang-tidy fails the run on them instead.
EXTRA_ARGS = ["--extra-arg=-Wno-unknown-warning-option", "--extra-arg=-Wno-error"]
# Clean results nobody asked for in this long are dropped from the cache.
CACHE_DAYS = 30
# The batch files of a CMake unity build, and the sources they include.
UNITY_SOURCE = re.compile(r".*/Unity/unity_\d+_cxx\.cxx$")
UNITY_INCLUDE = re.compile(r'^#include "(.+)"$', re.MULTILINE)
DIAGNOSTIC = re.compile(r"^\S.*:\d+:\d+: (warning|error): ")
NOISE = re.compile(r"\d+ warnings?( and \d+ errors?)? generated\.|Error while processing .*")


def cache_dir():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(Path.home(), ".cache")
    return Path(base) / "quenvale" / "tidy"


def without_root(data):
    return data.replace(str(ROOT).encode(), b"<root>")


def recorded_inputs(build_dir):
    """Each object's inputs as the build's compiler reported them, by object path: {} without Ninja."""
    ninja = shutil.which("ninja") or shutil.which("ninja-build")
    if ninja is None:
        return {}
    result = subprocess.run([ninja, "-C", str(build_dir), "-t", "deps"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, check=False)
    if result.returncode != 0:
        return {}
    inputs = {}
    current = None
    for line in result.stdout.decode(errors="surrogateescape").splitlines():
        if not line.strip():
            current = None
        elif not line[0].isspace():
            target, _, status = line.partition(": #deps ")
            # STALE: the object was written after the log, by something else; its list is not its own.
            current = [] if status.endswith("(VALID)") else None
            if current is not None:
                inputs[os.path.normpath(target)] = current
        elif current is not None:
            current.append(line.strip())
    return inputs


class FileDigests:
    """The hash of each file's bytes, read once however many translation units include it."""

    def __init__(self):
        self.known = {}

    def __call__(self, path):
        if path not in self.known:
            try:
                self.known[path] = hashlib.sha256(Path(path).read_bytes()).digest()
            except OSError:
                self.known[path] = b"missing"
        return self.known[path]


def arguments(entry):
    return entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])


def object_of(entry):
    """The object file the entry compiles, as Ninja names it (CMake before 3.26 writes no "output")."""
    if "output" in entry:
        return os.path.normpath(entry["output"])
    args = arguments(entry)
    for flag, value in zip(args, args[1:]):
        if flag == "-o":
            return os.path.normpath(value)
    return None


def expanded(database):
    """The compile commands with each unity batch replaced by one entry for each source it includes.

    Such an entry keeps the batch's object, whose recorded inputs cover the source's."""
    for entry in database:
        if not UNITY_SOURCE.fullmatch(entry["file"]):
            yield entry
            continue
        batch = Path(entry["directory"], entry["file"])
        for source in UNITY_INCLUDE.findall(batch.read_text()):
            args = [source if arg == entry["file"] else arg for arg in arguments(entry)]
            yield {"directory": entry["directory"], "file": source, "arguments": args,
                   "output": object_of(entry)}


def preprocess_command(entry):
    """The entry's compile command turned into one that writes the preprocessed source to stdout."""
    args = arguments(entry)
    out = []
    skip = False
    for arg in args:
        if skip:
            skip = False
            continue
        if arg in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if arg in ("-c", "-MD", "-MMD"):
            continue
        out.append(arg)
    # -C keeps the comments, and with them every NOLINT.
    return out + ["-E", "-C", "-o", "-"]


def key_of(entry, common, inputs, digests, build_dir):
    """The cache key of one translation unit, or None when it cannot be preprocessed (clang-tidy will say why)."""
    digest = hashlib.sha256(common)
    command = json.dumps([entry["directory"], entry["file"], entry.get("arguments", entry.get("command"))])
    digest.update(without_root(command.encode()))
    if inputs is not None:
        for path in inputs:
            full = os.path.join(build_dir, path)  # Ninja's paths are from its own folder
            digest.update(without_root(path.encode()) + b"\0" + digests(full))
        return digest.hexdigest()
    result = subprocess.run(preprocess_command(entry), cwd=entry["directory"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, check=False)
    if result.returncode != 0:
        return None
    digest.update(b"preprocessed\0" + without_root(result.stdout))
    return digest.hexdigest()


def run_tidy(clang_tidy, database_dir, source):
    result = subprocess.run([clang_tidy, "-p", str(database_dir), "--quiet", *EXTRA_ARGS, source], cwd=ROOT,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, check=False)
    lines = [line for line in result.stdout.decode(errors="replace").splitlines() if not NOISE.fullmatch(line)]
    return result.returncode, lines


def blocks(lines):
    """One diagnostic with its notes and source excerpts per block."""
    block = []
    for line in lines:
        if DIAGNOSTIC.match(line) and block:
            yield block
            block = []
        block.append(line)
    if block:
        yield block


def prune(cache):
    limit = time.time() - CACHE_DAYS * 86400
    for entry in cache.iterdir():
        try:
            if entry.stat().st_mtime < limit:
                entry.unlink()
        except OSError:
            pass


def main():
    parser = argparse.ArgumentParser(description="clang-tidy over src/ and apps/, clean results cached")
    parser.add_argument("--build", default="build/ci", help="build folder with compile_commands.json")
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--fresh", action="store_true", help="ignore remembered clean results")
    parser.add_argument("paths", nargs="*", help="only these files or folders")
    options = parser.parse_args()

    build_dir = (ROOT / options.build).resolve()
    database = build_dir / "compile_commands.json"
    if not database.is_file():
        print(f"tidy.py: no {database}; configure and build that folder first (cmake --preset ci)", file=sys.stderr)
        return 2
    clang_tidy = shutil.which("clang-tidy-14") or shutil.which("clang-tidy")
    if clang_tidy is None:
        print("tidy.py: clang-tidy not found (scripts/install-deps.sh installs it)", file=sys.stderr)
        return 2

    wanted = [str((Path.cwd() / p).resolve().relative_to(ROOT)) for p in options.paths]
    entries = {}
    commands = list(expanded(json.loads(database.read_text())))
    for entry in commands:
        source = Path(entry["directory"], entry["file"]).resolve()
        try:
            relative = str(source.relative_to(ROOT))
        except ValueError:
            continue
        if not relative.startswith(CHECKED_FOLDERS):
            continue
        if wanted and not any(relative == w or relative.startswith(w.rstrip("/") + "/") for w in wanted):
            continue
        entries.setdefault(relative, entry)
    if not entries:
        print("tidy.py: no source of src/ or apps/ in the compile commands", file=sys.stderr)
        return 2

    started = time.monotonic()
    version = subprocess.run([clang_tidy, "--version"], stdout=subprocess.PIPE, check=True).stdout
    common = b"\0".join([version, (ROOT / ".clang-tidy").read_bytes(), " ".join(EXTRA_ARGS).encode(), b""])
    cache = cache_dir()
    cache.mkdir(parents=True, exist_ok=True)
    recorded = recorded_inputs(build_dir)
    digests = FileDigests()

    def inputs_of(entry):
        return recorded.get(object_of(entry) or "")

    # clang-tidy reads the commands from a folder: the expanded ones, where the build's lack a source.
    database_dir = tempfile.TemporaryDirectory(prefix="tidy-")
    (Path(database_dir.name) / "compile_commands.json").write_text(json.dumps(commands))

    with database_dir, concurrent.futures.ThreadPoolExecutor(max_workers=max(1, options.jobs)) as pool:
        # Hashing recorded inputs is quick and shares the file digests; only preprocessing is worth
        # the threads.
        keys = {source: key_of(entry, common, inputs_of(entry), digests, build_dir)
                for source, entry in entries.items() if inputs_of(entry) is not None}
        rest = [source for source in entries if source not in keys]
        keys.update(zip(rest, pool.map(lambda s: key_of(entries[s], common, None, digests, build_dir), rest)))
        to_check = []
        for source, key in sorted(keys.items()):
            marker = cache / key if key else None
            if marker and marker.exists() and not options.fresh:
                os.utime(marker)
            else:
                to_check.append(source)
        running = {pool.submit(run_tidy, clang_tidy, database_dir.name, source): source for source in to_check}
        results = {}
        # Each clean result is kept as soon as it is known: a run broken off loses none of them.
        for future in concurrent.futures.as_completed(running):
            source = running[future]
            code, lines = results[source] = future.result()
            if code == 0 and not any(DIAGNOSTIC.match(line) for line in lines) and keys[source]:
                (cache / keys[source]).touch()

    failed = []
    seen = set()
    for source in to_check:
        code, lines = results[source]
        if code == 0 and not any(DIAGNOSTIC.match(line) for line in lines):
            continue
        failed.append(source)
        # A header's finding comes once, however many translation units include it.
        for block in blocks(lines):
            text = "\n".join(block)
            if text not in seen:
                seen.add(text)
                print(text)
    prune(cache)

    elapsed = time.monotonic() - started
    summary = (f"tidy.py: {len(entries)} files, {len(to_check)} checked, {len(entries) - len(to_check)} unchanged"
               f" since a clean check ({len(rest)} hashed by preprocessing), {elapsed:.0f} s")
    if failed:
        print(f"{summary}; findings in {len(failed)}: {' '.join(failed)}", file=sys.stderr)
        print("tidy.py: mend the code, or where clang-tidy is wrong add NOLINT(<check>) with a comment saying why",
              file=sys.stderr)
        return 1
    print(f"{summary}; clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
