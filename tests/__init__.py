"""The scripts that run the built program (piped, on a pseudo-terminal, at
Wine's console) and what they share; run from the repository's root:
    python3 -m tests.end_to_end build/test/app/level_query
"""
