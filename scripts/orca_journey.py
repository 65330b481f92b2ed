"""What a screen reader says over the client (run it through scripts/orca-journey).

Orca runs headless beside the client with its debug log as the ears: every "SPEECH OUTPUT"
line is what a student would hear. The journey moves the keyboard focus as a student does
(Tab, the arrows; X key presses) and checks, after each move, that Orca spoke the control the
focus reached by its accessible name (and its role, for the roles Orca names), and that it
never announced a container with no name ("layered pane", "panel", ...). Screens are opened
through the accessibility bus (a11y_journey's helpers) and then walked by keyboard: the login
card, the home shell's tabs, a catalogue list, a subject's lectures and its notes, a lecture's
page and its notes panel. In Arabic, then in English, each with a fresh install.

Orca gets a private preferences folder: no speech server (the log is enough, so nothing is
spawned), no braille, no key echo, and its debug log written line by line.
Exits non-zero with the step that failed; prints what Orca said at each step.
"""
import json
import os
import re
import subprocess
import sys
import time
import urllib.parse
import urllib.request

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import a11y_journey as bus  # noqa: E402  (reads BUILD, WORK, SOURCE from the command line)

WORK = bus.WORK
PASSWORD = "orca-pass-1"
# Roles Orca names when the focus lands on such a control (list items are read by name).
SPOKEN_ROLES = {"push button", "page tab", "text", "password text", "check box",
                "radio button", "combo box", "toggle button"}
