// The slot every phone service is reached through: the desktop implementation until another is
// installed, made once, and a fresh one after the installed one is dropped.

#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/ServiceSlot.hpp"

namespace engine::platform {
namespace {

class Numbered {
public:
    explicit Numbered(int id) : id(id) {}
    virtual ~Numbered() = default;
    const int id;
};

int g_desktopsMade = 0;

std::unique_ptr<Numbered> MakeDesktopNumbered() {
    return std::make_unique<Numbered>(++g_desktopsMade);
}

using Slot = ServiceSlot<Numbered, MakeDesktopNumbered>;

TEST(ServiceSlotTest, DesktopUntilInstalledAndAFreshDesktopAfterNull) {
    EXPECT_EQ(Slot::Get().id, 1);
    EXPECT_EQ(&Slot::Get(), &Slot::Get());  // made once, then kept
    Slot::Set(std::make_unique<Numbered>(100));
    EXPECT_EQ(Slot::Get().id, 100);
    Slot::Set(nullptr);
    EXPECT_EQ(Slot::Get().id, 2);
    EXPECT_EQ(g_desktopsMade, 2);
}

}  // namespace
}  // namespace engine::platform
