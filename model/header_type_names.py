#!/usr/bin/env python3
# Writes header_type_names.inc: the names that the headers a generated C project includes,
# <windows.h> of mingw-w64 and our own vbapi.h, declare (types, functions, variables,
# enumeration constants, object-like macros) and their struct tags beginning with "tag".
# The C header of a control named N typedefs N and LPN and defines struct tagN, so a control
# may take no name that would declare one of these a second time (a control named CH would
# typedef LPCH, which winnt.h declares; one named Beep would make the function a type).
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


text = re.sub(r'^\s*#.*$', '', text, flags=re.M)  # pragmas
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

# Functions and variables: what a file-scope declaration that is no typedef declares.
ordinary = set()
for s in statements:
    if re.match(r'(?:__extension__ )?typedef\b', s) or s.startswith(('struct ', 'union ', 'enum ')) and '(' not in s:
        continue
    head = s.split('=')[0]
    if '(' in head:
        # A function: the name before its parameter list, the first "(" that follows a name
        # at the top of the statement (a pointer declarator "(*name)" is left out).
        call = re.match(r'[^()]*?\b([A-Za-z_]\w*)\s*\(', head)
        if call and not re.search(r'\(\s*\*', head[:call.end() + 1]):
            ordinary.add(call.group(1))
        continue
    names = identifier.findall(re.sub(r'\[[^\]]*\]', '', head))
    if names:
        ordinary.add(names[-1])

# Enumeration constants.
for body in re.findall(r'\benum\s*\w*\s*\{([^}]*)\}', text):
    for item in body.split(','):
        m = re.match(r'\s*([A-Za-z_]\w*)', item)
        if m:
            ordinary.add(m.group(1))

# Object-like macros (a function-like one does not stand in the way of a name that no
# parenthesis follows).
macros = subprocess.run(['x86_64-w64-mingw32-gcc', '-E', '-dM', '-I', 'support/api', '-x', 'c', '-'],
                        input=source, capture_output=True, text=True, check=True).stdout
for line in macros.splitlines():
    m = re.match(r'#define ([A-Za-z_]\w*)(?:\s|$)', line)
    if m:
        ordinary.add(m.group(1))

keywords = {'auto', 'break', 'case', 'char', 'const', 'continue', 'default', 'do', 'double', 'else',
            'enum', 'extern', 'float', 'for', 'goto', 'if', 'inline', 'int', 'long', 'register',
            'restrict', 'return', 'short', 'signed', 'sizeof', 'static', 'struct', 'switch',
            'typedef', 'union', 'unsigned', 'void', 'volatile', 'while'}
names = sorted((types | ordinary | tags) - keywords)

out = sys.stdout
out.write('// Made by model/header_type_names.py from <windows.h> (mingw-w64) and vbapi.h: the names\n')
out.write('// they declare (types, functions, variables, enumeration constants, object-like macros)\n')
out.write('// and their struct tags that begin with "tag". Sorted, for a binary search.\n')
out.write('constexpr const char* kHeaderNames[] = {\n')
for name in names:
    out.write(f'    "{name}",\n')
out.write('};\n')
