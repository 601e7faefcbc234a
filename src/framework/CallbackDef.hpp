#pragma once
// The callback kinds of the payment framework. Multicast kinds are signals
// (subscribers run in subscription order; removing an unknown one does
// nothing); the kinds that return a record are single functions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.hpp"
#include "engine/core/Signal.hpp"
#include "framework/ChargeMallResponse.hpp"

struct CallbackDef {
    using OnCallBackParams0 = engine::Signal<>;
    using OnCallBackParams1 = engine::Signal<std::int32_t>;
    using OnCallBackParams1_F = engine::Signal<float>;
    using OnCallBackParams2 = engine::Signal<engine::Ref<engine::GameObject>>;
    using OnCallBack1String = engine::Signal<const std::string&>;
    using OnCallBackParams1_Commodity = engine::Signal<const NetWork::ChargeMallResponse::Commodity&>;
    using OnCallBackResp = std::function<std::shared_ptr<NetWork::Response>(const std::string& p1)>;
    using OnCallBackResp2 =
        std::function<std::shared_ptr<NetWork::Response>(const std::string& p1, std::string_view p2)>;
    using OnCallBackParamResp = engine::Signal<const std::shared_ptr<NetWork::Response>&>;
};
