# cmake -DGAME=... -DWORK_DIR=... -P ScriptedRunCheck.cmake
# A headless run plays an input script and writes the frames asked for as PNG files.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(WRITE ${WORK_DIR}/script.txt "# tap the middle, then stop\n2 tap 480 320\n0.0625s text hi\n5 quit\n")
execute_process(COMMAND ${GAME} --headless --fixed-dt 0.015625 --frames 100 --input ${WORK_DIR}/script.txt
    --screenshot-at 1:${WORK_DIR}/first.png --screenshot-at 4:${WORK_DIR}/fourth.png
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the scripted run ended with ${code}:\n${out}${err}")
endif()
string(FIND "${out}${err}" "game: the input script quits after 5 frames" found)
if(found EQUAL -1)
  message(FATAL_ERROR "the script did not end the run:\n${out}${err}")
endif()
foreach(shot first fourth)
  if(NOT EXISTS ${WORK_DIR}/${shot}.png)
    message(FATAL_ERROR "no ${shot}.png:\n${out}${err}")
  endif()
  file(READ ${WORK_DIR}/${shot}.png signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${shot}.png is not a PNG")
  endif()
endforeach()

# A script that is not well formed stops the game before it starts.
file(WRITE ${WORK_DIR}/bad.txt "2 tap 480\n")
execute_process(COMMAND ${GAME} --headless --frames 3 --input ${WORK_DIR}/bad.txt
  WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT code EQUAL 2)
  message(FATAL_ERROR "a bad script gave ${code}, not 2:\n${out}${err}")
endif()
string(FIND "${out}${err}" "bad.txt line 1: tap takes X Y [FINGER]" found)
if(found EQUAL -1)
  message(FATAL_ERROR "a bad script was not named:\n${out}${err}")
endif()
