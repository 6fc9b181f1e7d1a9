# The Windows program, built with Visual Studio on Windows or cross-built here
# with mingw-w64 (cmake/mingw-w64.cmake). Included by CMakeLists.txt.

enable_language(RC)
set(WINDOWS_DIR "${CMAKE_CURRENT_SOURCE_DIR}/windows")

# Windows 10 and later; the wide-character API; no min/max macros.
add_compile_definitions(_WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE NOMINMAX)
if(MSVC)
    add_compile_options(/W4 /permissive- /utf-8)
    # The manifest comes with the resources (windows/tallyra.manifest).
    add_link_options(/MANIFEST:NO)
else()
    add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
endif()

find_package(Threads REQUIRED)

# Cross-built programs run under wine, in a private prefix in the build folder.
if(CMAKE_CROSSCOMPILING)
    find_program(WINE_PROGRAM wine)
    if(WINE_PROGRAM)
        set(CMAKE_CROSSCOMPILING_EMULATOR
            "${WINDOWS_DIR}/wine-run.sh;${CMAKE_BINARY_DIR}/wine-prefix")
    endif()
endif()

# --- the WebView2 SDK, restored from NuGet -----------------------------------

find_program(DOTNET dotnet)
set(WEBVIEW2_PACKAGES "${CMAKE_BINARY_DIR}/nuget")
if(DOTNET)
    execute_process(
        COMMAND "${DOTNET}" restore "${WINDOWS_DIR}/webview2-sdk/webview2-sdk.csproj"
            --locked-mode --packages "${WEBVIEW2_PACKAGES}"
            "-p:BaseIntermediateOutputPath=${CMAKE_BINARY_DIR}/webview2-sdk-obj/"
        OUTPUT_VARIABLE WEBVIEW2_RESTORE_OUTPUT
        ERROR_VARIABLE WEBVIEW2_RESTORE_OUTPUT
        RESULT_VARIABLE WEBVIEW2_RESTORE)
    if(WEBVIEW2_RESTORE EQUAL 0)
        file(GLOB WEBVIEW2_SDK_DIR "${WEBVIEW2_PACKAGES}/microsoft.web.webview2/*/build/native")
    else()
        message(WARNING "dotnet restore failed:\n${WEBVIEW2_RESTORE_OUTPUT}")
    endif()
endif()
if(WEBVIEW2_SDK_DIR)
    message(STATUS "WebView2 SDK: ${WEBVIEW2_SDK_DIR}")
    add_library(webview2-sdk INTERFACE)
    target_include_directories(webview2-sdk SYSTEM INTERFACE "${WEBVIEW2_SDK_DIR}/include")
    if(NOT MSVC)
        # The SDK's header names the Windows SDK's "EventToken.h", which
        # mingw-w64 spells in lower case.
        target_include_directories(webview2-sdk SYSTEM INTERFACE "${WINDOWS_DIR}/mingw-include")
    endif()
    set(WEBVIEW2_LOADER_DLL "${WEBVIEW2_SDK_DIR}/x64/WebView2Loader.dll")
else()
    message(WARNING "No WebView2 SDK (the dotnet CLI restores it from NuGet): "
        "the Windows program's web view is left out of this build")
endif()

# --- the embedded page: stored as it is (tools/embed-stored.mjs) -------------

find_program(NODE node REQUIRED)
set(TALLYRA_PAGE_FILES index.html style.css logo.svg
    engine.js i18n.js feedback.js app.js tools.js)
if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/../graph/index.js")
    list(APPEND TALLYRA_PAGE_FILES graph.js)
endif()
file(GLOB_RECURSE PAGE_FILES CONFIGURE_DEPENDS "${TALLYRA_PAGE_DIR}/*")
set(BRIDGE_SCRIPT "${CMAKE_CURRENT_SOURCE_DIR}/src/bridge/bridge.js")
set(EMBED_TOOL "${CMAKE_CURRENT_SOURCE_DIR}/tools/embed-stored.mjs")
set(EMBEDDED_SOURCE "${CMAKE_CURRENT_BINARY_DIR}/generated/embedded_page.cpp")
add_custom_command(
    OUTPUT "${EMBEDDED_SOURCE}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/generated"
    COMMAND "${NODE}" "${EMBED_TOOL}" "${EMBEDDED_SOURCE}" "${TALLYRA_PAGE_DIR}"
        "${BRIDGE_SCRIPT}" ${TALLYRA_PAGE_FILES}
    DEPENDS "${EMBED_TOOL}" ${PAGE_FILES} "${BRIDGE_SCRIPT}"
    COMMENT "Embedding the built page"
    VERBATIM)
add_library(tallyra-page STATIC "${EMBEDDED_SOURCE}")
target_include_directories(tallyra-page PUBLIC src)

add_library(tallyra-assets STATIC
    src/assets/csp.cpp
    src/assets/decode_stored.cpp
    src/assets/page_files.cpp)
target_link_libraries(tallyra-assets PUBLIC tallyra-page)

# --- nlohmann/json: Debian's header-only copy when cross-building ------------

