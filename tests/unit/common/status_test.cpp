// The words a Status gives: the system's own, to follow a colon.
#include "files/status.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(StatusTest, SaysWhatFailedInTheSystemsWords) {
  struct {
    common::Status status;
    bool ok;
    int error;
    const char* message;
  } cases[] = {
      {common::Status(), true, 0, ""},
      {common::Status::FromError(0), true, 0, ""},
      {common::Status::FromError(EACCES), false, EACCES, "Permission denied"},
      {common::Status::FromError(ENOENT), false, ENOENT, "No such file or directory"},
      {common::Status::FromError(ELOOP), false, ELOOP, "Too many levels of symbolic links"},
      {common::Status::NotRegularFile(), false, 0, "Not a regular file"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.status.ok(), c.ok) << c.message;
    EXPECT_EQ(c.status.error(), c.error) << c.message;
    EXPECT_EQ(c.status.message(), c.message);
  }
}

// An errno the system has no words for still fails, and still says so.
TEST(StatusTest, AnUnknownErrnoIsAFailureWithWords) {
  const common::Status status = common::Status::FromError(99999);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.error(), 99999);
  EXPECT_NE(status.message().find("nknown"), std::string::npos) << status.message();
}

}  // namespace
