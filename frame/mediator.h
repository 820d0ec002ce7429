#pragma once

// Base of objects that need a plain back pointer to their owner (not owned).
template <class T>
class mediator {
public:
    mediator() = default;
    explicit mediator(T* owner) : owner_(owner) {}

    T* GetMediator() const { return owner_; }
    void SetMediator(T* owner) { owner_ = owner; }

private:
    T* owner_ = nullptr;
};
