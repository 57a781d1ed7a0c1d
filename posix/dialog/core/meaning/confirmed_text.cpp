// The rules of a confirmed text.
#include "core/meaning/confirmed_text.h"

#include <optional>
#include <utility>

#include "core/folders/folder_listing.h"
#include "core/names/name_fold.h"
#include "core/names/pasted_path.h"
#include "core/names/path_text.h"
#include "core/support/words.h"
#include "i18n.h"

namespace posix_dialog {
namespace {

class SystemNameLookup : public NameLookup {
 public:
  FileFacts Probe(const std::string& path) const override { return common::ProbeFile(path); }
  Status List(const std::string& folder, std::vector<std::string>* names) const override {
    std::vector<FolderEntry> entries;
    const Status status = ListFolderEntries(folder, &entries);
    names->clear();
    for (FolderEntry& entry : entries) names->push_back(std::move(entry.name));
    return status;
  }
  Status CanRead(const std::string& path) const override {
    common::RegularFile file;
    return common::RegularFile::Open(path, &file);
  }
};

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

bool Exists(FileFacts::Kind kind) {
  return kind != FileFacts::kMissing && kind != FileFacts::kBrokenLink;
}

std::string StripQuotes(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

bool IsPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

Meaning Stay(std::string message) {
  Meaning meaning;
  meaning.kind = Meaning::kStay;
  meaning.message = std::move(message);
  return meaning;
}

Meaning Found(Meaning::Kind kind, std::string path) {
  Meaning meaning;
  meaning.kind = kind;
  meaning.path = std::move(path);
  return meaning;
}

class Interpreter {
 public:
  Interpreter(const std::string& folder, const NameRules& rules, const NameLookup& lookup)
      : folder_(folder), rules_(rules), lookup_(lookup) {}

  // What an existing thing at `path` means, or nothing when there is none.
  // `name` is what the messages quote.
  std::optional<Meaning> Existing(const std::string& path, const std::string& name) const {
    const FileFacts facts = lookup_.Probe(path);
    switch (facts.kind) {
      case FileFacts::kFolder: return Found(Meaning::kOpenFolder, path);
      case FileFacts::kRegular: return PickFile(path, name);
      case FileFacts::kOther: return CannotOpen(name, Status::NotRegularFile().message());
      case FileFacts::kInaccessible: return CannotOpen(name, facts.status.message());
      case FileFacts::kBrokenLink:
      case FileFacts::kMissing: break;
    }
    return std::nullopt;
  }

  // `name` as it is, or with the default extension: only what exists. A
  // folder first; then, for a name without an extension, the file with
  // the default one (even beside a file without it: that is the file the
  // request is for); then whatever else the name itself is.
  std::optional<Meaning> Exactly(const std::string& name) const {
    if (Blank(name)) return std::nullopt;
    const std::string path = ResolveName(folder_, name, rules_.home);
    const FileFacts facts = lookup_.Probe(path);
    if (facts.kind == FileFacts::kFolder) return Found(Meaning::kOpenFolder, path);
    if (!HasExtension(path) && !rules_.default_extension.empty()) {
      const std::string with_extension = path + "." + rules_.default_extension;
      const FileFacts with = lookup_.Probe(with_extension);
      if (with.kind == FileFacts::kRegular) {
        return PickFile(with_extension, LastComponent(with_extension));
      }
      if (with.kind == FileFacts::kOther && !Exists(facts.kind)) {
        return CannotOpen(LastComponent(with_extension), Status::NotRegularFile().message());
      }
    }
    return Existing(path, name);
  }

  // Everything `text` may mean, the whole text being the name.
  Meaning Whole(const std::string& text) const {
    const std::string name = StripQuotes(text);
    if (Blank(name)) return Meaning();
    if (std::optional<Meaning> meaning = Exactly(name)) return *meaning;
    const std::string path = ResolveName(folder_, name, rules_.home);
    const std::string leaf = LastComponent(path);
    if (IsPattern(leaf)) return Filter(name, path, leaf);
    if (std::optional<Meaning> meaning = OtherSpelling(path, name)) return *meaning;
    // Terminals that do not mark a paste send it as typed keys: a dropped
    // file's path arrives quoted, escaped or as a URI.
    const std::string decoded = PastedPath(text);
    if (decoded != text) {
      if (std::optional<Meaning> meaning = Exactly(decoded)) return *meaning;
    }
    if (lookup_.Probe(path).kind == FileFacts::kBrokenLink) {
      return CannotOpen(name, _("Broken link"));
    }
    // TRANSLATORS: %s is the name typed, in quotes.
    if (rules_.must_exist) return Stay(Fill(_("File does not exist: %s"), {Quoted(name)}));
    return Pick(path);
  }

 private:
  Meaning Pick(const std::string& path) const {
    // The result is printed as one line: a path that could break it is
    // refused rather than escaped, so the caller always gets the exact bytes.
    if (HasControlByte(path)) {
      return Stay(
          // TRANSLATORS: %s is the path, in quotes.
          Fill(_("The path is not valid: it holds a control character: %s"), {Quoted(path)}));
    }
    return Found(Meaning::kPick, path);
  }

  // An existing regular file: picked, unless it will not open for reading;
  // then the person is asked (`name` is what the question quotes).
  Meaning PickFile(const std::string& path, const std::string& name) const {
    Meaning meaning = Pick(path);
    if (meaning.kind != Meaning::kPick) return meaning;
    const Status readable = lookup_.CanRead(path);
    if (!readable.ok()) {
      meaning.kind = Meaning::kAsk;
      // TRANSLATORS: %1$s is a file's name in quotes, %2$s the system's reason.
      meaning.message = Fill(_("Cannot read %1$s: %2$s"), {Quoted(name), readable.message()});
    }
    return meaning;
  }

  static Meaning CannotOpen(const std::string& name, const std::string& reason) {
    // TRANSLATORS: %1$s is a name in quotes, %2$s the system's reason.
    return Stay(Fill(_("Cannot open %1$s: %2$s"), {Quoted(name), reason}));
  }

  // A pattern, in the folder before it when the text names one.
  Meaning Filter(const std::string& name, const std::string& path, const std::string& leaf) const {
    Meaning meaning;
    meaning.kind = Meaning::kFilter;
    meaning.pattern = leaf;
    if (name.find('/') == std::string::npos) return meaning;
    const std::string parent = ParentOf(path);
    const FileFacts facts = lookup_.Probe(parent);
    if (facts.kind == FileFacts::kFolder) {
      meaning.path = parent;
      return meaning;
    }
    const std::string folder_text = name.substr(0, name.rfind('/') + 1);
    if (facts.kind == FileFacts::kInaccessible)
      return CannotOpen(folder_text, facts.status.message());
    // TRANSLATORS: %s is a folder's name as typed, in quotes.
    return Stay(Fill(_("Folder does not exist: %s"), {Quoted(folder_text)}));
  }

  // The names in `folder` that are `wanted` but for letter case or Unicode
  // normalization: those that differ only in normalization, when there
  // are any, else all.
  std::vector<std::string> Spellings(const std::string& folder, const std::string& wanted) const {
    std::vector<std::string> names;
    if (!lookup_.List(folder, &names).ok() && names.empty()) return {};
    const std::string folded = FoldName(wanted);
    const std::string composed = ComposedName(wanted);
    std::vector<std::string> alike, same;
    for (const std::string& name : names) {
      if (FoldName(name) != folded) continue;
      alike.push_back(name);
      if (ComposedName(name) == composed) same.push_back(name);
    }
    return same.empty() ? alike : same;
  }

  // The path spelled as stored, where each missing component of `path`
  // has one stored spelling that differs only in case or normalization (the
  // last one also with the default extension).
  std::optional<Meaning> OtherSpelling(const std::string& path, const std::string& name) const {
    std::string at = "/";
    std::size_t start = 1;
    while (start <= path.size()) {
      std::size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      const std::string part = path.substr(start, end - start);
      const bool last = end == path.size();
      start = end + 1;
      if (part.empty()) continue;
      const std::string exact = ChildPath(at, part);
      if (Exists(lookup_.Probe(exact).kind)) {
        at = exact;
        continue;
      }
      std::vector<std::string> found = Spellings(at, part);
      if (found.empty() && last && !HasExtension(part) && !rules_.default_extension.empty()) {
        found = Spellings(at, part + "." + rules_.default_extension);
      }
      if (found.empty()) return std::nullopt;
      if (found.size() > 1) {
        std::string listed;
        for (const std::string& spelling : found)
          listed += (listed.empty() ? "" : ", ") + Quoted(spelling);
        // TRANSLATORS: %1$s is the name typed, %2$s the names on disk, each in quotes.
        return Stay(Fill(_("Several names match %1$s: %2$s"), {Quoted(name), listed}));
      }
      at = ChildPath(at, found.front());
    }
    return Existing(at, name);
  }

  const std::string& folder_;
  const NameRules& rules_;
  const NameLookup& lookup_;
};

}  // namespace

const NameLookup& SystemLookup() {
  static const SystemNameLookup lookup;
  return lookup;
}

Meaning InterpretConfirmedText(const ConfirmedText& text, const std::string& folder,
                               const NameRules& rules, const NameLookup& lookup) {
  const Interpreter interpreter(folder, rules, lookup);
  if (text.picked) {
    if (text.shown.empty()) return Meaning();
    const std::string path = ChildPath(folder, text.shown);
    if (std::optional<Meaning> meaning = interpreter.Existing(path, text.shown)) return *meaning;
    // Gone since it was listed.
    // TRANSLATORS: %s is the name, in quotes.
    return Stay(Fill(_("File does not exist: %s"), {Quoted(text.shown)}));
  }
  // A stray space, or a completion offered for nothing typed, is no choice.
  if (Blank(text.typed)) return Meaning();
  if (text.typed != text.shown) {
    if (std::optional<Meaning> meaning = interpreter.Exactly(StripQuotes(text.typed))) {
      return *meaning;
    }
  }
  return interpreter.Whole(text.shown);
}

}  // namespace posix_dialog
