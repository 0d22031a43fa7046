#pragma once
// systemd's running services over D-Bus. The program asks on the system bus; a
// bus address can be given instead, so tests can serve a manager of their own.
#include <memory>
#include <string>

#include "platform/system/services.h"

namespace sys {

std::unique_ptr<Services> SystemdServicesAt(std::string busAddress);

}  // namespace sys
