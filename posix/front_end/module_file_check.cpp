// ELF headers read with pread: nothing is mapped until they add up.
#include "front_end/module_file_check.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace posix_dialog {
namespace {

using Header = ElfW(Ehdr);
using Segment = ElfW(Phdr);

// Judges an ELF file by its headers alone, read through a descriptor. ModuleFileLoadable goes from
// the fixed header to the program headers and then to the segments' extents, each step relying on
// what the one before proved; Within does the bounds checks and Fail words the first refusal.
// ProgramMachine reads the running program's own header to give the machine number to compare
// with.
constexpr unsigned char kClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
// A module is a few megabytes; a header claiming more is not one.
constexpr std::uint64_t kMostHeaders = 1 << 16;

bool ReadAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  auto* bytes = static_cast<unsigned char*>(into);
  while (size > 0) {
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped; end of
    // file counts as failure, like an error.
    const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
    if (got <= 0) return false;
    bytes += got;
    size -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

bool LittleEndian() {
  const std::uint16_t one = 1;
  unsigned char first;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

// `offset` + `size` lies within `file_size`, without overflow.
bool Within(std::uint64_t offset, std::uint64_t size, std::uint64_t file_size) {
  // The subtraction cannot wrap once the first test holds: in a file of 100 bytes, offset 90 with
  // size 20 fails because only 10 remain.
  return offset <= file_size && size <= file_size - offset;
}

bool Fail(std::string* why, const char* text) {
  *why = text;
  return false;
}

}  // namespace

bool ModuleFileLoadable(int fd, unsigned machine, std::string* why) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return Fail(why, "not a regular file");
  const auto file_size = static_cast<std::uint64_t>(info.st_size);
  Header header;
  if (file_size < sizeof(header) || !ReadAt(fd, &header, sizeof(header), 0)) {
    return Fail(why, "shorter than an ELF header");
  }
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return Fail(why, "not an ELF file");
  if (header.e_ident[EI_CLASS] != kClass ||
      header.e_ident[EI_DATA] != (LittleEndian() ? ELFDATA2LSB : ELFDATA2MSB)) {
    return Fail(why, "built for another word size or byte order");
  }
  if (header.e_type != ET_DYN) return Fail(why, "not a shared object");
  // A machine of 0, which ProgramMachine gives when it cannot read its header, skips this test.
  if (machine != 0 && header.e_machine != machine) return Fail(why, "built for another machine");
  // The table is read straight into an array of Segment, so the entry size must match exactly.
  if (header.e_phentsize != sizeof(Segment) || header.e_phnum == 0) {
    return Fail(why, "no program headers");
  }
  // The limit is applied to bytes, not entries: with 56-byte headers, 65536 allows 1170 of them.
  const std::uint64_t segments_size = std::uint64_t{header.e_phnum} * sizeof(Segment);
  if (segments_size > kMostHeaders || !Within(header.e_phoff, segments_size, file_size)) {
    return Fail(why, "program headers past the end of the file");
  }
  if (header.e_shoff != 0 &&
      !Within(header.e_shoff, std::uint64_t{header.e_shnum} * header.e_shentsize, file_size)) {
    return Fail(why, "section headers past the end of the file: truncated");
  }
  std::vector<Segment> segments(header.e_phnum);
  if (!ReadAt(fd, segments.data(), segments_size, header.e_phoff)) {
    return Fail(why, "program headers unreadable");
  }
  for (const Segment& segment : segments) {
    if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC) continue;
    // The size in the file counts, not the size in memory, which may rightly be larger for
    // zero-filled data.
    if (!Within(segment.p_offset, segment.p_filesz, file_size)) {
      return Fail(why, "a segment past the end of the file: truncated");
    }
  }
  return true;
}

unsigned ProgramMachine() {
  const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  Header header;
  const bool read = ReadAt(fd, &header, sizeof(header), 0);
  close(fd);
  return read && std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 ? header.e_machine : 0;
}

}  // namespace posix_dialog
