#!/usr/bin/env python3
"""Runs clang-tidy over the project's own sources, skipping the ones already found clean.

A source is checked again only when what the compiler sees of it changed: its own text, the
text of every project header it includes (as the build recorded them), the system headers it
includes (path, size, time), its compile flags, .clang-tidy or clang-tidy's version. A clean
result is remembered under that key, outside the clone (beside ccache's cache, or
VELARIN_TIDY_CACHE), so a clone in another folder finds it too; a finding never is.

    tidy_changed.py [--all] [PATH...]     PATH narrows to files under it (relative to the root)
"""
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
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OWN_SOURCES = re.compile(r"^(src|service|tests/support)/.*\.cpp$")
HEADER_FILTER = f"^{re.escape(str(ROOT))}/(src|service|tests/support)/"


def cache_dir() -> Path:
    if os.environ.get("VELARIN_TIDY_CACHE"):
        return Path(os.environ["VELARIN_TIDY_CACHE"])
    ccache_dir = None
    if shutil.which("ccache"):
        out = subprocess.run(["ccache", "-k", "cache_dir"], capture_output=True, text=True)
        if out.returncode == 0 and out.stdout.strip():
            ccache_dir = Path(out.stdout.strip())
    if ccache_dir is None:
        ccache_dir = Path(os.environ.get("XDG_CACHE_HOME", Path.home() / ".cache")) / "ccache"
    return ccache_dir.parent / "velarin-tidy"


def ninja_deps(build: Path) -> dict:
    """Output (relative to the build folder) -> the files the compiler read for it."""
    out = subprocess.run(["ninja", "-C", str(build), "-t", "deps"], capture_output=True,
                         text=True)
    deps, current = {}, None
    for line in out.stdout.splitlines():
        if not line.strip():
            continue
        if not line.startswith(" "):
            target, _, rest = line.partition(": #deps")
            current = target if "(VALID)" in rest else None
            if current:
                deps[current] = []
        elif current:
            deps[current].append(line.strip())
    return deps


class Hasher:
    """File hashes, each file read once however many sources include it."""

    def __init__(self, build: Path):
        self.build = build
        self.memo = {}

    def file(self, path: str) -> str:
        if path not in self.memo:
            p = Path(path) if os.path.isabs(path) else self.build / path
            p = Path(os.path.normpath(p))
            try:
                if p.is_relative_to(ROOT):
                    # Own and generated files by content, with the clone's folder taken out.
                    text = p.read_bytes().replace(bytes(ROOT), b"<root>")
                    self.memo[path] = f"{p.relative_to(ROOT)}:{hashlib.sha256(text).hexdigest()}"
                else:
                    st = p.stat()
                    self.memo[path] = f"{p}:{st.st_size}:{st.st_mtime_ns}"
            except OSError:
                self.memo[path] = f"{path}:missing"
        return self.memo[path]


def tidy_version() -> str:
    return subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout


