/*
 * Builds the exception's message from the type name and the reason, and keeps the reason so that a
 * handler can tell the cases apart without parsing text.
 */
#include "platform/core/MissingReference.h"

namespace plat {
namespace {

std::string Describe(const std::string& typeName, MissingReference::Reason reason) {
    return reason == MissingReference::Reason::Empty
               ? "Missing reference: no " + typeName + " is assigned"
               : "Missing reference: the " + typeName + " has been destroyed but is still used";
}

} // namespace

MissingReference::MissingReference(const std::string& typeName, Reason reason)
    : std::runtime_error(Describe(typeName, reason)), reason_(reason) {}

} // namespace plat
