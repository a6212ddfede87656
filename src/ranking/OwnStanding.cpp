/*
 * Copies the saved standing out of the progress store into a snapshot; later store writes do not
 * reach it, so its holder must update both.
 */
#include "ranking/OwnStanding.h"

#include "platform/ProgressStore.h"

namespace fps::ranking {

OwnStanding OwnStanding::saved(ProgressStore& store) {
    OwnStanding own;
    own.name = store.getString("PlayerName");
    own.flagID = store.getInt("SelectedFlagID");
    own.kills = store.getInt("PlayerKills");
    own.headshots = store.getInt("PlayerHeadshots");
    own.killRank = store.getInt("PlayerKillRank");
    own.headshotRank = store.getInt("PlayerHeadshotRank");
    return own;
}

}  // namespace fps::ranking
