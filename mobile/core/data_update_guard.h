#pragma once
// Checks the data update makes before it recreates the database file.
namespace zt::mobile {

class LocalDatabase;

// True when the file holds unsent work that the unsent-documents check does not look at
// (orders, stock movements, vehicle loadings, serial-number lists): recreating the file would
// wipe it.
bool recreationWouldLoseWork(LocalDatabase& db);

}  // namespace zt::mobile
