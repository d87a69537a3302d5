#!/usr/bin/env python3
"""Checks the include lines of the libraries without screens.

A library without screens (plain logic: readers, writers, calculations, the
report engine's layout) may include only its own headers, the headers of the
lower libraries it is allowed to use, and library headers that are not Qt's
widget or printing modules. The build configuration writes a manifest of every
project library (see le_manifesto for its lines); this program reads each
source file of the libraries marked as screen-free and reports every include
that breaks the rule. Exit status 1 when there is one.

    confere_camadas.py MANIFESTO RAIZ_INCLUDES PASTA_QT_PROIBIDA... [--biblioteca NOME --carimbo ARQUIVO]
    confere_camadas.py --autoteste

The build runs it once for each library without screens (--biblioteca),
before compiling the library, and it writes the stamp file (--carimbo) only
when the library passes: a wrong include fails the build
(cmake/CamadasSemTelas.cmake).

RAIZ_INCLUDES is the folder the project's "pasta/Arquivo.h" includes start
from (src/). Each PASTA_QT_PROIBIDA is the header folder of a Qt module a
screen-free library may not use (QtWidgets, QtPrintSupport): a bare <QWidget>
is refused when that folder holds it, and <QtWidgets/QWidget> by its module.

A library that may not reach the process-wide variables (the manifest names
the headers that declare them) is refused those headers, every project header
that includes one of them however deep (the includes are followed through the
project's files), and any extern declaration: what it reads of the session is
handed to it as an argument.
"""

import os
import re
import sys
import tempfile

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# An extern declaration, but not a C linkage block or declaration.
EXTERN = re.compile(r'\bextern\b(?!\s*"C")')
CABECALHOS = ('.h', '.hpp')
FONTES = ('.cpp', '.cc', '.cxx', '.c')


class Biblioteca:
    def __init__(self, nome, pasta, sem_telas, permitidas, arquivos, globais=()):
        self.nome = nome
        self.pasta = os.path.abspath(pasta)
        self.sem_telas = sem_telas
        self.permitidas = permitidas
        self.arquivos = [os.path.abspath(os.path.join(pasta, a)) for a in arquivos]
        # The headers of the process-wide variables it may not reach; empty: no such rule.
        self.globais = {os.path.abspath(g) for g in globais}


def le_manifesto(caminho):
    """One library a line: name|folder|1 or 0 (screen-free)|allowed,lower,libraries|file;file;...
    and, when it may not reach the process-wide variables, |their,headers."""
    bibliotecas = []
    with open(caminho, encoding='utf-8') as f:
        for linha in f:
            linha = linha.rstrip('\n')
            if not linha or linha.startswith('#'):
                continue
            campos = linha.split('|')
            nome, pasta, sem_telas, permitidas, arquivos = campos[:5]
            globais = campos[5] if len(campos) > 5 else ''
            bibliotecas.append(Biblioteca(nome, pasta, sem_telas == '1',
                                          [p for p in permitidas.split(',') if p],
                                          [a for a in arquivos.split(';') if a],
                                          [g for g in globais.split(',') if g]))
    return bibliotecas


def donos(bibliotecas):
    """The library each project file belongs to: the one that lists it, or
    for a header the one that lists the source file of the same name. A
    header no library claims belongs to the screen-free library of its folder,
    so that a header-only file there is checked like the rest."""
    dono = {}
    for b in bibliotecas:
        for a in b.arquivos:
            dono[a] = b.nome
    for b in bibliotecas:
        for a in b.arquivos:
            base, ext = os.path.splitext(a)
            if ext in FONTES:
                for e in CABECALHOS:
                    dono.setdefault(base + e, b.nome)
    por_pasta = {}
    for b in bibliotecas:
        if b.sem_telas:
            por_pasta.setdefault(b.pasta, []).append(b.nome)
    for pasta, nomes in por_pasta.items():
        if len(nomes) != 1 or not os.path.isdir(pasta):
            continue
        for raiz, _, nomes_arquivos in os.walk(pasta):
            for n in nomes_arquivos:
                a = os.path.abspath(os.path.join(raiz, n))
                if n.endswith(CABECALHOS) and a not in dono:
                    dono[a] = nomes[0]
    return dono


def cabecalhos_proibidos(pastas):
    modulos, nomes = set(), {}
    for p in pastas:
        modulo = os.path.basename(os.path.normpath(p))
        modulos.add(modulo)
        if os.path.isdir(p):
            for n in os.listdir(p):
                nomes.setdefault(n, modulo)
    return modulos, nomes


