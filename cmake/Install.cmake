# Installing Velmora on a desktop, and packing the same files as a Debian package.
#
# The program finds its skin beside its own executable, so both live in lib/quorvantel and
# bin/quorvantel is a relative link to the program there (the program resolves the link to find
# its folder). The desktop entry and the icon theme's sizes of the application icon go to share/.
# The reference service and the host simulator are test tools and stay in the build tree.
if(NOT TARGET quorvantel OR NOT TARGET skin OR NOT TARGET velmora_platform)
    return()
endif()

set(VELMORA_VERSION 1.0.0)
set(VELMORA_PROGRAM_DIR lib/quorvantel)
set(VELMORA_ICON_SIZES 16 32 48 64 128 256)

# The icon sizes are drawn from the skin's 256-pixel icon at build time.
add_executable(velmora-icon-sizes ${PROJECT_SOURCE_DIR}/data/IconSizes.cpp)
target_link_libraries(velmora-icon-sizes PRIVATE velmora_platform)
set(VELMORA_ICON_SOURCE ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/QuorvantelSkin/icon.png)
set(VELMORA_ICON_THEME ${CMAKE_BINARY_DIR}/icons/hicolor)
set(VELMORA_ICON_FILES "")
foreach(n IN LISTS VELMORA_ICON_SIZES)
    list(APPEND VELMORA_ICON_FILES ${VELMORA_ICON_THEME}/${n}x${n}/apps/quorvantel.png)
endforeach()
add_custom_command(
    OUTPUT ${VELMORA_ICON_FILES}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:velmora-icon-sizes> ${VELMORA_ICON_SOURCE} ${VELMORA_ICON_THEME}
            ${VELMORA_ICON_SIZES}
    DEPENDS velmora-icon-sizes skin ${VELMORA_ICON_SOURCE}
    COMMENT "Drawing the application icon's sizes"
    VERBATIM)
add_custom_target(icons ALL DEPENDS ${VELMORA_ICON_FILES})

# bin/quorvantel: a relative link, so the installed tree can move as a whole.
set(VELMORA_LINK_DIR ${CMAKE_BINARY_DIR}/install-link)
file(MAKE_DIRECTORY ${VELMORA_LINK_DIR})
file(CREATE_LINK ../${VELMORA_PROGRAM_DIR}/quorvantel ${VELMORA_LINK_DIR}/quorvantel SYMBOLIC)

install(TARGETS quorvantel RUNTIME DESTINATION ${VELMORA_PROGRAM_DIR})
install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/QuorvantelSkin DESTINATION ${VELMORA_PROGRAM_DIR}
        FILES_MATCHING PATTERN "*.png")
install(PROGRAMS ${VELMORA_LINK_DIR}/quorvantel DESTINATION bin)
install(FILES ${PROJECT_SOURCE_DIR}/data/quorvantel.desktop DESTINATION share/applications)
install(DIRECTORY ${VELMORA_ICON_THEME} DESTINATION share/icons)

# cpack -G DEB: the runtime libraries' packages come from dpkg-shlibdeps; the Chinese font the
# windows ask for by name is loaded by the font system, so no library names it.
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${VELMORA_VERSION})
set(CPACK_PACKAGE_VENDOR "Halvorsund")
set(CPACK_PACKAGE_CONTACT "Velmora maintainers <velmora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Block-library browser for Ostrevan CAD users")
set(CPACK_PACKAGE_DESCRIPTION "Velmora shows galleries of CAD blocks published by a web service, \
downloads them as packages into the data folder, and inserts the double-clicked block into the \
host's drawing.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_GENERATOR DEB)
include(CPack)
