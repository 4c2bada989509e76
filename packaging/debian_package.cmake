# `cpack -G DEB` in the build folder: the Debian package of what `cmake --install` lays out,
# installed under /usr. Its library dependencies are computed by dpkg-shlibdeps from the
# installed executable and modules; what the game opens without linking is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ridgeline-hunter)
set(CPACK_PACKAGE_VENDOR "Ridgeline Studio")
set(CPACK_PACKAGE_CONTACT "Ridgeline Studio <games@ridgeline.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D hunting and sniping game")
set(CPACK_PACKAGE_DESCRIPTION "Hunt deer, boar, bears and more through a rifle scope, stage after stage:\n\
drag to aim, hold to raise the scope, release to fire. Three stars win a\n\
stage before the bullets run out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ridgeline.example/hunter")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The modules are the game's own libraries: dpkg-shlibdeps finds them here, not in a package,
# and they live in a folder of their own, so no ldconfig run is needed to find them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/lib")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POSTINST OFF)
# Text is drawn with the system's DejaVu and WenQuanYi fonts, which are read, not linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
# Links, the store page and the link scheme's registration go through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
