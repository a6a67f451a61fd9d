#pragma once
// The event models the residence's icon strip asks: which events run, their red dots, the
// welfare hall's offer, and the boss events with their entry request. Each is the view
// model of its event screen; the rank-growth, goal-tier, recharge-reward, recruiting and
// boss-event models and the welfare hall's have modules of their own, gathered here.
#include "client/scene/active/common/activeModel.hpp"
#include "client/scene/active/welfare/activeViewModel.hpp"
#include "client/scene/active/rankGrowth/atlistRankViewModel.hpp"
#include "client/scene/active/goalTiers/limitAwardViewModel.hpp"
#include "client/scene/active/bossEvents/multiActiveViewModel.hpp"
#include "client/scene/active/rechargeReward/rechargeAwardViewModel.hpp"
#include "client/scene/active/recruiting/recruitingViewModel.hpp"
