# shellcheck shell=bash disable=SC2034
# Sourced: what the scripts and the monkey (tests/monkey/common.py reads this file)
# know about the program, each fact written once. Plain NAME='value' lines only.

# The main window's title.
QUORVANE_TITLE='Quorvane 2.0'
# The log the save appends to.
QUORVANE_LOG_NAME='SystemInfoLog.txt'
# Where the theme choice is stored: Linux, a file under $XDG_CONFIG_HOME; Windows,
# a registry key and value.
QUORVANE_THEME_FILE='Tamsquill/Theme'
QUORVANE_THEME_KEY='HKCU\Software\Tamsquill\Theme'
QUORVANE_THEME_VALUE='DarkTheme'
