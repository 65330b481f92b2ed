"""The accessibility-bus journey behind scripts/a11y-journey (run it through that script).

A student's whole journey driven with nothing but AT-SPI, the way a screen reader user or an
automated journey meets the app: every control is found by its role and accessible name,
texts are typed through EditableText and controls pressed through Action.

First start, in Arabic: sign-up, a catalogue category, Global, a country, a university, a
level, its course bought whole, then a locked subject of the next level bought, opened, its
lectures, its notes (none yet) and back to the lectures, one lecture in the web view studied
by key alone (faster, 10 seconds on, N and a note typed and saved at that moment, on past
it), back (its card now watched), the dashboard's search through all notes finding the note,
which opens its lecture at the note's moment (not where the video was left), my courses and
my subjects, a new phone in the profile, the switch to English, logout. Second start over the
same HOME, now in English: signed out, sign-in, the notes still there (the student's own
work), the purchases still there, and the catalogue walked again down to the bought subject's
lectures (none watched: the marks went with the logout).

Keys are typed with xdotool into the app's window, as a student's hands would type them.

Expected names come from the translation tables and from the service itself (its public
catalogue API; lecture names from its database). Exits non-zero with the step that failed.

VELARIN_FIRST_LANGUAGE=en switches to English right after the sign-up (and back to Arabic at
the profile step), so every screen is met in both languages over two runs.
VELARIN_SHOTS=DIR saves a picture of the window at each key screen as DIR/<language>/<name>.png
(scripts/screenshots does both). VELARIN_TEXT_SCALE=150 (115, 130) stores that text size before
the first start, as the profile's choice would.
VELARIN_THEME=dark runs the journey on an install that chose the dark theme.
"""
import os
import sqlite3
import subprocess
import sys
import time
import urllib.parse
import urllib.request
import xml.etree.ElementTree as ET

import pyatspi

BUILD, WORK, SOURCE = sys.argv[1], sys.argv[2], sys.argv[3]
EMAIL, PASSWORD = "a11y.student@academy.example", "a11y-pass-1"
BUTTONS = {"push button", "button", "toggle button"}
# What a press may work: buttons, and the tiles of painted grids (list items).
PRESSABLE = BUTTONS | {"list item"}
TABS = {"page tab"}  # the bottom bar's
RADIOS = {"radio button"}  # the profile's language switch
SWITCHES = {"check box"}  # a subject's Lectures / My notes
TEXTS = {"text", "password text", "entry"}
# Names from the service sit in isolates inside composed texts ("Buy  <name>"); the journey
# looks names up without those invisible marks.
BIDI_MARKS = dict.fromkeys(map(ord, "\u200e\u200f\u061c\u2066\u2067\u2068\u2069"))


def plain(text):
    return (text or "").translate(BIDI_MARKS)

LANGUAGE = "ar"
FIRST_LANGUAGE = os.environ.get("VELARIN_FIRST_LANGUAGE", "ar")
SHOTS = os.environ.get("VELARIN_SHOTS")
TEXT_SCALE = os.environ.get("VELARIN_TEXT_SCALE")
THEME = os.environ.get("VELARIN_THEME", "light")
TABLES = {}


def load_tables():
    for lang, name in (("ar", "velarin_ar_AE.ts"), ("en", "velarin_en_US.ts")):
        table = {}
        root = ET.parse(os.path.join(SOURCE, "assets", "Languages", name)).getroot()
        for message in root.iter("message"):
            source = message.findtext("source")
            translation = message.findtext("translation")
            table[source] = translation if translation else source
        TABLES[lang] = table


def tr(key):
    return TABLES[LANGUAGE].get(key, key)


def step(text):
    print("-", f"[{LANGUAGE}]", text, flush=True)


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(node, depth=0):
    """Every showing node (hidden pages and their subtrees are skipped)."""
    if node is None or depth > 60:
        return
    if depth >= 2 and not showing(node):
        return
    yield node
    try:
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


def app_root():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name and "velarin" in app.name.lower():
            return app
    return None


