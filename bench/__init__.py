"""The cost benchmark, run from the repository's root: python3 -m bench.cost"""
