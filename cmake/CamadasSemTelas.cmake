# The libraries without screens and what keeps them so (docs/arquitetura.md).
#
# The caller sets, before quorvane_camadas:
#   QUORVANE_SEM_TELAS     "library:allowed,lower,libraries" for each library without screens
#   QUORVANE_QT_COM_TELAS  the Qt targets of screens none of them may link
#   QUORVANE_QT_PROIBIDOS  the header folders of those modules, refused by name
#
# Three checks follow from it:
#   - when the build is configured, a library without screens that links a Qt
#     module of screens or a project library outside its list fails;
#   - when the build runs, each of them has its include lines read before it
#     is compiled (tests/camadas/confere_camadas.py, once per library, again
#     only when one of its files changes): a widget header, a generated form
#     header or a header of a library it may not use fails the build;
#   - a library named to quorvane_globais_somente_leitura sees the
#     process-wide variables as constants, so that a write to one does not
#     compile.

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(QUORVANE_CONFERE_CAMADAS ${CMAKE_CURRENT_LIST_DIR}/../tests/camadas/confere_camadas.py)

# Fails the configuration when `lib`, or anything it links, is a Qt module
# of screens or a library of this project outside `permitidas`.
function(quorvane_confere_sem_telas lib permitidas)
  set(pendentes ${lib})
  set(vistos ${lib})
  while(pendentes)
    list(POP_FRONT pendentes alvo)
    get_target_property(tipo ${alvo} TYPE)
    set(deps)
    if(NOT tipo STREQUAL "INTERFACE_LIBRARY")
      get_target_property(diretas ${alvo} LINK_LIBRARIES)
      if(diretas)
        list(APPEND deps ${diretas})
      endif()
    endif()
    get_target_property(interface ${alvo} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND deps ${interface})
    endif()
    foreach(dep IN LISTS deps)
      if(dep MATCHES "^\\$<LINK_ONLY:(.+)>$")
        set(dep "${CMAKE_MATCH_1}")
      endif()
      if(dep IN_LIST QUORVANE_QT_COM_TELAS)
        message(FATAL_ERROR "${lib} não tem telas e não pode ligar ${dep} (por ${alvo})")
      endif()
      if(NOT TARGET ${dep} OR dep IN_LIST vistos)
        continue()
      endif()
      get_target_property(importada ${dep} IMPORTED)
      if(NOT importada AND NOT dep IN_LIST permitidas)
        message(FATAL_ERROR "${lib} não tem telas e só pode ligar ${permitidas}; ${alvo} liga ${dep}")
      endif()
      list(APPEND vistos ${dep})
      list(APPEND pendentes ${dep})
    endforeach()
  endwhile()
endfunction()

# The include check of `lib` as a step of the build: a stamp written by the
# checker when the library passes, which the library waits for. It runs again
# when a source or header of the library's folder, the manifest or the
# checker changes.
function(quorvane_confere_includes lib manifesto raiz)
  get_target_property(pasta ${lib} SOURCE_DIR)
  get_target_property(fontes ${lib} SOURCES)
  set(arquivos)
  foreach(f IN LISTS fontes)
    if(IS_ABSOLUTE "${f}")
      list(APPEND arquivos "${f}")
    else()
      list(APPEND arquivos "${pasta}/${f}")
    endif()
  endforeach()
  file(GLOB_RECURSE cabecalhos CONFIGURE_DEPENDS "${pasta}/*.h" "${pasta}/*.hpp")
  set(carimbo ${CMAKE_BINARY_DIR}/camadas/${lib}.ok)
  add_custom_command(OUTPUT ${carimbo}
    COMMAND ${Python3_EXECUTABLE} ${QUORVANE_CONFERE_CAMADAS} ${manifesto} ${raiz} ${QUORVANE_QT_PROIBIDOS}
            --biblioteca ${lib} --carimbo ${carimbo}
    DEPENDS ${arquivos} ${cabecalhos} ${QUORVANE_CONFERE_CAMADAS} ${manifesto}
    COMMENT "Conferindo os includes de ${lib} (sem telas)"
    VERBATIM)
  add_custom_target(camadas_${lib} DEPENDS ${carimbo})
  add_dependencies(${lib} camadas_${lib})
