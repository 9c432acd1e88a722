# The browser build (emcmake cmake, scripts/web.sh): the libraries are static WebAssembly
# builds in QZ_WEB_PREFIX, named by path, since a -l flag for an SDL library makes emcc fetch
# its own copy. The same targets as the desktop build's packages stand for them.
if(NOT QZ_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DQZ_WEB_PREFIX=<libraries> (scripts/web.sh)")
endif()
# The JSON reader throws, and emscripten leaves C++ exceptions off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(qz_web_library name)
  add_library(${name} INTERFACE IMPORTED)
  set(paths)
  foreach(lib ${ARGN})
    list(APPEND paths ${QZ_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  target_link_libraries(${name} INTERFACE ${paths})
  target_include_directories(${name} INTERFACE ${QZ_WEB_PREFIX}/include
                             ${QZ_WEB_PREFIX}/include/SDL2)
endfunction()
qz_web_library(PkgConfig::SDL2 SDL2_image SDL2_ttf freetype SDL2_mixer SDL2)
qz_web_library(PkgConfig::ZSTD zstd)
qz_web_library(box2d::box2d box2d)
qz_web_library(nlohmann_json::nlohmann_json)

# The program: quizzlo.js, quizzlo.wasm and the assets packed in quizzlo.data, for the page in
# web/ to load.
function(qz_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    # SDL's audio needs two library functions that nothing else pulls in; their names start
    # with a $, which a link command made by CMake does not keep, so a response file holds them.
    @${CMAKE_SOURCE_DIR}/cmake/web-link.rsp
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall']" -lidbfs.js -sENVIRONMENT=web
    # The levels' solution scripts are the developers' checks, not the player's.
    --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets
    "SHELL:--exclude-file *.md" "SHELL:--exclude-file */assets/solutions")
endfunction()
