"""The accessibility-bus journey behind scripts/a11y-journey (run it through that script).

Signs a student in and out with nothing but AT-SPI: every control is found by its accessible
name in Arabic (the default language), texts are typed through EditableText and buttons
pressed through Action. Exits non-zero with the step that failed.
"""
import os
import subprocess
import sys
import time

import pyatspi

BUILD, WORK = sys.argv[1], sys.argv[2]
EMAIL, PASSWORD = "a11y.student@academy.example", "a11y-pass-1"
NAMES = {
    "email": "البريد الإلكتروني",
    "password": "كلمة المرور",
    "login": "تسجيل الدخول",
    "logout": "تسجيل الخروج",
    "ok": "موافق",
    "home": "الرئيسية",
}


def step(text):
    print("-", text, flush=True)


def walk(node, depth=0):
    if node is None or depth > 40:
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


def find(name, roles=None, timeout=20):
    deadline = time.time() + timeout
    while time.time() < deadline:
        app = app_root()
        if app is not None:
            for node in walk(app):
                try:
                    if node.name == name and (roles is None or node.getRoleName() in roles):
                        states = node.getState()
                        if states.contains(pyatspi.STATE_SHOWING):
                            return node
                except Exception:
                    continue
        time.sleep(0.3)
    raise SystemExit(f"FAILED: no showing control named {name!r} (roles {roles})")


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "activate"):
            action.doAction(i)
            return
    action.doAction(0)


def type_into(node, text):
    node.queryEditableText().setTextContents(text)


def main():
    db = os.path.join(WORK, "service.db")
    service_bin = os.path.join(BUILD, "service", "velarin-service")
    subprocess.run([service_bin, "--db", db, "--hash-cost", "1", "account", EMAIL, PASSWORD],
                   check=True, stdout=subprocess.DEVNULL)
    service = subprocess.Popen([service_bin, "--port", "0", "--db", db, "--hash-cost", "1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = service.stdout.readline().strip()
    root = line.split("listening on ", 1)[1]
    port = root.rstrip("/").rsplit(":", 1)[1]
    conf = os.path.join(WORK, "velarin.conf")
    with open(conf, "w") as f:
        f.write("[General]\nserviceRoot=%s\nprobePort=%s\ndeviceId=a11y-device\n"
                "keychainService=velarin-a11y\n" % (root, port))
    env = dict(os.environ, VELARIN_CONFIG=conf, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb")
    client = subprocess.Popen([os.path.join(BUILD, "velarin")], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        step("the login form is on the bus")
        email = find(NAMES["email"])
        password = find(NAMES["password"])
        step("typing the e-mail and password through EditableText")
        type_into(email, EMAIL)
        type_into(password, PASSWORD)
        step("pressing the sign-in button through Action")
        press(find(NAMES["login"], roles={"push button", "button"}))
        step("the home shell shows its logout button")
        logout = find(NAMES["logout"], roles={"push button", "button"}, timeout=30)
        find(NAMES["home"], roles={"label"})
        step("logging out: the dialog's Ok")
        press(logout)
        press(find(NAMES["ok"], roles={"push button", "button"}))
        step("back on the login form")
        find(NAMES["login"], roles={"push button", "button"}, timeout=30)
        print("PASSED: sign-in and logout driven through the accessibility bus")
    finally:
        client.terminate()
        service.terminate()
        client.wait(10)
        service.wait(10)


main()
