// Kordex's menu bar contents: the six menus with their items, key labels, hot
// keys and help contexts.
#pragma once

#include <memory>

#include "framework/menu.h"

// The whole menu tree: File, Edit, Move, Effect, Track (with the Track Effect
// submenu) and Play.
std::unique_ptr<TMenu> BuildMenuTree();
