/*
 * Hides the friends box of each listed cell whenever the component is enabled. SetAvatars and
 * PaclAtlas start named routines that wait one frame and touch no cell.
 */
#include "services/social/FacebookFriendsLevelLogic.hpp"

#include "engine/SceneObject.hpp"
#include "services/social/FriendsCell.hpp"
#include "services/social/MapFriendContainer.hpp"

void FacebookFriendsLevelLogic::OnEnable() {
    for (const auto& ref : containers) {
        const FriendsCell* cell = ref.Get();
        // Either the cell or its box may be missing; such an entry is skipped and the rest are
        // still hidden.
        if (cell == nullptr) continue;
        if (MapFriendContainer* box = cell->FacebookFriendContainer.Get()) box->Owner().SetActive(false);
    }
}

void FacebookFriendsLevelLogic::SetAvatars() {
    StartCoroutine(avatars(), "avatars");
}

void FacebookFriendsLevelLogic::PaclAtlas() {
    StartCoroutine(Pack(), "Pack");
}

engine::Routine FacebookFriendsLevelLogic::WaitUserImage() {
    co_await engine::NextFrame{};
}

engine::Routine FacebookFriendsLevelLogic::avatars() {
    co_await engine::NextFrame{};
}

engine::Routine FacebookFriendsLevelLogic::Pack() {
    co_await engine::NextFrame{};
}