endfunction()

# Checks the libraries of the folders given and writes the manifest the
# include check reads: every static library, one a line,
# "name|folder|1 when without screens|libraries it may use|its files". The
# file is rewritten only when it changes, so that configuring again does not
# make every check run again.
function(quorvane_camadas manifesto raiz)
  set(texto "")
  foreach(dir IN LISTS ARGN)
    get_property(alvos DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(alvo IN LISTS alvos)
      get_target_property(tipo ${alvo} TYPE)
      if(NOT tipo STREQUAL "STATIC_LIBRARY")
        continue()
      endif()
      set(sem_telas 0)
      set(permitidas "")
      foreach(entrada IN LISTS QUORVANE_SEM_TELAS)
        string(REPLACE ":" ";" partes "${entrada}")
        list(POP_FRONT partes nome)
        if(nome STREQUAL alvo)
          set(sem_telas 1)
          string(REPLACE "," ";" permitidas "${partes}")
          quorvane_confere_sem_telas(${alvo} "${permitidas}")
          string(REPLACE ";" "," permitidas "${permitidas}")
        endif()
      endforeach()
      get_target_property(pasta ${alvo} SOURCE_DIR)
      get_target_property(fontes ${alvo} SOURCES)
      string(APPEND texto "${alvo}|${pasta}|${sem_telas}|${permitidas}|${fontes}\n")
    endforeach()
  endforeach()
  foreach(entrada IN LISTS QUORVANE_SEM_TELAS)
    string(REPLACE ":" ";" partes "${entrada}")
    list(GET partes 0 nome)
    if(NOT TARGET ${nome})
      message(FATAL_ERROR "QUORVANE_SEM_TELAS nomeia ${nome}, que não é uma biblioteca do projeto")
    endif()
  endforeach()
  file(WRITE ${manifesto}.novo "${texto}")
  configure_file(${manifesto}.novo ${manifesto} COPYONLY)
  foreach(entrada IN LISTS QUORVANE_SEM_TELAS)
    string(REPLACE ":" ";" partes "${entrada}")
    list(GET partes 0 nome)
    quorvane_confere_includes(${nome} ${manifesto} ${raiz})
  endforeach()
endfunction()

# Compiles `lib` with a header, made from `globais` when the build is
# configured, that makes each process-wide variable (each "inline TYPE NAME"
# line there) stand for a constant view of itself: the library reads them
# and a write to one does not compile.
function(quorvane_globais_somente_leitura lib globais)
  file(READ ${globais} texto)
  string(REPLACE ";" "@" texto "${texto}")
  string(REGEX MATCHALL "\ninline [^\n@(]*@" declaracoes "${texto}")
  cmake_path(GET globais FILENAME nome_globais)
  set(saida "#pragma once\n// Made by cmake/CamadasSemTelas.cmake from ${nome_globais}: do not edit.\n")
  string(APPEND saida "#include \"${globais}\"\n#include <utility>\n")
  set(quantos 0)
  foreach(d IN LISTS declaracoes)
    string(REGEX REPLACE " *=[^@]*@$" "" d "${d}")
    string(REGEX REPLACE "@$" "" d "${d}")
    string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_]*$" nome "${d}")
    if(nome)
      string(APPEND saida "#define ${nome} (std::as_const(::${nome}))\n")
      math(EXPR quantos "${quantos} + 1")
    endif()
  endforeach()
  if(quantos EQUAL 0)
    message(FATAL_ERROR "${globais} não declara nenhuma variável \"inline TIPO NOME;\"")
  endif()
  set(cabecalho ${CMAKE_BINARY_DIR}/somente_leitura/${lib}/GlobaisSomenteLeitura.h)
  file(WRITE ${cabecalho}.novo "${saida}")
  configure_file(${cabecalho}.novo ${cabecalho} COPYONLY)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${globais})
  target_compile_options(${lib} PRIVATE -include ${cabecalho})
endfunction()
