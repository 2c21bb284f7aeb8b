#pragma once
#include <cstdint>
#include <string>

namespace VokCenterTool {

// What a centre view shows: the entry it was opened for.
class IViewModel {
public:
    virtual ~IViewModel() = default;

    virtual std::int64_t Id() const = 0;
    virtual void SetId(std::int64_t id) = 0;
    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual const std::string& Description() const = 0;
    virtual void SetDescription(std::string description) = 0;
};

}  // namespace VokCenterTool
