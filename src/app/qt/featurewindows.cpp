/*
 * Hands the same openers and host to the analysis, list and title installers, each adding its own
 * windows.
 */
#include "app/qt/featurewindows.h"

#include "analysis/qt/analysiswindows.h"
#include "lists/qt/listwindows.h"
#include "settings/qt/titlewindows.h"

// One line per feature.
void InstallFeatureWindows(WindowOpeners& openers, QtHost* host)
{
  InstallAnalysisWindows(openers, host);
  InstallListWindows(openers, host);
  InstallTitleWindows(openers, host);
}
