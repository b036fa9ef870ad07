"""Debian's Chromium as every script here starts it: headless, with a
fresh profile, without the background connections that this machine's
closed network refuses, and without its sandbox only when run as root,
where it would not start with it."""
import os
import shutil
import subprocess

FLAGS = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
]


def find_chromium() -> str:
    """The browser named by CHROMIUM, else the first on PATH."""
    named = os.environ.get("CHROMIUM")
    found = named or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise RuntimeError("no chromium on PATH (Debian's package chromium), nor CHROMIUM set")
    return found


def flags(profile: str) -> list:
    """FLAGS with the profile folder, and --no-sandbox for root alone."""
    chosen = FLAGS + ["--user-data-dir=" + profile]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        chosen.append("--no-sandbox")
    return chosen


def print_to_pdf(chromium: str, html: bytes, folder: str, env: dict) -> str:
    """The page html printed as Chromium prints it; the PDF's path in folder."""
    source, pdf = os.path.join(folder, "sheet.html"), os.path.join(folder, "sheet.pdf")
    with open(source, "wb") as page:
        page.write(html)
    subprocess.run(
        [chromium] + flags(os.path.join(folder, "profile")) + ["--print-to-pdf=" + pdf, "file://" + source],
        stdin=subprocess.DEVNULL,
        stdout=subprocess.DEVNULL,
        stderr=subprocess.DEVNULL,
        timeout=120,
        check=True,
        env=env,
    )
    return pdf
