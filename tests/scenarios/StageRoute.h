#pragma once
// The scenarios plan their walks with the bot's route planner.
#include "bot/StageRoute.h"

namespace uc::test {
using bot::JumpLanding;
using bot::KindName;
using bot::Move;
using bot::PlanRoute;
using bot::StageGrid;
}  // namespace uc::test
