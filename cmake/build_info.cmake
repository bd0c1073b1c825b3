# Writes the record of the build that the version label shows, from the commit that is built and nothing else, so
# that two builds of one commit say the same. Run with -DSOURCE=the source tree -DOUT=the record's file.
#
#   BuildHash           the commit
#   SubModuleBuildHash  the tree of assets/, the content that comes with the app
#   LiveShareBuildHash  the tree of src/platform/room, the room's wire code that the client shares with its peers
#   BuildNumber         the commits up to it
#
# A tree without its history (an exported copy, say) has no commit to name: the record is left out, and the label
# shows the version alone.

function(git out)
    execute_process(COMMAND git -C "${SOURCE}" ${ARGN}
                    RESULT_VARIABLE failed OUTPUT_VARIABLE value ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed)
        set(value "")
    endif()
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

find_program(GIT git)
set(commit "")
if(GIT AND EXISTS "${SOURCE}/.git")
    git(commit rev-parse --verify --quiet HEAD)
endif()

if(NOT commit MATCHES "^[0-9a-f]+$")
    file(REMOVE "${OUT}")
    return()
endif()

git(assets rev-parse --verify --quiet HEAD:assets)
git(room rev-parse --verify --quiet HEAD:src/platform/room)
git(count rev-list --count HEAD)

set(record "# Written by the build from its commit.\n")
string(APPEND record "BuildNumber: '${count}'\n")
string(APPEND record "BuildHash: '${commit}'\n")
string(APPEND record "SubModuleBuildHash: '${assets}'\n")
string(APPEND record "LiveShareBuildHash: '${room}'\n")
# Only a new commit writes it again, so that nothing that reads it is made again for nothing.
file(CONFIGURE OUTPUT "${OUT}" CONTENT "${record}")
