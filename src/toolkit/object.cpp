/*
 * Keeps the ownership links right from both ends: a component joins its owner's list when
 * constructed and leaves it when destroyed.
 */
#include "object.h"

#include <algorithm>

TComponent::TComponent(TComponent *owner) : owner_(owner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    DestroyComponents();
    if (owner_)
        std::erase(owner_->components_, this);
}

TComponent *TComponent::FindComponent(const std::string &name) const
{
    const auto found = std::find_if(components_.begin(), components_.end(),
                                    [&](const TComponent *c) { return c->Name == name; });
    return found == components_.end() ? nullptr : *found;
}

void TComponent::DestroyComponents()
{
    while (!components_.empty()) {
        TComponent *last = components_.back();
        // Unlinked before the delete, so the child's destructor does not search this list while
        // the loop is changing it.
        components_.pop_back();
        last->owner_ = nullptr;
        delete last;
    }
}
