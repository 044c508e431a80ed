# Renames the argument `namespace` of a header that wayland-scanner generated,
# so that C++ can include it: cmake -DIN=FILE -DOUT=FILE -P CppSafeHeader.cmake
file(READ ${IN} text)
string(REGEX REPLACE "([ *])namespace([,)])" "\\1name_space\\2" text "${text}")
file(WRITE ${OUT} "${text}")
