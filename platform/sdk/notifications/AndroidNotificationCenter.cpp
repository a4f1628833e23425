/*
 * Keeps channels and scheduled notifications in one process-wide state mirrored to a JSON file,
 * and works out what is in the tray when it is asked, without a timer. The calls that read or
 * change the schedule start with Touch, which loads the file on first use and then moves due
 * notifications into the tray. Changes are written back by Save, which writes the whole schedule.
 * Sends and updates share one path that records the call, checks the channel and schedules.
 * Permission requests stand apart: they copy the scripted answer, or wait in a pending list until
 * AnswerPermission fills them in.
 */
#include "platform/sdk/notifications/AndroidNotificationCenter.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>

#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"
#include "platform/sdk/common/ServiceQueue.h"
#include "platform/sdk/common/SystemDialog.h"

namespace sdk {
namespace {

using json = nlohmann::json;

struct CenterState {
    bool initialized = false;
    bool loaded = false;
    std::vector<AndroidNotificationChannel> channels;  // registration order
    std::map<int, ScheduledNotification> notifications;
    PermissionStatus answer = PermissionStatus::Allowed;
    // Weak, so a request whose caller has let go of it is not kept alive and is skipped when the
    // answer comes.
    std::vector<std::weak_ptr<AndroidNotificationCenter::PendingAnswer>> pending;
    int permissionRequests = 0;
    std::vector<NotificationCall> calls;
};

CenterState& S() {
    static CenterState s;
    return s;
}

// The service answers at once; the queue only resets it at shut-down.
ServiceQueue& Q() {
    static ServiceQueue q("notificationCenter", [] { S() = CenterState{}; });
    return q;
}

void HookReset() {
    Q().Use();
}

std::filesystem::path ScheduleFile() {
    const std::filesystem::path& folder = engine::Application::persistentDataPath();
    // An empty path tells Save and Load to work in memory; joining the name to an empty folder
    // would instead give a relative path in the working directory.
    return folder.empty() ? std::filesystem::path{} : folder / AndroidNotificationCenter::kFileName;
}

// --- the schedule file ---

json ChannelJson(const AndroidNotificationChannel& c) {
    // Enumerations are stored as their numbers, so renumbering them would change the meaning of
    // files already written. ChannelFrom reads these same keys.
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<int>(c.importance)},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern},
            {"group", c.group},
            {"lockScreenVisibility", static_cast<int>(c.lockScreenVisibility)}};
}

// Each key is read with at(), which throws when it is missing, and Load then treats the whole file
// as unreadable. A key added here would therefore make files written before it fail to load,
// unless it is read as optional.
AndroidNotificationChannel ChannelFrom(const json& j) {
    AndroidNotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.at("name").get<std::string>();
    c.description = j.at("description").get<std::string>();
    c.importance = static_cast<Importance>(j.at("importance").get<int>());
    c.canBypassDnd = j.at("canBypassDnd").get<bool>();
    c.canShowBadge = j.at("canShowBadge").get<bool>();
    c.enableLights = j.at("enableLights").get<bool>();
    c.enableVibration = j.at("enableVibration").get<bool>();
    c.vibrationPattern = j.at("vibrationPattern").get<std::vector<int64_t>>();
    c.group = j.at("group").get<std::string>();
    c.lockScreenVisibility =
        static_cast<LockScreenVisibility>(j.at("lockScreenVisibility").get<int>());
    return c;
}

engine::DateTime TimeFrom(const json& j) {
    auto t = engine::DateTime::ParseInvariant(j.get<std::string>());
    if (!t) throw std::runtime_error("'" + j.get<std::string>() + "' is not a date and time");
    return *t;
}

json NotificationJson(const ScheduledNotification& n) {
    // The two optional values start as null, so both keys are present in the file:
    // NotificationFrom looks them up with at() and takes null as unset.
    json j = {{"id", n.id},
              {"channel", n.channelId},
              {"title", n.notification.title},
              {"text", n.notification.text},
              {"fireTime", n.notification.fireTime.ToInvariantString()},
              {"repeatIntervalHours", nullptr},
              {"smallIcon", n.notification.smallIcon},
              {"largeIcon", n.notification.largeIcon},
              {"nextFireTime", nullptr},
              {"inTray", n.inTray}};
    if (n.notification.repeatIntervalHours)
        j["repeatIntervalHours"] = *n.notification.repeatIntervalHours;
    if (n.nextFireTime) j["nextFireTime"] = n.nextFireTime->ToInvariantString();
    return j;
}

