// A home of its own for a test: XDG desktop and pictures folders and a mount table
// with one volume; the environment and the kernel's table come back afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "win/detail/mount_table.h"
#include "zyl_testing/scoped_user_data.h"

namespace shelltest {

// Gives a test a private home under a scoped data folder and a mount table it can edit as text.
// The constructor saves four variables, lays out the folders, writes the table and only then
// points the mount reader at it; the destructor resets that path and restores the variables. Mount
// and Unmount change the lines in mounts_ and have WriteTable rewrite the whole table. Environment
// and table path are shared by the process, so two live instances would disturb each other.
class ShellTree {
 public:
  ShellTree() {
    namespace fs = std::filesystem;
    root_ = fs::path(data_.path());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DESKTOP_DIR", "XDG_PICTURES_DIR"}) {
      const char* old = getenv(name);
      // The flag tells a variable that was unset from one set to an empty string; both are stored
      // with the value "".
      saved_.push_back({name, old ? old : "", old != nullptr});
      unsetenv(name);
    }
    fs::create_directories(Home() + "/Scrivania");
    fs::create_directories(Home() + "/Immagini");
    fs::create_directories(root_ / "config");
    std::ofstream(root_ / "config" / "user-dirs.dirs")
        << "# scritto dal test\nXDG_DESKTOP_DIR=\"$HOME/Scrivania\"\nXDG_PICTURES_DIR=\"$HOME/Immagini\"\n";
    setenv("HOME", Home().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    fs::create_directories(Volume());
    mounts_ = {"proc /proc proc rw 0 0", "/dev/vda1 " + Volume() + " ext4 rw 0 0"};
    WriteTable();
    win::detail::SetMountTablePath(Table());
  }
  ~ShellTree() {
    win::detail::SetMountTablePath("");
    for (const auto& [name, value, had] : saved_) {
      if (had) setenv(name.c_str(), value.c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

  std::string Root() const { return root_.string(); }
  std::string Home() const { return (root_ / "casa").string(); }
  std::string Desktop() const { return Home() + "/Scrivania"; }
  std::string Pictures() const { return Home() + "/Immagini"; }
  std::string Volume() const { return (root_ / "media" / "disco").string(); }
  std::string Table() const { return (root_ / "mounts").string(); }

  // Replaces the table in one step, as the kernel's changes.
  void Mount(const std::string& point, const std::string& type = "vfat") {
    std::filesystem::create_directories(point);
    mounts_.push_back("/dev/sdz1 " + point + " " + type + " rw 0 0");
    WriteTable();
  }
  void Unmount(const std::string& point) {
    // The blanks on both sides match the whole field: unmounting /media/a leaves a line for
    // /media/ab alone.
    std::erase_if(mounts_, [&](const std::string& line) { return line.find(" " + point + " ") != std::string::npos; });
    WriteTable();
  }

 private:
  void WriteTable() {
    const std::string next = Table() + ".nuova";
    {
      std::ofstream out(next);
      for (const auto& line : mounts_) out << line << "\n";
    }
    // The inner block has closed and flushed the stream by now, so a reader finds either the old
    // table or the complete new one.
    std::filesystem::rename(next, Table());
  }

  struct Saved {
    std::string name, value;
    bool had;
  };
  zyl::testing::ScopedUserData data_;
  std::filesystem::path root_;
  std::vector<Saved> saved_;
  std::vector<std::string> mounts_;
};

}  // namespace shelltest
