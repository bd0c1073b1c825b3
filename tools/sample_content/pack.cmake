# Run by the build. SAMPLE/source receives the whole of each title, and SAMPLE/packed what the packer makes of it.
file(REMOVE_RECURSE ${SAMPLE}/source ${SAMPLE}/packed)
file(MAKE_DIRECTORY ${SAMPLE}/content)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${SAMPLE}/content ${CMAKE_CURRENT_LIST_DIR}/content ${SAMPLE}/source
    COMMAND_ERROR_IS_FATAL ANY)

file(GLOB titles RELATIVE ${SAMPLE}/source ${SAMPLE}/source/[A-Z]*)
foreach(title IN LISTS titles)
    string(TOLOWER ${title} code)
    execute_process(
        COMMAND ${PACKER} ${SAMPLE}/source/${title} ${SAMPLE}/packed/${code} --base-url /content/${code}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
