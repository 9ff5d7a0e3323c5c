#pragma once
// Qt's own texts (the file, print, font and colour dialogs, the standard buttons) in Japanese, as
// every other text of the program.
class QCoreApplication;

// Loads qtbase_ja.qm from Qt's translations folder into `app`. False when it is not installed.
bool InstallQtJapanese(QCoreApplication& app);
