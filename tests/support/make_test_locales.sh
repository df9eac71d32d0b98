#!/bin/sh
# Makes the locales that the tests use, in the folder given, from the machine's locale sources
# (the locales package): German and French with a decimal comma, Turkish and Azerbaijani with
# their case rules for i, and Turkish in its 8-bit character set as well. Never fails the build:
# a locale that cannot be made is missing, and the tests that need it skip with the reason.
dir=$1
mkdir -p "$dir" || exit 0
for wanted in de_DE:UTF-8 fr_FR:UTF-8 tr_TR:UTF-8 az_AZ:UTF-8 tr_TR:ISO-8859-9; do
    locale=${wanted%%:*}
    charset=${wanted#*:}
    if [ ! -f "$dir/$locale.$charset/LC_NUMERIC" ] || [ ! -f "$dir/$locale.$charset/LC_CTYPE" ]; then
        # -c writes the locale despite warnings of the sources, which exit with status 1.
        localedef -c -i "$locale" -f "$charset" "$dir/$locale.$charset" >/dev/null 2>&1 || true
    fi
done
touch "$dir/made"
