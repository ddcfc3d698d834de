#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::ScratchDirectory;
using testing::TestContext;

// Labels as a format that takes one word per label gives them back.
std::string asOneWord(const std::string& label) {
  std::string word = label;
  for (char& c : word) {
    if (c == ' ') c = '_';
  }
  return word;
}
std::string asWritten(const std::string& label) {
  return label;
}

// Three wings with values that need every digit, one label with a blank, a missing point and
// plot links.
std::unique_ptr<DataSet> makeWings(TestContext& t) {
  auto set = std::make_unique<DataSet>();
  set->fileName = "wings.txt";
  set->setMissingValue("-999");
  const char* labels[] = {"left wing", "w2", "w3"};
  for (int k = 0; k < 3; ++k) {
    DataObject* o = set->addObject(t.context, labels[k], false);
    double values[] = {1.23456789 + k, -0.5, 1e-5 * (k + 1), 0.987654321 + k, 250.125, -k - 0.1};
    for (int p = 0; p < 3; ++p) {
      bool missing = k == 1 && p == 1;
      o->addPoint(t.ui(), "", missing ? nullptr : values + 2 * p, missing);
    }
  }
  set->addPlotLink(1, 2);
  set->addPlotLink(2, 3);
  return set;
}

struct RoundTrip {
  std::string name;
  std::vector<std::string> commands;         // the export, then what reads the file back
  std::string (*label)(const std::string&);  // null: the format holds no labels
  bool missingPoints;                        // the format can mark a point missing
  bool links;                                // the format holds the plot links and nothing else
};

TEST(ExportRoundTrip, WhatIsExportedReadsBackAsTheSameData) {
  const RoundTrip trips[] = {
      // The TPS export refuses missing points, so its data are the wings without one.
      {"tps", {"export tps r.tps", "import tps r.tps"}, asWritten, false, false},
      // Labels are single words in the matrix formats.
      {"ntsys", {"export ntsys r.nts", "import ntsys r.nts"}, asOneWord, true, false},
      {"kale-xt", {"export kalext r.nts", "import kalext r.nts"}, asOneWord, true, false},
      // KALE has no missing values, so its data are the wings without the missing point.
      {"kale", {"export kale r.kale", "import kale r.kale"}, asOneWord, false, false},
      {"links", {"export links r.lnk", "import links r.lnk"}, nullptr, false, true},
      // A trajectory keeps coordinates only: the labels become point numbers of a curve.
      {"trajectory",
       {"export shape-to-trajectory r.trj", "open r.trj",
        "export trajectory-to-shape ndim 2 npts 3 r.txt", "open r.txt"},
       nullptr,
       false,
       false},
  };
  for (const RoundTrip& trip : trips) {
    SCOPED_TRACE(trip.name);
    ScratchDirectory scratch("round_trip_" + trip.name + "_");
    TestContext t;
    t.options().dtaDir = scratch.path();
    t.options().askToReplace = false;
    t.options().fileMode = FileMode::kOverwrite;
    auto original = makeWings(t);
    if (!trip.missingPoints) {
      for (auto& object : original->objects) {
        Point& p = object->points.items[1];
        p.missing = false;
        double xy[] = {7.0 / 3.0, -1e-7};
        p.coords.assign(xy, xy + 2);
      }
    }
    t.options().dataSet = original->clone();
    for (const std::string& command : trip.commands) dispatchCommand(t.context, command);
    EXPECT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
    ASSERT_NE(t.options().dataSet, nullptr) << t.frontEnd.output;
    const DataSet& back = *t.options().dataSet;

    if (trip.links) {
      ASSERT_EQ(back.plotLinks.size(), original->plotLinks.size());
      for (std::size_t i = 0; i < back.plotLinks.size(); ++i) {
        EXPECT_EQ(back.plotLinks[i].first, original->plotLinks[i].first);
        EXPECT_EQ(back.plotLinks[i].second, original->plotLinks[i].second);
      }
      continue;
    }
    ASSERT_EQ(back.objectCount(), original->objectCount()) << t.frontEnd.output;
    EXPECT_EQ(back.dimension, original->dimension);
    for (int k = 1; k <= original->objectCount(); ++k) {
      const DataObject& a = *original->objectAt(k);
      const DataObject& b = *back.objectAt(k);
      if (trip.label != nullptr) {
        EXPECT_EQ(b.label, trip.label(a.label)) << k;
      }
      ASSERT_EQ(b.points.count(), a.points.count()) << k;
      for (int p = 0; p < a.points.count(); ++p) {
        const Point& pa = a.points.items[static_cast<std::size_t>(p)];
        const Point& pb = b.points.items[static_cast<std::size_t>(p)];
        EXPECT_EQ(pb.missing, pa.missing) << "object " << k << " point " << p + 1;
        EXPECT_EQ(std::vector<double>(pb.coords.begin(), pb.coords.end()),
                  std::vector<double>(pa.coords.begin(), pa.coords.end()))
            << "object " << k << " point " << p + 1;
      }
    }
  }
}

}  // namespace
}  // namespace talvex
