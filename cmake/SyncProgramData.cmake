# cmake -DSRC=data -DDST=program [-DCONVERT=convert_new_program_folder] -P SyncProgramData.cmake
cmake_policy(SET CMP0057 NEW)  # IN_LIST
#
# A folder that holds no database yet is a new installation: once laid out,
# it is converted into the Access database by CONVERT, so that its first user
# starts on the format every command works with. A folder that held a database
# (xBase or Access, the user's own) is never converted here.
set(pending ${DST}/.new-installation)
# The names the folder holds, in lower case: the program finds its files whatever their case.
file(GLOB present RELATIVE ${DST} ${DST}/*)
string(TOLOWER "${present}" present)
set(new_folder TRUE)
foreach(database cables.dbf studyhed.dbf calctype.dbf ductlib.dbf transien.dbf studcab.dbf alsss.dbf heatlib.dbf
                 loadwin.dbf daywin.dbf shapewin.dbf velcordata.mdb studyhed.dbf.v3 conversionmdb.done)
  if(database IN_LIST present)
    set(new_folder FALSE)
  endif()
endforeach()
if(new_folder AND CONVERT)
  # Noted first, so that a layout or conversion cut short is finished by the next build.
  file(MAKE_DIRECTORY ${DST})
  file(WRITE ${pending} "")
endif()

# The user's databases are never replaced by the shipped ones: a converted
# folder's Access database, a converted installation's settings, and the
# tables of an xBase folder the program has opened ("DBF.VER"), where the
# converted folder's xBase files are only the templates of other folders.
set(kept "")
if("conversionmdb.done" IN_LIST present)
  list(APPEND kept velcordata.mdb)
elseif("dbf.ver" IN_LIST present)
  list(APPEND kept cables.dbf studyhed.dbf calctype.dbf ductlib.dbf transien.dbf transien.dbt studcab.dbf alsss.dbf
                   heatlib.dbf loadwin.dbf daywin.dbf shapewin.dbf undelete.dbf settings.dbf cabfltr.dbf cabfltr.dbt)
endif()
if("settings.done" IN_LIST present)
  list(APPEND kept systemdata.mdb)
endif()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(rel IN LISTS files)
  get_filename_component(name ${rel} NAME)
  if(name MATCHES "^\\.")
    continue()
  endif()
  set(to ${DST}/${rel})
  string(TOLOWER "${rel}" lower)
  if(EXISTS ${to} AND lower IN_LIST kept)
    continue()
  endif()
  if(NOT EXISTS ${to} OR ${SRC}/${rel} IS_NEWER_THAN ${to})
    get_filename_component(dir ${to} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY ${SRC}/${rel} DESTINATION ${dir} USE_SOURCE_PERMISSIONS)
  endif()
endforeach()

if(CONVERT AND EXISTS ${pending})
  execute_process(COMMAND ${CONVERT} ${DST} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The new program folder ${DST} could not be converted into the Access database")
  endif()
  file(REMOVE ${pending})
endif()
