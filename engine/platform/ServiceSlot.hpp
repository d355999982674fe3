#pragma once
// Where a phone service's implementation in use is kept: the one installed, else the desktop one.

#include <memory>
#include <utility>

namespace engine::platform {

/// The implementation of `Service` in use for the whole process. Until one is installed, the
/// desktop implementation made by `MakeDesktop` is used, made at first use. Tests install recording
/// fakes; installing null drops the current one, and the next use makes a fresh desktop one.
template <class Service, std::unique_ptr<Service> (*MakeDesktop)()>
class ServiceSlot {
public:
    static Service& Get() {
        std::unique_ptr<Service>& service = Held();
        if (!service) service = MakeDesktop();
        return *service;
    }

    static void Set(std::unique_ptr<Service> service) { Held() = std::move(service); }

private:
    static std::unique_ptr<Service>& Held() {
        static std::unique_ptr<Service> service;
        return service;
    }
};

}  // namespace engine::platform
