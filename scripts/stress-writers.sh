#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
#
# Puts the writers of the session log under faults and load and counts what
# held: runs killed at random moments and at chosen system calls, system
# calls that fail, a crowd of starts, ends and title edits at once, a full
# disk and a read-only file system; the kill phase's steps run in turn in
# the C, German, French and Russian locales, where they are installed.
# After every step it checks that the log is whole (the header, then
# complete blocks, one open session at most at its end), that no finished
# session was lost, that every start and end reported as done is in the log,
# that no run said "cannot be written" where it could write, and that no
# scratch file or runtime folder of a writer outlived it.
#
# Not part of the test suite: a maintainer runs it on a build folder after
# changing a write path. It takes a few minutes on a sanitizer build.
#
#   scripts/stress-writers.sh [-b BUILD] [-n KILL_STEPS] [-r ROUNDS]
#                             [-c CALLS] [-k] [PHASE...]
#
#   -b BUILD       build folder (default: build); bin/wendmark and the test
#                  helper title_save_child are taken from it
#   -n KILL_STEPS  steps of the kill phase (default 600)
#   -r ROUNDS      rounds of the crowd phase (default 10)
#   -c CALLS       how many of the last opens and closes the syscalls and
#                  errors phases stop at (default 24); they stop at every
#                  call of the other system calls
#   -k             keep the scratch folders of a failed phase
#   PHASE          kills syscalls errors crowd full readonly (default: all)
#
# The full-disk and read-only phases mount a small tmpfs and a read-only
# bind mount in a mount namespace of their own (as root, or in a user
# namespace); where none can be made they are skipped with the reason. The
# phases of chosen system calls need strace. Exit status 0 when no fault
# was found; the faults are listed at the end.

set -u
set -o pipefail

build=build
kill_steps=600
rounds=10
last_calls=24
keep=0
while getopts "b:n:r:c:kh" option; do
  case $option in
  b) build=$OPTARG ;;
  n) kill_steps=$OPTARG ;;
  r) rounds=$OPTARG ;;
  c) last_calls=$OPTARG ;;
  k) keep=1 ;;
  *)
    sed -n '/^#   scripts/,/^# was found/p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
    ;;
  esac