ScheduledNotification NotificationFrom(const json& j) {
    ScheduledNotification n;
    n.id = j.at("id").get<int>();
    n.channelId = j.at("channel").get<std::string>();
    n.notification.title = j.at("title").get<std::string>();
    n.notification.text = j.at("text").get<std::string>();
    n.notification.fireTime = TimeFrom(j.at("fireTime"));
    if (!j.at("repeatIntervalHours").is_null())
        n.notification.repeatIntervalHours = j.at("repeatIntervalHours").get<double>();
    n.notification.smallIcon = j.at("smallIcon").get<std::string>();
    n.notification.largeIcon = j.at("largeIcon").get<std::string>();
    if (!j.at("nextFireTime").is_null()) n.nextFireTime = TimeFrom(j.at("nextFireTime"));
    n.inTray = j.at("inTray").get<bool>();
    return n;
}

void Save() {
    const std::filesystem::path file = ScheduleFile();
    if (file.empty()) return;
    json j = {{"channels", json::array()}, {"notifications", json::array()}};
    for (const auto& c : S().channels) j["channels"].push_back(ChannelJson(c));
    for (const auto& [id, n] : S().notifications) j["notifications"].push_back(NotificationJson(n));
    // Written beside and renamed over, so a failed write never loses the schedule.
    const std::filesystem::path tmp = file.string() + ".tmp";
    std::error_code ec;
    {
        // The inner block closes the stream before the rename, since some systems refuse to rename
        // a file that is open.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out) {
            engine::Log::Error(
                "notifications: '{0}' cannot be written; the schedule stays in memory",
                tmp.string());
            return;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec)
        engine::Log::Error("notifications: '{0}' cannot be replaced: {1}", file.string(),
                           ec.message());
}

void Load() {
    CenterState& s = S();
    if (s.loaded) return;
    // Set before the file is read, so a missing or unreadable file is not tried again on each
    // call; clearing the state makes the next use read it.
    s.loaded = true;
    const std::filesystem::path file = ScheduleFile();
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    try {
        std::ifstream in(file, std::ios::binary);
        const json j = json::parse(in);
        // Both lists are filled aside and moved in once the whole file has parsed, so a bad last
        // entry does not leave half a schedule. Of two notifications with the same id the later
        // one wins.
        std::vector<AndroidNotificationChannel> channels;
        std::map<int, ScheduledNotification> notifications;
        for (const json& c : j.at("channels")) channels.push_back(ChannelFrom(c));
        for (const json& n : j.at("notifications")) {
            ScheduledNotification sn = NotificationFrom(n);
            notifications[sn.id] = std::move(sn);
        }
        s.channels = std::move(channels);
        s.notifications = std::move(notifications);
    } catch (const std::exception& e) {
        // An earlier unreadable file stays where it was moved: the new one takes a free name.
        std::filesystem::path aside = file.string() + ".corrupt";
        for (int n = 2; std::filesystem::exists(aside, ec); ++n)
            aside = file.string() + ".corrupt-" + std::to_string(n);
        std::filesystem::rename(file, aside, ec);
        if (ec)
            engine::Log::Error(
                "notifications: '{0}' cannot be read ({1}) nor moved aside ({2}); the schedule "
                "starts empty and its next save replaces the file",
                file.string(), e.what(), ec.message());
        else
            engine::Log::Error(
                "notifications: '{0}' cannot be read ({1}); moved aside to '{2}', the schedule "
                "starts empty",
                file.string(), e.what(), aside.string());
    }
}

// Shows every notification whose time has come; a repeating one moves to its next fire time.
// True when anything changed.
bool DeliverDue() {
    const engine::DateTime now = engine::DateTime::Now();
    bool changed = false;
    for (auto& [id, n] : S().notifications) {
        // Skips one-time notifications that have already shown and those still ahead; a fire time
        // equal to now counts as due.
        if (!n.nextFireTime || *n.nextFireTime > now) continue;
        n.inTray = true;
        changed = true;
        const auto& repeat = n.notification.repeatIntervalHours;
        // Hours become whole seconds: 0.5 gives 1800. Zero, negative and tiny values such as
        // 0.0001 (0.36 s, rounded to 0) fall into the one-time branch, which also keeps the
        // division below from dividing by zero.
        const int64_t period = repeat ? static_cast<int64_t>(std::llround(*repeat * 3600.0)) : 0;
        if (period <= 0) {
            n.nextFireTime.reset();
            continue;
        }
        const int64_t late = now.TotalSeconds() - n.nextFireTime->TotalSeconds();
        // Jumps over all missed showings in one step to the first slot after now, keeping the
        // original rhythm. With a 24-hour repeat (86400 s) that is 49 hours late (176400 s), the
        // division gives 2, so the time moves on by 3 periods, or 72 hours, and lies 23 hours
        // ahead.
        n.nextFireTime = n.nextFireTime->AddSeconds((late / period + 1) * period);
    }
    return changed;
}

