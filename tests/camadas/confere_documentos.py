#!/usr/bin/env python3
"""Checks that every path a document names exists.

    confere_documentos.py RAIZ DOCUMENTO...

A path is a name in backquotes that holds a slash or ends like a file
(CMakeLists.txt, README.md); each is looked up from RAIZ, the repository's
root. Exit status 1 when one is missing.
"""

import os
import re
import sys

CITACAO = re.compile(r'`([^`\s]+)`')
ARQUIVO = re.compile(r'^[\w.\-/]+\.(h|cpp|py|md|txt|sql|ui|rpt)$')


def caminhos(texto):
    for nome in CITACAO.findall(texto):
        if '/' in nome or ARQUIVO.match(nome):
            if re.match(r'^[\w.\-/]+$', nome):
                yield nome


def main(argv):
    if len(argv) < 3:
        print(__doc__)
        return 2
    raiz = argv[1]
    faltam, vistos = [], 0
    for documento in argv[2:]:
        with open(documento, encoding='utf-8') as f:
            texto = f.read()
        for c in sorted(set(caminhos(texto))):
            vistos += 1
            if not os.path.exists(os.path.join(raiz, c)):
                faltam.append('%s: %s não existe' % (os.path.relpath(documento, raiz), c))
    for f in faltam:
        print(f)
    print('%d caminhos conferidos: %d faltando' % (vistos, len(faltam)))
    return 1 if faltam or vistos == 0 else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
