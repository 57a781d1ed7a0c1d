// The naming rule of the confirmation filter, apart from any dialog.
#pragma once

// Returns true when a confirmed name must be refused: a shortcut (extension
// ".lnk" in any letter case) or a name without an extension. Only the text
// after the last backslash of `path` is judged; when `path` holds no
// backslash, `fallbackName` is judged whole instead. Null texts count as
// missing: a null path has no backslash, and a missing fallback is refused.
bool ShouldRefuseFile(const char* path, const char* fallbackName);
