#include "engine/core/Debug.h"

int main() {
    engine::Debug::Log("pebblecast");
    return 0;
}
