#pragma once
// The toolbox's multiple-document frame: a main window ("MDIFrame") over an
// MDI client ("MDIClient") with the host's menu, accelerators and icon. It
// carries out the built-in window commands (exit, close the active child,
// tile, cascade, arrange, system commands on the active child) and hands
// every other command to the host's MDIApplication, then to the active child.
// Keys pass the MDI keys, then the current accelerators (unless frozen), then
// the registered modeless dialogs. One frame exists per process.

#include <QKeyCombination>

#include "libs/vessomir/contig_set.h"
#include "libs/vessomir/quom_mess.h"
#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_classes.h"

class QObject;

namespace vessomir {

class MDI;
class UDManager;

using AcceleratorHandle = const ResourceModule::AcceleratorTable*;

// A key message as the frame's loop sees it.
struct MSG {
  WindowHandle hwnd = nullptr;
  unsigned message = 0;
  unsigned wParam = 0;
  long lParam = 0;
  QKeyCombination key;
};

class MDIApplication {
 public:
  virtual ~MDIApplication() = default;
  virtual int canClose() { return 1; }
  virtual void exitInstance() = 0;
  // 0 refuses the start: the frame shows the host's text 2 and goes.
  virtual int initInstance(WindowHandle frame, const ResourceModule* instance) = 0;
  virtual void initApplication(const ResourceModule* instance) = 0;
  // 1 when the command was handled.
  virtual int doCommand(WindowHandle activeChild, unsigned wParam, long lParam) = 0;
  virtual int doDDE(WindowHandle activeChild, unsigned msg, unsigned wParam, long lParam) = 0;
  virtual void doSysCommand(WindowHandle frame, unsigned wParam, long lParam) = 0;
  virtual void frameMoved(int how) = 0;

  static MDI* pmdi;

 protected:
  static void setPMDI(MDI* frame) { pmdi = frame; }
};

class MDI {
 public:
  struct ConstructInfo {
    char title[28];
    unsigned short iconId;
    unsigned short menuId;
    unsigned short firstChildId;
    unsigned short windowMenuItemId;
    unsigned short accelId;
  };

  MDI(const ResourceModule* instance, const ResourceModule* previousInstance, const ConstructInfo& info,
      MDIApplication* app);
  // One frame per process, and it owns its menu: a copy would free it twice.
  MDI(const MDI& other) = delete;
  MDI& operator=(const MDI& other) = delete;
  virtual ~MDI();

  // 1 when the frame is up and the application accepted the start.
  int initMainWindow(int showCmd);
  // The event loop; the quit code.
  int run(int);

  WindowHandle getFrame() const { return hwndFrame; }
  WindowHandle getClient() const { return hwndClient; }
  const ResourceModule* getInstance() const { return hInstance; }
  MenuHandle getCurrentMenu() const { return hMenuCurrent; }
  MenuHandle getFrameMenu() const { return hMenuFrame; }

  WindowHandle createMDIChild(const char* className, const char* title, unsigned style, short x, short y,
                              short width, short height, long lParam);
  void destroyMDIChild(WindowHandle child);
  WindowHandle getActiveMDIChild() const;
  // A null menu puts the frame's own back, with its accelerators.
  int setMDIMenu(MenuHandle menu, unsigned short windowItemId);
  int setMDIAccel(AcceleratorHandle accel);
  void notifyMDIChildDestruction(WindowHandle child);

  int registerModeless(WindowHandle dialog);
  int unregisterModeless(WindowHandle dialog);
  // Off and on nest; a dialog disabled before the first off stays disabled.
  void setModelessDispatch(int on);
  int getModelessDispatch() const { return modelessOff == 0 ? 1 : 0; }
  void freezeAccelerator() { accelFrozen = 1; }
  void thawAccelerator() { accelFrozen = 0; }
  static void setActiveUDM(UDManager* manager) { poUDMan = manager; }
  static UDManager* getActiveUDM() { return poUDMan; }

  // The procedure of the frame class.
  static long WinFrameWndProc(WindowHandle window, unsigned msg, unsigned wParam, long lParam);
  // The client's answer to a message the frame leaves to it.
  static long DefFrameProc(WindowHandle frame, WindowHandle client, unsigned msg, unsigned wParam, long lParam);

  // A key of the application through the frame's loop: the MDI keys, the
  // accelerators, the registered dialogs; true when it was taken.
  bool filterKeyMessage(MSG& msg);

  static MDI* theMDI;

 protected:
  virtual int registerFrameClass();
  virtual int doFrameCommand(WindowHandle activeChild, unsigned wParam, long lParam);
  // Hides the pane and registers it as a modeless dialog; 0 without a pane.
  virtual int createFramePane(WindowHandle);
  virtual long frameWndProc(QuomMess& mess);
  virtual const char* getClassFrame() const { return "MDIFrame"; }

  int translateAccelerator(WindowHandle frame, AcceleratorHandle accel, MSG* msg);
  int dispatchModeless(MSG& msg);
  // Windows in rows as tall as the client allows, the last rows taking the remainder.
  void tileVertically(WindowHandle client);

  ConstructInfo info;
  MDIApplication* app;
  int firstInstance;
  WindowHandle hwndClient = nullptr;
  WindowHandle hwndFrame = nullptr;
  const ResourceModule* hInstance;
  AcceleratorHandle hAccelCurrent = nullptr;
  AcceleratorHandle hAccelFrame = nullptr;
  MenuHandle hMenuCurrent = nullptr;
  MenuHandle hMenuFrame = nullptr;
  QIcon hIcon;
  ContigSet<WindowHandle> modeless{10};
  ContigSet<WindowHandle> keptDisabled{10};
  int modelessOff = 0;
  int accelFrozen = 0;
  WindowHandle hwndPane = nullptr;

  static UDManager* poUDMan;

 private:
  long queryEndSession(unsigned wParam);
  void endSession(unsigned wParam);
  void exitApplication();
  QObject* keyFilter = nullptr;
};

}  // namespace vessomir
