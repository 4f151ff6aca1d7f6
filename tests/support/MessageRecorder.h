#pragma once

// Answers every message box through the seam and keeps what was asked, for as long as it
// lives: the handler goes with it, also when a failed assertion ends the test early.

#include "platform/controls/Application.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace TestSupport {

class MessageRecorder
{
public:
    // Questions get the queued `answers` first, then `fallback`, or their default button
    // when there is none. An OK box is answered OK.
    explicit MessageRecorder(std::optional<Platform::MessageResult> fallback = std::nullopt)
        : m_fallback(fallback)
    {
        Platform::SetMessageHandler([this](const Platform::MessageRequest &request) {
            shown.push_back(request);
            if (onShow)
                onShow(request);
            if (request.buttons == Platform::MessageButtons::Ok)
                return Platform::MessageResult::Ok;
            if (!answers.empty()) {
                const Platform::MessageResult answer = answers.front();
                answers.pop_front();
                return answer;
            }
            return m_fallback.value_or(request.defaultButton);
        });
    }
    ~MessageRecorder() { Platform::SetMessageHandler({}); }
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    const std::vector<Platform::MessageRequest> &requests() const { return shown; }
    QStringList texts() const
    {
        QStringList list;
        for (const auto &request : shown)
            list << request.text;
        return list;
    }
    QStringList errors() const
    {
        QStringList list;
        for (const auto &request : shown)
            if (request.icon == Platform::MessageIcon::Error)
                list << request.text;
        return list;
    }
    void clear() { shown.clear(); }

    std::vector<Platform::MessageRequest> shown;
    std::deque<Platform::MessageResult> answers;
    // Runs as each box shows, for what the test wants to see at that moment.
    std::function<void(const Platform::MessageRequest &)> onShow;

private:
    std::optional<Platform::MessageResult> m_fallback;
};

} // namespace TestSupport
