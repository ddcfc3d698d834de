/*
 * Drives the superimposition command. It parses the command's tokens into a request, then either
 * sends it to a side task (normalizing to a reference, sums of squares, restoring, saving) or
 * hands it to the engine for a fit, acting as the engine's observer. During a fit the engine gets
 * *this and calls back step, iteration, residuals and the sliding reports. say prints through the
 * UI and also adds the text to the data set's program comments, note only records it, and
 * ui_.showText only prints. The progress line is created on the first iteration report and dropped
 * again by fitEnded, so each fit starts with a fresh one.
 */
#include "analysis/superimposition/superimposition.h"

#include <cstdio>
#include <string>

#include "core/command_line.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/landmark_matrix.h"
#include "data/run_seed.h"
#include "files/native/native_writer.h"
#include "ui/formatting.h"
#include "ui/progress_line.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// kStrict, like any value outside the listed cases, falls out of the switch and gets the strict
// label.
const char* restoreLabel(RestoreKind kind) {
  switch (kind) {
    case RestoreKind::kPrescale:
      return "PRESCALE...";
    case RestoreKind::kScale:
      return "SCALE...";
    case RestoreKind::kTranslation:
      return "TRANSLATION...";
    case RestoreKind::kRotation:
      return "ROTATION...";
    case RestoreKind::kStrict:
      break;
  }
  return "STRICT...";
}

// Same fall-through as restoreLabel: kStrict and unlisted values get the strict-fitting title.
const char* restoreTitle(RestoreKind kind) {
  switch (kind) {
    case RestoreKind::kPrescale:
      return "Restoring prescale... ";
    case RestoreKind::kScale:
      return "Restoring scale... ";
    case RestoreKind::kTranslation:
      return "Restoring translation. ";
    case RestoreKind::kRotation:
      return "Restoring rotation... ";
    case RestoreKind::kStrict:
      break;
  }
  return "Applying strict-fitting parameters ... ";
}

}  // namespace

mSuperimpositionClass::mSuperimpositionClass(Context& context, DataSet* dataSet)
    : context_(context), ui_(context.ui), engine_(context, dataSet) {}

mSuperimpositionClass::~mSuperimpositionClass() = default;

// Folds each object's recorded fit scale into its sizeFactor before the results go. Only the first
// min(objects, records) objects change, so a record list shorter than the objects leaves the rest
// as they are.
void mSuperimpositionClass::beforeResultsCleared() {
  DataSet* set = dataSet();
  if (set == nullptr) return;
  const std::vector<ObjectTransform>& records = transforms();
  for (std::size_t k = 0; k < set->objects.size() && k < records.size(); ++k) {
    set->objects[k]->sizeFactor *= records[k].factor();
  }
}

void mSuperimpositionClass::say(const std::string& text) {
  // Shown in any case; recorded as a program comment only while a data set is attached.
  ui_.showText(text);
  if (dataSet() != nullptr) dataSet()->addProgramComment(text);
}

void mSuperimpositionClass::note(const std::string& text) {
  if (dataSet() != nullptr) dataSet()->addProgramComment(text);
}

void mSuperimpositionClass::command(Context& /*context*/, CommandLine& line) {
  // The context argument is not used; the class works through the context_ it was built with.
  run(line.tokens);
}

bool mSuperimpositionClass::run(TokenArray& tokens) {
  const std::optional<SuperimpositionRequest> request = parseSuperimpositionRequest(ui_, tokens);
  // No message is shown here when parsing gives nothing; false is returned as it is.
  return request && run(*request);
}

