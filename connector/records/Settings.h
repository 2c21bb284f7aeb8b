/*
 * Carries key/value settings, banner campaigns and refresh times in one response. The two nested
 * records have their own Fields and record macro, and Settings visits lists of them through the
 * converters declared ahead of its members. Setting values stay text until a caller finds an entry
 * with GetProperty and reads it with ToBool. Neither adConfig nor a campaign's config is parsed in
 * this class.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "connector/json/SingleOrArrayConverter.h"
#include "connector/response/Response.h"

namespace VelmoraConnector {

// The server's settings for this application.
class Settings : public Response {
public:
    class SettingProperty : public Record {
    public:
        // Has to be spelled out, because the two-argument constructor below suppresses the
        // implicit default one.
        SettingProperty() = default;
        SettingProperty(std::optional<std::string> k, std::optional<std::string> v)
            : key(std::move(k)), value(std::move(v)) {}

        std::optional<std::string> key;
        // Null and empty behave differently: ToBool returns false for null but throws for an empty
        // text.
        std::optional<std::string> value;

        template <class V>
        void Fields(V& v) {
            v("key", key);
            v("value", value);
        }
        VELMORA_RECORD(SettingProperty, Record)

        // "True"/"False" in any case, blanks around allowed; null is false; any other text
        // throws std::invalid_argument.
        bool ToBool() const;
    };

    class BannerCampaign : public Record {
    public:
        std::optional<std::string> foreignKey;
        std::optional<std::string> name;
        std::int32_t frequency = 0;
        std::optional<std::string> config;

        template <class V>
        void Fields(V& v) {
            v("foreignKey", foreignKey);
            v("name", name);
            v("frequency", frequency);
            v("config", config);
        }
        VELMORA_RECORD(BannerCampaign, Record)
    };

    // A named converter type that needs no arguments; Fields creates a temporary one for each
    // visit.
    class SettingPropertySingleOrArrayConverter : public SingleOrArrayConverter<SettingProperty> {};
    class BannerCampaignSingleOrArrayConverter : public SingleOrArrayConverter<BannerCampaign> {};

    // The list itself may be null and so may its entries; GetProperty checks for both before it
    // compares keys.
    List<SettingProperty> properties;
    std::int64_t timestamp = 0;
    double mainRefreshTime = 0;
    double chatRefreshTime = 0;
    std::optional<std::string> adConfig;
    List<BannerCampaign> bannerCampaigns;

    template <class V>
    void Fields(V& v) {
        v("properties", properties, SettingPropertySingleOrArrayConverter{});
        v("timestamp", timestamp);
        v("mainRefreshTime", mainRefreshTime);
        v("chatRefreshTime", chatRefreshTime);
        v("adConfig", adConfig);
        v("bannerCampaigns", bannerCampaigns, BannerCampaignSingleOrArrayConverter{});
    }
    VELMORA_RECORD(Settings, Response)

    // The first property with exactly this key, or null.
    std::shared_ptr<SettingProperty> GetProperty(const std::string& key) const;
};

}  // namespace VelmoraConnector
