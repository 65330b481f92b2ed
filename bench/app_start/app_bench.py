"""Runs the start-up benchmark; called by run-app-bench inside a session bus and Xvfb.

Start-up is timed from just before the process is started to the line the process prints on
its first paint (VELARIN_PAINT_MARKS for the client). Each kind runs RUNS times, interleaved,
and the median counts. Most starts get fresh settings and caches; three kinds start an install
that an earlier (untimed) start left behind, as a student's would be: signed out (with the
settings' signed-out mark), and signed in with the student's saved replies and pictures.
Memory is the resident set a few seconds after the first paint; idle CPU is user+system time
and wake-ups are context switches (the main thread's and all threads'), over 30 s on the
dashboard, whose carousel keeps turning, then over 10 s minimised (the window's WM_STATE set
to iconic and the window unmapped, as a window manager does). Picture requests are counted in
the service's log over that last start, with an empty picture cache. The libraries are
counted as linked (ldd), as mapped at the login's first frame, and the loader's relocations
at start (LD_DEBUG=statistics).

The lecture rows come from bench_lecture_cycle (one process on xcb, where the lecture helper's
window is embedded): the client's resident memory before a lecture, with it open, after closing
it and after ten more cycles, with the helper's processes counted apart.

A slow service is the stand-in service behind a loopback proxy (DelayProxy) that hands every
byte the service sends back to the client SLOW_S seconds late; connections and requests pass
at once, so the connectivity probe succeeds and each reply arrives SLOW_S seconds after it left.
"""
import asyncio
import ctypes
import ctypes.util
import glob
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

BUILD, RUNS = sys.argv[1], int(sys.argv[2])
APP = os.path.join(BUILD, "velarin")
EMPTY = os.path.join(BUILD, "bench", "app_start", "bench_empty_window")
STORE = os.path.join(BUILD, "bench", "app_start", "bench_store_token")
CYCLE = os.path.join(BUILD, "bench", "app_start", "bench_lecture_cycle")
SERVICE = os.path.join(BUILD, "service", "velarin-service")
STUDENT = {"email": "student@velarin.test", "password": "student-pass-1",
           "mobile_id": "seed-student-device-01", "noti_id": ""}
SETTLE_S, IDLE_S, MINIMISED_S, MARK_TIMEOUT_S, SLOW_S = 5, 30, 10, 60, 3.0
TICK = os.sysconf("SC_CLK_TCK")
# Inside the HOME that run-app-bench makes and removes, so nothing is left behind.
work = tempfile.mkdtemp(prefix="velarin-app-bench-", dir=os.environ.get("HOME"))


SERVICE_LOG = os.path.join(work, "service.log")


def start_service():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    proc = subprocess.Popen([SERVICE, "--port", "0", "--db", ":memory:", "--hash-cost", "1"],
                            stdout=subprocess.PIPE, stderr=open(SERVICE_LOG, "w"), env=env,
                            text=True)
    line = proc.stdout.readline()
    if "listening on" not in line:
        sys.exit("the service did not start: " + line)
    return proc, line.split("listening on", 1)[1].strip()


