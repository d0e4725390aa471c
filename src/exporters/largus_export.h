#pragma once
// The LArgus feed (option "LARGUS"): one quoted CSV file per dealer client,
// every file uploaded to the portal over one connection, and the data document
// with the run's edits kept as a dated copy.
namespace karbex {

class RunContext;

void ExportLArgus(RunContext& context);

}  // namespace karbex
