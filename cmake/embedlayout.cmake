# Writes OUTPUT, a C++ source that carries the stored layout JSON of the form class CLASS_NAME:
#   cmake -DCLASS_NAME=... -DJSON=... -DOUTPUT=... -P embedlayout.cmake
file(READ "${JSON}" text)
set(delimiter "stored_layout")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${JSON} holds \")${delimiter}\"\", which ends the C++ string it goes into")
endif()
file(WRITE "${OUTPUT}" "// Generated from ${JSON}.\n#include \"toolkit/storedlayout.h\"\n\n"
    "static const StoredLayout layout(\"${CLASS_NAME}\", R\"${delimiter}(${text})${delimiter}\");\n")
