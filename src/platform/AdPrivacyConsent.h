#pragma once
// Where the player's privacy consent goes: the second ad network's metadata. The ad manager plugs
// the real network in as this service; without it the consent is only logged.
#include <string>

#include "platform/EngineService.h"

namespace fps {

class AdPrivacyConsent : public EngineService {
public:
    /// One metadata entry, e.g. category "gdpr", key "consent", value "true".
    virtual void setMetaData(const std::string& category, const std::string& key, const std::string& value) = 0;
};

}  // namespace fps
