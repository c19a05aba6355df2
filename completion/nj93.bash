# bash completion for nj93: its options, and the values of those that take one ("--opt VALUE" and
# "--opt=VALUE"): saved returns for --calc, --print (each file after them) and --save, JSON files
# for --calc-json, @FILE for --keys, L=DIR for --drive and N=SINK for --lpt.  Installed as
# share/bash-completion/completions/nj93; it needs nothing of the bash-completion package, so it may
# also be sourced by hand.

_nj93_options="--drive --program-dir --lpt --install --calc --calc-json --save --force --labels --text --print --print-mode --printer --keys --key-echo --help --version -h -V --"

# The host paths that begin with $1 (folders with a trailing /), those of files kept when they match
# the extended pattern $2.
_nj93_paths() {
  local path
  while IFS= read -r path; do
    if [ -d "$path" ]; then
      printf '%s/\n' "$path"
    elif [ -z "$2" ] || [[ $path == $2 ]]; then
      printf '%s\n' "$path"
    fi
  done < <(compgen -f -- "$1")
}

# The candidates for the value $2 of option $1, one a line, each the whole value.
_nj93_values() {
  local opt=$1 value=$2 head tail
  case "$opt" in
    --calc | --print | --save) _nj93_paths "$value" '*.@(NJ3|nj3)' ;;
    --print-mode) compgen -W "1 2 3 4" -- "$value" ;;
    --printer) compgen -W "epson9 epson24 ibm9 ibm24 laserjet deskjet" -- "$value" ;;
    --calc-json) _nj93_paths "$value" '*.@(json|JSON)' ;;
    --keys)
      # A script on the command line has no completion; @FILE is a file.
      if [[ $value == @* ]]; then
        _nj93_paths "${value#@}" '' | sed 's/^/@/'
      elif [ -z "$value" ]; then
        printf '@\n'
      fi
      ;;
    --drive)
      if [[ $value == ?=* ]]; then
        head=${value:0:2}
        tail=${value:2}
        compgen -d -- "$tail" | sed "s|^|$head|; s|\$|/|"
      else
        compgen -W "A= B= C= D= E= F= G= H= I= J= K= L= M= N= O= P= Q= R= S= T= U= V= W= X= Y= Z=" -- "${value^^}"
      fi
      ;;
    --lpt)
      if [[ $value == [1-4]=* ]]; then
        head=${value:0:2}
        tail=${value:2}
        case "$tail" in
          command:*) ;;
          device:*) _nj93_paths "/dev/${tail#device:/dev/}" '' | sed "s|^|${head}device:|" ;;
          file:*) _nj93_paths "${tail#file:}" '' | sed "s|^|${head}file:|" ;;
          pdf:*) _nj93_paths "${tail#pdf:}" '' | sed "s|^|${head}pdf:|" ;;
          text:*) _nj93_paths "${tail#text:}" '' | sed "s|^|${head}text:|" ;;
          *)
            compgen -W "pdf: text: file: device: command:" -- "$tail" | sed "s|^|$head|"
            _nj93_paths "$tail" '' | sed "s|^|$head|"
            ;;
        esac
      else
        compgen -W "1= 2= 3= 4=" -- "$value"
      fi
      ;;
  esac
}

_nj93() {
  local line=${COMP_LINE:0:COMP_POINT}
  local -a words
  read -r -a words <<<"$line"
  [[ $line == *[[:space:]] ]] && words+=("")
  local n=${#words[@]}
  local cur=${words[n - 1]} prev=""
  [ "$n" -ge 2 ] && prev=${words[n - 2]}
  local i
  for ((i = 1; i < n - 1; i++)); do
    [ "${words[i]}" = "--" ] && return 0  # after "--" comes only the DOS key
  done

  local opt="" value="" joined="" candidates
  if [[ $cur == --*=* ]]; then
    opt=${cur%%=*}
    value=${cur#*=}
    joined=1
  else
    case "$prev" in
      --drive | --program-dir | --lpt | --calc | --calc-json | --save | --print | --print-mode | --printer | --keys)
        opt=$prev
        value=$cur
        ;;
      *)
        # With --calc or --print every argument that is no option is one more saved return.
        if [[ $cur != -* ]]; then
          for ((i = 1; i < n - 1; i++)); do
            case "${words[i]}" in
              --calc | --calc=* | --print | --print=*)
                opt=--calc
                value=$cur
                ;;
            esac
          done
        fi
        ;;
    esac
  fi
  if [ -n "$opt" ]; then
    local saved
    saved=$(shopt -p extglob)
    shopt -s extglob
    candidates=$(_nj93_values "$opt" "$value")
    eval "$saved"
    [ -n "$joined" ] && candidates=$(printf '%s\n' "$candidates" | sed "s|^|$opt=|")
  elif [[ $cur == -* ]]; then
    candidates=$(compgen -W "$_nj93_options" -- "$cur")
  else
    return 0
  fi

  # Bash replaces only the part of the word after its last word-break character ('=' and ':' among
  # them), so each candidate loses what comes before it.
  local keep=$cur k
  for ((k = ${#cur} - 1; k >= 0; k--)); do
    if [[ $COMP_WORDBREAKS == *"${cur:k:1}"* ]]; then
      keep=${cur:k+1}
      break
    fi
  done
  local strip=$((${#cur} - ${#keep}))
  COMPREPLY=()
  local c
  while IFS= read -r c; do
    [ -n "$c" ] && COMPREPLY+=("${c:strip}")
  done <<<"$candidates"
  # A value still being built (a folder, "C=", "file:") takes no blank after it.
  if [ ${#COMPREPLY[@]} -eq 1 ] && [[ ${COMPREPLY[0]} == *[/=:@] ]]; then
    compopt -o nospace 2>/dev/null
  fi
  return 0
}

complete -F _nj93 nj93
