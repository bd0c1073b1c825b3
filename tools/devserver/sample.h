#pragma once

/// What a fresh data folder holds. docs/devserver.md describes it.
namespace selvik::devserver::sample {

constexpr const char* EMAIL = "fan@selvik.example";
constexpr const char* SELVIK_ID = "sample-fan";
constexpr const char* NICKNAME = "ほしの";
constexpr int COINS = 3000;

enum Event { OPEN_LIVE = 1, SEND_OFF_LIVE, TALK, LOTTERY, SOLD_OUT, WITH_NOTE, ENDED_LIVE };

/// An event's time slots count from 1. Only the talk has more than one.
constexpr int SlotId(int event, int slot = 1) { return event * 10 + slot; }

}  // namespace selvik::devserver::sample
