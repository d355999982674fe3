#pragma once
// The advertising facade's call up into the menus: the no-video panel, opened when a rewarded
// video cannot be shown. The menus install the panel (engine::Installed<NoVideoPanel>); without
// them nothing opens.

class NoVideoPanel {
public:
    virtual ~NoVideoPanel() = default;
    /// Opens the panel over the current scene, remembering the state to return to.
    virtual void Show() = 0;
};