bool mSuperimpositionClass::run(const SuperimpositionRequest& request) {
  using Method = SuperimpositionRequest::Method;
  const SuperimpositionOptions& options = superimpositionOptions(context_);
  const bool sliding = options.semilandmarks != SemilandmarkSliding::kOff;
  // The checks run in a fixed order, and the first flag set decides the request. Sliding forbids a
  // group fit before byGroups is acted on. Normalize, sums of squares, restore and save each end
  // the call before any fit is tried.
  if (request.byGroups && sliding) {
    ui_.showError(
        "Semilandmarks slide in a fit of all objects together: use super gpa, or set super "
        "semilandmarks off.");
    return false;
  }
  if (request.byGroups) return fitByGroups(request);
  if (request.normalize) {
    if (!request.lsReference) {
      ui_.showError("Normalize how?");
      return false;
    }
    return normalizeLSReference();
  }
  if (request.sumOfSquares) {
    if (request.sumOfSquaresTo.empty()) {
      ui_.showError("SS to what?");
      return false;
    }
    return sumOfSquaresRun(request.sumOfSquaresTo);
  }
  if (request.restore) {
    if (!request.restoreKind) {
      ui_.showError("What to restore?");
      return false;
    }
    // The request reports its own troubles; the command itself goes on as a success.
    restore(*request.restoreKind);
    return true;
  }
  if (request.save) {
    if (!request.saveMeans && !request.saveScales && !request.savePrescales) {
      ui_.showError("Can't determine what to save.");
      return false;
    }
    // A request of fewer than four words is taken to carry no file name; otherwise the last word
    // names the file, joined to the dtaDir directory.
    if (request.wordCount < 4) {
      ui_.showError("No filename found.");
      return false;
    }
    return saveResults(makePath(context_.options.dtaDir, request.lastWord), request.saveMeans,
                       request.savePrescales, request.saveScales);
  }
  // kGrf and kRf are recognised but unavailable, and kNone is an unknown request; every other
  // method falls through to a fit.
  switch (request.method) {
    case Method::kGrf:
      ui_.showText("Not yet able to GRF.");
      return false;
    case Method::kRf:
      ui_.showText("Not yet able to RF.");
      return false;
    case Method::kNone:
      ui_.showError("Unrecognized request. See 'help list superimposition'.");
      return false;
    default:
      break;
  }
  FitRequest fit = request.fit();
  // The sliding setting comes from the options, not from the request, so every fit uses the
  // current option value.
  fit.sliding = options.semilandmarks;
  return engine_.superimpose(fit, *this);
}

void mSuperimpositionClass::reportResiduals(const ResidualStats& stats, const std::string& label,
                                            bool record) {
  const ProgramOptions& options = context_.options;
  const bool full = options.fullPrecision;
  char count[64];
  // In full precision the width is 0, so n prints unpadded after an extra space. Otherwise it is
  // right-aligned in fieldWidth columns: n = 42 with width 6 gives "    42".
  std::snprintf(count, sizeof count, "%*d", full ? 0 : options.fieldWidth, stats.n);
  const std::string lines[3] = {
      " " + label + " n    :" + (full ? " " : "") + count,
      " " + label + " sumD :" + formatNumber(options, stats.sumD, full),
      " " + label + " sumD2:" + formatNumber(options, stats.sumD2, full),
  };
  // The blank line before the block is only shown; record decides whether the three lines also
  // reach the program comments.
  ui_.showText("");
  for (const std::string& line : lines) {
    if (record) {
      say(line);
    } else {
      ui_.showText(line);
    }
  }
}

