/* The directory-reading floor: one bare getdents64 pass over a folder,
 * counting its entries (printed), with nothing sorted, stat()ed or written
 * per entry. Built by dialog_bench.py. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 1;
  static char buffer[1 << 16];
  long entries = 0;
  for (;;) {
    const ssize_t got = getdents64(fd, buffer, sizeof buffer);
    if (got < 0) return 1;
    if (got == 0) break;
    for (ssize_t at = 0; at < got; at += ((struct dirent64*)(buffer + at))->d_reclen) ++entries;
  }
  printf("%ld\n", entries);
  return 0;
}