ITEM_ROLES = {"list item", "table cell", "tree item"}
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:voice=\S+\s*)?[\[{].*$")


# Roles of containers: said alone, they announce a container with no name. (A control's own
# role may follow its name as a line of its own: "My notes." "list.")
CONTAINER_ROLES = {"layered pane", "panel", "filler", "scroll pane", "section", "split pane",
                   "viewport", "internal frame", "redundant object", "grouping", "frame",
                   "unknown"}


class Orca:
    """Orca with a private preferences folder, heard through its debug log."""

    def __init__(self, folder):
        prefs = os.path.join(folder, "orca")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
            json.dump({"general": {"speechServerFactory": "", "enableBraille": False,
                                   "enableKeyEcho": False, "enableSound": False},
                       "profiles": {"default": {"profile": ["Default", "default"]}},
                       "pronunciations": {}, "keybindings": {}}, f)
        # Orca loads this from its preferences folder: its log, one line at a time.
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as f:
            f.write("import orca.debug\nif orca.debug.debugFile:\n"
                    "    orca.debug.debugFile.reconfigure(line_buffering=True)\n")
        self.path = os.path.join(folder, "orca-debug.log")
        open(self.path, "w").close()
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8", LANGUAGE="")
        self.process = subprocess.Popen(["orca", "-u", prefs, "--debug-file", self.path],
                                        env=env, stdout=open(os.path.join(folder, "orca.out"),
                                                             "w"), stderr=subprocess.STDOUT)
        self.log = open(self.path, encoding="utf-8", errors="replace")
        self.heard = []  # everything said, for the report
        if not any("Screen reader on" in s for s in self.hear(until="Screen reader on",
                                                             timeout=30)):
            raise SystemExit("FAILED: Orca did not start (see orca.out beside its log)")

    def new(self):
        said = []
        while True:
            where = self.log.tell()
            line = self.log.readline()
            if not line:
                break
            if not line.endswith("\n"):  # a line still being written
                self.log.seek(where)
                break
            match = SPEECH.search(line)
            if match:
                said.append(bus.plain(match.group(1)))
        self.heard += said
        return said

    def hear(self, until=None, quiet=0.35, timeout=4.0):
        """What Orca says from now: until a line contains `until`, or until it has said
        something and then kept quiet for `quiet` seconds, or `timeout`."""
        said, last = [], None
        deadline = time.time() + timeout
        while time.time() < deadline:
            fresh = self.new()
            if fresh:
                said += fresh
                last = time.time()
                if until and any(until in s for s in fresh):
                    break
            if not until and last and time.time() - last > quiet:
                break
            if self.process.poll() is not None:
                raise SystemExit(f"FAILED: Orca ended with {self.process.returncode}")
            time.sleep(0.05)
        return said

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(5)


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True, timeout=10)


def focused():
    """The innermost control that has the focus, from the accessibility bus."""
    app = bus.app_root()
    hit = None
    if app is not None:
        app.clearCache()  # states as they are now: an item's cached "focused" can outlive it
    for node in bus.walk(app) if app is not None else []:
        try:
            if not node.getState().contains(pyatspi.STATE_FOCUSED):
                continue
            # Qt marks a list's current item focused even while the list is not.
            if node.getRoleName() in ITEM_ROLES and \
               not node.parent.getState().contains(pyatspi.STATE_FOCUSED):
                continue
            hit = node
        except Exception:
            continue
    return hit


def describe(node):
    try:
        return f"{node.getRoleName()} {bus.plain(node.name)!r}"
    except Exception:
        return "(gone)"


def check_silent_containers(said, where):
    for line in said:
        if line.strip().rstrip(".").strip() in CONTAINER_ROLES:
            raise SystemExit(f"FAILED: {where}: Orca announced a container with no name: "
                             f"{line!r} (all: {said})")


def move(orca, keys, where, expect=None, role=None):
    """Presses the key; Orca must speak the control the focus reached by its name (and its
    role where Orca names it). With `expect`, that control must be this one. Returns it."""
    orca.new()
    key(keys)
    said = orca.hear()
    # The bus may answer late on a busy machine: look again for a moment before judging.
    deadline = time.time() + 3
    while True:
        node = focused()
        name = bus.plain(node.name) if node is not None else ""
        if (name and any(name in line for line in said)) or time.time() > deadline:
            break
        time.sleep(0.2)
        said += orca.new()
    step = f"{where}: {keys}"
    print(f"  {keys:10} -> {describe(node) if node else '(no focus)'}: {said}", flush=True)
    check_silent_containers(said, step)
    if node is None:
        raise SystemExit(f"FAILED: {step}: nothing has the focus")
    name, node_role = bus.plain(node.name), node.getRoleName()
    if not name:
        raise SystemExit(f"FAILED: {step}: the focus reached a {node_role} with no name")
    if expect is not None and (name, role or node_role) != (expect, node_role):
        raise SystemExit(f"FAILED: {step}: the focus reached {describe(node)}, "
                         f"not {role or ''} {expect!r}")
    if not any(name in line for line in said):
        raise SystemExit(f"FAILED: {step}: the focus reached {describe(node)}, and Orca said "
                         f"{said or 'nothing'}")
    if node_role in SPOKEN_ROLES and not any(name in line and node_role in line
                                               for line in said):
        raise SystemExit(f"FAILED: {step}: Orca did not say {describe(node)} with its role: "
                         f"{said}")
    return node


def cycle(orca, where, limit=16, keys="Tab"):
    """Tabs until the focus comes back where it started; every stop is spoken. Returns the
    names in the order met."""
    names = []
    for _ in range(limit):
        node = move(orca, keys, where)
        name = (node.getRoleName(), bus.plain(node.name))
        if names and name == names[0]:
            return names
        names.append(name)
    raise SystemExit(f"FAILED: {where}: Tab did not come round in {limit} presses: {names}")


def tab_to(orca, name, where, limit=16, keys="Tab"):
    for _ in range(limit):
        if bus.plain(move(orca, keys, where).name) == name:
            return
    raise SystemExit(f"FAILED: {where}: Tab never reached {name!r}")


def wait_enabled(name, timeout=40):
    deadline = time.time() + timeout
    while time.time() < deadline:
        node = bus.find(name, bus.BUTTONS, timeout=timeout)
        if node.getState().contains(pyatspi.STATE_SENSITIVE):
            return node
        time.sleep(0.2)
    raise SystemExit(f"FAILED: {name!r} never became usable")


def window_id():
    deadline = time.time() + 30
    while time.time() < deadline:
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velarin$"],
                             capture_output=True, text=True, timeout=10).stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.1)
    raise SystemExit("FAILED: the client's window never showed")


def call(root, path, token=None, **fields):
    headers = {"Accept": "application/json"}
    if token:
        headers["Authorization"] = "Bearer " + token
    request = urllib.request.Request(root + "api/" + path, headers=headers,
                                     data=urllib.parse.urlencode(fields).encode())
    with urllib.request.urlopen(request, timeout=10) as reply:
        return json.load(reply)


