#!/usr/bin/env python3
# Writes header_type_names.inc: the type names (typedefs) and the struct tags beginning with
# "tag" that the headers a generated C project includes declare, <windows.h> of mingw-w64
# and our own vbapi.h. The C header of a control named N typedefs N and LPN and defines
# struct tagN, so a control may take no name that would declare one of these a second time
# (a control named CH would typedef LPCH, which winnt.h declares).
#
# Not part of the build: run it again when vbapi.h gains a type or the cross compiler's
# headers change, from the top of the tree:
#   python3 model/header_type_names.py > model/header_type_names.inc
import re
import subprocess
import sys

source = '#include <windows.h>\n#include "vbapi.h"\n'
text = subprocess.run(['x86_64-w64-mingw32-gcc', '-E', '-P', '-I', 'support/api', '-x', 'c', '-'],
                      input=source, capture_output=True, text=True, check=True).stdout


def strip_calls(s, keyword):
    """Removes `keyword(...)` with its balanced parentheses (attributes, declspecs)."""
    out, i = [], 0
    while True:
        j = s.find(keyword, i)
        if j < 0:
            out.append(s[i:])
            return ''.join(out)
        out.append(s[i:j])
        k = j + len(keyword)
        while k < len(s) and s[k].isspace():
            k += 1
        depth = 0
        while k < len(s):
            if s[k] == '(':
                depth += 1
            elif s[k] == ')':
                depth -= 1
                if depth == 0:
                    k += 1
                    break
            elif depth == 0:
                break
            k += 1
        i = k


for keyword in ('__attribute__', '__declspec', '__asm__', '__asm'):
    text = strip_calls(text, keyword)

tags = set(re.findall(r'\b(?:struct|union|enum)\s+(tag\w+)\s*\{', text))

# The file-scope statements, with the bodies of structs, unions, enums and functions taken out.
statements, depth, current = [], 0, []
for ch in text:
    if ch == '{':
        depth += 1
        continue
    if ch == '}':
        depth -= 1
        continue
    if depth:
        continue
    current.append(ch)
    if ch == ';':
        statements.append(' '.join(''.join(current).split()))
        current = []

identifier = re.compile(r'[A-Za-z_]\w*')
types = set()
for s in statements:
    if not re.match(r'(?:__extension__ )?typedef\b', s):
        continue
    body = s[s.index('typedef') + len('typedef'):-1]
    declarators, depth, part = [], 0, []
    for ch in body:
        depth += ch in '([' 
        depth -= ch in ')]'
        if ch == ',' and depth == 0:
            declarators.append(''.join(part))
            part = []
        else:
            part.append(ch)
    declarators.append(''.join(part))
    for d in declarators:
        pointer = re.search(r'\(\s*[^()]*?\b([A-Za-z_]\w*)\s*\)\s*\(', d)  # (*NAME)(...)
        if pointer:
            types.add(pointer.group(1))
            continue
        d = re.sub(r'\[[^\]]*\]', '', d)
        d = re.sub(r'\([^()]*\)\s*$', '', d.strip())  # a function type NAME(...)
        names = identifier.findall(d)
        if names:
            types.add(names[-1])

out = sys.stdout
out.write('// Made by model/header_type_names.py from <windows.h> (mingw-w64) and vbapi.h: the type\n')
out.write('// names they declare, and their struct tags that begin with "tag". Sorted, for a\n')
out.write('// binary search.\n')
out.write('constexpr std::string_view kHeaderTypeNames[] = {\n')
for name in sorted(types):
    out.write(f'    "{name}",\n')
out.write('};\n')
out.write('constexpr std::string_view kHeaderStructTags[] = {\n')
for name in sorted(tags):
    out.write(f'    "{name}",\n')
out.write('};\n')
