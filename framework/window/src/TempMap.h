#pragma once
// Temporary wrapper objects for handles owned elsewhere, one per handle, all freed together
// when the message loop is idle. Each is detached first, so that freeing it releases nothing.
#include <memory>
#include <unordered_map>

template <class THandle, class TObject>
class TempMap {
public:
    TObject* Get(THandle hHandle)
    {
        if (!hHandle)
            return nullptr;
        std::unique_ptr<TObject>& slot = m_objects[hHandle];
        if (!slot) {
            slot = std::make_unique<TObject>();
            slot->Attach(hHandle);
        }
        return slot.get();
    }

    void Clear()
    {
        for (auto& entry : m_objects)
            entry.second->Detach();
        m_objects.clear();
    }

private:
    std::unordered_map<THandle, std::unique_ptr<TObject>> m_objects;
};
