@echo off
rem Double-click: a round of practice in this window, which stays open at
rem the end as the program's own window does, for another round or Enter.
rem Opened inside the .zip, Explorer runs this file alone from a folder of
rem its own, so the program is not beside it: say so, and hold the window.
if not exist "%~dp0level_query.exe" goto not_extracted
"%~dp0level_query.exe" --practice --hold
goto :eof
:not_extracted
echo 找不到 level_query.exe：请先把整个 .zip 解压（右键单击它，选“全部解压缩”），
echo 再双击解压出的文件夹里的 practice.cmd。
echo level_query.exe is not beside this file: extract the whole .zip first
echo (right-click it, Extract All), then double-click practice.cmd in the
echo extracted folder.
pause
