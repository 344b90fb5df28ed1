# One call per library and per test program. A target's sources are all the files of its folder.

include(GoogleTest)

# Three precompiled headers serve every target: without widgets, with widgets, and for tests.
function(_add_precompiled name)
    cmake_parse_arguments(ARG "" "" "HEADERS;DEPENDS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE Qt6::Sql Qt6::Network ${ARG_DEPENDS})
    target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

set(_common_headers
    <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <ranges> <span> <stdexcept> <unordered_map>
    <variant> <vector> <QDateTime> <QDir> <QHash> <QMap> <QObject> <QPointer> <QRegularExpression> <QSet>
    <QStringList> <QTimer> <QVariant>)
set(_widget_headers
    <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QFormLayout> <QGroupBox> <QKeyEvent> <QLabel>
    <QLineEdit> <QMenu> <QPainter> <QPushButton> <QStyleOption> <QTabWidget> <QToolButton>)
_add_precompiled(precompiled_core HEADERS ${_common_headers} DEPENDS Qt6::Core)
_add_precompiled(precompiled_widgets HEADERS ${_common_headers} ${_widget_headers} DEPENDS Qt6::Widgets)
_add_precompiled(precompiled_tests HEADERS ${_common_headers} ${_widget_headers} <gmock/gmock.h> <QTest>
    DEPENDS Qt6::Widgets Qt6::Test GTest::gmock)

# Gives a target the sources of the current folder. Subfolders with a CMakeLists.txt are targets of their own.
function(_set_up_target name precompiled)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.h *.cpp *.qrc)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS */CMakeLists.txt)
    list(REMOVE_ITEM lists ${CMAKE_CURRENT_LIST_FILE})
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        file(GLOB_RECURSE foreign ${folder}/*)
        list(REMOVE_ITEM sources ${foreign})
    endforeach()
    target_sources(${name} PRIVATE ${sources})
    target_precompile_headers(${name} REUSE_FROM ${precompiled})
    # Without the explicit dependency, moc overlooks a new file until an older one changes.
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOGEN_TARGET_DEPENDS "${sources}")
endfunction()

# add_layer(name [WIDGETS] DEPENDS libraries...)
function(add_layer name)
    cmake_parse_arguments(ARG "WIDGETS" "" "DEPENDS" ${ARGN})
    add_library(${name} STATIC)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_DEPENDS})
    if(ARG_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        _set_up_target(${name} precompiled_widgets)
    else()
        _set_up_target(${name} precompiled_core)
    endif()
endfunction()

# add_test_library(name DEPENDS libraries...): fixtures that several test programs share.
function(add_test_library name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    add_library(${name} STATIC)
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Test GTest::gmock ${ARG_DEPENDS})
    _set_up_target(${name} precompiled_tests)
endfunction()

# add_tests(name LABEL folder DEPENDS libraries...): the label is the folder under src/ that they test.
function(add_tests name)
    cmake_parse_arguments(ARG "" "LABEL" "DEPENDS" ${ARGN})
    add_executable(${name})
    target_link_libraries(${name} PRIVATE test_support ${ARG_DEPENDS})
    _set_up_target(${name} precompiled_tests)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${ARG_LABEL})
endfunction()

# add_program(name DEPENDS libraries...)
function(add_program name)
    cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
    add_executable(${name})
    target_link_libraries(${name} PRIVATE Qt6::Widgets ${ARG_DEPENDS})
    _set_up_target(${name} precompiled_widgets)
endfunction()

# Adds each of the named subfolders that has a CMakeLists.txt.
function(add_subdirectories)
    foreach(folder IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
        foreach(list IN LISTS found)
            cmake_path(GET list PARENT_PATH path)
            add_subdirectory(${path})
        endforeach()
    endforeach()
endfunction()
