#pragma once
// Numbers of the sound effects the scenes play (ids of the sound-effect define file).
namespace se {

// ---- menus, dialogs and screens ----

// ---- tables ----

}  // namespace se
