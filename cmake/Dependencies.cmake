# Every dependency comes from Debian 12 packages (scripts/setup installs them).
find_package(Qt5 5.15 REQUIRED COMPONENTS
  Core Gui Widgets Network WebEngineWidgets WebChannel Multimedia Svg OpenGL Test LinguistTools)
find_package(fmt 9 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET
  libavformat libavcodec libavutil libavfilter libswresample libswscale)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
find_package(OpenSSL 3 REQUIRED)

# Qwt 6.1.4 ships no CMake package on Debian.
find_path(QWT_INCLUDE_DIR qwt_plot.h PATHS /usr/include/qwt REQUIRED)
find_library(QWT_LIBRARY NAMES qwt-qt5 qwt REQUIRED)
if(NOT TARGET Qwt::Qwt)
  add_library(Qwt::Qwt UNKNOWN IMPORTED)
  set_target_properties(Qwt::Qwt PROPERTIES
    IMPORTED_LOCATION ${QWT_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${QWT_INCLUDE_DIR}
    INTERFACE_COMPILE_DEFINITIONS QWT_DLL)
  target_link_libraries(Qwt::Qwt INTERFACE Qt5::Widgets Qt5::Svg Qt5::OpenGL)
endif()

if(DVR_BUILD_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(DVR_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
