#!/usr/bin/python3
"""Starts the real program as `make run` does (a prepared working directory, the cell file
quartz on the command line) in a virtual X display (Xvfb) and checks, as a user would see
it, that it opens its window, shows the title bar and the main menu over its background
picture, waits for a click without keeping the processor busy, opens the help viewer on a
click on "Read Helpfile", and ends as EXIT does (exit code 0, configuration saved) when the
window is closed. Started again, it opens the Laue photograph from the pattern menu, saves it
from the output menu as a PNG picture (equal to the screen) and a PDF page (read by pdfinfo, as
is lambro-batch --pdf's), loads that picture as a measured photograph under the spots from the
column beside "others" and hides it again, goes back to the main menu on "quit" and ends on
EXIT. Screenshots of the main menu, the help page and
the photograph are written as PNG.

Usage: check_window.py PROGRAM [--cpu-seconds N] [--screenshots DIR]
With --cpu-seconds the idle processor use of the waiting window is measured over N seconds
and printed (a busy loop fails the check). Screenshots go to DIR (default: window-check
beside the program)."""

import argparse
import ctypes
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SCREEN_W, SCREEN_H = 1400, 1100


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def start_xvfb(fbdir):
    # -noreset: by default the server starts over whenever its last client leaves (the program
    # ending, each short-lived xdotool), and a program connecting during such a reset is
    # refused; the check starts the program twice and polls with xdotool, so without it the
    # second start could find no server to connect to.
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "%dx%dx24" % (SCREEN_W, SCREEN_H),
         "-fbdir", fbdir, "-nolisten", "tcp", "-noreset"],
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


def unserved_display():
    """A display name no X server listens on (neither its socket file nor the abstract one)."""
    with open("/proc/net/unix") as f:
        sockets = f.read()
    for number in range(4000, 4100):
        path = "/tmp/.X11-unix/X%d" % number
        if not os.path.exists(path) and path not in sockets:
            return ":%d" % number
    fail("no free display number to try the program without a display")


def check_without_display(program, workdir):
    """Started where no window system answers, the program ends at once with a message that
    says so (instead of running on in a window nobody can see)."""
    env = dict(os.environ, DISPLAY=unserved_display())
    for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        env.pop(name, None)
    try:
        result = subprocess.run([os.path.abspath(program), "quartz"], cwd=workdir, env=env,
                                capture_output=True, text=True, timeout=30)
    except subprocess.TimeoutExpired:
        fail("without a display the program did not end (it runs in a window nobody sees)")
    if result.returncode != 1 or "LAMBRO: cannot start the display" not in result.stderr:
        fail("without a display: exit code %d, %r" % (result.returncode, result.stderr[-300:]))
    if "XDG_RUNTIME_DIR" not in os.environ and len(result.stderr.splitlines()) != 1:
        fail("without a display the program says more than its one line: %r" % result.stderr)
    print("without a display: ended with exit code 1, saying so")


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
    checks = [((0, 0), (0, 170, 0), "green outline of the date panel"),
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


def wait_until(condition, seconds, failure, step=0.3):
    """Waits until condition() holds (the program draws at its own pace); fails after the given
    time with failure, a text or a function giving one."""
    deadline = time.time() + seconds
    while not condition():
        if time.time() > deadline:
            fail(failure() if callable(failure) else failure)
        time.sleep(step)


def wait_for_pixel(fbdir, geometry, point, expected, seconds, what):
    """Waits until a logical pixel shows the expected colour (the program draws at its own
    pace, with pauses of a second after clicks); fails after the given time."""
    deadline = time.time() + seconds
    got = None
    while time.time() < deadline:
        got = logical_pixel(read_screen(fbdir), geometry, *point)
        if got == expected:
            return
        time.sleep(0.25)
    fail("%s at %s: %s, expected %s" % (what, point, got, expected))


def save_window_png(fbdir, geometry, path):
    """Writes the window's 640 x 480 logical picture as a PNG for a person to look at."""
    screen = read_screen(fbdir)
    rows = []
    for y in range(480):
        row = bytearray([0])
        for x in range(640):
            row += bytes(logical_pixel(screen, geometry, x, y))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 640, 480, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)
    print("screenshot: " + path)


