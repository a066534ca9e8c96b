// fc FILE1 FILE2: compares two text files line by line (line ends CR LF or LF).
// Output: "Comparing files FILE1 and FILE2", then "FC: no differences
// encountered" when the files are equal, else each run of differing lines as
// "***** FILE1", its lines, "***** FILE2", its lines, "*****". Exit status 0
// equal, 1 different, 2 when a file cannot be read.

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool ReadLines(const std::string& name, std::vector<std::string>& lines) {
  std::ifstream file(name, std::ios::binary);
  if (!file) return false;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return !file.bad();
}

void PrintRun(const std::string& name, const std::vector<std::string>& lines, size_t from, size_t to) {
  std::cout << "***** " << name << "\r\n";
  for (size_t n = from; n < to && n < lines.size(); ++n) std::cout << lines[n] << "\r\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fc FILE1 FILE2\n";
    return 2;
  }
  const std::string first = argv[1], second = argv[2];
  std::vector<std::string> a, b;
  for (const auto& [name, lines] : {std::pair{first, &a}, std::pair{second, &b}}) {
    if (!ReadLines(name, *lines)) {
      std::cout << "FC: cannot open " << name << " - No such file or folder\r\n";
      return 2;
    }
  }
  std::cout << "Comparing files " << first << " and " << second << "\r\n";
  const size_t count = std::max(a.size(), b.size());
  bool different = false;
  for (size_t n = 0; n < count;) {
    const bool same = n < a.size() && n < b.size() && a[n] == b[n];
    if (same) {
      ++n;
      continue;
    }
    size_t end = n;
    while (end < count && !(end < a.size() && end < b.size() && a[end] == b[end])) ++end;
    PrintRun(first, a, n, end);
    PrintRun(second, b, n, end);
    std::cout << "*****\r\n\r\n";
    different = true;
    n = end;
  }
  if (!different) std::cout << "FC: no differences encountered\r\n\r\n";
  return different ? 1 : 0;
}
