"""The events a run printed with `--events`, read back for the end-to-end checks."""


def read(path):
    """Every timed line of the file as (t, kind, payload); other lines (READY) are left out."""
    events = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split(" ", 2) + ["", ""]
            if parts[0][:1].isdigit():
                events.append((float(parts[0]), parts[1], parts[2]))
    return events