done
shift $((OPTIND - 1))
phases=("$@")
[ ${#phases[@]} -gt 0 ] || phases=(kills syscalls errors crowd full readonly)

build=$(cd "$build" 2>/dev/null && pwd) || {
  echo "no build folder: $build" >&2
  exit 2
}
program=$build/bin/wendmark
title_child=$(find "$build/tests" -name title_save_child -type f -perm -u+x 2>/dev/null | head -n 1)
if [ ! -x "$program" ] || [ -z "$title_child" ]; then
  echo "$build has no bin/wendmark or title_save_child: build the program and its tests" >&2
  exit 2
fi
catalogue=$build/bin/wmk102.asc
bytes=
locale=
mapfile -t locales < <(locale -a 2>/dev/null | grep -x -e C -e de_DE.utf8 -e fr_FR.utf8 -e ru_RU.utf8)
[ ${#locales[@]} -gt 0 ] || locales=(C)
counts_bytes=0
grep -aq -- '--bytes=' "$program" && counts_bytes=1
messages_header=$(dirname "$0")/../src/core/common/Messages.h

# The catalogue's labels, by message number, without the line's CR.
label() {
  awk -v n="$1" 'BEGIN { header = 1 }
    header && /^\r?$/ { header = 0; next }
    !header && ++i == n { sub(/\r$/, ""); sub(/^[0-9]+\) /, ""); print; exit }' "$catalogue"
}
# The label of a message the program added, by its name in Messages.h.
added_label() {
  label "$(sed -n "s/^inline constexpr int $1 = \([0-9]*\);.*/\1/p" "$messages_header")"
}
LOGGED_IN=$(label 13)
LOGGED_OFF=$(label 12)
TITLE=$(label 44)
COMMENT=$(label 45)
DURATION=$(label 27)
BAND=$(label 28)
HOURLY=$(label 29)
TOTAL=$(label 134)
INTERRUPTED=$(label 160)
CANNOT_WRITE=$(added_label kMsgFileCannotWrite)
DATA=$(added_label kMsgDataLabel)

# ---------------------------------------------------------------- scratch

work=$(mktemp -d /tmp/stress-writers.XXXXXX)
cleanup() {
  if [ "$keep" = 1 ] && [ "${failed_any:-0}" = 1 ]; then
    echo "scratch folders kept in $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

failed_any=0
context=
declare -A count

note() { count[$1]=$((${count[$1]:-0} + ${2:-1})); }
fault() {
  note "$1"
  failed_any=1
  echo "FAULT $1: ${2:-}${context:+ ($context)}" >>"$work/faults.txt"
  if [ "$keep" = 1 ]; then
    local name
    name=$work/fault-$(printf %04d "${count[$1]}")-$1
    cp "$log" "$name.log" 2>/dev/null
    cp "$work/log.before" "$name.before.log" 2>/dev/null
    cp "$work/said" "$name.said" 2>/dev/null
  fi
}

# A program folder (catalogue, window settings, settings) under $1, with
# the log in it, and a runtime folder and the sanitizers' reports under $2
# (default $1).
make_home() {
  home=$1/home
  runtime=${2:-$1}/runtime
  reports=${2:-$1}/reports
  mkdir -p "$home" "$runtime" "$reports"
  chmod 700 "$runtime"
  cp "$catalogue" "$home/"
  log=$home/wendmark.log
  printf '[Config]\r\nFile=%s\r\n' "$home/wendmark.cfg" >"$home/wendmark.ini"
  write_settings "$home/wendmark.cfg"
  cp "$home/wendmark.cfg" "$home/other.cfg"
}

write_settings() {
  {
    printf '[%s]\r\n' "$(label 10)"
    printf '%s\r\n' "Currency=Dollars" "Band A start=8:00:00" "Band B start=18:00:00" \
      "Unit price=0.15" "Band A seconds per unit=90" "Band B seconds per unit=180" \
      "Weekends at band B=False" "Time rate=0.00" "Log file=$log" "Connect sound=" \
      "Disconnect sound=" "Time's up sound=" "Coin sound=" "Alarm enabled=0" \
      "Message seconds=30" "Show watch=0" "Watch on top=0" "Watch seconds=0" \
      "Start message=0" "End message=0" "Close timer after alarm=0" "Dialer=Trumpet"
  } >"$1"
}

# Becomes the program's run in the environment of a dialer's script on a
# machine with no desktop; called in a subshell, so that the run has the
# subshell's pid.
run_env() {
  exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ${locale:+LC_ALL="$locale"} \
    WENDMARK_HOME="$home" WENDMARK_RUNTIME_DIR="$runtime" \
    XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}:log_path=\"$reports/asan\":detect_leaks=${leaks:-1}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}:log_path=\"$reports/ubsan\":print_stacktrace=1" \
    "$@"
}

# The command of one step in `cmd`: start (with the settings file $2),
# end (with the link's byte counts $bytes, when set), or title (a save of
# the title $2 for the last session, as the history makes it).
step_command() {
  case $1 in
  start) cmd=("$program" "${2:-$home/wendmark.cfg}" /s) ;;
  end) cmd=("$program" /e ${bytes:+"--bytes=$bytes"}) ;;
  title) cmd=("$title_child" "$log" "$catalogue" "$2") ;;
  esac
}

# ---------------------------------------------------------------- checks

