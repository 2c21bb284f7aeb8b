/*
 * Parses the authored JSON files and turns them into checked game structures, throwing at the
 * first broken rule so that no half-read content is returned. Each file goes through ReadJsonFile,
 * then through its own reader, which wraps nodes in JsonEntry so that a message carries the path
 * down to the faulty entry. Load reads rotations before bosses, because a boss may refer to a
 * shared pattern, and runs CheckAcrossFiles last, when all the lists it compares are filled.
 */
#include "game/content/ContentLoader.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/content/ContentError.h"
#include "game/content/internal/JsonEntry.h"
#include "game/content/internal/JsonErrorLocator.h"
#include "game/content/internal/TuningReader.h"

namespace Ringtower {
namespace {
using ContentInternal::JsonEntry;
using nlohmann::json;

constexpr int kSections = LevelDataPreSplat::kSections;

// Builds the label used in messages, such as: pattern 3 ("Swing"). It runs before the entry has
// been checked, so it tests the node's type itself and falls back to the bare index when there is
// no usable name.
std::string Named(const std::string& kind, std::size_t index, const json& node, const char* nameKey) {
    std::string s = kind + " " + std::to_string(index);
    if (node.is_object() && node.contains(nameKey) && node.at(nameKey).is_string())
        s += " (\"" + node.at(nameKey).get<std::string>() + "\")";
    return s;
}

// Every number of the content has a range; a refusal states it the way the tuning file's do.
void InRange(const JsonEntry& e, const std::string& name, double value, const TuningRange& range) {
    // Fail throws, so code after a call to InRange can rely on the value being in range.
    if (!range.Holds(value)) e.Fail(name + " " + ContentInternal::TuningReader::RangeRule(range));
}
std::string Quoted(const char* field) {
    return std::string("\"") + field + "\"";
}

constexpr TuningRange kPassRange{0, 600, true, "seconds"};
// Rotation keys multiply the ring's speed; a negative one turns the other way.
constexpr TuningRange kRotationKeyRange{-10, 10, false, "times the ring's speed"};
constexpr TuningRange kSchemeIdRange{0, 1000000, false, ""};
constexpr TuningRange kStepsRange{1, 1000, false, "rings per key colour"};
// A ring has no more sections than this to paint, so more balls than that could not all find a
// free one.
constexpr TuningRange kBallsRange{1, LevelDataPreSplat::kSections, false, ""};

// Reads one pattern, whether from the shared list or spelled out inside a boss, so both obey the
// same rules. Unknown fields are refused first; name, CheckRotationTimes and ForceDirectionChanges
// may be left out and then stay empty, empty and false.
LevelDataRotation ReadRotation(const JsonEntry& e) {
    e.ExpectObject({"name", "Rotation", "SequenceTime", "CheckRotationTimes", "ForceDirectionChanges"});
    LevelDataRotation r;
    r.name = e.String("name", "");
    r.Rotation = e.RequiredCurve("Rotation");
    // The curve reader checks only the shape of the keys and their time order; the limits on the
    // values belong to rotations and are applied here.
    for (const Engine::Keyframe& key : r.Rotation.keys())
        InRange(e, "\"Rotation\" values", key.value, kRotationKeyRange);
    r.SequenceTime = e.RequiredFloat("SequenceTime");
    InRange(e, Quoted("SequenceTime"), r.SequenceTime, kPassRange);
    if (e.Has("CheckRotationTimes")) {
        const json& points = e.Array("CheckRotationTimes");
        for (std::size_t i = 0; i < points.size(); ++i) {
            float p = e.AsFloat(points[i], "direction-change point " + std::to_string(i));
            if (p < 0 || p > 1) e.Fail("direction-change points must lie in 0..1 of a pass");
            // Equal neighbours pass: 0.2, 0.5, 0.5 is accepted, while 0.5, 0.2 is refused. The
            // range test above has already run, so the stored list stays within 0..1 and never
            // descends.
            if (!r.CheckRotationTimes.empty() && p < r.CheckRotationTimes.back())
                e.Fail("direction-change points must be in ascending order");
            r.CheckRotationTimes.push_back(p);
        }
    }
    r.ForceDirectionChanges = e.Bool("ForceDirectionChanges", false);
    return r;
}

// A layout: a list of distinct section indices that leaves at least one section to paint.
LevelDataPreSplat ReadLayout(const JsonEntry& e) {
    const json& node = e.node();
    // Two spellings are accepted, a bare list or an object holding it under PreSplatList. The
    // pointer picks whichever applies, and the loop below needs to know only one form.
    const json* list = &node;
    if (node.is_object()) {
        e.ExpectObject({"PreSplatList"});
        list = &e.Array("PreSplatList");
    }
    if (!list->is_array()) e.Fail("must be a list of section indices");
    LevelDataPreSplat layout;
    std::set<int> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        int s = e.AsInt((*list)[i], "section entry " + std::to_string(i));
        if (s < 0 || s >= kSections) e.Fail("section " + std::to_string(s) + " is outside 0..17");
        // insert reports false when the index is already in the set. A repeat must not get
        // through, since it would make the list longer than the number of sections really painted.
        if (!seen.insert(s).second) e.Fail("section " + std::to_string(s) + " is painted twice");
        layout.PreSplatList.push_back(s);
    }
    if (layout.EmptySpaces() < 1) e.Fail("paints all 18 sections, leaving no paint ball for the ring");
    return layout;
}

// Serves both the shop's list and the scheme inside each boss. It checks one scheme by itself;
// whether its id is unique can only be told in CheckAcrossFiles, once every scheme has been read.
ColorScheme ReadScheme(const JsonEntry& e) {
    e.ExpectObject({"Id", "name", "ShopIconSprite", "ColorList", "NumberOfSteps", "BadHitColor", "BackgroundTexture",
                    "BackdropColors", "FogGradientColor"});
    ColorScheme s;
    s._id = e.RequiredInt("Id");
    InRange(e, Quoted("Id"), s._id, kSchemeIdRange);
    s.name = e.String("name", "");
    s._shopIconSprite = e.String("ShopIconSprite", "");
    const json& colours = e.Array("ColorList");
    if (colours.empty()) e.Fail("\"ColorList\" needs at least one key colour");
    for (std::size_t i = 0; i < colours.size(); ++i)
        s._colorList.push_back(e.AsColor(colours[i], "key colour " + std::to_string(i)));
    s._numberOfSteps = e.RequiredInt("NumberOfSteps");
    InRange(e, Quoted("NumberOfSteps"), s._numberOfSteps, kStepsRange);
    s._badHitColor = e.RequiredColor("BadHitColor");
    s._backgroundTexture = e.String("BackgroundTexture", "");
    // Optional, but not by halves: without the field the list stays empty, and with it there are
    // exactly two colours, top first. Code that uses the list therefore meets a size of 0 or 2.
    if (e.Has("BackdropColors")) {
        const json& backdrop = e.Array("BackdropColors");
        if (backdrop.size() != 2) e.Fail("\"BackdropColors\" needs 2 colours, the top and the bottom of the backdrop");
        for (std::size_t i = 0; i < backdrop.size(); ++i)
            s._backdropColors.push_back(
                e.AsColor(backdrop[i], i == 0 ? "backdrop top colour" : "backdrop bottom colour"));
    }
    s._fogGradientColor = e.RequiredColor("FogGradientColor");
    return s;
}

// Unwraps the single list that a content file holds under its one permitted key. The result refers
// into doc rather than to a copy, so doc must outlive its use.
const json& TopList(const json& doc, const std::string& source, const char* key) {
    JsonEntry top(doc, source);
    top.ExpectObject({key});
    return top.Array(key);
}
}  // namespace