class DelayProxy:
    """A loopback TCP proxy in its own thread in front of the service at `root`: what the
    client sends goes on at once, what the service answers reaches the client `delay` s late."""

    def __init__(self, root, delay):
        self.upstream = urllib.parse.urlparse(root).port
        self.delay = delay
        self.port = None
        ready = threading.Event()
        threading.Thread(target=lambda: asyncio.run(self.serve(ready)), daemon=True).start()
        if not ready.wait(10):
            sys.exit("the delaying proxy did not start")
        self.root = "http://127.0.0.1:%d/" % self.port

    async def serve(self, ready):
        server = await asyncio.start_server(self.connection, "127.0.0.1", 0)
        self.port = server.sockets[0].getsockname()[1]
        ready.set()
        async with server:
            await server.serve_forever()

    async def connection(self, client_in, client_out):
        try:
            service_in, service_out = await asyncio.open_connection("127.0.0.1", self.upstream)
        except OSError:
            client_out.close()
            return
        late = asyncio.Queue()
        await asyncio.gather(self.pump(client_in, service_out),
                             self.receive(service_in, late), self.hand_back(late, client_out),
                             return_exceptions=True)
        for writer in (client_out, service_out):
            writer.close()

    @staticmethod
    async def pump(reader, writer):
        try:
            while data := await reader.read(65536):
                writer.write(data)
                await writer.drain()
        finally:
            writer.close()

    @staticmethod
    async def receive(reader, late):
        # Each piece is stamped when it arrives, so pieces keep their spacing, only later.
        try:
            while data := await reader.read(65536):
                late.put_nowait((time.monotonic(), data))
        finally:
            late.put_nowait((time.monotonic(), b""))

    async def hand_back(self, late, writer):
        try:
            while True:
                arrived, data = await late.get()
                await asyncio.sleep(max(0.0, arrived + self.delay - time.monotonic()))
                if not data:
                    break
                writer.write(data)
                await writer.drain()
        finally:
            writer.close()


def sign_in(root):
    body = urllib.parse.urlencode(STUDENT).encode()
    with urllib.request.urlopen(root + "api/login", body, timeout=30) as reply:
        return json.load(reply)["access_token"]


def write_config(name, root, keychain):
    port = urllib.parse.urlparse(root).port
    path = os.path.join(work, name + ".conf")
    with open(path, "w") as f:
        f.write("[General]\nserviceRoot=%s\nprobePort=%d\nkeychainService=%s\n"
                "deviceId=%s\nrequestTimeoutSeconds=30\n"
                % (root, port, keychain, STUDENT["mobile_id"]))
    return path


def launch(command, config=None, no_gl=False, install=None):
    """Starts a process with fresh settings and caches, or those of `install` (a folder an
    earlier start used); returns it and its start time.
    no_gl: without the X11 OpenGL integration, so no OpenGL context can be made at start."""
    fresh = install or tempfile.mkdtemp(dir=work)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", VELARIN_PAINT_MARKS="1",
               XDG_CONFIG_HOME=fresh + "/config", XDG_DATA_HOME=fresh + "/data",
               XDG_CACHE_HOME=fresh + "/cache")
    if no_gl:
        env["QT_XCB_GL_INTEGRATION"] = "none"
    if config:
        env["VELARIN_CONFIG"] = config
    log = open(os.path.join(fresh, "stderr.log"), "w")
    started = time.time()
    proc = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=log, env=env, text=True)
    return proc, started


def wait_mark(proc, screen):
    deadline = time.time() + MARK_TIMEOUT_S
    while time.time() < deadline:
        line = proc.stdout.readline()
        if not line:
            break
        parts = line.split()
        if len(parts) == 3 and parts[0] == "velarin-paint" and parts[1] == screen:
            return int(parts[2]) / 1000.0
    stop(proc)
    sys.exit("no first paint of %s (exit %s)" % (screen, proc.poll()))


