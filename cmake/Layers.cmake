# The layer libraries of cmake/Layers.txt and the include trees that keep them apart.
#
# Each library compiles every .cpp under its folder (subfolders included; a folder's main.cpp is
# an executable's, not the library's) and links the libraries its line names. A folder with no
# sources yet gives an interface library, so the layers above can name it already. Instead of
# one include root for everything, each library sees an include tree of its own in the build
# folder, ${CMAKE_BINARY_DIR}/layers/LIBRARY, holding links to its own folder and to the folders
# of the libraries on its line: "#include "gameplay/X.h"" from core/ finds no file, and neither
# does a used library's header that includes a folder its includer may not see.

# The table's lines without comments and blank lines, each as a list of its words.
function(md_read_table file out)
  file(STRINGS ${file} lines)
  set(rows)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" "," row "${line}")
    list(APPEND rows "${row}")
  endforeach()
  set(${out} ${rows} PARENT_SCOPE)
endfunction()


function(md_layer_tree layer out)
  set(${out} ${CMAKE_BINARY_DIR}/layers/${layer} PARENT_SCOPE)
endfunction()

function(md_add_layer name folder)
  set(uses ${ARGN})
  get_property(layers GLOBAL PROPERTY MD_LAYERS)
  set(folders ${folder})
  foreach(use IN LISTS uses)
    if(NOT use IN_LIST layers)
      message(FATAL_ERROR "cmake/Layers.txt: ${name} uses ${use}, which is no layer below it")
    endif()
    get_property(used GLOBAL PROPERTY MD_LAYER_FOLDER_${use})
    list(APPEND folders ${used})
  endforeach()
  foreach(layer IN LISTS layers)
    get_property(other GLOBAL PROPERTY MD_LAYER_FOLDER_${layer})
    string(FIND "${folder}/" "${other}/" inside)
    string(FIND "${other}/" "${folder}/" around)
    if(inside EQUAL 0 OR around EQUAL 0)
      message(FATAL_ERROR "cmake/Layers.txt: the folders of ${name} and ${layer} overlap")
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY MD_LAYERS ${name})
  set_property(GLOBAL PROPERTY MD_LAYER_FOLDER_${name} ${folder})

  # A link may point at a folder that does not exist yet; it works once the folder does.
  md_layer_tree(${name} tree)
  foreach(seen IN LISTS folders)
    get_filename_component(parent ${tree}/${seen} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${seen} ${tree}/${seen} SYMBOLIC)
  endforeach()

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${folder}/main.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${uses})
    target_include_directories(${name} PRIVATE ${tree})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${uses})
  endif()
endfunction()

function(md_add_layers table)
  # Built afresh at every configure, so a use taken off the table leaves no link behind.
  file(REMOVE_RECURSE ${CMAKE_BINARY_DIR}/layers)
  set_property(GLOBAL PROPERTY MD_LAYERS)
  md_read_table(${table} rows)
  foreach(row IN LISTS rows)
    string(REPLACE "," ";" words "${row}")
    md_add_layer(${words})
  endforeach()
endfunction()
