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
  clean.RecordDelivery("Transfert FTP OK : ", true);
  EXPECT_EQ(clean.Status(finished), kExitOk);
  EXPECT_EQ(clean.Status(stopped), kExitStopped);

  RunOutcome failedUpload;
  failedUpload.RecordDelivery("Transfert FTP : Erreur lors du transfert. ", false);
  failedUpload.RecordDelivery("Transfert FTP OK : ", true);
  EXPECT_EQ(failedUpload.Status(finished), kExitDeliveryFailed);
  EXPECT_EQ(failedUpload.Deliveries().size(), 2u);
  EXPECT_EQ(failedUpload.FailedDeliveries(), std::vector<std::string>{"Transfert FTP : Erreur lors du transfert. "});

  RunOutcome failedMail;
  failedMail.RecordDelivery("ERROR: refused", false);
  EXPECT_EQ(failedMail.Status(finished), kExitDeliveryFailed);

  RunOutcome error;
  error.RecordError("first");
  error.RecordError("second");
  EXPECT_EQ(error.Status(finished), kExitStopped);
  EXPECT_EQ(*error.Error(), "first");
}

}  // namespace
}  // namespace karbex
