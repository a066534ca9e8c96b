#pragma once

#include <climits>
#include <string>
#include <vector>

namespace q7rova {

// The readers of the installation file "Q7ROVA.dat": an INI file whose section
// and key names match without regard to case.
class CInstallationFile {
public:
    static constexpr int kMissingInteger = INT_MIN;

    explicit CInstallationFile(std::string path) : path_(std::move(path)) {}

    // The leading whole number of the value (0 when there is none); kMissingInteger
    // when the key is absent.
    int ReadInteger(const char* section, const std::string& key) const;
    // True when the value converts as one number.
    bool ReadNumber(const char* section, const std::string& key, double& value) const;
    // True when the value is not empty.
    bool ReadText(const char* section, const std::string& key, std::string& value) const;

private:
    std::string path_;
};

// The comma-separated pieces of a value, each trimmed of blanks; a value without
// commas gives one piece unless it is blank.
std::vector<std::string> SplitValue(const std::string& value);
// The leading number of a text after blanks ("%lf"), and the leading integer ("%d").
bool ScanNumber(const std::string& text, double& value);
bool ScanInteger(const std::string& text, int& value);

}  // namespace q7rova
