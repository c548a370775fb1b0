/*
 * Builds message texts as compact JSON. Each public method starts from an object holding the code,
 * adds its payload if it has one, and writes the result out, with the keys set in the order the
 * header gives.
 */
#include "server/ServerEnvelope.h"

#include "data/net/NetSting.h"
#include "toolkit/base/JsonWriter.h"

#include <utility>

namespace bingo::server {

namespace {

JsonObject Start(int code) {
    JsonObject envelope;
    envelope.Set(std::string(NetSting::code), code);
    return envelope;
}

std::string Text(const JsonObject& envelope) {
    return JsonWriter::Write(envelope, JsonWriter::Style::Compact);
}

} // namespace

std::string ServerEnvelope::Code(int code) {
    return Text(Start(code));
}

// msg is moved into the envelope, while keys are copied and stay usable for the caller.
std::string ServerEnvelope::WithMsg(int code, JsonValue msg, const JsonObject& keys) {
    JsonObject envelope = Start(code);
    for (const auto& [key, value] : keys) {
        envelope.Set(key, value);
    }
    envelope.Set(std::string(NetSting::msg), std::move(msg));
    return Text(envelope);
}

std::string ServerEnvelope::WithMsgs(int code, JsonArray msgs) {
    JsonObject envelope = Start(code);
    envelope.Set(std::string(NetSting::msgs), std::move(msgs));
    return Text(envelope);
}

} // namespace bingo::server
