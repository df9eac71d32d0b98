#!/bin/sh
# Makes the locales with a decimal comma that the tests use, in the folder given, from the
# machine's locale sources (the locales package). Never fails the build: a locale that cannot
# be made is missing, and the tests that need it skip with the reason.
dir=$1
mkdir -p "$dir" || exit 0
for locale in de_DE fr_FR; do
    if [ ! -f "$dir/$locale.UTF-8/LC_NUMERIC" ]; then
        # -c writes the locale despite warnings of the sources, which exit with status 1.
        localedef -c -i "$locale" -f UTF-8 "$dir/$locale.UTF-8" >/dev/null 2>&1 || true
    fi
done
touch "$dir/made"