nlohmann::json ContentLoader::ReadJsonFile(const std::filesystem::path& contentDir, const char* relative) {
    const std::filesystem::path path = contentDir / relative;
    // Binary mode keeps the bytes as they are on disk, without line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(std::string(relative) + ": cannot be read from " + path.string());
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    // The last argument turns parser exceptions off, so a failure comes back as a discarded value.
    // That lets the code below build its own message instead of passing on the library's.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        // The text is gone over a second time only after a failure, to find out where and why.
        // Text that breaks the grammar is reported as invalid JSON; any other finding is reported
        // as a broken rule at its entry.
        const ContentInternal::JsonErrorLocator::Finding found = ContentInternal::JsonErrorLocator::Locate(text);
        const std::string at = found.entry.empty() ? "" : " at " + found.entry;
        if (found.syntax)
            throw ContentError(std::string(relative) + ": is not valid JSON" + at + " (" + found.rule + ")");
        throw ContentError(std::string(relative) + ": " + found.entry + ": " + found.rule);
    }
    return doc;
}

// Keeps the file's order, which matters because a boss can refer to a pattern by its position in
// the result.
std::vector<LevelDataRotation> ContentLoader::ReadRotations(const json& doc, const std::string& source) {
    const json& list = TopList(doc, source, "patterns");
    if (list.empty()) JsonEntry(doc, source).Fail("needs at least one rotation pattern");
    std::vector<LevelDataRotation> out;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonEntry e(list[i], source + ": " + Named("pattern", i, list[i], "name"));
        out.push_back(ReadRotation(e));
        // Unnamed patterns may repeat, as the empty name is skipped before the insert. Real names
        // must be unique, or a boss that names its pattern could mean more than one.
        if (!out.back().name.empty() && !names.insert(out.back().name).second)
            e.Fail("the name is already used by an earlier pattern");
    }
    return out;
}

