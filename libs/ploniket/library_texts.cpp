/*
 * Holds the library's texts in one table keyed by number and makes it known to the toolbox.
 * LibraryTexts builds the table on its first call, adds the template of the progress window and
 * from then on returns the same object. HandTextsToToolbox passes that object's address to the
 * toolbox classes Val and GMSG, through which other code fetches texts by number. Many of the
 * texts are printf-style formats, so a number stands for a text together with the arguments it
 * expects.
 */
#include "libs/ploniket/library_texts.h"

#include "libs/ploniket/meter_window.h"

#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/val.h"

namespace ploniket {

// A local static is built when control first reaches it, and the language guards that step against
// two threads entering at once. Building on demand also lets code that runs before main ask for a
// text without depending on the order in which source files set up their globals. The caller gets
// a reference to the static itself, so what it changes there is seen by later callers.
vessomir::ResourceModule& LibraryTexts() {
  // The place-holders of a text must match its caller in number, type and order: buildTags passes
  // 1373 a name and an int for %s and %d, and removeDuplicateKeys passes 1378 a long and a key for
  // %ld and %s. Numbers are used as bare literals, as in the index code, or through the Text enum,
  // where kOpenFailedWithCode is 1361, so a changed number must change there too. In 'FILES=?\?'
  // the backslash keeps the two question marks and the quote from forming a trigraph, which older
  // C++ modes turn into another character.
  static vessomir::ResourceModule module{
      // Table and index classes.
      {1350, "Database error!"},
      {1351, "Database file %s not found."},
      {1352, "Cannot open database file %s.\n\nNo files handle left.\nIncrease the 'FILES=?\?' in the CONFIG.SYS file."},
      {1353, "Version incompatibility detected between\nthe program and database %s\n\nPlease, update your database "
             "files to\nthe last version of the program!"},
      {1354, "Invalid field type detected during creation of database %s.\n\nError -> %s"},
      {1355, "Invalid field length detected during creation of database %s.\n\nError -> %s"},
      {1356, "Cannot create database file %s.\n\nIt can be a directory full, a disk problem or not enough file "
             "handles.\nFirst, try to increasing the 'FILES=?\?' in the CONFIG.SYS file."},
      {1357, "Database %s is currently locked.\n\nSomebody through the network is updating it now. Come on later, "
             "please..."},
      {1358, "Directory or file not found:\n\n   %s"},
      {1359, "Access denied for directory:\n\n   %s"},
      {1361, "Error opening file %s. Code %d. Possible cause : read only directory, not enough file handles or file "
             "already opened."},
      {1362, "Error creating file %s. Code %d.\nPossible cause : read only directory or not enough file handles."},
      {1363, "Error opening file %s. Code %d.\nPossible cause : another application is currently using this file."},
      {1364, "Codebase error ! Code %d."},
      {1365, "The databases cannot be used while they are being updated."},
      {1366, "The index %s needs to be mofified but it is currently in a read-only mode. Please make sure that the "
             "file, the directory and the drive are not set as read-only."},
      {1367, "The database %s needs to be mofified but it is currently in a read-only mode. Please make sure that the "
             "file, the directory and the drive are not set as read-only."},
      {1369, "Tag '%s' associated to index file %s is not correctly defined."},
      {1370, "Cannot create index file %s.\n\nIt can be a directory full, a disk problem or not enough file "
             "handles.\nFirst, try to increasing the 'FILES=?\?' in the CONFIG.SYS file."},
      {1371, "Cannot open index file %s.\n\nNo files handle left.\nIncrease the 'FILES=?\?' in the CONFIG.SYS file."},
      {1372, "Index error!"},
      {1373, "Error creating index %s.\nCode %d"},
      {1374, "FREE"},
      {1375, "Duplicate keys have been found in database %s.DBF.\n\nThe duplicated records can be removed after a "
             "backup of the database is saved in %s.bak.\n\nDo you want to repair the database?"},
      {1376, "LIST OF ALL DUPLICATED KEYS FOUND FOR FIELD '%s' IN DATABASE '%s.DBF'\n\n"},
      {1377, "Record %ld has been deleted because the key was empty.\n"},
      {1378, "Record %ld has been deleted because the key '%s' was duplicated.\n"},
      {1379, "The backup file %s already exists.\n\nDo you want to overwrite it?"},
      {1380, "Unable to create the backup file '%s'. Code %d."},
      // Result list.
      {1395, "Directory: %s"},
      {1396, "  Database '%s' hasn't been updated because a problem occured when trying to rename the file."},
      {1397, "  Database '%s' hasn't been updated because a problem occured when trying to erase the file."},
      {1398, "  Database '%s' has been updated successfully!"},
      {1399, "Database update done."},
      {1400, "Database update not completed! You must do it again."},
      {1401, "\nDatabase '%s' hasn't been updated because it's a read-only file!\n"},
      {1402, "  Table '%s' of database '%s' hasn't been updated"},
      {1403, "      because a problem occured when trying to rename the table."},
      {1404, "  Table '%s' of database '%s' hasn't been updated"},
      {1405, "      because a problem occured when trying to erase the table."},
      {1406, "  Table '%s' of database '%s' has been updated successfully!"},
      // Captions and run texts.
      {1480, "Warning"},
      {1489, "Database update"},
      {1491, "UPDDBF"},
      {1492, "Database update program"},
      {1503, "Do you really want to quit?"},
      {1504, "Line too long in the file %s; please check it!"},
      {1514, "Updating"},
      {1515, "Record %ld of %ld"},
      {1516, "Not available"},
      {1517, "."},
      {1530, "Update script"},
      {1531, "*.dat"},
      {1532, "dat"},
      {1533, "Select the directory to update:"},
      {1534, "Database update"},
      {1535, "Select the update script:"},
      {1536, "Update script (*.dat)"},
      {1537, "Cannot open the file %s."},
      {1538, "update.dat"},
      {1539, "Database update completed"},
      {1540, "Update directory not found!"},
      // Run messages.
      {1550, "All databases stored in directory '%s' are already updated to the last version!"},
      {1551, "ERROR!\n\nNo version file name has been set. Use function 'SetVersionFileName()'."},
      {1552, "ERROR!\n\nField '%s' doesn't exist in database '%s'"},
      {1553, "Error! Cannot erase the database %s while it is open."},
      {1554, "Error! Cannot rename the database %s while it is open."},
      {1555, "Cannot update databases of directory %s while other users are working on it."},
      {1556, "Cannot update databases of directory %s because another user is using them at this moment."},
      {1557, "No update required."},
      {1558, "Disk full! Database conversion abort."},
      {1559, "An error has been detected during conversion. Error number is %d."},
      // Folder and file checks.
      {1571, "Invalid directory or file name or file already used by another user:\n\n   %s"},
      {1572, "Invalid directory name:\n\n   %s"},
      {1573, "Access denied for directory:\n\n   %s"},
      {1607, "Invalid directory!\n\n'%s' is a read only file."},
      {1608, "Invalid directory!\n\n'%s' is a hidden file."},
      {1609, "Invalid directory!\n\n'%s' is a system file."},
      {1610, "Invalid directory!\n\n'%s' is a file."},
      // Access tables.
      {1611, "Couldn't open Table '%s' --Exception: %s"},
      {1612, "Failed to store a field value --Memory exception thrown."},
      {1613, "Failed to read a field value --Memory exception thrown."},
      {1614, "Failed to open table '%s' --Memory exception thrown."},
      {1616, "Couldn't create field '%s' --Exception: %s"},
      {1617, "Failed to create the field '%s' --Memory exception thrown."},
      {1618, "Couldn't get information on field '%s' --Exception: %s"},
      {1619, "Failed to get info on field '%s' --Memory exception thrown."},
      {1622, "Table name '%s' already exists."},
      {1623, "Couldn't create table '%s' --Exception: %s"},
      {1624, "Failed to create table '%s' --Memory exception thrown."},
      {1625, "Couldn't open table '%s' --Exception: %s"},
      {1626, "Failed to open table '%s' --Memory exception thrown."},
      {1627, "Couldn't append table '%s' --Exception: %s"},
      {1628, "Failed to append table '%s' --Memory exception thrown."},
      {1631, "Couldn't delete the table '%s' --Exception: %s"},
      {1632, "Failed to delete the table '%s' --Memory exception thrown."},
      {1633, "Couldn't open database '%s' --Exception: %s"},
      {1634, "Failed to open database '%s' --Memory exception thrown"},
      {1637, "Couldn't get total of records --Exception: %s"},
      {1638, "Failed to get total of records --Memory exception thrown."},
      {1639, "Couldn't get field value --Exception: %s"},
      {1640, "Couldn't store a field value --Exception: %s"},
      {1641, "Couldn't append a new record in the table --Exception: %s"},
      {1642, "Failed to append a new record in the table --Memory exception thrown."},
      {1643, "Couldn't update the table --Exception: %s"},
      {1644, "Failed to update the table --Memory exception thrown."},
      {1645, "Couldn't create the new field '%s'. It's already exists."},
      {1850, "1.0"},
  };
  // The lambda runs once, when this static is set up, and gives a place for a call that the
  // module's initializer list cannot hold. It has to follow module, because the statics of a
  // function are built in the order control reaches them, and it needs no capture since module has
  // static storage.
  static const bool withMeter = [] {
    // The template is a function that makes the window when called, so registering it here creates
    // no widget yet. The name must stay the one the meter asks for.
    module.SetDialogTemplate("DLG_METER", MeterWindowTemplate());
    return true;
  }();
  (void)withMeter;
  // Returned by reference; a copy would be a second module that the toolbox does not point to.
  return module;
}

// Val and GMSG serve different callers: GetFieldStr reads definitions through Val, while the
// duplicate report takes its lines from GMSG. Both are given the same address here. The call also
// builds the table if nobody has asked for it yet, and the pointers stay good after the return
// because the module is a static, not a local object.
void HandTextsToToolbox() {
  vessomir::Val::setValInstance(&LibraryTexts());
  vessomir::GMSG::setInstance(&LibraryTexts());
}

}  // namespace ploniket
