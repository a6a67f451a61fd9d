#pragma once
// The event models the residence's icon strip asks: which events run, their red dots, the
// welfare hall's offer, and the boss events with their entry request. Each is the view
// model of its event screen; the rank-growth, goal-tier, recharge-reward, recruiting and
// boss-event models and the welfare hall's have modules of their own, gathered here.
#include "client/scene/active/activeModel.hpp"
#include "client/scene/active/activeViewModel.hpp"
#include "client/scene/active/atlistRankViewModel.hpp"
#include "client/scene/active/limitAwardViewModel.hpp"
#include "client/scene/active/multiActiveViewModel.hpp"
#include "client/scene/active/rechargeAwardViewModel.hpp"
#include "client/scene/active/recruitingViewModel.hpp"
