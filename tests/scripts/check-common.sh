# What the check scripts share, sourced by them (". check-common.sh") once they set `check_name`
# to the word their own lines start with.

# Says why the check failed and ends it.
fail() {
    echo "$check_name: $1"
    exit 1
}

# Fails unless the run whose output is $out and exit status $status ended well, logged no error
# (nor a sanitizer report) and printed the line $2 it ends with; $1 names the run in the messages
# ("the game", "step 2").
expect_clean_run() {
    [ "$status" -eq 0 ] || fail "$1 ended with status $status"
    if printf '%s\n' "$out" | grep -E '\[error\]|ERROR: |runtime error:' >/dev/null; then
        printf '%s\n' "$out" | grep -E '\[error\]|ERROR: |runtime error:'
        fail "$1 logged an error"
    fi
    printf '%s\n' "$out" | grep -q "$2" || fail "$1 did not reach its end"
}
