#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/vessomir/command.h"
#include "libs/vessomir/command_context.h"
#include "libs/vessomir/gcomm_base.h"
#include "libs/vessomir/tests/command_host.h"
#include "platform/ui/message_answerer.h"

namespace vessomir::testing {
namespace {

// A group (context 1) of A (id 10, shown by tool 1, selected) and B (id 20,
// shown by tool 2); the log starts empty.
struct Group {
  Group() {
    toolA.add(&a);
    toolB.add(&b);
    context.add(&a);
    context.add(&b);
    log.clear();
  }
  std::vector<Told> log;
  Command a{10, 0, 1, 1};
  Command b{20, 0, 0, 1};
  RecordingTool toolA{1, log};
  RecordingTool toolB{2, log};
  Context context{1};
};

struct GroupCase {
  const char* name;
  std::function<int(Group&)> act;
  int result;
  std::vector<Told> told;
  int selection;
};

TEST(CommandContextTest, SelectionFollowsTheChecks) {
  Command c(30, 0, 1, 1);
  const std::vector<GroupCase> cases = {
      {"the current state again", [](Group& g) { return g.a.setCheckStatus(1); }, 1, {}, 10},
      {"checking B", [](Group& g) { return g.b.setCheckStatus(1); }, 1, {{1, 'c', 10, 0}, {2, 'c', 20, 1}}, 20},
      {"unchecking the selection", [](Group& g) { return g.a.setCheckStatus(0); }, 1, {{1, 'c', 10, 0}}, 0},
      {"a disabled group",
       [](Group& g) {
         g.context.setEnableStatus(0);
         g.log.clear();
         g.b.setEnableStatus(1);
         return g.context.setSel(&g.b);
       },
       0, {{2, 'e', 20, 1}}, 10},
      {"a disabled command",
       [](Group& g) {
         g.b.setEnableStatus(0);
         g.log.clear();
         return g.context.setSel(&g.b);
       },
       0, {}, 10},
      {"adding a checked command", [&c](Group& g) { return g.context.add(&c); }, 1, {{1, 'c', 10, 0}}, 30},
  };
  for (const GroupCase& test : cases) {
    SCOPED_TRACE(test.name);
    c.setCheckStatus(1);
    Group g;
    EXPECT_EQ(test.act(g), test.result);
    EXPECT_EQ(g.log, test.told);
    EXPECT_EQ(g.context.getSelID(), test.selection);
    EXPECT_EQ(g.a.isChecked() != 0, test.selection == 10);
    g.context.remove(&c);
  }
}

TEST(CommandContextTest, ACommandMovedToASecondGroupIsListedByBothUntilRemoved) {
  Group g;
  Context second(2);
  EXPECT_EQ(second.add(&g.b), 1);
  EXPECT_EQ(g.context.getNumCommand(), 2);
  EXPECT_EQ(g.context.add(&g.b), 0) << "already a member";
  // B now answers to the second group: checking it selects it there only.
  g.b.setCheckStatus(1);
  EXPECT_EQ(second.getSelID(), 20);
  EXPECT_EQ(g.context.getSelID(), 10);
  EXPECT_EQ(g.context.remove(&g.b), 1);
  EXPECT_EQ(g.context.remove(&g.b), 0);
}

TEST(CommandContextTest, TheEnabledSelectionIsNoneWhileTheSelectedCommandIsDisabled) {
  Group g;
  EXPECT_EQ(g.context.getEnabledSelID(), 10);
  g.a.setEnableStatus(0);
  EXPECT_EQ(g.log, (std::vector<Told>{{1, 'e', 10, 0}}));
  EXPECT_EQ(g.context.getSelID(), 10);
  EXPECT_EQ(g.context.getEnabledSelID(), 0);
  EXPECT_EQ(g.context.getEnabledSel(), nullptr);
}

TEST(ToolTest, ListsACommandOnceAndLeavesItsCommandsWhenDestroyed) {
  std::vector<Told> log;
  Command a(10, 0, 0, 1);
  RecordingTool kept(1, log);
  auto gone = std::make_unique<RecordingTool>(2, log);
  EXPECT_EQ(kept.add(&a), 1);
  EXPECT_EQ(kept.add(&a), 0);
  EXPECT_EQ(kept.add(nullptr), 0);
  EXPECT_EQ(gone->add(&a), 1);
  a.setCheckStatus(1);
  EXPECT_EQ(log, (std::vector<Told>{{1, 'c', 10, 1}, {2, 'c', 10, 1}})) << "each tool told once";

  gone.reset();
  log.clear();
  a.setCheckStatus(0);
  EXPECT_EQ(log, (std::vector<Told>{{1, 'c', 10, 0}}));
  EXPECT_EQ(kept.remove(&a), 1);
  EXPECT_EQ(kept.remove(&a), 0);
  EXPECT_EQ(kept.getNumCommand(), 0u);
}

TEST(ToolTest, ACommandDestroyedFirstLeavesItsTools) {
  std::vector<Told> log;
  RecordingTool tool(1, log);
  Command kept(20, 0, 0, 1);
  auto gone = std::make_unique<Command>(10, 0, 0, 1);
  ASSERT_EQ(tool.add(gone.get()), 1);
  ASSERT_EQ(tool.add(&kept), 1);
  gone.reset();
  EXPECT_EQ(tool.getNumCommand(), 1u);
  kept.setCheckStatus(1);
  EXPECT_EQ(log, (std::vector<Told>{{1, 'c', 20, 1}}));
}

TEST(CommandTest, AnswersItsRunTimeClassAndMasksItsAttribute) {
  Command real(5, 0x0C, 0, 1);
  VoidCommand none;
  EXPECT_STREQ(real.GetRuntimeClass(), "Command");
  EXPECT_STREQ(none.GetRuntimeClass(), "VoidCommand");
  EXPECT_TRUE(none.IsKindOf("Command"));
  EXPECT_FALSE(real.IsKindOf("VoidCommand"));
  EXPECT_EQ(real.getAttribute(0x04), 0x04);
  EXPECT_EQ(real.getAttribute(0x03), 0);
  EXPECT_EQ(static_cast<int>(real), 1);
  EXPECT_EQ(static_cast<int>(none), 0);
}

class CommandManagerTest : public ::testing::Test {
 protected:
  std::vector<Told> log_;
  SetPointer<Tool> noTools_;
};

TEST_F(CommandManagerTest, KeepsCommandsByIdAndAnswersTheNullCommandForAnUnknownOne) {
  GCOMMBase manager(nullptr, nullptr);
  const GCOMMBase::CommRec records[] = {{30, 0}, {10, 0}, {20, 0}};
  ASSERT_EQ(manager.manage(3, records, noTools_, -1), 1);
  EXPECT_EQ(manager[10]->getID(), 10);
  EXPECT_EQ(manager[20]->getID(), 20);
  EXPECT_EQ(manager[30]->getID(), 30);
  Command* unknown = manager[25];
  EXPECT_FALSE(*unknown);
  EXPECT_TRUE(unknown->IsKindOf("VoidCommand"));

  Command duplicate(20, 0, 0, 1);
  EXPECT_EQ(manager.manage(&duplicate, noTools_, -1, 0), 0);
  EXPECT_NE(manager[20], &duplicate);
  EXPECT_EQ(manager.manage(&duplicate, noTools_, 7, 0), 0) << "an unknown context";

  const GCOMMBase::CommRec more[] = {{40, 0}, {20, 0}, {50, 0}};
  EXPECT_EQ(manager.manage(3, more, noTools_, -1), 0);
  EXPECT_TRUE(*manager[40]);
  EXPECT_FALSE(*manager[50]) << "the batch stops at the taken id";
}

TEST_F(CommandManagerTest, SortsCommandsManagedOneByOne) {
  GCOMMBase manager(nullptr, nullptr);
  std::vector<std::unique_ptr<Command>> commands;
  for (int id : {30, 10, 20, 5, 25}) {
    commands.push_back(std::make_unique<Command>(id, 0, 0, 1));
    ASSERT_EQ(manager.manage(commands.back().get(), noTools_, -1, 0), 1);
  }
  for (int id : {5, 10, 20, 25, 30}) EXPECT_EQ(manager[id]->getID(), id);
}

TEST_F(CommandManagerTest, GivesCommandsToManagedToolsAndGroupsOnly) {
  GCOMMBase manager(nullptr, nullptr);
  RecordingTool tool(3, log_);
  RecordingTool stranger(4, log_);
  Context* group = manager.createAndManageContext(1);
  ASSERT_EQ(manager.manage(&tool, 0), 1);
  EXPECT_EQ(manager.manage(&tool, 0), 0);
  SetPointer<Tool> both;
  both.add(&tool);
  both.add(&stranger);
  Command a(10, 0, 1, 1);
  EXPECT_EQ(manager.manage(&a, both, 1, 0), 0) << "an unmanaged tool";
  EXPECT_EQ(tool.getNumCommand(), 0u);

  SetPointer<Tool> managed;
  managed.add(&tool);
  ASSERT_EQ(manager.manage(&a, managed, 1, 0), 1);
  EXPECT_EQ(group->getSel(), &a) << "a checked command is the selection";
  EXPECT_EQ(manager.unmanage(group), 0) << "it still holds a command";
  EXPECT_EQ(manager.unmanage(&tool), 0);
  EXPECT_EQ(manager.unmanage(&a), 1);
  EXPECT_EQ(tool.getNumCommand(), 0u);
  EXPECT_EQ(group->getNumCommand(), 0);
  EXPECT_EQ(manager.unmanage(group), 1);
  EXPECT_EQ(manager.getContext(1), nullptr);
}

TEST_F(CommandManagerTest, EnablesCommandsSharingABitWithTheMaskHighestIdFirst) {
  GCOMMBase manager(nullptr, nullptr);
  RecordingTool tool(3, log_);
  manager.manage(&tool, 0);
  SetPointer<Tool> tools;
  tools.add(&tool);
  const GCOMMBase::CommRec records[] = {{10, 0x01}, {20, 0x06}, {30, 0x08}, {40, 0x02}};
  ASSERT_EQ(manager.manage(4, records, tools, -1), 1);
  manager.setCommandEnableStatusByAttribute(0, 0x03);
  EXPECT_EQ(log_, (std::vector<Told>{{3, 'e', 40, 0}, {3, 'e', 20, 0}, {3, 'e', 10, 0}}));
}

TEST_F(CommandManagerTest, ContextsAndToolsNotOwnedOutliveTheManager) {
  Context context(4);
  RecordingTool tool(3, log_);
  {
    GCOMMBase manager(nullptr, nullptr);
    EXPECT_EQ(manager.manage(&context, 0), 1);
    EXPECT_EQ(manager.manage(&tool, 0), 1);
    Command* owned = new Command(10, 0, 1, 1);
    SetPointer<Tool> tools;
    tools.add(&tool);
    ASSERT_EQ(manager.manage(owned, tools, 4, 1), 1);
    EXPECT_EQ(Tool::getGCOMMBase(), &manager);
  }
  EXPECT_EQ(Tool::getGCOMMBase(), nullptr) << "no tool asks a manager that is gone";
  EXPECT_EQ(context.getNumCommand(), 0);
  EXPECT_EQ(context.getSel(), nullptr);
  EXPECT_EQ(tool.getNumCommand(), 0u);
  EXPECT_EQ(context.getID(), 4);
}

TEST_F(CommandManagerTest, EndsEvenWhenAToolHoldsACommandManagedElsewhere) {
  RecordingTool tool(3, log_);
  Command stray(60, 0, 0, 1);
  tool.add(&stray);
  {
    GCOMMBase manager(nullptr, nullptr);
    manager.manage(&tool, 0);
  }
  EXPECT_EQ(tool.getNumCommand(), 1u) << "let go, not unmanaged";
}

TEST_F(CommandManagerTest, AnOwnedToolDestroyedBeforeItsManagerLeavesIt) {
  GCOMMBase manager(nullptr, nullptr);
  auto* owned = new RecordingTool(3, log_);
  ASSERT_EQ(manager.manage(owned, 1), 1);
  delete owned;  // the manager must neither keep nor delete it again
  EXPECT_EQ(manager.getTool(3), nullptr);
}

// Writes each box on standard error, where the death test reads it.
class StandardErrorBoxes : public platform::ui::MessageService {
 public:
  int Show(const platform::ui::MessageBoxRequest& request) override {
    std::fprintf(stderr, "[%d|%s|%s]\n", static_cast<int>(request.kind), request.caption.toUtf8().constData(),
                 request.text.toUtf8().constData());
    return platform::ui::IdOk;
  }
};

bool EndedWithFailure(int status) { return WIFEXITED(status) && WEXITSTATUS(status) != 0; }

TEST(NullCommandDeathTest, AnyStateOperationShowsTheProgrammingErrorAndEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::pair<const char*, std::function<void(Command&)>>> operations = {
      {"setCheckStatus", [](Command& c) { c.setCheckStatus(1); }},
      {"setEnableStatus", [](Command& c) { c.setEnableStatus(0); }},
      {"isChecked", [](Command& c) { c.isChecked(); }},
      {"isEnabled", [](Command& c) { c.isEnabled(); }},
      {"getID", [](Command& c) { c.getID(); }},
      {"getAttribute", [](Command& c) { c.getAttribute(1); }},
  };
  const std::string box = "\\[" + std::to_string(static_cast<int>(platform::ui::MessageKind::Error)) +
                          "\\|Erreur de programmation\\|Commande #25 n'est pas d.+finie \\(command\\)\\].*Bye";
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    EXPECT_EXIT(
        {
          StandardErrorBoxes boxes;
          platform::ui::InstallMessageService(&boxes);
          GCOMMBase manager(nullptr, nullptr);
          operation(*manager[25]);
        },
        EndedWithFailure, box);
  }
}

}  // namespace
}  // namespace vessomir::testing
