# Sourced by scripts/test.sh and scripts/fuzz.sh: one clang build with AddressSanitizer and
# UndefinedBehaviorSanitizer serves both the sanitized suite and the libFuzzer targets (the
# fuzzer's coverage hooks cost the suite little, a second build of the game costs CI minutes).
QZ_SANITIZED_BUILD=build/asan
QZ_SANITIZED_CMAKE=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=None "-DCMAKE_CXX_FLAGS=-O1 -g1"
                    -DQZ_FUZZ=ON)
