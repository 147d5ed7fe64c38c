# cmake -DMODE=record|compare -DSTATE=FILE [-DRUNS=FOLDER] -P real_folders.cmake
#
# Guards the user's own folders of the programs while the tests run: the
# option store, the working folder, the cache and the temporary folder of the
# protocol files, each where the programs would find them in the environment
# of the test run (the tests themselves run in folders of their own, see
# isolate.sh). "record" notes every file there (path, size, time and
# checksum) and clears the run folders of earlier test runs; "compare" fails,
# naming the files, when anything there was made, changed or deleted since.
cmake_minimum_required(VERSION 3.25)

function(home_folder variable fallback out)
  if(DEFINED ENV{${variable}} AND NOT "$ENV{${variable}}" STREQUAL "")
    set(${out} "$ENV{${variable}}" PARENT_SCOPE)
  else()
    set(${out} "$ENV{HOME}/${fallback}" PARENT_SCOPE)
  endif()
endfunction()

home_folder(XDG_CONFIG_HOME .config config)
home_folder(XDG_DATA_HOME .local/share data)
home_folder(XDG_CACHE_HOME .cache cache)
home_folder(XDG_STATE_HOME .local/state state)
if(DEFINED ENV{TEMP} AND NOT "$ENV{TEMP}" STREQUAL "")
  set(temp "$ENV{TEMP}")
else()
  if(DEFINED ENV{TMPDIR} AND NOT "$ENV{TMPDIR}" STREQUAL "")
    set(system_temp "$ENV{TMPDIR}")
  else()
    set(system_temp /tmp)
  endif()
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(temp "${system_temp}/varnex-${uid}")
endif()

set(folders)
foreach(base ${config} ${data} ${cache} ${state})
  list(APPEND folders "${base}/varnex" "${base}/Varnex")
endforeach()
list(APPEND folders "${temp}")

set(state "")
foreach(folder ${folders})
  if(NOT EXISTS "${folder}")
    string(APPEND state "${folder}: none\n")
    continue()
  endif()
  string(APPEND state "${folder}: present\n")
  if(folder STREQUAL temp)
    # Only the programs' own files: TEMP may be a folder that other programs
    # use as well.
    file(GLOB files LIST_DIRECTORIES false "${folder}/###_cube*" "${folder}/%%%_cube*"
         "${folder}/\$cube.csv" "${folder}/\$vcube.txt")
  else()
    file(GLOB_RECURSE files LIST_DIRECTORIES false "${folder}/*")
  endif()
  list(SORT files)
  foreach(file ${files})
    file(SIZE "${file}" size)
    file(TIMESTAMP "${file}" time "%Y-%m-%d %H:%M:%S" UTC)
    file(SHA256 "${file}" sum)
    string(APPEND state "  ${file} ${size} ${time} ${sum}\n")
  endforeach()
endforeach()

if(MODE STREQUAL "record")
  if(RUNS)
    file(GLOB old_runs LIST_DIRECTORIES true "${RUNS}/run.*")
    if(old_runs)
      file(REMOVE_RECURSE ${old_runs})
    endif()
  endif()
  file(WRITE "${STATE}" "${state}")
elseif(MODE STREQUAL "compare")
  if(NOT EXISTS "${STATE}")
    message(FATAL_ERROR "nothing recorded in ${STATE}")
  endif()
  file(READ "${STATE}" before)
  if(NOT before STREQUAL state)
    message(FATAL_ERROR "the tests changed the user's own folders of the programs.\n"
                        "Before:\n${before}After:\n${state}")
  endif()
  message(STATUS "unchanged: ${folders}")
else()
  message(FATAL_ERROR "MODE must be record or compare")
endif()
