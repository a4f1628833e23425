/*
 * Numbers objects from 1 and clears the shared liveness flag when one is destroyed.
 */
#include "platform/engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> gNextId{1};
}

Object::Object() : id_(gNextId.fetch_add(1)), life_(std::make_shared<detail::Life>()) {}

Object::~Object() {
    life_->alive = false;
}

}  // namespace engine
