#!/usr/bin/env bash
# Prints deb-src lines made from the system's own Debian apt entries (one-line and deb822
# files), for a private apt state that fetches a source package without touching the
# machine's apt sources and lists.
set -euo pipefail
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
python3 - "$codename" <<'EOF'
import glob, re, sys
codename = sys.argv[1]
out = []
def keep(suite):
    return not codename or suite.split('-')[0].split('/')[0] == codename
def one_line(path):
    for line in open(path, encoding='utf-8', errors='replace'):
        m = re.match(r'\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s*(.*)$', line)
        if m and keep(m.group(3)):
            out.append(f"deb-src {m.group(1) or ''}{m.group(2)} {m.group(3)} {m.group(4)}".strip())
def deb822(path):
    text = open(path, encoding='utf-8', errors='replace').read()
    for stanza in re.split(r'\n\s*\n', text):
        fields = {}
        key = None
        for line in stanza.splitlines():
            if line.startswith('#') or not line.strip():
                continue
            if line[0] in ' \t' and key:
                fields[key] += ' ' + line.strip()
                continue
            key, _, value = line.partition(':')
            key = key.strip().lower()
            fields[key] = value.strip()
        if 'deb' not in fields.get('types', '').split() or fields.get('enabled', 'yes') == 'no':
            continue
        opts = f"[signed-by={fields['signed-by']}] " if fields.get('signed-by', '').startswith('/') else ''
        for uri in fields.get('uris', '').split():
            for suite in fields.get('suites', '').split():
                if keep(suite):
                    out.append(f"deb-src {opts}{uri} {suite} {fields.get('components', '')}".strip())
for p in ['/etc/apt/sources.list'] + sorted(glob.glob('/etc/apt/sources.list.d/*.list')):
    try:
        one_line(p)
    except OSError:
        pass
for p in sorted(glob.glob('/etc/apt/sources.list.d/*.sources')):
    deb822(p)
print('\n'.join(dict.fromkeys(out)))
EOF
