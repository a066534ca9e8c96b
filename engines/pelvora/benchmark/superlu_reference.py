#!/usr/bin/python3
# Solves the system that pelvora_benchmark wrote (SYSTEM.bin in the folder
# given) with scipy's spsolve (SuperLU) in both of its orderings for symmetric
# use, and writes the faster one's time and solution for the benchmark.
# Needs python3-scipy (Debian); by hand only.
import sys
import time

import numpy as np
import scipy.sparse as sparse
import scipy.sparse.linalg as linalg

folder = sys.argv[1]
with open(folder + "/SYSTEM.bin", "rb") as f:
    n, nonzeros = np.fromfile(f, dtype=np.int32, count=2)
    start = np.fromfile(f, dtype=np.int32, count=n + 1)
    rows = np.fromfile(f, dtype=np.int32, count=nonzeros)
    values = np.fromfile(f, dtype=np.float64, count=nonzeros)
    rhs = np.fromfile(f, dtype=np.float64, count=n)

upper = sparse.csc_matrix((values, rows, start), shape=(n, n))
full = (upper + sparse.triu(upper, k=1, format="csc").T).tocsc()
full.sort_indices()

best = None
for ordering in ("COLAMD", "MMD_AT_PLUS_A"):
    began = time.perf_counter()
    x = linalg.spsolve(full, rhs, permc_spec=ordering)
    seconds = time.perf_counter() - began
    print(f"  SuperLU ({ordering:13s}) {seconds:8.3f} s")
    if best is None or seconds < best[0]:
        best = (seconds, x)

with open(folder + "/SUPERLU.bin", "wb") as f:
    np.array([best[0]], dtype=np.float64).tofile(f)
    best[1].astype(np.float64).tofile(f)
