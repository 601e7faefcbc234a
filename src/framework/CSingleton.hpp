#pragma once
// Base of the plain (non-scene) singletons: the one T is made on first use.
template <class T>
class CSingleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    CSingleton() = default;
};
