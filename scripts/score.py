#!/usr/bin/env python3
"""Corpus scores of a translation against its reference, line by line.

chrF2: character n-grams of orders 1-6 with white space removed; for each
order the precision and recall of the match counts summed over the corpus,
combined as F with beta 2; the six F scores averaged, times 100.

BLEU: word n-grams of orders 1-4 over lower-cased text split into words
and single punctuation marks; clipped match counts summed over the corpus;
the geometric mean of the four precisions times the brevity penalty
exp(1 - r/c) when the hypothesis (c words) is shorter than the reference
(r words), times 100. No smoothing: an order without matches gives 0.
"""
import math
import re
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


WORD = re.compile(r"\w+|[^\w\s]")


def bleu(hyps, refs, order=4):
    match, total = [0] * order, [0] * order
    hlen = rlen = 0
    for h, r in zip(hyps, refs):
        hw, rw = WORD.findall(h.lower()), WORD.findall(r.lower())
        hlen += len(hw)
        rlen += len(rw)
        for n in range(1, order + 1):
            hc = Counter(tuple(hw[i:i + n]) for i in range(len(hw) - n + 1))
            rc = Counter(tuple(rw[i:i + n]) for i in range(len(rw) - n + 1))
            match[n - 1] += sum((hc & rc).values())
            total[n - 1] += sum(hc.values())
    if not hlen or not all(match) or not all(total):
        return 0.0
    logp = sum(math.log(m / t) for m, t in zip(match, total)) / order
    bp = 1.0 if hlen >= rlen else math.exp(1 - rlen / hlen)
    return 100.0 * bp * math.exp(logp)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: score.py HYPOTHESIS REFERENCE")
    with open(sys.argv[1], encoding="utf-8") as f:
        hyps = f.read().split("\n")
    with open(sys.argv[2], encoding="utf-8") as f:
        refs = f.read().split("\n")
    if len(hyps) != len(refs):
        sys.exit(f"score.py: {len(hyps)} hypothesis lines against {len(refs)} reference lines")
    print(f"chrF2 = {chrf(hyps, refs):.2f}")
    print(f"BLEU = {bleu(hyps, refs):.2f}")


if __name__ == "__main__":
    main()
