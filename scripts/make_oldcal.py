#!/usr/bin/env python3
"""Writes the old-calendar table (resources/calendar/JDOLDCAL.txt): one line per old month,
"day number,month", month 100 + n for the leap month after month n, CR LF line ends.

New moons after Meeus, Astronomical Algorithms ch. 49 (with the planetary terms); the sun's
apparent longitude after ch. 25. Days are counted in Japan time (UT + 9 h). The months follow the
modern rules: the month holding the winter solstice is month 11; in a year of 13 months between two
such months the first month without a principal term is the leap month.

Usage: scripts/make_oldcal.py [first-day-number last-day-number] > resources/calendar/JDOLDCAL.txt
"""
import math
import sys

def sind(x):
    return math.sin(math.radians(x))

def new_moon_jde(k):
    T = k / 1236.85
    jde = (2451550.09766 + 29.530588861 * k + 0.00015437 * T**2 - 0.000000150 * T**3
           + 0.00000000073 * T**4)
    E = 1 - 0.002516 * T - 0.0000074 * T**2
    M = 2.5534 + 29.10535670 * k - 0.0000014 * T**2 - 0.00000011 * T**3
    Mp = 201.5643 + 385.81693528 * k + 0.0107582 * T**2 + 0.00001238 * T**3 - 0.000000058 * T**4
    F = 160.7108 + 390.67050284 * k - 0.0016118 * T**2 - 0.00000227 * T**3 + 0.000000011 * T**4
    O = 124.7746 - 1.56375588 * k + 0.0020672 * T**2 + 0.00000215 * T**3
    c = (-0.40720 * sind(Mp) + 0.17241 * E * sind(M) + 0.01608 * sind(2 * Mp) + 0.01039 * sind(2 * F)
         + 0.00739 * E * sind(Mp - M) - 0.00514 * E * sind(Mp + M) + 0.00208 * E * E * sind(2 * M)
         - 0.00111 * sind(Mp - 2 * F) - 0.00057 * sind(Mp + 2 * F) + 0.00056 * E * sind(2 * Mp + M)
         - 0.00042 * sind(3 * Mp) + 0.00042 * E * sind(M + 2 * F) + 0.00038 * E * sind(M - 2 * F)
         - 0.00024 * E * sind(2 * Mp - M) - 0.00017 * sind(O) - 0.00007 * sind(Mp + 2 * M)
         + 0.00004 * sind(2 * Mp - 2 * F) + 0.00004 * sind(3 * M) + 0.00003 * sind(Mp + M - 2 * F)
         + 0.00003 * sind(2 * Mp + 2 * F) - 0.00003 * sind(Mp + M + 2 * F)
         + 0.00003 * sind(Mp - M + 2 * F) - 0.00002 * sind(Mp - M - 2 * F)
         - 0.00002 * sind(3 * Mp + M) + 0.00002 * sind(4 * Mp))
    A = [299.77 + 0.107408 * k - 0.009173 * T**2, 251.88 + 0.016321 * k, 251.83 + 26.651886 * k,
         349.42 + 36.412478 * k, 84.66 + 18.206239 * k, 141.74 + 53.303771 * k,
         207.14 + 2.453732 * k, 154.84 + 7.306860 * k, 34.52 + 27.261239 * k,
         207.19 + 0.121824 * k, 291.34 + 1.844379 * k, 161.72 + 24.198154 * k,
         239.56 + 25.513099 * k, 331.55 + 3.592518 * k]
    w = [0.000325, 0.000165, 0.000164, 0.000126, 0.000110, 0.000062, 0.000060, 0.000056,
         0.000047, 0.000042, 0.000040, 0.000037, 0.000035, 0.000023]
    return jde + c + sum(wi * sind(ai) for wi, ai in zip(w, A))

def sun_longitude(jde):
    T = (jde - 2451545.0) / 36525
    L0 = 280.46646 + 36000.76983 * T + 0.0003032 * T**2
    M = 357.52911 + 35999.05029 * T - 0.0001537 * T**2
    C = ((1.914602 - 0.004817 * T - 0.000014 * T**2) * sind(M) + (0.019993 - 0.000101 * T) * sind(2 * M)
         + 0.000289 * sind(3 * M))
    O = 125.04 - 1934.136 * T
    return (L0 + C - 0.00569 - 0.00478 * sind(O)) % 360

def delta_t_days(jde):
    year = 2000 + (jde - 2451545.0) / 365.25
    return (63.86 + 0.3345 * (year - 2000)) / 86400.0  # good to a second or two around 1990-2010

def jst_day(jde):
    return math.floor(jde - delta_t_days(jde) + 9 / 24 + 0.5)

def term_jde(longitude, guess):
    t = guess
    for _ in range(50):
        d = (longitude - sun_longitude(t) + 540) % 360 - 180
        t += d / 360 * 365.2422
        if abs(d) < 1e-7:
            break
    return t

def main():
    first, last = 2447889, 2455537
    if len(sys.argv) == 3:
        first, last = int(sys.argv[1]), int(sys.argv[2])
    y0 = 2000 + (first - 2451545) / 365.25 - 2
    y1 = 2000 + (last - 2451545) / 365.25 + 2
    starts = sorted({jst_day(new_moon_jde(k)) for k in range(math.floor((y0 - 2000) * 12.3685),
                                                              math.ceil((y1 - 2000) * 12.3685) + 1)})
    terms = []  # (day, month named by the principal term)
    t = 2451545.0 + (y0 - 2000) * 365.2422
    while t < 2451545.0 + (y1 - 2000) * 365.2422:
        lon = (math.floor(sun_longitude(t) / 30) + 1) * 30 % 360
        t = term_jde(lon, t + 30)
        terms.append((jst_day(t), (lon // 30 + 1) % 12 + 1))
        t += 1
    months = []
    for i in range(len(starts) - 1):
        held = [m for d, m in terms if starts[i] <= d < starts[i + 1]]
        months.append([starts[i], held, 0])
    solstice = [i for i, m in enumerate(months) if 11 in m[1]]
    for a, b in zip(solstice, solstice[1:]):
        leap_done = b - a == 12
        n = 11
        months[a][2] = 11
        for i in range(a + 1, b):
            if not leap_done and not months[i][1]:
                months[i][2] = 100 + n
                leap_done = True
            else:
                n = n % 12 + 1
                months[i][2] = n
    out = [m for m in months if first <= m[0] <= last and m[2]]
    sys.stdout.buffer.write(b"".join(b"%d,%d\r\n" % (m[0], m[2]) for m in out))

main()
