/*
 * Keeps four separate lists, one per kind of resource, so a picture and a text may share a name.
 * Adding and looking up both go through FindNamed, which makes names unique within a list.
 * Pictures and texts are handed out as pointers into their list, clips as shared pointers that
 * stay valid on their own. AddTextFiles feeds a folder's files through AddText, so they follow the
 * same replace rule.
 */
#include "platform/engine/services/Resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/engine/log/Log.h"

namespace Engine {
namespace {
// Linear search for the entry whose key equals the name, or end(). The key functions return
// references, so no string is copied per entry, and the same code serves const and mutable lists.
template <class Vec, class Key>
auto FindNamed(Vec& v, std::string_view name, Key key) {
    for (auto it = v.begin(); it != v.end(); ++it)
        if (key(*it) == name) return it;
    return v.end();
}
}  // namespace

void Resources::AddPicture(Picture picture) {
    // The search ends before the picture is moved, so the view of its name is still valid while it
    // is compared.
    auto it = FindNamed(pictures_, picture.name, [](const Picture& p) -> const std::string& { return p.name; });
    if (it != pictures_.end())
        *it = std::move(picture);
    else
        pictures_.push_back(std::move(picture));
}

// The pointer refers into pictures_: adding a new name may reallocate the list and leave it
// dangling, as does Clear, while replacing the same name changes the picture it points to.
const Picture* Resources::GetPicture(std::string_view name) const {
    auto it = FindNamed(pictures_, name, [](const Picture& p) -> const std::string& { return p.name; });
    return it == pictures_.end() ? nullptr : &*it;
}

void Resources::AddAudioClip(std::shared_ptr<const AudioClip> clip) {
    // A null clip is dropped here because its name is needed for the search.
    if (!clip) return;
    auto it = FindNamed(audioClips_, clip->name(), [](const auto& c) -> const std::string& { return c->name(); });
    if (it != audioClips_.end())
        *it = std::move(clip);
    else
        audioClips_.push_back(std::move(clip));
}

// Shares ownership, so a caller's clip survives a later replacement or Clear.
std::shared_ptr<const AudioClip> Resources::GetAudioClip(std::string_view name) const {
    auto it = FindNamed(audioClips_, name, [](const auto& c) -> const std::string& { return c->name(); });
    return it == audioClips_.end() ? nullptr : *it;
}

void Resources::AddAnimationClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    auto it = FindNamed(animationClips_, clip->name(), [](const auto& c) -> const std::string& { return c->name(); });
    if (it != animationClips_.end())
        *it = std::move(clip);
    else
        animationClips_.push_back(std::move(clip));
}

std::shared_ptr<const AnimationClip> Resources::GetAnimationClip(std::string_view name) const {
    auto it = FindNamed(animationClips_, name, [](const auto& c) -> const std::string& { return c->name(); });
    return it == animationClips_.end() ? nullptr : *it;
}

void Resources::AddText(std::string name, std::string content) {
    auto it = FindNamed(texts_, name, [](const Text& t) -> const std::string& { return t.name; });
    if (it != texts_.end())
        it->content = std::move(content);
    else
        texts_.push_back({std::move(name), std::move(content)});
}

// Null means no such text, while an existing empty text gives a pointer to an empty string. The
// pointer lasts no longer than the entry's place in texts_.
const std::string* Resources::GetText(std::string_view name) const {
    auto it = FindNamed(texts_, name, [](const Text& t) -> const std::string& { return t.name; });
    return it == texts_.end() ? nullptr : &it->content;
}

int Resources::AddTextFiles(const std::filesystem::path& folder, std::string_view prefix) {
    namespace fs = std::filesystem;
    // With an error code the directory walk reports failures here instead of throwing: a missing
    // folder ends in a warning and a result of 0.
    std::error_code ec;
    int added = 0;
    // Directory symlinks are not followed, so nothing outside the folder is read through one.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        fs::path rel = it->path().lexically_relative(folder);
        // Only the last extension goes, and the prefix is joined without a separator:
        // "menu/en.txt" under prefix "Loc/" becomes "Loc/menu/en". Files differing only in
        // extension share a name, so the one visited later wins, though both are counted.
        rel.replace_extension();
        // Binary mode keeps the bytes as they are, line endings included.
        std::ifstream in(it->path(), std::ios::binary);
        if (!in) {
            Log::Warning("Resources: cannot read " + it->path().string());
            continue;
        }
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        AddText(std::string(prefix) + rel.generic_string(), std::move(content));
        ++added;
    }
    // Texts added before the listing failed stay registered and are counted in the result.
    if (ec) Log::Warning("Resources: cannot list " + folder.string() + ": " + ec.message());
    return added;
}

void Resources::Clear() {
    pictures_.clear();
    audioClips_.clear();
    animationClips_.clear();
    texts_.clear();
}

}  // namespace Engine