def resolve(arquivo, aspas, nome, raiz_includes):
    """The project file an include line of `arquivo` names, or None: "x.h"
    beside the file first, then from the include root; <x.h> from the root."""
    candidatos = [os.path.join(raiz_includes, nome)]
    if aspas == '"':
        candidatos.insert(0, os.path.join(os.path.dirname(arquivo), nome))
    return next((os.path.abspath(c) for c in candidatos if os.path.isfile(c)), None)


def includes(arquivo):
    """The include lines of a file: (line number, quote, name)."""
    r = []
    with open(arquivo, encoding='utf-8', errors='replace') as f:
        for numero, linha in enumerate(f, 1):
            m = INCLUDE.match(linha)
            if m:
                r.append((numero, m.group(1), m.group(2).strip()))
    return r


class Alcance:
    """Which project headers lead to a header of the process-wide variables,
    following the includes through the project's files."""

    def __init__(self, raiz_includes, globais):
        self.raiz = raiz_includes
        self.globais = globais
        self.memoria = {}

    def caminho(self, arquivo):
        """The chain of files from `arquivo` to a header of the variables
        ([arquivo, ..., Globals.h]), or None when it reaches none."""
        return self._caminho(arquivo, ())[0]

    def _caminho(self, arquivo, abertos):
        """(chain or None, whether an include cycle was cut on the way): a
        "none" found with a cut cycle may be wrong from another start, so it
        is not kept."""
        if arquivo in self.globais:
            return [arquivo], False
        if arquivo in self.memoria:
            return self.memoria[arquivo], False
        if arquivo in abertos:  # an include cycle: the header's guard stops it
            return None, True
        cortado = False
        for _, aspas, nome in includes(arquivo):
            alvo = resolve(arquivo, aspas, nome, self.raiz)
            if alvo is None:
                continue
            resto, corte = self._caminho(alvo, abertos + (arquivo,))
            cortado = cortado or corte
            if resto:
                self.memoria[arquivo] = [arquivo] + resto
                return self.memoria[arquivo], False
        if not cortado:
            self.memoria[arquivo] = None
        return None, cortado


def sem_comentario(linha):
    """The line without its // comment (a // inside a string is rare enough)."""
    i = linha.find('//')
    return linha if i < 0 else linha[:i]


def confere(bibliotecas, raiz_includes, pastas_qt, so=None):
    """The errors of the libraries without screens (of the one named so, when
    given) and how many files were read."""
    dono = donos(bibliotecas)
    modulos, proibidos = cabecalhos_proibidos(pastas_qt)
    por_nome = {b.nome: b for b in bibliotecas}
    erros, conferidos = [], 0
    for b in bibliotecas:
        if not b.sem_telas or (so is not None and b.nome != so):
            continue
        aceitas = {b.nome} | set(b.permitidas)
        desconhecidas = [p for p in b.permitidas if p not in por_nome]
        if desconhecidas:
            erros.append('%s: biblioteca permitida desconhecida: %s' % (b.nome, ', '.join(desconhecidas)))
        meus = sorted(a for a, d in dono.items() if d == b.nome and os.path.isfile(a))
        alcance = Alcance(raiz_includes, b.globais) if b.globais else None
        for arquivo in meus:
            conferidos += 1
            with open(arquivo, encoding='utf-8', errors='replace') as f:
                for numero, linha in enumerate(f, 1):
                    onde = '%s:%d: [%s]' % (os.path.relpath(arquivo, raiz_includes), numero, b.nome)
                    if alcance and EXTERN.search(sem_comentario(linha)):
                        erros.append('%s declaração extern: %s não declara variáveis de fora, recebe o que lê '
                                     'como argumento' % (onde, b.nome))
                        continue
                    m = INCLUDE.match(linha)
                    if not m:
                        continue
                    aspas, nome = m.group(1), m.group(2).strip()
                    primeiro = nome.split('/')[0]
                    if primeiro in modulos or (aspas == '<' and '/' not in nome and nome in proibidos):
                        erros.append('%s #include %s%s%s: cabeçalho de %s, proibido numa biblioteca sem telas'
                                     % (onde, aspas, nome, '>' if aspas == '<' else '"',
                                        proibidos.get(nome, primeiro)))
                        continue
                    if os.path.basename(nome).startswith('ui_'):
                        erros.append('%s #include "%s": formulário gerado, proibido numa biblioteca sem telas'
                                     % (onde, nome))
                        continue
                    achado = resolve(arquivo, aspas, nome, raiz_includes)
                    if achado is None:
                        if aspas == '"':
                            erros.append('%s #include "%s": não é arquivo do projeto' % (onde, nome))
                        continue
                    d = dono.get(achado)
                    if d not in aceitas:
                        erros.append('%s #include %s: pertence a %s, que %s não pode incluir'
                                     % (onde, os.path.relpath(achado, raiz_includes),
                                        d or 'nenhuma biblioteca', b.nome))
                        continue
                    # The library's own headers are read line by line as its
                    # other files are: each fault is told once, where it is.
                    if alcance and d != b.nome:
                        cadeia = [os.path.relpath(c, raiz_includes) for c in alcance.caminho(achado) or []]
                        if len(cadeia) == 1:
                            erros.append('%s #include %s: declara as variáveis globais do processo, que %s não '
                                         'pode alcançar' % (onde, cadeia[0], b.nome))
                        elif cadeia:
                            erros.append('%s #include %s: inclui %s (%s), que declara as variáveis globais do '
                                         'processo, que %s não pode alcançar'
                                         % (onde, cadeia[0], cadeia[-1], ' -> '.join(cadeia), b.nome))
    return erros, conferidos