def find(name, roles=None, timeout=30, gone=False):
    """The first showing control with this name (and one of the roles); with gone=True,
    waits until none shows."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        app = app_root()
        hit = None
        if app is not None:
            for node in walk(app):
                try:
                    if plain(node.name) == name and (roles is None or
                                                     node.getRoleName() in roles):
                        hit = node
                        break
                except Exception:
                    continue
        if gone and app is not None and hit is None:
            return None
        if not gone and hit is not None:
            return hit
        time.sleep(0.2)
    seen = []
    app = app_root()
    for node in walk(app) if app is not None else []:
        try:
            if node.name:
                seen.append(f"{node.getRoleName()}:{plain(node.name)}")
        except Exception:
            continue
    raise SystemExit(f"FAILED: {'still' if gone else 'no'} showing control named {name!r} "
                     f"(roles {sorted(roles) if roles else 'any'}); showing: {seen[:80]}")


def press(name, roles=PRESSABLE, timeout=30):
    node = find(name, roles, timeout)
    action = node.queryAction()
    if os.environ.get("A11Y_DEBUG"):
        print("  actions of", name, [action.getName(i) for i in range(action.nActions)])
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "activate", "Toggle", "toggle"):
            action.doAction(i)
            return node
    action.doAction(0)
    return node


def type_into(name, text):
    node = find(name, TEXTS)
    node.queryEditableText().setTextContents(text)
    if node.getRoleName() == "password text":
        return  # it reads back nothing
    deadline = time.time() + 10
    while time.time() < deadline:
        if node.queryText().getText(0, -1) == text:
            return
        time.sleep(0.1)
    raise SystemExit(f"FAILED: field {name!r} does not hold what was typed")


def back():
    press(tr("Back"))


def said(key, *values):
    """A translated text with its %1, %2 ... filled in."""
    text = tr(key)
    for i, value in enumerate(values, 1):
        text = text.replace(f"%{i}", value)
    return text


def find_pattern(key, roles, timeout=30):
    """The first showing control whose name is the translated text with any %1 in it;
    returns the node and what stands for %1."""
    before, _, after = tr(key).partition("%1")
    deadline = time.time() + timeout
    while time.time() < deadline:
        app = app_root()
        for node in walk(app) if app is not None else []:
            try:
                name = plain(node.name)
                if (node.getRoleName() in roles and name.startswith(before) and
                        name.endswith(after) and len(name) > len(before) + len(after)):
                    return node, name[len(before):len(name) - len(after)]
            except Exception:
                continue
        time.sleep(0.2)
    raise SystemExit(f"FAILED: no showing control named like {tr(key)!r}")


def seconds_of(moment):
    """ "1:05" or "1:02:03" as seconds."""
    total = 0
    for part in moment.split(":"):
        total = total * 60 + int(part)
    return total


def wait_enabled(node, what, timeout=60):
    deadline = time.time() + timeout
    while time.time() < deadline:
        if node.getState().contains(pyatspi.STATE_ENABLED):
            return
        time.sleep(0.2)
    raise SystemExit(f"FAILED: {what} never became enabled")


def main_window_id():
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velarin$"],
                         capture_output=True, text=True).stdout.split()
    return ids[0] if ids else None


def key(*names):
    """Keys typed on the keyboard into the app's window (a student's hands on the keys)."""
    window = main_window_id()
    if window is None:
        raise SystemExit("FAILED: no window to type into")
    # Without a window manager the keyboard follows the pointer unless a window takes it.
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        time.sleep(0.15)


def window_geometry():
    """x, y, width, height of the main window (dialogs are drawn over it)."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Velarin$"],
                         capture_output=True, text=True).stdout.split()
    best = None
    for wid in ids:
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                             capture_output=True, text=True).stdout
        g = dict(line.split("=", 1) for line in out.split() if "=" in line)
        size = int(g.get("WIDTH", 0)) * int(g.get("HEIGHT", 0))
        if best is None or size > best[0]:
            best = (size, g)
    if best is None:
        return None
    g = best[1]
    return g["X"], g["Y"], g["WIDTH"], g["HEIGHT"]


