// The naming rule of the confirmation filter, apart from any dialog.
#pragma once

// Returns true when a confirmed name must be refused: a shortcut (extension
// ".lnk" in any letter case) or a name without an extension. Only the text
// after the last path separator of `path` is judged (a backslash on Windows,
// '/' on POSIX); when `path` holds none, `fallbackName` is judged whole
// instead. Null texts count as missing: a null path has no separator, and a
// missing fallback is refused.
bool ShouldRefuseFile(const char* path, const char* fallbackName);
