"""Runs the start-up benchmark; called by run-app-bench inside a session bus and Xvfb.

Start-up is timed from just before the process is started to the line the process prints on
its first paint (VELARIN_PAINT_MARKS for the client). Each kind runs RUNS times, interleaved,
and the median counts. Memory is the resident set a few seconds after the first paint; idle
CPU is user+system time over 30 s on the dashboard, whose carousel keeps turning. Picture
requests are counted in the service's log over that last start, with an empty picture cache.

The lecture rows come from bench_lecture_cycle (one process on xcb, where the lecture helper's
window is embedded): the client's resident memory before a lecture, with it open, after closing
it and after ten more cycles, with the helper's processes counted apart.

A slow service is the stand-in service behind a loopback proxy (DelayProxy) that hands every
byte the service sends back to the client SLOW_S seconds late; connections and requests pass
at once, so the connectivity probe succeeds and each reply arrives SLOW_S seconds after it left.
"""
import asyncio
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
SETTLE_S, IDLE_S, MARK_TIMEOUT_S, SLOW_S = 5, 30, 60, 3.0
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


def launch(command, config=None, no_gl=False):
    """Starts a process with fresh settings and caches; returns it and its start time.
    no_gl: without the X11 OpenGL integration, so no OpenGL context can be made at start."""
    fresh = tempfile.mkdtemp(dir=work)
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


def timed(command, screen, config=None, no_gl=False):
    proc, started = launch(command, config, no_gl)
    ms = (wait_mark(proc, screen) - started) * 1000.0
    return proc, ms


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


        # Qt::AA_ShareOpenGLContexts makes QApplication create an OpenGL context at once; only
        # the lecture helper sets it now. The "+gl" and "no GL" rows show what it would cost.
        # "window": the first painted frame of the main window, whatever it shows (with a
        # stored token, the splash while the first data loads).
        kinds = (("empty", [EMPTY], "EmptyWindow", None, False),
                 ("empty+gl", [EMPTY, "--share-gl"], "EmptyWindow", None, False),
                 ("window", [APP], "MainWindow", home_conf, False),
                 ("window-slow", [APP], "MainWindow", slow_conf, False),
                 ("login", [APP], "LoginScreen", login_conf, False),
                 ("home", [APP], "HomeScreen", home_conf, False),
                 ("login-nogl", [APP], "LoginScreen", login_conf, True),
                 ("home-nogl", [APP], "HomeScreen", home_conf, True))
        times = {kind: [] for kind, *_ in kinds}
        for _ in range(RUNS):
            for kind, command, screen, conf, no_gl in kinds:
                proc, ms = timed(command, screen, conf, no_gl)
                times[kind].append(ms)
                stop(proc)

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
        before, t0 = cpu_s(proc.pid), time.time()
        time.sleep(IDLE_S)
        idle = (cpu_s(proc.pid) - before) / (time.time() - t0) * 100.0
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
    home = statistics.median(times["home"])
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
        ("Start to first painted login frame", "%.0f ms" % login, "%.2fx" % (login / base),
         "<= 1.5x " + verdict(login / base <= 1.5)),
        ("  the same without an OpenGL context (reference)", "%.0f ms" % login_nogl,
         "%.2fx" % (login_nogl / base), "-"),
        ("Start to home shell (stored token)", "%.0f ms" % home, "%.2fx" % (home / base),
         "<= 2x " + verdict(home / base <= 2.0)),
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
         "< 1 % of a core " + verdict(idle < 1.0 and alive)),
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