def stop(proc):
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def cpu_s(pid):
    """User and system time so far, in seconds (the threads that ended included)."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK  # utime, stime


def picture_requests(since):
    """The picture requests the service logged after byte `since` of its log ("GET path
    status ms" a line): how many, and for how many distinct pictures."""
    paths = []
    with open(SERVICE_LOG) as f:
        f.seek(since)
        for line in f:
            fields = line.split()
            if len(fields) > 1 and fields[0] == "GET" and ("/images/" in fields[1]
                                                          or "/vi/" in fields[1]):
                paths.append(fields[1])
    return len(paths), len(set(paths))


def multimedia_loaded(pid):
    with open("/proc/%d/maps" % pid) as f:
        return "libQt6Multimedia" in f.read()


def webview_loaded(pid):
    with open("/proc/%d/maps" % pid) as f:
        maps = f.read()
    return "velarin_webview" in maps or "WebEngine" in maps


def lecture_cycle():
    """The lecture open/close cycle's figures (see bench_lecture_cycle), or None."""
    if not os.path.exists(CYCLE):
        return None
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    out = subprocess.run([CYCLE], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env,
                         text=True, timeout=600).stdout
    for line in out.splitlines():
        if line.startswith("velarin-lecture-cycle "):
            return json.loads(line.split(" ", 1)[1])
    return None


def timed(command, screen, config=None, no_gl=False, install=None):
    proc, started = launch(command, config, no_gl, install)
    ms = (wait_mark(proc, screen) - started) * 1000.0
    return proc, ms


SWITCHES = ("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")


def switches(pid):
    """Context switches so far (voluntary and not) of each thread, by thread id."""
    counts = {}
    for status in glob.glob("/proc/%d/task/*/status" % pid):
        try:
            with open(status) as f:
                counts[status.split("/")[4]] = sum(int(line.split()[1]) for line in f
                                                   if line.startswith(SWITCHES))
        except OSError:
            continue  # a thread that ended meanwhile
    return counts


def idle_over(proc, seconds):
    """CPU in % of a core, and wake-ups per second of the main thread and of all threads
    (a thread that ended meanwhile is not counted; one that began counts from its start)."""
    cpu0, before, t0 = cpu_s(proc.pid), switches(proc.pid), time.time()
    time.sleep(seconds)
    cpu1, after, t1 = cpu_s(proc.pid), switches(proc.pid), time.time()
    span = t1 - t0
    main = after.get(str(proc.pid), 0) - before.get(str(proc.pid), 0)
    every = sum(n - before.get(tid, 0) for tid, n in after.items())
    return (cpu1 - cpu0) / span * 100.0, main / span, every / span


class Iconify:
    """Minimises and restores a window the way a window manager does: WM_STATE iconic (or
    normal) and the window unmapped (or mapped), through Xlib."""

    def __init__(self):
        self.x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XInternAtom.restype = ctypes.c_ulong
        self.x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                           ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                           ctypes.c_void_p, ctypes.c_int]
        for name in ("XMapWindow", "XUnmapWindow"):
            getattr(self.x, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        self.wm_state = self.x.XInternAtom(self.display, b"WM_STATE", 0)

    def set(self, window, iconic):
        data = (ctypes.c_long * 2)(3 if iconic else 1, 0)
        self.x.XChangeProperty(self.display, window, self.wm_state, self.wm_state, 32, 0,
                               ctypes.cast(data, ctypes.c_void_p), 2)
        (self.x.XUnmapWindow if iconic else self.x.XMapWindow)(self.display, window)
        self.x.XFlush(self.display)


def window_of(pid):
    """The process's main window, by xdotool (its pid and title, mapped)."""
    command = ["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
               "--name", "Velarin"]
    out = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                         text=True).stdout
    ids = [int(w) for w in out.split()]
    return ids[-1] if ids else None


def mapped_libraries(pid):
    with open("/proc/%d/maps" % pid) as f:
        return len({line.split()[-1] for line in f if ".so" in line.split()[-1]})


def linked_libraries(path):
    out = subprocess.run(["ldd", path], stdout=subprocess.PIPE, text=True).stdout
    return len([line for line in out.splitlines() if line.strip()])


def relocations(command, config=None):
    """The loader's relocation count and time (cycles) at start, LD_DEBUG=statistics."""
    fresh = tempfile.mkdtemp(dir=work)
    env = dict(os.environ, LD_DEBUG="statistics", QT_QPA_PLATFORM="offscreen",
               XDG_CONFIG_HOME=fresh + "/config", XDG_DATA_HOME=fresh + "/data",
               XDG_CACHE_HOME=fresh + "/cache")
    if config:
        env["VELARIN_CONFIG"] = config
    proc = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            env=env, text=True)
    count = cycles = None
    for line in proc.stderr:
        if "number of relocations:" in line and count is None:
            count = int(line.split(":")[-1])
        elif "total startup time in dynamic loader:" in line and cycles is None:
            cycles = int(line.split(":")[-1].split()[0])
        if count is not None and cycles is not None:
            break
    stop(proc)
    return count, cycles