def click(display, geometry, lx, ly):
    """A left click at a logical pixel of the window."""
    wx, wy, ww, wh = geometry
    scale = min(ww // 640, wh // 480)
    x = wx + (ww - 640 * scale) // 2 + lx * scale + scale // 2
    y = wy + (wh - 480 * scale) // 2 + ly * scale + scale // 2
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=env, check=True)
    time.sleep(0.3)
    subprocess.run(["xdotool", "click", "1"], env=env, check=True)


def prepare_workdir(workdir, program):
    """The working directory `make run` prepares: sub-directories, tables, help file, the
    background picture the build drew, sample cell files."""
    source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    build = os.path.dirname(os.path.abspath(program))
    subprocess.run(["sh", os.path.join(source, "tools", "prepare-workdir.sh"), workdir, build],
                   check=True)
    for band in ("PIC_1", "PIC_2", "PIC_3"):
        if not os.path.exists(os.path.join(workdir, "SYSTEM", band)):
            fail("the build has not drawn the background picture SYSTEM\\" + band)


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


def read_palette_png(path):
    """(width, height, list of RGB rows) of an 8-bit palette PNG as the program writes it."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(path + " is not a PNG")
    at, idat, palette, width, height = 8, b"", [], 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    rows = []
    for y in range(height):
        line = raw[y * (width + 1) + 1:(y + 1) * (width + 1)]
        rows.append([palette[i] for i in line])
    return width, height, rows


def find_file(directory, name):
    """The file of a DOS name in a directory, whatever the case of its letters; None."""
    for entry in os.listdir(directory):
        if entry.upper() == name.upper():
            return os.path.join(directory, entry)
    return None


def wait_for_file(directory, name, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        path = find_file(directory, name)
        if path and os.path.getsize(path) > 0:
            time.sleep(0.5)
            return path
        time.sleep(0.25)
    fail("%s: %s was not written" % (what, name))


def press_return(display):
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "key", "Return"], env=env, check=True)


def save_picture_and_page(display, fbdir, geometry, workdir, shots):
    """Output menu, "PNG picture" and "PDF page" under the default names: the PNG equals the
    window's picture pixel for pixel (but where the pointer stands), the PDF is a document
    that pdfinfo (or, without it, Ghostscript) reads."""
    ps_dir = os.path.join(workdir, "PS")
    screen_before = read_screen(fbdir)
    click(display, geometry, 530, 50)  # "output"
    wait_for_pixel(fbdir, geometry, (475, 63 + 75 + 2), (0, 170, 170), 15,
                   "cyan row PNG picture of the output menu")
    time.sleep(1.5)
    click(display, geometry, 530, 63 + 75 + 7)
    time.sleep(1.5)
    press_return(display)  # the default name DIFF_SIM.PNG
    png = wait_for_file(ps_dir, "DIFF_SIM.PNG", 20, "PNG picture")
    time.sleep(3.0)  # the status box naming the file has gone
    width, height, rows = read_palette_png(png)
    if (width, height) != (640, 480):
        fail("the PNG is %dx%d, not 640 x 480" % (width, height))
    screen = read_screen(fbdir)
    differing = [(x, y) for y in range(480) for x in range(640)
                 if rows[y][x] != logical_pixel(screen, geometry, x, y)]
    # The pointer (drawn over the window) may cover a few pixels near the last click.
    stray = [(x, y) for (x, y) in differing if not (500 <= x <= 560 and 120 <= y <= 170)]
    if stray:
        fail("the PNG differs from the screen at %d pixels, e.g. %s" % (len(stray), stray[:5]))
    shutil.copy(png, os.path.join(shots, "saved_picture.png"))
    print("PNG picture: %s equals the screen (%d pixels under the pointer)"
          % (os.path.basename(png), len(differing)))

    click(display, geometry, 530, 50)
    wait_for_pixel(fbdir, geometry, (475, 63 + 90 + 2), (0, 170, 170), 15,
                   "cyan row PDF page of the output menu")
    time.sleep(1.5)
    click(display, geometry, 530, 63 + 90 + 7)
    time.sleep(1.5)
    press_return(display)
    pdf = wait_for_file(ps_dir, "DIFF_SIM.PDF", 60, "PDF page")
    check_pdf(pdf)
    time.sleep(2.5)


def film(fbdir, geometry):
    """The pixels of the Laue film as the window shows them."""
    screen = read_screen(fbdir)
    return [logical_pixel(screen, geometry, x, y) for y in range(72, 468, 2)
            for x in range(22, 618, 2)]


def press_key(display, key):
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "key", key], env=env, check=True)


def turn_with_keys(display, fbdir, geometry, shots):
    """The arrow keys turn the crystal of the Laue photograph (its spots move at once); the
    opposite key and Home give back the photograph."""
    before = film(fbdir, geometry)
    press_key(display, "Right")
    wait_until(lambda: film(fbdir, geometry) != before, 15,
               "the arrow key did not turn the Laue photograph")
    time.sleep(1.0)
    save_window_png(fbdir, geometry, os.path.join(shots, "laue_turned.png"))
    press_key(display, "Left")
    wait_until(lambda: film(fbdir, geometry) == before, 15,
               "the opposite arrow key did not give back the Laue photograph")
    press_key(display, "Up")
    time.sleep(1.5)
    press_key(display, "Home")
    wait_until(lambda: film(fbdir, geometry) == before, 15,
               "Home did not give back the Laue photograph")
    print("turning keys: Right turned the Laue photograph, Left and Home gave it back")


def make_measurement(program, workdir):
    """A measured pattern of quartz in MEASURED: its own simulated profile (lambro-batch's 2TP
    export) shifted by 0.05 degrees, scaled, lifted and with Poisson-like noise of a fixed seed."""
    batch = os.path.join(os.path.dirname(os.path.abspath(program)), "lambro-batch")
    result = subprocess.run([batch, "quartz", "diffractogram", "--2tp"], cwd=workdir,
                            capture_output=True, text=True)
    if result.returncode != 0:
        fail("lambro-batch --2tp: " + result.stderr)
    grid = [0.0]
    with open(find_file(os.path.join(workdir, "ASCII"), "QUARTZ.2TP")) as f:
        grid += [float(line.split()[1]) for line in f if line.strip()]
    rng = random.Random(21)
    lines = []
    for i in range(4001):
        tt = 15.0 + 0.02 * i
        at = (tt - 0.05) / 0.025
        k = int(at)
        mean = 50.0 * (grid[k] + (at - k) * (grid[k + 1] - grid[k])) + 300.0
        lines.append("%.3f %d" % (tt, max(0, round(rng.gauss(mean, mean ** 0.5)))))
    with open(os.path.join(workdir, "MEASURED", "quartz.xy"), "w") as f:
        f.write("\n".join(lines) + "\n")


def light_red_in_plot(fbdir, geometry):
    """The light-red pixels of the measurement sampled in the diffractogram's plot."""
    screen = read_screen(fbdir)
    return sum(1 for y in range(74, 272) for x in range(28, 626, 2)
               if logical_pixel(screen, geometry, x, y) == (255, 85, 85))


