/*
 * Fills a view's entry from separate values or by copying a record, which need not outlive it.
 */
#include "centre/helpcentre/models/HelpCenterViewModel.h"

namespace VokCenterTool {

HelpCenterViewModel::HelpCenterViewModel(std::int64_t id, std::string name, std::string description)
    : id_(id), name_(std::move(name)), description_(std::move(description)) {}

HelpCenterViewModel::HelpCenterViewModel(const CategoryModel* model, std::shared_ptr<IViewModel> parentModel)
    : ParentModel(std::move(parentModel)) {
    // ParentModel is already set by now, so it is kept even without a record.
    if (model == nullptr) return;
    id_ = model->id;
    name_ = model->name;
    description_ = model->description;
}

}  // namespace VokCenterTool
