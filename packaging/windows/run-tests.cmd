@echo off
rem Runs the Windows tests of Quorvane against the Quorvane.exe beside this file.
rem Unpack Quorvane-2.0.0-win64.zip and Quorvane-2.0.0-win64-tests.zip into one
rem folder, open a command prompt there and type: run-tests.cmd
rem Arguments go to the test program, e.g. run-tests.cmd --gtest_filter=Window.*
rem The tests start Quorvane.exe many times and drive its window with window
rem messages and keys: leave the keyboard and mouse alone until the last line,
rem "N passed, N failed". The theme stored under HKCU\Software\Tamsquill is
rem saved first and put back at the end.
setlocal
cd /d "%~dp0"
if not exist "Quorvane.exe" (
  echo Quorvane.exe is not beside run-tests.cmd: unpack Quorvane-2.0.0-win64.zip into this folder.
  echo 0 passed, 1 failed
  exit /b 1
)
set "saved=%TEMP%\quorvane-theme-%RANDOM%.reg"
reg export "HKCU\Software\Tamsquill" "%saved%" /y >nul 2>&1
if errorlevel 1 set "saved="

quorvane_windows_tests.exe --gtest_color=no %*
set status=%errorlevel%

reg delete "HKCU\Software\Tamsquill" /f >nul 2>&1
if defined saved reg import "%saved%" >nul 2>&1
if defined saved del "%saved%" >nul 2>&1
rem The test program prints the closing line itself; a crash leaves none.
if not "%status%"=="0" if not "%status%"=="1" (
  echo The test program ended abnormally, exit code %status%.
  echo 0 passed, 1 failed
)
exit /b %status%