// Reads the file once, then brings the schedule up to the current time.
void Touch() {
    HookReset();
    // Loading has to come before the delivery, or due notifications from the file would be missed
    // and a save could replace the file with a schedule that lacks them.
    Load();
    if (DeliverDue()) Save();
}

void Record(std::string operation, int id, std::string channelId,
            AndroidNotification notification = {}) {
    S().calls.push_back({std::move(operation), id, std::move(channelId), std::move(notification)});
}

// Called after Touch, so only the new notification can be due.
void Schedule(int id, const AndroidNotification& notification, const std::string& channelId) {
    // Replacing starts afresh: an older notification under this id loses its tray mark and its
    // next fire time.
    S().notifications[id] =
        ScheduledNotification{id, channelId, notification, notification.fireTime, false};
    DeliverDue();  // a fire time already past shows at once
    Save();
}

bool ChannelKnown(const std::string& id) {
    return std::any_of(S().channels.begin(), S().channels.end(),
                       [&](const AndroidNotificationChannel& c) { return c.id == id; });
}

// A send or an update: the system drops a notification on a channel it does not know.
void ScheduleOnChannel(const char* operation, int id, const AndroidNotification& notification,
                       const std::string& channelId) {
    Touch();
    // Recorded before the channel check, so refused sends appear in the records too. A refusal
    // leaves a notification already scheduled under this id as it was.
    Record(operation, id, channelId, notification);
    if (!ChannelKnown(channelId)) {
        engine::Log::Error(
            "notifications: notification {0} is on the channel '{1}', which was never registered; "
            "it is dropped",
            id, channelId);
        return;
    }
    Schedule(id, notification, channelId);
}

void AnswerFromPrompt(int button) {
    // Relies on the button order in NewPermissionRequest, where "Allow" comes first; any other
    // index counts as Denied.
    AndroidNotificationCenter::AnswerPermission(button == 0 ? PermissionStatus::Allowed
                                                            : PermissionStatus::Denied);
}

}  // namespace

const char* PermissionStatusName(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotRequested:
            return "NotRequested";
        case PermissionStatus::Allowed:
            return "Allowed";
        case PermissionStatus::Denied:
            return "Denied";
        case PermissionStatus::DeniedDontAskAgain:
            return "DeniedDontAskAgain";
        case PermissionStatus::RequestPending:
            return "RequestPending";
        case PermissionStatus::NotificationsBlockedForThisApp:
            return "NotificationsBlockedForThisApp";
    }
    return "?";
}

bool AndroidNotificationCenter::Initialize() {
    Touch();
    // The flag decides whether CheckScheduleStatus gives a real answer; the other schedule calls
    // work without it, as they load the file themselves through Touch.
    S().initialized = true;
    engine::Log::Debug("notifications: service started with {0} notification(s)",
                       S().notifications.size());
    return true;
}

bool AndroidNotificationCenter::initialized() {
    return S().initialized;
}

std::optional<AndroidNotificationChannel> AndroidNotificationCenter::GetNotificationChannel(
    const std::string& id) {
    Touch();
    Record("GetChannel", 0, id);
    for (const auto& c : S().channels)
        if (c.id == id) return c;
    return std::nullopt;
}

void AndroidNotificationCenter::RegisterNotificationChannel(
    const AndroidNotificationChannel& channel) {
    Touch();
    Record("RegisterChannel", 0, channel.id);
    // Settings such as the importance belong to the first registration: a channel registered as
    // Default and again as High stays Default.
    for (auto& c : S().channels)
        if (c.id == channel.id) {
            c.name = channel.name;
            c.description = channel.description;
            return Save();
        }
    S().channels.push_back(channel);
    Save();
}

void AndroidNotificationCenter::SendNotificationWithExplicitID(
    const AndroidNotification& notification, const std::string& channelId, int id) {
    ScheduleOnChannel("Send", id, notification, channelId);
}

void AndroidNotificationCenter::UpdateScheduledNotification(int id,
                                                            const AndroidNotification& notification,
                                                            const std::string& channelId) {
    ScheduleOnChannel("Update", id, notification, channelId);
}

