// One named timed or continuous action of a character (the CPU's behaviour tables and the player's timer both hold
// these): how it runs, what it does on start, each step and at its end, and how long it lasts.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

namespace hoopduel {

// How an action is run: every step until replaced, for a fixed time, for a fixed time as an effect, or once.
enum class ActionKind : std::int32_t { Update = 0, Action = 1, TimedEffect = 2, OneShot = 3 };

struct CharacterAction {
    using Operation = std::function<void()>;

    ActionKind typeAction = ActionKind::Update;
    bool isAction = false;
    Operation ActionUpdate;
    Operation ActionEnd;    // may be empty
    Operation ActionStart;  // may be empty
    float time = 0.0f;      // seconds; only Action and TimedEffect use it

    CharacterAction(Operation start, Operation update)
        : typeAction(ActionKind::Update), ActionUpdate(std::move(update)), ActionStart(std::move(start)) {}

    CharacterAction(Operation start, Operation update, Operation remove, float duration)
        : typeAction(ActionKind::Action),
          ActionUpdate(std::move(update)),
          ActionEnd(std::move(remove)),
          ActionStart(std::move(start)),
          time(duration) {}

    // The flag only picks this kind; it is not kept.
    CharacterAction(Operation start, Operation update, Operation remove, float duration, bool /*isActionEff*/)
        : typeAction(ActionKind::TimedEffect),
          ActionUpdate(std::move(update)),
          ActionEnd(std::move(remove)),
          ActionStart(std::move(start)),
          time(duration) {}

    CharacterAction(Operation start, Operation update, Operation remove)
        : typeAction(ActionKind::OneShot),
          ActionUpdate(std::move(update)),
          ActionEnd(std::move(remove)),
          ActionStart(std::move(start)) {}
};

}  // namespace hoopduel