def shot(name, settle=0.8):
    """A picture of the window as the student sees it now (pictures given time to arrive)."""
    if not SHOTS:
        return
    time.sleep(settle)
    folder = os.path.join(SHOTS, LANGUAGE)
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, name + ".png")
    geometry = window_geometry()
    crop = ["-crop", "{2}x{3}+{0}+{1}".format(*geometry)] if geometry else []
    subprocess.run(["import", "-window", "root"] + crop + ["+repage", path], check=True)
    print("  picture", path, flush=True)


def switch_language(target):
    """From the home shell: the profile's language switch, then back home."""
    global LANGUAGE
    press(tr("Profile"))
    press("English" if target == "en" else "العربية", RADIOS)
    LANGUAGE = target
    find(tr("Profile"), {"label"})
    back()
    find(tr("Logout"), BUTTONS)


def api(root, path, **fields):
    data = urllib.parse.urlencode(fields).encode()
    request = urllib.request.Request(root + "api/" + path, data=data,
                                     headers={"Accept": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as reply:
        import json
        return json.load(reply)["data"]


class Catalogue:
    """The names the student will meet, as the service sends them."""

    def __init__(self, root, db):
        self.root, self.db = root, db
        categories = [c for c in api(root, "categories") if c["type"] not in
                      ("news", "quiz", "about", "contact", "howto")]
        self.category = categories[0]
        countries = api(root, "countries", category_id=self.category["id"])
        self.country = countries[1]  # the client drops the first (home) country
        self.university = api(root, "universities", country_id=self.country["id"],
                              category_id=self.category["id"])[0]
        self.levels = api(root, "levels", university_id=self.university["id"],
                          country_id=self.country["id"], category_id=self.category["id"])

    def course_of(self, level):
        return api(self.root, "courses", category_id=self.category["id"], level_id=level["id"],
                   country_id=self.country["id"], university_id=self.university["id"])[0]

    def subjects_of(self, course, level):
        return api(self.root, "materials", course_id=course["id"], country_id=self.country["id"],
                   university_id=self.university["id"], level_id=level["id"],
                   category_id=self.category["id"])

    def first_lecture(self, subject):
        with sqlite3.connect(f"file:{self.db}?mode=ro", uri=True) as db:
            row = db.execute("SELECT name FROM lectures WHERE material_id = ? "
                             "ORDER BY position LIMIT 1", (subject["id"],)).fetchone()
        return row[0]


def issue_code(service_bin, db, kind, ident):
    out = subprocess.run([service_bin, "--db", db, "--hash-cost", "1", "codes", kind,
                          str(ident), "1"], check=True, capture_output=True, text=True).stdout
    return out.split()[0]


class Service:
    def __init__(self, service_bin, db):
        self.log_path = os.path.join(WORK, "service.log")
        self.log_file = open(self.log_path, "w")
        self.process = subprocess.Popen([service_bin, "--port", "0", "--db", db,
                                         "--hash-cost", "1"], stdout=subprocess.PIPE,
                                        stderr=self.log_file, text=True)
        line = self.process.stdout.readline().strip()
        self.root = line.split("listening on ", 1)[1]
        self.port = self.root.rstrip("/").rsplit(":", 1)[1]

    def wait_log(self, text, timeout=60):
        deadline = time.time() + timeout
        while time.time() < deadline:
            with open(self.log_path) as f:
                if text in f.read():
                    return
            time.sleep(0.2)
        raise SystemExit(f"FAILED: the service never saw {text!r}")

    def stop(self):
        self.process.terminate()
        self.process.wait(10)


def store_choices():
    """The install's stored display choices, as the profile's buttons store them (QSettings INI,
    values JSON-encoded)."""
    lines = []
    if THEME != "light":
        lines.append('theme=\\"%s\\"' % THEME)
    if TEXT_SCALE:
        lines.append(f"textScale={int(TEXT_SCALE)}")
    if not lines:
        return
    config = os.environ.get("XDG_CONFIG_HOME") or os.path.join(os.environ["HOME"], ".config")
    folder = os.path.join(config, "Velarin", "Velarin")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "preferences.ini"), "w") as f:
        f.write("[General]\n" + "\n".join(lines) + "\n")


