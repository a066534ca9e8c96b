/*
 * Checks how a DispatchServer passes message records to its registered clients and how the links
 * between the two are kept. The first half sends records through servers with different masks and
 * compares who was asked, in what order, and what came back. The second half moves, assigns and
 * destroys both ends and looks at the counts and pointers left on each side. Its last test uses
 * two small classes to watch the One and Many link templates notify their owners.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/vessomir/dispatch.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {
namespace {

// Records the order in which clients were offered records; handles a record
// when told to, answering its own number.
class Listener : public DispatchClient {
 public:
  Listener(int number, std::vector<int>& offered, DispatchServer* server = nullptr)
      : DispatchClient(server), number(number), offered_(offered) {}
  long receive(QuomMess& msg) override {
    offered_.push_back(number);
    // A nonzero `handled` is what ends an ordinary pass. The return value names the client, so
    // dispatch's result tells which one was asked last.
    if (handles) msg.handled = 1;
    return number;
  }
  int number;
  bool handles = false;

 private:
  std::vector<int>& offered_;
};

// A server with three registered clients. Member order matters: the listeners are destroyed first,
// while the server they leave and the `offered` list they refer to still exist.
struct Clients {
  explicit Clients(DispatchServer::DispatchMask mask = DispatchServer::DispatchAll) : server(mask) {
    for (int n = 1; n <= 3; ++n) listeners.push_back(std::make_unique<Listener>(n, offered, &server));
  }
  // Takes the client's number, counted from 1, not its index.
  Listener& operator[](int n) { return *listeners[static_cast<std::size_t>(n - 1)]; }
  std::vector<int> offered;
  DispatchServer server;
  std::vector<std::unique_ptr<Listener>> listeners;
};

struct DispatchCase {
  const char* name;
  DispatchServer::DispatchMask mask;
  unsigned message;
  int handledBefore;
  int handler;  // 0: nobody handles
  int toAll;
  long result;
  std::vector<int> offered;
  int handledAfter;
};

TEST(DispatchServerTest, OffersARecordByMaskUntilAClientHandlesIt) {
  using S = DispatchServer;
  // The result is the number of the last client asked, or 0 when the record was already handled or
  // the mask turned it away. In "command server, a command" client 1 declines and client 2
  // handles, giving 2 and {1, 2}. A mask with both bits set accepts not even a command. "to all"
  // asks all three although client 1 handles the record, returns 3 and leaves `handled` at 0.
  const std::vector<DispatchCase> cases = {
      {"already handled", S::DispatchAll, WM_COMMAND, 1, 1, 0, 0, {}, 1},
      {"mouse server, a key", S::DispatchMouse, WM_KEYDOWN, 0, 1, 0, 0, {}, 0},
      {"mouse server, a click", S::DispatchMouse, WM_LBUTTONDOWN, 0, 1, 0, 1, {1}, 1},
      {"mouse server, the last mouse message", S::DispatchMouse, WM_MBUTTONDBLCLK, 0, 0, 0, 3, {1, 2, 3}, 0},
      {"command server, a click", S::DispatchCommand, WM_LBUTTONDOWN, 0, 1, 0, 0, {}, 0},
      {"command server, a command", S::DispatchCommand, WM_COMMAND, 0, 2, 0, 2, {1, 2}, 1},
      {"both bits", static_cast<S::DispatchMask>(3), WM_COMMAND, 0, 1, 0, 0, {}, 0},
      {"nobody handles", S::DispatchAll, WM_KEYDOWN, 0, 0, 0, 3, {1, 2, 3}, 0},
      {"to all", S::DispatchAll, WM_KEYDOWN, 0, 1, 1, 3, {1, 2, 3}, 0},
  };
  for (const DispatchCase& test : cases) {
    SCOPED_TRACE(test.name);
    Clients clients(test.mask);
    if (test.handler) clients[test.handler].handles = true;
    QuomMess msg(nullptr, test.message, 0, 0, test.handledBefore);
    EXPECT_EQ(clients.server.dispatch(msg, test.toAll), test.result);
    EXPECT_EQ(clients.offered, test.offered);
    EXPECT_EQ(msg.handled, test.handledAfter);
  }
}

// The handler trades places with the first client rather than moving the others up: 1, 2, 3
// becomes 3, 2, 1, not 3, 1, 2.
TEST(DispatchServerTest, TheLastHandlerIsOfferedTheNextRecordFirst) {
  Clients clients;
  clients[3].handles = true;
  QuomMess first(nullptr, WM_COMMAND, 0, 0, 0);
  EXPECT_EQ(clients.server.dispatch(first, 0), 3);
  EXPECT_EQ(clients.server.getClient(0), &clients[3]);
  EXPECT_EQ(clients.server.getClient(1), &clients[2]);
  EXPECT_EQ(clients.server.getClient(2), &clients[1]) << "the first and the third exchange places";
  clients.offered.clear();
  // With nobody handling, the second pass reaches all the clients and so reveals the new order.
  clients[3].handles = false;
  QuomMess next(nullptr, WM_COMMAND, 0, 0, 0);
  clients.server.dispatch(next, 0);
  EXPECT_EQ(clients.offered, (std::vector<int>{3, 2, 1}));
}

TEST(DispatchServerTest, AServerWithoutClientsAnswersZero) {
  DispatchServer server;
  QuomMess msg(nullptr, WM_COMMAND, 0, 0, 0);
  EXPECT_EQ(server.dispatch(msg, 0), 0);
  EXPECT_EQ(server.dispatch(msg, 1), 0);
}

// A client that leaves its server while it is offered a record.
class Leaver : public DispatchClient {
 public:
  using DispatchClient::DispatchClient;
  // Unlinks itself while the server is still in its dispatch loop, and leaves the record unhandled
  // so that the pass goes on.
  long receive(QuomMess&) override {
    unregisterWithServer();
    return 9;
  }
};

// The leaver is registered first. If the server walked its live list by index, the removal would
// shift `after` into the slot already visited and skip it; the result 2 shows that it was still
// asked.
TEST(DispatchServerTest, AClientLeavingDuringThePassDoesNotChangeIt) {
  std::vector<int> offered;
  DispatchServer server;
  Leaver leaver(&server);
  Listener after(2, offered, &server);
  QuomMess msg(nullptr, WM_COMMAND, 0, 0, 0);
  EXPECT_EQ(server.dispatch(msg, 0), 2);
  EXPECT_EQ(offered, (std::vector<int>{2}));
  EXPECT_EQ(server.getClientCount(), 1u);
  EXPECT_EQ(leaver.getServer(), nullptr);
}

TEST(DispatchLinkTest, AClientHasOneServerAndEitherEndsDestructionUnlinks) {
  std::vector<int> offered;
  DispatchServer a;
  DispatchServer b;
  Listener one(1, offered, &a);
  Listener two(2, offered, &a);
  // Registering with a second server takes the client out of the first, so `a` drops from two
  // clients to one.
  EXPECT_EQ(one.registerWithServer(&b), 1);
  EXPECT_EQ(one.getServer(), &b);
  EXPECT_EQ(a.getClientCount(), 1u);
  EXPECT_EQ(b.getClientCount(), 1u);
  EXPECT_FALSE(a.isClient(&one));
  EXPECT_EQ(one.registerWithServer(&b), 1) << "already there";
  EXPECT_EQ(b.getClientCount(), 1u);

  // Listener has a reference member and therefore no copy assignment of its own; the cast picks
  // the base class's, which copies the link.
  static_cast<DispatchClient&>(two) = one;
  EXPECT_EQ(two.getServer(), &b) << "an assigned client joins the other's server";
  EXPECT_EQ(a.getClientCount(), 0u);
  EXPECT_EQ(two.unregisterWithServer(), 1);
  EXPECT_EQ(two.unregisterWithServer(), 0);
  {
    Listener passing(3, offered, &b);
    // Client `two` has just left, so the two counted here are `one` and `passing`. Leaving the
    // scope destroys `passing` and takes it off the list.
    EXPECT_EQ(b.getClientCount(), 2u);
  }
  EXPECT_EQ(b.getClientCount(), 1u);
  {
    auto server = std::make_unique<DispatchServer>();
    two.registerWithServer(server.get());
    // The server goes first here, and its client's pointer must be cleared rather than left
    // dangling.
    server.reset();
    EXPECT_EQ(two.getServer(), nullptr);
  }
}

TEST(DispatchLinkTest, AssigningAServerMovesAllItsClients) {
  std::vector<int> offered;
  DispatchServer source(DispatchServer::DispatchCommand);
  std::vector<std::unique_ptr<Listener>> clients;
  for (int n = 1; n <= 4; ++n) clients.push_back(std::make_unique<Listener>(n, offered, &source));
  DispatchServer target;
  // A client can have just one server, so assigning cannot copy the list: the clients move over in
  // order and the source is left empty.
  target = source;
  EXPECT_EQ(source.getClientCount(), 0u);
  ASSERT_EQ(target.getClientCount(), 4u);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(target.getClient(n), clients[static_cast<std::size_t>(n)].get()) << "in the source's order";
    EXPECT_EQ(clients[static_cast<std::size_t>(n)]->getServer(), &target);
  }
  QuomMess key(nullptr, WM_KEYDOWN, 0, 0, 0);
  // The command mask of `source` now turns a key away; a default server would have offered it to
  // the clients.
  EXPECT_EQ(target.dispatch(key, 0), 0) << "the mask comes along";

  // Copy construction moves the clients too and empties `target`.
  DispatchServer copy(target);
  EXPECT_EQ(copy.getClientCount(), 4u);
  EXPECT_EQ(target.getClientCount(), 0u);
}

// A pair of classes of its own, to see the link template call its notifiers.
struct Hub;
struct Spoke {
  // Defined after Hub, because it takes the address of a Hub member and needs the complete type.
  explicit Spoke(std::vector<std::string>& log);
  void told(One<Hub, Spoke>*, Hub*, int linked) { log.push_back(linked ? "spoke+" : "spoke-"); }
  std::vector<std::string>& log;
  One<Hub, Spoke> hub;
};
struct Hub {
  explicit Hub(std::vector<std::string>& log) : log(log), spokes(this, &Spoke::hub, &Hub::told, 2) {}
  void told(Many<Hub, Spoke>*, Spoke*, int linked) { log.push_back(linked ? "hub+" : "hub-"); }
  std::vector<std::string>& log;
  Many<Hub, Spoke> spokes;
};
Spoke::Spoke(std::vector<std::string>& log) : log(log), hub(this, &Hub::spokes, &Spoke::told) {}

// The end on which the call is made is told first, then the other: connecting from the hub logs
// "hub+", "spoke+", while disconnecting from the spoke logs "spoke-", "hub-".
TEST(DispatchLinkTest, EachEndIsToldOfEveryLinkAndUnlink) {
  std::vector<std::string> log;
  Hub hub(log);
  Spoke spoke(log);
  hub.spokes.connectTo(&spoke);
  EXPECT_EQ(log, (std::vector<std::string>{"hub+", "spoke+"}));
  EXPECT_EQ(static_cast<Hub*>(spoke.hub), &hub);
  log.clear();
  spoke.hub.disconnect();
  EXPECT_EQ(log, (std::vector<std::string>{"spoke-", "hub-"}));
  EXPECT_EQ(hub.spokes.getCount(), 0u);
  log.clear();
  spoke.hub.connectTo(&hub);
  EXPECT_EQ(log, (std::vector<std::string>{"spoke+", "hub+"}));
  EXPECT_EQ(hub.spokes.getIndex(&spoke), 0);
  hub.spokes.disconnect(5);
  EXPECT_EQ(hub.spokes.getCount(), 1u) << "an index out of range unlinks nobody";
}

}  // namespace
}  // namespace vessomir
