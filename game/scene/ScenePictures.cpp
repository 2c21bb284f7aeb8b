/*
 * Registers the scene's pictures with the look each one is drawn in. The names come from a fixed
 * table for the screens and from the skins in the loaded content, both ordinary colour schemes and
 * boss levels. Each name goes through one helper that looks up what the resources already hold,
 * changes it and puts it back.
 */
#include "game/scene/ScenePictures.h"

#include <string>

#include "platform/engine/services/Resources.h"

namespace Ringtower {
namespace {

using Engine::PictureLook;

// Plain pointers to literals let the table be constexpr; the std::string that the helper takes is
// made at each call.
struct Entry {
    const char* name;
    PictureLook look;
};

// The screens' pictures; a sound button that is off shows a cross over its note.
constexpr Entry kFixed[] = {
    {"ui/badge", PictureLook::Circle},       {"ui/button", PictureLook::Panel},
    {"ui/button_boss", PictureLook::Panel},  {"ui/button_glow", PictureLook::Glow},
    {"ui/button_small", PictureLook::Panel}, {"ui/chest", PictureLook::Chest},
    {"ui/circle", PictureLook::Circle},      {"ui/dot", PictureLook::Circle},
    {"ui/fog_gradient", PictureLook::Fog},   {"ui/gem", PictureLook::Gem},
    {"ui/gem_panel", PictureLook::Panel},    {"ui/heart", PictureLook::Heart},
    {"ui/heart_panel", PictureLook::Panel},  {"ui/leaderboard", PictureLook::Chart},
    {"ui/loading", PictureLook::Fill},       {"ui/lock", PictureLook::Lock},
    {"ui/music", PictureLook::Note},         {"ui/nav_button", PictureLook::Panel},
    {"ui/off_slash", PictureLook::Cross},    {"ui/panel", PictureLook::Panel},
    {"ui/pause", PictureLook::Pause},        {"ui/sfx", PictureLook::Note},
    {"ui/shop_slot", PictureLook::Panel},    {"ui/slowmo", PictureLook::Clock},
    {"ui/star", PictureLook::Star},          {"ui/tick", PictureLook::Tick},
    {"ui/tutorial_hand", PictureLook::Hand}, {"badge", PictureLook::Circle},
    {"badge_plus", PictureLook::Plus},       {"heart", PictureLook::Heart},
    {"paintball", PictureLook::Circle},      {"paintball_empty", PictureLook::EmptyCircle},
    {"powerup_glow", PictureLook::Glow},     {"powerup_rapidfire", PictureLook::Bolt},
    {"powerup_slowmo", PictureLook::Clock},  {"ui/video", PictureLook::Play},
};

// Keeps a file a picture may already have; sets what it looks like when it is drawn instead.
void Add(Engine::Resources& resources, const std::string& name, PictureLook look,
         const std::vector<Engine::Color>& colours = {}) {
    // A skin with no icon or backdrop name registers nothing for it, rather than a picture under
    // the empty name.
    if (name.empty()) return;
    // Works on a copy, so fields not assigned below keep their known values; an unknown name
    // starts from a default Picture.
    const Engine::Picture* known = resources.GetPicture(name);
    Engine::Picture picture = known ? *known : Engine::Picture{};
    picture.name = name;
    picture.look = look;
    // Assigned even when the list is empty, so adding a name again without colours drops the
    // colours it had.
    picture.colours = colours;
    resources.AddPicture(std::move(picture));
}

// Only the backdrop passes colours on; the icon is registered with an empty list.
void AddSkin(Engine::Resources& resources, const ColorScheme& scheme) {
    Add(resources, scheme.ShopIconSprite(), PictureLook::SkinIcon);
    Add(resources, scheme.BackgroundTexture(), PictureLook::Background, scheme.BackdropColors());
}

}  // namespace

// The order decides clashes: fixed entries come first, then colour schemes, then bosses, and the
// last look and colours set for a name stay. A boss whose scheme names the same backdrop as an
// ordinary one therefore gives that backdrop its own colours.
void ScenePictures::Register(Engine::Resources& resources, const GameContent& content) {
    for (const Entry& e : kFixed) Add(resources, e.name, e.look);
    for (const ColorScheme& scheme : content.colorSchemes) AddSkin(resources, scheme);
    for (const BossLevel& boss : content.bosses) AddSkin(resources, boss.colorScheme);
}

}  // namespace Ringtower
