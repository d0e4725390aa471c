#include "runcontrol/run_outcome.h"

#include <gtest/gtest.h>

#include "runcontrol/run_state.h"

namespace karbex {
namespace {

TEST(RunOutcomeTest, ExitStatusTellsWhatHappened) {
  RunState finished;
  finished.RunFinished = true;
  RunState stopped;

  RunOutcome clean;
  EXPECT_EQ(clean.Status(finished), kExitOk);
  EXPECT_EQ(clean.Status(stopped), kExitStopped);

  RunOutcome failedUpload;
  failedUpload.RecordFailedDelivery("Transfert FTP : Erreur lors du transfert. ");
  EXPECT_EQ(failedUpload.Status(finished), kExitDeliveryFailed);

  RunOutcome failedMail;
  failedMail.RecordFailedDelivery("ERROR: refused");
  EXPECT_EQ(failedMail.Status(finished), kExitDeliveryFailed);

  RunOutcome error;
  error.RecordError("first");
  error.RecordError("second");
  EXPECT_EQ(error.Status(finished), kExitStopped);
  EXPECT_EQ(*error.Error(), "first");
}

}  // namespace
}  // namespace karbex
