# The English catalogue holds every text of the sources, each translated.
# A copy of the catalogue is brought up to date with the sources by lupdate
# (as the update_translations target does), then no message may be new,
# unfinished, gone from the sources or empty.
#   cmake -DLUPDATE=... -DSOURCES=<src folder> -DTS=<catalogue> -DWORK=<folder> -P translations.cmake
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/varnex_en.ts)
configure_file(${TS} ${copy} COPYONLY)
execute_process(COMMAND ${LUPDATE} -no-obsolete -locations none -extensions cpp,h ${SOURCES} -ts ${copy}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
file(READ ${copy} text)
set(problems "")
foreach(kind unfinished vanished obsolete)
  string(REGEX MATCHALL "<source>[^<]*(<byte[^>]*>[^<]*)*</source>[ \n]*<translation type=\"${kind}\"" found "${text}")
  foreach(entry IN LISTS found)
    string(APPEND problems "${kind}: ${entry}\n")
  endforeach()
endforeach()
string(REGEX MATCHALL "<source>[^<]*(<byte[^>]*>[^<]*)*</source>[ \n]*<translation></translation>" empty "${text}")
foreach(entry IN LISTS empty)
  string(APPEND problems "empty: ${entry}\n")
endforeach()
if(problems)
  message(FATAL_ERROR "The catalogue ${TS} is not complete (run the update_translations target and translate):\n${problems}")
endif()
message(STATUS "every text of the sources is translated")