def prepare_install(command, screen, conf, linger_s):
    """An install as a student's would be after one start: runs the app to `screen`, lets it
    settle `linger_s` (replies and pictures saved), ends it; returns the install's folder."""
    install = tempfile.mkdtemp(dir=work)
    proc, _ = timed(command, screen, conf, install=install)
    time.sleep(linger_s)
    stop(proc)
    return install


def main():
    service, root = start_service()
    try:
        token = sign_in(root)
        subprocess.run([STORE, "VelarinBench", token], check=True)
        login_conf = write_config("login", root, "VelarinBenchSignedOut")
        home_conf = write_config("home", root, "VelarinBench")
        slow_conf = write_config("slow", DelayProxy(root, SLOW_S).root, "VelarinBench")

        # One untimed start of each warms the disk cache alike.
        for command, screen, conf in (([EMPTY], "EmptyWindow", None),
                                      ([APP], "LoginScreen", login_conf),
                                      ([APP], "HomeScreen", home_conf)):
            stop(timed(command, screen, conf)[0])
        # A signed-out install (its first start found nobody signed in) and a signed-in one
        # with the student's saved replies and pictures.
        signed_out = prepare_install([APP], "LoginScreen", login_conf, 1)
        saved = prepare_install([APP], "HomeScreen", home_conf, SETTLE_S)

        # Qt::AA_ShareOpenGLContexts makes QApplication create an OpenGL context at once; only
        # the lecture helper sets it now. The "+gl" and "no GL" rows show what it would cost.
        # "window": the first painted frame of the main window, whatever it shows (with a
        # stored token, the splash while the first data loads).
        kinds = (("empty", [EMPTY], "EmptyWindow", None, False, None),
                 ("empty+gl", [EMPTY, "--share-gl"], "EmptyWindow", None, False, None),
                 ("window", [APP], "MainWindow", home_conf, False, None),
                 ("window-slow", [APP], "MainWindow", slow_conf, False, None),
                 ("login", [APP], "LoginScreen", login_conf, False, signed_out),
                 ("login-first", [APP], "LoginScreen", login_conf, False, None),
                 ("home", [APP], "HomeScreen", home_conf, False, None),
                 ("home-saved", [APP], "HomeScreen", home_conf, False, saved),
                 ("login-nogl", [APP], "LoginScreen", login_conf, True, signed_out),
                 ("home-nogl", [APP], "HomeScreen", home_conf, True, None))
        times = {kind: [] for kind, *_ in kinds}
        login_libraries = []
        for _ in range(RUNS):
            for kind, command, screen, conf, no_gl, install in kinds:
                proc, ms = timed(command, screen, conf, no_gl, install)
                times[kind].append(ms)
                if kind == "login":
                    login_libraries.append(mapped_libraries(proc.pid))
                stop(proc)
        empty_libraries = []
        for _ in range(3):
            proc, _ = timed([EMPTY], "EmptyWindow")
            empty_libraries.append(mapped_libraries(proc.pid))
            stop(proc)
        linked = linked_libraries(APP), linked_libraries(EMPTY)
        relocs = [relocations([APP], login_conf), relocations([EMPTY])]

        proc, _ = timed([EMPTY], "EmptyWindow")
        time.sleep(SETTLE_S)
        empty_rss = rss_mb(proc.pid)
        stop(proc)
        proc, _ = timed([EMPTY, "--share-gl"], "EmptyWindow")
        time.sleep(SETTLE_S)
        gl_rss = rss_mb(proc.pid)
        stop(proc)

        proc, _ = timed([APP], "HomeScreen", home_conf, no_gl=True)
        time.sleep(SETTLE_S)
        nogl_rss = rss_mb(proc.pid)
        stop(proc)

        log_start = os.path.getsize(SERVICE_LOG)
        proc, _ = timed([APP], "HomeScreen", home_conf)
        time.sleep(SETTLE_S)
        home_rss = rss_mb(proc.pid)
        pictures_asked, pictures = picture_requests(log_start)
        webview = webview_loaded(proc.pid)
        multimedia = multimedia_loaded(proc.pid)
        idle, idle_main, idle_all = idle_over(proc, IDLE_S)
        window = window_of(proc.pid)
        minimised = None
        if window:
            iconify = Iconify()
            iconify.set(window, True)
            time.sleep(1)  # the window manager's part is done; what follows is the app's
            minimised = idle_over(proc, MINIMISED_S)
            iconify.set(window, False)
        alive = proc.poll() is None
        stop(proc)
    finally:
        stop(service)
    cycle = lecture_cycle()

    base = statistics.median(times["empty"])
    gl = statistics.median(times["empty+gl"])
    window = statistics.median(times["window"])
    window_slow = statistics.median(times["window-slow"])
    login = statistics.median(times["login"])
    login_first = statistics.median(times["login-first"])
    home = statistics.median(times["home"])
    home_saved = statistics.median(times["home-saved"])
    login_nogl = statistics.median(times["login-nogl"])
    home_nogl = statistics.median(times["home-nogl"])

    def verdict(ok):
        return "met" if ok else "MISSED"

    rows = [
        ("Empty Qt Widgets window, first paint", "%.0f ms" % base, "1.00x", "baseline"),
        ("Empty window + shared GL contexts (for reference)", "%.0f ms" % gl,
         "%.2fx" % (gl / base), "-"),
        ("Start to first painted frame (stored token)", "%.0f ms" % window,
         "%.2fx" % (window / base), "-"),
        ("  the same, service answering after %.0f s" % SLOW_S, "%.0f ms" % window_slow,
         "%.2fx" % (window_slow / base), "<= 3x " + verdict(window_slow / base <= 3.0)),
        ("Start to first painted login frame (signed out)", "%.0f ms" % login,
         "%.2fx" % (login / base), "<= 1.5x " + verdict(login / base <= 1.5)),
        ("  the same, first start of an install (no mark)", "%.0f ms" % login_first,
         "%.2fx" % (login_first / base), "-"),
        ("  the same without an OpenGL context (reference)", "%.0f ms" % login_nogl,
         "%.2fx" % (login_nogl / base), "-"),
        ("Start to home shell (stored token)", "%.0f ms" % home, "%.2fx" % (home / base),
         "<= 2x " + verdict(home / base <= 2.0)),
        ("Start to home shell with saved data, first frame", "%.0f ms" % home_saved,
         "%.2fx" % (home_saved / base), "<= 1.5x " + verdict(home_saved / base <= 1.5)),
        ("  the same without an OpenGL context (reference)", "%.0f ms" % home_nogl,
         "%.2fx" % (home_nogl / base), "-"),
        ("Resident memory, empty window", "%.1f MB" % empty_rss, "1.00x", "baseline"),
        ("Resident memory, empty window + shared GL contexts", "%.1f MB" % gl_rss,
         "%.2fx" % (gl_rss / empty_rss), "-"),
        ("Resident memory, home shell", "%.1f MB" % home_rss, "%.2fx" % (home_rss / empty_rss),
         "<= 2x " + verdict(home_rss / empty_rss <= 2.0)),
        ("  the same without an OpenGL context (reference)", "%.1f MB" % nogl_rss,
         "%.2fx" % (nogl_rss / empty_rss), "-"),
        ("Picture requests, home shell start (fresh cache)",
         "%d for %d pictures" % (pictures_asked, pictures), "",
         "one each " + verdict(pictures_asked == pictures)),
        ("Web engine mapped in the client on the home shell", "yes" if webview else "no", "",
         "no " + verdict(not webview)),
        ("QtMultimedia mapped on the home shell", "yes" if multimedia else "no", "",
         "no " + verdict(not multimedia)),
        ("Idle CPU on the dashboard, %d s" % IDLE_S, "%.2f %%" % idle, "",
         "<= 0.3 % of a core " + verdict(idle <= 0.3 and alive)),
        ("  wake-ups per second, main thread / all threads",
         "%.1f / %.1f" % (idle_main, idle_all), "", "-"),
    ]
    if minimised:
        rows += [
            ("Idle CPU minimised, %d s" % MINIMISED_S, "%.2f %%" % minimised[0], "", "-"),
            ("  wake-ups per second, main thread / all threads",
             "%.1f / %.1f" % minimised[1:], "", "main thread ~0 " + verdict(minimised[1] < 0.5)),
        ]
    else:
        rows.append(("Idle minimised", "not measured (no window found)", "", "MISSED"))
    rows += [
        ("Libraries linked (ldd), client / empty window", "%d / %d" % linked, "", "-"),
        ("Libraries mapped at the first frame, login / empty window",
         "%d / %d" % (statistics.median(login_libraries), statistics.median(empty_libraries)),
         "", "-"),
        ("Loader relocations at start, client / empty window",
         "%s / %s" % (relocs[0][0], relocs[1][0]), "", "-"),
        ("Loader start-up time, client / empty window (cycles)",
         "%s / %s" % (relocs[0][1], relocs[1][1]), "", "-"),
    ]
    if cycle:
        before = cycle["clientBefore"]
        first = cycle["clientAfterFirstClose"]
        ten = cycle["clientAfterTenMore"]
        rows += [
            ("Lecture: open to its video playing (median of %d, %s)"
             % (len(cycle["openMs"]), cycle["showing"].lower()),
             "%.0f ms" % statistics.median(cycle["openMs"]), "", "-"),
            ("Lecture: client memory before the first lecture", "%.1f MB" % before, "1.00x",
             "baseline"),
            ("Lecture: client memory with the page open", "%.1f MB" % max(cycle["clientOpen"]),
             "%.2fx" % (max(cycle["clientOpen"]) / before), "-"),
            ("Lecture: helper and its engine processes, RSS sum (apart)",
             "%.1f MB" % statistics.median(cycle["helperRss"]), "", "-"),
            ("Lecture: helper and its engine processes, PSS sum (apart)",
             "%.1f MB" % statistics.median(cycle["helperPss"]), "", "-"),
            ("Lecture: client memory after closing it", "%.1f MB" % first,
             "%.3fx" % (first / before), "<= 1.05x " + verdict(first / before <= 1.05)),
            ("Lecture: client memory after 10 more cycles", "%.1f MB" % ten,
             "%+.1f %%" % ((ten - first) / first * 100.0),
             "grows nothing (<= +1 %%) %s, helpers ended %s"
             % (verdict(ten <= first * 1.01), verdict(cycle["helpersEnded"]))),
        ]
    else:
        rows.append(("Lecture open/close cycle", "not measured", "", "MISSED"))
    print("Velarin start-up bench, median of %d runs each; raw ms: %s"
          % (RUNS, "; ".join("%s %s" % (k, [round(t) for t in v]) for k, v in times.items())))
    widths = [max(len(r[i]) for r in rows) for i in range(4)]
    header = ("Measure", "Value", "Ratio", "Goal")
    widths = [max(w, len(h)) for w, h in zip(widths, header)]
    line = "  ".join("%%-%ds" % w for w in widths)
    print(line % header)
    print(line % tuple("-" * w for w in widths))
    for r in rows:
        print(line % r)


if __name__ == "__main__":
    main()