def start_client(conf):
    env = dict(os.environ, VELARIN_CONFIG=conf, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb", QTWEBENGINE_DISABLE_SANDBOX="1",
               QTWEBENGINE_CHROMIUM_FLAGS="--disable-background-networking "
               "--disable-component-update --disable-domain-reliability --disable-sync "
               "--no-pings --disable-breakpad --dns-prefetch-disable")
    log = open(os.path.join(WORK, "client.log"), "a")
    return subprocess.Popen([os.path.join(BUILD, "velarin")], env=env,
                            stdout=log, stderr=subprocess.STDOUT)


def stop_client(client):
    client.terminate()
    client.wait(10)
    # The next start must find the bus free of the old window.
    deadline = time.time() + 10
    while app_root() is not None and time.time() < deadline:
        time.sleep(0.2)


def walk_to_levels(cat):
    step("the catalogue: category, Global, country, university")
    press(tr(cat.category["name"]))
    find(tr("Global"))
    shot("05-sections")
    press(tr("Global"))
    find(cat.country["name"])
    shot("06-countries")
    press(cat.country["name"])
    find(cat.university["name"])
    shot("07-universities")
    step("find as you type: a word of the university's name narrows the list to it")
    type_into(tr("Search"), cat.university["name"].split()[-1])
    find(cat.university["name"])
    shot("07-universities-filtered")
    type_into(tr("Search"), "")
    press(cat.university["name"])
    find(cat.levels[0]["name"])
    shot("08-levels")


def buy(name, code, picture):
    """The open purchase dialog: the code typed, Ok pressed, "Success" announced."""
    find(tr("Buy") + "  " + name, {"label"})
    type_into(tr("Code"), code)
    shot(picture)
    press(tr("Ok"))
    find(tr("Success"), timeout=30)


