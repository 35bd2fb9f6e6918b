# One static library per folder, and the precompiled headers that they share.

# Makes a target whose only job is to precompile the given headers for REUSE_FROM.
function(morsella_precompiled_headers name)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

set(MORSELLA_STANDARD_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <deque> <filesystem> <functional> <limits> <list>
    <map> <memory> <mutex> <optional> <set> <span> <string> <string_view> <tuple> <unordered_map> <unordered_set>
    <utility> <variant> <vector>)
morsella_precompiled_headers(standard_headers ${MORSELLA_STANDARD_HEADERS})

# Sets `result` to the sources below `folder`, without those that match the optional pattern.
function(morsella_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${folder}/*.cpp)
    if(ARGN)
        list(FILTER sources EXCLUDE REGEX ${ARGN})
    endif()
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Makes a static library that links the remaining arguments.
function(morsella_library name sources headers)
    add_library(${name} STATIC ${sources})
    target_precompile_headers(${name} REUSE_FROM ${headers})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# Adds the next higher layer: "engine/core" becomes the library engine_core.
macro(morsella_layer folder)
    string(REPLACE "/" "_" layer ${folder})
    morsella_sources(layer_sources ${folder} "/main\\.cpp$")
    morsella_library(${layer} "${layer_sources}" standard_headers ${lower_layer} ${ARGN})
    set(lower_layer ${layer})
    list(APPEND MORSELLA_LAYERS ${folder})
endmacro()
