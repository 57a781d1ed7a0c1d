/* The bare directory read, the floor under listing a folder in any
 * program: opendir, readdir to the end, closedir. Built by
 * desktop_bench.py, timed from its start to its end. */
#include <dirent.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  DIR* folder = opendir(argv[1]);
  if (folder == NULL) return 1;
  unsigned long count = 0;
  while (readdir(folder) != NULL) ++count;
  closedir(folder);
  printf("%lu\n", count);
  return 0;
}
