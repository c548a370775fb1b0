/*
 * Answers the app version check with a small JSON object, picking the version by the channel in
 * the query. The route is registered in the constructor, so it is in place before Start can be
 * called.
 */
#include "server/WebServer.h"

#include "toolkit/base/JsonWriter.h"

#include <httplib.h>

namespace bingo::server {

namespace {

constexpr const char* kJsonType = "application/json";

} // namespace

WebServer::WebServer(ApkVersion defaultVersion, std::map<std::string, ApkVersion> channelVersions)
    : defaultVersion_(std::move(defaultVersion)), channelVersions_(std::move(channelVersions)) {
    // The handler captures this, so the object must stay where it is while requests are served.
    http_.Routes().Get(
        "/info/ApkLastVersion", [this](const httplib::Request& request, httplib::Response& response) {
            // A missing parameter reads as an empty string, which gets the default unless the map
            // has an entry under that key.
            const auto channel = channelVersions_.find(request.get_param_value("chanel"));
            const ApkVersion& latest = channel != channelVersions_.end() ? channel->second : defaultVersion_;
            const JsonObject answer{{"version", latest.version}, {"forceUp", latest.forceUp}};
            response.set_content(JsonWriter::Write(answer, JsonWriter::Style::Compact), kJsonType);
        });
}

} // namespace bingo::server
