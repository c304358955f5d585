// The decorations the cat wears, one cat-decoration row id per slot (0: none).
// Saved members in order: catDecFront, catDecBack, catDecMiddle, catDecBasket,
// catDecHat (through catDecHat() / SetCatDecHat()).
#pragma once
#include <memory>

namespace game {

struct CatDecorationSet {
    int catDecFront = 0;
    int catDecBack = 0;
    int catDecMiddle = 0;
    int catDecBasket = 0;

    // Reading raises a hat below 7150 to 7150 and keeps it: the hat slot always
    // names a row from 7150 up.
    int catDecHat() const {
        if (catDecHat_ < 7150) catDecHat_ = 7150;
        return catDecHat_;
    }
    void SetCatDecHat(int value) { catDecHat_ = value; }

private:
    mutable int catDecHat_ = 0;
};

using CatDecorationSetPtr = std::shared_ptr<CatDecorationSet>;

}  // namespace game