bool mSuperimpositionClass::normalizeLSReference() {
  if (dataSet() == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  note("");
  note("LS REFERENCE NORMALIZATION");
  // Without a reference, one is created and loaded before the residuals; an existing one is used
  // as it stands.
  if (engine_.reference() == nullptr) {
    engine_.ensureReference();
    ui_.showText("Loading reference configuration... ");
    note("");
    note("Loading reference configuration... ");
    engine_.prepareReference(*this);
  } else {
    ui_.showText("Using existing reference configuration... ");
    note("");
    note("Using existing reference configuration... ");
  }
  say("Initial residuals... ");
  return engine_.normalizeToReference(*this);
}

bool mSuperimpositionClass::sumOfSquaresRun(const std::string& what) {
  bool ok = true;
  // "ref" loads the reference and "mean" computes the mean as reference. Any other word measures
  // against the current reference, which must exist and hold at least one point.
  if (what == "ref") {
    ui_.showText("Loading reference configuration... ");
    ok = engine_.prepareReference(*this);
  } else if (what == "mean") {
    ui_.showText("Computing mean configuration... ");
    ok = engine_.meanReference();
  } else {
    if (dataSet() == nullptr) {
      ui_.showError("No data.");
      return false;
    }
    // Residuals to the current reference need one: before any fit there is none.
    if (engine_.reference() == nullptr || engine_.reference()->points.count() == 0) {
      ui_.showError("No fitted reference yet: run super gpa (or opa) first.");
      return false;
    }
  }
  if (!ok) return false;
  ui_.showText("Residuals... ");
  ResidualStats stats;
  if (!engine_.computeResiduals(stats)) return false;
  // With the label "  " and record false, these residuals are shown but not added to the program
  // comments.
  reportResiduals(stats, "  ", false);
  return true;
}

bool mSuperimpositionClass::saveResults(const std::string& path, bool means, bool prescales,
                                        bool scales) {
  DataSet out;
  // Saving needs the engine to fill the fresh data set first; if it cannot, no file is written.
  return engine_.resultsForSaving(out, means, prescales, scales) &&
         saveDataSet(context_, out, path);
}

void mSuperimpositionClass::dataRefused(const LandmarkFault& fault) {
  const std::string line = dataSetFaultNote(fault);
  // An empty fault note shows nothing.
  if (!line.empty()) ui_.showText(line);
}

void mSuperimpositionClass::randomReference(int object, std::uint32_t seed) {
  ui_.showText(" Initial reference: object " + std::to_string(object) + " (random).");
  reportRunSeed(context_, seed);
}

void mSuperimpositionClass::fitStarted(bool generalized) {
  note("");
  note(generalized ? "GENERALIZED PROCRUSTES ANALYSIS (GPA)"
                   : "ORDINARY PROCRUSTES ANALYSIS (OPA)");
  note("");
  listSuperimpositionOptions(ui_, context_.options, superimpositionOptions(context_), true,
                             dataSet());
  note("");
}

void mSuperimpositionClass::bookstein(int b1, int b2) {
  note("");
  note("BOOKSTEIN SUPERIMPOSITION");
  note(printed("Baseline: %d %d", b1, b2));
  note("");
}

void mSuperimpositionClass::restoreStarted(RestoreKind kind) {
  note("");
  note(std::string("RESTORING ") + restoreLabel(kind));
  note("");
}

void mSuperimpositionClass::restoring(RestoreKind kind) {
  ui_.showText("");
  ui_.showText(restoreTitle(kind));
  ui_.showText("");
}

void mSuperimpositionClass::step(Step step) {
  // Most steps go through say, so they are also recorded. Strict fitting is only shown, and the
  // aligning steps are only recorded, apart from one blank shown line.
  switch (step) {
    case Step::kNormalizing:
      say("");
      say("Normalizing...");
      return;
    case Step::kFitting:
      say("");
      say("Fitting...");
      return;
    case Step::kFinalScaling:
      say("");
      say("Final scaling...");
      return;
    case Step::kFinalOrientation:
      say("Final orientation...");
      return;
    case Step::kStrictFitting:
      ui_.showText("");
      ui_.showText("Strict fitting...");
      ui_.showText("");
      return;
    case Step::kResidualsToCurrent:
      say("Residuals to current reference. ");
      return;
    case Step::kAfterResidualsToCurrent:
      say("");
      return;
    case Step::kComputingMean:
      say("Computing mean configuration... ");
      return;
    case Step::kResidualsToMean:
      say("Residuals to mean... ");
      return;
    case Step::kComputingNewMean:
      say("Computing new mean configuration... ");
      return;
    case Step::kResidualsToNewMean:
      say("Residuals to new mean... ");
      return;
    case Step::kAligning:
      note("");
      note("Aligning...");
      return;
    case Step::kAligned:
      note("");
      ui_.showText("");
      return;
    case Step::kRecomputingGroupMeans:
      say("Recomputing group means... ");
      return;
    case Step::kFinalResiduals:
      say("Final residuals... ");
      return;
  }
}

void mSuperimpositionClass::residuals(const std::string& label, const ResidualStats& stats,
                                      bool record) {
  reportResiduals(stats, label, record);
}

void mSuperimpositionClass::missingData(Stage stage, int object) {
  // In the fitting and final-scaling messages, object 0 names the reference; the prescaling
  // message prints the number as given.
  const std::string who = object == 0 ? "reference" : printed("object %d", object);
  switch (stage) {
    case Stage::kPrescaling:
      say(printed(" Prescaling -> obj. %d has missing data.", object));
      return;
    case Stage::kFitting:
      say(" Fitting -> " + who + " has missing data.");
      return;
    case Stage::kFinalScaling:
      say(" Final scaling -> " + who + " has missing data.");
      return;
  }
}

void mSuperimpositionClass::prescaling(PrescalingKind kind) {
  ui_.showText("");
  switch (kind) {
    // The two lambda kinds have their own wording; every other kind is named by prescalingName.
    case PrescalingKind::kLambda:
      ui_.showText("Executing lambda prescaling.");
      return;
    case PrescalingKind::kLambdaPlus1:
      ui_.showText("Executing lambda+1 prescaling.");
      return;
    default:
      ui_.showText("Prescaling (" + std::string(prescalingName(kind)) + ")...");
      return;
  }
}

void mSuperimpositionClass::noMeasurements() {
  ui_.showText("");
  ui_.showText(" * No measurements available for prescaling.");
}

void mSuperimpositionClass::noPrescaleMeasurement(int object) {
  say(printed(" * No prescale measurement for object %d", object));
}

// A fit of many objects can take a while; past a second the terminal shows which iteration
// runs. The residuals printed after each fit clear the line.
void mSuperimpositionClass::iteration(int iteration) {
  // The line is made on demand and reused until fitEnded resets it; due() decides when a redraw is
  // shown.
  if (!progress_) progress_ = std::make_unique<ProgressLine>(ui_);
  if (progress_->due()) progress_->show(printed(" Fitting: iteration %d", iteration));
}

void mSuperimpositionClass::criterion(double value) {
  say(" criterion: " + formatNumber(context_.options, value, true));
}

void mSuperimpositionClass::iterationLimit(int limit) {
  say(printed(" *** stopping after maximum (%d) iterations. ***", limit));
}

void mSuperimpositionClass::fitEnded() {
  progress_.reset();
}

void mSuperimpositionClass::slidingStarted(int landmarks, int semilandmarks, int sliding,
                                           SemilandmarkSliding criterion) {
  say(printed(
      " Semilandmarks: %d after %d landmarks, %d of them sliding (%s).", semilandmarks, landmarks,
      sliding,
      criterion == SemilandmarkSliding::kBending ? "bending energy" : "Procrustes distance"));
}

void mSuperimpositionClass::slidingCriterion(int iteration, double value) {
  // Index 0 is the criterion before the first slide, so it opens the sliding block. Later indices
  // are iterations, printed as " slide2 criterion: " and so on.
  if (iteration == 0) {
    say("");
    say("Sliding...");
    say(" start criterion: " + formatNumber(context_.options, value, true));
    return;
  }
  say(printed(" slide%d criterion: ", iteration) + formatNumber(context_.options, value, true));
}

void mSuperimpositionClass::slidingLimit(int limit) {
  say(printed(" *** stopping after maximum (%d) sliding iterations. ***", limit));
}

void mSuperimpositionClass::projected() {
  say("Projected into the tangent space at the mean.");
}

void mSuperimpositionClass::dataRestored() {
  // Only shown, not recorded in the program comments.
  ui_.showText(" The data are as they were before the fit.");
}

}  // namespace talvex
