# Precompiled Qt headers: the ones most sources include, parsed once per build instead of once per
# source. GCC only takes a precompiled header made with the same code model, so there are two,
# made from the same list: one for libraries (-fPIC) and one for executables (-fPIE). Every
# library and executable of the tree reuses one of them (velarin_use_precompiled_headers() at
# the end of the top-level CMakeLists.txt).
option(VELARIN_PCH "Precompile the Qt headers most sources use" ON)

set(VELARIN_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash>
  <QtCore/QPointer> <QtCore/QTimer> <QtCore/QEvent> <QtCore/QUrl> <QtCore/QDir>
  <QtCore/QFile> <QtCore/QJsonObject> <QtCore/QJsonArray> <QtCore/QJsonDocument>
  <QtCore/QJsonValue> <QtCore/QCoreApplication> <QtCore/QRegularExpression>
  <QtGui/QPainter> <QtGui/QImage>
  <QtWidgets/QApplication> <QtWidgets/QWidget> <QtWidgets/QLabel> <QtWidgets/QBoxLayout>
  <QtWidgets/QLineEdit> <QtWidgets/QScrollArea>
  <QCoro/QCoroTask>)

# The Qt modules the headers come from. A user of the precompiled header gets their include
# folders and definitions (QT_GUI_LIB, ...) without linking them: GCC takes the header only where
# the definitions it was made with are the same.
set(VELARIN_PCH_MODULES Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Network QCoro6::Core)

function(velarin_pch_usage target)
  foreach(module ${VELARIN_PCH_MODULES})
    target_include_directories(${target} SYSTEM PRIVATE
      $<TARGET_PROPERTY:${module},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE
      $<TARGET_PROPERTY:${module},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
endfunction()

function(velarin_add_pch_owner name type)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "int main() { return 0; }\n")
  endif()
  if(type STREQUAL "EXECUTABLE")
    add_executable(${name} EXCLUDE_FROM_ALL ${source})
  else()
    add_library(${name} OBJECT ${source})
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  velarin_pch_usage(${name})
  # Qt's own code model (-fPIC or -fPIE) comes with linking it, as it does for every user.
  target_link_libraries(${name} PRIVATE Qt6::Core)
  target_precompile_headers(${name} PRIVATE ${VELARIN_PCH_HEADERS})
endfunction()

# Every C++ library and executable defined under <dir>, recursively.
function(velarin_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    velarin_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(velarin_use_precompiled_headers)
  if(NOT VELARIN_PCH OR MSVC)
    return()
  endif()
  velarin_add_pch_owner(velarin_pch_lib LIBRARY)
  velarin_add_pch_owner(velarin_pch_exe EXECUTABLE)
  velarin_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(target MATCHES "^velarin_pch_")
      continue()
    elseif(type STREQUAL "EXECUTABLE")
      target_precompile_headers(${target} REUSE_FROM velarin_pch_exe)
      velarin_pch_usage(${target})
    elseif(type MATCHES "^(SHARED|STATIC|MODULE|OBJECT)_LIBRARY$")
      target_precompile_headers(${target} REUSE_FROM velarin_pch_lib)
      velarin_pch_usage(${target})
    endif()
  endforeach()
endfunction()