void AndroidNotificationCenter::CancelNotification(int id) {
    Touch();
    Record("Cancel", id, {});
    if (S().notifications.erase(id)) Save();
}

NotificationStatus AndroidNotificationCenter::CheckScheduleStatus(int id) {
    Touch();
    Record("CheckStatus", id, {});
    if (!S().initialized) return NotificationStatus::Unavailable;
    auto it = S().notifications.find(id);
    if (it == S().notifications.end()) return NotificationStatus::Unknown;
    // The tray is checked first: a repeating notification that is showing also has a next fire
    // time, and reports Delivered until it is dismissed.
    if (it->second.inTray) return NotificationStatus::Delivered;
    return it->second.nextFireTime ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
}

void AndroidNotificationCenter::SetPermissionAnswer(PermissionStatus answer) {
    HookReset();
    // Requests already waiting are not touched; the value is copied into each request made later.
    S().answer = answer;
}

PermissionStatus AndroidNotificationCenter::permissionAnswer() {
    return S().answer;
}

void AndroidNotificationCenter::AnswerPermission(PermissionStatus answer) {
    engine::Log::Debug("notifications: the player answered the permission prompt: {0}",
                       PermissionStatusName(answer));
    // The scripted answer stays as it was, so with RequestPending scripted the next request
    // prompts again. Emptying the list afterwards keeps a later answer from overwriting these.
    for (const auto& weak : S().pending)
        if (auto p = weak.lock()) p->status = answer;
    S().pending.clear();
}

int AndroidNotificationCenter::PermissionRequestCount() {
    return S().permissionRequests;
}

std::shared_ptr<AndroidNotificationCenter::PendingAnswer>
AndroidNotificationCenter::NewPermissionRequest() {
    HookReset();
    CenterState& s = S();
    ++s.permissionRequests;
    // Shared with the caller, who holds the only lasting strong reference: AnswerPermission writes
    // the status through the weak pointer and the caller sees it in this same object.
    auto answer = std::make_shared<PendingAnswer>(PendingAnswer{s.answer});
    if (s.answer == PermissionStatus::RequestPending) {
        s.pending.push_back(answer);
        const std::string app = SystemDialog::AppName();
        SystemDialog::Show({.owner = "notification permission",
                            .title = fmt::format("Allow {0} to send you notifications?", app),
                            .message = "Notifications may include alerts, sounds and icon badges.",
                            .buttons = {{"Allow", {0.16f, 0.45f, 0.85f, 1.f}},
                                        {"Don't allow", {0.55f, 0.57f, 0.61f, 1.f}}},
                            .onChosen = &AnswerFromPrompt});
    }
    engine::Log::Debug("notifications: permission requested: {0}",
                       PermissionStatusName(answer->status));
    return answer;
}

bool AndroidNotificationCenter::ShowInTray(int id) {
    Touch();
    auto it = S().notifications.find(id);
    if (it == S().notifications.end()) return false;
    // The fire time is left alone, so a notification still waiting shows again when its time
    // comes.
    it->second.inTray = true;
    Save();
    return true;
}

bool AndroidNotificationCenter::DismissFromTray(int id) {
    Touch();
    auto it = S().notifications.find(id);
    // Touch may just have put a notification that came due into the tray, in which case this same
    // call dismisses it.
    if (it == S().notifications.end() || !it->second.inTray) return false;
    it->second.inTray = false;
    // A one-time notification is gone once it left the tray.
    if (!it->second.nextFireTime) S().notifications.erase(it);
    Save();
    return true;
}

std::vector<ScheduledNotification> AndroidNotificationCenter::Notifications() {
    Touch();
    std::vector<ScheduledNotification> out;
    for (const auto& [id, n] : S().notifications) out.push_back(n);
    return out;
}

std::vector<AndroidNotificationChannel> AndroidNotificationCenter::Channels() {
    Touch();
    return S().channels;
}

const std::vector<NotificationCall>& AndroidNotificationCenter::RecordedCalls() {
    // Unlike Notifications, this hands out the live list: it grows with later calls and empties on
    // a clear or a Reset.
    return S().calls;
}
void AndroidNotificationCenter::ClearRecordedCalls() {
    S().calls.clear();
}

void AndroidNotificationCenter::Reset() {
    // The loaded flag goes back to false too, so the next use reads the file again, much as after
    // a restart of the app. Requests still pending are forgotten and stay at RequestPending.
    S() = CenterState{};
    Q().Drop();
}

}  // namespace sdk