def first_run(cat, service, service_bin, db):
    global LANGUAGE
    step("the login form, in Arabic")
    find(tr("Login"))
    shot("01-login")
    press(tr("Register"))
    type_into(tr("Email"), EMAIL)
    type_into(tr("Password"), PASSWORD)
    type_into(tr("Confirm Password"), PASSWORD)
    shot("02-sign-up")
    press(tr("Register"))
    step("the sign-up's extra step")
    type_into(tr("Username"), "Noor A11y")
    type_into(tr("Phone"), "0791112223")
    shot("03-sign-up-extra")
    press(tr("Submit"))
    step("the home shell")
    find(tr("Logout"), BUTTONS, timeout=40)
    find(tr("Home"), {"label"})
    if FIRST_LANGUAGE != LANGUAGE:
        switch_language(FIRST_LANGUAGE)
    shot("04-home")

    walk_to_levels(cat)
    level_one, level_two = cat.levels[0], cat.levels[1]
    course = cat.course_of(level_one)
    step(f"level {level_one['name']}: its course bought whole with its buy button")
    press(level_one["name"])
    find(course["name"])
    shot("09-courses")
    press(tr("Buy") + "  " + course["name"])
    buy(course["name"], issue_code(service_bin, db, "course", course["id"]), "10-buy-course")
    find(tr("Buy") + "  " + course["name"], BUTTONS, gone=True)

    step(f"level {level_two['name']}: a locked subject offered on a tap, and bought")
    back()
    press(level_two["name"])
    second = cat.course_of(level_two)
    press(second["name"])
    subject = cat.subjects_of(second, level_two)[0]
    find(tr("Buy") + "  " + subject["name"], BUTTONS)
    shot("11-subjects")
    press(subject["name"])
    buy(subject["name"], issue_code(service_bin, db, "material", subject["id"]), "12-buy-subject")
    find(tr("Buy") + "  " + subject["name"], BUTTONS, gone=True)

    step("the subject opens: its lectures, one in the web view")
    press(subject["name"])
    lecture = cat.first_lecture(subject)
    find(lecture)
    shot("13-lectures")
    press(tr("My notes"), SWITCHES)
    find(tr("No notes yet"), {"label"})
    shot("13-lectures-notes")
    press(tr("Lectures"), SWITCHES)
    find(lecture)
    press(lecture)
    service.wait_log("GET /video/")
    service.wait_log("GET /media/")
    if SHOTS:
        find(tr("Success"), gone=True, timeout=15)  # the notice over the page, gone
    shot("14-video-page", settle=2.5)
    note = study_by_key()
    back()
    expect_watched(lecture, True)
    shot("14-lectures-watched")
    for _ in range(8):
        if find_now(tr("Logout")):
            break
        back()
        time.sleep(0.3)
    find(tr("Logout"), BUTTONS)

    step("the dashboard offers the lecture again")
    find(tr("Continue watching"), {"label"})
    find(lecture, PRESSABLE)
    shot("04-home-continue-watching")

    find_note_and_open_it(*note)

    step("my courses and my subjects")
    press(tr("My Courses"), TABS)
    find(course["name"])
    shot("15-my-courses")
    press(tr("My Subjects"), TABS)
    find(subject["name"])
    shot("16-my-subjects")
    press(tr("Home"), TABS)

    other = "en" if LANGUAGE == "ar" else "ar"
    step("the profile: a new phone, then the other language")
    press(tr("Profile"))
    find(tr("Modify"))
    type_into(tr("Phone"), "0797654321")
    press(tr("Modify"))
    find(tr("Success"), timeout=30)
    shot("17-profile", settle=0.3)
    press("English" if other == "en" else "العربية", RADIOS)
    LANGUAGE = other
    find(tr("Profile"), {"label"})
    find(tr("Modify"), BUTTONS)
    shot("17-profile")
    back()
    step("logout")
    press(tr("Logout"))
    find(tr("Ok"), BUTTONS)
    shot("18-logout-dialog")
    press(tr("Ok"))
    find(tr("Login"), BUTTONS, timeout=30)
    return course, subject, level_two, second


# Notes as the student types them: the first in the interface's language mixed with the
# other (and a word of it to find it by), the second in the other language alone.
NOTES = {"ar": ("الصمام التاجي mitral valve", "التاجي", "Systolic murmur at the apex"),
         "en": ("Mitral valve الصمام التاجي", "mitral", "نفخة انقباضية عند القمة")}


def lecture_video_ready():
    """The lecture page's player, once its video is there (the speed control is enabled).
    The speed's list is named by the speed it shows (its label is a relation)."""
    rates, _ = find_pattern("%1x", {"combo box"}, timeout=60)
    wait_enabled(rates, "the speed control (the page's video)")


def note_by_key(text):
    """N, the note typed, Return: saved at the moment the video stands. Returns the moment."""
    key("n")
    editor, moment = find_pattern("Your note at %1", TEXTS)
    editor.queryEditableText().setTextContents(text)
    key("Return")
    find(said("Note saved at %1", moment), {"label"})
    find(moment + "  " + text, {"list item"})
    return moment


def study_by_key():
    """On the lecture's page, by key alone: faster, 10 s on, a note written there and saved,
    a second one further on, then on past both. Returns the first note's text and moment."""
    step("the lecture by key: faster, 10 seconds on, notes at those moments")
    lecture_video_ready()
    key("shift+period")
    find(said("Speed %1", said("%1x", "1.25")), {"label"})
    find(said("%1x", "1.25"), {"combo box"})
    key("l")
    find(said("%1 seconds forward", "10"), {"label"})
    text = NOTES[LANGUAGE][0]
    moment = note_by_key(text)
    key("l")
    note_by_key(NOTES[LANGUAGE][2])
    shot("14-video-page-notes", settle=1.5)
    # The video goes on well past the notes: where it stood is kept for the next opening.
    key("l", "l", "l")
    return text, moment


