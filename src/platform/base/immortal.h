#pragma once

namespace selvik {

/// The process-wide `T`, made on first use and never destroyed, so that the order of static destructors cannot matter.
template <class T>
T& Immortal() {
    static T* const instance = new T();
    return *instance;
}

}  // namespace selvik
