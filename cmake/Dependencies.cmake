# Every dependency is a system package; scripts/packages.txt lists them for Debian.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

# The C++ build of Lua raises its errors as exceptions, so they run destructors.
pkg_check_modules(lua REQUIRED IMPORTED_TARGET lua5.1-c++)
pkg_check_modules(compression REQUIRED IMPORTED_TARGET zlib libbrotlidec liblzma)
pkg_check_modules(images REQUIRED IMPORTED_TARGET libpng libjpeg)
pkg_check_modules(freetype REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(video REQUIRED IMPORTED_TARGET ogg theoradec vorbis)
pkg_check_modules(glfw REQUIRED IMPORTED_TARGET glfw3)
pkg_check_modules(opengl REQUIRED IMPORTED_TARGET glew gl)
pkg_check_modules(openal REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(sndfile REQUIRED IMPORTED_TARGET sndfile ogg vorbis)
pkg_check_modules(mp3 REQUIRED IMPORTED_TARGET libmpg123)
