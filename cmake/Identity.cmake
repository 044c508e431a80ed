# Who stands behind the product, as a distributor sets it: the support
# address (the error box, the About box), the web page (the About box, the
# package's homepage, the metainfo, Windows' uninstall entry) and the
# package's maintainer. Every place that shows one takes it from here: the
# code through the generated base/Identity.h, the packages and install files
# through these variables.
set(VESKA_SUPPORT_EMAIL "support@example.org" CACHE STRING
  "Support e-mail address shown to users (error box, About box)")
set(VESKA_WEB_PAGE "https://www.example.org/veska/index.htm" CACHE STRING
  "The product's web page (About box, package homepage, metainfo, uninstall entry)")
set(VESKA_MAINTAINER "Veska developers <${VESKA_SUPPORT_EMAIL}>" CACHE STRING
  "The package's maintainer, a name and an address: \"Name <address>\"")
set(VESKA_VENDOR "Quorvan" CACHE STRING "The maker named by the packages and the About box")

# The values become C++ string literals, XML text and package fields: no
# character that would need escaping in one of them.
foreach(var VESKA_SUPPORT_EMAIL VESKA_WEB_PAGE VESKA_MAINTAINER VESKA_VENDOR)
  if("${${var}}" MATCHES "[\"\\\\&\n\r]" OR "${${var}}" STREQUAL "")
    message(FATAL_ERROR "${var} is empty or holds a quote, a backslash, an ampersand or a line end")
  endif()
endforeach()
if(NOT VESKA_SUPPORT_EMAIL MATCHES "^[^ <>@]+@[^ <>@]+$")
  message(FATAL_ERROR "VESKA_SUPPORT_EMAIL is no plain address: ${VESKA_SUPPORT_EMAIL}")
endif()
if(NOT VESKA_WEB_PAGE MATCHES "^https?://[^ <>]+$")
  message(FATAL_ERROR "VESKA_WEB_PAGE is no http or https address: ${VESKA_WEB_PAGE}")
endif()
# Debian's rule for a maintainer: a phrase, then the address in angle brackets.
if(NOT VESKA_MAINTAINER MATCHES "^[^<>@]*[^ <>@][^<>@]* <[^ <>@]+@[^ <>@]+>$")
  message(FATAL_ERROR "VESKA_MAINTAINER is not \"Name <address>\": ${VESKA_MAINTAINER}")
endif()
string(REGEX REPLACE "^(.*) <.*>$" "\\1" VESKA_MAINTAINER_NAME "${VESKA_MAINTAINER}")
string(REGEX REPLACE "^.*<(.*)>$" "\\1" VESKA_MAINTAINER_EMAIL "${VESKA_MAINTAINER}")

configure_file(${PROJECT_SOURCE_DIR}/base/Identity.h.in
  ${PROJECT_BINARY_DIR}/generated/base/Identity.h @ONLY)
add_library(veska_identity INTERFACE)
target_include_directories(veska_identity INTERFACE ${PROJECT_BINARY_DIR}/generated)
