// The words a Status gives: the system's, ready to follow a colon.
#include "core/support/status.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(StatusTest, SaysWhatFailedInTheSystemsWords) {
  struct {
    posix_dialog::Status status;
    bool ok;
    int error;
    const char* message;
  } cases[] = {
      {posix_dialog::Status(), true, 0, ""},
      {posix_dialog::Status::FromErrno(0), true, 0, ""},
      {posix_dialog::Status::FromErrno(EACCES), false, EACCES, "permission denied"},
      {posix_dialog::Status::FromErrno(ENOENT), false, ENOENT, "no such file or directory"},
      {posix_dialog::Status::FromErrno(ELOOP), false, ELOOP, "too many levels of symbolic links"},
      {posix_dialog::Status::NotRegularFile(), false, 0, "not a regular file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.status.ok(), c.ok) << c.message;
    EXPECT_EQ(c.status.error(), c.error) << c.message;
    EXPECT_EQ(c.status.message(), c.message);
  }
}

// An errno the system has no words for still fails, and still says so.
TEST(StatusTest, AnUnknownErrnoIsAFailureWithWords) {
  const posix_dialog::Status status = posix_dialog::Status::FromErrno(99999);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.error(), 99999);
  EXPECT_NE(status.message().find("nknown"), std::string::npos) << status.message();
}

}  // namespace
