// Every numbered text of the program, one line each, kept in number order.
// A module that needs a new text adds its line here.

#include "velcor/texts/program_texts.h"

namespace velcor::texts {
namespace {

using platform::ui::StringTableEntry;

constexpr StringTableEntry kProgramTexts[] = {
    // Main window, execution drawing, files and small dialogs
    {1001, "Click the left mouse button to modify data..."},
    {1002, "Click the left mouse button to select (Hold down the CTRL key for multiple selection). Double-click to edit. "},
    {1003, "Click the left mouse button to select (Hold down the CTRL key for multiple selection). Double-click to get results. "},
    {1026, "WARNING!\n\nThe resolution of your screen is too low. Some objects will either be incompletely displayed or totally hidden.\n\nMinimum screen resolution requirements is 800 x 600 (SVGA) using WINDOWS SMALL fonts."},
    {1030, "Invalid value entered!"},
    {1099, "Permute cables position..."},
    {1104, "feet"},
    {1115, "Metric"},
    {1116, "Imperial"},
    {1129, "Heat source: %s C"},
    {1130, "Heat source: %s W/M"},
    {1131, "Ambient temp.="},
    {1132, "Native soil="},
    {1144, "No vented"},
    {1145, "Vented at the top"},
    {1146, "Vented at both ends"},
    {1147, "(Click here to enter duct dimensions)"},
    {1148, "(Edit duct dimensions)"},
    {1149, "Riser poles:"},
    {1174, "Invalid data! Please enter a positive value."},
    {1247, "Open file error %d for %s"},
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
    {1311, "There's some data missing in this execution. Complete it please..."},
    {1335, "Error! File '%s' doesn't exist. Cannot copy it to file '%s'."},
    {1358, "Invalid value detected during loading the execution in memory!\nCables touching value selected for cable ID '%s' has been corrected for you.\n\nDon't forget to save your execution please."},
    {1396, "Click the left mouse button to modify data (Hold down the SHIFT key for single selection or CTRL key for multiple selection)"},
    {1410, "Click the left mouse button to select the free backfill area..."},
    {1432, "This execution cannot be connected with Pexal System!\n\nTransient Analysis option 'Temperature as a function time' need to be activated before making the connection."},
    {1433, "This execution cannot be connected with Pexal System!\n\nTransient Analysis need to be activated with option 'Temperature as a function time' before making the connection."},
    {1444, "Warning: The strap length or the number of straps is too small for this cable. Please check the data for the concentric neutral"},
    {1448, "Click the left mouse button to select the label. Hold down the CTRL key and click to select more than one. Double-click to edit it."},
    {1449, "Click the left mouse button to unselect the label. Use mousewheel or click any port to get a new connection. Double-click to edit it."},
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

std::span<const StringTableEntry> ProgramTexts() { return kProgramTexts; }

}  // namespace velcor::texts
