#!/usr/bin/env python3
"""Marker clips for a window session and the check of what the audio device played.

Every beat of the session gets clips whose samples tell, frame by frame, which beats sound
and which clip each one plays: beat b sounds at a height of 2^b / 128 on every frame of its
clips (so the mix is a sum of distinct powers of two, read back exactly), except for a notch
of j + 1 silent frames at the top of its clip j. A pass that starts on time shows its notch
at a boundary of the step grid and nothing else silent; a pass that starts late shows a
longer silence, or none where the notch should be.

  passcheck.py clips DIR            writes the marker clips under the content folder DIR
  passcheck.py check RAW LOG [--from S] [--seconds N] [--record WAV] [--pauses N]
                                    checks the device's raw float32 stereo output RAW (from
                                    SDL's disk driver) and the game's log LOG, prints the
                                    figures, exits 1 on a fault

Only the standard library: CI needs nothing beyond python3.
"""

import array
import re
import struct
import sys
import wave

RATE = 48000
STEP_FRAMES = 90000  # the Gym theme's step, 1.875 s

# Beat id -> (bit, cycle in steps, clip count): the Gym beats the session places.
BEATS = {
    "gym_01": (0, 1, 1),
    "gym_10": (1, 1, 3),
    "gym_04": (2, 2, 1),
    "gym_08": (3, 2, 3),
    "gym_07": (4, 4, 1),
}


def write_clips(folder):
    import os
    for beat, (bit, cycle, clips) in BEATS.items():
        for j in range(clips):
            path = os.path.join(folder, "Sound", "Beats", "Gym", f"{beat}_{j + 1}.wav")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            frames = STEP_FRAMES * cycle
            level = (1 << bit) * 256  # (2^bit / 128) in 16-bit units: exact
            samples = array.array("h", [level]) * frames
            for k in range(j + 1):
                samples[k] = 0
            with wave.open(path, "wb") as w:
                w.setnchannels(1)
                w.setsampwidth(2)
                w.setframerate(RATE)
                w.writeframes(samples.tobytes())


