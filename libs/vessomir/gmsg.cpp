// The message service's class-wide state and its objects.
#include "libs/vessomir/gmsg.h"

#include "libs/vessomir/log_file.h"

namespace vessomir {

// Refers to the current object without owning it; the constructor sets it and the destructor moves
// it on.
GMSG* GMSG::theMSG = nullptr;
ResourceModule* GMSG::hInst = nullptr;
WindowHandle GMSG::hwndParent = nullptr;
// The two texts exist only between initStaticVars and destroyStaticVars. Outside that span the
// setters do nothing and the getters return empty text.
std::string* GMSG::rwAppTitle = nullptr;
std::string* GMSG::rwDest = nullptr;
HKEY GMSG::hKey = HKEY_CURRENT_USER;
int GMSG::bUseRegistry = 1;
GMSG::Language GMSG::language = GMSG::French;

namespace {
GMSG* gLibraryObject = nullptr;
}

// Dropping old texts first lets a repeated call start again from empty ones without a leak.
void GMSG::initStaticVars() {
  destroyStaticVars();
  rwDest = new std::string;
  rwAppTitle = new std::string;
}

void GMSG::destroyStaticVars() {
  delete rwDest;
  delete rwAppTitle;
  rwDest = nullptr;
  rwAppTitle = nullptr;
}

void GMSG::setInstance(ResourceModule* module) { hInst = module; }
ResourceModule* GMSG::getInstance() { return hInst; }
void GMSG::setParent(WindowHandle parent) { hwndParent = parent; }
WindowHandle GMSG::getParent() { return hwndParent; }
int GMSG::isValidParent() { return IsWindow(hwndParent) ? 1 : 0; }

void GMSG::setAppTitle(const std::string& title) {
  if (rwAppTitle) *rwAppTitle = title;
}
std::string GMSG::getAppTitle() { return rwAppTitle ? *rwAppTitle : std::string(); }

void GMSG::setDestName(const std::string& name) {
  if (rwDest) *rwDest = name;
}
std::string GMSG::getDestName() { return rwDest ? *rwDest : std::string(); }

void GMSG::setKey(HKEY key) { hKey = key; }
HKEY GMSG::getKey() { return hKey; }
void GMSG::setUseRegistry(int use) { bUseRegistry = use; }
int GMSG::useRegistry() { return bUseRegistry; }
GMSG::Language GMSG::getLanguage() { return language; }
GMSG* GMSG::current() { return theMSG; }

GMSG::GMSG() { theMSG = this; }

GMSG::GMSG(const GMSG& other)
    : errorOption(other.errorOption), lstErrors(other.lstErrors), logFile(other.logFile) {}

GMSG& GMSG::operator=(const GMSG& other) {
  errorOption = other.errorOption;
  lstErrors = other.lstErrors;
  logFile = other.logFile;
  return *this;
}

GMSG::~GMSG() {
  lstErrors.clear();
  // Destroying an object that is not current changes nothing. If two host objects were made in
  // turn, destroying the second brings back the library's object, not the first.
  if (theMSG == this) theMSG = gLibraryObject != this ? gLibraryObject : nullptr;
}

// An earlier library object is deleted first, and the constructor makes the new one current.
void CreateLibraryMessageObject() {
  DestroyLibraryMessageObject();
  gLibraryObject = new GMSG;
}

void DestroyLibraryMessageObject() {
  GMSG* object = gLibraryObject;
  // Cleared before the delete, so the destructor cannot choose the dying object as its
  // replacement; if it was current, the current object becomes null.
  gLibraryObject = nullptr;
  delete object;
}

}  // namespace vessomir