def load_measurement(display, fbdir, geometry, shots):
    """The diffractogram from the method menu; "Load..." of its Measurement panel lists the
    files of MEASURED, a click on the first draws it in light red over the profile; "Hide"
    takes it off the plot."""
    click(display, geometry, 15, 50)  # "method"
    wait_for_pixel(fbdir, geometry, (15, 63 + 15 + 2), (0, 170, 170), 15,
                   "cyan row diffractogram of the method menu")
    time.sleep(1.5)
    click(display, geometry, 60, 63 + 15 + 7)
    wait_for_pixel(fbdir, geometry, (430, 368 + 25), (170, 170, 170), 30,
                   "the Load button of the Measurement panel")
    time.sleep(2.0)
    if light_red_in_plot(fbdir, geometry):
        fail("light red in the plot before a measurement is loaded")
    click(display, geometry, 430 + 47, 368 + 25 + 7)  # "Load..."
    time.sleep(2.5)  # the list of MEASURED and its one-second pause
    click(display, geometry, 60, 100)  # its first name: quartz.xy
    wait_until(lambda: light_red_in_plot(fbdir, geometry) >= 50, 30,
               "Load... did not draw the measurement over the diffractogram", step=0.5)
    time.sleep(1.0)
    save_window_png(fbdir, geometry, os.path.join(shots, "diffractogram_measured_window.png"))
    click(display, geometry, 532 + 47, 368 + 25 + 7)  # "Hide"
    wait_until(lambda: not light_red_in_plot(fbdir, geometry), 20,
               "Hide did not take the measurement off the plot", step=0.5)
    time.sleep(1.5)
    print("Load... drew the measurement of MEASURED over the diffractogram, Hide took it off")


