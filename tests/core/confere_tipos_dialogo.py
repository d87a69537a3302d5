#!/usr/bin/env python3
"""A dialog's request and answer are checked by the compiler.

Configures the small project tests/core/tipos_dialogo over the program's own
headers and builds each of its cases alone: `certo` (the right types) must
build; every other case hands, reads, takes or gives a type that belongs to
another dialog, or opens a dialog in the way of one that answers otherwise,
and its build must fail with a compiler error in usos.cpp.

    confere_tipos_dialogo.py CMAKE RAIZ_SRC QT6_DIR [COMPILADOR]
"""

import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

AQUI = os.path.dirname(os.path.abspath(__file__))
PROJETO = os.path.join(AQUI, 'tipos_dialogo')
# Each wrong case, and what its compiler error names.
ERRADOS = {
    'pedido_de_outro_dialogo': 'Abre',
    'resposta_lida_como_outra': 'EscolhaPessoa',
    'pedido_tomado_como_outro': 'ChamadaExtrato',
    'resposta_dada_de_outro_tipo': 'Responde',
    'pergunta_a_quem_nao_responde': 'open it with Abre',
    'abre_quem_responde': 'open it with Pergunta',
}


def roda(comando):
    r = subprocess.run(comando, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return r.returncode, r.stdout


def main(argv):
    if len(argv) not in (4, 5):
        print(__doc__)
        return 2
    cmake, raiz, qt = argv[1], argv[2], argv[3]
    falhas = []
    with tempfile.TemporaryDirectory() as t:
        configura = [cmake, '-S', PROJETO, '-B', t, '-DRAIZ=' + raiz, '-DQt6_DIR=' + qt]
        if len(argv) == 5:
            configura.append('-DCMAKE_CXX_COMPILER=' + argv[4])
        codigo, saida = roda(configura)
        if codigo != 0:
            print(saida)
            print('tipos de diálogo: falhou (configuração)')
            return 1
        constroi = lambda caso: roda([cmake, '--build', t, '--target', caso])
        # The right types first, alone; then the wrong ones side by side,
        # each its own file.
        codigo, saida = constroi('certo')
        with ThreadPoolExecutor(max_workers=3) as ex:
            resultados = dict(zip(ERRADOS, ex.map(constroi, ERRADOS)))
        if codigo != 0:
            falhas.append('os tipos certos não compilaram:\n' + saida)
        for caso, nomeado in ERRADOS.items():
            codigo, saida = resultados[caso]
            if codigo == 0:
                falhas.append('%s compilou' % caso)
            elif 'usos.cpp' not in saida or 'error' not in saida or nomeado not in saida:
                falhas.append('%s falhou sem o erro de compilação esperado em usos.cpp (%s):\n%s'
                              % (caso, nomeado, saida))
    for f in falhas:
        print(f)
    print('tipos de diálogo: %s' % ('falhou' if falhas else 'ok'))
    return 1 if falhas else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