std::vector<LevelDataPreSplat> ContentLoader::ReadLayouts(const json& doc, const std::string& source) {
    const json& list = TopList(doc, source, "layouts");
    JsonEntry top(doc, source);
    if (list.size() < 2) top.Fail("needs layouts 0 and 1 (the first two rings' difficulties)");
    std::vector<LevelDataPreSplat> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(ReadLayout(JsonEntry(list[i], source + ": layout " + std::to_string(i))));
    // Difficulty 2 can be drawn (e.g. the third ring of the first level), and every difficulty d
    // of 2 or more draws among the layouts from index 2 on with at most d painted sections.
    bool drawable = false;
    // Layouts 0 and 1 are left out even if they are sparse, since the draw starts at index 2. With
    // filled counts of 0, 1, 3 and 2, the last one satisfies the rule; with 0, 1, 3 and 4 the file
    // is refused.
    for (std::size_t i = 2; i < out.size(); ++i)
        if (out[i].NumberOfFilledSpaces() <= 2) drawable = true;
    if (!drawable)
        top.Fail("needs a layout from index 2 on with at most 2 painted sections (difficulty 2 draws among them)");
    return out;
}

std::vector<ColorScheme> ContentLoader::ReadColorSchemes(const json& doc, const std::string& source) {
    const json& list = TopList(doc, source, "schemes");
    if (list.size() < 2)
        JsonEntry(doc, source).Fail("needs at least 2 colour schemes (a chest awards one other than the first)");
    std::vector<ColorScheme> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(ReadScheme(JsonEntry(list[i], source + ": " + Named("scheme", i, list[i], "name"))));
    return out;
}

