// Generating the game's clips: every clip of content/sounds/clips.json, on one thread and on the
// default pool, and the menu loop alone (what the first scene waits for).
#include <benchmark/benchmark.h>

#include "engine/audio/ClipLibrary.h"
#include "platform/Log.h"

#ifndef FPS_CONTENT_DIR
#define FPS_CONTENT_DIR "content"
#endif

static void GenerateAllClips(benchmark::State& state) {
    for (auto _ : state) {
        fps::Log log;
        fps::ClipLibrary library(log);
        library.loadFolder(std::string(FPS_CONTENT_DIR) + "/sounds");
        library.generateAll(unsigned(state.range(0)));
        benchmark::DoNotOptimize(library.clip("music_menu"));
    }
}
BENCHMARK(GenerateAllClips)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

static void GenerateMenuMusic(benchmark::State& state) {
    fps::Log log;
    fps::ClipLibrary library(log);
    library.loadFolder(std::string(FPS_CONTENT_DIR) + "/sounds");
    for (auto _ : state) {
        fps::ClipLibrary fresh(log);
        fresh.loadFolder(std::string(FPS_CONTENT_DIR) + "/sounds");
        benchmark::DoNotOptimize(fresh.clip("music_menu"));
    }
}
BENCHMARK(GenerateMenuMusic)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

BENCHMARK_MAIN();
