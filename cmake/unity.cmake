# Unity builds (-DCMAKE_UNITY_BUILD=ON, what the test command's fresh builds
# use): each target compiles its sources eight at a time in one unit, so the
# shared headers are read once per eight files. Included last, when every
# target exists.
if(NOT CMAKE_UNITY_BUILD)
  return()
endif()
# Sources whose file-local names (anonymous namespace, static) meet a
# same-named one of another file of their target: each keeps its own unit, so
# two helpers never turn into overloads of each other. A new clash is a
# compile error ("redefinition of"); add the file here. The browser's own
# sources keep their units too (their build has no native check).
set(FC_UNITY_ALONE
  app/dump/objects_dump.cpp
  app/dump/progress_dump.cpp
  app/replay/replay_check.cpp
  app/script/hud_steps.cpp
  content/units/warrior_model.cpp
  engine/app/resources.cpp
  engine/web/web_audio.cpp
  engine/web/web_canvas.cpp
  engine/web/web_host.cpp
  engine/gl/ui_shader.cpp
  game/battle/character.cpp
  game/ui/daily_gift.cpp
  game/ui/ui_controller.cpp
  game/ui/ui_result.cpp
  platform/desktop/ad_overlay.cpp
  platform/desktop/local_notifications_desktop.cpp
  platform/desktop/permissions_desktop.cpp
  platform/web/callback_thread_web.cpp
  platform/web/http_fetch_web.cpp
  tests/app/session_record_test.cpp
  tests/content/unit_animation_test.cpp
  tests/crash/kill_mid_play_test.cpp
  tests/engine/gl/atlas_cache_test.cpp
  tests/e2e/popups_screenshot_test.cpp
  tests/engine/core/tween_test.cpp
  tests/ui/number_fit_test.cpp
  tests/ui/screen_fit_test.cpp)
get_directory_property(fc_added DIRECTORY ${CMAKE_SOURCE_DIR} SUBDIRECTORIES)
foreach(f ${FC_UNITY_ALONE})
  # The property lives in the folder whose CMakeLists.txt made the target
  # (the web build adds neither tests/ nor tools/).
  string(REGEX MATCH "^[^/]+" top ${f})
  if(EXISTS ${CMAKE_SOURCE_DIR}/${f} AND ${CMAKE_SOURCE_DIR}/${top} IN_LIST fc_added)
    set_source_files_properties(${CMAKE_SOURCE_DIR}/${f} DIRECTORY ${CMAKE_SOURCE_DIR}/${top}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endforeach()
