# The layers of the program, enforced by include paths: a target sees only the headers of its own
# folder and of the targets it links. Each header of a folder is linked, one by one, into
# <build>/include/<target>/<folder>/, so "ledger/qt/…" is not visible through the ledger core.
# A link is PUBLIC only where the library's own headers include the linked one's; what only its
# sources use is PRIVATE, and a library above does not see it through this one.

# penmoor_headers(TARGET FOLDER): makes the headers of src/FOLDER visible as "FOLDER/x.h" to
# TARGET and to every target that links it.
function(penmoor_headers target folder)
  set(inc ${PROJECT_BINARY_DIR}/include/${target})
  file(GLOB headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
  file(MAKE_DIRECTORY ${inc}/${folder})
  foreach(h ${headers})
    get_filename_component(name ${h} NAME)
    file(CREATE_LINK ${h} ${inc}/${folder}/${name} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${inc})
endfunction()

# penmoor_layer(TARGET FOLDER SOURCES … [PUBLIC …] [PRIVATE …]): the core library of a subsystem.
# PUBLIC: what its headers include; PRIVATE: what only its sources use.
function(penmoor_layer target folder)
  cmake_parse_arguments(A "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
  add_library(${target} STATIC ${A_SOURCES})
  penmoor_headers(${target} ${folder})
  target_link_libraries(${target} PUBLIC ${A_PUBLIC} PRIVATE ${A_PRIVATE})
  target_compile_options(${target} PRIVATE ${PENMOOR_WARNINGS})
endfunction()

# penmoor_windows(FOLDER SOURCES …): windows of a subsystem join the one windows library.
function(penmoor_windows folder)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  target_sources(penmoor_windows PRIVATE ${A_SOURCES})
  penmoor_headers(penmoor_windows ${folder})
endfunction()
