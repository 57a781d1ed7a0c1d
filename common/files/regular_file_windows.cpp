// Files on Windows: attributes, and ReadFile at an offset.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>

#include "files/regular_file.h"

namespace common {
namespace {

HANDLE AsHandle(std::intptr_t bits) { return reinterpret_cast<HANDLE>(bits); }

// FILETIME counts 100 ns from 1601; time_t seconds from 1970.
std::time_t UnixTime(const FILETIME& time) {
  const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  constexpr ULONGLONG kEpochDifference = 116444736000000000ULL;
  if (ticks < kEpochDifference) return 0;
  return static_cast<std::time_t>((ticks - kEpochDifference) / 10000000ULL);
}

}  // namespace

FileFacts ProbeFile(const std::string& path) {
  FileFacts facts;
  WIN32_FILE_ATTRIBUTE_DATA info;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &info)) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      facts.kind = FileFacts::kMissing;
    } else {
      facts.kind = FileFacts::kInaccessible;
      facts.status = Status::FromError(static_cast<int>(error));
    }
    return facts;
  }
  facts.modified = UnixTime(info.ftLastWriteTime);
  if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    facts.kind = FileFacts::kFolder;
    return facts;
  }
  facts.kind = FileFacts::kRegular;
  facts.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return facts;
}

Status RegularFile::Open(const std::string& path, RegularFile* file) {
  file->Close();
  // Others may go on writing, renaming or deleting it while it is read:
  // a preview must never get in the way of the program that owns the file.
  const HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Status::FromError(static_cast<int>(GetLastError()));
  // A pipe or a device (CON, NUL, COM1) opens like a file but is none.
  BY_HANDLE_FILE_INFORMATION info;
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(handle);
    return Status::NotRegularFile();
  }
  file->handle_ = reinterpret_cast<std::intptr_t>(handle);
  file->size_ = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  return Status();
}

std::size_t RegularFile::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  std::size_t done = 0;
  while (done < size) {
    OVERLAPPED at = {};
    const std::uint64_t position = offset + done;
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(AsHandle(handle_), static_cast<char*>(buffer) + done, want, &got, &at) ||
        got == 0) {
      break;
    }
    done += got;
  }
  return done;
}

void RegularFile::Close() {
  if (handle_ != kClosed) CloseHandle(AsHandle(handle_));
  handle_ = kClosed;
  size_ = 0;
}

}  // namespace common