if(CMAKE_CROSSCOMPILING)
    # Only nlohmann/ from the build machine's include folder, not the rest.
    find_path(JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(JSON_ONLY "${CMAKE_BINARY_DIR}/json-include")
    file(MAKE_DIRECTORY "${JSON_ONLY}")
    file(CREATE_LINK "${JSON_INCLUDE}/nlohmann" "${JSON_ONLY}/nlohmann" SYMBOLIC)
    add_library(nlohmann_json INTERFACE)
    target_include_directories(nlohmann_json SYSTEM INTERFACE "${JSON_ONLY}")
    add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
else()
    find_package(nlohmann_json 3.10 REQUIRED)
endif()

# --- the Win32 system layer --------------------------------------------------

add_library(tallyra-win32 STATIC
    src/system/win32/error_text.cpp
    src/system/win32/exit_event.cpp
    src/system/win32/installer_language.cpp
    src/system/win32/instance_guard.cpp
    src/system/win32/known_folders.cpp
    src/system/win32/message_window.cpp
    src/system/win32/registry.cpp
    src/system/win32/small_file.cpp
    src/system/win32/thread_name.cpp
    src/system/win32/user_folders.cpp)
target_include_directories(tallyra-win32 PUBLIC src)
target_link_libraries(tallyra-win32 PUBLIC Threads::Threads shell32 ole32 advapi32 user32)

# --- resources: icon, version information, manifest --------------------------

# Adds the resources of `target`; the version is the project's.
function(tallyra_resources target description with_icon)
    set(RC_NAME "${target}")
    set(RC_FILE_NAME "${target}.exe")
    set(RC_DESCRIPTION "${description}")
    set(RC_MANIFEST "${WINDOWS_DIR}/tallyra.manifest")
    set(RC_ICON_LINE "")
    if(with_icon)
        # Resource 1: the application icon and, at 16 x 16, the window icon.
        set(RC_ICON_LINE "1 ICON \"${WINDOWS_DIR}/tallyra.ico\"")
    endif()
    set(rc "${CMAKE_CURRENT_BINARY_DIR}/generated/${target}.rc")
    configure_file("${WINDOWS_DIR}/program.rc.in" "${rc}" @ONLY)
    target_sources(${target} PRIVATE "${rc}")
    set_property(SOURCE "${rc}" APPEND PROPERTY OBJECT_DEPENDS
        "${WINDOWS_DIR}/tallyra.manifest" "${WINDOWS_DIR}/tallyra.ico")
endfunction()

# --- the portable host: app/, bridge/ and the shell interface ----------------

add_library(tallyra-core STATIC ${TALLYRA_PORTABLE_SOURCES})
target_link_libraries(tallyra-core PUBLIC tallyra-assets tallyra-win32 nlohmann_json::nlohmann_json)

# --- the Win32 + WebView2 backend -------------------------------------------------

add_library(tallyra-win32-shell STATIC
    src/shell/win32/clipboard.cpp
    src/shell/win32/desktop_theme.cpp
    src/shell/win32/held_keys.cpp
    src/shell/win32/monitors.cpp
    src/shell/win32/save_dialog.cpp
    src/shell/win32/webview_runtime.cpp
    src/shell/win32/win32_shell.cpp
    src/shell/win32/win32_window.cpp)
target_link_libraries(tallyra-win32-shell PUBLIC tallyra-core dwmapi shcore shlwapi comdlg32)
if(TARGET webview2-sdk)
    target_sources(tallyra-win32-shell PRIVATE src/shell/win32/webview2_page.cpp)
    target_compile_definitions(tallyra-win32-shell PRIVATE TALLYRA_WEBVIEW2)
    target_link_libraries(tallyra-win32-shell PRIVATE webview2-sdk)
    if(MSVC)
        target_link_libraries(tallyra-win32-shell PRIVATE
            "${WEBVIEW2_SDK_DIR}/x64/WebView2LoaderStatic.lib")
    endif()
endif()

# --- programs ------------------------------------------------------------------

# GUI subsystem: no console. The test build adds test knobs.
foreach(program tallyra tallyra-test-build)
    add_executable(${program} WIN32 src/main_win32.cpp)
    target_link_libraries(${program} PRIVATE tallyra-win32-shell)
    tallyra_resources(${program} "Tallyra" ON)
    if(MSVC)
        target_link_options(${program} PRIVATE /ENTRY:mainCRTStartup)
    endif()
    if(WEBVIEW2_LOADER_DLL)
        add_custom_command(TARGET ${program} POST_BUILD
            COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${WEBVIEW2_LOADER_DLL}"
                "$<TARGET_FILE_DIR:${program}>"
            VERBATIM)
    endif()
endforeach()
target_compile_definitions(tallyra-test-build PRIVATE TALLYRA_TEST_BUILD)

add_executable(tallyra-exit-event tools/exit_event_win32.cpp tools/exit_event_arguments.cpp)
target_link_libraries(tallyra-exit-event PRIVATE tallyra-win32)
tallyra_resources(tallyra-exit-event "Ends a running Tallyra" OFF)

# --- the installer (NSIS) --------------------------------------------------------

find_program(MAKENSIS makensis)
set(INSTALLER "${CMAKE_BINARY_DIR}/Tallyra-${PROJECT_VERSION}-setup.exe")
if(MAKENSIS AND WEBVIEW2_LOADER_DLL)
    add_custom_command(
        OUTPUT "${INSTALLER}"
        COMMAND "${MAKENSIS}" -V2 "-DVERSION=${PROJECT_VERSION}"
            "-DBUILD=$<TARGET_FILE_DIR:tallyra>" "-DICON=${WINDOWS_DIR}/tallyra.ico"
            "-DOUTFILE=${INSTALLER}" "${WINDOWS_DIR}/installer/tallyra.nsi"
        DEPENDS tallyra tallyra-exit-event "${WINDOWS_DIR}/installer/tallyra.nsi"
            "${WINDOWS_DIR}/tallyra.ico"
        COMMENT "Building the installer"
        VERBATIM)
    add_custom_target(installer ALL DEPENDS "${INSTALLER}")
elseif(NOT MAKENSIS)
    message(WARNING "No makensis (Debian's nsis): the installer is left out of this build")
else()
    message(WARNING "No WebView2 SDK: the installer, which ships its loader, is left out")
endif()

# --- tests, run under wine here ------------------------------------------------

if(TALLYRA_TESTS)
    enable_testing()
    add_subdirectory(tests/win32)
endif()
