@echo off
rem Double-click: a round of practice in this window, which stays open at
rem the end as the program's own window does, for another round or Enter.
"%~dp0level_query.exe" --practice --hold
