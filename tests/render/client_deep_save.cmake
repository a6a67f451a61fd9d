# Runs the program headless on a documents folder whose save file is nested 200,000 deep:
# it must run to the stop, exit 0, and keep the damaged file aside.
# cmake -DCLIENT=... -DOUT=... -P client_deep_save.cmake
cmake_minimum_required(VERSION 3.20)
set(docs "${OUT}.documents")
file(REMOVE_RECURSE "${docs}")
file(MAKE_DIRECTORY "${docs}")
string(REPEAT "[" 200000 open)
string(REPEAT "]" 200000 close)
file(WRITE "${docs}/data.json" "{\"Account\":${open}${close}}")
execute_process(COMMAND "${CLIENT}" --headless --time-ms 500 --documents "${docs}"
                RESULT_VARIABLE code TIMEOUT 60)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "client exited with ${code}")
endif()
file(GLOB kept "${docs}/data.json.kept-*")
list(LENGTH kept count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the damaged save file was not kept aside (${count} kept)")
endif()
message(STATUS "client ran headless over a save file nested 200,000 deep")