def main() -> int:
    args = sys.argv[1:]
    check_all = "--all" in args
    narrow = [a.removeprefix("./").rstrip("/") for a in args if a != "--all"]
    build = ROOT / os.environ.get("VELARIN_BUILD_DIR", "build")
    jobs = int(os.environ.get("VELARIN_TIDY_JOBS", str(len(os.sched_getaffinity(0)))))
    db_path = build / "compile_commands.json"
    if not db_path.exists():
        print(f"{db_path} is missing: run ./test or scripts/setup first", file=sys.stderr)
        return 1

    entries = []
    for e in json.loads(db_path.read_text()):
        rel = Path(e["file"]).resolve()
        if not rel.is_relative_to(ROOT):
            continue
        rel = str(rel.relative_to(ROOT))
        if not OWN_SOURCES.match(rel):
            continue
        if narrow and not any(rel == n or rel.startswith(n + "/") for n in narrow):
            continue
        entries.append((rel, e))
    if not entries:
        print("tidy: no sources to check", file=sys.stderr)
        return 1

    # clang-tidy gets the commands without the precompiled header: clang would try to load
    # GCC's .gch beside it, and every source would be checked with all of its Qt headers.
    # Each source is checked as it is written (it compiles on its own).
    def clang_command(command: str) -> str:
        argv = shlex.split(command)
        out, i = [], 0
        while i < len(argv):
            a = argv[i]
            if a == "-Winvalid-pch":
                i += 1
            elif a == "-include" and i + 1 < len(argv) and argv[i + 1].endswith("cmake_pch.hxx"):
                i += 2
            else:
                out.append(a)
                i += 1
        return shlex.join(out)

    work = Path(tempfile.mkdtemp(prefix="velarin-tidy-"))
    db = []
    for _, e in entries:
        e = dict(e)
        e["command"] = clang_command(e["command"])
        db.append(e)
    # The keys hash the build's own commands: the rewritten ones name a temporary folder.
    (work / "compile_commands.json").write_text(json.dumps(db))

    common = hashlib.sha256()
    common.update(tidy_version().encode())
    common.update((ROOT / ".clang-tidy").read_bytes())
    # The filter names the clone's folder as a pattern (escaped): hashed with the folder out.
    common.update(HEADER_FILTER.replace(re.escape(str(ROOT)), "<root>").encode())
    deps = ninja_deps(build)
    hasher = Hasher(build)
    store = cache_dir()
    store.mkdir(parents=True, exist_ok=True)

    def key_of(rel: str, e: dict):
        argv = shlex.split(e["command"])
        output = argv[argv.index("-o") + 1] if "-o" in argv else None
        if not output or output not in deps:
            return None  # never compiled, or the build's record is stale: check it
        h = common.copy()
        h.update(rel.encode())
        h.update(e["command"].replace(str(ROOT), "<root>").encode())
        h.update(hasher.file(str(ROOT / rel)).encode())
        files = list(deps[output])
        # The build does not list what came in through the precompiled header: its own record
        # (the .gch's) does. Hashed too, so a new Qt version is seen.
        for i, a in enumerate(argv[:-1]):
            if a == "-include" and argv[i + 1].endswith("cmake_pch.hxx"):
                pch = os.path.relpath(argv[i + 1], e["directory"])
                files.append(argv[i + 1])
                files += deps.get(pch + ".gch", [])
        # In the order of what is hashed (names relative to the clone), not of the paths the
        # build recorded: those are absolute, and sort differently in another folder.
        hashed = {hasher.file(d) for d in files if not d.endswith(".gch")}
        # (.gch: the compiler's binary form of cmake_pch.hxx, which is hashed itself)
        for item in sorted(hashed):
            h.update(item.encode())
        return h.hexdigest()

    todo, skipped = [], 0
    for rel, e in entries:
        key = key_of(rel, e)  # e is the build's entry, not the rewritten one
        if not check_all and key and (store / key).exists():
            skipped += 1
        else:
            todo.append((rel, key))

    def run(item):
        rel, key = item
        proc = subprocess.run(
            ["clang-tidy", "-quiet", "-p", str(work), f"-header-filter={HEADER_FILTER}",
             str(ROOT / rel)], capture_output=True, text=True)
        found = proc.returncode != 0 or re.search(r"(warning|error):", proc.stdout)
        if not found and key:
            (store / key).touch()
        return rel, found, proc.stdout + proc.stderr

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for rel, found, output in pool.map(run, todo):
            if found:
                failed.append(rel)
                sys.stdout.write(f"--- {rel}\n{output}")
                sys.stdout.flush()
    shutil.rmtree(work, ignore_errors=True)

    print(f"tidy: {len(todo)} checked, {skipped} unchanged since a clean check ({store})")
    if failed:
        print(f"tidy: findings in {len(failed)} file(s): {' '.join(failed)}")
        return 1
    print("tidy: no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
