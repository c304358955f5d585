// Rows of a page without a recycling list: child 0 of the container is the
// template, rows are children 1, 2, ... in list order; a missing row is cloned
// from the template, rows past the list are hidden. Filling a row replaces every
// click listener of its button by the one given.
#pragma once
#include <functional>

#include "engine/core/Object.h"

namespace game {

class RowFiller {
public:
    // Row i (from 0) of the container, cloned from the template when missing, shown.
    static engine::Transform* Row(engine::Transform* container, int i);
    // Hides the rows from `count` on.
    static void HideFrom(engine::Transform* container, int count);
    // Fills `count` rows with `fill(row, i)` and hides the rest; returns false (and
    // touches nothing) without a template.
    static bool Fill(engine::Transform* container, int count, const std::function<void(engine::Transform*, int)>& fill);
    // The row's button (on its root) gets `onClick` as its only listener.
    static void SetClick(engine::Transform* row, std::function<void()> onClick);
};

}  // namespace game
