/*
 * Reads single values of an INI file through the platform layer and turns their text into numbers
 * or pieces. Each read method passes a default that marks a missing key, so no separate existence
 * test is needed. The scan functions convert the start of a text and ignore whatever follows the
 * number.
 */
#include "libs/q7rova/installation_file.h"

#include "platform/os/ini_file.h"

#include <charconv>
#include <cstring>

namespace q7rova {

namespace {
// Values longer than this are cut, as a reader with a fixed buffer does.
constexpr std::size_t kValueLimit = 1024;

// The result points into the text, which must outlive it. "+5" gives "5", while "+-5" keeps its
// plus so that the conversion fails.
const char* SkipToNumber(const std::string& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
        ++p;
    // from_chars takes no plus sign; a minus stays for it.
    if (*p == '+' && p[1] != '-' && p[1] != '+')
        ++p;
    return p;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}
}  // namespace

bool ScanNumber(const std::string& text, double& value)
{
    const char* p = SkipToNumber(text);
    // Only the error code counts: "12.5abc" gives 12.5. Without a number, or out of range, the
    // value stays as it was.
    return std::from_chars(p, p + std::strlen(p), value).ec == std::errc();
}

bool ScanInteger(const std::string& text, int& value)
{
    const char* p = SkipToNumber(text);
    return std::from_chars(p, p + std::strlen(p), value).ec == std::errc();
}

int CInstallationFile::ReadInteger(const char* section, const std::string& key) const
{
    return platform::os::ReadIniInteger(path_, section, key, kMissingInteger);
}

bool CInstallationFile::ReadNumber(const char* section, const std::string& key, double& value) const
{
    // The default does not start with a number, so an absent key fails in the scan just as
    // unreadable text does.
    std::string text = platform::os::ReadIniString(path_, section, key, "xxx");
    if (text.size() > kValueLimit)
        text.resize(kValueLimit);
    return ScanNumber(text, value);
}

bool CInstallationFile::ReadText(const char* section, const std::string& key, std::string& value) const
{
    value = platform::os::ReadIniString(path_, section, key, "");
    if (value.size() > kValueLimit)
        value.resize(kValueLimit);
    return !value.empty();
}

std::vector<std::string> SplitValue(const std::string& value)
{
    std::vector<std::string> pieces;
    if (value.find(',') == std::string::npos) {
        std::string piece = Trimmed(value);
        if (!piece.empty())
            pieces.push_back(std::move(piece));
        return pieces;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        // Empty pieces stay, so positions hold: "1,,2" gives three pieces and "1," gives two, the
        // last one empty.
        pieces.push_back(Trimmed(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            return pieces;
        start = comma + 1;
    }
}

}  // namespace q7rova