def autoteste():
    """The checker on a small tree with one fault of each kind, and a clean
    library beside them: every fault found, nothing else. The library 'motor'
    may not reach the process-wide variables of base/Globais.h."""
    with tempfile.TemporaryDirectory() as t:
        src = os.path.join(t, 'src')
        qt = os.path.join(t, 'qt', 'QtWidgets')
        arquivos = {
            'base/Base.h': '#include <QString>\n',
            'base/Base.cpp': '#include "Base.h"\n#include "Solto.h"\n',
            'base/Solto.h': '#include <QtWidgets/QLabel>\n',         # header-only, no owner: checked as base's
            'base/Tela.h': '#include <QDialog>\n',
            'base/Tela.cpp': '#include "Tela.h"\n',                   # listed by the screen library
            'base/Globais.h': 'inline int Contador = 0;\n',
            'base/Sessao.h': '#include "Globais.h"\n',
            'base/Fundo.h': '#include "Sessao.h"\n',
            # An include cycle: each header leads to the variables, whichever is read first.
            'base/CicloA.h': '#include "CicloB.h"\n#include "Globais.h"\n',
            'base/CicloB.h': '#include "CicloA.h"\n',
            'plano/Plano.h': '#include "base/Base.h"\n#include <QList>\n',
            'plano/Plano.cpp': ('#include "Plano.h"\n#include "base/Tela.h"\n#include <QWidget>\n'
                                '#include "ui_Plano.h"\n#include "inexistente.h"\n#include "forms/Form.h"\n'
                                '  #  include <QtWidgets/QLineEdit>\n'),
            'plano/Limpo.cpp': ('#include "Plano.h"\n#include "base/Base.h"\n#include <zint.h>\n'
                                '#include "base/Sessao.h"\nextern int Contador;\n'),  # no rule on the variables here
            'motor/Motor.h': '#include "base/Base.h"\n#include <QList>\n',
            'motor/Motor.cpp': ('#include "Motor.h"\n#include "base/Globais.h"\n#include <base/Fundo.h>\n'
                                'extern int Contador;\nextern "C" int puts(const char*);\n'
                                'int externo = 0;  // extern in a comment\n'),
            'motor/Proprio.h': '#include "base/Sessao.h"\n',
            'motor/Usa.cpp': '#include "Proprio.h"\n#include "Motor.h"\n',  # its own header is told where it is
            'motor/Ciclo.cpp': '#include "base/CicloA.h"\n#include "base/CicloB.h"\n',
            'forms/Form.h': '#include "plano/Plano.h"\n#include <QWidget>\n',
            'forms/Form.cpp': '#include "Form.h"\n',
        }
        for caminho, texto in arquivos.items():
            os.makedirs(os.path.dirname(os.path.join(src, caminho)), exist_ok=True)
            with open(os.path.join(src, caminho), 'w', encoding='utf-8') as f:
                f.write(texto)
        os.makedirs(qt)
        for n in ('QWidget', 'QDialog', 'QLabel'):
            open(os.path.join(qt, n), 'w').close()
        bibliotecas = [
            Biblioteca('base', os.path.join(src, 'base'), True, [], ['Base.cpp']),
            Biblioteca('telas', os.path.join(src, 'base'), False, [], ['Tela.cpp', 'Tela.h']),
            Biblioteca('plano', os.path.join(src, 'plano'), True, ['base'], ['Plano.cpp', 'Plano.h', 'Limpo.cpp']),
            Biblioteca('forms', os.path.join(src, 'forms'), False, [], ['Form.cpp']),
            Biblioteca('motor', os.path.join(src, 'motor'), True, ['base'], ['Motor.cpp', 'Usa.cpp', 'Ciclo.cpp'],
                       [os.path.join(src, 'base', 'Globais.h')]),
        ]
        erros, conferidos = confere(bibliotecas, src, [qt])
        esperados = [
            ('base/Solto.h:1:', 'QtWidgets/QLabel'),
            ('plano/Plano.cpp:2:', 'base/Tela.h: pertence a telas'),
            ('plano/Plano.cpp:3:', '<QWidget>'),
            ('plano/Plano.cpp:4:', 'ui_Plano.h'),
            ('plano/Plano.cpp:5:', 'inexistente.h'),
            ('plano/Plano.cpp:6:', 'forms/Form.h: pertence a forms'),
            ('plano/Plano.cpp:7:', 'QtWidgets/QLineEdit'),
            ('motor/Motor.cpp:2:', 'base/Globais.h: declara as variáveis globais do processo'),
            ('motor/Motor.cpp:3:', 'inclui base/Globais.h (base/Fundo.h -> base/Sessao.h -> base/Globais.h)'),
            ('motor/Motor.cpp:4:', 'declaração extern'),
            ('motor/Proprio.h:1:', 'base/Sessao.h: inclui base/Globais.h'),
            ('motor/Ciclo.cpp:1:', 'base/CicloA.h: inclui base/Globais.h'),
            ('motor/Ciclo.cpp:2:', 'base/CicloB.h: inclui base/Globais.h'),
        ]
        falhas = []
        for onde, texto in esperados:
            if not any(e.startswith(onde) and texto in e for e in erros):
                falhas.append('não encontrado: %s %s' % (onde, texto))
        if len(erros) != len(esperados):
            falhas.append('%d erros encontrados, %d esperados:\n  %s' % (len(erros), len(esperados), '\n  '.join(erros)))
        # Base.cpp, Base.h, Solto.h, Globais.h, Sessao.h, Fundo.h, CicloA.h,
        # CicloB.h; Plano.cpp, Plano.h, Limpo.cpp; Motor.cpp, Motor.h,
        # Proprio.h, Usa.cpp, Ciclo.cpp
        if conferidos != 16:
            falhas.append('%d arquivos conferidos, 16 esperados' % conferidos)
        for f in falhas:
            print(f)
        print('autoteste: %s' % ('falhou' if falhas else 'ok'))
        return 1 if falhas else 0


