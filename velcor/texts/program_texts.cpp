// Every numbered text of the program, one line each, kept in number order.
// A module that needs a new text adds its line here.

#include "velcor/texts/program_texts.h"

namespace velcor::texts {
namespace {

using platform::ui::StringTableEntry;

// Each row ties a number to a text that callers ask for by that number, so renumbering a row
// breaks them without a compile error. The marks %s, %d and %.4f are filled in order from the
// caller's arguments, so their count, order and types must match every call: 2003 takes three
// floating-point values and then a string. Some messages are spread over several rows, such as
// 1434 and 1435, and must be changed together. Gaps between numbers are harmless, but a repeated
// number fails the test. As constexpr data the table is complete before kRegistered's initialiser
// hands it over.
constexpr StringTableEntry kProgramTexts[] = {
    // Main window, execution drawing, files and small dialogs
    {1001, "Click the left mouse button to modify data..."},
    {1002, "Click the left mouse button to select (Hold down the CTRL key for multiple selection). Double-click to edit. "},
    {1003, "Click the left mouse button to select (Hold down the CTRL key for multiple selection). Double-click to get results. "},
    {1026, "WARNING!\n\nThe resolution of your screen is too low. Some objects will either be incompletely displayed or totally hidden.\n\nMinimum screen resolution requirements is 800 x 600 (SVGA) using WINDOWS SMALL fonts."},
    {1030, "Invalid value entered!"},
    {1099, "Permute cables position..."},
    {1104, "feet"},
    {1105, "inch"},
    {1106, "Complete the cable installation data before proceeding. "},
    {1107, "Complete the installation data before going further...\n\n(All cable id called '<none>' should be defined)"},
    {1108, "Complete the installation data before going further...\n\n(Invalid cable location detected)"},
    {1109, "Complete the specific installation data before going further..."},
    {1115, "Metric"},
    {1116, "Imperial"},
    {1125, "Define a reference circuit before going any further. "},
    {1126, "Cable(s) detected outside the backfill. Correct your data before going any further. "},
    {1127, "Cable(s) detected outside the ductbank. Correct your data before going any further. "},
    {1129, "Heat source: %s C"},
    {1130, "Heat source: %s W/M"},
    {1131, "Ambient temp.="},
    {1132, "Native soil="},
    {1153, "Complete the installation data before going further...\n\n(All load id called '<none>' should be defined)"},
    {1174, "Invalid data! Please enter a positive value."},
    {1176, "Study '%s'"},
    {1177, "    --> Data preparation successful !!!"},
    {1179, "    --> Data preparation aborted due to incomplete data. "},
    {1180, "Execution '%s'"},
    {1185, "custom"},
    {1211, "Voltage"},
    {1212, "Cond. area"},
    {1216, "Sorry! You'll not able to logon on this network directory until\nthe ADMINISTRATOR has finished working as a standalone user."},
    {1241, "Complete the transient data before going further..."},
    {1247, "Open file error %d for %s"},
    {1255, "The database conversion procedure has been canceled\nor a problem occurs during the process!\n\nRestart the program and try again..."},
    {1256, "The database conversion procedure has been canceled\nor a problem occurs during the process!\n\nThe program will go back to the last working directory selected."},
    {1259, "Select a range of text that contains a complete execution title to make the link directly."},
    {1261, "No access right to create new %s in the network databases.\n"},
    {1262, "No access right to delete %s in the network databases.\n"},
    {1263, "Here is the access right you have for %s:\n\n"},
    {1264, "\tCreate: %s\n\tEdit: %s\n\tDelete: %s\n\n"},
    {1265, "Ask to the administrator if you want to change your database access rights."},
    {1274, "Working Directory"},
    {1275, "Network Directory"},
    {1295, "Feeder Id: <unknown>"},
    {1296, "Feeder Id:"},
    {1299, "Complete the installation before going further... (Illegal phasing used by circuit %d)"},
    {1300, "Complete the installation before going further... (Illegal phasing used by circuit %d, phase %s should be use here)"},
    {1301, "Complete the installation before going further... (Multiple cables per phase is allowed for single core cable\nand trefoil formation only, check circuit %d please)"},
    {1302, "Complete the installation before going further... (More than one 'cable id' used for the same circuit, check circuit %d please)"},
    {1303, "Complete the installation before going further... (More than one 'feeder id' used for the same circuit, check circuit %d please)"},
    {1304, "Complete the installation before going further... (Illegal phasing used by three-phase circuit %d, phase %s should be use here)"},
    {1305, "Complete the installation before going further... (Illegal phasing used by three-phase circuit %d, total of phase A,B and C should be equal each other)"},
    {1306, "Maximum number of time intervals exceeded for LOAD CURVES."},
    {1307, "Call Quom International please..."},
    {1311, "There's some data missing in this execution. Complete it please..."},
    {1315, "Correct the installation before going further... (Only one cable layout per cable type allowed)"},
    {1316, "Correct the specific installation data before going further... (Cables in flat formation doesn't match with the triangular bonding option selected)"},
    {1317, "Correct the specific installation data before going further... (Cables in triangular formation doesn't match with the flat bonding option selected)"},
    {1326, "Warning! VELCOR program can't run because it is already loaded at this moment.\nOne copy of the program can be load at a time for a standalone user."},
    {1335, "Error! File '%s' doesn't exist. Cannot copy it to file '%s'."},
    {1358, "Invalid value detected during loading the execution in memory!\nCables touching value selected for cable ID '%s' has been corrected for you.\n\nDon't forget to save your execution please."},
    {1379, "Complete the installation before going further... (Heat source id called <none> should be defined)"},
    {1392, "New circuit(s) has been added to the current installation.\n\nRevised your Transient Data please..."},
    {1393, "One or more existing circuit(s) has been deleted from the current installation.\n\nRevised your Transient Data please..."},
    {1396, "Click the left mouse button to modify data (Hold down the SHIFT key for single selection or CTRL key for multiple selection)"},
    {1410, "Click the left mouse button to select the free backfill area..."},
    {1420, "Complete the multiple ductbanks/backfills installation before going further... (All layer name called <none> should be defined)"},
    {1421, "No ductbank construction defined for standard ductbank using layer name '%s'! Please complete before going further..."},
    {1422, "Maximum of 11 rectangles(ductbanks/backfills) exceeded for multiple ductbanks/backfills installation! Please correct before going further..."},
    {1425, "WARNING! One backfill is overlaping an existing ductbank or another backfill. Please change his location..."},
    {1426, "WARNING! One ductbank is overlaping an existing backfill or another ductbank. Please change his location..."},
    {1432, "This execution cannot be connected with Pexal System!\n\nTransient Analysis option 'Temperature as a function time' need to be activated before making the connection."},
    {1433, "This execution cannot be connected with Pexal System!\n\nTransient Analysis need to be activated with option 'Temperature as a function time' before making the connection."},
    {1434, "Warning: Multiple cables in a \"Cables in Air\" installation are only"},
    {1435, "permitted for drawing purposes."},
    {1436, "For installation with multiple cables"},
    {1437, "please use \"Group Cables (IEC 1042)\"."},
    {1438, "--> Data preparation abort..."},
    {1444, "Warning: The strap length or the number of straps is too small for this cable. Please check the data for the concentric neutral"},
    {1447, "The Soil Dry Out option together with Load Factors smaller than one\nare supported only for Equally Loaded conditions.\n\nPlease change the solution option, the load factor or remove the dry out option."},
    {1448, "Click the left mouse button to select the label. Hold down the CTRL key and click to select more than one. Double-click to edit it."},
    {1449, "Click the left mouse button to unselect the label. Use mousewheel or click any port to get a new connection. Double-click to edit it."},
    {1453, "WARNING! Transient calculation not working with the heat source having insulation.\nPlease remove the heat source insulation to make the transient calculation..."},
    // Range checks
    {2000, "%d is out of range. Range allowed is %d to %d"},
    {2001, "%.4f is out of range. Range allowed is %.4f to %.4f"},
    {2002, "%f is too big. Maximum value allowed here is %f"},
    {2003, "%.4f is out of range. Range allowed is %.4f to %.4f %s"},
    {2004, "%.4f is out of range but accepted. Range is %.4f to %.4f %s"},
    // Month names
    {5000, "January"},
    {5001, "February"},
    {5002, "March"},
    {5003, "April"},
    {5004, "May"},
    {5005, "June"},
    {5006, "July"},
    {5007, "August"},
    {5008, "September"},
    {5009, "October"},
    {5010, "November"},
    {5011, "December"},
};

// Registered when the program starts, before main: every module of the
// program and every test program over one reads the same table.
[[maybe_unused]] const bool kRegistered = (platform::ui::StringTable::Register(kProgramTexts), true);

}  // namespace

// Returns a view of the table, not a copy. The array has static storage, so the span stays valid
// for the whole run, and its length comes from the array itself, so a new row needs no count
// changed here. The array sits in an unnamed namespace, which makes this function the way for
// other modules to walk the raw rows, as the duplicate check in the tests does; looking up or
// formatting one text goes through the string table instead.
std::span<const StringTableEntry> ProgramTexts() { return kProgramTexts; }

}  // namespace velcor::texts
