#pragma once
// The services running at the moment of the request, as the report's services
// section lists them. Every failure is thrown as an Exception carrying a message.
#include <memory>
#include <string>

namespace sys {

struct ServiceEntry {
  std::string key;      // the service's key name
  std::string display;  // the name shown to users; may be empty
  std::string state;    // the state word as the system delivers it
};

// One answer of the system. It holds whatever the system needs for reading it
// (connections, automation objects) and gives all of it back when destroyed.
class ServiceList {
 public:
  virtual ~ServiceList() = default;
  virtual int Count() = 0;
  // 0-based, in the system's own order.
  virtual ServiceEntry Item(int index) = 0;
};

class Services {
 public:
  virtual ~Services() = default;
  // Asks the system afresh; throws when it cannot be asked.
  virtual std::unique_ptr<ServiceList> Query() = 0;
};

}  // namespace sys