def find_note_and_open_it(text, moment):
    """From the dashboard: the search through all notes finds the note, which opens its
    lecture at the note's moment (not where the video was left)."""
    step("the dashboard's search through my notes finds the note; it opens at its moment")
    press(tr("Search my notes"), BUTTONS)
    find(tr("My notes"), {"label"})
    type_into(tr("Search"), NOTES[LANGUAGE][1])
    find(text, {"list item"})
    shot("19-notes-search")
    # The found note, chosen by the keyboard: the list after the field, its first row.
    key("Tab", "Return")
    # The lecture's page, its notes beside it.
    find(moment + "  " + text, {"list item"})
    lecture_video_ready()
    key("n")
    _, now = find_pattern("Your note at %1", TEXTS)
    if not seconds_of(moment) <= seconds_of(now) <= seconds_of(moment) + 8:
        raise SystemExit(f"FAILED: the note at {moment} opened its lecture at {now}")
    press(tr("Cancel"), BUTTONS)
    back()
    find(tr("My notes"), {"label"})
    back()
    find(tr("Logout"), BUTTONS)


def expect_watched(lecture, watched):
    """The lecture's card is described as watched, or not."""
    card = find(lecture, PRESSABLE)
    described = plain(card.description)
    if (tr("Watched") in described) != watched:
        raise SystemExit(f"FAILED: the card of {lecture!r} is described {described!r}")


def find_now(name):
    app = app_root()
    if app is None:
        return None
    for node in walk(app):
        try:
            if plain(node.name) == name and node.getRoleName() in BUTTONS:
                return node
        except Exception:
            continue
    return None


def second_run(cat, course, subject, level, subject_course):
    step("a new start: signed out, in the language chosen last")
    find(tr("Login"), BUTTONS)
    shot("01-login")
    find(tr("Register"), BUTTONS)
    type_into(tr("Email"), EMAIL)
    type_into(tr("Password"), PASSWORD)
    press(tr("Login"))
    find(tr("Logout"), BUTTONS, timeout=40)
    step("the notes are still there: they are the student's own work")
    find(tr("Search my notes"), BUTTONS)
    step("the purchases are still there")
    press(tr("My Courses"), TABS)
    find(course["name"])
    press(tr("My Subjects"), TABS)
    find(subject["name"])
    press(tr("Home"), TABS)
    walk_to_levels(cat)
    step("down to the bought subject's lectures")
    press(level["name"])
    press(subject_course["name"])
    press(subject["name"])
    # Watched marks went with the logout.
    expect_watched(cat.first_lecture(subject), False)


def main():
    load_tables()
    db = os.path.join(WORK, "service.db")
    service_bin = os.path.join(BUILD, "service", "velarin-service")
    service = Service(service_bin, db)
    conf = os.path.join(WORK, "velarin.conf")
    with open(conf, "w") as f:
        f.write("[General]\nserviceRoot={0}\nvideoPageRoot={0}video/\nyoutubeLinkRoot={0}media/\n"
                "youtubeImageRoot={0}\nyoutubeEmbedRoot={0}embed/\n"
                "placeholderImageUrl={0}images/placeholder.jpg\nprobePort={1}\n"
                "requestTimeoutSeconds=10\ndeviceId=a11y-device\nkeychainService=velarin-a11y\n"
                .format(service.root, service.port))
    client = None
    started = time.time()
    try:
        cat = Catalogue(service.root, db)
        store_choices()
        client = start_client(conf)
        bought = first_run(cat, service, service_bin, db)
        stop_client(client)
        client = start_client(conf)
        second_run(cat, *bought)
    except SystemExit:
        if client is not None and client.poll() is not None:
            print(f"the client ended with {client.returncode}", flush=True)
        with open(os.path.join(WORK, "client.log")) as f:
            print("client log, last lines:\n" + "".join(f.readlines()[-25:]), flush=True)
        raise
    else:
        print(f"PASSED: the whole journey through the accessibility bus, in Arabic and English "
              f"({time.time() - started:.0f} s)")
    finally:
        if client is not None and client.poll() is None:
            client.terminate()
            client.wait(10)
        service.stop()


if __name__ == "__main__":
    main()
