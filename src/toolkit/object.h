#pragma once

#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

// A component owns the components created with it as their owner and frees them with itself.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent *owner);
    ~TComponent() override;
    TComponent(const TComponent &) = delete;
    TComponent &operator=(const TComponent &) = delete;

    TComponent *Owner() const { return owner_; }
    const std::vector<TComponent *> &Components() const { return components_; }
    TComponent *FindComponent(const std::string &name) const;

    std::string Name;

protected:
    // Frees the owned components now, newest first.
    void DestroyComponents();

private:
    TComponent *owner_;
    std::vector<TComponent *> components_;
};
