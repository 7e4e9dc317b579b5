#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/services/notification_service.h"

namespace bv {

/// A notification service for tests and driver runs: it records what the game registers
/// and sends, and delivers nothing. Identifiers count up from 1.
class RecordingNotificationService final : public NotificationService {
public:
    void registerChannel(const NotificationChannel& channel) override { channels_.push_back(channel); }
    std::int64_t sendNotification(const Notification& notification, const std::string& channelId) override {
        sent_.push_back({notification, channelId, ++lastId_});
        return lastId_;
    }

    struct Sent {
        Notification notification;
        std::string channelId;
        std::int64_t id;
    };
    [[nodiscard]] const std::vector<NotificationChannel>& channels() const { return channels_; }
    [[nodiscard]] const std::vector<Sent>& sent() const { return sent_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<Sent> sent_;
    std::int64_t lastId_ = 0;
};

}  // namespace bv
