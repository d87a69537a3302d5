#!/usr/bin/env python3
"""The layer checks as the build runs them, on a small project.

First the include checker's own test (confere_camadas.py --autoteste); then a
small project (tests/camadas/construcao) built with the same machinery as the
program: a clean tree builds; a widget header or a header of a higher layer
planted in a library without screens, or, in a library that is handed what
it reads of the session (as the tax engine is), the header of the
process-wide variables, a header that includes it (its own or one of a
library it uses, changed to include it) or an extern declaration, makes
`cmake --build` fail; taken out again, the build passes.

    autoteste_construcao.py CMAKE
"""

import os
import subprocess
import sys
import tempfile

AQUI = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, AQUI)
import confere_camadas  # noqa: E402

ARVORE = {
    'base/CMakeLists.txt': 'add_library(base STATIC Base.cpp Base.h Globais.h)\n',
    'base/Base.h': 'int dobro(int x);\n',
    'base/Base.cpp': '#include "Base.h"\nint dobro(int x) { return 2 * x; }\n',
    'base/Globais.h': ('#pragma once\ninline int Contador = 0;\ninline bool Ligado = false;  // comment; with a semicolon\n'
                       'inline int Chaves{0};\ninline int Parenteses(0);\n'),
    # What the session hands the reader, read from the variables.
    'base/Sessao.h': '#pragma once\n#include "Globais.h"\ninline int contadorDaSessao() { return Ligado ? Contador : 0; }\n',
    'telas/CMakeLists.txt': 'add_library(telas STATIC Tela.cpp Tela.h)\n',
    'telas/Tela.h': '#pragma once\nstruct Tela { int largura = 0; };\n',
    'telas/Tela.cpp': '#include "Tela.h"\nint largura(const Tela& t) { return t.largura; }\n',
    'plano/CMakeLists.txt': 'add_library(plano STATIC Plano.cpp Plano.h)\ntarget_link_libraries(plano PUBLIC base)\n',
    'plano/Plano.h': '#pragma once\nint triplo(int x);\n',
    'plano/Plano.cpp': '#include "Plano.h"\n#include "base/Base.h"\nint triplo(int x) { return dobro(x) + x; }\n',
    'leitor/CMakeLists.txt': 'add_library(leitor STATIC Leitor.cpp)\ntarget_link_libraries(leitor PUBLIC base)\n',
    'leitor/Leitor.cpp': '#include "base/Base.h"\nint le(int contador) { return dobro(contador); }\n',
}
# Every library finds the project's headers and the stand-in Qt folder, so
# that only the layer checks can stop a planted include.
INCLUDES = 'target_include_directories({0} PUBLIC ${{RAIZ}} ${{RAIZ}}/../qt)\n'

PLANTIOS = [
    # (file, text added, what the failed build must say)
    ('plano/Plano.cpp', '#include "telas/Tela.h"\n', 'pertence a telas'),
    ('plano/Plano.h', '#include <QtWidgets/QWidget>\n', 'proibido numa biblioteca sem telas'),
    ('leitor/Leitor.cpp', '#include "base/Globais.h"\nvoid zera() { Chaves = 0; Parenteses = 0; }\n',
     'base/Globais.h: declara as variáveis globais do processo'),
    ('leitor/Leitor.cpp', '#include "base/Sessao.h"\nint leSessao() { return contadorDaSessao(); }\n',
     'base/Sessao.h: inclui base/Globais.h'),
    ('base/Base.h', '#include "Globais.h"\n', 'base/Base.h: inclui base/Globais.h'),
    ('leitor/Leitor.cpp', 'extern int Contador;\nvoid zera() { Contador = 0; }\n', 'declaração extern'),
]


def escreve(raiz, caminho, texto):
    os.makedirs(os.path.dirname(os.path.join(raiz, caminho)), exist_ok=True)
    with open(os.path.join(raiz, caminho), 'w', encoding='utf-8') as f:
        f.write(texto)


def roda(comando):
    r = subprocess.run(comando, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return r.returncode, r.stdout


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    cmake = argv[1]
    falhas = []
    if confere_camadas.autoteste() != 0:
        falhas.append('o autoteste do conferidor falhou')
    with tempfile.TemporaryDirectory() as t:
        raiz = os.path.join(t, 'src')
        for caminho, texto in ARVORE.items():
            if caminho.endswith('CMakeLists.txt'):
                texto += INCLUDES.format(caminho.split('/')[0])
            escreve(raiz, caminho, texto)
        escreve(t, 'qt/QtWidgets/QWidget', '')
        construcao = os.path.join(t, 'build')
        codigo, saida = roda([cmake, '-S', os.path.join(AQUI, 'construcao'), '-B', construcao,
                              '-DRAIZ=' + raiz, '-DQT_PROIBIDOS=' + os.path.join(t, 'qt', 'QtWidgets')])
        if codigo != 0:
            print(saida)
            print('autoteste: falhou (configuração)')
            return 1
        constroi = [cmake, '--build', construcao, '-j', '2']
        codigo, saida = roda(constroi)
        if codigo != 0:
            falhas.append('a árvore limpa não construiu:\n' + saida)
        for caminho, plantado, esperado in PLANTIOS:
            original = ARVORE[caminho]
            escreve(raiz, caminho, original + plantado)
            codigo, saida = roda(constroi)
            if codigo == 0:
                falhas.append('%s com %r construiu' % (caminho, plantado.strip()))
            elif esperado not in saida:
                falhas.append('%s com %r falhou sem dizer %r:\n%s' % (caminho, plantado.strip(), esperado, saida))
            # Taken out again, the checks run again and pass; so each planting
            # starts from a tree that was built, and only its own change can
            # make a check run again.
            escreve(raiz, caminho, original)
            codigo, saida = roda(constroi)
            if codigo != 0:
                falhas.append('sem %r, %s não construiu:\n%s' % (plantado.strip(), caminho, saida))
    for f in falhas:
        print(f)
    print('autoteste da construção: %s' % ('falhou' if falhas else 'ok'))
    return 1 if falhas else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
