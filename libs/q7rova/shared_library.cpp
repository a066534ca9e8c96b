// The shared library is the static library linked whole; its run entry joins here.