# Says what is wrong with the log's shape, nothing when it is whole: the six
# header lines, then complete blocks, an interrupted one or an open session
# only as its last block; every line ended by CR LF; no zero byte.
log_shape() {
  [ -s "$log" ] || return 0
  if [ "$(tail -c 2 "$log" | od -An -c | tr -d ' ')" != '\r\n' ]; then
    echo "does not end in CR LF"
    return
  fi
  if [ "$(tr -d '\000' <"$log" | wc -c)" != "$(wc -c <"$log")" ]; then
    echo "holds zero bytes"
    return
  fi
  awk -v HE="$(label 1)" -v IN="$LOGGED_IN" -v OFF="$LOGGED_OFF" -v TI="$TITLE" -v CO="$COMMENT" \
    -v DU="$DURATION" -v BA="$BAND" -v HO="$HOURLY" -v TO="$TOTAL" -v IR="$INTERRUPTED" -v DA="$DATA" '
    function starts(s, p) { return substr(s, 1, length(p)) == p }
    function bad(why) { print "line " NR ": " why ": " substr($0, 1, 60); failed = 1; exit }
    { if (!sub(/\r$/, "")) bad("no CR") }
    NR == 1 { if (!starts($0, HE)) bad("header"); next }
    NR <= 6 { if ((NR % 2 == 0) != ($0 == "")) bad("header"); next }
    # state: 0 between blocks, 1 title read, 2 logged in, 3 interrupted,
    # 4 logged off, 5 duration, 6 band, 7 hourly, 10 data, 8 total,
    # 9 comment
    state == 0 { if (starts($0, TI)) { state = 1; next } }
    state <= 1 { if (starts($0, IN)) { state = 2; next } bad("no log-in line") }
    state == 2 && starts($0, CO) { next }
    state == 2 && $0 == IR { state = 3; next }
    state == 2 && starts($0, OFF) { state = 4; next }
    state == 2 { bad("log-in line without its end") }
    state == 3 { if ($0 == "") { state = 0; next } bad("interrupted block") }
    state == 4 { if (starts($0, DU " = ")) { state = 5; next } bad("no duration") }
    state == 5 && starts($0, BA " = ") { state = 6; next }
    state == 6 { if (starts($0, HO " = ")) { state = 7; next } bad("band without hourly") }
    (state == 5 || state == 7) && starts($0, DA " = ") { state = 10; next }
    (state == 5 || state == 7 || state == 10) && starts($0, TO) { state = 8; next }
    state == 5 || state == 7 || state == 10 { bad("no total") }
    state == 8 && starts($0, CO) { state = 9; next }
    (state == 8 || state == 9) { if ($0 == "") { state = 0; next } bad("block not closed") }
    END { if (!failed && state != 0 && state != 2) print "ends inside a block" }' "$log"
}

# The log's lines that begin with $1, each as text (UTF-8 where its bytes
# are, else Windows-1252), so that a log converted whole to UTF-8 still
# holds the lines it held.
lines_of() {
  [ -f "$log" ] || return 0
  PREFIX=$1 perl -MEncode -ne '
    s/\r?\n\z//;
    next unless index($_, $ENV{PREFIX}) == 0;
    my $bytes = $_;
    my $text = eval { decode("UTF-8", $bytes, Encode::FB_CROAK) };
    $text = decode("cp1252", $_) unless defined $text;
    print encode("UTF-8", $text), "\n";' "$log"
}
count_of() { lines_of "$1" | wc -l; }

# What the log holds before a step, for the checks after it.
snapshot() {
  lines_of "$LOGGED_OFF" >"$work/offs.before"
  lines_of "$LOGGED_IN" >"$work/ins.before"
  cp "$log" "$work/log.before" 2>/dev/null || : >"$work/log.before"
  # The same without the zeros a power cut left at its end, which a step
  # cuts off (keeping a backup) before it reads the log.
  perl -0777 -pe 's/\0+\z//' "$work/log.before" >"$work/log.before.cut"
}

# True when the file's lines begin with every line of the snapshot, in order.
keeps_lines() {
  local before=$1 now=$2
  [ "$(head -n "$(wc -l <"$before")" "$now")" = "$(cat "$before")" ]
}

