# Writes OUTPUT, a C++ source that holds every design file of DESIGNS (a ;-list) as bytes, so
# the print server carries its sample designs wherever it was built or installed.
set(body "")
set(table "")
set(index 0)
foreach(design IN LISTS DESIGNS)
  get_filename_component(name "${design}" NAME)
  file(READ "${design}" hex HEX)
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND body "const unsigned char kDesign${index}[] = {${bytes}};\n")
  string(APPEND table "    {\"${name}\", {reinterpret_cast<const char*>(kDesign${index}), ${size}}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new"
"// Generated from printserver/designs by embed_designs.cmake; do not edit.
#include \"printserver/core/sample_designs.h\"

namespace zt::print {
namespace {
${body}
const SampleDesign kSampleDesigns[] = {
${table}};
}  // namespace

std::span<const SampleDesign> sampleDesigns() {
  return kSampleDesigns;
}

}  // namespace zt::print
")
# Rewritten only when it changed, so a configure run does not rebuild the print server.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
