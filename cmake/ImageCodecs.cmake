# plakorin_image_codecs: the image libraries the platform layer writes and
# reads with. Qt Gui already loads libpng, zlib, zstd and lzma; the others are
# linked from their static archives where the system has them, so that a
# command-line run does not pay the dynamic loader for eight more shared
# objects (about 3 ms of every start on a small machine). Falls back to the
# shared libraries when an archive is missing.
find_package(PkgConfig REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(TIFF REQUIRED)
find_package(GIF REQUIRED)
pkg_check_modules(WEBP REQUIRED IMPORTED_TARGET libwebp libwebpmux libwebpdemux)

option(PLAKORIN_STATIC_CODECS "Link the image libraries Qt does not load from static archives" ON)

add_library(plakorin_image_codecs INTERFACE)
target_include_directories(plakorin_image_codecs INTERFACE
  ${JPEG_INCLUDE_DIRS} ${TIFF_INCLUDE_DIRS} ${GIF_INCLUDE_DIRS} ${WEBP_INCLUDE_DIRS})

set(static_archives "")
set(all_found ${PLAKORIN_STATIC_CODECS})
# libtiff's own dependencies follow it, in link order.
foreach(lib tiff webpmux webpdemux webp gif jpeg Lerc jbig deflate)
  find_library(PLAKORIN_STATIC_${lib} NAMES lib${lib}.a)
  if(PLAKORIN_STATIC_${lib})
    list(APPEND static_archives ${PLAKORIN_STATIC_${lib}})
  else()
    set(all_found OFF)
  endif()
endforeach()
find_library(PLAKORIN_SHARED_zstd NAMES zstd)
find_library(PLAKORIN_SHARED_lzma NAMES lzma)
if(NOT PLAKORIN_SHARED_zstd OR NOT PLAKORIN_SHARED_lzma)
  set(all_found OFF)
endif()

if(all_found)
  message(STATUS "Image codecs: static archives")
  target_link_libraries(plakorin_image_codecs INTERFACE ${static_archives} PNG::PNG
    ${PLAKORIN_SHARED_zstd} ${PLAKORIN_SHARED_lzma} ZLIB::ZLIB m)
else()
  message(STATUS "Image codecs: shared libraries")
  target_link_libraries(plakorin_image_codecs INTERFACE
    JPEG::JPEG PNG::PNG TIFF::TIFF GIF::GIF PkgConfig::WEBP)
endif()