def type_text(display, text):
    env = dict(os.environ, DISPLAY=display)
    subprocess.run(["xdotool", "type", "--delay", "80", text], env=env, check=True)


def grey_pixels(fbdir, geometry):
    """How many film pixels show the greys of a measured photograph."""
    return sum(1 for p in film(fbdir, geometry) if p in ((85, 85, 85), (170, 170, 170)))


def load_photograph(display, fbdir, geometry, workdir, shots):
    """The photograph column beside "others": "photograph" lists PHOTO, the picture saved
    before (the Laue photograph itself, 0.3 mm a pixel at the default film scale) is picked,
    its pixel size and a beam centre 10 pixels right of the film centre are typed: the
    photograph shows in grey beside the spots; "photo on/off" hides it again."""
    before = film(fbdir, geometry)
    if grey_pixels(fbdir, geometry):
        fail("the Laue film shows greys before a photograph is loaded")
    photo_dir = os.path.join(workdir, "PHOTO")
    if not os.path.isdir(photo_dir):
        fail("the working directory has no folder PHOTO")
    shutil.copy(os.path.join(shots, "saved_picture.png"), os.path.join(photo_dir, "LAUE.PNG"))
    click(display, geometry, 450, 50)  # "others"
    wait_for_pixel(fbdir, geometry, (275, 63 + 2), (0, 170, 170), 15,
                   "cyan row photograph beside the others menu")
    time.sleep(1.5)
    click(display, geometry, 330, 63 + 7)
    time.sleep(2.0)  # the list of PHOTO pauses a second
    click(display, geometry, 60, 99)  # the first (only) name
    time.sleep(2.0)
    for value in ("0.3", "332", "272"):
        type_text(display, value)
        press_return(display)
        time.sleep(1.8)
    wait_until(lambda: grey_pixels(fbdir, geometry) >= 200, 20,
               lambda: "the loaded photograph does not show under the Laue spots (%d grey pixels)"
               % grey_pixels(fbdir, geometry))
    time.sleep(1.0)
    shown = grey_pixels(fbdir, geometry)
    save_window_png(fbdir, geometry, os.path.join(shots, "laue_over_photograph.png"))
    click(display, geometry, 450, 50)
    wait_for_pixel(fbdir, geometry, (275, 63 + 15 + 2), (0, 170, 170), 15,
                   "cyan row photo on/off beside the others menu")
    time.sleep(1.5)
    click(display, geometry, 330, 63 + 15 + 7)
    wait_until(lambda: not grey_pixels(fbdir, geometry), 20,
               "photo on/off did not hide the photograph")
    time.sleep(1.0)
    # The film is as it was (but where the pointer stands, over the menu's rows).
    after = film(fbdir, geometry)
    changed = sum(1 for a, b in zip(before, after) if a != b)
    if changed > 40:
        fail("photo on/off left the film changed at %d sampled pixels" % changed)
    print("photograph: loaded from PHOTO under the Laue spots (%d grey pixels sampled), "
          "hidden by photo on/off" % shown)