def student_with_course(service, service_bin, db, cat, language):
    """An account bound to this run's device that owns the first level's course."""
    email = f"orca.{language}@academy.example"
    subprocess.run([service_bin, "--db", db, "--hash-cost", "1", "account", email, PASSWORD,
                    "Orca " + language, "0791112223"], check=True, capture_output=True,
                   timeout=30)
    token = call(service.root, "login", email=email, password=PASSWORD,
                 mobile_id="orca-" + language)["access_token"]
    level = cat.levels[0]
    course = cat.course_of(level)
    code = bus.issue_code(service_bin, db, "course", course["id"])
    reply = call(service.root, "buy/course", token, course_id=course["id"], code=code)
    if reply.get("status") != "success":
        raise SystemExit(f"FAILED: the course could not be bought: {reply}")
    subject = cat.subjects_of(course, level)[0]
    return email, level, course, subject


def fresh_install(language, service):
    folder = os.path.join(WORK, language)
    home = os.path.join(folder, "home")
    os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                      XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                      XDG_CACHE_HOME=os.path.join(home, ".cache"))
    os.makedirs(home, exist_ok=True)
    if language == "en":  # the language chosen last, as the profile keeps it
        prefs = os.path.join(home, ".config", "Velarin", "Velarin")
        os.makedirs(prefs, exist_ok=True)
        with open(os.path.join(prefs, "preferences.ini"), "w") as f:
            f.write('[General]\nvelarin_locale="\\"en_US\\""\nkey_Language="\\"en\\""\n')
    conf = os.path.join(folder, "velarin.conf")
    with open(conf, "w") as f:
        f.write("[General]\nserviceRoot={0}\nvideoPageRoot={0}video/\nyoutubeLinkRoot={0}media/\n"
                "youtubeImageRoot={0}\nyoutubeEmbedRoot={0}embed/\n"
                "placeholderImageUrl={0}images/placeholder.jpg\nprobePort={1}\n"
                "requestTimeoutSeconds=10\ndeviceId=orca-{2}\nkeychainService=velarin-orca-{2}\n"
                .format(service.root, service.port, language))
    return folder, conf


