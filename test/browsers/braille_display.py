#!/usr/bin/env python3
"""A braille display of COLUMNS cells that BRLTTY's Virtual driver drives
(-b vr -d client:SOCKET), as that driver's documentation gives its
protocol: the display listens on the Unix socket SOCKET, tells BRLTTY its
size once it connects ("cells COLUMNS"), and is sent each content it is to
show as its cells' dots ("Braille 1|12|..."). Each content shown is
appended to SHOWN as a line of Unicode braille patterns, one a cell
(U+2800 with a bit for each dot raised: dots 1 to 8 are bits 0 to 7), as a
finger reads it. Each line written to the named pipe KEYS is sent to BRLTTY
as a key of the display pressed (a command of the driver's: "LnDn",
"Route 5"). Runs until BRLTTY goes away.
  braille_display.py SOCKET COLUMNS SHOWN KEYS
"""
import os
import socket
import sys
import threading

BLANK = 0x2800  # the braille pattern with no dot raised


def cells(dots):
    """The cells of a "dots" string, as Unicode braille patterns."""
    shown = []
    for cell in dots.replace(' ', '').replace('\t', '').split('|'):
        pattern = BLANK
        for dot in cell:
            pattern |= 1 << (int(dot) - 1)
        shown.append(chr(pattern))
    return ''.join(shown)


def dots_of(line):
    """The quoted string of a command line, or None."""
    start, end = line.find('"'), line.rfind('"')
    return line[start + 1:end] if end > start else None


def press_keys(keys, connection):
    """Sends each line of the named pipe keys as a key pressed."""
    while True:
        with open(keys, encoding='utf-8') as pipe:
            for key in pipe:
                if key.strip():
                    connection.sendall(f'{key.strip()}\n'.encode())


def main():
    path, columns, shown, keys = sys.argv[1:]
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    listener.bind(path)
    listener.listen(1)
    connection, _ = listener.accept()
    connection.sendall(f'cells {int(columns)}\n'.encode())
    threading.Thread(target=press_keys, args=(keys, connection), daemon=True).start()
    with open(shown, 'a', encoding='utf-8') as out, connection.makefile(encoding='utf-8',
                                                                         errors='replace') as lines:
        for line in lines:
            words = line.split(None, 1)
            if words and words[0].lower() == 'braille':
                dots = dots_of(line)
                if dots is not None:
                    print(cells(dots).ljust(int(columns), chr(BLANK)), file=out, flush=True)
    os.unlink(path)


if __name__ == '__main__':
    main()
