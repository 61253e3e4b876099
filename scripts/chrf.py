#!/usr/bin/env python3
"""Corpus chrF (character n-grams 1-6, beta 2, white space ignored): the
per-order F scores of the summed match counts, averaged over the orders."""
import sys
from collections import Counter


def ngrams(text, n):
    s = "".join(text.split())
    return Counter(s[i:i + n] for i in range(len(s) - n + 1))


def chrf(hyps, refs, order=6, beta=2.0):
    stats = [[0, 0, 0] for _ in range(order)]  # hyp count, ref count, matches
    for h, r in zip(hyps, refs):
        for n in range(1, order + 1):
            hc, rc = ngrams(h, n), ngrams(r, n)
            st = stats[n - 1]
            st[0] += sum(hc.values())
            st[1] += sum(rc.values())
            st[2] += sum((hc & rc).values())
    b2, total = beta * beta, 0.0
    for hyp, ref, match in stats:
        p = match / hyp if hyp else 0.0
        r = match / ref if ref else 0.0
        total += (1 + b2) * p * r / (b2 * p + r) if p + r > 0 else 0.0
    return 100.0 * total / order


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: chrf.py HYPOTHESIS REFERENCE")
    with open(sys.argv[1], encoding="utf-8") as f:
        hyps = f.read().split("\n")
    with open(sys.argv[2], encoding="utf-8") as f:
        refs = f.read().split("\n")
    if len(hyps) != len(refs):
        sys.exit(f"chrf.py: {len(hyps)} hypothesis lines against {len(refs)} reference lines")
    print(f"chrF2 = {chrf(hyps, refs):.2f}")


if __name__ == "__main__":
    main()
