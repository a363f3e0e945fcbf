#include "platform/Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

// The pages are a resource of a static library, which the linker keeps only when something refers
// to it. The registration function lives in the global namespace, so it is declared from here.
static void RegisterHelpPages() { Q_INIT_RESOURCE(help); }

namespace platform {

namespace {

std::function<void(const QString&)>& TestViewer()
{
    static std::function<void(const QString&)> viewer;
    return viewer;
}

// The page body stored as help/<name>.html; empty when there is none.
QString PageBody(const QString& name)
{
    RegisterHelpPages();
    QFile page(QStringLiteral(":/help/") + name + QStringLiteral(".html"));
    if (!page.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(page.readAll());
}

QString Document(const QString& body)
{
    return QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>");
}

QString ContentsLink() { return QStringLiteral("<p><a href=\"contents.html\">Contents</a></p>"); }

QString MissingTopicNote(int topic) { return QStringLiteral("<p><i>No help page for topic %1.</i></p>").arg(topic); }

// Pages link to each other as contents.html and <topic>.html; anything with a scheme of its own
// (a web address) goes to the desktop's browser.
void FollowLink(const QUrl& link)
{
    if (!link.scheme().isEmpty()) {
        QDesktopServices::openUrl(link);
        return;
    }
    const QString name = QFileInfo(link.path()).completeBaseName();
    bool isTopic = false;
    const int topic = name.toInt(&isTopic);
    if (isTopic)
        Help::ShowTopic(topic);
    else
        Help::ShowContents();
}

QTextBrowser* CreateHelpWindow()
{
    // A window of its own: it does not keep the program running once the main window is closed,
    // and it is deleted while the application still exists.
    auto* window = new QWidget(nullptr, Qt::Window);
    window->setWindowTitle(QStringLiteral("Tessaly Help"));
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->resize(560, 480);
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window, [window] { delete window; });
    auto* browser = new QTextBrowser(window);
    browser->setOpenLinks(false);
    QObject::connect(browser, &QTextBrowser::anchorClicked, browser, &FollowLink);
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(browser);
    return browser;
}

void ShowInWindow(const QString& html)
{
    static QPointer<QTextBrowser> browser;
    if (!browser)
        browser = CreateHelpWindow();
    browser->setHtml(html);
    QWidget* window = browser->window();
    window->show();
    window->raise();
    window->activateWindow();
}

void Show(const QString& html)
{
    if (TestViewer())
        TestViewer()(html);
    else
        ShowInWindow(html);
}

} // namespace

void Help::ShowTopic(int topic) { Show(PageHtml(topic)); }

void Help::ShowContents() { Show(ContentsHtml()); }

QString Help::PageHtml(int topic)
{
    const QString body = PageBody(QString::number(topic));
    if (body.isEmpty())
        return Document(MissingTopicNote(topic) + PageBody(QStringLiteral("contents")));
    return Document(ContentsLink() + body);
}

QString Help::ContentsHtml() { return Document(PageBody(QStringLiteral("contents"))); }

void Help::SetViewerForTesting(std::function<void(const QString& html)> viewer) { TestViewer() = std::move(viewer); }

} // namespace platform
