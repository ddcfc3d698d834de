#!/usr/bin/python3
"""The peer of the efa benchmark: the textbook elliptic Fourier coefficients of every outline
of a data file, one vectorized numpy call per outline. Reading the file is not timed; the
script prints the seconds spent in the coefficient calls (wall and CPU) and a checksum.

    efa_numpy.py FILE HARMONICS
"""
import sys
import time

import numpy as np


def read_outlines(path):
    outlines, current = [], None
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "CURVE":
                current = []
                outlines.append(current)
            elif words[0] in ("OBJ", "ENDOBJ", "DIM"):
                current = None
            elif current is not None:
                current.extend(float(w) for w in words)
    return [np.array(o).reshape(-1, 2) for o in outlines]


def efa_coefficients(points, harmonics):
    d = np.diff(np.vstack([points, points[:1]]), axis=0)
    dt = np.sqrt((d ** 2).sum(axis=1))
    keep = dt > 0
    d, dt = d[keep], dt[keep]
    t = np.concatenate([[0.0], np.cumsum(dt)])
    total = t[-1]
    n = np.arange(1, harmonics + 1)[:, None]
    phi = 2 * np.pi * n * t[None, :] / total
    dcos = np.diff(np.cos(phi), axis=1)
    dsin = np.diff(np.sin(phi), axis=1)
    slope = d / dt[:, None]
    scale = total / (2 * np.pi ** 2 * n[:, 0] ** 2)
    a = scale * (dcos @ slope[:, 0])
    b = scale * (dsin @ slope[:, 0])
    c = scale * (dcos @ slope[:, 1])
    e = scale * (dsin @ slope[:, 1])
    return np.stack([a, b, c, e], axis=1)


def main():
    outlines = read_outlines(sys.argv[1])
    harmonics = int(sys.argv[2])
    wall, cpu = time.perf_counter(), time.process_time()
    checksum = 0.0
    for points in outlines:
        checksum += efa_coefficients(points, harmonics)[0, 0]
    wall, cpu = time.perf_counter() - wall, time.process_time() - cpu
    print(f"{wall:.6f} {cpu:.6f} {len(outlines)} {checksum:.6f}")


main()
