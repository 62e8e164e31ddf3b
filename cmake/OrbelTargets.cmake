# Helpers that keep each folder's CMakeLists to a line or two: every .cpp of a
# folder belongs to its library, every .cpp of a test folder to its test binary.

set(ORBEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
    -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough)

# orbel_library(<name> [DEPS <targets>...] [OPTIONS <flags>...] [EXCLUDE <files>...]): a static library of the calling folder.
function(orbel_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;OPTIONS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
  endforeach()
  if(NOT sources)
    # A folder that has only headers so far.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_compile_options(${name} PRIVATE ${ORBEL_WARNINGS} ${ARG_OPTIONS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  # The moc step of an existing build only watches the files it saw last time,
  # so a new header with Q_OBJECT would go unnoticed and fail to link: when
  # the folder's files change, drop the step's stamp so that it runs again.
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  orbel_rerun_moc_on_new_files(${name} "${headers};${sources}")
endfunction()

# orbel_tests(<area> [QT] LIBS <targets>...): one GoogleTest binary from
# tests/<area>/*.cpp. With QT, the binary's main makes a QApplication first
# (offscreen), so tests can use timers, signals, processes and widgets.
function(orbel_tests area)
  cmake_parse_arguments(ARG "QT" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${area}/*.cpp")
  if(NOT sources)
    return()
  endif()
  set(exe tests_${area})
  add_executable(${exe} ${sources})
  target_include_directories(${exe} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_options(${exe} PRIVATE ${ORBEL_WARNINGS})
  target_compile_definitions(${exe} PRIVATE
    ORBEL_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ORBEL_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(ARG_QT)
    target_sources(${exe} PRIVATE "${PROJECT_SOURCE_DIR}/tests/qttestmain.cpp")
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} Qt6::Widgets GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  gtest_discover_tests(${exe} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# orbel_qml_module(<name> URI <uri> [DEPS <targets>...] [QML_DEPS <uris>...]
#                  [SINGLETONS <files>...] [RESOURCES <files>...]):
# a QML module of the calling folder. Every .qml file of the folder is one
# component of the module and every .cpp (with its header) belongs to its
# static backing library, so a new view or view model is a new file and no
# more; a QML singleton is also named under SINGLETONS. The plugin target
# is <name>_plugin; an executable links it and imports it once (app/qmlmodules.h).
# A QML file that uses the module's own C++ types imports its own URI.
#
# The module declares the QML modules it stands on (its qmldir's `depends`):
# QtQuick, those of its DEPS that are QML modules of ours (so a module's
# CMakeLists comes after those of the modules it uses), and QML_DEPS (Qt's
# own, such as QtQuick3D). Every module lies under one folder of the build,
# qml/, where qmllint finds them all: `<name>_qmllint` checks one module,
# `all_qmllint` all of them, and a warning fails it.
function(orbel_qml_module name)
  cmake_parse_arguments(ARG "" "URI" "DEPS;QML_DEPS;SINGLETONS;RESOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  file(GLOB qml_files RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.qml")
  foreach(singleton IN LISTS ARG_SINGLETONS)
    set_source_files_properties(${singleton} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endforeach()
  set(qml_dependencies QtQuick ${ARG_QML_DEPS})
  foreach(dep IN LISTS ARG_DEPS)
    if(TARGET ${dep})
      get_target_property(dep_uri ${dep} QT_QML_MODULE_URI)
      if(dep_uri)
        list(APPEND qml_dependencies ${dep_uri})
      endif()
    endif()
  endforeach()
  orbel_mended_qml_imports(mended_imports)
  string(REPLACE "." "/" target_path "${ARG_URI}")
  qt_add_library(${name} STATIC ${sources} ${headers})
  string(REPLACE "." "" class_name "${ARG_URI}")
  qt_add_qml_module(${name}
    URI ${ARG_URI}
    VERSION 1.0
    PLUGIN_TARGET ${name}_plugin
    CLASS_NAME ${class_name}Plugin
    OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/qml/${target_path}"
    DEPENDENCIES ${qml_dependencies}
    IMPORT_PATH ${mended_imports}
    QML_FILES ${qml_files}
    RESOURCES ${ARG_RESOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
  # Our warnings for our sources only: the QML compiler's generated code trips -Wshadow.
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS "${ORBEL_WARNINGS}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} Qt6::Quick Qt6::Qml)
  orbel_rerun_moc_on_new_files(${name} "${headers};${sources}")
endfunction()

# Debian's Qt 5 compatibility effects (Qt5Compat.GraphicalEffects) name a
# type file of their private module that the package does not ship, and
# qmllint warns at every import of them. The QML tools read the module
# through a folder in the build, where that file is present and empty; the
# variable `out_var` names that import folder (empty where Qt ships the file).
function(orbel_mended_qml_imports out_var)
  set(system "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_QML}")
  set(module "Qt5Compat/GraphicalEffects")
  set(mended "${PROJECT_BINARY_DIR}/qml-mended")
  set(${out_var} "" PARENT_SCOPE)
  if(NOT EXISTS "${system}/${module}/private/qmldir" OR EXISTS "${system}/${module}/private/plugins.qmltypes")
    return()
  endif()
  foreach(folder "${module}" "${module}/private")
    file(MAKE_DIRECTORY "${mended}/${folder}")
    file(GLOB entries LIST_DIRECTORIES false "${system}/${folder}/*")
    foreach(entry IN LISTS entries)
      get_filename_component(leaf "${entry}" NAME)
      file(CREATE_LINK "${entry}" "${mended}/${folder}/${leaf}" SYMBOLIC)
    endforeach()
    # The tools read a module's files beside its qmldir as they find it, so
    # the qmldir itself is a copy (a link would lead them back to Qt's folder).
    file(REMOVE "${mended}/${folder}/qmldir")
    file(COPY "${system}/${folder}/qmldir" DESTINATION "${mended}/${folder}")
  endforeach()
  file(WRITE "${mended}/${module}/private/plugins.qmltypes" "import QtQuick.tooling 1.2\nModule {}\n")
  set(${out_var} "${mended}" PARENT_SCOPE)
endfunction()

# Drops the moc step's stamp of <name> when the folder's files changed, so
# that a new header with Q_OBJECT is seen by an existing build.
function(orbel_rerun_moc_on_new_files name files)
  set(listed "${CMAKE_CURRENT_BINARY_DIR}/${name}_files.txt")
  string(JOIN "\n" text ${files})
  set(before "")
  if(EXISTS "${listed}")
    file(READ "${listed}" before)
  endif()
  if(NOT before STREQUAL text)
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp")
    file(WRITE "${listed}" "${text}")
  endif()
endfunction()
