#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "centre/helpcentre/models/CategoryModel.h"
#include "centre/navigation/IViewModel.h"

namespace VokCenterTool {

// One help-centre entry carried into a view, with the model of the view it was opened from.
class HelpCenterViewModel final : public IViewModel {
public:
    HelpCenterViewModel() = default;
    HelpCenterViewModel(std::int64_t id, std::string name, std::string description);
    // Copies id, name and description of the record when there is one (zeros otherwise).
    HelpCenterViewModel(const CategoryModel* model, std::shared_ptr<IViewModel> parentModel);
    HelpCenterViewModel(const CategoryModel& model, std::shared_ptr<IViewModel> parentModel)
        : HelpCenterViewModel(&model, std::move(parentModel)) {}

    std::int64_t Id() const override { return id_; }
    void SetId(std::int64_t id) override { id_ = id; }
    const std::string& Name() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    const std::string& Description() const override { return description_; }
    void SetDescription(std::string description) override { description_ = std::move(description); }

    std::shared_ptr<IViewModel> ParentModel;

private:
    std::int64_t id_ = 0;
    std::string name_;
    std::string description_;
};

}  // namespace VokCenterTool