# Checks that the log is whole and kept every start and end of the
# snapshot, after the step(s) $1; sets ins and offs to the starts and ends
# added since.
check_log_kept() {
  local shape
  shape=$(log_shape)
  [ -z "$shape" ] || fault torn "$1: $shape"
  lines_of "$LOGGED_OFF" >"$work/offs.now"
  lines_of "$LOGGED_IN" >"$work/ins.now"
  keeps_lines "$work/offs.before" "$work/offs.now" || fault lost_end "$1 lost a finished session"
  keeps_lines "$work/ins.before" "$work/ins.now" || fault lost_start "$1 lost a log-in line"
  offs=$(($(wc -l <"$work/offs.now") - $(wc -l <"$work/offs.before")))
  ins=$(($(wc -l <"$work/ins.now") - $(wc -l <"$work/ins.before")))
}

# Checks the log after one step. $1 the step, $2 its status (137 killed),
# $3 what it said, $4 the title it was to save.
check_step() {
  local step=$1 status=$2 said=$3 token=${4:-} ins offs
  check_log_kept "$step"
  [ "$offs" -le 1 ] && [ "$ins" -le 1 ] || fault doubled "$step added $ins starts, $offs ends"
  if printf '%s' "$said" | grep -q "SanitizerTool: CHECK failed"; then
    # The failure hit the sanitizer's own probe of memory, not the program.
    note sanitizer_probe_hit
  elif [ "$status" = 0 ]; then
    case $step in
    start) [ "$ins" = 1 ] || fault start_missing "a start reported as done is not in the log" ;;
    end) [ "$offs" = 1 ] || fault end_missing "an end reported as done is not in the log" ;;
    title)
      lines_of "$TITLE = $token" | grep -q . ||
        fault title_missing "a title reported as saved is not in the log"
      ;;
    esac
  elif [ "$status" != 137 ] && ! printf '%s' "$said" | grep -qF "$log" &&
    printf '%s' "$said" | grep -q "$home/"; then
    # A failure of another file (the window settings saved at the end
    # of a start) after the log's change was made and kept.
    note other_file_failed
  elif [ "$status" != 137 ]; then
    cmp -s "$log" "$work/log.before" || cmp -s "$log" "$work/log.before.cut" ||
      fault changed_on_failure "$step failed with $status but changed the log"
    if [ -n "${writes_fail:-}" ]; then
      [ -n "$said" ] || fault silent_failure "$step failed with $status and said nothing"
    elif printf '%s' "$said" | grep -q "$CANNOT_WRITE"; then
      fault false_cannot_write "$step: $(printf '%s' "$said" | head -c 300)"
    fi
  fi
}

# Scratch files in the program folder and folders in the runtime folder
# whose writer is gone.
leftovers() {
  local found=0 name pid
  for name in "$home"/.*.tmp.* "$home"/~endmark.tmp*; do
    [ -e "$name" ] || continue
    pid=$(basename "$name" | sed -n 's/.*\.tmp\.\([0-9]*\)\..*/\1/p')
    if [ -z "$pid" ] || ! kill -0 "$pid" 2>/dev/null; then
      found=$((found + 1))
    fi
  done
  for name in "$runtime"/.??*; do
    [ -d "$name" ] && found=$((found + 1))
  done
  echo "$found"
}

