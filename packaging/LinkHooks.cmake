# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright 2026 the Wendmark developers
# Writes the link hooks for one layout, whose paths they then name for good:
#
#   cmake -DOUT=FOLDER -DLINK_HOOK=PATH -DPROGRAM=PATH -DDEFAULTS=PATH
#         [-DLOCALE=PATH] -P LinkHooks.cmake
#
# The package's install step writes them for the installed layout; tests
# write their own for a layout of theirs, so nothing a hook reads at run time
# can move it elsewhere.
foreach(required OUT LINK_HOOK PROGRAM DEFAULTS)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "LinkHooks.cmake needs -D${required}=...")
  endif()
endforeach()
if(NOT DEFINED LOCALE)
  set(LOCALE /etc/default/locale)
endif()
# The paths stand between single quotes in the hooks.
foreach(path LINK_HOOK PROGRAM DEFAULTS LOCALE)
  if("${${path}}" MATCHES "['\n\\\\]")
    message(FATAL_ERROR "LinkHooks.cmake: ${path} may hold no quote, backslash or line break")
  endif()
endforeach()

set(WENDMARK_LINK_HOOK ${LINK_HOOK})
set(WENDMARK_PROGRAM_FILE ${PROGRAM})
set(WENDMARK_DEFAULTS_FILE ${DEFAULTS})
set(WENDMARK_LOCALE_FILE ${LOCALE})
get_filename_component(templates "${CMAKE_CURRENT_LIST_DIR}/../resources/linkhooks" ABSOLUTE)
foreach(name link-hook.in ppp-ip-up ppp-ip-down nm-dispatcher)
  string(REPLACE .in "" out ${name})
  configure_file("${templates}/${name}" "${OUT}/${out}" @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                  WORLD_READ WORLD_EXECUTE)
endforeach()