// Builds the bosses in file order. The number of rotation patterns sets the number of rings, so
// that list is read first and the other per-ring lists are measured against it. The shared
// rotations must already be loaded.
std::vector<BossLevel> ContentLoader::ReadBosses(const json& doc, const std::string& source,
                                                 const std::vector<LevelDataRotation>& rotations) {
    const json& list = TopList(doc, source, "bosses");
    std::vector<BossLevel> out;
    for (std::size_t b = 0; b < list.size(); ++b) {
        JsonEntry e(list[b], source + ": " + Named("boss", b, list[b], "bossName"));
        e.ExpectObject({"bossName", "colorScheme", "rotationPatterns", "preSplats", "speeds", "bulletsPerFloor"});
        BossLevel boss;
        boss.bossName = e.RequiredString("bossName");
        if (boss.bossName.empty()) e.Fail("\"bossName\" must not be empty");
        // Child extends the message path, so a fault in here is reported under this boss and its
        // colorScheme.
        boss.colorScheme = ReadScheme(e.Child(e.Required("colorScheme"), "colorScheme"));

        const json& patterns = e.Array("rotationPatterns");
        if (patterns.empty()) e.Fail("\"rotationPatterns\" needs an entry per ring, at least one");
        for (std::size_t f = 0; f < patterns.size(); ++f) {
            const json& p = patterns[f];
            const std::string ring = "ring " + std::to_string(f) + " rotation pattern";
            // An entry may take three forms: a full pattern, the name of a shared one, or its
            // index. An object is read on the spot; the other two are looked up in rotations.
            if (p.is_object()) {
                boss.rotationPatterns.push_back(ReadRotation(e.Child(p, ring)));
            } else if (p.is_string()) {
                const std::string name = p.get<std::string>();
                const LevelDataRotation* found = nullptr;
                for (const LevelDataRotation& r : rotations)
                    if (r.name == name) found = &r;
                if (!found) e.Fail(ring + " names \"" + name + "\", which is not in " + kRotationsFile);
                // The shared pattern is copied, so the boss holds no link to the list it came
                // from. found cannot be null here, because Fail throws.
                boss.rotationPatterns.push_back(*found);
            } else if (p.is_number_integer()) {
                int index = e.AsInt(p, ring);
                // Tested while still signed, so that a negative index is caught before the cast to
                // size_t would make it huge.
                if (index < 0 || index >= static_cast<int>(rotations.size()))
                    e.Fail(ring + " refers to pattern " + std::to_string(index) + ", which is not in " +
                           kRotationsFile);
                boss.rotationPatterns.push_back(rotations[static_cast<std::size_t>(index)]);
            } else {
                e.Fail(ring + " must be a pattern, a pattern's name or its index");
            }
        }
        const std::size_t rings = boss.rotationPatterns.size();

        const json& layouts = e.Array("preSplats");
        const json& speeds = e.Array("speeds");
        const json& bullets = e.Array("bulletsPerFloor");
        auto needPerRing = [&](const json& l, const char* field) {
            // Only a list that is too short is refused. With 3 rings, 2 speeds fail but 4 pass,
            // and the fourth is still range-checked and stored by the loops below. Code that walks
            // the rings should therefore count rotationPatterns, not these lists.
            if (l.size() < rings)
                e.Fail(std::string("\"") + field + "\" has " + std::to_string(l.size()) + " entries for " +
                       std::to_string(rings) + " rings (one per ring of \"rotationPatterns\")");
        };
        needPerRing(layouts, "preSplats");
        needPerRing(speeds, "speeds");
        needPerRing(bullets, "bulletsPerFloor");
        for (std::size_t f = 0; f < layouts.size(); ++f)
            boss.preSplats.push_back(ReadLayout(e.Child(layouts[f], "ring " + std::to_string(f) + " layout")));
        for (std::size_t f = 0; f < speeds.size(); ++f) {
            const std::string name = "ring " + std::to_string(f) + " speed";
            float s = e.AsFloat(speeds[f], name);
            InRange(e, name, s, kSpeedRange);
            boss.speeds.push_back(s);
        }
        for (std::size_t f = 0; f < bullets.size(); ++f) {
            const std::string name = "ring " + std::to_string(f) + " paint balls";
            int n = e.AsInt(bullets[f], name);
            InRange(e, name, n, kBallsRange);
            boss.bulletsPerFloor.push_back(n);
        }
        out.push_back(std::move(boss));
    }
    return out;
}

