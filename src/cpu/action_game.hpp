// One named timed or continuous action of a character (the CPU's behaviour tables and the player's timer both hold
// these): how it runs, what it does on start, each step and at its end, and how long it lasts.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace hoopduel {

// How an action is run: every step until replaced, for a fixed time, for a fixed time as an effect, or once.
enum class TypeAction : std::int32_t { Update = 0, Action = 1, ActionEFF = 2, ActionTrigger = 3 };

struct ActionGame {
    using Operation = std::function<void()>;

    TypeAction typeAction = TypeAction::Update;
    bool isAction = false;
    Operation ActionUpdate;
    Operation ActionRemove;  // may be empty
    Operation ActionStart;   // may be empty
    float time = 0.0f;       // seconds; only Action and ActionEFF use it

    ActionGame(Operation start, Operation update)
        : typeAction(TypeAction::Update), ActionUpdate(std::move(update)), ActionStart(std::move(start)) {}

    ActionGame(Operation start, Operation update, Operation remove, float duration)
        : typeAction(TypeAction::Action), ActionUpdate(std::move(update)), ActionRemove(std::move(remove)),
          ActionStart(std::move(start)), time(duration) {}

    // The flag only picks this kind; it is not kept.
    ActionGame(Operation start, Operation update, Operation remove, float duration, bool /*isActionEff*/)
        : typeAction(TypeAction::ActionEFF), ActionUpdate(std::move(update)), ActionRemove(std::move(remove)),
          ActionStart(std::move(start)), time(duration) {}

    ActionGame(Operation start, Operation update, Operation remove)
        : typeAction(TypeAction::ActionTrigger), ActionUpdate(std::move(update)), ActionRemove(std::move(remove)),
          ActionStart(std::move(start)) {}
};

}  // namespace hoopduel
