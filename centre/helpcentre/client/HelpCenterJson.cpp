/*
 * Decodes the help centre's list answers into response objects and writes single models back to
 * JSON. The three public decoders share one template, which parses the text, reads each list item
 * through the Read overload for its model, and then takes the count and the next page. Missing or
 * null members become defaults, while a member of the wrong type throws HelpCenterError and so
 * rejects the whole page.
 */
#include "centre/helpcentre/client/HelpCenterJson.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "centre/helpcentre/client/HelpCenterError.h"

namespace VokCenterTool {
namespace {

using Json = nlohmann::json;

// Marked as not returning, which lets ReadInt64 end in a call to it without a return value.
[[noreturn]] void Bad(std::string_view member, std::string_view expected) {
    throw HelpCenterError("help-centre answer: \"" + std::string(member) + "\" is not " + std::string(expected));
}

// Treats a null member like a missing one, so callers have a single case to turn into 0, an empty
// string or an empty list.
const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

std::int64_t ReadInt64(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (value == nullptr) return 0;
    // Must come before the integer test, which also accepts unsigned values. The parser stores
    // non-negative integers as unsigned, so 9223372036854775808 arrives here and is refused
    // instead of wrapping to a negative number.
    if (value->is_number_unsigned()) {
        const auto u = value->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) Bad(key, "a 64-bit integer");
        return static_cast<std::int64_t>(u);
    }
    // Negative integers end up here. A number such as 5.0 is stored as floating point and is
    // refused below.
    if (value->is_number_integer()) return value->get<std::int64_t>();
    Bad(key, "an integer");
}

std::int32_t ReadInt32(const Json& object, const char* key) {
    const std::int64_t value = ReadInt64(object, key);
    // 2147483648 passes ReadInt64 but is refused here, where the cast would change its value.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Bad(key, "a 32-bit integer");
    return static_cast<std::int32_t>(value);
}

std::string ReadString(const Json& object, const char* key) {
    const Json* value = Member(object, key);
    if (value == nullptr) return {};
    if (!value->is_string()) Bad(key, "a string");
    return value->get<std::string>();
}

void ReadCategory(const Json& object, CategoryModel& model) {
    model.id = ReadInt64(object, "id");
    model.name = ReadString(object, "name");
    model.description = ReadString(object, "description");
}

void Read(const Json& object, CategoryModel& model) {
    ReadCategory(object, model);
}
void Read(const Json& object, SectionModel& model) {
    ReadCategory(object, model);
    model.category_id = ReadInt64(object, "category_id");
}
void Read(const Json& object, ArticleModel& model) {
    ReadCategory(object, model);
    model.section_id = ReadInt64(object, "section_id");
    model.title = ReadString(object, "title");
    model.body = ReadString(object, "body");
}

Json ParseObject(std::string_view text) {
    // The last argument turns parse exceptions off, so malformed text gives a discarded value and
    // is reported as a HelpCenterError like the other failures.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) throw HelpCenterError("help-centre answer is not JSON");
    if (!json.is_object()) throw HelpCenterError("help-centre answer is not a JSON object");
    return json;
}

template <class Response, class Model>
HelpCenterJson::Page<Response> Decode(std::string_view text, const char* listKey, std::vector<Model> Response::*list) {
    const Json json = ParseObject(text);
    HelpCenterJson::Page<Response> page;
    if (const Json* items = Member(json, listKey)) {
        if (!items->is_array()) Bad(listKey, "an array");
        auto& out = page.response.*list;
        out.reserve(items->size());
        for (const Json& item : *items) {
            if (!item.is_object()) Bad(listKey, "an array of objects");
            // The model is created in place and filled there; its type picks the overload.
            Read(item, out.emplace_back());
        }
    }
    // Taken from the answer and not from the list, so the two may differ.
    page.response.count = ReadInt32(json, "count");
    if (const Json* next = Member(json, "next_page")) {
        if (!next->is_string()) Bad("next_page", "a string");
        // An empty address is treated like a missing one and does not set nextPage.
        if (!next->get_ref<const std::string&>().empty()) page.nextPage = next->get<std::string>();
    }
    return page;
}

Json CategoryJson(const CategoryModel& model) {
    return Json{{"id", model.id}, {"name", model.name}, {"description", model.description}};
}

}  // namespace

HelpCenterJson::Page<GetCategoriesResponse> HelpCenterJson::DecodeCategories(std::string_view text) {
    return Decode(text, "categories", &GetCategoriesResponse::categories);
}
HelpCenterJson::Page<GetSectionsResponse> HelpCenterJson::DecodeSections(std::string_view text) {
    return Decode(text, "sections", &GetSectionsResponse::sections);
}
HelpCenterJson::Page<GetArticlesResponse> HelpCenterJson::DecodeArticles(std::string_view text) {
    return Decode(text, "articles", &GetArticlesResponse::articles);
}

nlohmann::json HelpCenterJson::ToJson(const CategoryModel& model) {
    return CategoryJson(model);
}

nlohmann::json HelpCenterJson::ToJson(const SectionModel& model) {
    // Starts from the shared category fields and adds its own, under the same keys that Read uses.
    Json json = CategoryJson(model);
    json["category_id"] = model.category_id;
    return json;
}

nlohmann::json HelpCenterJson::ToJson(const ArticleModel& model) {
    Json json = CategoryJson(model);
    json["section_id"] = model.section_id;
    json["title"] = model.title;
    json["body"] = model.body;
    return json;
}

}  // namespace VokCenterTool
