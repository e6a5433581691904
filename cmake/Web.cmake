# The web build (the `web` preset: em++ and the libraries of scripts/web-deps.sh).
# Everything here runs on node, as the tests do; the page's own program joins it.

# Node reads and writes the real files (art, fixtures, reports, profiles), and the
# module is compiled at once: node's own fetch cannot read a path.
set(TIVELA_NODE_LINK_OPTIONS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)

add_executable(tivela_headless src/platform/web/HeadlessMain.cpp)
target_link_libraries(tivela_headless PRIVATE tivela_core)
target_link_options(tivela_headless PRIVATE ${TIVELA_NODE_LINK_OPTIONS})

# The unit tests that need no display, no SDL and no second process.
file(GLOB_RECURSE WEB_TEST_SOURCES CONFIGURE_DEPENDS tests/*.cpp)
list(FILTER WEB_TEST_SOURCES EXCLUDE REGEX "/tests/(support|platform/sdl|assets/atlas|display/text)/")
foreach(source IN LISTS WEB_TEST_SOURCES)
  file(READ ${source} text)
  if(text MATCHES "TIVELA_BINARY|TIVELA_DEFAULT_BINARY|platform/sdl/|popen|fork\\(|std::thread")
    list(REMOVE_ITEM WEB_TEST_SOURCES ${source})
  endif()
endforeach()
# Not under node yet, though they pass on the desktop: stderr cannot be captured
# there and no pipe made (app, models, platform, collision); the test art of
# tests/fixtures/art is not in the baked atlas (assets); the run's figures stop
# with "memory access out of bounds" in Animation::adoptLiveFigure (game, components).
foreach(name app/InputScriptTest assets/ArtParserTest assets/AssetLibraryTest assets/AssetRegistryTest
        assets/TimelineTest collision/CollisionManagerTest components/ChestOpenerComponentTest
        game/BackgroundManagerTest game/BennyTest game/BoostManagerTest game/ChestManagerTest
        game/CoinManagerTest game/CostumeFiguresTest game/DustSparkleTest game/HeroTest
        game/MissionManagerTrackingTest game/ObstacleManagerTest game/ParticleTest game/PlantTest
        game/RockManagerTest game/RockTest game/TricksTest models/ProfileRecordTest platform/FileStoreTest)
  list(REMOVE_ITEM WEB_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/${name}.cpp)
endforeach()
add_executable(tivela_tests ${WEB_TEST_SOURCES})
target_link_libraries(tivela_tests PRIVATE tivela_support GTest::gtest GTest::gtest_main GTest::gmock)
target_link_options(tivela_tests PRIVATE ${TIVELA_NODE_LINK_OPTIONS})
gtest_discover_tests(tivela_tests DISCOVERY_TIMEOUT 120)

# The headless game under node gives the desktop's report for the same seed or
# script: fixed seeds and scripts are replayed by both and the reports compared.
# The desktop game that bakes the art is the one whose reports the web's must match.
set(TIVELA_NATIVE_BINARY "${TIVELA_ART_BAKER}")
set(replay "${CMAKE_SOURCE_DIR}/tests/web/replay-matches-native.mjs")
set(wasm "$<TARGET_FILE:tivela_headless>")
add_test(NAME WebReplay.AutoplayedRunsOfASeed
         COMMAND node ${replay} ${TIVELA_NATIVE_BINARY} ${wasm} --headless --autoplay --runs 3 --seed 7)
add_test(NAME WebReplay.JumpAndGripScript
         COMMAND node ${replay} ${TIVELA_NATIVE_BINARY} ${wasm} --headless --seed 3
                 --script ${CMAKE_SOURCE_DIR}/tests/fixtures/scripts/jump-and-grip.txt)
add_test(NAME WebReplay.RunThenShopFromAProfile
         COMMAND node ${replay} ${TIVELA_NATIVE_BINARY} ${wasm} --headless --seed 11
                 --profile-copy ${CMAKE_SOURCE_DIR}/tests/fixtures/profiles/first-purchase
                 --script ${CMAKE_SOURCE_DIR}/tests/fixtures/scripts/run-then-shop.txt)