sanitizer_reports() {
  grep -l -E "ERROR: (Address|Leak)Sanitizer|runtime error:" "$reports"/* 2>/dev/null | wc -l
}

# Runs a step to its end, saying nothing.
quietly() {
  step_command "$@"
  (cd "$home" && run_env "${cmd[@]}") >/dev/null 2>&1
}

# A log with a few finished sessions, made by the program itself.
seed_log() {
  rm -f "$log"
  local i
  for i in 1 2 3; do
    quietly start
    quietly end
  done
}

# Runs one step; $1 the step, $2 the title, $3 how many ms to let it run
# before SIGKILL (empty: to its end). Sets status and said.
run_step() {
  local step=$1 token=$2 kill_after=${3:-}
  local out=$work/said
  step_command "$step" "$token"
  (cd "$home" && run_env "${cmd[@]}") >"$out" 2>&1 &
  local pid=$!
  if [ -n "$kill_after" ]; then
    local pause
    printf -v pause '%d.%03d' $((kill_after / 1000)) $((kill_after % 1000))
    sleep "$pause"
    kill -KILL "$pid" 2>/dev/null
  fi
  wait "$pid" 2>/dev/null
  status=$?
  said=$(cat "$out")
}

# ---------------------------------------------------------------- phases

phase_kills() {
  make_home "$work/kills"
  seed_log
  local i step token kill_after started=0 killed=0 zeros=0 began
  # How long each step took when it ran to its end, in ms: kills aim
  # at its last part, where it writes.
  declare -A took=([start]=200 [end]=200 [title]=100)
  for ((i = 1; i <= kill_steps; i++)); do
    case $((RANDOM % 3)) in
    0) step=start ;;
    1) step=end ;;
    2) step=title ;;
    esac
    token="T$i"
    # Now and then a title beyond Windows-1252, which converts the log.
    [ $((RANDOM % 10)) = 0 ] && token="Łódź $i"
    # Now and then the zeros a power cut leaves, for the start to cut.
    if [ "$step" = start ] && [ $((RANDOM % 15)) = 0 ]; then
      head -c 700 /dev/zero >>"$log"
      zeros=$((zeros + 1))
    fi
    # Steps run in the locales of a desktop and of the dialer's hooks,
    # each reading what the others wrote.
    locale=${locales[$((RANDOM % ${#locales[@]}))]}
    # Half the ends say what the link moved, where the program records it.
    bytes=
    if [ "$counts_bytes" = 1 ] && [ $((RANDOM % 2)) = 0 ]; then
      bytes="$RANDOM$RANDOM,$RANDOM"
    fi
    snapshot
    kill_after=
    if [ $((RANDOM % 2)) = 0 ]; then
      kill_after=$((took[$step] * 2 / 5 + RANDOM % (took[$step] * 3 / 5 + 1)))
    fi
    began=$(date +%s%3N)
    run_step "$step" "$token" "$kill_after"
    started=$((started + 1)); [ -n "${DEBUG:-}" ] && echo "$step took=${took[$step]} kill=$kill_after st=$status" >&2
    if [ "$status" = 137 ]; then
      killed=$((killed + 1))
      note killed_left_something "$([ "$(leftovers)" = 0 ] && echo 0 || echo 1)"
    else
      took[$step]=$(($(date +%s%3N) - began))
    fi
    if [ -n "$(log_shape)" ] && [ "$(tail -c 700 "$log" | tr -d '\000' | wc -c)" = 0 ]; then
      : # zeros put there above and not yet cut: the next start cuts them
    else
      check_step "$step" "$status" "$said" "$token"
    fi
  done
  finish_phase kills "$started steps, $killed killed, $zeros zero tails"
}

# Kills a run at each call of each system call of a write path (as strace
# counts them in an undisturbed run of the same step), or makes that call
# fail, with EIO or ENOSPC in turn.
phase_syscalls() { syscall_phase syscalls; }
phase_errors() { syscall_phase errors; }

syscall_phase() {
  local name=$1
  if ! command -v strace >/dev/null; then
    echo "$name: skipped, strace is not installed"
    return
  fi
  make_home "$work/$name"
  seed_log
  local leaks=0 step call calls first when token injected=0 runs=0 inject writes_fail=
  local syscalls=(openat write fsync ftruncate rename link unlink flock close mkdir)
  [ "$name" = errors ] && syscalls=(openat write fsync ftruncate rename link close) writes_fail=1
  for step in start end title; do
    for call in "${syscalls[@]}"; do
      prepare_for "$step"
      step_command "$step" "S$runs"
      calls=$(cd "$home" && (run_env strace -f -qq -c -e trace="$call" "${cmd[@]}") 2>&1 >/dev/null |
        awk -v c="$call" '$NF == c { print $4 }')
      calls=${calls:-0}
      # Most opens and closes are of libraries and the catalogue, at the
      # start: those of the write come last.
      first=1
      case $call in openat | close) first=$((calls - last_calls + 1)) ;; esac
      for ((when = calls; when > 0 && when >= first; when--)); do
        prepare_for "$step"
        snapshot
        token="S$runs"
        step_command "$step" "$token"
        inject=signal=KILL
        if [ "$name" = errors ]; then
          inject=error=$([ $((when % 2)) = 0 ] && echo EIO || echo ENOSPC)
        fi
        context="$step, $call:$inject:when=$when of $calls"
        {
          (cd "$home" && run_env strace -f -qq -o /dev/null -e trace="$call" \
            -e inject="$call:$inject:when=$when" "${cmd[@]}") >"$work/said" 2>&1
        } 2>/dev/null
        status=$?
        said=$(cat "$work/said")
        runs=$((runs + 1))
        [ "$status" != 0 ] && injected=$((injected + 1))
        note "$name: $step at $call: $([ "$status" = 0 ] && echo "done" || echo "status $status")"
        check_step "$step" "$status" "$said" "$token"
      done
    done
  done
  context=
  if [ "$name" = errors ]; then
    finish_phase errors "$runs runs with a failing call, $injected of them failed"
  else
    finish_phase syscalls "$runs runs, $injected killed at a chosen call"
  fi
}

# A state in which the step has something to do.
prepare_for() {
  local last
  last=$(tail -n 1 "$log" | tr -d '\r')
  case $1 in
  end | title) [ -n "$last" ] || quietly start ;;
  start) [ -z "$last" ] || quietly end ;;
  esac
}

phase_crowd() {
  make_home "$work/crowd"
  seed_log
  local settings_files=(wendmark.cfg other.cfg)
  local round i pids kinds starts_done ends_done titles_done refused=0 busy=0 ins offs
  for ((round = 1; round <= rounds; round++)); do
    snapshot
    pids=()
    kinds=()
    for ((i = 0; i < 35; i++)); do
      if [ "$i" -lt 10 ]; then
        kinds+=(start)
        # Half of them name the other settings file, so that the
        # window settings are saved with two contents at once.
        step_command start "$home/${settings_files[$((i % 2))]}"
      elif [ "$i" -lt 20 ]; then
        kinds+=(end)
        step_command end
      else
        kinds+=(title)
        step_command title "C$round.$i"
      fi
      (cd "$home" && run_env "${cmd[@]}") >"$work/crowd.$i" 2>&1 &
      pids+=($!)
    done
    starts_done=0 ends_done=0 titles_done=0
    for ((i = 0; i < 35; i++)); do
      wait "${pids[$i]}" 2>/dev/null
      status=$?
      said=$(cat "$work/crowd.$i")
      if [ "$status" = 0 ]; then
        case ${kinds[$i]} in
        start) starts_done=$((starts_done + 1)) ;;
        end) ends_done=$((ends_done + 1)) ;;
        title) titles_done=$((titles_done + 1)) ;;
        esac
      else
        refused=$((refused + 1))
        note "refused: ${kinds[$i]}: $(printf '%s' "$said" | grep -v -e QStandardPaths -e '^refused$' | head -n 1 |
          sed "s|$home/||g; s/[0-9]\{1,\}/N/g" | cut -c 1-70)"
        printf '%s' "$said" | grep -q "$CANNOT_WRITE" &&
          fault false_cannot_write "${kinds[$i]}: $(printf '%s' "$said" | head -c 300)"
        printf '%s' "$said" | grep -q "$(added_label kMsgLogBusy | cut -c 1-30)" && busy=$((busy + 1))
        [ "$status" = 1 ] || fault crashed "${kinds[$i]} ended with $status"
      fi
    done
    check_log_kept "crowd round $round"
    [ "$ins" = "$starts_done" ] ||
      fault start_missing "round $round: $starts_done starts done"
    [ "$offs" = "$ends_done" ] ||
      fault end_missing "round $round: $ends_done ends done"
    grep -qa -e "^\[Config\]" "$home/wendmark.ini" || fault torn "wendmark.ini: $(head -c 100 "$home/wendmark.ini")"
    note crowd_starts "$starts_done"
    note crowd_ends "$ends_done"
    note crowd_titles "$titles_done"
  done
  note crowd_refused "$refused"
  note crowd_busy "$busy"
  finish_phase crowd "$rounds rounds of 10 starts, 10 ends and 15 title edits at once"
}

# The phase's end: the writers it killed left nothing that a later writer
# does not clear. Scratch files go at the next rewrite in their folder,
# runtime folders once they are a minute old.
finish_phase() {
  local name=$1 what=$2
  prepare_for title
  quietly title final
  quietly end
  local left
  left=$(leftovers)
  if [ "$left" != 0 ]; then
    sleep 61
    quietly start
    quietly title final
    quietly end
    left=$(leftovers)
  fi
  [ "$left" = 0 ] || fault left_behind "$name: $(ls -A "$home" "$runtime" | tr '\n' ' ')"
  [ "$(sanitizer_reports)" = 0 ] || fault sanitizer "$name: see $reports"
  local shape
  shape=$(log_shape)
  [ -z "$shape" ] || fault torn "$name, at the end: $shape"
  (run_env "$program" --csv "$log") >/dev/null 2>"$work/csv" || fault unreadable "$name: $(cat "$work/csv")"
  printf '%-9s %s; log of %s sessions\n' "$name:" "$what" "$(count_of "$LOGGED_OFF")"
}

# Runs the rest of the script in a mount namespace of its own, for phases
# that mount file systems.
in_namespace() {
  if [ "$(id -u)" = 0 ]; then
    unshare --mount --propagation private "$@"
  else
    unshare --user --map-root-user --mount --propagation private "$@"
  fi
}

# The disk fills up under each step with the last page of the log's file
# nearly full, so that each write stops in the middle: the step fails with
# the system's reason, the log stays as it was, and after the disk is freed
# the same steps succeed.
phase_full() { in_own_mounts full; }
# The program folder is mounted read-only under each step.
phase_readonly() { in_own_mounts readonly; }

# Runs the phase $1 in a mount namespace of its own and adds its counts
# and faults to ours.
in_own_mounts() {
  local mount=$work/$1
  mkdir -p "$mount"
  if ! in_namespace true 2>/dev/null; then
    printf '%-9s skipped, no mount namespace can be made here\n' "$1:"
    return
  fi
  in_namespace bash "$0" -b "$build" "inner-$1" "$mount"
  if [ ! -f "$mount/counts" ]; then
    fault no_result "$1"
    return
  fi
  local key value
  while IFS=$'\t' read -r key value; do
    note "$key" "$value"
  done <"$mount/counts"
  if [ -s "$mount/faults.txt" ]; then
    cat "$mount/faults.txt" >>"$work/faults.txt"
    failed_any=1
  fi
}

save_counts() {
  local key
  for key in "${!count[@]}"; do
    printf '%s\t%s\n' "$key" "${count[$key]}"
  done >"$1/counts"
  cp "$work/faults.txt" "$1/faults.txt" 2>/dev/null
}

# Ends the log with a comment line long enough that the file stops $1
# bytes before the end of its last page, then fills the disk: a write of
# the next step fits that much and no more.
fill_disk_leaving() {
  rm -f "$home/filler"
  local blank=0 size comment pad
  if [ "$(tail -c 4 "$log" | od -An -c | tr -d ' ')" = '\r\n\r\n' ]; then
    blank=2
    truncate -s -2 "$log"
  fi
  size=$(wc -c <"$log")
  comment="$COMMENT = "
  pad=$((8192 - (size + ${#comment} + 2 + blank + $1) % 4096))
  pad=$((pad % 4096))
  {
    printf '%s' "$comment"
    head -c "$pad" /dev/zero | tr '\0' 'x'
    printf '\r\n'
    [ "$blank" = 0 ] || printf '\r\n'
  } >>"$log"
  head -c 100000000 /dev/zero >"$home/filler" 2>/dev/null
}

# A program folder with a seeded log on a tmpfs of $2 at $1, the runtime
# folder and the reports outside it; false, saying why, when none can be
# mounted.
tmpfs_home() {
  if ! mount -t tmpfs -o "size=$2,mode=0755" wendmark-stress "$1"; then
    printf '%-9s skipped, cannot mount a tmpfs here\n' "$3:"
    save_counts "$1"
    return 1
  fi
  make_home "$1" "$work"
  seed_log
}

# A step that had to fail: the log as it was, and the reason $2 said.
check_refused() {
  local step=$1 reason=$2
  cmp -s "$log" "$work/log.before" || fault changed_on_failure "$reason, $step"
  printf '%s' "$said" | grep -q "$reason" ||
    fault wrong_reason "$reason, $step: $(printf '%s' "$said" | head -c 300)"
}

inner_full() {
  local mount=$1
  tmpfs_home "$mount" 1m full || return
  local slack step refused=0 done=0
  for slack in 0 1 2 20 40 60 90 130 200 400 1000 4000; do
    for step in start end title; do
      prepare_for "$step"
      fill_disk_leaving "$slack"
      snapshot
      run_step "$step" "F$slack"
      if [ "$status" = 0 ]; then
        done=$((done + 1))
        check_step "$step" 0 "$said" "F$slack"
      else
        refused=$((refused + 1))
        check_refused "$step" "No space left on device"
      fi
      rm -f "$home/filler"
      [ "$(leftovers)" = 0 ] || fault left_behind "full disk, $step: $(ls -A "$home" | tr '\n' ' ')"
      # With room again the same step goes through.
      if [ "$status" != 0 ]; then
        snapshot
        run_step "$step" "G$slack"
        [ "$status" = 0 ] || fault refused_with_room "$step after the disk was freed: $said"
        check_step "$step" "$status" "$said" "G$slack"
      fi
    done
  done
  note full_refused "$refused"
  note full_done "$done"
  [ "$(sanitizer_reports)" = 0 ] || fault sanitizer "full: see $reports"
  printf '%-9s %s steps refused with the disk full, %s fitted; each done again once freed\n' \
    "full:" "$refused" "$done"
  umount "$mount"
  save_counts "$mount"
}

inner_readonly() {
  local mount=$1
  tmpfs_home "$mount" 4m readonly || return
  local step refused=0
  for step in start end title start end title; do
    prepare_for "$step"
    mount --bind -o ro "$home" "$home" || {
      echo "readonly: skipped, cannot make a read-only mount here"
      umount "$mount"
      save_counts "$mount"
      return
    }
    snapshot
    run_step "$step" RO
    if [ "$status" = 0 ]; then
      fault not_refused "$step on a read-only file system reported success"
    else
      refused=$((refused + 1))
      check_refused "$step" "Read-only file system"
    fi
    umount "$home"
    [ "$(leftovers)" = 0 ] || fault left_behind "read-only, $step"
  done
  note readonly_refused "$refused"
  [ "$(sanitizer_reports)" = 0 ] || fault sanitizer "readonly: see $reports"
  printf '%-9s %s steps refused, each naming a read-only file system\n' "readonly:" "$refused"
  umount "$mount"
  save_counts "$mount"
}

# ---------------------------------------------------------------- main

case ${phases[0]} in
inner-full)
  inner_full "${phases[1]}"
  exit 0
  ;;
inner-readonly)
  inner_readonly "${phases[1]}"
  exit 0
  ;;
esac

for phase in "${phases[@]}"; do
  case $phase in
  kills | syscalls | errors | crowd | full | readonly) "phase_$phase" ;;
  *)
    echo "unknown phase: $phase" >&2
    exit 2
    ;;
  esac
done

echo
echo "counts:"
printf '%s\n' "${!count[@]}" | sort | while IFS= read -r key; do
  printf '  %-22s %s\n' "$key" "${count[$key]}"
done
if [ -s "$work/faults.txt" ]; then
  echo
  echo "faults:"
  sort "$work/faults.txt" | uniq -c | sort -rn | head -n 40
fi
exit "$failed_any"
