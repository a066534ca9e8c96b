/*
 * Offers a message record to the linked clients in order, stops at the one that handles it unless
 * all are to see it, and moves that client to the front. Server and client each hold one end of
 * the link, and a change at either end updates the other.
 */
#include "libs/vessomir/dispatch.h"

#include "libs/vessomir/window_messages.h"

namespace vessomir {

DispatchServer::DispatchServer(DispatchMask mask)
    : mask(mask), clients(this, &DispatchClient::server, nullptr, 5) {}

DispatchServer::DispatchServer(DispatchServer& other)
    : mask(other.mask), clients(this, &DispatchClient::server, nullptr, 5) {
  // Each client moved here leaves its old server, so `other` ends up without clients; hence the
  // non-const parameter.
  clients = other.clients;
}

DispatchServer& DispatchServer::operator=(DispatchServer& other) {
  if (this != &other) {
    mask = other.mask;
    clients = other.clients;
  }
  return *this;
}

DispatchServer::~DispatchServer() { clients.disconnectAll(); }

bool DispatchServer::lets(unsigned message) const {
  if ((mask & DispatchMouse) && (message < WM_MOUSEMOVE || message > WM_MBUTTONDBLCLK)) return false;
  if ((mask & DispatchCommand) && message != WM_COMMAND) return false;
  return true;
}

long DispatchServer::dispatch(QuomMess& msg, int toAll) {
  // A record that arrives already handled is offered to nobody.
  if (msg.handled || !lets(msg.message)) return 0;
  // Clients linked or unlinked by a handler do not change this pass.
  const SetPointer<DispatchClient> offered = clients;
  long result = 0;
  DispatchClient* handler = nullptr;
  for (int i = 0; i < offered.nItem(); ++i) {
    result = offered[i]->receive(msg);
    if (toAll) {
      msg.handled = 0;
    } else if (msg.handled) {
      handler = offered[i];
      break;
    }
  }
  // The client that handled this message is likely to want the next.
  const int place = handler ? clients.getIndex(handler) : -1;
  if (place > 0) clients.swap(0, place);
  return result;
}

DispatchClient::DispatchClient() : server(this, &DispatchServer::clients) {}

// connectTo also enters this client in the server's set; a null `s` leaves it unlinked.
DispatchClient::DispatchClient(DispatchServer* s) : server(this, &DispatchServer::clients) { server.connectTo(s); }

DispatchClient& DispatchClient::operator=(const DispatchClient& other) {
  if (this != &other) server = other.server;
  return *this;
}

DispatchClient::~DispatchClient() { server.disconnect(); }

}  // namespace vessomir