// Fields is the one list of names, and it is visited twice at each level: first to collect the
// permitted keys, then to read the values. A field added to a group's Fields is thus both accepted
// and read without a change here.
GameTuning ContentLoader::ReadTuning(const json& doc, const std::string& source) {
    GameTuning t;
    JsonEntry top(doc, source);
    ContentInternal::TuningKeys groups;
    t.Fields(groups);
    top.ExpectObject(groups.keys);
    auto readGroup = [&](const char* name, auto& group) {
        // Stands in for a group the file leaves out, so the same path runs and finds no fields to
        // read. It is static so that it outlives any entry that refers to it.
        static const json kEmpty = json::object();
        const JsonEntry entry = top.Child(top.Has(name) ? doc.at(name) : kEmpty, name);
        ContentInternal::TuningKeys fields;
        group.Fields(fields);
        // Must come before the reading pass, so that a misspelt field is refused instead of
        // leaving its default in place unnoticed.
        entry.ExpectObject(fields.keys);
        ContentInternal::TuningReader reader(entry);
        group.Fields(reader);
    };
    t.Fields(readGroup);
    return t;
}

void ContentLoader::CheckAcrossFiles(const GameContent& content) {
    // A frequency of 0 asks for no bosses, so an empty list is then accepted.
    if (content.tuning.bossLevels.frequency > 0 && content.bosses.empty())
        throw ContentError(std::string(kBossesFile) + ": needs at least one boss while " + kTuningFile +
                           " sets a boss level every " + std::to_string(content.tuning.bossLevels.frequency) +
                           " levels");
    // One set serves both loops, so a boss scheme may clash neither with a shop scheme nor with
    // another boss's. If the shop uses ids 0 and 1, a boss with id 1 is refused, and the message
    // blames the boss file because the shop was entered first.
    std::set<int> ids;
    for (std::size_t i = 0; i < content.colorSchemes.size(); ++i)
        if (!ids.insert(content.colorSchemes[i].Id()).second)
            throw ContentError(std::string(kSchemesFile) + ": scheme " + std::to_string(i) + ": id " +
                               std::to_string(content.colorSchemes[i].Id()) + " is already used by another scheme");
    for (std::size_t b = 0; b < content.bosses.size(); ++b)
        if (!ids.insert(content.bosses[b].colorScheme.Id()).second)
            throw ContentError(std::string(kBossesFile) + ": boss " + std::to_string(b) + " (\"" +
                               content.bosses[b].bossName + "\"): colorScheme id " +
                               std::to_string(content.bosses[b].colorScheme.Id()) +
                               " is already used by another scheme");
}

// The parsed documents are temporaries that live until the end of their own statement, which is
// long enough because the readers return structures of their own.
GameContent ContentLoader::Load(const std::filesystem::path& contentDir) {
    GameContent c;
    c.tuning = ReadTuning(ReadJsonFile(contentDir, kTuningFile), kTuningFile);
    c.rotations = ReadRotations(ReadJsonFile(contentDir, kRotationsFile), kRotationsFile);
    c.preSplats = ReadLayouts(ReadJsonFile(contentDir, kLayoutsFile), kLayoutsFile);
    c.colorSchemes = ReadColorSchemes(ReadJsonFile(contentDir, kSchemesFile), kSchemesFile);
    c.bosses = ReadBosses(ReadJsonFile(contentDir, kBossesFile), kBossesFile, c.rotations);
    CheckAcrossFiles(c);
    return c;
}

// Reads one file only, so the rule tying the boss frequency to the boss list is not checked on
// this path.
GameTuning ContentLoader::LoadTuning(const std::filesystem::path& contentDir) {
    return ReadTuning(ReadJsonFile(contentDir, kTuningFile), kTuningFile);
}

}  // namespace Ringtower
