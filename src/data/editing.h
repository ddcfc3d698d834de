#pragma once

namespace talvex {

class DataSet;
class UiHooks;

// Editing of points and curves. Item numbers i and j are 1-based; `secondary` selects the
// secondary list (for promote/demote it names the direction: set to promote a secondary item,
// clear to demote a primary one). Every edit keeps the object's data order consistent with its
// lists, so a saved file shows the edit. The progress and error messages of the edits also go to
// the data set's program comments.

// Data set operations: object k (1-based), or every object in order when k is 0 or less. For
// one object the result is that of the object operation (false also when there is no object
// k); for all objects each object's failure is reported and the others are still edited, and
// the result is true.
bool promoteDemotePoints(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary);
// The same move without the progress message, for an analysis that rearranges a working copy.
bool movePoints(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary);
bool deletePoint(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary);
bool swapPoints(UiHooks& ui, DataSet& dataSet, int i, int j, int k, bool secondary);
bool makePointMissing(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary);
bool addMissingPoint(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary);
bool promoteDemoteCurves(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary);
bool deleteCurve(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary);
bool swapCurves(UiHooks& ui, DataSet& dataSet, int i, int j, int k, bool secondary);
bool makeCurveMissing(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary);
// Curves are never inserted: nothing happens.
bool addMissingCurve(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary);

}  // namespace talvex
