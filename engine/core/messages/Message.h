#pragma once

#include "engine/core/messages/MessageData.h"
#include "engine/core/messages/MessageId.h"

#include <memory>
#include <optional>

namespace QV
{

/// An id (see MessageId.h) with optional data, which all copies of the message share.
struct Message
{
    int id = 0;
    std::shared_ptr<Interface> data;

    Message() = default;
    explicit Message(int id, std::shared_ptr<Interface> data = nullptr) : id(id), data(std::move(data)) {}

    /// A message that carries one plain value, which GetValue reads back.
    template <class T>
    static Message WithValue(int id, T value)
    {
        return Message(id, std::make_shared<TemplateMessageData<T>>(std::move(value)));
    }

    /// Empty when the data is absent or of another kind; so are the accessors below.
    template <class Data>
    std::shared_ptr<Data> GetData() const
    {
        return std::dynamic_pointer_cast<Data>(data);
    }

    template <class T>
    std::optional<T> GetValue() const
    {
        const auto* holder = dynamic_cast<const TemplateMessageData<T>*>(data.get());
        return holder ? std::optional<T>(holder->value) : std::nullopt;
    }

    std::shared_ptr<KeyboardMessageData> GetKeyboardData() const { return GetData<KeyboardMessageData>(); }
    std::shared_ptr<MouseMessageData> GetMouseData() const { return GetData<MouseMessageData>(); }
    std::shared_ptr<ScaleMessageData> GetScaleData() const { return GetData<ScaleMessageData>(); }
    std::shared_ptr<ScrollMessageData> GetScrollData() const { return GetData<ScrollMessageData>(); }
    std::shared_ptr<TouchMessageData> GetTouchData() const { return GetData<TouchMessageData>(); }
};

} // namespace QV
