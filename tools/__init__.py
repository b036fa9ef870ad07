"""The project's Python: the generators of its sources, the GBK codec and the
texts' reader they share, and the checks of generated files and packages.

Every script runs from the repository's root as a module, so that one import
root serves them all and none edits sys.path:
    python3 -m tools.make_statuses > app/record/run_statuses.h
"""
