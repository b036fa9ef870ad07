"""A small client of the DevTools protocol over --remote-debugging-pipe, to
drive Debian's headless Chromium: no port is opened, nothing is installed
beside the browser, and the test scripts that compare the page with the
native program on a pseudo-terminal stay in one language.

Each message is JSON ended by a NUL byte: the browser reads commands on its
descriptor 3 and writes answers and events on its descriptor 4."""
import base64
import json
import os
import select
import shutil
import subprocess
import tempfile
import time

from tools import chromium as chromium_flags

TIMEOUT = 30.0


class BrowserError(RuntimeError):
    pass


class Browser:
    """One browser with a fresh profile, and one page in it."""

    def __init__(self, chromium: str):
        self.profile = tempfile.mkdtemp(prefix="level-query-browser-")
        flags = chromium_flags.flags(self.profile) + ["--remote-debugging-pipe"]
        commands_read, self.commands = os.pipe()
        self.answers, answers_write = os.pipe()
        wiring = 'exec "$0" "$@" 3<&{} 4>&{}'.format(commands_read, answers_write)
        self.process = subprocess.Popen(
            ["sh", "-c", wiring, chromium] + flags + ["about:blank"],
            pass_fds=(commands_read, answers_write),
            stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
        )
        os.close(commands_read)
        os.close(answers_write)
        self.received = b""
        self.events = []
        self.next_id = 0
        self.session = None
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Page", "Network", "Runtime"):
            self.call(domain + ".enable")

    def close(self):
        try:
            self.call("Browser.close", session=False)
        except (BrowserError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.commands)
        os.close(self.answers)
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def _message(self, deadline: float) -> dict:
        while b"\0" not in self.received:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.answers], [], [], left)[0]:
                raise BrowserError("the browser did not answer in time")
            chunk = os.read(self.answers, 1 << 16)
            if not chunk:
                raise BrowserError("the browser ended")
            self.received += chunk
        message, self.received = self.received.split(b"\0", 1)
        return json.loads(message)

    def call(self, method: str, params=None, session=True) -> dict:
        """Sends one command to the page (or, without session, to the
        browser) and gives its result; events that come first are kept."""
        self.next_id += 1
        command = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            command["sessionId"] = self.session
        os.write(self.commands, json.dumps(command).encode() + b"\0")
        deadline = time.monotonic() + TIMEOUT
        while True:
            message = self._message(deadline)
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise BrowserError("{}: {}".format(method, message["error"]))
                return message["result"]
            if "method" in message:
                self.events.append(message)

    def wait_for_event(self, method: str) -> dict:
        deadline = time.monotonic() + TIMEOUT
        for event in self.events:
            if event["method"] == method:
                self.events.remove(event)
                return event
        while True:
            message = self._message(deadline)
            if message.get("method") == method:
                return message
            if "method" in message:
                self.events.append(message)

    def open(self, url: str):
        """Opens url and waits until it has loaded."""
        self.events = [event for event in self.events if event["method"] != "Page.loadEventFired"]
        self.call("Page.navigate", {"url": url})
        self.wait_for_event("Page.loadEventFired")

    def evaluate(self, expression: str):
        """The value of a JavaScript expression in the page, a promise
        awaited."""
        result = self.call("Runtime.evaluate", {"expression": expression, "awaitPromise": True, "returnByValue": True})
        if "exceptionDetails" in result:
            raise BrowserError("{}: {}".format(expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def type_text(self, text: str):
        """Types text where the focus is, as a keyboard or an IME would."""
        if text:
            self.call("Input.insertText", {"text": text})

    def press(self, key: str, code: int, modifiers: int = 0):
        for kind in ("keyDown", "keyUp"):
            self.call(
                "Input.dispatchKeyEvent",
                {"type": kind, "key": key, "code": key, "windowsVirtualKeyCode": code, "modifiers": modifiers},
            )

    def set_width(self, width: int, height: int = 800, mobile: bool = False):
        self.call(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": mobile},
        )

    def screenshot(self, path: str):
        data = self.call("Page.captureScreenshot", {"format": "png", "captureBeyondViewport": True})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def print_to_pdf(self) -> bytes:
        """The page printed as the browser prints it, its own page size."""
        result = self.call("Page.printToPDF", {"preferCSSPageSize": True, "printBackground": True})
        return base64.b64decode(result["data"])

    def requests(self) -> list:
        """The address of every request the page has made, by the
        browser's own record."""
        return [
            event["params"]["request"]["url"] for event in self.events if event["method"] == "Network.requestWillBeSent"
        ]
