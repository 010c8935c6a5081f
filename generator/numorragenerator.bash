# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for numorragenerator, installed as
# share/bash-completion/completions/numorragenerator: its commands, each
# command's options, the values an option takes (levels, symmetries, paper
# sizes, pages) and files where a file is expected. Without a command the
# options are generate's, as the program takes them.

_numorragenerator()
{
    local cur prev words cword split
    _init_completion -s || return

    local command='' i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            generate | solve | inspect | import | print)
                command=${words[i]}
                break
                ;;
            -*) ;;
            *) [[ ${words[i - 1]} == --@(dir|count|seed|jobs|level|symmetry) ]] || break ;;
        esac
    done
    # Options first and no command: generate's options.
    [[ -z $command && $cword -gt 1 && ${words[1]} == -* ]] && command=generate

    case $prev in
        --dir)
            _filedir -d
            return
            ;;
        --out)
            _filedir pdf
            return
            ;;
        --level)
            if [[ $command == solve ]]; then
                COMPREPLY=($(compgen -W '1 2 3 4' -- "$cur"))
            else
                # A list, as in --level easy,hard: the last name is completed.
                local done=''
                [[ $cur == *,* ]] && done=${cur%,*},
                COMPREPLY=($(compgen -P "$done" -W 'easy medium hard expert' -- "${cur##*,}"))
            fi
            return
            ;;
        --symmetry)
            COMPREPLY=($(compgen -W 'rotate180 mirror diagonal none' -- "$cur"))
            return
            ;;
        --paper)
            COMPREPLY=($(compgen -W 'a4 letter' -- "$cur"))
            return
            ;;
        --per-page)
            COMPREPLY=($(compgen -W '1 2 4 6' -- "$cur"))
            return
            ;;
        --count | --seed | --jobs | --numbers)
            return # a number of the user's
            ;;
    esac
    $split && return

    local options generate_options='--dir --count --seed --jobs --no-wait --level --symmetry'
    case $command in
        generate) options=$generate_options ;;
        solve) options='--level --steps --print-solution' ;;
        inspect) options='' ;;
        import) options='--dir --no-wait' ;;
        print) options='--level --count --numbers --per-page --paper --solutions --seed --out' ;;
        # No command yet: generate's options work here too.
        *) options="--version $generate_options" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return
    fi

    case $command in
        '') COMPREPLY=($(compgen -W 'generate solve inspect import print' -- "$cur")) ;;
        solve) _filedir ;;     # files of puzzles, one a line
        inspect) _filedir nmp ;; # puzzle files
        import) _filedir ;;    # a list of puzzles, - for standard input
        print) _filedir -d ;;  # the folder of the level files
    esac
} &&
    complete -F _numorragenerator numorragenerator

# ex: filetype=sh
