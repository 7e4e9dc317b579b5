# Writes OUT, a C++ file that holds the report pages' texts as string literals: the chart
# library (Vega, Vega-Lite, vega-embed, minified, from tools/report's npm packages) when
# LIBRARY_DIR holds it, and the pages' own script and style. Run at build time:
#   cmake -DOUT=x.cpp -DLIBRARY_DIR=tools/report/node_modules -DPAGE_DIR=src/math_commands -P embed_report_texts.cmake
set(delimiter "bv_embedded_text")

function(embed_literal var file)
  file(READ "${file}" text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the literal's closing sequence; choose another delimiter")
  endif()
  set(${var} "R\"${delimiter}(${text})${delimiter}\"" PARENT_SCOPE)
endfunction()

set(library_files vega/build/vega.min.js vega-lite/build/vega-lite.min.js vega-embed/build/vega-embed.min.js)
set(built_in true)
foreach(f ${library_files})
  if(NOT EXISTS "${LIBRARY_DIR}/${f}")
    set(built_in false)
  endif()
endforeach()

if(built_in)
  embed_literal(vega "${LIBRARY_DIR}/vega/build/vega.min.js")
  embed_literal(vega_lite "${LIBRARY_DIR}/vega-lite/build/vega-lite.min.js")
  embed_literal(vega_embed "${LIBRARY_DIR}/vega-embed/build/vega-embed.min.js")
else()
  set(vega "\"\"")
  set(vega_lite "\"\"")
  set(vega_embed "\"\"")
endif()
embed_literal(page_script "${PAGE_DIR}/report_page.js")
embed_literal(page_style "${PAGE_DIR}/report_page.css")

set(content "// Made by cmake/embed_report_texts.cmake at build time: do not edit.
#include \"math_commands/report_library.h\"

namespace bv {

namespace {
constexpr char kVega[] = ${vega};
constexpr char kVegaLite[] = ${vega_lite};
constexpr char kVegaEmbed[] = ${vega_embed};
constexpr char kPageScript[] = ${page_script};
constexpr char kPageStyle[] = ${page_style};
}  // namespace

const ReportTexts& reportTexts() {
    static const ReportTexts texts{${built_in}, {kVega, sizeof kVega - 1}, {kVegaLite, sizeof kVegaLite - 1},
                                   {kVegaEmbed, sizeof kVegaEmbed - 1}, {kPageScript, sizeof kPageScript - 1},
                                   {kPageStyle, sizeof kPageStyle - 1}};
    return texts;
}

}  // namespace bv
")
# Rewritten only when it changes, so a build without changes compiles nothing again.
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUT}" "${content}")
endif()
