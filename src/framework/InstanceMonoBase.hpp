#pragma once
// Base of the payment framework's application-wide components: the first
// instance becomes Instance() and survives scene loads; a later one removes
// its whole object before its set-up (_Awake) could run.
#include "engine/core/AppSingleton.hpp"

template <class T>
class InstanceMonoBase : public engine::AppSingleton<T> {
public:
    static T* Instance() { return engine::AppSingleton<T>::instance(); }

protected:
    virtual void _Awake() {}

private:
    void AwakeSingleton() final { _Awake(); }
};
