// The init hook every service singleton offers, run once on a newly created one.
#pragma once

namespace game {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    // Called right after the creator made the singleton; never on a found scene object.
    virtual void OnSingletonInit() = 0;
};

}  // namespace game
