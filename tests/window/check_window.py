#!/usr/bin/python3
"""Starts the real program in a virtual X display (Xvfb) and checks, as a user would see it,
that it opens its window, draws the title bar, waits for a click without keeping the
processor busy, and ends cleanly (exit code 0) when the window is closed.

Usage: check_window.py PROGRAM [--cpu-seconds N]
With --cpu-seconds the idle processor use of the waiting window is measured over N seconds
and printed (a busy loop fails the check)."""

import argparse
import ctypes
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

SCREEN_W, SCREEN_H = 1400, 1100


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def start_xvfb(fbdir):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
         "-fbdir", fbdir, "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    number = b""
    deadline = time.time() + 20
    while not number.endswith(b"\n") and time.time() < deadline:
        chunk = os.read(read_fd, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_fd)
    if not number.strip():
        xvfb.kill()
        fail("Xvfb did not start")
    return xvfb, ":" + number.decode().strip()


def find_window(display, program):
    """Window id of the program's window, by its title; waits up to 20 s."""
    env = dict(os.environ, DISPLAY=display)
    deadline = time.time() + 20
    while time.time() < deadline:
        if program.poll() is not None:
            fail("the program ended before its window appeared (exit code %d)" % program.returncode)
        out = subprocess.run(["xdotool", "search", "--name", "^LAMBRO$"], env=env,
                             capture_output=True, text=True).stdout.split()
        if out:
            return int(out[0])
        time.sleep(0.2)
    fail("no window titled LAMBRO appeared")


def window_geometry(display, window):
    env = dict(os.environ, DISPLAY=display)
    for attempt in range(20):
        result = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)],
                                env=env, capture_output=True, text=True)
        values = dict(line.split("=", 1) for line in result.stdout.split() if "=" in line)
        if all(k in values for k in ("X", "Y", "WIDTH", "HEIGHT")):
            break
        time.sleep(0.25)
    else:
        fail("cannot read the window's geometry: " + result.stdout + result.stderr)
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def read_screen(fbdir):
    """The Xvfb screen as (width, height, bytes_per_line, pixel bytes) from its XWD file."""
    with open(os.path.join(fbdir, "Xvfb_screen0"), "rb") as f:
        data = f.read()
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
    if bits_per_pixel != 32:
        fail("unexpected Xvfb pixel size %d" % bits_per_pixel)
    start = header_size + ncolors * 12
    return width, height, bytes_per_line, data[start:]


def logical_pixel(screen, geometry, lx, ly):
    """RGB of a logical 640 x 480 pixel of the window (scale from the window size)."""
    width, height, bpl, pixels = screen
    wx, wy, ww, wh = geometry
    scale = min(ww // 640, wh // 480)
    ox = wx + (ww - 640 * scale) // 2
    oy = wy + (wh - 480 * scale) // 2
    x, y = ox + lx * scale + scale // 2, oy + ly * scale + scale // 2
    b, g, r = pixels[y * bpl + x * 4: y * bpl + x * 4 + 3]
    return (r, g, b)


def title_bar_problem(screen, geometry):
    """What is wrong with the title bar on the screen, or None when it looks right."""
    checks = [((320, 300), (85, 85, 85), "dark-grey background"),
              ((0, 0), (0, 170, 0), "green outline of the date panel"),
              ((639, 15), (0, 170, 0), "green outline of the EXIT panel"),
              ((50, 2), (0, 0, 0), "black inside the date panel")]
    for (lx, ly), expected, what in checks:
        got = logical_pixel(screen, geometry, lx, ly)
        if got != expected:
            return "%s at (%d, %d): %s, expected %s" % (what, lx, ly, got, expected)
    white = sum(1 for y in range(4, 12) for x in range(250, 390)
                if logical_pixel(screen, geometry, x, y) == (255, 255, 255))
    if white < 40:
        return "the white program name is missing from the title bar (%d pixels)" % white
    return None


def send_close(display, window):
    """Asks the window to close, as a window manager does (WM_DELETE_WINDOW)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                    ("pad", ctypes.c_long * 12)]

    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        fail("cannot open the display to close the window")
    event = ClientMessage()
    event.type = 33  # ClientMessage
    event.window = window
    event.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    event.format = 32
    event.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(dpy, window, 0, 0, ctypes.byref(event))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--cpu-seconds", type=float, default=3.0)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            fail(tool + " is missing (install xvfb and xdotool)")

    fbdir = tempfile.mkdtemp(prefix="lambro-xvfb-")
    workdir = tempfile.mkdtemp(prefix="lambro-run-")
    xvfb, display = start_xvfb(fbdir)
    program = None
    try:
        env = dict(os.environ, DISPLAY=display)
        env.pop("WAYLAND_DISPLAY", None)
        program = subprocess.Popen([os.path.abspath(args.program)], cwd=workdir, env=env)
        window = find_window(display, program)
        geometry = window_geometry(display, window)
        if geometry[2] < 640 or geometry[3] < 480:
            fail("window is %dx%d, smaller than the picture" % geometry[2:])
        problem = "nothing checked"
        deadline = time.time() + 15
        while problem and time.time() < deadline:
            time.sleep(0.5)  # let it draw and present
            problem = title_bar_problem(read_screen(fbdir), geometry)
        if problem:
            fail(problem)

        t0, c0 = time.time(), cpu_ticks(program.pid)
        time.sleep(args.cpu_seconds)
        t1, c1 = time.time(), cpu_ticks(program.pid)
        share = 100.0 * (c1 - c0) / os.sysconf("SC_CLK_TCK") / (t1 - t0)
        print("idle CPU while waiting for a click: %.1f%% of one core over %.1f s"
              % (share, t1 - t0))
        if share > 25:
            fail("the window keeps the processor busy while it waits (%.1f%%)" % share)

        send_close(display, window)
        try:
            code = program.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("the program did not end after its window was closed")
        if code != 0:
            fail("the program ended with exit code %d after the window was closed" % code)
        print("window opened, title bar drawn, closed cleanly")
    finally:
        if program and program.poll() is None:
            program.kill()
        xvfb.terminate()
        try:
            xvfb.wait(timeout=10)
        except subprocess.TimeoutExpired:
            xvfb.kill()
        shutil.rmtree(fbdir, ignore_errors=True)
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    main()
