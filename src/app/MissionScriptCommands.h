#pragma once
// What scenario scripts get for playing a mission headless:
//   autoplay-until TARGET OP VALUE [S]
//     the autoplay bot's pilot plays (through the touch controls only, see MissionPilot) until the
//     comparison holds, and fails as an expectation after S real seconds (60); then it lets go.
//   @Soldiers  alive, dead (bodies), count (both), firstAlive (the oldest living soldier's AiHealth,
//     null when none), spawnTime (every spawner of the level in play, released or not: write it
//     right after the scene loads to bring the soldiers on sooner; reads the longest).
//   @Career    kills, headshots: the saved "PlayerKills" and "PlayerHeadshots".
namespace fps {

/// Adds the command and the roots (again is harmless).
void addMissionScriptCommands();

}  // namespace fps