def read_mix(raw):
    """The left channel as one byte per frame: the sum of the beats' bits, 255 when the
    sample is no such sum."""
    data = array.array("f")
    with open(raw, "rb") as f:
        data.frombytes(f.read())
    codes = bytearray(len(data) // 2)
    for i, v in enumerate(data[0::2]):
        c = round(v * 128.0)
        codes[i] = 255 if abs(v * 128.0 - c) > 1e-3 or c < 0 or c >= 32 else c
    return bytes(codes)


def read_recording(path):
    """The float samples of a WAV file written by --record-audio (its data chunk)."""
    with open(path, "rb") as f:
        blob = f.read()
    at = blob.find(b"data", 12)
    if at < 0:
        return array.array("f")
    size = struct.unpack_from("<I", blob, at + 4)[0]
    body = blob[at + 8:]
    if size and size <= len(body):
        body = body[:size]
    body = body[: len(body) // 4 * 4]
    samples = array.array("f")
    samples.frombytes(body)
    return samples


def zero_runs(codes, bit, start, end):
    """Runs [a, b) in which beat `bit` is silent, inside [start, end)."""
    table = bytes((0x31 if c < 32 and c & (1 << bit) else (0x30 if c < 32 else 0x2d))
                  for c in range(256))
    marks = codes[start:end].translate(table)
    return [(start + m.start(), start + m.end()) for m in re.finditer(b"0+", marks)]


def check(raw, log, from_seconds, seconds, recording=None, max_pauses=0):
    codes = read_mix(raw)
    total = len(codes)
    start = int(from_seconds * RATE)
    end = total if seconds is None else min(total, start + int(seconds * RATE))
    faults = []
    print(f"device output: {total / RATE:.1f} s; checked {start / RATE:.1f} s to {end / RATE:.1f} s")
    inexact = codes.count(255, start, end)
    if inexact:
        faults.append(f"{inexact} frames are not a sum of the beats' levels (another sound, or gain)")

    # Stretches where every beat is silent longer than any notch: the listener's pauses.
    pauses = [(start + m.start(), start + m.end())
              for m in re.finditer(b"\x00{17,}", codes[start:end])]
    if len(pauses) > max_pauses:
        faults.append(f"{len(pauses)} stretches where every beat is silent, {max_pauses} listener "
                      f"pauses expected: every beat lost its head at once")

    def running(frame):
        return frame - sum(min(b, frame) - a for a, b in pauses if a < frame)

    origin = None
    worst_off = 0
    largest_gap = 0
    passes = 0
    late_heads = 0
    per_beat = {}
    for beat, (bit, cycle, clips) in BEATS.items():
        runs = [r for r in zero_runs(codes, bit, start, end)
                if not any(a <= r[0] and r[1] <= b for a, b in pauses)]
        # The first and last runs may be cut by the window's edges.
        runs = [r for r in runs if r[0] > start and r[1] < end]
        notches = []
        for a, b in runs:
            width = b - a
            for pa, pb in pauses:  # a notch next to a pause is part of it
                if pb == a or pa == b:
                    width = -1
            if width < 0:
                continue
            if width > clips:
                largest_gap = max(largest_gap, width)
                late_heads += 1
                faults.append(f"{beat}: {width} silent frames from frame {a} ({a / RATE:.3f} s): "
                              "a pass lost its head or stopped early")
                continue
            notches.append((a, width))
        per_beat[beat] = len(notches)
        passes += len(notches)
        for k, (a, width) in enumerate(notches):
            r = running(a)
            if origin is None:
                origin = r
            off = (r - origin) % STEP_FRAMES
            off = min(off, STEP_FRAMES - off)
            worst_off = max(worst_off, off)
            if off:
                faults.append(f"{beat}: a pass starts {off} frames off the grid at frame {a}")
            if k > 0:
                spacing = r - running(notches[k - 1][0])
                if spacing != STEP_FRAMES * cycle:
                    faults.append(f"{beat}: passes {spacing} frames apart at frame {a} "
                                  f"(a pass is {STEP_FRAMES * cycle})")
                if clips > 1 and width != notches[k - 1][1] % clips + 1:
                    faults.append(f"{beat}: clip {width} follows clip {notches[k - 1][1]} at frame {a}")
        expected = (end - start - sum(b - a for a, b in pauses)) // (STEP_FRAMES * cycle)
        if len(notches) < expected - 1:
            faults.append(f"{beat}: {len(notches)} passes heard, about {expected} expected")

    # The game's own upkeep lines, every 10 s: how far the device's head is from the clock
    # that stamps the commands, and how late commands reached the mixer.
    lateness, errors = [], []
    latency = None
    with open(log, errors="replace") as f:
        for line in f:
            m = re.search(r"device head (-?[\d.]+) ms from the clock", line)
            if m:
                errors.append(round(float(m.group(1)) * RATE / 1000.0))
            m = re.search(r"\(latency (\d+)\)", line)
            if m:
                latency = int(m.group(1))
            m = re.search(r"worst command lateness (-?\d+) frames", line)
            if m:
                lateness.append(int(m.group(1)))
    print(f"passes heard: {passes} ({', '.join(f'{b} {n}' for b, n in per_beat.items())})")
    print(f"listener pauses: {len(pauses)}")
    print(f"worst pass start off the grid: {worst_off} frames")
    print(f"passes that lost their head: {late_heads}; largest silent gap inside a pass: {largest_gap} frames")
    if latency is None or not errors:
        faults.append("no clock lines in the log (run with BEATMIX_LOG=debug)")
    else:
        print(f"device latency: {latency} frames")
        print(f"device head off the clock per 10 s (frames): {errors}")
        print(f"  at start: {errors[0]} frames; at end: {errors[-1]} frames")
        print(f"worst command lateness per 10 s with commands (frames): {lateness}")
        if any(abs(e) >= latency for e in errors):
            faults.append(f"the device's head was {max(errors, key=abs)} frames off the clock, "
                          "a device latency or more")
        # Growth is a trend, not one uneven callback: the typical distance of the second
        # half against the first, with a millisecond to spare.
        half = len(errors) // 2
        if half >= 2:
            first = sorted(abs(e) for e in errors[:half])[half // 2]
            second = sorted(abs(e) for e in errors[half:])[(len(errors) - half) // 2]
            if second > first + RATE // 1000:
                faults.append(f"the device's head drifts away from the clock: typically {first} "
                              f"frames off in the first half, {second} in the second")
        steady = lateness[1:]  # the first lines hold the set-up before the device opened
        if any(v >= latency for v in steady):
            faults.append(f"a command arrived {max(steady)} frames late, a device latency or more")
    if recording:
        # The recording starts when --record-audio takes effect, a few buffers after the
        # device opened: find where it starts in the device's output, then compare.
        device = array.array("f")
        with open(raw, "rb") as f:
            device.frombytes(f.read())
        recorded = read_recording(recording)
        first = next((i for i, v in enumerate(recorded) if v != 0.0), -1) & ~1
        probe = recorded[first:first + 8192].tobytes() if first >= 0 else b""
        found = device.tobytes().find(probe) if probe else -1
        at = found // 4 - first if found >= 0 else -1
        n = min(len(device) - at, len(recorded)) if at >= 0 else 0
        same = at >= 0 and device[at:at + n] == recorded[:n]
        print(f"recording: {len(recorded) // 2} frames, from device frame {max(at, 0) // 2}, "
              f"{'identical to' if same else 'NOT'} what the device played")
        if not same or n < len(device) - at - 4 * 48000:
            faults.append("the recording is not what the device played")
    for f in faults[:20]:
        print("FAULT:", f)
    if len(faults) > 20:
        print(f"... and {len(faults) - 20} more")
    return 1 if faults else 0


def main(argv):
    if len(argv) >= 2 and argv[1] == "clips" and len(argv) == 3:
        write_clips(argv[2])
        return 0
    if len(argv) >= 4 and argv[1] == "check":
        from_seconds, seconds, recording, max_pauses = 0.0, None, None, 0
        rest = argv[4:]
        while rest:
            if rest[0] == "--from":
                from_seconds = float(rest[1])
            elif rest[0] == "--seconds":
                seconds = float(rest[1])
            elif rest[0] == "--record":
                recording = rest[1]
            elif rest[0] == "--pauses":
                max_pauses = int(rest[1])
            else:
                break
            rest = rest[2:]
        return check(argv[2], argv[3], from_seconds, seconds, recording, max_pauses)
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
