#pragma once
// Window messages offered to subscribers: a server hands each message record
// to its clients in turn until one handles it, and the client that handled
// the last one is offered the next first. Host programs derive the clients
// and feed the server from a window procedure.

#include "libs/vessomir/dispatch_link.h"
#include "libs/vessomir/quom_mess.h"

namespace vessomir {

class DispatchClient;

class DispatchServer {
 public:
  // Bits; both together let no message through.
  enum DispatchMask { DispatchAll = 0, DispatchMouse = 1, DispatchCommand = 2 };

  explicit DispatchServer(DispatchMask mask = DispatchAll);
  // Copies take the clients over from their source.
  DispatchServer(DispatchServer& other);
  DispatchServer& operator=(DispatchServer& other);
  virtual ~DispatchServer();

  int isClient(DispatchClient* client) const { return clients.isInSet(client); }
  unsigned getClientCount() const { return clients.getCount(); }
  DispatchClient* getClient(int i) const { return clients[i]; }
  // With toAll every client is offered the record and its handled flag is
  // cleared after each; else the pass stops at the client that handles it.
  // The last client's result; 0 when nobody was offered the record.
  virtual long dispatch(QuomMess& msg, int toAll);

 protected:
  int registerClient(DispatchClient* client) { return clients.connectTo(client); }
  int unregisterClient(DispatchClient* client) { return clients.disconnect(client); }

 private:
  friend class DispatchClient;
  bool lets(unsigned message) const;

  DispatchMask mask;
  Many<DispatchServer, DispatchClient> clients;
};

class DispatchClient {
 public:
  DispatchClient();
  explicit DispatchClient(DispatchServer* server);
  DispatchClient(const DispatchClient&) = delete;
  // Links to the other's server.
  DispatchClient& operator=(const DispatchClient& other);
  virtual ~DispatchClient();

  // Leaves a previous server first.
  int registerWithServer(DispatchServer* s) { return server.connectTo(s); }
  int unregisterWithServer() { return server.disconnect(); }
  DispatchServer* getServer() const { return server; }

  // Sets the record's handled flag when it consumed the message.
  virtual long receive(QuomMess& msg) = 0;

 private:
  friend class DispatchServer;
  friend class Many<DispatchServer, DispatchClient>;

  One<DispatchServer, DispatchClient> server;
};

}  // namespace vessomir
