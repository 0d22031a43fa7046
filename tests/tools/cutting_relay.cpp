// Stands between a D-Bus client and its bus and drops the connection part-way
// through what the bus sends: bytes pass both ways untouched until BYTES have
// gone to the client; then both sides are closed, the rest unsent.
//
//   cutting_relay LISTEN_PATH BUS_ADDRESS BYTES
//   BUS_ADDRESS: unix:path=... as dbus-daemon prints it
//
// It prints "ready" once it listens, and "cut" each time it dropped a connection
// with bytes for the client still unsent. Clients are served one after another.
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

sockaddr_un Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// Relays until either side ends; true when it cut the bus's bytes short.
bool Relay(int client, int bus, std::size_t limit) {
  std::size_t toClient = 0;
  char buffer[65536];
  for (;;) {
    pollfd fds[2] = {{client, POLLIN, 0}, {bus, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (fds[0].revents != 0) {
      const ssize_t got = read(client, buffer, sizeof buffer);
      if (got <= 0 || !SendAll(bus, buffer, static_cast<std::size_t>(got))) return false;
    }
    if (fds[1].revents != 0) {
      const ssize_t got = read(bus, buffer, sizeof buffer);
      if (got <= 0) return false;
      const std::size_t room = limit - toClient;
      const std::size_t pass = std::min(room, static_cast<std::size_t>(got));
      if (!SendAll(client, buffer, pass)) return false;
      toClient += pass;
      if (pass < static_cast<std::size_t>(got)) return true;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || std::strncmp(argv[2], "unix:path=", 10) != 0) {
    std::fprintf(stderr, "usage: cutting_relay LISTEN_PATH unix:path=BUS_PATH[,...] BYTES\n");
    return 2;
  }
  std::string busPath = argv[2] + 10;
  busPath = busPath.substr(0, busPath.find(','));
  const std::size_t limit = std::strtoul(argv[3], nullptr, 10);

  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un own = Address(argv[1]);
  unlink(argv[1]);
  if (listener < 0 || bind(listener, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
      listen(listener, 4) != 0) {
    std::fprintf(stderr, "cutting_relay: %s: %s\n", argv[1], std::strerror(errno));
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) {
      if (errno == EINTR) continue;
      return 1;
    }
    const int bus = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_un busAddress = Address(busPath);
    if (bus >= 0 && connect(bus, reinterpret_cast<const sockaddr*>(&busAddress), sizeof busAddress) == 0 &&
        Relay(client, bus, limit)) {
      std::printf("cut\n");
      std::fflush(stdout);
    }
    close(client);
    if (bus >= 0) close(bus);
  }
}
