#pragma once
// Qt's own texts (dialog buttons, the file dialog, its questions) in Simplified Chinese.

class QCoreApplication;

namespace zorvane::app {

// Loads Qt's Simplified Chinese translations from Qt's translations folder into `app`. Returns
// false when they are not installed; Qt's texts then stay English.
bool installQtTranslations(QCoreApplication& app);

} // namespace zorvane::app
