# What play, test and bench share. Sourcing this file moves to the repository's root.

set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

install_packages() {
    local wanted missing=() package sudo=()
    mapfile -t wanted < <(grep -Ev '^(#|$)' scripts/packages.txt)

    if ! command -v apt-get >/dev/null; then
        echo "There is no apt here. Make sure that you have what these Debian packages hold: ${wanted[*]}" >&2
        return
    fi

    for package in "${wanted[@]}"; do
        dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -x installed >/dev/null ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0

    echo "Installing: ${missing[*]}"
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# build PRESET [TARGET]
build() {
    local preset=$1 target=${2:-all}
    cmake --preset "$preset" --log-level=WARNING ${CI:+-DMORSELLA_WERROR=ON} >/dev/null
    cmake --build --preset "$preset" --parallel "$(nproc)" --target "$target"
}

# Runs a command on a virtual display of its own.
with_virtual_display() {
    xvfb-run --auto-servernum --server-args='-screen 0 1920x1200x24 -noreset' "$@"
}
