#pragma once
// The team match scene ("MultiPlayer"): the frame's objects it keeps, its own (the match manager,
// the clock, the result screen), and one holder per environment, switched off, that the director
// switches on for the chosen front. A holder is an arena of that front: its floor, edge, structures,
// backdrop and light, cover between the two teams, and each team's spawn points; its components
// (the first placement) get the spawn points and the soldier templates by member id.
#include <string>
#include <vector>

#include "Description.h"
#include "MissionFrame.h"
#include "SoldierBuilder.h"

namespace fps::levelgen {

/// The scene's root whose children are the environment holders (the bake switches them on in turn).
inline constexpr const char* kArenaHolder = "TDMEnvironments";

class TeamMatchBuilder {
public:
    /// `envs` by environment index (all seven, each with its "teamMatch").
    TeamMatchBuilder(const MissionFrame& frame, const std::vector<EnvDescription>& envs, const SoldierSet& soldiers);
    /// The scene file's text.
    std::string build() const;

    /// Cover pieces the arena tries to stand between the teams.
    static constexpr int kCoverPieces = 8;

private:
    Json arena(const EnvDescription& desc) const;
    Json frameObjects() const;
    /// The frame's team match objects with the respawn templates by member id filled in.
    Json matchObjects() const;

    const MissionFrame& frame_;
    const std::vector<EnvDescription>& envs_;
    const SoldierSet& soldiers_;
};

}  // namespace fps::levelgen