def opcao(argv, nome):
    """Takes '--nome VALUE' out of argv; the value, or None."""
    if nome not in argv:
        return None
    i = argv.index(nome)
    if i + 1 >= len(argv):
        raise SystemExit('%s pede um valor' % nome)
    valor = argv[i + 1]
    del argv[i:i + 2]
    return valor


def main(argv):
    if argv[1:] == ['--autoteste']:
        return autoteste()
    argv = list(argv)
    so = opcao(argv, '--biblioteca')
    carimbo = opcao(argv, '--carimbo')
    if len(argv) < 3:
        print(__doc__)
        return 2
    bibliotecas = le_manifesto(argv[1])
    if so is not None and not any(b.nome == so and b.sem_telas for b in bibliotecas):
        print('%s não é uma biblioteca sem telas do manifesto' % so)
        return 2
    erros, conferidos = confere(bibliotecas, os.path.abspath(argv[2]), argv[3:], so)
    for e in erros:
        print(e)
    if so is None:
        sem_telas = [b.nome for b in bibliotecas if b.sem_telas]
        print('%d arquivos de %d bibliotecas sem telas conferidos (%s): %d erro(s)'
              % (conferidos, len(sem_telas), ', '.join(sem_telas), len(erros)))
    elif erros or conferidos == 0:
        print('%s: %d arquivo(s) conferido(s), %d erro(s)' % (so, conferidos, len(erros)))
    falhou = bool(erros) or conferidos == 0
    if carimbo:
        if falhou:
            if os.path.exists(carimbo):
                os.remove(carimbo)
        else:
            os.makedirs(os.path.dirname(os.path.abspath(carimbo)), exist_ok=True)
            with open(carimbo, 'w', encoding='utf-8') as f:
                f.write('%d arquivos conferidos\n' % conferidos)
    return 1 if falhou else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
