#pragma once
// A server address as a record.

#include <string>

namespace BeatFramework {

struct DomainDataRemote {
    std::string domain;

    /// Keeps `_domain` as it is.
    explicit DomainDataRemote(std::string _domain) : domain(std::move(_domain)) {}
};

}  // namespace BeatFramework
