#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace VelmoraConnector {

// The address of some data a client watches, e.g. "chats", "chatThread", 77. Elements are
// compared through their text, so the number 77 and the text "77" are the same element.
class ObservablePath {
public:
    using Element = std::variant<std::string, std::int64_t, double>;

    ObservablePath() = default;
    ObservablePath(std::initializer_list<Element> elements) : Path(elements) {}
    explicit ObservablePath(std::vector<Element> elements) : Path(std::move(elements)) {}

    std::vector<Element> Path;

    // True when every element of `observablePath` equals, as text, the element at the same
    // place here; false when this path is the shorter one.
    bool BeginsWith(const ObservablePath& observablePath) const;
    bool operator==(const ObservablePath& other) const;
    // The elements joined with "/".
    std::string ToString() const;
    // `text` split at every "/" into a path of texts.
    static ObservablePath Parse(const std::string& text);
    // The invariant-culture text of one element.
    static std::string Text(const Element& element);
};

// "chats", or "chats", "chatThread", the thread's number.
class ChatThreadObservablePath : public ObservablePath {
public:
    ChatThreadObservablePath() : ObservablePath({"chats"}) {}
    explicit ChatThreadObservablePath(std::int64_t chatThreadId)
        : ObservablePath({"chats", "chatThread", chatThreadId}) {}
};

// "friends", "friendList".
class FriendListObservablePath : public ObservablePath {
public:
    FriendListObservablePath() : ObservablePath({"friends", "friendList"}) {}
};

// "friends", "onlineStatus", optionally the friend's number.
class FriendOnlineStatusObservablePath : public ObservablePath {
public:
    FriendOnlineStatusObservablePath() : ObservablePath({"friends", "onlineStatus"}) {}
    explicit FriendOnlineStatusObservablePath(std::int64_t friendId)
        : ObservablePath({"friends", "onlineStatus", friendId}) {}
};

}  // namespace VelmoraConnector