def journey(language, service, service_bin, db, cat):
    tr = bus.tr
    bus.LANGUAGE = language
    # The next tile in reading order: leftwards in Arabic.
    forward, backward = ("Left", "Right") if language == "ar" else ("Right", "Left")
    folder, conf = fresh_install(language, service)
    email, level, course, subject = student_with_course(service, service_bin, db, cat, language)
    lecture = cat.first_lecture(subject)
    orca = Orca(folder)
    client = None
    try:
        bus.step("the window opens on the login card")
        client = bus.start_client(conf)
        # The pointer off the window: X gives the keys to the window under the pointer when
        # that lies inside the focused one, and the lecture's page is a window of the helper.
        subprocess.run(["xdotool", "mousemove", "1279", "799"], check=True, timeout=10)
        # Into the window once the login card is there (the start-up builds it behind the
        # splash).
        bus.find(tr("Login"), bus.BUTTONS, timeout=30)
        subprocess.run(["xdotool", "windowfocus", "--sync", window_id()], check=True, timeout=10)
        said = orca.hear(until=tr("Email"), timeout=20)
        print("  window    ->", said, flush=True)
        check_silent_containers(said, "entering the window")
        if not any("Velarin" in s and "frame" in s for s in said) or \
           not any(tr("Email") in s and "text" in s for s in said):
            raise SystemExit(f"FAILED: entering the window, Orca said {said}")

        bus.step("Tab through the login card, in reading order")
        for name, role in ((tr("Password"), "password text"),
                           (tr("Did you forget your password?"), "push button"),
                           (tr("Login"), "push button"), (tr("Register"), "push button"),
                           (tr("About"), "push button"), (tr("Skip >>"), "push button"),
                           (tr("Email"), "text"), (tr("Password"), "password text")):
            move(orca, "Tab", "login card", name, role)

        bus.step("sign in from the keyboard")
        key("shift+Tab")
        orca.hear()
        subprocess.run(["xdotool", "type", "--delay", "20", email], check=True, timeout=30)
        move(orca, "Tab", "login card", tr("Password"), "password text")
        subprocess.run(["xdotool", "type", "--delay", "20", PASSWORD], check=True, timeout=30)
        key("Return")
        bus.find(tr("Logout"), bus.BUTTONS, timeout=40)
        orca.hear(timeout=2)

        bus.step("the home shell: its bar and its tabs")
        tab_to(orca, tr("Home"), "home shell")
        move(orca, "Tab", "home shell", tr("My Courses"), "page tab")
        move(orca, "Tab", "home shell", tr("My Subjects"), "page tab")
        cycle(orca, "home shell", limit=30)

        bus.step("a catalogue list: the countries, tile by tile")
        bus.press(tr(cat.category["name"]))
        bus.find(tr("Global"))
        orca.hear(timeout=2)
        cycle(orca, "sections")
        bus.press(tr("Global"))
        bus.find(cat.country["name"])
        orca.hear(timeout=2)
        tab_to(orca, cat.country["name"], "countries")
        countries = [c["name"] for c in bus.api(service.root, "countries",
                                                category_id=cat.category["id"])[1:]]
        for name in countries[1:3]:
            move(orca, forward, "countries", name, "list item")
        cycle(orca, "countries")

        bus.step("a subject's lectures, then its notes")
        bus.press(cat.country["name"])
        bus.press(cat.university["name"])
        bus.press(level["name"])
        bus.press(course["name"])
        bus.press(subject["name"])
        bus.find(lecture)
        orca.hear(timeout=2)
        tab_to(orca, lecture, "lectures")
        cycle(orca, "lectures")
        tab_to(orca, tr("Lectures"), "lectures")
        move(orca, forward, "lectures", tr("My notes"), "check box")
        key("space")
        bus.find(tr("No notes yet"), {"label"})
        orca.hear()
        cycle(orca, "subject notes")
        tab_to(orca, tr("My notes"), "subject notes")
        move(orca, backward, "subject notes", tr("Lectures"), "check box")
        key("space")
        bus.find(lecture)
        orca.hear()

        bus.step("a lecture's page and its notes panel")
        bus.press(lecture)
        service.wait_log("GET /media/")
        wait_enabled(tr("Add a note"))
        orca.hear(timeout=3)
        cycle(orca, "lecture page", keys="shift+Tab")
        tab_to(orca, tr("Add a note"), "lecture page", keys="shift+Tab")
        key("Return")
        said = orca.hear()
        node = focused()
        print(f"  Return     -> {describe(node) if node else '(no focus)'}: {said}", flush=True)
        check_silent_containers(said, "a new note")
        if node is None or node.getRoleName() != "text" or not node.name or \
           not any(bus.plain(node.name) in s for s in said):
            raise SystemExit(f"FAILED: a new note: the focus reached "
                             f"{describe(node) if node else 'nothing'}, Orca said {said}")
        subprocess.run(["xdotool", "type", "--delay", "20", "Orca note " + language],
                       check=True, timeout=30)
        key("Return")
        said = orca.hear()
        print("  Return     -> (saved)", said, flush=True)
        check_silent_containers(said, "the note saved")
        if not any("Orca note " + language in s for s in said):
            raise SystemExit(f"FAILED: the note saved: the focus on its row is not spoken: {said}")
        names = cycle(orca, "notes panel", keys="shift+Tab")
        if not any("Orca note " + language in name for _, name in names):
            raise SystemExit(f"FAILED: the notes panel: Tab never reached the new note: {names}")
    finally:
        if client is not None and client.poll() is None:
            bus.stop_client(client)
        orca.stop()
    if PASSWORD in " ".join(orca.heard):
        raise SystemExit("FAILED: Orca said the password")
    return orca.heard


def main():
    bus.load_tables()
    db = os.path.join(WORK, "service.db")
    service_bin = os.path.join(bus.BUILD, "service", "velarin-service")
    service = bus.Service(service_bin, db)
    started = time.time()
    try:
        cat = bus.Catalogue(service.root, db)
        for language in os.environ.get("ORCA_LANGUAGES", "ar en").split():
            journey(language, service, service_bin, db, cat)
    except SystemExit:
        log = os.path.join(WORK, "client.log")
        if os.path.exists(log):
            with open(log) as f:
                print("client log, last lines:\n" + "".join(f.readlines()[-20:]), flush=True)
        raise
    finally:
        service.stop()
    print(f"PASSED: every focus change spoken by name, no nameless container, in Arabic and "
          f"English ({time.time() - started:.0f} s)")


if __name__ == "__main__":
    main()
