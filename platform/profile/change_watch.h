#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>

namespace profile {

// Tells which watched files may have changed on disk since the last look, by any process, with
// one system call for all of them (an inotify instance). A file is watched through its folder,
// so a replacement (a new file renamed over it), a deletion and a change in place are all seen;
// the folders above it are watched for being moved or deleted.
//
// Only files whose every change is certain to be reported are watched: a regular file with a
// single name, in a folder reached without symbolic links, on a local file system. Watch()
// answers false for any other file (and when the system refuses an instance or a watch), and
// the caller then checks that file's status itself.
class ChangeWatch {
  public:
    ChangeWatch();
    ~ChangeWatch();
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

    // Starts watching the file (absolute path) before its content is read; true when its
    // changes will be reported from now on.
    bool Watch(const std::string& path);

    // Reports what changed since the last call: `changed(path)` for a watched file, or
    // `everything()` when the system lost track (its queue overflowed, a folder was moved or
    // deleted, the process forked). Returns at once when nothing happened.
    void Collect(const std::function<void(const std::string& path)>& changed,
                 const std::function<void()>& everything);

  private:
    bool Open();
    void Reset();
    int AddWatch(const std::string& folder, unsigned mask);

    int fd_ = -1;
    unsigned generation_;                                 // of forks, when the instance was made
    bool broken_ = false;                                 // no instance can be had
    std::map<int, std::string> folders_;                  // watch -> folder
    std::map<std::string, std::set<std::string>> files_;  // folder -> names of watched files
};

}  // namespace profile
