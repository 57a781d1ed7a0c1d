// A test-only preload library that makes the file system stall, as an
// unreachable network mount does: opendir() of a path holding "STALLOPEN",
// stat() of a path holding "STALLSTAT", and readdir() of a folder whose path
// holds "STALLREAD" after its first five entries, each wait until the file
// named by $STALL_RELEASE exists (two minutes at the most).
//
// It also makes pthread_create() fail, as in a process that can start no
// more threads, once the file named by $NO_THREADS exists.
//
// Usage: LD_PRELOAD=libstall_preload.so STALL_RELEASE=/tmp/x program
#include <dirent.h>
#include <dlfcn.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace {

void WaitForRelease() {
  const char* release = std::getenv("STALL_RELEASE");
  if (release == nullptr) return;
  for (int i = 0; i < 2400 && access(release, F_OK) != 0; ++i) usleep(50 * 1000);
}

bool Marked(const char* path, const char* marker) {
  return path != nullptr && std::strstr(path, marker) != nullptr;
}

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::mutex g_mutex;
std::set<DIR*> g_slow_dirs;  // opened for a STALLREAD path
int g_entries_read = 0;

}  // namespace

extern "C" {

DIR* opendir(const char* path) {
  static auto real = Next<DIR* (*)(const char*)>("opendir");
  if (Marked(path, "STALLOPEN")) WaitForRelease();
  DIR* dir = real(path);
  if (dir != nullptr && Marked(path, "STALLREAD")) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_slow_dirs.insert(dir);
    g_entries_read = 0;
  }
  return dir;
}

struct dirent* readdir(DIR* dir) {
  static auto real = Next<struct dirent* (*)(DIR*)>("readdir");
  bool stall = false;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_slow_dirs.count(dir) != 0) stall = ++g_entries_read == 6;
  }
  if (stall) WaitForRelease();
  return real(dir);
}

int closedir(DIR* dir) {
  static auto real = Next<int (*)(DIR*)>("closedir");
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_slow_dirs.erase(dir);
  }
  return real(dir);
}

int stat(const char* path, struct stat* info) {
  static auto real = Next<int (*)(const char*, struct stat*)>("stat");
  if (Marked(path, "STALLSTAT")) WaitForRelease();
  return real(path, info);
}

int stat64(const char* path, struct stat64* info) {
  static auto real = Next<int (*)(const char*, struct stat64*)>("stat64");
  if (Marked(path, "STALLSTAT")) WaitForRelease();
  return real(path, info);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                   void* argument) {
  static auto real =
      Next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
  const char* flag = std::getenv("NO_THREADS");
  if (flag != nullptr && access(flag, F_OK) == 0) return EAGAIN;
  return real(thread, attributes, start, argument);
}

}  // extern "C"
