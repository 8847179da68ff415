# Shared by scripts/check-clazy and scripts/check-tidy, which check the C++ files a change touched
# one source at a time. Sourced after ROOT and BUILD are set; the arguments name the commit the
# change is measured from (scripts/changed-sources), or are `--all`: every C++ file and .ui form
# of the tree, through every compiled source. A changed form is checked through the source that
# includes uic's header of it. Sets `files` (the changed files), `units`
# (the compiled sources that cover them) and BUILD to the folder of a per-source compile
# database. Needs the build's compile_commands.json (scripts/test builds first).
changed_units() {
    db="$BUILD/compile_commands.json"
    [ -f "$db" ] || { echo "${0##*/}: no $db; build first"; exit 1; }
    # A unity build's database names batches of sources: the checkers need an entry per source.
    if grep -q '/Unity/unity_' "$db"; then
        cmake -DBUILD="$BUILD" -P "$ROOT/scripts/per-source-compile-db.cmake"
        BUILD="$BUILD/per-source"
        db="$BUILD/compile_commands.json"
    fi

    compiled() { grep -qF -e "\"file\": \"$ROOT/$1\"" -e "\"file\" : \"$ROOT/$1\"" "$db"; }
    # The source file that compiles a header: its own .cpp, else a compiled file that includes it,
    # else (a header only other headers include) such a file for one of those headers.
    unit_of() {
        local file="$1" depth="${2:-0}" own="${1%.h}.cpp" unit
        case "$file" in
            *.cpp) compiled "$file" && echo "$file"; return 0 ;;
            # A form reaches the compiler as the header uic makes of it.
            *.ui) file="ui_$(basename "$file" .ui).h" own="" ;;
        esac
        if [ -f "$own" ] && compiled "$own"; then
            echo "$own"
            return 0
        fi
        local includers
        includers=$(git ls-files '*.cpp' '*.h' | xargs grep -lF "\"$file\"" || true)
        for unit in $includers; do
            if [[ "$unit" == *.cpp ]] && compiled "$unit"; then
                echo "$unit"
                return 0
            fi
        done
        [ "$depth" -ge 3 ] && return 0
        for unit in $includers; do
            if [[ "$unit" == *.h ]]; then
                unit=$(unit_of "$unit" $((depth + 1)))
                if [ -n "$unit" ]; then
                    echo "$unit"
                    return 0
                fi
            fi
        done
    }
    units=()
    if [ "${1:-}" = --all ]; then
        mapfile -t files < <(git ls-files '*.cpp' '*.h' '*.ui')
        mapfile -t units < <(git ls-files '*.cpp' | while read -r file; do compiled "$file" && echo "$file"; done)
        return 0
    fi
    mapfile -t files < <(scripts/changed-sources "$@"
        git diff --name-only --diff-filter=ACMR "$(scripts/changed-sources --base "$@")" HEAD -- '*.ui')
    for file in "${files[@]}"; do
        unit=$(unit_of "$file")
        if [ -n "$unit" ]; then
            units+=("$unit")
        else
            echo "${0##*/}: $file is compiled by no source file; not checked"
        fi
    done
    mapfile -t units < <(printf '%s\n' "${units[@]}" | sort -u | sed '/^$/d')
    if [ ${#units[@]} -eq 0 ]; then
        echo "${0##*/}: nothing to check"
        exit 0
    fi
}
