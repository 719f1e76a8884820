#pragma once

#include <unordered_set>

namespace qel::io {

// The folders an archive's entry names stand in, in the names' own text
// (Name: std::string or std::u16string, '/' between names): a folder entry's
// own name without its closing '/', and every folder above an entry.
//
//   ArchiveFolders<std::string> folders;
//   folders.add("240x320/pic1.png");
//   folders.contains("240x320");  // true
template <class Name>
class ArchiveFolders {
public:
  void add(const Name& entry) {
    for (typename Name::size_type end = entry.find('/'); end != Name::npos; end = entry.find('/', end + 1))
      if (end > 0) folders_.insert(entry.substr(0, end));
  }

  bool contains(const Name& name) const { return folders_.count(name) != 0; }

private:
  std::unordered_set<Name> folders_;
};

}  // namespace qel::io