def check_pdf(pdf):
    with open(pdf, "rb") as f:
        if f.read(5) != b"%PDF-":
            fail(pdf + " is not a PDF document")
    if shutil.which("pdfinfo"):
        result = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True)
        if result.returncode != 0 or not re.search(r"^Pages:\s+1\s*$", result.stdout, re.M):
            fail("pdfinfo does not read %s: %s" % (pdf, result.stdout + result.stderr))
        if not re.search(r"^Page rot:\s+0\s*$", result.stdout, re.M):
            fail("the page of %s is turned: %s" % (pdf, result.stdout))
        print("PDF page: pdfinfo reads one upright page")
    else:
        result = subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage",
                                 pdf], capture_output=True, text=True)
        if result.returncode != 0:
            fail("Ghostscript does not read %s: %s" % (pdf, result.stdout + result.stderr))
        print("PDF page: read by Ghostscript (pdfinfo is not installed)")


def check_batch_pdf(program, workdir):
    """lambro-batch --pdf beside the program writes a document that pdfinfo reads."""
    batch = os.path.join(os.path.dirname(os.path.abspath(program)), "lambro-batch")
    if not os.path.exists(batch):
        return
    target = os.path.join(workdir, "batch.pdf")
    result = subprocess.run([batch, "quartz", "laue", "--pdf", target], cwd=workdir,
                            capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(target):
        fail("lambro-batch --pdf failed: " + result.stdout + result.stderr)
    check_pdf(target)


def ended_well(code, said_path, when):
    """Fails unless the program ended with exit code 0. In the sanitizer build LeakSanitizer
    checks for leaks at the end; when its own tracer crashes there (it stops every thread of
    the process by ptrace, and that can fail while the graphics library's threads end) it ends
    the program with code 1 without having looked: that is said, and not a fault of the
    program. A leak it reports, and any other code, fails."""
    with open(said_path, errors="replace") as f:
        said = f.read()
    sys.stderr.write(said)
    if code == 0:
        return
    if ("LeakSanitizer has encountered a fatal error" in said
            and "detected memory leaks" not in said and "ERROR: AddressSanitizer" not in said):
        print("note: LeakSanitizer's tracer failed at the end %s; no leak was reported" % when)
        return
    fail("the program ended with exit code %d %s" % (code, when))


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime + stime


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("--cpu-seconds", type=float, default=3.0)
    parser.add_argument("--screenshots")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            fail(tool + " is missing (install xvfb and xdotool)")
    shots = args.screenshots or os.path.join(os.path.dirname(os.path.abspath(args.program)),
                                             "window-check")
    os.makedirs(shots, exist_ok=True)

    fbdir = tempfile.mkdtemp(prefix="lambro-xvfb-")
    workdir = tempfile.mkdtemp(prefix="lambro-run-")
    prepare_workdir(workdir, args.program)
    check_without_display(args.program, workdir)
    xvfb, display = start_xvfb(fbdir)
    program = None
    try:
        env = dict(os.environ, DISPLAY=display)
        env.pop("WAYLAND_DISPLAY", None)
        said = open(os.path.join(fbdir, "first-start.txt"), "w")
        program = subprocess.Popen([os.path.abspath(args.program), "quartz"], cwd=workdir,
                                   env=env, stderr=said)
        window = find_window(display, program)
        geometry = window_geometry(display, window)
        if geometry[2] < 640 or geometry[3] < 480:
            fail("window is %dx%d, smaller than the picture" % geometry[2:])
        # The first start writes the configuration file and says so for five seconds; then
        # the main menu appears: its five blue buttons along the bottom.
        wait_for_pixel(fbdir, geometry, (60, 436), (0, 0, 170), 20,
                       "blue fill of the button Read Helpfile")
        time.sleep(0.5)
        screen = read_screen(fbdir)
        problem = title_bar_problem(screen, geometry)
        if problem:
            fail(problem)
        got = logical_pixel(screen, geometry, 500, 436)
        if got != (0, 0, 170):
            fail("blue fill of the button Datafile Viewer at (500, 436): %s" % (got,))
        colours = {logical_pixel(screen, geometry, x, y)
                   for y in range(30, 400, 3) for x in range(0, 640, 3)}
        if len(colours) < 6:
            fail("the background picture is missing: %d colours above the buttons" % len(colours))
        save_window_png(fbdir, geometry, os.path.join(shots, "main_menu_window.png"))

        t0, c0 = time.time(), cpu_ticks(program.pid)
        time.sleep(args.cpu_seconds)
        t1, c1 = time.time(), cpu_ticks(program.pid)
        share = 100.0 * (c1 - c0) / os.sysconf("SC_CLK_TCK") / (t1 - t0)
        print("idle CPU while waiting for a click: %.1f%% of one core over %.1f s"
              % (share, t1 - t0))
        if share > 25:
            fail("the window keeps the processor busy while it waits (%.1f%%)" % share)

        # "Read Helpfile": the help viewer's dark-grey panel replaces the picture.
        click(display, geometry, 95, 445)
        wait_for_pixel(fbdir, geometry, (612, 222), (85, 85, 85), 15,
                       "dark-grey panel of the help viewer")
        time.sleep(0.5)
        save_window_png(fbdir, geometry, os.path.join(shots, "help_window.png"))

        send_close(display, window)
        try:
            code = program.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("the program did not end after its window was closed")
        said.close()
        ended_well(code, said.name, "after the window was closed")
        with open(os.path.join(workdir, "SYSTEM", "lambro.cfg"), "rb") as f:
            lines = f.read().split(b"\r\n")
        if len(lines) < 4 or lines[3] != b" 5.00000000000000E-0001":
            fail("closing the window did not save the configuration as EXIT does: %r"
                 % lines[:4])
        print("window opened, main menu and help viewer shown, closed like EXIT, "
              "configuration saved")

        # Again, now through the simulation screen: "Diffraction / Patterns", "Laue", the
        # Laue photograph of quartz, "quit" back to the main menu, then EXIT.
        said = open(os.path.join(fbdir, "second-start.txt"), "w")
        program = subprocess.Popen([os.path.abspath(args.program), "quartz"], cwd=workdir,
                                   env=env, stderr=said)
        window = find_window(display, program)
        geometry = window_geometry(display, window)
        wait_for_pixel(fbdir, geometry, (60, 436), (0, 0, 170), 20,
                       "blue fill of the button Read Helpfile")
        click(display, geometry, 425, 445)
        wait_for_pixel(fbdir, geometry, (380, 302), (0, 0, 170), 15,
                       "blue row Laue of the pattern menu")
        time.sleep(1.5)
        click(display, geometry, 420, 300)
        wait_for_pixel(fbdir, geometry, (15, 50), (0, 170, 170), 20,
                       "cyan item method of the simulation screen's menu bar")
        wait_for_pixel(fbdir, geometry, (30, 80), (0, 0, 0), 20, "black Laue film")
        time.sleep(1.0)
        screen = read_screen(fbdir)
        spots = sum(1 for y in range(72, 468, 2) for x in range(22, 618, 2)
                    if logical_pixel(screen, geometry, x, y) == (255, 255, 255))
        if spots < 10:
            fail("the Laue photograph shows no spots (%d white pixels sampled)" % spots)
        save_window_png(fbdir, geometry, os.path.join(shots, "laue_window.png"))
        save_picture_and_page(display, fbdir, geometry, workdir, shots)
        check_batch_pdf(args.program, workdir)
        turn_with_keys(display, fbdir, geometry, shots)
        load_photograph(display, fbdir, geometry, workdir, shots)
        make_measurement(args.program, workdir)
        load_measurement(display, fbdir, geometry, shots)
        click(display, geometry, 587, 50)  # "quit"
        wait_for_pixel(fbdir, geometry, (60, 436), (0, 0, 170), 15,
                       "blue fill of the button Read Helpfile after quit")
        save_window_png(fbdir, geometry, os.path.join(shots, "main_menu_after_quit.png"))
        time.sleep(1.5)
        click(display, geometry, 590, 8)  # "EXIT"
        try:
            code = program.wait(timeout=20)
        except subprocess.TimeoutExpired:
            fail("the program did not end after EXIT")
        said.close()
        ended_well(code, said.name, "after EXIT")
        print("main menu, Laue photograph, quit back to the main menu, EXIT")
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
