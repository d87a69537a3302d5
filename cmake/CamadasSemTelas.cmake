# The libraries without screens and what keeps them so (docs/arquitetura.md).
#
# The caller sets, before quorvane_camadas:
#   QUORVANE_SEM_TELAS     "library:allowed,lower,libraries" for each library without screens
#   QUORVANE_QT_COM_TELAS  the Qt targets of screens none of them may link
#   QUORVANE_QT_PROIBIDOS  the header folders of those modules, refused by name
#   QUORVANE_SEM_GLOBAIS   the libraries without screens that may not reach the
#                          process-wide variables (what they read of the
#                          session is handed to them as an argument)
#   QUORVANE_GLOBAIS       the headers that declare those variables
#
# Three checks follow from it:
#   - when the build is configured, a library without screens that links a Qt
#     module of screens or a project library outside its list fails;
#   - when the build runs, each of them has its include lines read before it
#     is compiled (tests/camadas/confere_camadas.py, once per library, again
#     only when one of its files changes): a widget header, a generated form
#     header or a header of a library it may not use fails the build;
#   - in the same reading, a library of QUORVANE_SEM_GLOBAIS that includes a
#     header of QUORVANE_GLOBAIS, or a project header that includes one
#     (however deep), or that declares a variable extern, fails the build;
#     its check runs again also when a header of a library it uses changes.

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
# checker changes, and, for a library that follows its includes into the
# libraries it uses (`usadas`), when one of their headers changes.
function(quorvane_confere_includes lib manifesto raiz usadas)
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
  set(globs "${pasta}/*.h" "${pasta}/*.hpp")
  foreach(u IN LISTS usadas)
    get_target_property(pasta_usada ${u} SOURCE_DIR)
    list(APPEND globs "${pasta_usada}/*.h" "${pasta_usada}/*.hpp")
  endforeach()
  file(GLOB_RECURSE cabecalhos CONFIGURE_DEPENDS ${globs})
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
# "name|folder|1 when without screens|libraries it may use|its files|the
# headers it may not reach". The file is rewritten only when it changes, so
# that configuring again does not make every check run again.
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
      set(vedados "")
      if(alvo IN_LIST QUORVANE_SEM_GLOBAIS)
        string(REPLACE ";" "," vedados "${QUORVANE_GLOBAIS}")
      endif()
      get_target_property(pasta ${alvo} SOURCE_DIR)
      get_target_property(fontes ${alvo} SOURCES)
      string(APPEND texto "${alvo}|${pasta}|${sem_telas}|${permitidas}|${fontes}|${vedados}\n")
    endforeach()
  endforeach()
  set(nomes_sem_telas)
  foreach(entrada IN LISTS QUORVANE_SEM_TELAS)
    string(REPLACE ":" ";" partes "${entrada}")
    list(GET partes 0 nome)
    if(NOT TARGET ${nome})
      message(FATAL_ERROR "QUORVANE_SEM_TELAS nomeia ${nome}, que não é uma biblioteca do projeto")
    endif()
    list(APPEND nomes_sem_telas ${nome})
  endforeach()
  # The process-wide variables are kept out by the include check, which reads
  # only the libraries without screens.
  foreach(nome IN LISTS QUORVANE_SEM_GLOBAIS)
    if(NOT nome IN_LIST nomes_sem_telas)
      message(FATAL_ERROR "QUORVANE_SEM_GLOBAIS nomeia ${nome}, que não está em QUORVANE_SEM_TELAS")
    endif()
  endforeach()
  if(QUORVANE_SEM_GLOBAIS AND NOT QUORVANE_GLOBAIS)
    message(FATAL_ERROR "QUORVANE_SEM_GLOBAIS pede QUORVANE_GLOBAIS, os cabeçalhos das variáveis globais")
  endif()
  foreach(cabecalho IN LISTS QUORVANE_GLOBAIS)
    if(NOT EXISTS ${cabecalho})
      message(FATAL_ERROR "QUORVANE_GLOBAIS nomeia ${cabecalho}, que não existe")
    endif()
  endforeach()
  file(WRITE ${manifesto}.novo "${texto}")
  configure_file(${manifesto}.novo ${manifesto} COPYONLY)
  foreach(entrada IN LISTS QUORVANE_SEM_TELAS)
    string(REPLACE ":" ";" partes "${entrada}")
    list(POP_FRONT partes nome)
    set(usadas)
    if(nome IN_LIST QUORVANE_SEM_GLOBAIS)
      string(REPLACE "," ";" usadas "${partes}")
    endif()
    quorvane_confere_includes(${nome} ${manifesto} ${raiz} "${usadas}")
  endforeach()
endfunction()
