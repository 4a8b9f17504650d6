# Run after JUCE's LV2 helper has written the bundle's dsp.ttl (cmake -P): adds what JUCE's generator
# cannot say. The plug-in's class (hosts group plug-ins by it), its home page and licence; and the
# author's e-mail goes, as JUCE writes an empty address, which resolves to the bundle's own file.
#   -DTURTLE=<bundle>/dsp.ttl -DPLUGIN_URI=... -DHOME_URL=... -DLICENSE_URI=...
foreach(variable TURTLE PLUGIN_URI HOME_URL LICENSE_URI)
    if(NOT ${variable})
        message(FATAL_ERROR "AmendLv2Turtle: ${variable} is not set")
    endif()
endforeach()

file(READ "${TURTLE}" turtle)

# Stops the build unless `text` occurs exactly once: a JUCE that writes the file otherwise must be looked
# at, not silently left unamended.
function(expect_once text)
    string(FIND "${turtle}" "${text}" first)
    string(FIND "${turtle}" "${text}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
        message(FATAL_ERROR "AmendLv2Turtle: expected exactly one \"${text}\" in ${TURTLE}")
    endif()
endfunction()

function(replace_once from to)
    expect_once("${from}")
    string(REPLACE "${from}" "${to}" amended "${turtle}")
    set(turtle "${amended}" PARENT_SCOPE)
endfunction()

replace_once("<${PLUGIN_URI}>\n\tui:ui <${PLUGIN_URI}:UI> ;\n\ta lv2:Plugin ;\n"
             "<${PLUGIN_URI}>\n\tui:ui <${PLUGIN_URI}:UI> ;\n\ta lv2:DistortionPlugin , lv2:Plugin ;\n")
replace_once("\tlv2:minorVersion "
             "\tdoap:homepage <${HOME_URL}> ;\n\tdoap:license <${LICENSE_URI}> ;\n\tlv2:minorVersion ")
replace_once("\t\tfoaf:mbox <> ;\n" "")
# The author's home page is the company's web site, which the plug-in's definition names.
expect_once("\t\tfoaf:homepage <${HOME_URL}> ;\n")

file(WRITE "${TURTLE}" "${turtle}")
