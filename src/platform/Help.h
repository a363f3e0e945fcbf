#pragma once

// The program's help: HTML pages built into the program, one per topic number, shown in one
// shared help window that stays open beside the main window. Links between pages are followed
// in the same window; every page links back to the contents. An unknown topic shows the contents
// with a note, rather than an empty window.

#include <QString>
#include <functional>

namespace platform {

class Help {
public:
    static void ShowTopic(int topic);
    static void ShowContents();

    // The HTML ShowTopic shows for `topic`.
    static QString PageHtml(int topic);
    static QString ContentsHtml();

    // Sends the pages to `viewer` instead of the window; an empty function restores the window.
    static void SetViewerForTesting(std::function<void(const QString& html)> viewer);
};

} // namespace platform
